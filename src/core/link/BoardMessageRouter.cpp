/*
 * Registers handlers by message type and passes each incoming message through them. route() looks
 * up the entry for the type and path, settles whether a board is required and believed, and then
 * calls the heard hook, the type's handler and the items hook in that order. The hooks and
 * handlers are plain stored functions, and a second registration in the same place throws instead
 * of replacing the first.
 */
#include "core/link/BoardMessageRouter.h"

#include "core/link/BoardMessage.h"
#include "core/link/BoardSession.h"
#include "core/link/BoardSessions.h"
#include "core/model/board/KnxDevice.h"
#include "core/support/AppLogger.h"

#include <stdexcept>

namespace halvoro {
namespace {

void dropped(const BoardMessage& message, const char* why) {
    AppLogger::d(QStringLiteral("board message dropped (%1): %2")
                     .arg(QLatin1String(commandTypeName(message.type())), QLatin1String(why)));
}

bool servesPath(BoardMessageRouter::Path path, bool fromMqtt) {
    switch (path) {
    case BoardMessageRouter::Path::Any:
        return true;
    case BoardMessageRouter::Path::LanOnly:
        return !fromMqtt;
    case BoardMessageRouter::Path::BrokerOnly:
        return fromMqtt;
    }
    return false;
}

} // namespace

BoardMessageRouter::BoardMessageRouter(const BoardSessions& sessions, const Clock& clock)
    : sessions_(sessions), dropLog_(clock) {}

void BoardMessageRouter::handle(CommandTypes type, Route route, Handler handler) {
    if (entries_.contains(type))
        throw std::logic_error(std::string(commandTypeName(type)) + " is routed already");
    entries_.emplace(type, Entry{route, std::move(handler)});
}

void BoardMessageRouter::handleItems(Handler handler) {
    if (items_) throw std::logic_error("the items are reached already");
    items_ = std::move(handler);
}

void BoardMessageRouter::handleHeard(Handler handler) {
    if (heard_) throw std::logic_error("the boards are heard already");
    heard_ = std::move(handler);
}

BoardMessageRouter::Attribution BoardMessageRouter::attributionOf(CommandTypes type) const {
    const auto found = entries_.find(type);
    // The lookup asks as the LAN does, with fromMqtt false, so a BrokerOnly type answers BySender
    // whatever attribution its route names.
    if (found == entries_.end() || !servesPath(found->second.route.path, false))
        return Attribution::BySender;
    return found->second.route.attribution;
}

const BoardMessageRouter::Entry* BoardMessageRouter::entryFor(const BoardMessage& message) const {
    const auto found = entries_.find(message.type());
    if (found == entries_.end() || !servesPath(found->second.route.path, message.origin().fromMqtt))
        return nullptr;
    return &found->second;
}

// The caller must have checked that the message has a board, since it is dereferenced here. An
// unauthenticated message passes while the board has no session or no usable keys; once it has
// them, the message is refused and logged through dropLog_.
bool BoardMessageRouter::believes(const BoardMessage& message) {
    if (message.origin().authenticated) return true;
    const BoardSession* session = sessions_.find(*message.board());
    if (!session || !session->speaksEncryptedPacket()) return true;
    dropLog_.dropped(message.board()->id, "unauthenticated message of a board with keys");
    return false;
}

void BoardMessageRouter::route(const BoardMessage& message) {
    const Entry* entry = entryFor(message);
    // A type without an entry on this path still needs a board. For example, a BrokerOnly type
    // arriving over the LAN gets a null entry, so its handler is skipped, but the heard hook and
    // the items still receive it.
    const bool needsBoard = !entry || entry->route.needsBoard;
    if (needsBoard) {
        if (!message.board()) return dropped(message, "unknown sender");
        if (!believes(message)) return;
    }
    // One try block covers all three steps, so an exception in an earlier one skips the later ones
    // and does not reach the transport.
    try {
        if (heard_ && needsBoard) heard_(message);
        if (entry) entry->handler(message);
        if ((!entry || entry->route.reachesItems) && message.board() && items_) items_(message);
    } catch (const std::exception& error) {
        AppLogger::d(QStringLiteral("board message %1 failed: %2")
                         .arg(QLatin1String(commandTypeName(message.type())),
                              QString::fromUtf8(error.what())));
    }
}

} // namespace halvoro
