// The pictures of the library's records: which one each song and record shows, and that every
// path, a cover that cannot be had included, ends in a picture.
#include "core/model/music/Song.h"
#include "testkit/EventLoopWait.h"
#include "ui/music/library/MusicImages.h"
#include "ui/toolkit/pictures/NetworkImageIO.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

QByteArray musicImagesPng(const QColor& colour) {
    QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class MusicImagesTest : public ::testing::Test {
protected:
    QTemporaryDir files;
    QTemporaryDir cacheFolder;
    NetworkImageCache cache{cacheFolder.path()};

    // The address of a file holding `bytes`.
    std::string fileUrl(const QString& name, const QByteArray& bytes) {
        QFile file(files.filePath(name));
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return QUrl::fromLocalFile(file.fileName()).toString().toStdString();
    }
    // The picture once it is had: covers load off the event loop.
    QImage shown(const std::shared_ptr<MusicCardImage>& image) {
        // If the wait runs out, the null image returned also fails the caller's comparison.
        EXPECT_TRUE(test::waitUntil([&] { return !image->pixmap().isNull(); }));
        return image->pixmap().toImage();
    }
};

TEST_F(MusicImagesTest, EachSongShowsItsCoverOrItsTagPictureElseAStandIn) {
    const QByteArray red = musicImagesPng(Qt::red);
    const QImage redImage = QImage::fromData(red);
    const QImage device = musicDeviceCover().toImage();
    const QImage square = musicDefaultCover().toImage();
    EXPECT_NE(device, square);

    struct Case {
        const char* name;
        FileType type;
        std::string cover;
        QByteArray tagPicture;
        QImage expected;
    };
    const Case cases[] = {
        {"online with its cover", FileType::mp3_server, fileUrl("red.png", red), {}, redImage},
        {"online with a broken cover",
         FileType::mp3_server,
         fileUrl("broken.jpg", "not a picture"),
         {},
         square},
        {"online without a cover", FileType::mp3_server, "", red, redImage},
        {"online without a cover or picture", FileType::mp3_server, "", {}, device},
        {"this computer's with a tag picture", FileType::mp3, "", red, redImage},
        {"this computer's with a broken picture", FileType::mp3, "", "\xff\xd8 no", device},
        {"this computer's without a picture", FileType::mp3, "", {}, device},
        {"an SD card's", FileType::mp3_sd, fileUrl("sd.png", red), {}, device},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Song song("a", c.type);
        song.cover = c.cover;
        song.attachedPicture = c.tagPicture;
        // Images of different formats compare as unequal even with the same pixels, so both sides
        // are brought to ARGB32 first.
        EXPECT_EQ(shown(songImage(song, cache)).convertToFormat(QImage::Format_ARGB32),
                  c.expected.convertToFormat(QImage::Format_ARGB32));
    }
}

TEST_F(MusicImagesTest, RecordsAndSlidesWithoutACoverShowTheirStandIns) {
    Playlist playlist;
    EXPECT_EQ(shown(recordImage(playlist, cache)), musicDefaultCover().toImage());
    EXPECT_EQ(shown(specialImage("", cache)), musicDefaultSpecialCover().toImage());
    EXPECT_EQ(musicDefaultSpecialCover().width(), 2 * musicDefaultSpecialCover().height());
    // The file exists but is empty, so the cover has an address to load from and fails only when
    // read, unlike the coverless playlist above.
    playlist.cover = fileUrl("gone.png", {});
    EXPECT_EQ(shown(recordImage(playlist, cache)), musicDefaultCover().toImage());
}

} // namespace
} // namespace halvoro
