/*
 * Offers items of a building under a share code and leads the receiver through a three-step
 * wizard. Offers listen on a broker topic made from their code and answer a "requested" message
 * with their items as JSON. In step 1 the wizard asks for an offer and waits for that answer, in
 * step 2 each item gets a region and the source building is asked for verification, and in step 3
 * the save is sent. Success synchronises the account and resets the wizard. Callbacks hold weak
 * pointers, and wizard replies are also tied to the round in which they were requested.
 */
#include "core/services/sharing/ItemShareController.h"

#include "core/link/CommunicationManager.h"
#include "core/link/MQTTServer.h"
#include "core/model/building/Building.h"
#include "core/model/item/Item.h"
#include "core/model/layout/Region.h"
#include "core/services/session/AuthFlows.h"
#include "core/services/session/ServerAnswers.h"
#include "core/support/AppLogger.h"
#include "core/support/Clock.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"
#include "core/support/ServerGateway.h"
#include "core/support/Snackbar.h"

#include <algorithm>

namespace halvoro {

namespace {

constexpr char kTopicPrefix[] = "ShareItem/";
constexpr char kRequested[] = "requested";

// The answer to a request: the offer's items in order.
std::string answerOf(const ShareOffer& offer) {
    Json items = Json::array();
    for (const auto& item : offer.items)
        items.push_back(item->toJson());
    return items.dump();
}

// The entries of an answer, read whole; throws on anything but a list of item records that
// each have a text "name".
std::vector<SharedEntry> entriesOf(const std::string& text) {
    // Built in a local list and returned only when complete, so one bad record rejects the whole
    // answer.
    const Json answer = parseJson(text);
    if (!answer.is_array()) json::wrongType("answer", "a list");
    std::vector<SharedEntry> entries;
    for (const Json& element : answer) {
        if (!element.is_object()) json::wrongType("item", "an object");
        const Json* name = json::find(element, "name");
        if (!name || !name->is_string()) json::wrongType("name", "a text");
        // Region 0 means not chosen yet; step 2 refuses to go on while an entry still has it.
        entries.push_back({Item::fromJson(element), name->get<std::string>(), 0});
    }
    return entries;
}

// The body that moves the received entries into `destination`.
Json saveBodyOf(const std::vector<SharedEntry>& entries, std::int64_t destination,
                const std::string& code) {
    Json list = Json::array();
    // The region id is sent as text, so 12 becomes "12", while the destination building's id stays
    // a number.
    for (const SharedEntry& entry : entries)
        list.push_back({{"name", entry.name},
                        {"dest_region_id", std::to_string(entry.regionId)},
                        {"item_id", entry.item->id}});
    return {{"shared_list", std::move(list)}, {"dest_building_id", destination}, {"code", code}};
}

} // namespace

ItemShareController::ItemShareController(Parts parts)
    : parts_(parts), self_(std::make_shared<ItemShareController*>(this)) {}

ItemShareController::~ItemShareController() = default;

template <typename Apply> auto ItemShareController::whileWizardRuns(Apply apply) {
    std::weak_ptr<ItemShareController*> weakSelf = self_;
    return
        [weakSelf, startedIn = round_, apply = std::move(apply)](std::optional<QByteArray> body) {
            const auto self = weakSelf.lock();
            if (!self || (*self)->round_ != startedIn) return;
            apply(**self, std::move(body));
        };
}

std::string ItemShareController::topicOf(const std::string& code) {
    return kTopicPrefix + code;
}

std::string ItemShareController::shareCodeAt(std::int64_t nowMs) {
    // Rounds to the nearest second: 1499 gives "1" and 1500 gives "2". Two calls that round to the
    // same second give the same code.
    return std::to_string((nowMs + 500) / 1000);
}

// --- offers

void ItemShareController::insertItems(ShareOffer offer) {
    // Keeps at most one offer per building. It has to run before the subscription below: if the
    // old offer had the same code, unsubscribing later would silence the new one.
    removeItems(offer.buildingId);
    // Taken before the offer is moved from, as its code may not be read afterwards.
    const std::string topic = topicOf(offer.code);
    offers.push_back(std::move(offer));
    // Without a broker connection the offer is still listed, only not subscribed here.
    if (MQTTServer* mqtt = parts_.communication.mqttServer()) mqtt->subscribeTo(topic);
    notify();
}

void ItemShareController::removeItems(std::int64_t buildingId) {
    const auto offer = std::find_if(offers.begin(), offers.end(), [buildingId](const auto& o) {
        return o.buildingId == buildingId;
    });
    if (offer == offers.end()) return;
    // Needs the offer's code, so it comes before the erase. A building without an offer returned
    // above, with no notification.
    if (MQTTServer* mqtt = parts_.communication.mqttServer())
        mqtt->unsubscribeFrom(topicOf(offer->code));
    offers.erase(offer);
    notify();
}

const ShareOffer* ItemShareController::offerWithCode(const std::string& code) const {
    const auto offer = std::find_if(offers.begin(), offers.end(),
                                    [&code](const auto& o) { return o.code == code; });
    // The pointer leads into the offers vector, so it is valid only until an offer is added or
    // removed.
    return offer == offers.end() ? nullptr : &*offer;
}

// --- the broker

void ItemShareController::publish(const std::string& topic, const std::string& text) {
    // Without a broker connection the text is dropped, not queued.
    if (MQTTServer* mqtt = parts_.communication.mqttServer()) mqtt->sendString(topic, text);
}

void ItemShareController::listenToMqtt(const std::string& topic, const std::string& text) {
    if (topic.rfind(kTopicPrefix, 0) != 0) return;
    // The array size counts the closing null character, hence the minus one: "ShareItem/25" gives
    // the code "25".
    const std::string code = topic.substr(sizeof(kTopicPrefix) - 1);
    // Requests and answers share one topic. A request returns in this branch whether or not an
    // offer matches, so the application's own request, coming back to it, is never taken for an
    // answer.
    if (text == kRequested) {
        for (const ShareOffer& offer : offers)
            if (offer.code == code) publish(topic, answerOf(offer));
        return;
    }
    // Only the answer to this application's own request for one of its offers, while the
    // wizard still waits for it: nothing else sent on a share topic, nor an answer to an offer
    // withdrawn since.
    if (requestedCode_ != code || step != AddSharedItemStep::step1 || !offerWithCode(code)) return;
    receiveAnswer(text);
}

void ItemShareController::receiveAnswer(const std::string& text) {
    std::vector<SharedEntry> entries;
    try {
        // An unreadable answer changes nothing: the code stays requested and the step stays, so a
        // later readable answer can still be accepted.
        entries = entriesOf(text);
    } catch (const std::exception& error) {
        AppLogger::i(QStringLiteral("shared items unreadable: %1").arg(error.what()));
        return;
    }
    // Clearing the code makes the wizard take one answer per request; a repeated one no longer
    // matches in listenToMqtt.
    requestedCode_.reset();
    receivedItems = std::move(entries);
    busy = false;
    step = AddSharedItemStep::step2;
    notify();
}

// --- the wizard

void ItemShareController::pressStep(const Building& building) {
    busy = true;
    notify();
    // Each press unlocks the button on its own, even while its request still runs and after
    // the dialog has gone: an unanswered step can be pressed again.
    std::weak_ptr<ItemShareController*> weakSelf = self_;
    // Started before submit(), so the paths there that return without a word still get their
    // button back.
    parts_.clock.singleShot(kUnlockMs, [weakSelf] {
        const auto self = weakSelf.lock();
        if (!self) return;
        (*self)->busy = false;
        (*self)->notify();
    });
    submit(building);
}

void ItemShareController::submit(const Building& building) {
    switch (step) {
    case AddSharedItemStep::step1: {
        // Offers live in this application only: a code it does not offer is asked of nobody,
        // and the button unlocks with its timer.
        const ShareOffer* offer = offerWithCode(codeController);
        // The lookup uses the code as typed, so it must match the offer's exactly.
        if (!offer) return;
        // An offer cannot be received by the building that made it. This is known at once, so the
        // button unlocks here without waiting for the timer.
        if (offer->buildingId == building.id) {
            parts_.snackbar.displaySnackbar(
                "هشدار", "امکان دریافت آیتم شیر شده برای ساختمان خودتان وجود ندارد");
            busy = false;
            notify();
            return;
        }
        sendRequest(codeController);
        return;
    }
    case AddSharedItemStep::step2: {
        // One entry without a region is enough to hold the step. An empty list passes this check
        // but stops in sendConfirmation, which finds no source building.
        if (receivedItems &&
            std::any_of(receivedItems->begin(), receivedItems->end(),
                        [](const SharedEntry& entry) { return entry.regionId == 0; })) {
            parts_.snackbar.displaySnackbar("", "لطفا ناحیه همه آیتم ها را تنظیم کنید");
            busy = false;
            notify();
            return;
        }
        sendConfirmation();
        return;
    }
    case AddSharedItemStep::step3:
        sendSaveRequest(building);
        return;
    }
}

void ItemShareController::sendRequest(const std::string& code) {
    const std::string topic = topicOf(code);
    // Set before publishing, because listenToMqtt accepts an answer only for the code recorded
    // here.
    requestedCode_ = code;
    // Listening before asking: an answer that came back first would be lost.
    if (MQTTServer* mqtt = parts_.communication.mqttServer()) mqtt->subscribeTo(topic);
    publish(topic, kRequested);
}

std::optional<std::int64_t> ItemShareController::sourceBuildingId() const {
    if (!receivedItems || receivedItems->empty()) return std::nullopt;
    // The first item speaks for the whole list: its building is taken as the source of every
    // entry.
    return receivedItems->front().item->buildingId;
}

void ItemShareController::sendConfirmation() {
    const auto source = sourceBuildingId();
    if (!source) return;
    busy = true;
    notify();
    parts_.server.callAt(Urls::shareItemVerifyCode, std::to_string(*source), true,
                         whileWizardRuns([](ItemShareController& self, auto body) {
                             // Without a reply the wizard stays in step 2, and a button pressed
                             // through pressStep unlocks with its timer.
                             if (!body || body->isEmpty()) return;
                             self.busy = false;
                             self.step = AddSharedItemStep::step3;
                             self.notify();
                         }));
}

void ItemShareController::sendSaveRequest(const Building& building) {
    const auto source = sourceBuildingId();
    if (!source) return;
    busy = true;
    notify();
    parts_.server.callAtWithBody(
        Urls::shareItemConfirmation, std::to_string(*source),
        saveBodyOf(*receivedItems, building.id, confirmCodeController), true,
        whileWizardRuns([](ItemShareController& self, auto body) {
            const Json reply = answerJson(body);
            // A reply that is not JSON unlocks the button at once and keeps step 3, with the
            // entries and the code intact for another press.
            if (reply.is_discarded()) {
                self.busy = false;
                self.notify();
                return;
            }
            const Json* rows = reply.is_object() ? json::find(reply, "totalRows") : nullptr;
            const auto received = std::int64_t(self.receivedItems ? self.receivedItems->size() : 0);
            // The save counts as done only when the server reports as many rows as there are
            // entries: with 3 items, a totalRows of 2 leaves the wizard in step 3.
            if (!rows || !rows->is_number_integer() || rows->get<std::int64_t>() != received)
                return;
            // Started but not waited for: the wizard resets at once and the account's new contents
            // follow when the download ends.
            self.parts_.flows.synchronize([] {});
            self.reset();
            self.notify();
            // Emitted last, so whoever listens finds the wizard already back in step 1 with its
            // fields cleared.
            Q_EMIT self.saved();
        }));
}

void ItemShareController::editItem(const Item& item, const std::string& name, const Region* region,
                                   bool applyToAll) {
    if (!receivedItems) return;
    // Matched by item id, so the caller may pass any item object with that id. An unknown id
    // changes nothing and notifies nobody.
    const auto entry =
        std::find_if(receivedItems->begin(), receivedItems->end(),
                     [&item](const SharedEntry& each) { return each.item->id == item.id; });
    if (entry == receivedItems->end()) return;
    // No region puts the entry back to 0, which step 2 treats as not set.
    const std::int64_t regionId = region ? region->id : 0;
    entry->name = name;
    entry->regionId = regionId;
    // Only the region spreads to the other entries, including a cleared one; the new name stays
    // with the edited item.
    if (applyToAll)
        for (SharedEntry& each : *receivedItems)
            each.regionId = regionId;
    notify();
}

void ItemShareController::reset() {
    // Makes replies still under way belong to an old round, so whileWizardRuns drops them. Offers
    // are not touched, and the caller has to notify.
    ++round_;
    requestedCode_.reset();
    busy = false;
    // An empty list rather than none: editItem then finds no entry, and sourceBuildingId has no
    // building to give.
    receivedItems = std::vector<SharedEntry>();
    step = AddSharedItemStep::step1;
    codeController.clear();
    confirmCodeController.clear();
}

// --- the server

void ItemShareController::sendRemoveRequest(std::int64_t sharedItemId) {
    // Not tied to the wizard's round, since removing a shared record is separate from it and a
    // reset must not cancel the refresh that follows.
    std::weak_ptr<ItemShareController*> weakSelf = self_;
    parts_.server.callAt(Urls::shareItemDestroy, std::to_string(sharedItemId), true,
                         [weakSelf](std::optional<QByteArray> body) {
                             const auto self = weakSelf.lock();
                             // The reply here is compared as bare text, not as a JSON message, and
                             // anything but "ok" leaves the lists as they are.
                             if (!self || !body || *body != "ok") return;
                             // The lists redraw once they hold the account without the record.
                             (*self)->parts_.flows.synchronize([weakSelf] {
                                 // Locked a second time, because the controller may go while the
                                 // synchronisation runs.
                                 if (const auto after = weakSelf.lock()) (*after)->notify();
                             });
                         });
}

} // namespace halvoro
