#pragma once

#include "core/support/Json.h"

#include <QHostAddress>
#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>

namespace halvoro {

class Auth;
class BoardMessageRouter;
class BoardSessions;
class Clock;
class CommunicationManager;
class StorageManager;

// This program's end of the wall panels' find messages: a panel's 5 s liveness beat to its
// master, the switch into panel mode when a master names this device's uid, the panel items of
// the user's buildings kept up to date from the panels' beats, and registration messages handed
// to the registration page. One for the process.
class TouchPanelManager final : public QObject {
    Q_OBJECT
public:
    static constexpr std::int64_t beatPeriodMs = 5000;

    struct Parts {
        Auth& auth;
        StorageManager& store;
        // The beat runs on it.
        Clock& clock;
        // The beat leaves through its UDP transport.
        CommunicationManager& boards;
        // Where the link knows the boards are.
        const BoardSessions& sessions;
        // The panels' messages reach it here.
        BoardMessageRouter& messages;
    };

    explicit TouchPanelManager(Parts parts,
                               QHostAddress master = QHostAddress(QHostAddress::Broadcast));
    ~TouchPanelManager() override;
    TouchPanelManager(const TouchPanelManager&) = delete;
    TouchPanelManager& operator=(const TouchPanelManager&) = delete;

    // Where the beat goes.
    QHostAddress masterAddress;

    // (Re)starts the beat: every 5 s a find message {"uid": this panel's uid, "fromTP": true} to
    // `masterAddress`. A second start replaces the first.
    void touchPanelPingStart();
    bool beatRunning() const { return beat_ != nullptr; }

    // A find message. The find message travels in clear, so it is believed only from the address
    // the link knows for one of the signed-in user's boards (where an encrypted packet that
    // verified under a board's key also puts it); from anyone else on the LAN it is dropped.
    // A message naming this device's uid turns panel mode on when it came `authenticated`;
    // in clear, anyone could send it from a board's address, so the user is asked instead
    // (`panelModeOffered`, once a run). A master's message in panel mode is read; a panel's
    // beat updates its items.
    void handleTPFind(const Json& message, const QHostAddress& sender, bool authenticated = false);
    // Panel mode on, also for the next start.
    void becomePanel();
    // Hands a panel's beat from `sender` to the first item on the panel's board (by its "uid")
    // in every building of the signed-in user, when that item is a wall panel.
    void updateTouchPanelItem(const Json& message, const QHostAddress& sender);
    // To `registrationHeard`; dropped while the registration page is closed.
    void handleRegistrationCommand(const Json& message, const QHostAddress& sender);

Q_SIGNALS:
    // A board named this device a wall panel in a message that could not be verified: the
    // window asks the user, whose yes calls `becomePanel`.
    void panelModeOffered();
    // For the registration page while it is open: a registration message and its sender.
    void registrationHeard(const Json& message, const QHostAddress& sender);

private:
    void scheduleBeat();
    void sendBeat();
    bool fromUsersBoard(const QHostAddress& sender) const;
    void readMasterCommand(const Json& message) const;

    Parts parts_;
    // Replaced at every start, so that a pending tick of an earlier beat is dropped; also
    // expires with the manager.
    std::shared_ptr<int> beat_;
    bool panelModeOffered_ = false;
};

} // namespace halvoro
