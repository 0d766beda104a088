/*
 * Maps URLs to files in one folder and keeps an in-memory index of their sizes and last uses.
 * Reading, writing, removing and counting first run the scan, which fills the index from the
 * folder once; after that the index decides whether a URL has a file. total_ has to follow
 * entries_ through each change, since trimming starts and stops on it.
 */
#include "ui/toolkit/pictures/ImageDiskStore.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <utility>
#include <vector>

namespace halvoro {

namespace {

// Files are named by a hash of their URL: a URL never reaches the file system as a path.
QString imageFileName(const QUrl& url) {
    return QString::fromLatin1(
               QCryptographicHash::hash(url.toEncoded(), QCryptographicHash::Sha1).toHex()) +
           QStringLiteral(".img");
}

} // namespace

ImageDiskStore::ImageDiskStore(QString folder, qint64 maxBytes)
    : folder_(std::move(folder)), maxBytes_(maxBytes) {}

QString ImageDiskStore::fileOf(const QUrl& url) const {
    return folder_ + QLatin1Char('/') + imageFileName(url);
}

void ImageDiskStore::scanOnce() {
    // A second scan would add each file's size to total_ again.
    if (scanned_) return;
    scanned_ = true;
    QDir().mkpath(folder_);
    const QFileInfoList files =
        QDir(folder_).entryInfoList({QStringLiteral("*.img")}, QDir::Files | QDir::NoSymLinks);
    for (const QFileInfo& file : files) {
        entries_.insert(file.fileName(), {file.size(), file.lastModified().toMSecsSinceEpoch()});
        total_ += file.size();
    }
}

std::optional<QByteArray> ImageDiskStore::read(const QUrl& url) {
    scanOnce();
    const QString name = imageFileName(url);
    const auto found = entries_.find(name);
    if (found == entries_.end()) return std::nullopt;
    QFile file(fileOf(url));
    // The index can name a file that has since gone or cannot be opened; dropping its entry makes
    // the next read a plain miss.
    if (!file.open(QIODevice::ReadOnly)) {
        total_ -= found->size;
        entries_.erase(found);
        return std::nullopt;
    }
    QByteArray data = file.readAll();
    // The file's time is its last use, so that the order survives the run.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    file.setFileTime(now, QFileDevice::FileModificationTime);
    found->used = now.toMSecsSinceEpoch();
    return data;
}

void ImageDiskStore::write(const QUrl& url, const QByteArray& data) {
    scanOnce();
    // Whole or not at all: a half-written picture would be served as broken ever after.
    QSaveFile file(fileOf(url));
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        return;
    const QString name = imageFileName(url);
    // A rewrite replaces the old size: with total_ at 1000, writing 500 bytes over 300 gives 700,
    // then 1200.
    if (const auto old = entries_.find(name); old != entries_.end()) total_ -= old->size;
    entries_.insert(name, {data.size(), QDateTime::currentMSecsSinceEpoch()});
    total_ += data.size();
    if (total_ > maxBytes_) trim();
}

void ImageDiskStore::remove(const QUrl& url) {
    scanOnce();
    const auto found = entries_.find(imageFileName(url));
    if (found == entries_.end()) return;
    QFile::remove(fileOf(url));
    total_ -= found->size;
    entries_.erase(found);
}

qint64 ImageDiskStore::bytes() {
    scanOnce();
    return total_;
}

void ImageDiskStore::trim() {
    std::vector<std::pair<qint64, QString>> byUse;
    byUse.reserve(std::size_t(entries_.size()));
    for (auto it = entries_.cbegin(); it != entries_.cend(); ++it)
        byUse.emplace_back(it->used, it.key());
    // Oldest use first; equal times fall back to name order.
    std::sort(byUse.begin(), byUse.end());
    // Going below the limit keeps the next small write from trimming again: a limit of 1000 gives
    // a goal of 900.
    const qint64 goal = maxBytes_ - maxBytes_ / 10;
    for (const auto& [used, name] : byUse) {
        if (total_ <= goal) break;
        QFile::remove(folder_ + QLatin1Char('/') + name);
        // The size is read before the entry goes. The loop walks byUse, so removing from entries_
        // does not disturb it.
        total_ -= entries_.value(name).size;
        entries_.remove(name);
    }
}

} // namespace halvoro
