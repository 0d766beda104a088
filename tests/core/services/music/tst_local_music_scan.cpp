// The songs of this computer: the mp3 files under the user's folders, read off the event loop
// with their ID3 tags, and what the user does with them (play, select, queue copies).

#include "core/model/store/StorageManager.h"
#include "core/model/store/StoreKeys.h"
#include "core/services/files/FileManager.h"
#include "core/services/music/local/LocalFolders.h"
#include "core/services/music/local/LocalMusicScan.h"
#include "core/services/music/local/MusicDeviceController.h"
#include "core/support/Json.h"
#include "testkit/EventLoopWait.h"
#include "testkit/LinkWorld.h"
#include "testkit/LocalMp3Files.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <set>

using namespace halvoro;
using halvoro::test::waitUntil;

namespace {

class LocalScanFixture : public ::testing::Test {
protected:
    QString path(const QString& relative) const { return dir.path() + "/" + relative; }
    // ASSERT_TRUE returns from put only, so after a failed write the test continues with the file
    // missing.
    void put(const QString& relative, const QByteArray& bytes) const {
        ASSERT_TRUE(test::writeLocalFile(path(relative), bytes)) << relative.toStdString();
    }
    void put(const QString& relative) const { put(relative, mp3); }
    // The songs a whole scan of `folders` gives, by file path relative to the fixture's folder.
    std::vector<LocalSong> scanAll(const QStringList& folders) {
        LocalMusicScan scan(disk);
        std::vector<LocalSong> songs;
        // Connected before start so that no batch is missed. Songs can come in several batches,
        // and appending them keeps the order in which the scan reports them.
        QObject::connect(&scan, &LocalMusicScan::songsFound, [&](const auto& found) {
            songs.insert(songs.end(), found.begin(), found.end());
        });
        bool over = false;
        QObject::connect(&scan, &LocalMusicScan::finished, [&](bool) { over = true; });
        scan.start(folders);
        // The scan and the variables its handlers capture are local, so this waits for the end
        // before they go out of scope. On a timeout the test is marked failed and the songs
        // gathered so far are returned.
        EXPECT_TRUE(waitUntil([&] { return over; }));
        return songs;
    }
    // Cuts off the temporary folder, whose name differs from run to run, so that tests can compare
    // against fixed names in scan order.
    std::vector<std::string> relativePaths(const std::vector<LocalSong>& songs) const {
        std::vector<std::string> out;
        for (const LocalSong& song : songs)
            out.push_back(QDir(dir.path())
                              .relativeFilePath(QString::fromStdString(song.song.path))
                              .toStdString());
        return out;
    }

    QTemporaryDir dir;
    QtLocalFolders disk;
    const QByteArray mp3 = test::toneMp3();
};

struct LocalScanFileCase {
    const char* file;
    // True writes a file of zero bytes under this name instead of the encoded tone.
    bool empty;
    bool isSong;
};

class LocalScanFiles : public LocalScanFixture,
                       public ::testing::WithParamInterface<LocalScanFileCase> {};

TEST_P(LocalScanFiles, CountsLowerCaseNonEmptyMp3FilesAtAnyDepth) {
    const LocalScanFileCase& file = GetParam();
    put(file.file, file.empty ? QByteArray() : mp3);
    const auto songs = scanAll({path("music")});
    if (file.isSong) {
        // ASSERT rather than EXPECT, because the lines below index songs[0].
        ASSERT_EQ(relativePaths(songs), std::vector<std::string>{file.file});
        // No tags: the name is the file name with its extension, no artist, no cover.
        EXPECT_EQ(songs[0].song.name, QFileInfo(file.file).fileName().toStdString());
        EXPECT_EQ(songs[0].song.fileType, FileType::mp3);
        EXPECT_EQ(songs[0].song.artist, "");
        EXPECT_TRUE(songs[0].song.attachedPicture.isEmpty());
        EXPECT_FALSE(songs[0].selected);
    } else {
        EXPECT_TRUE(songs.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Files, LocalScanFiles,
                         ::testing::Values(LocalScanFileCase{"music/a.mp3", false, true},
                                           LocalScanFileCase{"music/two/deep/a b.mp3", false, true},
                                           LocalScanFileCase{"music/.hidden.mp3", false, true},
                                           LocalScanFileCase{"music/A.MP3", false, false},
                                           LocalScanFileCase{"music/a.Mp3", false, false},
                                           LocalScanFileCase{"music/empty.mp3", true, false},
                                           LocalScanFileCase{"music/a.mp3.txt", false, false},
                                           LocalScanFileCase{"music/mp3", false, false}));

TEST_F(LocalScanFixture, ReadsTitleArtistAndPictureWrittenIntoALameFile) {
    put("music/x.mp3");
    // The length is given because 13 takes in the 4 escaped bytes, the 8 characters after them and
    // the literal's closing zero. The picture must therefore come back whole, zero byte included.
    const QByteArray picture("\xff\xd8\xff\xe0 a cover", 13);
    ASSERT_TRUE(test::tagMp3(path("music/x.mp3"), QStringLiteral("آواز"),
                             QStringLiteral("Shajarian"), picture));
    put("music/y.mp3");
    // Only the artist is written here, to show that each tag falls back on its own: the name comes
    // from the file while the artist comes from the tag.
    ASSERT_TRUE(test::tagMp3(path("music/y.mp3"), QString(), QStringLiteral("Someone")));
    const auto songs = scanAll({path("music")});
    ASSERT_EQ(songs.size(), 2u);
    EXPECT_EQ(songs[0].song.name, "آواز");
    EXPECT_EQ(songs[0].song.artist, "Shajarian");
    EXPECT_EQ(songs[0].song.attachedPicture, picture);
    EXPECT_EQ(songs[0].song.path, path("music/x.mp3").toStdString());
    // An empty title keeps the file name.
    EXPECT_EQ(songs[1].song.name, "y.mp3");
    EXPECT_EQ(songs[1].song.artist, "Someone");
    EXPECT_TRUE(songs[1].song.attachedPicture.isEmpty());
}

// Broken tags never hide a file: it is a song by its file name, without artist or picture.
TEST_F(LocalScanFixture, AFileWithBrokenTagsIsStillASongByItsName) {
    // An ID3 header that promises far more than the file holds.
    static constexpr char broken[] = "ID3\x04\x00\x00\x7f\x7f\x7f\x7f broken frames";
    // The array has zero bytes inside, so a plain C string would be cut after the fourth byte.
    // sizeof minus one keeps those and drops only the closing zero, which gives 24 bytes. ID3
    // sizes use 7 bits per byte, so four 7f bytes announce 268435455 bytes.
    put("music/noise.mp3", QByteArray(broken, sizeof broken - 1));
    put("music/plain.mp3", QByteArray("no frames and no tags here"));
    const auto songs = scanAll({path("music")});
    ASSERT_EQ(relativePaths(songs),
              (std::vector<std::string>{"music/noise.mp3", "music/plain.mp3"}));
    for (const LocalSong& song : songs) {
        EXPECT_EQ(song.song.name,
                  QFileInfo(QString::fromStdString(song.song.path)).fileName().toStdString());
        EXPECT_EQ(song.song.fileType, FileType::mp3);
        EXPECT_EQ(song.song.artist, "");
        EXPECT_TRUE(song.song.attachedPicture.isEmpty());
    }
}

TEST_F(LocalScanFixture, FindsSongsFolderByFolderInListOrderAndNameOrderWithin) {
    put("one/b.mp3");
    put("one/a/z.mp3");
    put("one/c.mp3");
    put("two/a.mp3");
    // The folders are passed as two, one, so two/a.mp3 comes first although its folder sorts
    // later. Within one, a/z.mp3 comes before b.mp3 because entries are ordered by name, with
    // subfolders among the files.
    EXPECT_EQ(relativePaths(scanAll({path("two"), path("one")})),
              (std::vector<std::string>{"two/a.mp3", "one/a/z.mp3", "one/b.mp3", "one/c.mp3"}));
}

TEST_F(LocalScanFixture, LinksAreNotFollowedOutOfTheChosenFolders) {
    put("outside/secret.mp3");
    put("outside/deep/other.mp3");
    put("music/own.mp3");
    // One link points to a file and the next to a folder, since a scan could leave the chosen
    // folder either way.
    ASSERT_TRUE(QFile::link(path("outside/secret.mp3"), path("music/link.mp3")));
    ASSERT_TRUE(QFile::link(path("outside/deep"), path("music/deep")));
    EXPECT_EQ(relativePaths(scanAll({path("music")})), std::vector<std::string>{"music/own.mp3"});
}

TEST_F(LocalScanFixture, AFolderThatCannotBeListedIsReportedAndGivesNoSongs) {
    put("music/a.mp3");
    put("file.mp3");
    LocalMusicScan scan(disk);
    QSignalSpy unreadable(&scan, &LocalMusicScan::folderUnreadable);
    QSignalSpy found(&scan, &LocalMusicScan::songsFound);
    QSignalSpy finished(&scan, &LocalMusicScan::finished);
    // A missing folder and a path that is a plain file are both reported, in list order, and the
    // scan still goes on to the folder after them. file.mp3 gives no song either, even though it
    // is a proper mp3.
    scan.start({path("missing"), path("file.mp3"), path("music")});
    ASSERT_TRUE(waitUntil([&] { return finished.size() == 1; }));
    ASSERT_EQ(unreadable.size(), 2);
    EXPECT_EQ(unreadable[0][0].toString(), path("missing"));
    EXPECT_EQ(unreadable[1][0].toString(), path("file.mp3"));
    std::size_t songs = 0;
    // The number of batches is not fixed, so the songs are summed over all signals instead of
    // counting the signals.
    for (const auto& batch : found)
        songs += batch[0].value<std::vector<LocalSong>>().size();
    EXPECT_EQ(songs, 1u);
    // finished carries whether the scan was cancelled; unreadable folders don't make it so.
    EXPECT_FALSE(finished[0][0].toBool());
}

// A folder of many files, each a copy of one encoded tone.
class LocalScanLarge : public LocalScanFixture {
protected:
    void SetUp() override {
        // Spreads the files over ten subfolders of 300 each; i = 1234, for example, becomes
        // many/4/s1234.mp3.
        for (int i = 0; i < kFiles; ++i)
            put(QStringLiteral("many/%1/s%2.mp3").arg(i % 10).arg(i));
    }
    // Has to be large enough for a scan to be still under way when a test checks or cancels it.
    // With too few files the cancel test stops at its own check that the scan hasn't ended yet.
    static constexpr int kFiles = 3000;
};

TEST_F(LocalScanLarge, ReportsProgressUpToTheTotalOnTheOwnersThreadWhileTheLoopRuns) {
    LocalMusicScan scan(disk);
    std::vector<std::pair<qint64, qint64>> steps;
    std::size_t songs = 0;
    bool onOwnerThread = true;
    bool over = false;
    QObject::connect(&scan, &LocalMusicScan::progressed, [&](qint64 done, qint64 total) {
        // Gathered with && so that a single call on another thread leaves the flag false to the
        // end. The handlers change plain locals without a lock, which relies on their running on
        // this thread.
        onOwnerThread = onOwnerThread && QThread::currentThread() == qApp->thread();
        steps.emplace_back(done, total);
    });
    QObject::connect(&scan, &LocalMusicScan::songsFound, [&](const auto& found) {
        onOwnerThread = onOwnerThread && QThread::currentThread() == qApp->thread();
        songs += found.size();
    });
    QObject::connect(&scan, &LocalMusicScan::finished, [&](bool) { over = true; });
    scan.start({path("many")});
    // The scan runs on a worker: start returns before the files are read.
    EXPECT_TRUE(scan.running());
    // Still empty because progress reaches the owner through the event loop, which hasn't run
    // since start.
    EXPECT_TRUE(steps.empty());
    ASSERT_TRUE(waitUntil([&] { return over; }));
    EXPECT_TRUE(onOwnerThread);
    EXPECT_EQ(songs, std::size_t(kFiles));
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back(), std::make_pair(qint64(kFiles), qint64(kFiles)));
    // Equal neighbours are allowed: progress may repeat a value but must not go back.
    for (std::size_t i = 1; i < steps.size(); ++i)
        EXPECT_LE(steps[i - 1].first, steps[i].first);
}

TEST_F(LocalScanLarge, ACancelledScanStopsAndReportsNothingMore) {
    LocalMusicScan scan(disk);
    std::size_t songs = 0;
    qint64 lastDone = 0;
    QObject::connect(&scan, &LocalMusicScan::songsFound,
                     [&](const auto& found) { songs += found.size(); });
    QObject::connect(&scan, &LocalMusicScan::progressed,
                     [&](qint64 done, qint64) { lastDone = done; });
    QSignalSpy finished(&scan, &LocalMusicScan::finished);
    scan.start({path("many")});
    // Waits for the first progress only, so that cancel comes in the middle of the scan.
    ASSERT_TRUE(waitUntil([&] { return lastDone > 0; }));
    ASSERT_LT(lastDone, kFiles) << "the scan ended before it could be cancelled";
    scan.cancel();
    // There is no waiting between cancel and this check: finished(true) has to be emitted before
    // cancel returns.
    ASSERT_EQ(finished.size(), 1);
    EXPECT_TRUE(finished[0][0].toBool());
    EXPECT_FALSE(scan.running());
    // Songs reported before the cancel are kept, so the later check compares with this count and
    // not with zero.
    const std::size_t songsAtCancel = songs;
    // What the worker still had on its way is dropped.
    test::runPending(10);
    // Running the event loop delivers whatever was already queued, so an unchanged count shows
    // that late batches are ignored and not just slow to arrive.
    EXPECT_EQ(songs, songsAtCancel);
    EXPECT_LT(songs, std::size_t(kFiles));
    EXPECT_EQ(finished.size(), 1);
}

TEST_F(LocalScanLarge, ANewScanReplacesTheRunningOneSoEachSongIsListedOnce) {
    put("few/a.mp3");
    StorageManager store;
    MusicDeviceController device(nullptr, store, {path("many")}, disk);
    // Waits only for the first songs, not for the end, so that the new folder can be added while
    // the first scan is still running.
    ASSERT_TRUE(waitUntil([&] { return !device.songs().empty(); }));
    device.addFolder(path("few"));
    ASSERT_TRUE(waitUntil([&] { return !device.scanning(); }));
    // Adding a folder scans the whole list again. Songs kept from the first scan would push the
    // count above 3001.
    EXPECT_EQ(device.songs().size(), std::size_t(kFiles + 1));
    // The size alone could hide one song listed twice and another lost; distinct paths rule that
    // out.
    std::set<std::string> paths;
    for (const LocalSong& song : device.songs())
        paths.insert(song.song.path);
    EXPECT_EQ(paths.size(), device.songs().size());
}

// --- the controller

class LocalDevice : public LocalScanFixture {
protected:
    QStringList defaults() const { return {path("Music"), path("Downloads/Music")}; }
    // The constructor starts a scan by itself, so this returns only once the song list is
    // complete, and tests can use song indexes right away.
    std::unique_ptr<MusicDeviceController> open() {
        auto device = std::make_unique<MusicDeviceController>(nullptr, store, defaults(), disk);
        EXPECT_TRUE(waitUntil([&] { return !device->scanning(); }));
        return device;
    }
    std::vector<std::string> names(const std::vector<Song>& songs) const {
        std::vector<std::string> out;
        for (const Song& song : songs)
            out.push_back(song.name);
        return out;
    }
    // Five songs 1.mp3 .. 5.mp3 in the user's music folder.
    void putFive() {
        for (int i = 1; i <= 5; ++i)
            put(QStringLiteral("Music/%1.mp3").arg(i));
    }

    // Belongs to the fixture and not to open(), so a second controller in the same test reads what
    // the first one stored.
    StorageManager store;
};

TEST_F(LocalDevice, TheDefaultFoldersAreTheUsersMusicThenTheDownloadsMusic) {
    // The folders are given as documents, downloads, music, while the result puts the music folder
    // first.
    const FileManager files(nullptr,
                            {"/home/u/Documents/Halvoro", "/home/u/Downloads", "/home/u/Music"});
    EXPECT_EQ(MusicDeviceController::defaultFolders(files),
              (QStringList{"/home/u/Music", "/home/u/Downloads/Music"}));
}

TEST_F(LocalDevice, FirstUseScansTheTwoDefaultFoldersAndStoresNothing) {
    put("Music/a.mp3");
    put("Downloads/Music/b.mp3");
    auto device = open();
    EXPECT_EQ(device->folders(), defaults());
    EXPECT_EQ(names({device->songs()[0].song, device->songs()[1].song}),
              (std::vector<std::string>{"a.mp3", "b.mp3"}));
    // The defaults are not written until the user edits the list, so the missing key marks a list
    // that was left alone.
    EXPECT_FALSE(store.containsKey(storeKeys::deviceFolders));
}

TEST_F(LocalDevice, EditsStoreTheWholeListAndDefaultStoresExactlyTheTwoDefaults) {
    put("mine/c.mp3");
    auto device = open();
    device->addFolder(path("mine"));
    // Adding the same folder again is not filtered out: the stored list keeps both entries.
    device->addFolder(path("mine"));
    EXPECT_EQ(
        Json::parse(store.readString(storeKeys::deviceFolders)),
        Json::parse(Json::array({path("Music").toStdString(), path("Downloads/Music").toStdString(),
                                 path("mine").toStdString(), path("mine").toStdString()})
                        .dump()));
    ASSERT_TRUE(waitUntil([&] { return !device->scanning(); }));
    // Neither default folder exists in this test, so both songs are c.mp3, found once for each of
    // the two entries of its folder.
    EXPECT_EQ(device->songs().size(), 2u);
    device->deleteFolder(path("mine"));
    // Four entries become two, so one deleteFolder call removes every entry with that path.
    EXPECT_EQ(Json::parse(store.readString(storeKeys::deviceFolders)).size(), 2u);
    // Removes a default first, so that resetFolders has something to restore and doesn't merely
    // match an untouched list.
    device->deleteFolder(path("Music"));
    device->resetFolders();
    EXPECT_EQ(
        store.readString(storeKeys::deviceFolders),
        Json::array({path("Music").toStdString(), path("Downloads/Music").toStdString()}).dump());
    // A controller built later reads the stored list.
    device->addFolder(path("mine"));
    EXPECT_EQ(open()->folders(), defaults() + QStringList{path("mine")});
}

struct LocalTapCase {
    int songs;
    // Index into the song list, counted from zero, so 2 means 3.mp3.
    std::size_t tapped;
    std::vector<std::string> played;
};

class LocalDeviceTaps : public LocalDevice, public ::testing::WithParamInterface<LocalTapCase> {};

// The list to play starts at the tapped song and drops those before it: of five songs, index 2
// leaves 3, 4 and 5, and index 4 leaves only the last. Outside selection mode a tap plays and
// selects nothing.
TEST_P(LocalDeviceTaps, PlaysFromTheTappedSongToTheEnd) {
    for (int i = 1; i <= GetParam().songs; ++i)
        put(QStringLiteral("Music/%1.mp3").arg(i));
    auto device = open();
    device->pressSong(GetParam().tapped);
    EXPECT_EQ(names(device->currentList()), GetParam().played);
    EXPECT_FALSE(device->selectionMode());
}

INSTANTIATE_TEST_SUITE_P(Taps, LocalDeviceTaps,
                         ::testing::Values(LocalTapCase{5, 2, {"3.mp3", "4.mp3", "5.mp3"}},
                                           LocalTapCase{5, 4, {"5.mp3"}},
                                           LocalTapCase{1, 0, {"1.mp3"}}));

TEST_F(LocalDevice, ATapPushesTheTappedSongToThePlayer) {
    putFive();
    Json record = test::LinkWorld::itemRecord(3101, 100, ItemTypes::musicPlayer);
    record["on"] = 1;
    test::LinkWorld world{Json::array({record})};
    const auto player = world.item<MusicPlayer>(3101);
    MusicDeviceController device(player.get(), store, defaults(), disk);
    ASSERT_TRUE(waitUntil([&] { return !device.scanning(); }));
    // Index 2 is 3.mp3. The queue then has 5 - 2 = 3 songs, the tapped one included, yet only one
    // play command goes out.
    device.pressSong(2);
    EXPECT_EQ(world.sent.of(CommandTypes::COMM_AUDIO_PLAY).size(), 1u);
    ASSERT_TRUE(player->localSong.has_value());
    EXPECT_EQ(player->localSong->path, path("Music/3.mp3").toStdString());
    EXPECT_EQ(player->localSong->fileType, FileType::mp3);
    // The rest of the folder from the tapped song on is the player's queue for its next songs.
    EXPECT_EQ(player->playQueue.size(), 3u);
}

// While selecting, a press toggles a song instead of playing it. The mode ends when the last
// selected song is pressed again, or through endSelection.
TEST_F(LocalDevice, SelectionStartsByLongPressEndsWithTheLastTapAndPlaysInSongOrder) {
    putFive();
    auto device = open();
    device->longPressSong(3);
    device->pressSong(1);
    EXPECT_TRUE(device->selectionMode());
    EXPECT_EQ(device->selectedCount(), 2u);
    // The songs were chosen as 4.mp3 and then 2.mp3 but play in list order. Playing leaves the
    // selection as it was.
    device->playSelected();
    EXPECT_EQ(names(device->currentList()), (std::vector<std::string>{"2.mp3", "4.mp3"}));
    EXPECT_EQ(device->selectedCount(), 2u);
    // Both presses hit selected songs and unselect them; the second brings the count to zero and
    // so ends the mode.
    device->pressSong(1);
    device->pressSong(3);
    EXPECT_FALSE(device->selectionMode());
    // Works outside selection mode too, with no long press before it.
    device->selectAll();
    EXPECT_EQ(device->selectedCount(), 5u);
    device->endSelection();
    EXPECT_FALSE(device->selectionMode());
    EXPECT_EQ(device->selectedCount(), 0u);
}

TEST_F(LocalDevice, TwoSongsOfOneArtistGiveOneCardWithTheEarlierCover) {
    put("Music/1.mp3");
    put("Music/2.mp3");
    put("Music/3.mp3");
    ASSERT_TRUE(test::tagMp3(path("Music/1.mp3"), "one", "Hayedeh", QByteArray("first cover")));
    ASSERT_TRUE(test::tagMp3(path("Music/2.mp3"), "two", "Hayedeh", QByteArray("second cover")));
    // An empty artist gets no card, so three songs give one card and not two.
    ASSERT_TRUE(test::tagMp3(path("Music/3.mp3"), "three", ""));
    auto device = open();
    const auto artists = device->artists();
    ASSERT_EQ(artists.size(), 1u);
    EXPECT_EQ(artists[0].name, "Hayedeh");
    // The cover comes from the first song of the artist in list order, here 1.mp3.
    EXPECT_EQ(artists[0].image, QByteArray("first cover"));
}

TEST_F(LocalDevice, PastedSongsAreCopiedOneAfterTheOtherUntilTheLastCompletes) {
    putFive();
    auto device = open();
    // Chosen in the order 5, 1, 3, while the copies go out in list order as 1, 3, 5.
    device->longPressSong(4);
    device->pressSong(0);
    device->pressSong(2);
    std::vector<std::string> targets;
    std::vector<qsizetype> sizes;
    // Has to be connected before queueing, because the first copy is requested while
    // queueSelectedForUpload is still running.
    QObject::connect(device.get(), &MusicDeviceController::copyRequested,
                     [&](const std::string& target, const QByteArray& bytes) {
                         targets.push_back(target);
                         sizes.push_back(bytes.size());
                     });
    device->queueSelectedForUpload("/1:/Songs/");
    // The target is the given folder with the file name put straight after it, so the folder must
    // end with a slash. Only the first song is sent; the others wait for uploadEnded.
    EXPECT_EQ(targets, std::vector<std::string>{"/1:/Songs/1.mp3"});
    EXPECT_EQ(sizes, std::vector<qsizetype>{mp3.size()});
    // Queueing clears the selection but leaves the mode on, unlike unselecting the last song by a
    // press.
    EXPECT_EQ(device->selectedCount(), 0u);
    EXPECT_TRUE(device->selectionMode());
    ASSERT_EQ(device->uploadQueue().size(), 3u);
    // A progress of -1 marks a song whose copy hasn't started.
    EXPECT_EQ(device->uploadQueue()[1].progress, -1);
    device->uploadProgressed(40);
    EXPECT_EQ(device->uploadQueue()[0].progress, 40);
    // The test plays the part of the uploader here. Each uploadEnded takes the front song off the
    // queue and requests the next, so three songs need three calls before uploading() turns false.
    device->uploadEnded();
    EXPECT_TRUE(device->uploading());
    device->uploadEnded();
    EXPECT_TRUE(device->uploading());
    EXPECT_EQ(targets,
              (std::vector<std::string>{"/1:/Songs/1.mp3", "/1:/Songs/3.mp3", "/1:/Songs/5.mp3"}));
    device->uploadEnded();
    EXPECT_FALSE(device->uploading());
    EXPECT_TRUE(device->uploadQueue().empty());
}

TEST_F(LocalDevice, ASongRemovedSinceTheScanLeavesTheQueueAndTheNextIsSent) {
    putFive();
    auto device = open();
    device->selectAll();
    // Removed after the scan, so the song is still in the list and selected. The loss shows only
    // when its bytes are read for sending.
    ASSERT_TRUE(QFile::remove(path("Music/1.mp3")));
    std::vector<std::string> targets;
    QObject::connect(
        device.get(), &MusicDeviceController::copyRequested,
        [&](const std::string& target, const QByteArray&) { targets.push_back(target); });
    device->queueSelectedForUpload("/1:/");
    EXPECT_EQ(targets, std::vector<std::string>{"/1:/2.mp3"});
    // Five were selected and the lost one was dropped; 2.mp3 stays in the queue while it is being
    // sent, so four remain.
    EXPECT_EQ(device->uploadQueue().size(), 4u);
}

TEST_F(LocalDevice, ANameTheCardWouldSplitIsNotCopiedAndTheNextIsSent) {
    // The doubled backslashes are C++ escapes: the name on disk is ..\..\x.mp3, which is one plain
    // file name on systems where only the slash separates folders.
    put("Music/..\\..\\x.mp3");
    put("Music/b.mp3");
    auto device = open();
    // The scan does list the odd name; it is turned away only when it is queued for copying.
    ASSERT_EQ(device->songs().size(), 2u);
    device->selectAll();
    std::vector<std::string> targets;
    QObject::connect(
        device.get(), &MusicDeviceController::copyRequested,
        [&](const std::string& target, const QByteArray&) { targets.push_back(target); });
    device->queueSelectedForUpload("/1:/Songs/");
    EXPECT_EQ(targets, std::vector<std::string>{"/1:/Songs/b.mp3"});
    // The refused song doesn't linger in the queue, so what remains is b.mp3, whose copy has been
    // requested.
    EXPECT_EQ(device->uploadQueue().size(), 1u);
}

} // namespace
