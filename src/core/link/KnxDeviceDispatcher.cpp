/*
 * Takes one reply of a board through up to three stages: a step chosen by command type,
 * building-level handling if the board is the main one, then the items that read something the
 * message holds. The body is decoded up front and shared by the stages. A failure that escapes the
 * type step ends the message, while a failed building stage is logged and the items still get
 * their turn. Item states and board lists are applied here; sessions, logs, files, Wi-Fi, scenes,
 * remotes and GSM go to the service handlers.
 */
#include "core/link/KnxDeviceDispatcher.h"

#include "core/link/BluetoothRequestGate.h"
#include "core/link/FtpTransfers.h"
#include "core/link/ReplyDispatchTable.h"
#include "core/link/ReplyServiceHandlers.h"
#include "core/model/board/BoardLookup.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/building/ItemIndex.h"
#include "core/model/item/Item.h"
#include "core/model/items/security/Security.h"
#include "core/protocol/ReceivedCommand.h"
#include "core/protocol/ReplyBody.h"
#include "core/support/AppLogger.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"

#include <stdexcept>

namespace halvoro {
namespace {

void logFailure(const char* what, const KnxDevice& board, const std::exception& error) {
    AppLogger::d(QStringLiteral("board %1: %2 failed: %3")
                     .arg(board.id)
                     .arg(QLatin1String(what), QString::fromUtf8(error.what())));
}

Building& requireBuilding(const KnxDevice& board) {
    if (!board.building) throw std::logic_error("board has no building");
    return *board.building;
}

// Boards may put raw control characters into state texts. A raw line feed inside a string
// stays a line feed (as its escape); every other control character there is dropped. Outside
// strings they are only whitespace, so they go too.
std::string sanitizeStates(const std::string& text) {
    std::string clean;
    clean.reserve(text.size());
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        // Where char is signed, the bytes of non-ASCII UTF-8 text are negative; without the cast
        // they would compare below 0x20 and be dropped as control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            if (c == '\n' && inString) clean += "\\n";
            escaped = false;
            continue;
        }
        clean += c;
        // Tracks where strings end. In "a\"b" the backslash sets `escaped`, so the quote after it
        // does not flip `inString`; a second backslash in a row only clears the flag, so a quote
        // following the pair does end the string.
        if (escaped)
            escaped = false;
        else if (inString && c == '\\')
            escaped = true;
        else if (c == '"')
            inString = !inString;
    }
    return clean;
}

// The body as a JSON object; none when it is not one.
std::optional<Json> readBody(const std::string& text) {
    try {
        return decodeReplyBody(text);
    } catch (const std::exception&) {
        // An unreadable body is not yet a failure: steps that work without one, such as the end of
        // support, still run, and requireBody throws for those that need it.
        return std::nullopt;
    }
}

// A reply's body, read once for all its steps. Item states are read leniently, as boards write
// them; the rest of the handling gets the body as it came, which is the same document unless
// cleaning changed the text.
class ReplyBodies {
public:
    ReplyBodies(const std::string& text, bool lenientStep) {
        if (lenientStep) {
            const std::string clean = sanitizeStates(text);
            // The cleaned text is decoded only if it differs, so an ordinary state message is
            // parsed once, not twice.
            if (clean != text) {
                cleaned_ = readBody(clean);
                cleanedDiffers_ = true;
            }
        }
        asSent_ = readBody(text);
    }

    // Tests the flag, not whether `cleaned_` holds a value: if the cleaned text cannot be read
    // either, the step gets no body instead of falling back to the text as sent.
    const std::optional<Json>& forStep() const { return cleanedDiffers_ ? cleaned_ : asSent_; }
    const std::optional<Json>& asSent() const { return asSent_; }

private:
    std::optional<Json> asSent_;
    std::optional<Json> cleaned_;
    bool cleanedDiffers_ = false;
};

const Json& requireBody(const std::optional<Json>& body) {
    if (!body) throw json::JsonReadError("reply body is not a JSON object");
    return *body;
}

void markRescueConfigApplied(KnxDevice& board, const Json& body) {
    const Json* r = json::find(body, "r");
    const Json* uid = json::find(body, "uid");
    // Only a result `r` of 0 together with a text `uid` marks a board; other replies of this type
    // are passed over without a log entry.
    if (!r || *r != 0 || !uid || !uid->is_string()) return;
    try {
        // The reply names its board by `uid`, which may be a different one from the board that
        // sent it, so the building's whole list is searched.
        for (const auto& other : requireBuilding(board).devices)
            if (other && other->uid == uid->get<std::string>()) {
                other->rescueConfigApplied = true;
                return;
            }
        // Caught just below and logged, so an unknown `uid` does not stop the later stages of the
        // message.
        throw std::runtime_error("no board with that uid");
    } catch (const std::exception& error) {
        logFailure("rescue configuration", board, error);
    }
}

void cancelSupport(KnxDevice& board) {
    if (!board.onCancelSupport) return;
    // The callback's exception is held here; if it reached commandParser, the building and item
    // stages would be skipped.
    try {
        board.onCancelSupport();
    } catch (const std::exception& error) {
        logFailure("end of support", board, error);
    }
}

KnxDevice& mainBoardOf(const Building& building) {
    KnxDevice* main = building.getDevice();
    if (!main) throw std::logic_error("the building has no main board");
    return *main;
}

} // namespace

void KnxDeviceDispatcher::runReplyStep(KnxDevice& board, const ReceivedCommand& command,
                                       const std::string& text, const std::optional<Json>& body,
                                       const MessageOrigin& origin) {
    const CommandTypes type = command.commandType();
    // The requireBody and requireBuilding calls in these cases throw out of the switch, and
    // commandParser then logs the failure and drops the rest of the message. A step that should
    // let the message go on has to catch its own exceptions, as the rescue, support and item state
    // steps do.
    switch (replyStepFor(type)) {
    case ReplyStep::None:
        break;
    case ReplyStep::BluetoothKeyRequest:
        // Gets the raw text, so this step does not depend on the body being a JSON object.
        bluetoothGate_.request(board, text);
        break;
    case ReplyStep::RescueConfig:
        markRescueConfigApplied(board, requireBody(body));
        break;
    case ReplyStep::Session:
        services_.handleSession(board, command, requireBody(body), origin);
        break;
    case ReplyStep::DevicesInfo:
        applyDevices(board, requireBody(body), origin);
        break;
    case ReplyStep::CancelSupport:
        cancelSupport(board);
        break;
    case ReplyStep::Logs:
        services_.handleLogs(requireBuilding(board), command, requireBody(body));
        break;
    case ReplyStep::ItemStates:
        // States are not applied while the building is in scenario mode, though the message still
        // goes on to the later stages. A board without building passes this test, and
        // applyItemStates logs it. The body goes in unchecked because that method handles a
        // missing one itself.
        if (!board.building || !board.building->scenarioMode) applyItemStates(board, body);
        break;
    case ReplyStep::FileExplorer:
        services_.handleFileExplorer(board, command, requireBody(body));
        break;
    case ReplyStep::Wifi:
        services_.handleWifi(board, command, requireBody(body));
        break;
    case ReplyStep::Scenes:
        services_.handleScenes(board, command, requireBody(body));
        break;
    case ReplyStep::TransferDone:
        transfers_.onBoardReply(board, type, requireBody(body));
        break;
    }
}

void KnxDeviceDispatcher::commandParser(KnxDevice& board, const ReceivedCommand& command,
                                        const std::string& text, const MessageOrigin& origin) {
    // Only item state messages are read leniently; for other types both accessors return the same
    // body.
    const ReplyBodies bodies(text, replyStepFor(command.commandType()) == ReplyStep::ItemStates);
    try {
        runReplyStep(board, command, text, bodies.forStep(), origin);
    } catch (const std::exception& error) {
        logFailure("reply", board, error);
        // Leaving here keeps the building and the items from acting on a message whose own step
        // failed.
        return;
    }
    Building* building = board.building;
    if (!building) return;
    // From here on the body as sent counts. If that text cannot be read, the message ends here,
    // even when its cleaned copy has already served the state step.
    const std::optional<Json>& body = bodies.asSent();
    if (!body) {
        logFailure("reply", board, json::JsonReadError("reply body is not a JSON object"));
        return;
    }
    // Remote, alarm panel and GSM replies are taken up at building level only when the building's
    // main board sent them.
    if (building->deviceId == board.id) {
        // Has its own try block so that a failure here, such as a missing alarm panel, does not
        // keep the message from the items below.
        try {
            classifiedMessage(*building, command, *body);
        } catch (const std::exception& error) {
            logFailure("building reply", board, error);
        }
    }
    // Every item of the board gets the whole message; only those that read something it holds
    // can change, so only they are handed it, in the board's order. A failing item ends the step.
    try {
        for (const auto& item :
             building->itemIndex().readersOf(board.id, *body, command.commandType()))
            item->onUpdateItem(*body, &command);
    } catch (const std::exception& error) {
        logFailure("item reply", board, error);
    }
}

void KnxDeviceDispatcher::updateItems(KnxDevice& board, const std::string& text) {
    // The temporary lives until the whole call has returned, so the reference from forStep stays
    // valid while the states are applied. Splitting this line without naming the ReplyBodies
    // object would leave it dangling.
    applyItemStates(board, ReplyBodies(text, true).forStep());
}

void KnxDeviceDispatcher::applyItemStates(KnxDevice& board, const std::optional<Json>& body) {
    // One try block spans the whole list: the first packet without a usable "id", or the first
    // item that throws, ends the loop. Packets before it stay applied and those after it are not
    // looked at.
    try {
        const Json* packets = json::find(requireBody(body), "packets");
        if (!packets || !packets->is_array()) return;
        const Building& home = requireBuilding(board);
        // The main board speaks for every item of its building; any other board only for its
        // own, so that a board cannot set what another board's items show.
        const bool speaksForAll = board.id == home.deviceId;
        for (const Json& packet : *packets) {
            // With main board 3, a packet from board 7 for an item on board 3 is passed over,
            // while the same packet from board 3 is applied to the item wherever it lives.
            const std::int64_t itemId = json::requiredInteger(packet, "id");
            // A copy: an update may change the building's items and so its index.
            for (const auto& item : std::vector(home.itemIndex().withId(itemId)))
                if (speaksForAll || item->deviceId == board.id) item->onUpdateItem(packet);
        }
    } catch (const std::exception& error) {
        logFailure("item states", board, error);
    }
}

void KnxDeviceDispatcher::applyDevices(KnxDevice& reporter, const Json& body,
                                       const MessageOrigin& origin) {
    const Json* devices = json::find(body, "devices");
    // Without a "devices" field nothing changes and `onDevicesInfo` is not called; an empty list
    // does lead to the call.
    if (!devices) return;
    if (!devices->is_array()) json::wrongType("devices", "a list");
    const Building& home = requireBuilding(reporter);
    for (const Json& entry : *devices) {
        // Unlike the item states, each entry has its own try block, so one bad entry is logged and
        // the next is still read.
        try {
            if (!json::find(entry, "id") || !json::find(entry, "dv")) continue;
            KnxDevice* board = findBoard(home, json::requiredInteger(entry, "id"));
            // Boards the building does not know are skipped; this list never adds one.
            if (!board) continue;
            const std::int64_t dv = json::requiredInteger(entry, "dv");
            board->reportedDv = dv;
            const bool main = board->id == home.deviceId;
            // First guess, made without the address: a `dv` of 5 on a non-main board gives Wire,
            // while a `dv` of 0 or the main board gives NotConnected. A readable "ip" below turns
            // either into Local.
            board->reportedConnectionMode =
                dv == 0 || main ? ConnectionMode::NotConnected : ConnectionMode::Wire;
            if (const Json* ip = json::find(entry, "ip")) {
                const QHostAddress address(QString::fromStdString(ip->get<std::string>()));
                // Thrown before the link is touched: the entry keeps the `dv` and the first guess
                // set above, and the board keeps its former address.
                if (address.isNull()) throw json::JsonReadError("unreadable address");
                // Guards only the stored address. When the change is refused, `ip` stays as it
                // was, but the reported mode still becomes Local.
                if (mayChangeLink(*board, reporter, origin, LinkAuthority::BoardOrItsMainBoard))
                    board->ip = address;
                board->reportedConnectionMode = ConnectionMode::Local;
            }
        } catch (const std::exception& error) {
            logFailure("device list entry", reporter, error);
        }
    }
    // Runs once, after the last entry, so the callback sees the finished list. It is outside the
    // per-entry try block, so its exception goes up to commandParser and ends the message.
    if (reporter.onDevicesInfo) reporter.onDevicesInfo();
}

void KnxDeviceDispatcher::classifiedMessage(Building& building, const ReceivedCommand& command,
                                            const Json& body) {
    using T = CommandTypes;
    switch (command.commandType()) {
    case T::COMM_SYS_SET_REMOTE:
    case T::COMM_SYS_SET_REMOTE_KEY:
    case T::COMM_SYS_REMOTE_CAPTURED:
    case T::COMM_SYS_GET_REMOTES:
        services_.handleRemotes(mainBoardOf(building), command, body);
        break;
    case T::COMM_SYS_SET_SECURITY:
    case T::COMM_SYS_CHECK_SECURITY:
    case T::COMM_SYS_CHANGE_PIN: {
        // Only the first panel of the building receives the reply.
        const auto panels = building.getSecurities();
        if (panels.empty() || !panels.front())
            throw std::runtime_error("no alarm panel in the building");
        panels.front()->onUpdateItem(body, &command);
        break;
    }
    case T::COMM_SYS_GET_GSM_INFO:
    case T::COMM_SYS_SEND_USSD:
    case T::COMM_SYS_CANCEL_USSD:
        services_.handleGsm(mainBoardOf(building), command, body);
        break;
    default:
        break;
    }
}

} // namespace halvoro
