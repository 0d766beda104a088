/*
 * Checks how remote pictures are fetched, decoded, cached and replaced by a fallback, and that the
 * pictures built into the app can be drawn. A loopback server hands out one red PNG and counts
 * requests per path, so a test can tell a download from a cache hit by the count alone.
 * NetworkImageIO asks a NetworkImageCache, which keeps pictures in memory and in a folder; the
 * tests run the event loop until an image has something to show. A later run of the app is played
 * by a second cache on the same folder.
 */
#include "testkit/EventLoopWait.h"
#include "ui/toolkit/pictures/ImageAssets.h"
#include "ui/toolkit/pictures/ImageDiskStore.h"
#include "ui/toolkit/pictures/NetworkImageIO.h"

#include <QBuffer>
#include <QSvgRenderer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace halvoro {
namespace {

using test::runEventsUntil;

// A plain HTTP server on loopback that counts what it is asked for.
class PictureServer {
public:
    // Port 0 lets the system choose a free port, which url() reads back, so parallel test runs do
    // not collide.
    PictureServer() {
        QImage red(4, 4, QImage::Format_ARGB32);
        red.fill(Qt::red);
        QBuffer buffer(&png_);
        buffer.open(QIODevice::WriteOnly);
        red.save(&buffer, "PNG");
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            // One newConnection signal may stand for several waiting sockets, so the queue is
            // emptied.
            while (QTcpSocket* socket = server_.nextPendingConnection())
                QObject::connect(socket, &QTcpSocket::readyRead, socket,
                                 [this, socket] { answer(socket); });
        });
    }
    QString url(const QString& path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
    }
    std::map<QByteArray, int> asked;

private:
    void answer(QTcpSocket* socket) {
        // Each connection gathers its own request.
        const QByteArray request = socket->property("request").toByteArray() + socket->readAll();
        socket->setProperty("request", request);
        // A request can arrive in pieces. Until the blank line that ends its headers is there,
        // nothing is counted or answered.
        if (!request.contains("\r\n\r\n")) return;
        // "GET /ok.png HTTP/1.1" splits at the spaces, and part 1 is "/ok.png".
        const QByteArray path = request.split(' ').value(1);
        ++asked[path];
        QByteArray status = "200 OK";
        QByteArray body = png_;
        // The comma joins both assignments under the if, so the status and the body change
        // together.
        if (path == "/missing.png") status = "404 Not Found", body = "gone";
        if (path == "/text.png") body = "this is no picture";
        // The type says PNG even for /text.png, whose status is 200 as well, so that failure shows
        // itself only when the body is decoded.
        socket->write("HTTP/1.1 " + status + "\r\nContent-Type: image/png\r\nContent-Length: " +
                      QByteArray::number(body.size()) +
                      "\r\nCache-Control: max-age=3600\r\nConnection: close\r\n\r\n" + body);
        // The socket closes after the bytes still waiting have been written.
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    QByteArray png_;
};

// Blue, where the server's picture is red, so a single pixel tells which of the two is shown.
QPixmap fallback() {
    QPixmap blue(4, 4);
    blue.fill(Qt::blue);
    return blue;
}

class NetworkImageTest : public ::testing::Test {
protected:
    PictureServer server;
    QTemporaryDir cacheFolder;

    // The client lives until the wait is over, and the caller owns the image. A timeout is
    // recorded without ending the test, so a caller that reads the picture must first check
    // shown().
    std::unique_ptr<NetworkImage> loaded(NetworkImageCache& cache, const QString& path) {
        NetworkImageIO client(cache);
        std::unique_ptr<NetworkImage> image(client.getImage(server.url(path), fallback()));
        EXPECT_TRUE(test::waitUntil([&] { return image->shown().has_value(); }));
        return image;
    }
};

TEST_F(NetworkImageTest, AnErrorOrAnythingButAPictureShowsTheDefault) {
    const struct {
        const char* path;
        bool showsDefault;
        QColor pixel;
    } cases[] = {
        {"/ok.png", false, Qt::red},
        {"/missing.png", true, Qt::blue},
        {"/text.png", true, Qt::blue},
    };
    NetworkImageCache cache(cacheFolder.path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto image = loaded(cache, c.path);
        ASSERT_TRUE(image->shown());
        EXPECT_EQ(image->showsDefault(), c.showsDefault);
        EXPECT_EQ(image->shown()->toImage().pixelColor(1, 1), c.pixel);
    }
}

TEST_F(NetworkImageTest, AURLIsDownloadedOnceAndKeptAcrossRuns) {
    {
        // The inner scope destroys this cache before nextRun opens the folder, so the last load
        // can gain nothing from its memory.
        NetworkImageCache cache(cacheFolder.path());
        NetworkImageIO client(cache);
        // Two at once, then one more later.
        std::unique_ptr<NetworkImage> first(client.getImage(server.url("/ok.png"), fallback()));
        std::unique_ptr<NetworkImage> second(client.getImage(server.url("/ok.png"), fallback()));
        ASSERT_TRUE(test::waitUntil([&] { return first->shown() && second->shown(); }));
        const auto third = loaded(cache, "/ok.png");
        EXPECT_FALSE(third->showsDefault());
    }
    NetworkImageCache nextRun(cacheFolder.path());
    const auto again = loaded(nextRun, "/ok.png");
    EXPECT_FALSE(again->showsDefault());
    // Four images were asked for: two together, one later and one in the next run. One request
    // served them all.
    EXPECT_EQ(server.asked["/ok.png"], 1);
}

TEST_F(NetworkImageTest, AFailureIsKeptNowhereAndTriedAgainLater) {
    for (const char* path : {"/missing.png", "/text.png"}) {
        SCOPED_TRACE(path);
        NetworkImageCache cache(cacheFolder.path());
        loaded(cache, path);
        loaded(cache, path);
        // Nor from the disk by the next run.
        NetworkImageCache nextRun(cacheFolder.path());
        EXPECT_TRUE(loaded(nextRun, path)->showsDefault());
        // Two loads through the first cache and one through the next run make three requests, so
        // no failure was answered from a cache.
        EXPECT_EQ(server.asked[path], 3);
    }
}

TEST_F(NetworkImageTest, MemoryKeepsTheLastAskedPicturesWithinItsBytes) {
    // Each 4 x 4 picture takes 64 bytes decoded: room for one.
    NetworkImageCache cache(cacheFolder.path(), nullptr, 100);
    loaded(cache, "/a.png");
    loaded(cache, "/b.png");
    // Both pictures would take 128 bytes, over the limit of 100, so the older one has gone.
    EXPECT_EQ(cache.memoryBytes(), 64);
    const auto handedAtOnce = [&](const char* path) {
        bool called = false;
        cache.load(QUrl(server.url(path)), &cache,
                   [&called](const std::optional<QImage>&) { called = true; });
        return called;
    };
    EXPECT_TRUE(handedAtOnce("/b.png"));
    EXPECT_FALSE(handedAtOnce("/a.png")); // evicted: it comes back from the disk
    EXPECT_TRUE(test::waitUntil([&] { return handedAtOnce("/a.png"); }));
    // The return of a pushed b out in turn, or this would be 128.
    EXPECT_EQ(cache.memoryBytes(), 64);
    EXPECT_EQ(server.asked["/a.png"], 1);
}

// The disk keeps the pictures within its bytes, dropping the least recently used first: here it
// has room for two of the small pictures, so the one not asked since goes when a third comes.
TEST_F(NetworkImageTest, TheDiskKeepsTheLastUsedPicturesWithinItsBytes) {
    {
        // Gone before the folder is read: it writes its pictures by the time it is.
        NetworkImageCache probe(cacheFolder.path());
        loaded(probe, "/probe.png");
    }
    // One stored picture is measured rather than assumed, since its size on disk is not the 64
    // bytes it takes decoded.
    const qint64 pictureBytes = ImageDiskStore(cacheFolder.path()).bytes();
    ASSERT_GT(pictureBytes, 0);
    // A fresh folder, so that the probe's picture takes none of the room.
    QTemporaryDir folder;
    const auto run = [&](std::initializer_list<const char*> paths) {
        // Room for two and a half pictures: at 100 bytes apiece the limit would be 250, which
        // holds two (200) but not three (300). A new cache per run starts with empty memory, so
        // use is seen by the disk store.
        NetworkImageCache cache(folder.path(), nullptr, NetworkImageCache::kDefaultMemoryBytes, {},
                                2 * pictureBytes + pictureBytes / 2);
        for (const char* path : paths)
            loaded(cache, path);
    };
    run({"/a.png", "/b.png"});
    run({"/a.png", "/c.png"}); // a is used again, so b is the one to go
    EXPECT_LE(ImageDiskStore(folder.path()).bytes(), 2 * pictureBytes);
    run({"/a.png", "/c.png", "/b.png"});
    EXPECT_EQ(server.asked["/a.png"], 1);
    EXPECT_EQ(server.asked["/c.png"], 1);
    // Downloaded in the first run, dropped when c came, and downloaded again in the third.
    EXPECT_EQ(server.asked["/b.png"], 2);
}

TEST_F(NetworkImageTest, AReceiverGoneBeforeTheAnswerIsNotCalled) {
    NetworkImageCache cache(cacheFolder.path());
    const QUrl url(server.url("/ok.png"));
    auto gone = std::make_unique<QObject>();
    QObject stays;
    bool goneCalled = false;
    bool staysCalled = false;
    cache.load(url, gone.get(), [&](const std::optional<QImage>&) { goneCalled = true; });
    cache.load(url, &stays, [&](const std::optional<QImage>&) { staysCalled = true; });
    // No event has been processed since the loads began, so the receiver goes while the answer is
    // still outstanding.
    gone.reset();
    // Both receivers wait for the same download, so once this one is called the other would have
    // had its turn.
    ASSERT_TRUE(test::waitUntil([&] { return staysCalled; }));
    EXPECT_FALSE(goneCalled);
    EXPECT_EQ(server.asked["/ok.png"], 1);
}

TEST(AppPictures, EveryNamedPictureIsADrawableVectorOfItsName) {
// HALVORO_IMAGES applies the macro to its names, giving pairs of the enum value and its spelling.
// A picture added to that list is tested without a change here.
#define HALVORO_TEST_PICTURE(name) {ImagesList::name, #name},
    const std::pair<ImagesList, const char*> pictures[] = {HALVORO_IMAGES(HALVORO_TEST_PICTURE)};
#undef HALVORO_TEST_PICTURE
    for (const auto& [picture, name] : pictures) {
        EXPECT_EQ(imagePath(picture), QStringLiteral(":/assets/images/%1.svg").arg(name));
        EXPECT_EQ(imageNamed(name), picture) << name;
        // The renderer is invalid when the resource is absent or cannot be parsed as SVG.
        EXPECT_TRUE(QSvgRenderer(imagePath(picture)).isValid()) << name;
    }
}

} // namespace
} // namespace halvoro
