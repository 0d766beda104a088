// The songs of this computer on the music page: the grid of songs and artists with the selection,
// the folders with their actions, the scan's progress and its Cancel, a folder that cannot be
// read, and the queue of copies to the SD card; pictures in each language and theme.
#include "../toolkit/DialogWindow.h"
#include "../uikit/ScreenshotGallery.h"
#include "core/model/store/StorageManager.h"
#include "core/services/music/local/LocalFolders.h"
#include "core/services/music/local/MusicDeviceController.h"
#include "testkit/EventLoopWait.h"
#include "testkit/LocalMp3Files.h"
#include "ui/music/local/FolderPicker.h"
#include "ui/music/local/MusicDeviceView.h"
#include "ui/music/local/MusicUploadingDialog.h"
#include "ui/music/local/UploadQueueView.h"
#include "ui/shell/ThemeManager.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace halvoro {
namespace {

// The disk, with a gate that holds the scan before its file number `holdAt` until opened: a scan
// caught in the middle, for as long as the test needs.
class MusicViewGatedFolders final : public LocalFolders {
public:
    // The count starts at one, so with holdAt 11 ten size requests go through and the eleventh is
    // the first to wait.
    explicit MusicViewGatedFolders(int holdAt) : holdAt_(holdAt) {}
    // Listing is not gated, so a scan learns how many files there are before the gate stops it at
    // their sizes.
    bool listFiles(const QString& folder,
                   const std::function<bool(const QString& path)>& onFile) const override {
        return disk_.listFiles(folder, onFile);
    }
    qint64 fileSize(const QString& path) const override {
        // The scan asks for sizes off the test's thread, so the count and the flag are shared
        // under this mutex. The methods are const in LocalFolders, which is why the members they
        // touch are mutable.
        std::unique_lock lock(mutex_);
        // Counts calls, not distinct paths. Waiting releases the mutex, so open() can still take
        // it, and the predicate lets a call through at once when the gate was opened before it
        // came. Every call from holdAt_ on waits, not just the one that reaches it.
        if (++read_ >= holdAt_) opened_.wait(lock, [this] { return open_; });
        return disk_.fileSize(path);
    }
    void open() {
        // The flag changes under the mutex so that a waiting scan cannot check it, find it false
        // and then miss the notification. Nothing sets it back, so the gate stays open and a
        // second call to open() changes nothing.
        const std::lock_guard lock(mutex_);
        open_ = true;
        opened_.notify_all();
    }

private:
    QtLocalFolders disk_;
    const int holdAt_;
    mutable std::mutex mutex_;
    mutable std::condition_variable opened_;
    mutable int read_ = 0;
    bool open_ = false;
};

// Stands in for the system's folder dialog: it answers at once with what the test put in picked,
// and counts how often it was asked.
class MusicViewPicker final : public FolderPicker {
public:
    std::optional<QString> pickFolder(QWidget*) override {
        ++asked;
        return picked;
    }
    // Empty until a test sets it, which is the answer of a user who cancels the dialog.
    std::optional<QString> picked;
    int asked = 0;
};

// Draws a cover as PNG bytes, ready to be written into a song's tag: a white circle on the given
// colour. The circle is 40 wide and starts at 28, leaving 28 on the other side of the 96, so it
// sits in the middle.
QByteArray musicViewCoverPng(const QColor& colour) {
    QImage image(96, 96, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so the fill has to come before anything is drawn.
    image.fill(colour);
    QPainter painter(&image);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRect(28, 28, 40, 40));
    // The painter is ended before the image is encoded, so the drawing is complete by then.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Gives each test a folder of five songs with different tags, and the disk, store and picker that
// controllers and views refer to. These are fixture members, so they outlive the controllers and
// views made inside a test's body.
class MusicDeviceViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QByteArray mp3 = test::toneMp3();
        // The file names fix the order the tests rely on: rows 0 to 4 are these entries from top
        // to bottom. Three songs have tags, two of those a cover; two songs have no title and are
        // left untagged, so they show what the view does without tags. Changing an entry shifts
        // the counts and rows expected below.
        const struct {
            const char* file;
            const char* title;
            const char* artist;
            QColor cover;
        } songs[] = {
            {"Music/1.mp3", "Morghe Sahar", "Shajarian", QColor(0xC0, 0x60, 0x20)},
            {"Music/2.mp3", "", "", {}},
            {"Music/3.mp3", "Gole Sangam", "Hayedeh", QColor(0x20, 0x80, 0x60)},
            {"Music/4.mp3", "Jane Maryam", "Shajarian", {}},
            {"Music/a very long name of a song that does not fit.mp3", "", "", {}},
        };
        for (const auto& song : songs) {
            const QString path = dir.path() + "/" + song.file;
            ASSERT_TRUE(test::writeLocalFile(path, mp3));
            // An empty title means no tag is written at all, so the song has to be shown by its
            // file name, as "2.mp3" is.
            if (*song.title != 0) {
                // A default QColor is invalid, which stands here for a tagged song without a
                // cover.
                ASSERT_TRUE(test::tagMp3(path, song.title, song.artist,
                                         song.cover.isValid() ? musicViewCoverPng(song.cover)
                                                              : QByteArray()));
            }
        }
    }
    QString path(const QString& relative) const { return dir.path() + "/" + relative; }
    // Makes a controller over the folders and returns it when its scan has ended, so that a test
    // can count songs straight away. The check is an EXPECT because an ASSERT can only be used in
    // a function that returns void.
    std::unique_ptr<MusicDeviceController> scanned(const QStringList& folders) {
        auto device = std::make_unique<MusicDeviceController>(nullptr, store, folders, disk);
        EXPECT_TRUE(test::waitUntil([&] { return !device->scanning(); }));
        return device;
    }
    // Clicks the middle of a row's tile. visualRect is in the viewport's coordinates, so the click
    // goes to the viewport and not to the list itself. A tile scrolled out of view fails the check
    // instead of clicking on nothing.
    static void click(QListView* grid, int row, Qt::MouseButton button = Qt::LeftButton) {
        const QRect tile = grid->visualRect(grid->model()->index(row, 0));
        ASSERT_TRUE(grid->viewport()->rect().contains(tile.center()));
        QTest::mouseClick(grid->viewport(), button, {}, tile.center());
    }

    QTemporaryDir dir;
    QtLocalFolders disk;
    StorageManager store;
    MusicViewPicker picker;
};

TEST_F(MusicDeviceViewTest, TheSongsGridShowsTheSelectionAndANamedUnreadableFolder) {
    // The second folder is never created, which makes it the unreadable one; the five songs come
    // from the first alone.
    auto device = scanned({path("Music"), path("missing")});
    ASSERT_EQ(device->songs().size(), 5u);
    // The long press starts the selection with song 0; after that a plain press on song 2 adds it
    // instead of playing it, which gives the count of 2 checked below.
    device->longPressSong(0);
    device->pressSong(2);
    test::ScreenshotGallery::shootThemes(
        "music-device-songs", {640, 520},
        [&](const AppLocalizations& texts, const ThemeColors& colors) {
            return new MusicDeviceView(*device, picker, colors, texts.language());
        },
        [&](QWidget* shown, const AppLocalizations& texts) {
            auto* view = qobject_cast<MusicDeviceView*>(shown);
            // An ASSERT inside this lambda leaves only the lambda; the gallery and the test go on.
            ASSERT_NE(view, nullptr);
            // 640 wide: four columns of 0.8-shaped tiles, the songs in order.
            const QSize grid = view->songs()->gridSize();
            // Row 3 is the fourth tile. Sharing its top with row 0 shows that at least four tiles
            // fit in a line.
            const QRect fourth = view->songs()->visualRect(view->songs()->model()->index(3, 0));
            EXPECT_EQ(view->songs()->visualRect(view->songs()->model()->index(0, 0)).size(), grid);
            // Tile sizes are whole pixels, so the ratio can only come close to 0.8.
            EXPECT_NEAR(double(grid.width()) / grid.height(), 0.8, 0.01);
            EXPECT_EQ(view->songs()->model()->rowCount(), 5);
            EXPECT_EQ(view->songs()->model()->index(0, 0).data().toString(), "Morghe Sahar");
            EXPECT_EQ(view->songs()->model()->index(1, 0).data().toString(), "2.mp3");
            // The first row reads from the line's start.
            const QRect first = view->songs()->visualRect(view->songs()->model()->index(0, 0));
            const QRect second = view->songs()->visualRect(view->songs()->model()->index(1, 0));
            EXPECT_EQ(first.top(), second.top());
            EXPECT_EQ(first.top(), fourth.top()) << "four columns at 640 wide";
            // Persian and Arabic run from right to left, so there the first song lies to the right
            // of the second; in English it lies to the left.
            EXPECT_EQ(first.left() > second.left(), texts.language() != Language::English);
            // The selection's actions, with the count of the two selected songs.
            EXPECT_TRUE(view->upload()->isVisible());
            EXPECT_TRUE(view->play()->isVisible());
            EXPECT_EQ(view->selectedCount()->text(), "2");
            EXPECT_FALSE(view->scanProgress()->isVisible());
            ASSERT_TRUE(view->unreadable()->isVisible());
            test::expectShows(view->unreadable(), path("missing"));
            test::expectShows(shown,
                              textIn(texts.language(), "این پوشه قابل خواندن نیست",
                                     "This folder cannot be read", "لا يمكن قراءة هذا المجلد"));
        });
}

TEST_F(MusicDeviceViewTest, TheArtistsFoldersAndFavouritesTabs) {
    // The second folder does not exist on the disk, yet it keeps its row on the folders tab, so
    // two rows are expected there.
    auto device = scanned({path("Music"), path("Downloads/Music")});
    for (const auto& [shownTab, shownName] :
         {std::pair{MusicDeviceView::artistsTab, "artists"},
          std::pair{MusicDeviceView::foldersTab, "folders"},
          std::pair{MusicDeviceView::favouritesTab, "favourites"}}) {
        // Plain copies of the structured bindings, since the lambdas below capture them and not
        // every compiler allows capturing a binding itself.
        const MusicDeviceView::Tab tab = shownTab;
        const char* name = shownName;
        test::ScreenshotGallery::shootThemes(
            QStringLiteral("music-device-%1").arg(name), {640, 360},
            [&](const AppLocalizations& texts, const ThemeColors& colors) {
                auto* view = new MusicDeviceView(*device, picker, colors, texts.language());
                // The gallery asks for a view through this function, so the tab is chosen here for
                // each view it makes.
                view->showTab(tab);
                return view;
            },
            [&](QWidget* shown, const AppLocalizations& texts) {
                auto* view = qobject_cast<MusicDeviceView*>(shown);
                ASSERT_NE(view, nullptr);
                const Language language = texts.language();
                if (tab == MusicDeviceView::artistsTab) {
                    // Two artists: Shajarian once, with the cover of his first song.
                    ASSERT_EQ(view->artists()->model()->rowCount(), 2);
                    // Artists come in the order of their first song: Shajarian has song 0 and
                    // Hayedeh song 2, though the alphabet would put Hayedeh first. The two
                    // untagged songs add no artist.
                    EXPECT_EQ(view->artists()->model()->index(0, 0).data().toString(), "Shajarian");
                    EXPECT_EQ(view->artists()->model()->index(1, 0).data().toString(), "Hayedeh");
                    EXPECT_TRUE(view->selectAll()->isVisible());
                } else if (tab == MusicDeviceView::foldersTab) {
                    ASSERT_EQ(view->folderRows().size(), 2);
                    test::expectShows(view->folderRows()[0], path("Music"));
                    test::expectShows(shown, textIn(language, "پیشفرض", "Default", "Default"));
                    test::expectShows(shown, textIn(language, "افزودن", "Add", "Add"));
                    EXPECT_FALSE(view->selectAll()->isVisible());
                    // One column per 400 of width, rounded up: two at 640.
                    EXPECT_LT(view->folderRows()[0]->width(), 320);
                } else {
                    test::expectShows(shown, textIn(language, "مورد علاقه های من", "My Favorites",
                                                    "My Favorites"));
                }
            });
    }
}

TEST_F(MusicDeviceViewTest, NoSongsSaysSo) {
    // This folder is never created, so the scan ends without a song.
    auto device = scanned({path("empty")});
    MusicDeviceView view(*device, picker, test::darkColors(), Language::English);
    view.resize(400, 300);
    view.show();
    EXPECT_TRUE(view.noSongs()->isVisible());
    EXPECT_EQ(view.noSongs()->text(), "There is no song");
    view.showTab(MusicDeviceView::artistsTab);
    test::expectShows(&view, QStringLiteral("There is no song"));
}

TEST_F(MusicDeviceViewTest, ATapPlaysFromTheSongAndALongPressStartsTheSelection) {
    auto device = scanned({path("Music")});
    MusicDeviceView view(*device, picker, test::darkColors(), Language::English);
    view.resize(640, 520);
    view.show();
    // The clicks below are aimed by tile rectangles, so the window has to be on screen and laid
    // out first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    click(view.songs(), 3);
    // Playing from row 3 of five songs queues rows 3 and 4, so the list has two songs and starts
    // with the one tapped.
    ASSERT_EQ(device->currentList().size(), 2u);
    EXPECT_EQ(device->currentList()[0].name, "Jane Maryam");
    // A right click starts the selection just as a long press does.
    click(view.songs(), 1, Qt::RightButton);
    EXPECT_TRUE(device->selectionMode());
    EXPECT_TRUE(device->songs()[1].selected);
    EXPECT_TRUE(view.play()->isVisible());
    click(view.songs(), 4);
    EXPECT_EQ(device->selectedCount(), 2u);
    // Clicking the count drops the whole selection and ends the selection mode.
    view.selectedCount()->click();
    EXPECT_FALSE(device->selectionMode());
    EXPECT_FALSE(view.play()->isVisible());
    // A press held as long as a button's long press selects too.
    const QRect tile = view.songs()->visualRect(view.songs()->model()->index(0, 0));
    QTest::mousePress(view.songs()->viewport(), Qt::LeftButton, {}, tile.center());
    // The button stays down while the wait runs the event loop, which is what lets the hold last
    // long enough to count as a long press.
    ASSERT_TRUE(test::waitUntil([&] { return device->selectionMode(); }));
    QTest::mouseRelease(view.songs()->viewport(), Qt::LeftButton, {}, tile.center());
    EXPECT_TRUE(device->songs()[0].selected) << "the release after a long press is no tap";
}

TEST_F(MusicDeviceViewTest, AddTakesThePickedFolderAndACancelledPickChangesNothing) {
    // Lies beside Music and not inside it, so the first scan does not find it and only adding its
    // folder brings it in.
    ASSERT_TRUE(test::writeLocalFile(path("more/x.mp3"), test::toneMp3()));
    auto device = scanned({path("Music")});
    MusicDeviceView view(*device, picker, test::darkColors(), Language::English);
    view.showTab(MusicDeviceView::foldersTab);
    view.addFolder()->click();
    EXPECT_EQ(picker.asked, 1);
    EXPECT_EQ(device->folders(), QStringList{path("Music")});
    picker.picked = path("more");
    view.addFolder()->click();
    // The folder is listed at once, before its scan has ended. The extra parentheses keep the
    // macro from splitting its arguments at the comma inside the braces.
    EXPECT_EQ(device->folders(), (QStringList{path("Music"), path("more")}));
    ASSERT_TRUE(test::waitUntil([&] { return !device->scanning(); }));
    // Five songs of Music and the one of the added folder.
    EXPECT_EQ(device->songs().size(), 6u);
    EXPECT_EQ(view.folderRows().size(), 2);
}

class MusicDeviceScanView : public MusicDeviceViewTest {
protected:
    void SetUp() override {
        MusicDeviceViewTest::SetUp();
        const QByteArray mp3 = test::toneMp3();
        for (int i = 0; i < 40; ++i)
            ASSERT_TRUE(test::writeLocalFile(path(QStringLiteral("Many/%1.mp3").arg(i)), mp3));
    }
    // Runs while the members still exist, so a scan still held when a test stops early is let go
    // before the gate is destroyed.
    void TearDown() override { gate.open(); }

    MusicViewGatedFolders gate{11};
};

TEST_F(MusicDeviceScanView, ALongScanShowsItsProgressAndCancelKeepsTheSongsFound) {
    // Uses the gate in place of the plain disk, so this scan cannot end by itself until the gate
    // opens; waiting for scanning() to turn false here would time out.
    MusicDeviceController device(nullptr, store, {path("Many")}, gate);
    // Ten songs read, the eleventh held.
    ASSERT_TRUE(test::waitUntil([&] { return device.songs().size() == 10; }));
    test::ScreenshotGallery::shootThemes(
        "music-device-scan", {640, 420},
        [&](const AppLocalizations& texts, const ThemeColors& colors) {
            return new MusicDeviceView(device, picker, colors, texts.language());
        },
        [&](QWidget* shown, const AppLocalizations& texts) {
            auto* view = qobject_cast<MusicDeviceView*>(shown);
            ASSERT_NE(view, nullptr);
            EXPECT_TRUE(view->scanProgress()->isVisible());
            // The total is already all 40 files although only ten are read, because the listing
            // passes the gate freely.
            EXPECT_EQ(view->scanProgress()->maximum(), 40);
            EXPECT_EQ(view->scanProgress()->value(), device.scanDone());
            test::expectShows(shown, textIn(texts.language(), "انصراف", "Cancel", "إلغاء"));
            EXPECT_TRUE(view->scanText()->text().contains(" 40"));
        });
    MusicDeviceView view(device, picker, test::darkColors(), Language::English);
    view.show();
    view.cancelScan()->click();
    // The cancel takes effect in the controller at once, while the scan's own thread is still
    // waiting at the gate.
    EXPECT_FALSE(device.scanning());
    EXPECT_FALSE(view.scanProgress()->isVisible());
    // Only now can the held scan go on. Events are run afterwards so that anything it still
    // delivers arrives before the counts are checked: an eleventh song must not appear after the
    // cancel.
    gate.open();
    test::runPending(10);
    EXPECT_EQ(device.songs().size(), 10u);
    EXPECT_EQ(view.songs()->model()->rowCount(), 10);
}

TEST_F(MusicDeviceViewTest, TheUploadQueueShowsEachSongWaitingOrHowFarItIs) {
    auto device = scanned({path("Music")});
    device->selectAll();
    device->queueSelectedForUpload("/1:/Songs/");
    // No board takes part, so the test reports progress itself. It goes to the song at the head of
    // the queue, which is why row 0 has the bar at 40 and row 1 still waits.
    device->uploadProgressed(40);
    test::ScreenshotGallery::shootThemes(
        "music-upload-queue", {360, 640},
        [&](const AppLocalizations& texts, const ThemeColors& colors) {
            auto* view = new UploadQueueView(*device, colors, texts.language());
            // The list is pictured by itself here, so it fills its own background.
            view->setAutoFillBackground(true);
            return view;
        },
        [&](QWidget* shown, const AppLocalizations& texts) {
            auto* view = qobject_cast<UploadQueueView*>(shown);
            ASSERT_NE(view, nullptr);
            ASSERT_EQ(view->rows().size(), 5);
            const auto bars = view->rows()[0]->findChildren<QProgressBar*>();
            ASSERT_EQ(bars.size(), 1);
            EXPECT_EQ(bars[0]->value(), 40);
            test::expectShows(view->rows()[0], QStringLiteral("Morghe Sahar"));
            test::expectShows(view->rows()[1],
                              textIn(texts.language(), "در انتظار", "Waiting", "في الانتظار"));
        });
    // Ending a copy takes the song at the head out of the queue, so five become four.
    device->uploadEnded();
    UploadQueueView view(*device, test::darkColors(), Language::English);
    EXPECT_EQ(view.rows().size(), 4);
}

// The uploading dialog: a waiting song leaves the queue by its close button, the one asked of
// the board keeps none, "stop all" takes out every one and gives up the copy running, and the
// app bar's sign shows
// only while the queue runs.
TEST_F(MusicDeviceViewTest, TheUploadingDialogTakesWaitingSongsOutAndItsSignFollowsTheQueue) {
    auto device = scanned({path("Music")});
    MusicUploadingIndicator sign(*device, test::darkColors(), Language::English);
    EXPECT_FALSE(sign.isEnabled()) << "an empty space while nothing is copied";
    for (int i = 0; i < 3; ++i)
        device->longPressSong(std::size_t(i));
    device->queueSelectedForUpload("/1:/Songs/");
    ASSERT_EQ(device->uploadQueue().size(), 3u);
    EXPECT_TRUE(sign.isEnabled());
    // Copies of the paths, since the queue changes below. Once the middle song is removed, the
    // third is expected at index 1.
    const std::string first = device->uploadQueue()[0].song.song.path;
    const std::string third = device->uploadQueue()[2].song.song.path;

    test::ScreenshotGallery::shootThemes(
        "music-uploading-dialog", {400, 800},
        [&](const AppLocalizations& texts, const ThemeColors& colors) {
            return new MusicUploadingDialog(*device, colors, texts.language());
        },
        [&](QWidget* shown, const AppLocalizations&) {
            auto* dialog = qobject_cast<MusicUploadingDialog*>(shown);
            ASSERT_NE(dialog, nullptr);
            ASSERT_EQ(dialog->queue()->rows().size(), 3);
            // The title and the stop button are expected in Persian whatever language the picture
            // is taken in.
            test::expectShows(dialog, QStringLiteral("لیست آپلود"));
            EXPECT_EQ(dialog->stopAllButton()->text(), QStringLiteral("توقف همه"));
            EXPECT_TRUE(dialog->queue()->rows()[0]->findChildren<QToolButton*>().isEmpty())
                << "the song asked of the board cannot be taken out";
        });

    MusicUploadingDialog dialog(*device, test::darkColors(), Language::English);
    // Looks the row up anew on each call, since the rows change with the queue. The result is null
    // for a row without the button, so it is checked before it is clicked.
    auto removeOf = [&dialog](int row) {
        return dialog.queue()->rows()[row]->findChild<QToolButton*>(QStringLiteral("removeUpload"));
    };
    ASSERT_TRUE(removeOf(1));
    removeOf(1)->click();
    ASSERT_EQ(device->uploadQueue().size(), 2u);
    EXPECT_EQ(device->uploadQueue()[0].song.song.path, first);
    EXPECT_EQ(device->uploadQueue()[1].song.song.path, third);
    EXPECT_EQ(dialog.queue()->rows().size(), 2);

    std::vector<std::string> givenUp;
    QObject::connect(device.get(), &MusicDeviceController::uploadCancelled,
                     [&](const std::string& target) { givenUp.push_back(target); });
    dialog.stopAllButton()->click();
    EXPECT_TRUE(device->uploadQueue().empty()) << "the song in transfer is given up too";
    // Two songs were queued, but only the one asked of the board is reported as cancelled; the
    // waiting one just leaves the queue.
    ASSERT_EQ(givenUp.size(), 1u);
    EXPECT_TRUE(givenUp[0].starts_with("/1:/Songs/")) << givenUp[0];
    EXPECT_FALSE(sign.isEnabled()) << "the sign goes when the queue empties";
    EXPECT_TRUE(dialog.queue()->rows().isEmpty());
}

} // namespace
} // namespace halvoro
