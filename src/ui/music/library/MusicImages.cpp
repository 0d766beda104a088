#include "ui/music/library/MusicImages.h"

#include "ui/toolkit/pictures/ImageAssets.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>
#include <QUrl>

#include <algorithm>

namespace halvoro {

namespace {

constexpr int kMusicCoverSide = 256;
// The device-music picture stands this far inside its box on every side.
constexpr int kDeviceMusicMargin = 20;

QPixmap musicCoverCanvas(QSize size, int margin) {
    // Drawn once a run: every card without a cover shares it through Qt's pixmap cache.
    const QString key =
        QStringLiteral("musicCover:%1x%2:%3").arg(size.width()).arg(size.height()).arg(margin);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap)) return pixmap;
    pixmap = QPixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient shade(0, 0, size.width(), size.height());
    shade.setColorAt(0, QColor(0x30, 0x5e, 0xa8));
    shade.setColorAt(1, QColor(0x1b, 0x24, 0x3a));
    painter.fillRect(pixmap.rect(), shade);
    QSvgRenderer note(imagePath(ImagesList::Music));
    // The square follows the shorter side. A 512x256 canvas with margin 64 gives side 128 at (192,
    // 64); a 256x256 one with margin 20 gives side 216 at (20, 20).
    const int side = std::min(size.width(), size.height()) - 2 * margin;
    const QRectF box((size.width() - side) / 2.0, (size.height() - side) / 2.0, side, side);
    note.render(&painter, box);
    painter.end();
    // The painter has ended by now, so the cache can share these pixels. Qt may drop the entry to
    // stay within its limit; the next call then draws it again.
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

std::shared_ptr<MusicCardImage> musicCoverOf(const std::string& url, const QPixmap& fallback,
                                             NetworkImageCache& cache) {
    if (url.empty()) return std::make_shared<MusicCardImage>(fallback);
    auto image = std::make_shared<MusicCardImage>();
    image->load(cache, QUrl(QString::fromStdString(url)), fallback);
    return image;
}

} // namespace

QPixmap musicDefaultCover() {
    return musicCoverCanvas(QSize(kMusicCoverSide, kMusicCoverSide), kMusicCoverSide / 4);
}

QPixmap musicDefaultSpecialCover() {
    return musicCoverCanvas(QSize(2 * kMusicCoverSide, kMusicCoverSide), kMusicCoverSide / 4);
}

QPixmap musicDeviceCover() {
    return musicCoverCanvas(QSize(kMusicCoverSide, kMusicCoverSide), kDeviceMusicMargin);
}

std::shared_ptr<MusicCardImage> songImage(const Song& song, NetworkImageCache& cache) {
    // An online song without a cover is drawn as any other song without a picture.
    if (song.fileType == FileType::mp3_server && !song.cover.empty())
        return musicCoverOf(song.cover, musicDefaultCover(), cache);
    QPixmap tagged;
    // Tag bytes that do not decode make loadFromData return false, and the song falls through to
    // the device picture.
    if (!song.attachedPicture.isEmpty() && tagged.loadFromData(song.attachedPicture))
        return std::make_shared<MusicCardImage>(tagged);
    return std::make_shared<MusicCardImage>(musicDeviceCover());
}

std::shared_ptr<MusicCardImage> specialImage(const std::string& specialCover,
                                             NetworkImageCache& cache) {
    return musicCoverOf(specialCover, musicDefaultSpecialCover(), cache);
}

std::shared_ptr<MusicCardImage> recordImage(const MusicModel& record, NetworkImageCache& cache) {
    return musicCoverOf(record.cover, musicDefaultCover(), cache);
}

} // namespace halvoro
