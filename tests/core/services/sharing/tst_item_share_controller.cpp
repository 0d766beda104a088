// The sharing wizard against a faked server: which answers it takes, its step rules, the
// requests it makes and how their replies move it.
#include "core/model/building/Building.h"
#include "core/model/item/Item.h"
#include "core/model/layout/Region.h"
#include "core/services/sharing/ItemShareController.h"
#include "core/support/JsonCodec.h"
#include "testkit/CapturedSnackbars.h"
#include "testkit/ModelFixtures.h"
#include "testkit/TestApp.h"

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

// The two ids must differ: an offer whose building is the receiving one is refused with kWarning.
constexpr std::int64_t kSource = 10;
constexpr std::int64_t kReceiving = 20;
const std::string kWarning = "امکان دریافت آیتم شیر شده برای ساختمان خودتان وجود ندارد";
// Shown when step 2 is submitted while at least one entry still has region 0.
const std::string kSetRegions = "لطفا ناحیه همه آیتم ها را تنظیم کنید";

Json itemRecord(std::int64_t id, const std::string& name) {
    return {{"id", id}, {"building_id", kSource}, {"item_type_id", 1}, {"name", name}};
}

// Pushes the records one by one, so a single record still gives a list of one, the shape the
// wizard accepts.
std::string answerOf(std::initializer_list<Json> items) {
    Json answer = Json::array();
    for (const Json& item : items)
        answer.push_back(item);
    return answer.dump();
}

std::shared_ptr<const Item> itemOf(const Json& record) {
    return Item::fromJson(record);
}

// Nothing moves by itself here: server replies, broker messages and time are all given by the
// test. Each test gets a new fixture, but the table tests share one controller among their cases
// and must clear it between them.
class SharingWizard : public ::testing::Test {
public:
    SharingWizard() { app.signInAs(7); }

    // The wizard asked for `code`, offered here for another building, and heard `answer` on
    // its topic.
    void receive(const std::string& answer, const std::string& code = "C1") {
        // The order matters: submit opens a request only for a code found among the offers, and
        // listenToMqtt takes an answer only while that request is open. The empty item list marks
        // this device as the one asking.
        controller.insertItems({code, kSource, {}});
        controller.codeController = code;
        controller.submit(receiving);
        controller.listenToMqtt(ItemShareController::topicOf(code), answer);
    }
    // Three items received, each given a region: ready for the confirmation code.
    void receiveThreeWithRegions() {
        receive(answerOf({itemRecord(1, "Lamp"), itemRecord(2, "Fan"), itemRecord(3, "Door")}));
        Region hall;
        hall.id = 5;
        // The last argument gives region 5 to all three entries, while the name goes only to the
        // entry passed in; repeating "Lamp" leaves it unchanged.
        controller.editItem(*controller.receivedItems->front().item, "Lamp", &hall, true);
    }
    // A list not yet received reads as empty, and region 0 means that none is chosen.
    std::vector<std::pair<std::string, std::int64_t>> namesAndRegions() const {
        std::vector<std::pair<std::string, std::int64_t>> out;
        for (const SharedEntry& entry :
             controller.receivedItems.value_or(std::vector<SharedEntry>()))
            out.emplace_back(entry.name, entry.regionId);
        return out;
    }
    // Requests stay in app.server.waiting until a test answers them, so it can act between sending
    // and reply.
    void reply(const std::string& text) { app.server.reply(QByteArray::fromStdString(text)); }

    // The app is declared first because the snackbar capture and the controller hold parts of it;
    // they are then also destroyed before it.
    test::TestApp app;
    CapturedSnackbars snackbars{app.app.snackbar()};
    ItemShareController controller{{app.app.server(), app.app.communicationManager(),
                                    app.app.authFlows(), app.app.snackbar(), app.clock}};
    Building receiving{"Home", kReceiving};
};

// Only the answer to this device's own open request moves the wizard, and only whole.
TEST_F(SharingWizard, TakesOnlyAWellFormedAnswerToItsOwnOpenRequest) {
    const std::string good = answerOf({itemRecord(1, "Lamp"), itemRecord(2, "Fan")});
    const struct {
        const char* name;
        // When empty, the loop requests C1 in the normal way; when set, it replaces that request,
        // so such a case must submit for itself if it needs one.
        std::function<void(SharingWizard&)> before;
        std::string topic;
        std::string text;
        bool taken;
    } cases[] = {
        {"the answer on the requested code", {}, "ShareItem/C1", good, true},
        {"no request made", [](SharingWizard& t) { t.controller.codeController = "C1"; },
         "ShareItem/C1", good, false},
        {"a code this application does not offer, pressed",
         [](SharingWizard& t) {
             t.controller.codeController = "C2";
             // The loop offers only C1, so submitting C2 opens no request and the answer on its
             // topic finds nothing to match.
             t.controller.submit(t.receiving);
         },
         "ShareItem/C2", good, false},
        {"another code's topic", {}, "ShareItem/C2", good, false},
        {"an offer withdrawn after the request",
         [](SharingWizard& t) {
             t.controller.codeController = "C1";
             t.controller.submit(t.receiving);
             // Offers are removed by the building they come from, here the one that offered C1,
             // and the request already made for it goes with them.
             t.controller.removeItems(kSource);
         },
         "ShareItem/C1", good, false},
        {"a topic outside sharing", {}, "C1", good, false},
        {"its own request heard back", {}, "ShareItem/C1", "requested", false},
        {"an offering device hearing its own answer",
         [](SharingWizard& t) {
             // Offers the code together with an item and never submits, so this device waits for
             // nothing.
             t.controller.insertItems({"C1", kSource, {itemOf(itemRecord(1, "Lamp"))}});
         },
         "ShareItem/C1", good, false},
        {"not JSON", {}, "ShareItem/C1", "[{", false},
        {"not a list", {}, "ShareItem/C1", R"({"name":"Lamp"})", false},
        {"an element that is no record", {}, "ShareItem/C1", R"([{"id":1,"name":"a"},3])", false},
        {"an element without a name",
         {},
         "ShareItem/C1",
         R"([{"id":1,"name":"a"},{"id":2}])",
         false},
        {"a name that is no text", {}, "ShareItem/C1", R"([{"id":1,"name":7}])", false},
    };
    for (const auto& c : cases) {
        controller.reset();
        // The offers and the received list are cleared apart from reset(), so that no case depends
        // on how much reset() clears.
        controller.offers.clear();
        controller.receivedItems.reset();
        int notified = 0;
        const auto connection =
            QObject::connect(&controller, &ChangeNotifier::changed, [&notified] { ++notified; });
        controller.insertItems({"C1", kSource, {}});
        if (c.before)
            c.before(*this);
        else {
            controller.codeController = "C1";
            controller.submit(receiving);
        }
        // Offering and submitting may notify as well; from here only the answer counts.
        notified = 0;
        controller.listenToMqtt(c.topic, c.text);
        // The lambda writes to this case's counter, so it must be disconnected before the counter
        // goes out of scope.
        QObject::disconnect(connection);
        if (c.taken) {
            EXPECT_EQ(controller.step, AddSharedItemStep::step2) << c.name;
            EXPECT_EQ(namesAndRegions(),
                      (std::vector<std::pair<std::string, std::int64_t>>{{"Lamp", 0}, {"Fan", 0}}))
                << c.name;
            // The second entry holds the second record's item, so the order of the answer is kept.
            EXPECT_EQ(controller.receivedItems->at(1).item->id, 2) << c.name;
            // One redraw for the whole list, not one for each entry.
            EXPECT_EQ(notified, 1) << c.name;
        } else {
            // A refused answer leaves no trace. For a list with one bad element this means that
            // the good record before it is not kept either.
            EXPECT_EQ(controller.step, AddSharedItemStep::step1) << c.name;
            EXPECT_FALSE(controller.receivedItems) << c.name;
            EXPECT_EQ(notified, 0) << c.name;
        }
    }
}

TEST_F(SharingWizard, ASecondAnswerOrOneAfterAMalformedOneChangesOnlyWhatItShould) {
    // The malformed answer must leave the request open, or the good one after it would be lost.
    receive("not json");
    controller.listenToMqtt("ShareItem/C1", answerOf({itemRecord(1, "Lamp")}));
    ASSERT_EQ(controller.step, AddSharedItemStep::step2) << "the request stayed open";
    // The first good answer closed the request. Were a later one taken, it would replace the list
    // and wipe names and regions already chosen.
    controller.listenToMqtt("ShareItem/C1", answerOf({itemRecord(9, "Other")}));
    EXPECT_EQ(namesAndRegions(), (std::vector<std::pair<std::string, std::int64_t>>{{"Lamp", 0}}));
}

// Each step's button: what it shows, and which request (if any) it sends.
TEST_F(SharingWizard, EachStepsButtonFollowsItsRule) {
    const struct {
        const char* name;
        std::function<void(SharingWizard&)> setUp;
        std::vector<std::pair<std::string, std::string>> snackbars;
        // Without a value, the press must send nothing to the server.
        std::optional<Urls> request;
    } cases[] = {
        {"step 1 with an offer of the receiving building itself",
         [](SharingWizard& t) {
             // This offer comes from building 20, the same one that submit is given below.
             t.controller.insertItems({"C1", kReceiving, {itemOf(itemRecord(1, "Lamp"))}});
             t.controller.codeController = "C1";
         },
         {{"هشدار", kWarning}},
         std::nullopt},
        {"step 1 without a code", {}, {}, std::nullopt},
        {"step 1 with a code this application does not offer: no answer, the timer unlocks",
         [](SharingWizard& t) {
             // C1 is on offer but C9 is typed, so the press finds no offer and passes in silence.
             t.controller.insertItems({"C1", kSource, {itemOf(itemRecord(1, "Lamp"))}});
             t.controller.codeController = "C9";
         },
         {},
         std::nullopt},
        {"step 2 with an item still without region",
         [](SharingWizard& t) {
             t.receive(answerOf({itemRecord(1, "Lamp"), itemRecord(2, "Fan")}));
             Region hall;
             hall.id = 5;
             // With false, only Lamp gets region 5; Fan stays at 0, and one such entry is enough
             // to block the step.
             t.controller.editItem(*t.controller.receivedItems->front().item, "Lamp", &hall, false);
         },
         {{"", kSetRegions}},
         std::nullopt},
        {"step 2 with every region set",
         [](SharingWizard& t) { t.receiveThreeWithRegions(); },
         {},
         Urls::shareItemVerifyCode},
        {"step 3",
         [](SharingWizard& t) {
             t.receiveThreeWithRegions();
             // Set directly to skip the code request, which would otherwise have to be answered
             // first.
             t.controller.step = AddSharedItemStep::step3;
         },
         {},
         Urls::shareItemConfirmation},
    };
    for (const auto& c : cases) {
        controller.reset();
        controller.offers.clear();
        snackbars.shown.clear();
        app.server.waiting.clear();
        // Runs after the clearing, so a snackbar or request caused by the set-up itself would fail
        // the case.
        if (c.setUp) c.setUp(*this);
        const AddSharedItemStep before = controller.step;
        // Taken by hand because submit is called without pressStep; the checks below then show
        // whether submit released it.
        controller.busy = true;
        controller.submit(receiving);
        EXPECT_EQ(snackbars.shown, c.snackbars) << c.name;
        // Sending a request does not move the wizard; only its reply can.
        EXPECT_EQ(controller.step, before) << c.name;
        if (c.request) {
            ASSERT_EQ(app.server.waiting.size(), 1u) << c.name;
            EXPECT_EQ(app.server.waiting.front().endpoint, *c.request) << c.name;
            // The request names the building the items come from, 10, not the receiving one, 20.
            EXPECT_EQ(app.server.waiting.front().urlParam, std::to_string(kSource)) << c.name;
            EXPECT_TRUE(app.server.waiting.front().withToken) << c.name;
        } else {
            EXPECT_TRUE(app.server.waiting.empty()) << c.name;
            // The clock stands still in this test, so the silent cases remain busy; the timed
            // release is checked with pressStep further down.
            EXPECT_EQ(controller.busy, c.snackbars.empty()) << c.name << ": a warning clears it";
        }
    }
}

TEST_F(SharingWizard, EditingRenamesOneEntryAndSetsTheRegionOfOneOrAll) {
    receive(answerOf({itemRecord(1, "Lamp"), itemRecord(2, "Fan"), itemRecord(3, "Door")}));
    Region hall;
    hall.id = 5;
    Region kitchen;
    kitchen.id = 8;
    // The same item finds its entry again after each renaming, so entries are not matched by their
    // shown name.
    const Item& fan = *controller.receivedItems->at(1).item;
    controller.editItem(fan, "Ceiling fan", &hall, true);
    // The call before set region 5 everywhere but renamed only Fan; this one, with false, moves
    // only Fan to 8 and leaves Lamp and Door at 5.
    controller.editItem(fan, "Fan 2", &kitchen, false);
    using Entries = std::vector<std::pair<std::string, std::int64_t>>;
    EXPECT_EQ(namesAndRegions(), (Entries{{"Lamp", 5}, {"Fan 2", 8}, {"Door", 5}}));
    // No region with false clears this entry alone, back to 0.
    controller.editItem(fan, "Fan", nullptr, false);
    EXPECT_EQ(namesAndRegions(), (Entries{{"Lamp", 5}, {"Fan", 0}, {"Door", 5}}));
    const auto stranger = itemOf(itemRecord(99, "Stranger"));
    // An item that is not in the list changes nothing, even with the region meant for all: no
    // entry may turn to 8.
    controller.editItem(*stranger, "Renamed", &kitchen, true);
    EXPECT_EQ(namesAndRegions(), (Entries{{"Lamp", 5}, {"Fan", 0}, {"Door", 5}}));

    // No region applied to all empties every region, which then blocks the step.
    controller.editItem(fan, "Fan", nullptr, true);
    EXPECT_EQ(namesAndRegions(), (Entries{{"Lamp", 0}, {"Fan", 0}, {"Door", 0}}));
    app.server.waiting.clear();
    controller.submit(receiving);
    // Asserted first because back() on an empty list is undefined.
    ASSERT_FALSE(snackbars.shown.empty());
    EXPECT_EQ(snackbars.shown.back().second, kSetRegions);
    EXPECT_TRUE(app.server.waiting.empty());
    EXPECT_EQ(controller.step, AddSharedItemStep::step2);
}

// The confirmation code request and the save, each with the replies that move the wizard and
// those that do not.
TEST_F(SharingWizard, TheConfirmationAndTheSaveMoveOnlyOnTheirSuccessReplies) {
    const struct {
        const char* name;
        AddSharedItemStep from;
        // No value stands for a failed request, an empty text for a reply without content; neither
        // may move the wizard.
        std::optional<std::string> reply;
        AddSharedItemStep step;
        // Some replies that do not move the step also keep the button locked, such as two rows of
        // three; with the clock still, it stays so here.
        bool busy;
        bool saved;
    } cases[] = {
        {"a confirmation code sent", AddSharedItemStep::step2, "sent", AddSharedItemStep::step3,
         false, false},
        {"an empty confirmation reply", AddSharedItemStep::step2, "", AddSharedItemStep::step2,
         true, false},
        {"a failed confirmation request", AddSharedItemStep::step2, std::nullopt,
         AddSharedItemStep::step2, true, false},
        {"every row moved", AddSharedItemStep::step3, R"({"totalRows": 3})",
         AddSharedItemStep::step1, false, true},
        {"two rows of three moved", AddSharedItemStep::step3, R"({"totalRows": 2})",
         AddSharedItemStep::step3, true, false},
        {"the count as text", AddSharedItemStep::step3, R"({"totalRows": "3"})",
         AddSharedItemStep::step3, true, false},
        {"a save reply that is not JSON", AddSharedItemStep::step3, "<html>",
         AddSharedItemStep::step3, false, false},
        {"a failed save request", AddSharedItemStep::step3, std::nullopt, AddSharedItemStep::step3,
         false, false},
    };
    for (const auto& c : cases) {
        controller.reset();
        app.server.waiting.clear();
        int closed = 0;
        // The connection ends with this object. It is declared after the counter and so destroyed
        // first, and no later signal can write to a counter that is gone.
        const QObject dialog;
        QObject::connect(&controller, &ItemShareController::saved, &dialog,
                         [&closed] { ++closed; });
        receiveThreeWithRegions();
        // Receiving ends in step 2; a case for the save is put into step 3 without a code request.
        controller.step = c.from;
        controller.confirmCodeController = "4321";
        controller.submit(receiving);
        ASSERT_EQ(app.server.waiting.size(), 1u) << c.name;
        // The lock holds while the request is unanswered, also when submit is called directly.
        EXPECT_TRUE(controller.busy) << c.name;
        app.server.reply(c.reply ? std::optional(QByteArray::fromStdString(*c.reply))
                                 : std::nullopt);
        EXPECT_EQ(controller.step, c.step) << c.name;
        EXPECT_EQ(controller.busy, c.busy) << c.name;
        EXPECT_EQ(closed, c.saved ? 1 : 0) << c.name;
        if (c.saved) {
            // The list is emptied but still present, unlike the refused answers of the first test,
            // which leave no list at all.
            EXPECT_TRUE(controller.receivedItems->empty()) << c.name;
            EXPECT_EQ(controller.confirmCodeController, "") << c.name;
            ASSERT_EQ(app.server.waiting.size(), 1u) << c.name << ": the account downloaded";
            // The answered save has left the queue, so this is a new request that the wizard made
            // after saving. It stays unanswered until the next case clears it.
            EXPECT_EQ(app.server.waiting.front().endpoint, Urls::synchronization) << c.name;
        } else {
            // After a failure the entries stay, so the same step can be submitted again.
            EXPECT_EQ(controller.receivedItems->size(), 3u) << c.name;
            EXPECT_TRUE(app.server.waiting.empty()) << c.name;
        }
    }
}

TEST_F(SharingWizard, TheSaveBodyNamesEachEntryItsRegionAndTheConfirmationCode) {
    receiveThreeWithRegions();
    Region kitchen;
    kitchen.id = 12;
    // With false, only the third entry changes to 12; the other two keep region 5.
    controller.editItem(*controller.receivedItems->at(2).item, "Front door", &kitchen, false);
    controller.step = AddSharedItemStep::step3;
    controller.confirmCodeController = "4321";
    controller.submit(receiving);
    ASSERT_EQ(app.server.waiting.size(), 1u);
    // Comparing parsed JSON ignores key order and spacing but not types: the region ids go out as
    // text, the item and building ids as numbers. Each new name stays with its own item id.
    EXPECT_EQ(parseJson(app.server.waiting.front().body), parseJson(R"({
        "shared_list": [{"name": "Lamp", "dest_region_id": "5", "item_id": 1},
                        {"name": "Fan", "dest_region_id": "5", "item_id": 2},
                        {"name": "Front door", "dest_region_id": "12", "item_id": 3}],
        "dest_building_id": 20, "code": "4321"})"));
}

TEST_F(SharingWizard, AReplyThatArrivesAfterTheWizardWasResetChangesNothing) {
    receiveThreeWithRegions();
    controller.submit(receiving);
    // The code request is still waiting on the server; "sent" would have moved the wizard to step
    // 3 had it not been reset.
    controller.reset();
    reply("sent");
    EXPECT_EQ(controller.step, AddSharedItemStep::step1);
    EXPECT_FALSE(controller.busy);
}

// A press locks the step button until its step is answered or refused, and 5 s at the latest,
// also when nothing ever answers.
TEST_F(SharingWizard, APressLocksTheStepButtonForFiveSecondsAtMost) {
    // C1 is typed but not offered yet, so only the timer can release this press.
    controller.codeController = "C1";
    controller.pressStep(receiving);
    EXPECT_TRUE(controller.busy);
    // Checks both sides of the limit: still locked at 4999 ms, free at 5000.
    app.clock.advance(4999);
    EXPECT_TRUE(controller.busy);
    app.clock.advance(1);
    EXPECT_FALSE(controller.busy) << "not offered here: nothing was asked, nothing came";
    EXPECT_EQ(controller.step, AddSharedItemStep::step1);

    controller.insertItems({"C1", kSource, {}});
    controller.pressStep(receiving);
    // The clock has not moved since this press, so the answer itself releases the button.
    controller.listenToMqtt("ShareItem/C1", answerOf({itemRecord(1, "Lamp")}));
    EXPECT_FALSE(controller.busy) << "the items came";
    EXPECT_EQ(controller.step, AddSharedItemStep::step2);
    // Lamp arrived with region 0, so the press is refused at once and the lock it took is released
    // without waiting.
    controller.pressStep(receiving);
    EXPECT_FALSE(controller.busy) << "refused: an item without region";
    EXPECT_EQ(snackbars.shown.back().second, kSetRegions);
    // Lets any timer left by the last two presses run out; it must not lock the button again.
    app.clock.advance(5000);
    EXPECT_FALSE(controller.busy);
}

TEST(ShareCode, IsTheTimeInSecondsRoundedToTheNearest) {
    // The argument is in milliseconds: 499 over a whole second rounds down, 500 rounds up to the
    // next.
    EXPECT_EQ(ItemShareController::shareCodeAt(1766050000499), "1766050000");
    EXPECT_EQ(ItemShareController::shareCodeAt(1766050000500), "1766050001");
    EXPECT_EQ(ItemShareController::shareCodeAt(1766050000000), "1766050000");
}

// The lists redraw once the account downloaded again no longer holds the record.
TEST_F(SharingWizard, RemovingASharedItemSucceedsOnlyOnThePlainTextOk) {
    // Only the bare text counts; the same word inside a JSON object, or an empty reply, is a
    // failure.
    for (const std::string answer : {"ok", R"({"msg":"ok"})", ""}) {
        app.server.waiting.clear();
        int notified = 0;
        const auto connection =
            QObject::connect(&controller, &ChangeNotifier::changed, [&notified] { ++notified; });
        controller.sendRemoveRequest(31);
        ASSERT_EQ(app.server.waiting.size(), 1u);
        EXPECT_EQ(app.server.waiting.front().endpoint, Urls::shareItemDestroy);
        // The record's id travels in the path parameter, and the query stays empty.
        EXPECT_EQ(app.server.waiting.front().urlParam, "31");
        EXPECT_TRUE(app.server.waiting.front().query.empty());
        reply(answer);
        const bool ok = answer == "ok";
        // The removal has been answered, so whatever waits now was sent because of that reply: a
        // download of the account after "ok", nothing otherwise.
        EXPECT_EQ(!app.server.waiting.empty() &&
                      app.server.waiting.front().endpoint == Urls::synchronization,
                  ok)
            << answer;
        EXPECT_EQ(notified, 0) << answer << ": nothing new to show yet";
        // The redraw waits for this download, because until then the lists would still show the
        // removed record.
        if (ok) reply(Json{{"user", test::userFixture()}}.dump());
        QObject::disconnect(connection);
        EXPECT_EQ(notified, ok ? 1 : 0) << answer;
    }
}

} // namespace
