#pragma once

#include "core/support/audio/Mp3Encoder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <taglib/attachedpictureframe.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <vector>

namespace halvoro::test {

// A real mp3 file of `milliseconds` of a 440 Hz tone, encoded by LAME (mono, 16 kHz), without
// tags.
inline QByteArray toneMp3(int milliseconds = 100) {
    constexpr int rate = 16000;
    std::vector<std::int16_t> samples(std::size_t(rate) * std::size_t(milliseconds) / 1000);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = std::int16_t(8000 * std::sin(2 * std::numbers::pi * 440 * double(i) / rate));
    return encodeMp3(samples);
}

// A real mp3 stream of exactly `size` bytes: a one-second tone repeated frame after frame.
inline QByteArray toneMp3OfSize(qsizetype size) {
    const QByteArray tone = toneMp3(1000);
    QByteArray song;
    song.reserve(size + tone.size());
    while (song.size() < size)
        song += tone;
    song.truncate(size);
    return song;
}

// Writes `bytes` to `path`, making its folders; false when it could not.
inline bool writeLocalFile(const QString& path, const QByteArray& bytes) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Writes an ID3v2 title and artist, and `picture` as a JPEG front cover when not empty, into the
// mp3 file at `path` with TagLib.
inline bool tagMp3(const QString& path, const QString& title, const QString& artist,
                   const QByteArray& picture = {}) {
    const QByteArray name = QFile::encodeName(path);
    TagLib::MPEG::File file(name.constData(), false);
    if (!file.isValid()) return false;
    TagLib::ID3v2::Tag* tag = file.ID3v2Tag(true);
    tag->setTitle(TagLib::String(title.toStdString(), TagLib::String::UTF8));
    tag->setArtist(TagLib::String(artist.toStdString(), TagLib::String::UTF8));
    if (!picture.isEmpty()) {
        auto* frame = new TagLib::ID3v2::AttachedPictureFrame;
        frame->setMimeType("image/jpeg");
        frame->setType(TagLib::ID3v2::AttachedPictureFrame::FrontCover);
        frame->setPicture(TagLib::ByteVector(picture.constData(), unsigned(picture.size())));
        tag->addFrame(frame);
    }
    return file.save();
}

} // namespace halvoro::test
