/*
 * Keeps the live link state of one board and derives its connection mode from three flags:
 * blocked, local up and broker up. The setters of those flags end in recomputeMode(), which also
 * emits the signal, so listeners hear of each change through one place. Silence counts, clock and
 * keys are kept beside the flags and do not alter the mode by themselves.
 */
#include "core/link/BoardSession.h"

#include "core/model/board/KnxDevice.h"

#include <algorithm>

namespace halvoro {
namespace {

// Silence counters stop here.
constexpr int kSilentTicksCap = 21;

} // namespace

// Clears only the session's own key material; the common session and the loginRequired flag stay
// as they are.
void PacketKeys::endSession() {
    sessionId.reset();
    sessionInfo.clear();
    sessionKey.clear();
    sessionCounter = 0;
    sessionKeyCounters.reset();
}

void PacketKeys::setCommonSession(std::int64_t id, const QByteArray& key) {
    commonSessionId = id;
    commonKey = key;
    // The counters belong to the previous common key, so they start afresh with the new one.
    commonKeyCounters.reset();
}

BoardSession::BoardSession(const KnxDevice& board) : board_(&board) {}

BoardSession::~BoardSession() = default;

void BoardSession::confirmBoardAddress(const QHostAddress& address) {
    address_ = address;
    confirmedAddress_ = address;
}

std::int64_t BoardSession::configTick(std::int64_t nowMs) {
    // Carries a reported tick forward by the time passed since: tick 5000 read at 1000 gives 1600
    // + 5000 - 1000 = 5600 at 1600. A reported tick of 0 is answered as 0.
    if (boardTickAt_ != 0) return boardTick_ == 0 ? 0 : nowMs + boardTick_ - boardTickAt_;
    boardTick_ = nowMs;
    return boardTick_;
}

void BoardSession::recomputeMode() {
    if (blocked_)
        mode_ = ConnectionMode::Blocked;
    else if (localUp_)
        mode_ = ConnectionMode::Local;
    else if (brokerUp_)
        mode_ = ConnectionMode::Internet;
    else
        mode_ = ConnectionMode::NotConnected;
    Q_EMIT connectionChanged();
}

void BoardSession::setLocalUp(bool up) {
    localUp_ = up;
    if (up) localSilentTicks_ = 0;
    recomputeMode();
}

void BoardSession::setBrokerUp(bool up) {
    brokerUp_ = up;
    if (up) serverSilentTicks_ = 0;
    recomputeMode();
}

void BoardSession::setBlocked(bool blocked) {
    blocked_ = blocked;
    recomputeMode();
}

void BoardSession::heardOverBroker(const std::string& connection) {
    serverSilentTicks_ = 0;
    // An empty name means the connection is unknown, so the last known one is kept.
    if (!connection.empty()) brokerConnection_ = connection;
}

void BoardSession::setBoardTick(std::int64_t tick, std::int64_t nowMs) {
    boardTick_ = tick;
    boardTickAt_ = nowMs;
}

void BoardSession::countSilence() {
    localSilentTicks_ = std::min(localSilentTicks_ + 1, kSilentTicksCap);
    serverSilentTicks_ = std::min(serverSilentTicks_ + 1, kSilentTicksCap);
}

void BoardSession::requireNewLogin() {
    keys_.endSession();
    keys_.loginRequired = true;
    localUp_ = false;
    // The mode is worked out after each path goes down, so listeners are signalled twice; a board
    // with both paths up passes through Internet before NotConnected, while a blocked one stays
    // Blocked.
    recomputeMode();
    brokerUp_ = false;
    recomputeMode();
    loginAccepted_ = false;
}

bool BoardSession::takeNewLoginRequest() {
    const bool required = keys_.loginRequired;
    keys_.loginRequired = false;
    return required;
}

} // namespace halvoro
