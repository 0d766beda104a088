/*
 * Carries key codes to a board and handles what the board sends back. sendCode builds a packet and
 * either uploads it as a file or sends a telegram, whose packet it then keeps in sendQueue. A
 * later code request comes in through onUpdateItem and handleCom, waits in requestsWaiting_ and is
 * matched against sendQueue by writeWaitingCodes, which starts one upload and goes on when that
 * transfer ends. Captured entries gather in captureBuffer over several replies until one is marked
 * done. The send status runs on a single timer, so a new send or an acknowledgement replaces the
 * step still pending.
 */
#include "core/model/items/remote/UniversalRemote.h"

#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/item/ItemPort.h"
#include "core/model/items/remote/UniversalIRRemote.h"
#include "core/model/items/remote/UniversalRFRemote.h"
#include "core/model/remote/RemoteType.h"
#include "core/model/remote/URRemote.h"
#include "core/model/session/SessionContext.h"
#include "core/protocol/telegram/SEND_IR_KEY_CODE.h"
#include "core/protocol/telegram/SEND_REMOTES_LIST.h"
#include "core/protocol/telegram/SET_LEARN.h"
#include "core/protocol/telegram/UR_STATE_REQUEST.h"
#include "core/support/AppLogger.h"
#include "core/support/ClockTimer.h"
#include "core/support/JsonRead.h"

#include <QMetaMethod>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace halvoro {
namespace {

// Values of "com" that handleCom acts on; a reply with another value can still update the
// temperature and refreshes the views.
constexpr std::int64_t kAcStateCom = 1;
constexpr std::int64_t kCaptureCom = 2;
constexpr std::int64_t kLearnReplyCom = 4;
constexpr std::int64_t kCodeRequestCom = 6;
constexpr std::int64_t kAcknowledgedCom = 12;

constexpr std::int64_t kLongPressMs = 6000;
constexpr std::int64_t kShortPressMs = 1000;

// A request without "keyId" names an air-conditioner code by these.
constexpr const char* kAcCodeKeys[] = {"remoteId", "fan", "mode", "st", "temp"};

// The key packet of `remote` without "data", keys in the board's order.
Json keyPacket(const URRemote& remote, bool isRaw, const SendCodeOptions& o) {
    Json packet = Json::object();
    // Its keys and "data", which comes later.
    packet.get_ref<Json::object_t&>().reserve(21);
    packet["freq"] = remote.freq;
    packet["opt"] = remote.opt;
    packet["header"] = remote.header;
    packet["footer"] = remote.footer;
    packet["one"] = remote.one;
    packet["zero"] = remote.zero;
    packet["bits"] = remote.bits;
    packet["hasFooter"] = remote.hasFooter;
    packet["isRaw"] = isRaw;
    packet["ac"] = o.ac;
    packet["keyId"] = o.keyId;
    packet["v"] = o.v;
    packet["remoteId"] = o.remoteId;
    packet["fan"] = o.fan;
    packet["mode"] = o.mode;
    packet["temp"] = o.temp;
    packet["swing"] = o.swing;
    packet["st"] = o.st;
    // The board gets the press length as a time, 6000 ms for a long click and 1000 ms otherwise,
    // not as a flag.
    packet["duration"] = o.longClicked ? kLongPressMs : kShortPressMs;
    packet["type"] = remoteTypeBoardCode(remote.type);
    return packet;
}

// The value under `key`, null when absent: a packet lacking a key the request has differs.
Json valueOrNull(const Json& object, const char* key) {
    const Json* value = json::find(object, key);
    return value ? *value : Json();
}

// A request with "keyId" is matched on that key alone; otherwise all five air-conditioner keys
// must agree. keyPacket writes all five, so a request that leaves out "fan" compares null with a
// number and matches none of its packets.
bool requestNames(const Json& request, const Json& packet) {
    if (json::find(request, "keyId")) return valueOrNull(packet, "keyId") == request["keyId"];
    return std::all_of(std::begin(kAcCodeKeys), std::end(kAcCodeKeys), [&](const char* key) {
        return valueOrNull(packet, key) == valueOrNull(request, key);
    });
}

QByteArray fileText(const SEND_IR_KEY_CODE& telegram) {
    return QByteArray::fromStdString(telegram.toJson().dump());
}

} // namespace

UniversalRemote::UniversalRemote(ItemRecord item) : Item(std::move(item)) {}

// Defined here because ClockTimer is only declared in the header, and the unique_ptr to it needs
// the complete type to delete it.
UniversalRemote::~UniversalRemote() = default;

void UniversalRemote::writeOptions(JsonWriter& out) {
    out.beginObject().endObject();
}

void UniversalRemote::onClick() const {
    fullStateRequest();
    sendRemotesList();
}

void UniversalRemote::sendRemotesList() const {
    const Building* building = getBuilding();
    if (!building) return;
    // The list goes out even when no remote matches: an empty one tells the board that none belong
    // to this item.
    std::vector<std::string> ids;
    for (const auto& remote : building->remotes.remoteList())
        if (remote->itemId == id) ids.push_back(remote->id);
    sendTelegram(SEND_REMOTES_LIST(id, ids).toJson());
}

void UniversalRemote::sendCode(const URRemote& remote, const std::vector<std::int64_t>& data,
                               bool isRaw, SendCodeOptions press) {
    // True while the catch block still owes the caller its callback. The upload gets a copy of
    // press.callback, so the original can still be called there if starting the upload throws.
    bool callbackDue = static_cast<bool>(press.callback);
    try {
        Json packet = keyPacket(remote, isRaw, press);
        const auto dispatch =
            SEND_IR_KEY_CODE::dispatchOf(press.test, isRaw, data.size(), sendsLongCodesInline());
        if (dispatch.asFile) {
            packet["data"] = data;
            // The transfer's end is the callback's moment; a refused transfer never has one.
            uploadRawCode(SEND_IR_KEY_CODE(id, dispatch.kind, std::move(packet)), press.callback);
            callbackDue = false;
        } else {
            if (dispatch.withData) packet["data"] = data;
            // The map goes into the telegram and comes back for the queue: a press copies its
            // code once, into the telegram's text.
            SEND_IR_KEY_CODE telegram(id, dispatch.kind, std::move(packet));
            sendTelegram(telegram.toJson());
            // The command is moved out once its text has been sent, so the telegram must not be
            // used below this line.
            Json sent = std::move(telegram.command.edit());
            // The board may ask for a code sent without it.
            if (!dispatch.withData) sent["data"] = data;
            // Queued before the callback runs, so a callback that throws still leaves the code
            // ready for a board request. A send that throws never gets here, and a code written as
            // a file is not queued.
            addToQueue(std::move(sent));
            callbackDue = false;
            if (press.callback) press.callback();
        }
    } catch (const std::exception& error) {
        AppLogger::e(QStringLiteral("remote %1: code not sent: %2").arg(id).arg(error.what()));
        // Once only: a callback that threw is not run again.
        if (callbackDue) {
            try {
                press.callback();
            } catch (const std::exception& failed) {
                AppLogger::e(QStringLiteral("remote %1: send callback failed: %2")
                                 .arg(id)
                                 .arg(failed.what()));
            }
        }
    }
    // Reached after a failure too. Without an acknowledgement the status goes from sending to
    // noAnswer after 4000 ms and to idle 2000 ms later.
    setStatus(sending);
    restartStatusTimer(kNoAnswerMs, [this] {
        if (sendStatus != sending) return;
        setStatus(noAnswer);
        restartStatusTimer(kStatusShownMs, [this] { setStatus(idle); });
    });
}

void UniversalRemote::addToQueue(Json packet) {
    sendQueue.push_back(std::move(packet));
    // With seven packets, end() - 6 points at the second one, so just the oldest is erased.
    if (sendQueue.size() > kQueueLength)
        sendQueue.erase(sendQueue.begin(), sendQueue.end() - kQueueLength);
}

void UniversalRemote::saveKeyCode(const Json& request) {
    // The board keeps one code file: a request that comes while one is being written waits for
    // it (refused, its press would be lost), and requests are answered in the order they came.
    requestsWaiting_.push_back(request);
    // A seventh waiting request pushes out the oldest unanswered one. A request whose transfer has
    // started is no longer in this list.
    if (requestsWaiting_.size() > kQueueLength) requestsWaiting_.pop_front();
    writeWaitingCodes();
}

// Drops requests that match nothing, then starts at most one upload and returns; the end of that
// transfer calls this again. With requests for keys 5, 9 and 7 and packets queued for 5 and 7, the
// first call uploads 5, and the call at its end drops 9 and uploads 7.
void UniversalRemote::writeWaitingCodes() {
    while (!requestsWaiting_.empty()) {
        const Json& request = requestsWaiting_.front();
        // The newest match: a key pressed again after it was learned anew is queued twice, and
        // the board asks for the code it was just told to play, not the one it replaced.
        const auto queued =
            std::find_if(sendQueue.rbegin(), sendQueue.rend(),
                         [&](const Json& packet) { return requestNames(request, packet); });
        if (queued == sendQueue.rend()) {
            // `request` refers to the front element and dangles after this pop; the next round
            // binds it anew.
            requestsWaiting_.pop_front();
            continue;
        }
        // A copy, because sendQueue may shift or shrink while the transfer runs, and the end
        // handler needs the value to find the packet again.
        const Json packet = *queued;
        bool writing = false;
        try {
            writing = uploadRawCode(
                SEND_IR_KEY_CODE(id, TelegramCommandTypes::SEND_IR_KEY_CODE_STORE, packet),
                [this, alive = std::weak_ptr<const bool>(alive_), packet] {
                    // Tested before any member is touched: the handler holds a bare `this`, and
                    // the weak pointer expires when the item is destroyed.
                    if (alive.expired()) return;
                    // Found by value: presses since may have moved it, or pushed it out.
                    const auto sent = std::find(sendQueue.begin(), sendQueue.end(), packet);
                    // One packet goes per transfer, so an equal one from a second press of the
                    // same key stays for a request of its own.
                    if (sent != sendQueue.end()) sendQueue.erase(sent);
                    try {
                        // Throws when there is no board any more; caught here so that the
                        // exception does not travel into the transfer code that ran this handler.
                        writeWaitingCodes();
                    } catch (const std::exception& error) {
                        AppLogger::e(QStringLiteral("remote %1: code not written: %2")
                                         .arg(id)
                                         .arg(error.what()));
                    }
                });
        } catch (const std::exception&) {
            // Nowhere to write it: the request is dropped, not left to hold up the next ones.
            requestsWaiting_.pop_front();
            // Coming from saveKeyCode this ends in onUpdateItem's log, coming from a finished
            // transfer in the catch above. The requests behind the dropped one stay until the next
            // call.
            throw;
        }
        // Refused while the file is being written: tried again when that transfer ends, or at
        // the next request should it end unheard.
        if (!writing) return;
        // The request counts as answered once its transfer has started, while the packet stays in
        // sendQueue until the end. The same request repeated in between waits, and is dropped if
        // no other matching packet is left by then.
        requestsWaiting_.pop_front();
        return;
    }
}

void UniversalRemote::setLearn(const URRemote& remote, bool enable, bool deepLearn,
                               std::int64_t code) {
    sendTelegram(SET_LEARN(id, remoteTypeBoardCode(remote.type), code, enable, deepLearn).toJson());
}

// Sends outside the usual path: the code does not enter sendQueue and the send status does not
// change.
void UniversalRemote::sendCodeRaw(const std::string& codeText, std::int64_t freq) const {
    // The brackets make the text a JSON list: "9000,4500" is parsed as [9000,4500].
    const Json list = parseJson("[" + codeText + "]");
    // JSON would also let through 1.5, strings or nested lists, so each entry is checked. An empty
    // list passes, as there is no entry to fail.
    if (!std::all_of(list.begin(), list.end(),
                     [](const Json& entry) { return entry.is_number_integer(); }))
        throw std::invalid_argument("a code is decimal integers separated by commas");
    Json packet = Json::object();
    packet["freq"] = freq;
    packet["data"] = list;
    packet["isRaw"] = true;
    sendTelegram(
        SEND_IR_KEY_CODE(id, TelegramCommandTypes::SEND_IR_KEY_CODE_TEST, packet).toJson());
}

void UniversalRemote::sendURRemoteStateRequest(std::int64_t remoteId) const {
    sendTelegramCommand(UR_STATE_REQUEST(id, remoteId));
}

bool UniversalRemote::hasAccessToEdit() const {
    // Without a session or a signed-in user the answer is no.
    const User* user = context ? context->user() : nullptr;
    return user && user->isAnyEmployeeType(true);
}

void UniversalRemote::onUpdateItem(const Json& json, const Command*) {
    std::int64_t com = 0;
    try {
        com = json::integer(json, "com");
        // Read before the reply is dispatched, whatever its "com". An integer is taken as it is,
        // 21.3 becomes 22, and null keeps the last value. A value that fails to read drops the
        // reply before handleCom sees it.
        const Json* reported = json::find(json, "temperature");
        if (reported && !reported->is_null())
            temperature =
                reported->is_number_integer()
                    ? reported->get<std::int64_t>()
                    : static_cast<std::int64_t>(std::ceil(json::number(json, "temperature")));
    } catch (const std::exception& error) {
        AppLogger::d(QStringLiteral("remote %1: reply dropped: %2").arg(id).arg(error.what()));
        return;
    }
    // Caught apart from the reading above: when handling fails, the temperature already taken
    // stays and the views are still refreshed.
    try {
        handleCom(com, json);
    } catch (const std::exception& error) {
        AppLogger::d(QStringLiteral("remote %1: reply %2 not handled: %3")
                         .arg(id)
                         .arg(com)
                         .arg(error.what()));
    }
    updateViews();
}

void UniversalRemote::handleCom(std::int64_t com, const Json& json) {
    switch (com) {
    case kAcStateCom:
        if (const Json* ac = json::find(json, "ac")) Q_EMIT acStateReported(*ac);
        return;
    case kCaptureCom:
        return takeCapture(json);
    case kLearnReplyCom:
        // The exception ends in onUpdateItem's log. A capture that nobody listens for is dropped
        // by takeCapture without one.
        if (!isSignalConnected(QMetaMethod::fromSignal(&UniversalRemote::learnReplied)))
            throw std::runtime_error("no one waits for a learn reply");
        return Q_EMIT learnReplied(json);
    case kCodeRequestCom:
        return saveKeyCode(json);
    case kAcknowledgedCom:
        // Taken in any status: an acknowledgement that comes after noAnswer is still shown for
        // 2000 ms. The restart below also cancels a pending noAnswer step.
        setStatus(acknowledged);
        return restartStatusTimer(kStatusShownMs, [this] { setStatus(idle); });
    default:
        return;
    }
}

void UniversalRemote::takeCapture(const Json& json) {
    // Returns before capturedId is touched, so a packet ignored now is still taken if the board
    // repeats it once a screen is connected.
    if (!isSignalConnected(QMetaMethod::fromSignal(&UniversalRemote::captured))) return;
    const Json* capture = json::find(json, "data");
    if (!capture) throw json::JsonReadError("a capture without its \"data\"");
    json::requireObject(*capture, "data");
    // A capture without "capturedId" cannot be recognised as a repeat, so it is taken each time it
    // comes.
    if (const Json* captured = json::find(*capture, "capturedId")) {
        if (*captured == capturedId) return; // the board sent it again
        capturedId = json::requiredInteger(*capture, "capturedId");
    }
    std::vector<std::int64_t> entries;
    if (const Json* list = json::optionalList(*capture, "data"))
        entries = list->get<std::vector<std::int64_t>>();
    // "append" and "done" stand beside the "data" map, not in it. A packet without "append" starts
    // a new code: [9000, 4500] without it, then [560, 560] with it, leaves four entries in the
    // buffer.
    if (json::isIntegerOne(json, "append"))
        captureBuffer.insert(captureBuffer.end(), entries.begin(), entries.end());
    else
        captureBuffer = std::move(entries);
    // The buffer keeps the finished code after the signal; the next packet without "append"
    // replaces it.
    if (json::isIntegerOne(json, "done")) Q_EMIT captured(*capture, captureBuffer);
}

bool UniversalRemote::uploadRawCode(const SEND_IR_KEY_CODE& telegram,
                                    std::function<void()> onEnd) const {
    ItemPort* port = context ? context->items : nullptr;
    if (!port) throw std::runtime_error("no board to write the code to");
    // The telegram becomes text before the port gets it, so a temporary telegram need not outlive
    // this call. The bool the port reports at the end is ignored: `onEnd` runs the same for either
    // value.
    if (port->upload(*this, SEND_IR_KEY_CODE::kRawRemoteFile, fileText(telegram),
                     [onEnd = std::move(onEnd)](bool) {
                         if (onEnd) onEnd();
                     }))
        return true;
    AppLogger::d(QStringLiteral("remote %1: code file refused").arg(id));
    return false;
}

void UniversalRemote::setStatus(std::int64_t status) {
    // Stored before the signal, so a slot that reads sendStatus sees the new value. The signal
    // also goes out when the value is unchanged, as on a second send while the first is pending.
    sendStatus = status;
    Q_EMIT sendStatusChanged(sendStatus);
}

void UniversalRemote::restartStatusTimer(std::int64_t delayMs, std::function<void()> task) {
    if (!statusTimer_) {
        // Without a clock no step is ever scheduled, and the status stays as it is until something
        // sets it again.
        if (!context || !context->clock) return;
        statusTimer_ = std::make_unique<ClockTimer>(*context->clock);
    }
    // Stopped first: a restart of a pending ClockTimer keeps its earlier tick, which would run
    // a shorter delay late.
    statusTimer_->stop();
    statusTimer_->start(delayMs, [this, task = std::move(task)] {
        // One-shot: the task may start the next one.
        statusTimer_->stop();
        task();
    });
}

bool sendsRemoteCodes(const Item& item, RemoteType type) {
    switch (type) {
    case RemoteType::IR:
        return dynamic_cast<const UniversalIRRemote*>(&item) != nullptr;
    case RemoteType::RF:
        return dynamic_cast<const UniversalRFRemote*>(&item) != nullptr;
    // Either kind will do, so the test after the switch is against the shared base class.
    case RemoteType::Both:
        break;
    }
    return dynamic_cast<const UniversalRemote*>(&item) != nullptr;
}

std::shared_ptr<UniversalRemote> findUniversalRemote(const Building& building,
                                                     std::int64_t itemId) {
    // The cast comes first, so an item of another kind with the same id is passed over and does
    // not end the search.
    for (const auto& item : building.items())
        if (auto remote = std::dynamic_pointer_cast<UniversalRemote>(item);
            remote && remote->id == itemId)
            return remote;
    return nullptr;
}

std::vector<std::shared_ptr<UniversalRemote>> universalRemotesOf(const Building& building) {
    std::vector<std::shared_ptr<UniversalRemote>> remotes;
    for (const auto& item : building.items())
        if (auto remote = std::dynamic_pointer_cast<UniversalRemote>(item))
            remotes.push_back(std::move(remote));
    return remotes;
}

} // namespace halvoro
