/*
 * Simulates a remote that learns, plays and stores infrared codes. Telegrams enter through
 * apply(), which leaves its reply in answer_; uploaded code files enter through fileStored() and
 * key presses through keyPressed(), which return their packets instead. Both command telegrams and
 * files build a key with codeName(), so a code stored from a file is found when a command asks for
 * it. play() records what air conditioners were last told, which acStateReply() reads back.
 */
#include "SimulatedUniversalRemote.h"

#include "core/support/JsonCodec.h"

#include <vector>

namespace halvoro::boardsim {
namespace {
constexpr int kRemoteAcState = 1;
constexpr int kRemoteCapture = 2;
constexpr int kRemoteTestCode = 3;
constexpr int kRemoteLearn = 4;
constexpr int kRemoteCommand = 5;
constexpr int kRemoteStoredCode = 6;
constexpr int kRemoteAcknowledged = 12;
constexpr char kRawRemoteFile[] = "/0:/rawRemote";
constexpr const char* kAcCodeKeys[] = {"remoteId", "fan", "mode", "st", "temp"};
} // namespace

SimulatedUniversalRemote::SimulatedUniversalRemote(Json& state) : state_(state) {}

Json SimulatedUniversalRemote::reply(std::int64_t com) const {
    return {{"id", state_.value("id", Json())}, {"com", com}};
}

// An air conditioner's code is told apart by five fields, another by "keyId" and "v". A missing
// field becomes null, so a file and a command that both leave it out still give the same name.
Json SimulatedUniversalRemote::codeName(const Json& packet) {
    Json name = Json::object();
    if (packet.value("ac", Json(false)) == Json(true)) {
        for (const char* key : kAcCodeKeys)
            name[key] = packet.value(key, Json());
        return name;
    }
    name["keyId"] = packet.value("keyId", Json());
    name["v"] = packet.value("v", Json());
    return name;
}

Json SimulatedUniversalRemote::captured(Json capture) {
    // Each capture gets the next number, so two presses with the same data can still be told
    // apart.
    capture["capturedId"] = ++captures_;
    Json packet = reply(kRemoteCapture);
    packet["done"] = 1;
    packet["data"] = std::move(capture);
    return packet;
}

Json SimulatedUniversalRemote::keyPressed(const Json& capture) {
    // Outside learning a press yields an empty list, meaning no packets.
    if (!learning_ || !capture.is_object()) return Json::array();
    return Json::array({captured(capture)});
}

void SimulatedUniversalRemote::play(const Json& packet) {
    // Only air conditioner codes leave a state behind; for others playing changes nothing here.
    if (packet.value("ac", Json(false)) != Json(true)) return;
    // The whole state of this "remoteId" is replaced. A packet without "st" counts as on, while a
    // missing temperature, mode or fan becomes 0.
    acStates_[integerIn(packet, "remoteId", 0)] = {
        {"valid", true},
        {"temp", integerIn(packet, "temp", 0)},
        {"mode", integerIn(packet, "mode", 0)},
        {"fan", integerIn(packet, "fan", 0)},
        {"swing", packet.value("swing", Json(false)) == Json(true)},
        {"st", integerIn(packet, "st", 1) != 0}};
}

Json SimulatedUniversalRemote::acStateReply(std::int64_t remoteId) const {
    Json answer = reply(kRemoteAcState);
    const auto state = acStates_.find(remoteId);
    // A remote for which nothing was played yet is answered with "valid" false and no further
    // values.
    answer["ac"] = state == acStates_.end() ? Json{{"valid", false}} : state->second;
    if (const auto room = state_.find("temperature"); room != state_.end())
        answer["temperature"] = *room;
    return answer;
}

bool SimulatedUniversalRemote::apply(const Json& telegram) {
    answer_ = nullptr;
    switch (integerIn(telegram, "com", -1)) {
    case kRemoteAcState:
        answer_ = acStateReply(integerIn(telegram, "remoteId", 0));
        return true;
    case kRemoteLearn: {
        Json learnReply = reply(kRemoteLearn);
        const bool enable = telegram.value("enable", Json(false)) == Json(true);
        learnReply["enable"] = enable;
        learning_ = enable;
        // Ending the learning is answered with one packet. Starting it gives an array of two, the
        // confirmation and then a capture of kPressedKey, as if a key were pressed at once.
        if (!enable) {
            answer_ = std::move(learnReply);
            return true;
        }
        answer_ =
            Json::array({std::move(learnReply),
                         captured({{"data", std::vector<std::int64_t>(std::begin(kPressedKey),
                                                                      std::end(kPressedKey))}})});
        return true;
    }
    case kRemoteTestCode:
        // What a person near the board would have seen played last.
        state_["lastTestCode"] = {{"freq", telegram.value("freq", Json())},
                                  {"data", telegram.value("data", Json())}};
        play(telegram);
        answer_ = reply(kRemoteAcknowledged);
        return true;
    case kRemoteCommand: {
        const Json name = codeName(telegram);
        // A stored code is played and acknowledged. An unknown one is answered with "com" 6 and
        // the fields of its name, which tell the sender which code to upload; fileStored() takes
        // it under the same "com".
        if (codes_.count(name)) {
            play(telegram);
            answer_ = reply(kRemoteAcknowledged);
            return true;
        }
        answer_ = reply(kRemoteStoredCode);
        if (name.contains("keyId"))
            answer_["keyId"] = name["keyId"];
        else
            answer_.update(name);
        return true;
    }
    default:
        return false;
    }
}

Json SimulatedUniversalRemote::fileStored(const QString& path, const QByteArray& bytes) {
    // An empty array means there is nothing to send; files at another path, unreadable text and
    // codes for another "id" all end that way.
    if (path != QLatin1String(kRawRemoteFile)) return Json::array();
    QByteArray text = bytes;
    // The transfer's terminating zero byte.
    if (text.endsWith('\0')) text.chop(1);
    const Json code = parseJsonOrDiscarded(text.toStdString());
    if (!code.is_object() || code.value("id", Json()) != state_.value("id", Json()))
        return Json::array();
    const std::int64_t com = integerIn(code, "com", -1);
    // "com" 6 stores the code under its name, replacing an earlier one, and then plays it. "com" 3
    // plays it without storing, so a later command for it would still ask for the code.
    if (com == kRemoteStoredCode)
        codes_[codeName(code)] = code.value("data", Json::array());
    else if (com != kRemoteTestCode)
        return Json::array();
    play(code);
    return Json::array({reply(kRemoteAcknowledged)});
}

} // namespace halvoro::boardsim
