/*
 * Runs the file manager and the floor picture loader against real files in a test folder, with a
 * fake gateway that holds each request until the test answers it. The base fixture gives the file
 * manager its three folders and a scripted list of random texts, so the names of renamed files are
 * known beforehand. A download takes two steps: the call puts a request in gateway.waiting, and
 * gateway.reply hands over the bytes or a failure, after which the callback and the folder show
 * the outcome. The picture fixture shares that file manager, so a file written into the documents
 * folder acts as a cached picture.
 */
#include "core/model/building/Building.h"
#include "core/model/layout/Floor.h"
#include "core/services/files/BuildingBackgroundIO.h"
#include "core/services/files/FileManager.h"
#include "core/support/ImageFiles.h"
#include "testkit/FakeServerGateway.h"
#include "testkit/StoreTestFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <deque>

using namespace halvoro;

namespace {

// A file that can't be opened gives "<missing>", so it can't be mistaken for an empty one. The
// text doesn't start with "PNG" either, so the picture check further down rejects a missing file.
QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// QFile doesn't create parent folders, so mkpath has to come first. A failed ASSERT_TRUE returns
// from this helper only; the calling test is marked failed but goes on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class FileManagerTest : public ::testing::Test {
protected:
    QString documents() const { return folder.dir.filePath(QStringLiteral("docs/Halvoro")); }
    QString inDocuments(const QString& name) const { return documents() + '/' + name; }

    // The random texts drawn, in order.
    std::deque<std::string> randoms{"x7Qa", "B2cd", "Zz90"};
    // Has to stay above files: members are built in declaration order, and the initializer of
    // files reads folder.dir, directly and through documents().
    test::StoreTestFolder folder;
    FakeServerGateway gateway;
    FileManager files{&gateway,
                      {documents(), folder.dir.filePath(QStringLiteral("downloads")),
                       folder.dir.filePath(QStringLiteral("music"))},
                      [this] {
                          // front() on an empty deque is undefined, so a test that draws more than
                          // the three default texts must refill randoms first.
                          std::string next = randoms.front();
                          randoms.pop_front();
                          return next;
                      }};
};

TEST_F(FileManagerTest, SaveWithoutFolderMakesTheDocumentsFolder) {
    // An empty folder argument means the documents folder. The result is the name the file got,
    // not its path.
    EXPECT_EQ(files.saveFile("plan", "plan.png", "", false), "plan.png");
    EXPECT_EQ(contentsOf(inDocuments("plan.png")), "plan");
}

// The random text goes before the last dot after " - ", so a.b.tar becomes "a.b - x7Qa.tar". With
// no dot, or only a leading one, it is appended bare: README becomes READMEx7Qa.
TEST_F(FileManagerTest, SaveKeepsAnExistingFileUnlessOverwriting) {
    const struct {
        const char* name;
        const char* renamed;
    } cases[] = {
        {"plan.png", "plan - x7Qa.png"},
        {"README", "READMEx7Qa"},
        {".env", ".envx7Qa"},
        {"a.b.tar", "a.b - x7Qa.tar"},
    };
    for (const auto& c : cases) {
        // Each case draws one text, in its second save. Without the refill the second case would
        // get B2cd and miss its expected name.
        randoms = {"x7Qa"};
        const QString name = QString::fromLatin1(c.name);
        ASSERT_EQ(files.saveFile("first", name, "", false), name);
        EXPECT_EQ(files.saveFile("second", name, "", false), QString::fromLatin1(c.renamed));
        EXPECT_EQ(contentsOf(inDocuments(name)), "first") << c.name;
        EXPECT_EQ(contentsOf(inDocuments(c.renamed)), "second");

        // Overwriting keeps the name and draws no text; randoms is already empty here.
        EXPECT_EQ(files.saveFile("third", name, "", true), name);
        EXPECT_EQ(contentsOf(inDocuments(name)), "third");
    }
}

TEST_F(FileManagerTest, ARenamedFileNeverReplacesAnother) {
    writeFile(inDocuments("plan.png"), "old");
    writeFile(inDocuments("plan - x7Qa.png"), "older");
    // x7Qa is drawn first, but that name is taken as well, so a second text is drawn and the file
    // ends up with B2cd.
    EXPECT_EQ(files.saveFile("new", "plan.png", "", false), "plan - B2cd.png");
    EXPECT_EQ(contentsOf(inDocuments("plan - x7Qa.png")), "older");
    EXPECT_EQ(contentsOf(inDocuments("plan - B2cd.png")), "new");
}

TEST_F(FileManagerTest, AServerNameNeverLeavesItsFolder) {
    // Documents is docs/Halvoro, so "../escaped" taken from there would be exactly this file. It
    // exists, so deleteFile can only return false because the name is refused.
    const QString outside = folder.dir.filePath(QStringLiteral("docs/escaped"));
    writeFile(outside, "keep");
    // Parent steps, the folder itself, an empty name, both kinds of separator, an absolute path,
    // and a null character, which C file calls would take as the end of the name.
    const QString names[] = {
        "../escaped",
        "..",
        ".",
        "",
        "sub/plan.png",
        "sub\\plan.png",
        "/etc/passwd",
        QString("plan.png") + QChar(0) + ".txt",
        "..\\escaped",
    };
    for (const QString& name : names) {
        EXPECT_EQ(files.saveFile("evil", name, "", true), std::nullopt) << name.toStdString();
        EXPECT_FALSE(files.deleteFile(name)) << name.toStdString();
    }
    EXPECT_EQ(contentsOf(outside), "keep");
    // Names that look odd but stay one entry of the folder are fine.
    EXPECT_EQ(files.saveFile("ok", "..plan", "", true), "..plan");
    EXPECT_EQ(files.saveFile("ok", "plan..png", "", true), "plan..png");
}

TEST_F(FileManagerTest, SaveIntoAnotherFolderAndDelete) {
    const QString other = folder.dir.filePath(QStringLiteral("other/deep"));
    EXPECT_EQ(files.saveFile("song", "a.mp3", other, false), "a.mp3");
    EXPECT_EQ(contentsOf(other + "/a.mp3"), "song");

    EXPECT_FALSE(files.deleteFile("plan.png")); // nothing to delete
    files.saveFile("plan", "plan.png", "", true);
    EXPECT_TRUE(files.deleteFile("plan.png"));
    EXPECT_FALSE(QFileInfo::exists(inDocuments("plan.png")));
}

TEST_F(FileManagerTest, Folders) {
    EXPECT_EQ(files.getDocumentsPath(), documents());
    EXPECT_EQ(files.getDownloadMusicsPath(),
              folder.dir.filePath(QStringLiteral("downloads/Music")));
    // system() depends on the machine running the test, so only the ending of the path can be
    // checked.
    EXPECT_TRUE(FileFolders::system().documents.endsWith("/Halvoro"));
}

// The suffix is matched by case, so b.MP3 is left out, and a name without the dot, such as mp3,
// doesn't count. Subfolders are entered at any depth, but a folder called folder.mp3 is not itself
// listed.
TEST_F(FileManagerTest, DirContentsListsMp3FilesOnly) {
    const QString music = folder.dir.filePath(QStringLiteral("music"));
    for (const char* name :
         {"a.mp3", "b.MP3", "c.mp3.txt", "sub/d.mp3", "sub/deeper/e.mp3", "mp3", "f.wav"})
        writeFile(music + '/' + name, "x");
    QDir().mkpath(music + "/folder.mp3");
    QStringList listed = FileManager::dirContents(music);
    // Sorted so that the test doesn't depend on the order in which the disk lists its entries.
    listed.sort();
    const QStringList expected{QString(music + "/a.mp3"), QString(music + "/sub/d.mp3"),
                               QString(music + "/sub/deeper/e.mp3")};
    EXPECT_EQ(listed, expected);
    EXPECT_TRUE(FileManager::dirContents(music + "/missing").isEmpty());
}

TEST_F(FileManagerTest, DownloadAndSave) {
    std::vector<std::optional<QString>> saved;
    const auto record = [&saved](std::optional<QString> name) { saved.push_back(name); };

    files.downloadAndSave(Urls::displayImage, "plan.png", "12", record);
    ASSERT_EQ(gateway.waiting.size(), 1u);
    EXPECT_EQ(gateway.waiting.front().urlParam, "12");
    EXPECT_EQ(gateway.waiting.front().fileName, "plan.png");
    gateway.reply(QByteArray("picture"));

    // An empty reply counts as a failure just like no reply: the callback gets nullopt and no file
    // is left behind.
    files.downloadAndSave(Urls::displayImage, "empty.png", "13", record);
    gateway.reply(QByteArray());
    files.downloadAndSave(Urls::displayImage, "failed.png", "14", record);
    gateway.reply(std::nullopt);
    // The callback still runs for a refused name, which is why four calls give four entries in
    // saved.
    files.downloadAndSave(Urls::displayImage, "../up.png", "15", record);
    EXPECT_TRUE(gateway.waiting.empty()); // an unsafe name is not even asked for

    EXPECT_EQ(saved, (std::vector<std::optional<QString>>{"plan.png", std::nullopt, std::nullopt,
                                                          std::nullopt}));
    EXPECT_EQ(contentsOf(inDocuments("plan.png")), "picture");
    EXPECT_FALSE(QFileInfo::exists(inDocuments("empty.png")));
}

class FloorPictureTest : public FileManagerTest {
protected:
    FloorPictureTest() {
        floor.id = 7;
        floor.image = "floor7.png";
    }
    // The picture the floor shows; "" while the download is waiting.
    QString pictureOf(const Floor& f) {
        // Cleared so that an answer from an earlier call can't pass for this one.
        shown.reset();
        pictures.getImage(f, [this](QString path) { shown = path; });
        return shown.value_or(QString());
    }

    Floor floor;
    std::optional<QString> shown;
    // Stands in for real image decoding: a file is a readable picture when its bytes start with
    // "PNG".
    BuildingBackgroundIO pictures{
        files, [](const QString& path) { return contentsOf(path).startsWith("PNG"); }};
    const QString noPlan = imagePath(ImageFile::NoPlan);
};

// With a good cached file the callback runs before getImage returns, so pictureOf already gives
// the path.
TEST_F(FloorPictureTest, CachedPictureIsShownWithoutDownload) {
    writeFile(inDocuments("floor7.png"), "PNG cached");
    EXPECT_EQ(pictureOf(floor), inDocuments("floor7.png"));
    EXPECT_TRUE(gateway.waiting.empty());
}

TEST_F(FloorPictureTest, ABuildingShowsItsFirstFloorUnlessGivenOne) {
    Building building;
    const auto shownBy = [&](const Floor* chosen) {
        shown.reset();
        pictures.getImage(building, chosen, [this](QString path) { shown = path; });
        return shown.value_or(QString());
    };
    EXPECT_EQ(shownBy(nullptr), noPlan); // no floors at all
    auto first = std::make_shared<Floor>();
    first->image = "first.png";
    writeFile(inDocuments("first.png"), "PNG first");
    // The second floor's floor7.png is not on disk, so falling through to that floor would leave a
    // request waiting, which the last check rules out.
    building.floors = {first, std::make_shared<Floor>(floor)};
    EXPECT_EQ(shownBy(nullptr), inDocuments("first.png"));
    // The building holds the same shared floor, so its first floor loses the picture too.
    first->image.clear();
    EXPECT_EQ(shownBy(first.get()), noPlan);
    EXPECT_TRUE(gateway.waiting.empty()); // a floor without a picture asks the server nothing
}

TEST_F(FloorPictureTest, MissingPictureIsDownloaded) {
    EXPECT_EQ(pictureOf(floor), "");
    ASSERT_EQ(gateway.waiting.size(), 1u);
    EXPECT_EQ(gateway.waiting.front().endpoint, Urls::displayImage);
    // The server is asked by the floor's id; the image name only decides where the reply is saved.
    EXPECT_EQ(gateway.waiting.front().urlParam, "7");
    gateway.reply(QByteArray("PNG fresh"));
    EXPECT_EQ(shown, inDocuments("floor7.png"));
    EXPECT_EQ(contentsOf(inDocuments("floor7.png")), "PNG fresh");
}

TEST_F(FloorPictureTest, UnreadableCacheIsDeletedAndDownloadedAgain) {
    writeFile(inDocuments("floor7.png"), "garbage");
    pictureOf(floor);
    // The bad file is gone while the download is still waiting, not only once the reply arrives.
    EXPECT_FALSE(QFileInfo::exists(inDocuments("floor7.png")));
    gateway.reply(QByteArray("PNG fresh"));
    EXPECT_EQ(shown, inDocuments("floor7.png"));
}

TEST_F(FloorPictureTest, FallsBackToNoPlanLeavingNoFile) {
    // A failed request, an empty reply, and bytes that arrive but aren't a readable picture. Each
    // round leaves no file, so the next one starts with a download again.
    const std::optional<QByteArray> answers[] = {std::nullopt, QByteArray(), QByteArray("bad")};
    for (const auto& answer : answers) {
        pictureOf(floor);
        gateway.reply(answer);
        EXPECT_EQ(shown, noPlan);
        EXPECT_TRUE(gateway.waiting.empty()); // a bad download is not fetched again
        EXPECT_FALSE(QFileInfo::exists(inDocuments("floor7.png")));
    }
    floor.image = "../floor7.png";
    // A refused or empty name gives the fallback at once, without a request.
    EXPECT_EQ(pictureOf(floor), noPlan);
    floor.image = "";
    EXPECT_EQ(pictureOf(floor), noPlan);
    EXPECT_TRUE(gateway.waiting.empty());
}

} // namespace
