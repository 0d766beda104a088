#pragma once

#include "core/model/item/Item.h"
#include "core/model/item/ShowInRegion.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace halvoro {

class Building;
class ClockTimer;
class SEND_IR_KEY_CODE;
class URRemote;
enum class RemoteType;

// What a key press of a universal remote adds to its code; the defaults are those of a plain
// key.
struct SendCodeOptions {
    // An air-conditioner code, with the conditioner's settings below.
    bool ac = false;
    // Runs once the code left, or failed to; for a code written as a file, once the board
    // ended that transfer.
    std::function<void()> callback;
    std::int64_t fan = 0;
    std::int64_t keyId = 0;
    bool longClicked = false;
    std::int64_t mode = 0;
    std::int64_t remoteId = 0;
    std::int64_t st = 1;
    bool swing = false;
    std::int64_t temp = 16;
    // Tried out from the key editor: the board has no copy of the code to fall back on.
    bool test = false;
    // The key's code version.
    std::int64_t v = 0;
};

// A board's IR or RF remote transmitter-receiver: the one place where the remote screens talk
// to the board. It sends key codes, switches the board's learning, gathers captured codes,
// answers the board's requests for stored codes and keeps the send status the screens show.
class UniversalRemote : public Item, public ShowInRegion {
    Q_OBJECT

public:
    static constexpr std::size_t kQueueLength = 6;
    static constexpr std::int64_t kNoAnswerMs = 4000;
    static constexpr std::int64_t kStatusShownMs = 2000;
    enum SendStatus : std::int64_t { idle = 0, sending = 1, acknowledged = 2, noAnswer = 3 };

    ~UniversalRemote() override;

    // The key packets sent last, oldest first, each with its "data"; at most six.
    std::vector<Json> sendQueue;
    // Id of the last capture packet taken.
    std::int64_t capturedId = 0;
    // The room temperature the board last reported, rounded up.
    std::int64_t temperature = 18;
    // The code entries of the capture under way.
    std::vector<std::int64_t> captureBuffer;
    // One of SendStatus.
    std::int64_t sendStatus = idle;

    // An empty object: the board database carries no options for it.
    void writeOptions(JsonWriter& out) override;
    // Never throws: a reply that cannot be read is logged and dropped.
    void onUpdateItem(const Json& json, const Command* command = nullptr) override;
    std::optional<AccessTypes> guardingAccess() const override { return AccessTypes::Remote; }
    bool carriesRemotes() const override { return true; }
    ItemMenuEntry menuEntry() const override { return ItemMenuEntry::Remotes; }

    // Opening: asks for the item's state, then tells the board its remotes.
    void onClick() const;
    // Tells the board the ids of the building's remotes that belong to this item, in list order.
    void sendRemotesList() const;
    // Sends one code of `remote`. Never throws: a failure runs the callback, and the status
    // goes on as for a sent code.
    void sendCode(const URRemote& remote, const std::vector<std::int64_t>& data, bool isRaw,
                  SendCodeOptions press = {});
    // Keeps a sent key packet (with its "data") for the board's code requests.
    void addToQueue(Json packet);
    // Answers the board's request for a queued code (the newest that matches): writes it as the
    // raw code file, and drops it from the queue once that transfer ended. A request that comes
    // while a code file is being written is answered after it, in turn; one that matches
    // nothing sends nothing. Throws std::exception when there is no board to write to.
    void saveKeyCode(const Json& request);
    // Switches learning for codes of `remote`'s kind; the board answers with learn replies.
    void setLearn(const URRemote& remote, bool enable, bool deepLearn, std::int64_t code = 0);
    // Sends a test code given as decimal integers separated by commas. Throws std::exception,
    // before anything is sent, for other text.
    void sendCodeRaw(const std::string& codeText, std::int64_t freq) const;
    // Asks for the state of the air conditioner that the remote `remoteId` drives.
    void sendURRemoteStateRequest(std::int64_t remoteId) const;
    // The signed-in user may edit the IR database: the admin role or any staff role.
    bool hasAccessToEdit() const;

Q_SIGNALS:
    // A captured code is complete: the capture's "data" map and the whole code. Captures are
    // gathered only while a screen is connected here (while it learns).
    void captured(const halvoro::Json& capture, const std::vector<std::int64_t>& code);
    // The "ac" map of an air-conditioner state reply.
    void acStateReported(const halvoro::Json& ac);
    // A learn reply, whole.
    void learnReplied(const halvoro::Json& reply);
    void sendStatusChanged(std::int64_t status);

protected:
    explicit UniversalRemote(ItemRecord item);
    // Long raw codes go inline instead of as a bare command or a file.
    virtual bool sendsLongCodesInline() const { return false; }

private:
    void handleCom(std::int64_t com, const Json& json);
    void takeCapture(const Json& json);
    // Writes the telegram to the board as the raw code file. Throws when there is no board or
    // no way to write; false when the transfer was refused (`onEnd` never runs then).
    bool uploadRawCode(const SEND_IR_KEY_CODE& telegram, std::function<void()> onEnd) const;
    // Writes the code of the oldest waiting request, unless a code file is being written.
    void writeWaitingCodes();
    void setStatus(std::int64_t status);
    // Cancels the running status timer and runs `task` once after `delayMs`.
    void restartStatusTimer(std::int64_t delayMs, std::function<void()> task);

    // The board's code requests not yet answered, oldest first; at most six.
    std::deque<Json> requestsWaiting_;
    // Made at the first send: an item starts no timer at load.
    std::unique_ptr<ClockTimer> statusTimer_;
    // Transfers outlive a replaced item: they reach it only while this lives.
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

// Whether `item` is a universal remote that sends codes of `type` (either kind for Both).
bool sendsRemoteCodes(const Item& item, RemoteType type);

// The universal remote item of `building` with the id `itemId`; null when there is none.
std::shared_ptr<UniversalRemote> findUniversalRemote(const Building& building, std::int64_t itemId);

// The universal remotes of `building`, IR and RF, in its items' order.
std::vector<std::shared_ptr<UniversalRemote>> universalRemotesOf(const Building& building);

} // namespace halvoro
