/*
 * Exercises the file store through its public calls: which paths it accepts, how it lists and
 * reads a drive, and what each change leaves behind. A store built without a folder works in
 * memory, while one built with a folder mirrors its files there, so the tests can compare files()
 * with what lies in a temporary directory. Refusals arrive as false or as an empty optional. Two
 * helpers flatten listings and directory trees into string lists, which keeps a failed comparison
 * readable.
 */
#include "SimulatedFileStore.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using halvoro::boardsim::SimulatedFileStore;

// Failures show paths and bytes as text.
static void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
// Both overloads stand in the global namespace beside the Qt types, because gtest finds PrintTo by
// the type of its argument, also for values inside containers.
static void PrintTo(const QByteArray& bytes, std::ostream* out) {
    *out << '"' << bytes.toStdString() << '"';
}

namespace {

// Writes a folder A at index 0 as "A/#0" and a file b.mp3 at index 3 as "b.mp3#3". A refused
// listing gives the same empty list as an empty folder, so refusals are checked on the optional
// itself.
QStringList names(const std::optional<std::vector<SimulatedFileStore::Entry>>& entries) {
    QStringList out;
    for (const auto& entry : entries.value_or(std::vector<SimulatedFileStore::Entry>{}))
        out.push_back(entry.name + (entry.folder ? "/#" : "#") + QString::number(entry.index));
    return out;
}

QStringList filesUnder(const QString& folder) {
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        out.push_back(QDir(folder).relativeFilePath(it.next()));
    // The iterator promises no order, so sorting is what makes the result comparable.
    out.sort();
    return out;
}

} // namespace

TEST(FileStore, RefusesPathsThatLeaveTheirDrive) {
    QTemporaryDir dir;
    SimulatedFileStore store(dir.filePath("board"));
    const QString refused[] = {
        "",         "/",           "1:/a",
        "/2:/a",    "/1:a",        "/1",
        "/1:/..",   "/1:/../a",    "/1:/a/../b",
        "/1:/.",    "/1:/./a",     "/1://a",
        "/1:/a//b", "/1:/a//",     "/1:/a\\..\\b",
        "/1:\\a",   "/0:/../1:/a", QString("/1:/a") + QChar(0) + "b",
    };
    for (const QString& path : refused) {
        EXPECT_FALSE(SimulatedFileStore::normalise(path)) << path.toStdString();
        // The added "/f" moves the bad part into the middle of the path, so checking only the last
        // part would not be enough.
        EXPECT_FALSE(store.put(path + "/f", "x")) << path.toStdString();
        EXPECT_FALSE(store.makeFolder(path)) << path.toStdString();
    }
    EXPECT_TRUE(store.files().empty());
    // Looks through the whole temporary directory and not just "board", so a file that escaped
    // beside the store's folder would show.
    EXPECT_EQ(filesUnder(dir.path()), QStringList());

    // A trailing slash is dropped, and dots are refused only as a whole part: "..a" and "b.." are
    // ordinary names.
    const std::pair<QString, QString> accepted[] = {
        {"/1:", "/1:"},
        {"/1:/", "/1:"},
        {"/0:/a", "/0:/a"},
        {"/1:/Music/", "/1:/Music"},
        {"/1:/..a/b..", "/1:/..a/b.."},
        {"/1:/a b/c.mp3", "/1:/a b/c.mp3"},
    };
    for (const auto& [path, spelling] : accepted)
        EXPECT_EQ(SimulatedFileStore::normalise(path), spelling) << path.toStdString();
}

TEST(FileStore, ListsAFolderInNameOrder) {
    SimulatedFileStore store;
    ASSERT_TRUE(store.put("/1:/Music/b.mp3", "b"));
    // Deep is never made explicitly; storing a file creates the folders above it.
    ASSERT_TRUE(store.put("/1:/Music/Deep/x.mp3", "x"));
    ASSERT_TRUE(store.makeFolder("/1:/Music/A/"));
    ASSERT_TRUE(store.put("/1:/Music/a-b.wav", "ab"));
    EXPECT_EQ(names(store.list("/1:/Music/")),
              QStringList({"A/#0", "Deep/#1", "a-b.wav#2", "b.mp3#3"}));
    EXPECT_EQ(names(store.list("/1:")), QStringList({"Music/#0"}));
    EXPECT_EQ(names(store.list("/0:")), QStringList());
    EXPECT_FALSE(store.list("/1:/Music/b.mp3"));
    EXPECT_FALSE(store.list("/1:/None"));
    EXPECT_EQ(store.get("/1:/Music/Deep/x.mp3"), QByteArray("x"));
    EXPECT_FALSE(store.get("/1:/Music/Deep"));
    // A file stands in the way of a folder, and a folder of a file.
    EXPECT_FALSE(store.put("/1:/Music/b.mp3/c", "c"));
    EXPECT_FALSE(store.put("/1:/Music/A", "c"));
    EXPECT_FALSE(store.put("/1:", "c"));
}

// Every change, in memory and mirrored to a folder, which a new store reads back the same.
TEST(FileStore, RenamesMovesAndRemoves) {
    QTemporaryDir dir;
    for (const QString& folder : {QString(), dir.filePath("board")}) {
        SimulatedFileStore store(folder);
        ASSERT_TRUE(store.put("/1:/A/one.mp3", "1"));
        ASSERT_TRUE(store.put("/1:/A/two.mp3", "2"));
        ASSERT_TRUE(store.put("/1:/A/Sub/three.mp3", "3"));
        ASSERT_TRUE(store.put("/0:/db.json", "{}"));
        ASSERT_TRUE(store.makeFolder("/1:/B/"));
        EXPECT_FALSE(store.makeFolder("/1:/B"));

        EXPECT_TRUE(store.rename("/1:/A/one.mp3", "/1:/A/uno.mp3"));
        EXPECT_FALSE(store.rename("/1:/A/one.mp3", "/1:/A/eins.mp3")); // gone
        EXPECT_FALSE(store.rename("/1:/A/uno.mp3", "/1:/A/two.mp3"));  // taken
        EXPECT_FALSE(store.rename("/1:/A", "/1:/A/Sub/A"));            // into itself
        EXPECT_FALSE(store.rename("/1:/A/two.mp3", "/1:/C/two.mp3"));  // no such folder
        EXPECT_FALSE(store.rename("/1:", "/1:/X"));
        EXPECT_TRUE(store.rename("/1:/A/Sub", "/1:/B/Sub"));
        EXPECT_EQ(store.get("/1:/B/Sub/three.mp3"), QByteArray("3"));

        EXPECT_TRUE(store.moveFiles("/1:/A/", {"uno.mp3"}, "/1:/B/"));
        // False means that not every name was moved, not that nothing was: two.mp3 does arrive in
        // /1:/B, as the expected files below show. Likewise removeFiles returns false for Sub but
        // still removes uno.mp3.
        EXPECT_FALSE(store.moveFiles("/1:/A/", {"two.mp3", "none.mp3", "../x"}, "/1:/B/"));
        EXPECT_FALSE(store.removeFiles("/1:/B/", {"uno.mp3", "Sub"})); // a folder is no file
        EXPECT_FALSE(store.removeFolder("/1:"));
        EXPECT_TRUE(store.removeFolder("/1:/A"));

        const std::map<QString, QByteArray> expected{
            {"/0:/db.json", "{}"}, {"/1:/B/Sub/three.mp3", "3"}, {"/1:/B/two.mp3", "2"}};
        EXPECT_EQ(store.files(), expected) << folder.toStdString();
        EXPECT_TRUE(store.exists("/1:/B/Sub"));
        EXPECT_FALSE(store.exists("/1:/A"));
        if (folder.isEmpty()) continue;
        // A second store on the same folder has only the disk to read from, so this proves what
        // was mirrored.
        EXPECT_EQ(SimulatedFileStore(folder).files(), expected);
        EXPECT_TRUE(SimulatedFileStore(folder).exists("/1:/B/Sub"));
        EXPECT_EQ(filesUnder(folder),
                  QStringList({"0/db.json", "1/B/Sub/three.mp3", "1/B/two.mp3"}));
    }
}
