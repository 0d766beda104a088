/*
 * Serves map tiles from a memory cache and fetches the absent ones in the background. A call to
 * `tile` that misses starts a network reply, whose bytes are decoded on a worker thread; the
 * picture then enters the cache and `tileReady` tells the view to ask again. A tile being worked
 * on is listed in `replies_` while it downloads and in `decoding_` afterwards, which prevents a
 * second fetch. All this bookkeeping happens on the object's own thread; the worker sees just the
 * bytes.
 */
#include "ui/items/tracker/MapTileSource.h"

#include "core/services/api/MyHttpOverrides.h"
#include "core/support/AppLogger.h"
#include "core/support/Clock.h"

#include <QFutureWatcher>
#include <QNetworkReply>
#include <QUrlQuery>
#include <QtConcurrent/QtConcurrentRun>

namespace halvoro {
namespace {

// About 250 decoded tiles: a map filling a large screen several times over.
constexpr int kBudgetKb = 64 * 1024;
constexpr qint64 kRetryAfterMs = 15000;
// A tile is a small picture; anything larger is not one.
constexpr qint64 kMostBytes = 4 * 1024 * 1024;
const QString kTilePath = QStringLiteral("/shiveh/xyz/1.0.0/Shiveh:Shiveh@EPSG:3857@png");

// Runs on a worker thread, so it touches no member. Bytes that are no picture give a null image,
// which the caller counts as a failure. The premultiplied format is converted to here because
// QPainter draws it fastest.
QImage decoded(const QByteArray& bytes) {
    QImage image;
    if (!image.loadFromData(bytes)) return {};
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

size_t qHash(const TileKey& key, size_t seed) {
    return ::qHashMulti(seed, key.z, key.x, key.y);
}

MapTileSource::MapTileSource(MyHttpOverrides& http, const Clock& clock, MapTileAddress address,
                             QObject* parent)
    : QObject(parent), http_(http), clock_(clock), address_(std::move(address)),
      images_(kBudgetKb) {}

MapTileSource::~MapTileSource() {
    // The replies belong to the application's network; they must not call back into this.
    for (QNetworkReply* reply : std::as_const(replies_)) {
        // Disconnecting comes first because `abort` emits `finished` at once, and that handler
        // would change `replies_` during this loop.
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

QUrl MapTileSource::urlOf(const TileKey& key) const {
    QUrl url(address_.server);
    url.setPath(kTilePath + QStringLiteral("/%1/%2/%3.png").arg(key.z).arg(key.x).arg(key.y));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("x-api-key"), address_.apiKey);
    url.setQuery(query);
    return url;
}

const QImage* MapTileSource::cached(const TileKey& key) {
    return images_.object(key);
}

// The pointer belongs to the cache and may dangle after a later insertion evicts the tile, so
// callers use it at once and do not keep it.
const QImage* MapTileSource::tile(const TileKey& key) {
    if (const QImage* image = images_.object(key)) return image;
    if (replies_.contains(key) || decoding_.contains(key)) return nullptr;
    // A tile that failed at 100000 ms is refused up to 114999 ms and fetched again from 115000 ms,
    // when something next asks for it.
    if (const auto failed = failedAt_.constFind(key);
        failed != failedAt_.cend() && clock_.nowMs() - *failed < kRetryAfterMs)
        return nullptr;
    fetch(key);
    return nullptr;
}

void MapTileSource::fetch(const TileKey& key) {
    QNetworkRequest request(urlOf(key));
    request.setHeader(QNetworkRequest::UserAgentHeader, address_.userAgent);
    // Over HTTP/1.1's parallel connections: with HTTP/2, streams ended before the connection was
    // up left the remaining tiles of the connection waiting for good.
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    QNetworkReply* reply = http_.network().get(http_.prepared(request));
    replies_.insert(key, reply);
    connect(reply, &QNetworkReply::downloadProgress, this, [reply](qint64 received, qint64) {
        if (received > kMostBytes) reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, key, reply] { finished(key, reply); });
}

void MapTileSource::finished(const TileKey& key, QNetworkReply* reply) {
    reply->deleteLater();
    // The entry may already be gone, or belong to a newer fetch of the same tile begun after this
    // one was abandoned; that newer reply must stay listed.
    if (replies_.value(key) == reply) replies_.remove(key);
    // An abandoned tile has not failed, so no pause is noted and it can be fetched as soon as it
    // is wanted again.
    if (reply->error() == QNetworkReply::OperationCanceledError) return;
    if (reply->error() != QNetworkReply::NoError) {
        // The address carries the key: only the tile is named.
        AppLogger::i(QStringLiteral("map tile %1/%2/%3 failed: %4")
                         .arg(key.z)
                         .arg(key.x)
                         .arg(key.y)
                         .arg(int(reply->error())));
        failedAt_.insert(key, clock_.nowMs());
        return;
    }
    decoding_.insert(key);
    auto* watcher = new QFutureWatcher<QImage>(this);
    connect(watcher, &QFutureWatcher<QImage>::finished, this, [this, key, watcher] {
        watcher->deleteLater();
        decoding_.remove(key);
        QImage image = watcher->result();
        if (image.isNull()) {
            AppLogger::i(QStringLiteral("map tile %1/%2/%3 is not a picture")
                             .arg(key.z)
                             .arg(key.x)
                             .arg(key.y));
            failedAt_.insert(key, clock_.nowMs());
            return;
        }
        failedAt_.remove(key);
        // A 256 by 256 picture at 4 bytes a pixel costs 256 of the 65536 kilobytes. The minimum of
        // 1 keeps tiny pictures from counting as free.
        const int kilobytes = int(std::max<qsizetype>(1, image.sizeInBytes() / 1024));
        // The cache takes ownership and deletes the image on eviction.
        images_.insert(key, new QImage(std::move(image)), kilobytes);
        Q_EMIT tileReady(key);
    });
    watcher->setFuture(QtConcurrent::run(decoded, reply->readAll()));
}

void MapTileSource::abandonAllBut(const QSet<TileKey>& wanted) {
    // Iterates over a copy, since `abort` runs `finished` synchronously and entries are removed
    // from `replies_` on the way.
    const auto fetching = replies_;
    for (auto entry = fetching.cbegin(); entry != fetching.cend(); ++entry)
        if (!wanted.contains(entry.key())) {
            replies_.remove(entry.key());
            entry.value()->abort();
        }
}

} // namespace halvoro
