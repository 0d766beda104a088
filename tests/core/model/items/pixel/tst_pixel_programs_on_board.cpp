/*
 * Takes pixel programs through saving, listing, loading, playing and deleting against a simulated
 * board. A test calls the Pixel item, lets the event loop run in waitUntil until the board's
 * answer has taken effect, and then looks at the item, at what its signals left in the fixture or
 * at the simulator's file store. Running transfers are waited out, so that none outlives the test
 * that began it.
 */
#include "core/link/FtpTransfers.h"
#include "core/model/items/pixel/Pixel.h"
#include "testkit/EventLoopWait.h"
#include "testkit/LinkWorld.h"
#include "testkit/SimulatedBoardWorld.h"

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

// Also part of the folder on the board, /0:/Pixel_3201/, where the tests look for the files.
constexpr std::int64_t kStripId = 3201;

class PixelProgramsOnBoard : public ::testing::Test, protected test::SimulatedBoardWorld {
protected:
    // The strip has to be in the board's items and in the app's records under the same id, or the
    // item found here would have no counterpart to answer it.
    void SetUp() override {
        boardItems = Json::array({Json{{"id", kStripId}, {"kind", "pixel"}, {"st", 0}}});
        // A fatal assertion inside start would only return from start; the wrapper makes it end
        // SetUp too.
        ASSERT_NO_FATAL_FAILURE(
            start(test::BoardRoute::UdpWithKeys, {}, true,
                  Json::array({test::LinkWorld::itemRecord(kStripId, 100, ItemTypes::pixel)})));
        strip = std::dynamic_pointer_cast<Pixel>(world->building().findItem(kStripId));
        ASSERT_TRUE(strip);
        QObject::connect(strip.get(), &Pixel::programSaved, strip.get(), [this] { ++saved; });
        QObject::connect(strip.get(), &Pixel::programRan, strip.get(),
                         [this](const std::string& name) { ran.push_back(name); });
    }

    static PixelProgram programNamed(const std::string& name, const std::string& id) {
        PixelProgram program = PixelProgram::create(kStripId, name, id);
        PixelRowProgram row = PixelRowProgram::over(PixelRow(4, 1, 100, 0, 60), true);
        row.tr = 2;
        program.rows = {row};
        return program;
    }
    // Id and name are joined so that one comparison covers both, along with the order of the list.
    std::vector<std::string> listedIds() const {
        std::vector<std::string> ids;
        for (const PixelProgram& program : strip->programs)
            ids.push_back(program.id.value_or("") + ":" + program.name);
        return ids;
    }
    // Tells that no transfer is left, not that one succeeded: a refused file also leaves the list
    // empty.
    bool transfersDone() { return app().fileTransfers().list().empty(); }

    std::shared_ptr<Pixel> strip;
    int saved = 0;
    std::vector<std::string> ran;
};

TEST_F(PixelProgramsOnBoard, AProgramSavedIsStoredListedReadBackPlayedAndDeleted) {
    const PixelProgram sunset = programNamed("Sunset", "336005");
    ASSERT_TRUE(strip->saveProgram(sunset));
    EXPECT_FALSE(strip->saveProgram(sunset)) << "the same file is in transfer";
    // The list fills although getPixelPrograms was not called: a save that went through asks for
    // it by itself.
    ASSERT_TRUE(test::waitUntil([&] { return saved == 1 && listedIds().size() == 1; }));
    EXPECT_EQ(listedIds(), std::vector<std::string>{"336005:Sunset"});
    const auto file = simulator->fileStore().get(QStringLiteral("/0:/Pixel_3201/336005"));
    ASSERT_TRUE(file.has_value());
    // The stored file has a zero byte at its end that fileText does not have, and the load below
    // must still give back an equal program.
    EXPECT_EQ(*file, sunset.fileText() + '\0');

    std::optional<PixelProgram> loaded;
    ASSERT_TRUE(strip->loadProgram("336005", [&](PixelProgram program) { loaded = program; }));
    ASSERT_TRUE(test::waitUntil([&] { return loaded.has_value(); }));
    EXPECT_EQ(*loaded, sunset);

    // A program is asked for by id but reported by name.
    strip->playProgram("336005");
    ASSERT_TRUE(test::waitUntil([&] { return !ran.empty(); }));
    EXPECT_EQ(ran, std::vector<std::string>{"Sunset"});
    EXPECT_EQ(strip->st, 1);

    strip->deleteProgram("336005");
    strip->getPixelPrograms();
    ASSERT_TRUE(test::waitUntil([&] { return strip->programs.empty(); }));
    // The file is looked up as well, since an empty list alone would not show that it is gone.
    EXPECT_FALSE(simulator->fileStore().exists(QStringLiteral("/0:/Pixel_3201/336005")));
    ASSERT_TRUE(test::waitUntil([&] { return transfersDone(); }));
}

TEST_F(PixelProgramsOnBoard, AListLongerThanAPageArrivesWholeAndInOrder) {
    std::vector<std::string> expected;
    for (int n = 1; n <= 7; ++n) {
        const std::string id = std::to_string(10 + n);
        ASSERT_TRUE(strip->saveProgram(programNamed("P" + std::to_string(n), id)));
        // Waiting for each save before the next fixes the order in which the board gets the files,
        // with ids 11 to 17.
        ASSERT_TRUE(test::waitUntil([&] { return saved == n; }));
        expected.push_back(id + ":P" + std::to_string(n));
    }
    strip->getPixelPrograms();
    // The whole list is awaited, not its length, so a partly filled list is passed over and a
    // wrong order never satisfies the wait.
    ASSERT_TRUE(test::waitUntil([&] { return listedIds() == expected; })) << listedIds().size();
    ASSERT_TRUE(test::waitUntil([&] { return transfersDone(); }));
}

TEST_F(PixelProgramsOnBoard, AProgramTheBoardRefusedIsNotToldSaved) {
    boardsim::FileFaults refused;
    refused.refuseStart = 1;
    simulator->setFileFaults(refused);
    bool onSaved = false;
    // Telegrams may have gone out during SetUp, so only the difference from here on counts.
    const int telegramsBefore = simulator->received(CommandTypes::COMM_BR_SEND_TELEGRAM);
    // True means only that the transfer was begun; the refusal comes later and shows in the
    // callback that never runs.
    ASSERT_TRUE(strip->saveProgram(programNamed("Sunset", "336005"), [&] { onSaved = true; }));
    ASSERT_TRUE(test::waitUntil([&] { return transfersDone(); }));
    EXPECT_FALSE(onSaved);
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(simulator->received(CommandTypes::COMM_BR_SEND_TELEGRAM), telegramsBefore)
        << "the list is not asked for";
}

// The stored text breaks off after its first key. loadProgram can't know this yet and returns
// true; the file fails to parse once it has arrived, and the callback is left out.
TEST_F(PixelProgramsOnBoard, AFileThatHoldsNoProgramIsNeverHandedOn) {
    ASSERT_TRUE(
        simulator->fileStore().put(QStringLiteral("/0:/Pixel_3201/9"), QByteArray("{\"name\"")));
    bool loaded = false;
    ASSERT_TRUE(strip->loadProgram("9", [&](PixelProgram) { loaded = true; }));
    ASSERT_TRUE(test::waitUntil([&] { return transfersDone(); }));
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(strip->loadProgram("../x", [&](PixelProgram) { loaded = true; }))
        << "an id that would leave the strip's folder";
}

} // namespace
