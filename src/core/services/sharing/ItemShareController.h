#pragma once

#include "core/support/ChangeNotifier.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace halvoro {

class AuthFlows;
class Building;
class Clock;
class CommunicationManager;
class Item;
class Region;
class ServerGateway;
class Snackbar;

// The wizard that receives shared items: the share code, the names and regions, the
// confirmation code.
enum class AddSharedItemStep { step1, step2, step3 };

// Items of one building offered to others under a share code.
struct ShareOffer {
    std::string code;
    std::int64_t buildingId = 0;
    std::vector<std::shared_ptr<const Item>> items;
};

// One received item with the name and region it will have in the receiving building; region 0
// is none yet.
struct SharedEntry {
    std::shared_ptr<const Item> item;
    std::string name;
    std::int64_t regionId = 0;
};

// Item sharing between buildings. It holds this application's offers and answers requests for
// them on the broker topic "ShareItem/<code>", and it drives the wizard that fetches one of
// them, offered for another building, back through the broker and has the server move its items
// into the receiving building; a code this application does not offer is not asked for. The
// sharing dialogs redraw on `changed`.
class ItemShareController final : public ChangeNotifier {
    Q_OBJECT

public:
    struct Parts {
        ServerGateway& server;
        // Its broker transport, when there is one, carries the share topics.
        CommunicationManager& communication;
        AuthFlows& flows;
        const Snackbar& snackbar;
        // Runs the step button's unlock.
        Clock& clock;
    };

    // A press of the wizard's step button keeps it locked at most this long, answered or not.
    static constexpr std::int64_t kUnlockMs = 5000;

    explicit ItemShareController(Parts parts);
    ~ItemShareController() override;

    // --- offers of this device
    std::vector<ShareOffer> offers;
    // Replaces the building's offer by this one and listens on its topic.
    void insertItems(ShareOffer offer);
    // Withdraws the building's offer; nothing when it has none.
    void removeItems(std::int64_t buildingId);

    // --- the receiving wizard
    // The received items; none before the first answer, empty after `reset`.
    std::optional<std::vector<SharedEntry>> receivedItems;
    AddSharedItemStep step = AddSharedItemStep::step1;
    // A wizard request is running.
    bool busy = false;
    // The share code typed in the first step.
    std::string codeController;
    // The confirmation code typed in the last step (the server sends it to the administrator of
    // the source building).
    std::string confirmCodeController;

    // A press of the wizard's step button for `building`, the receiving one: it locks the
    // button (`busy`) until the step's answer or `kUnlockMs` later, whichever comes first,
    // and submits the step.
    void pressStep(const Building& building);
    // The wizard's step for `building`, the receiving one. The first step asks only for the
    // code of an offer of this application for another building.
    void submit(const Building& building);
    // Asks the offer of `code` for its items over the broker.
    void sendRequest(const std::string& code);
    // Asks the server to send the confirmation code to the source building's administrator.
    void sendConfirmation();
    // Has the server move the received items into `building`.
    void sendSaveRequest(const Building& building);
    // Renames the received entry of `item` and sets its region (none: 0); with `applyToAll`
    // every received entry takes that region.
    void editItem(const Item& item, const std::string& name, const Region* region, bool applyToAll);
    // Back to the first step with nothing received and both codes empty.
    void reset();

    // --- the broker and the server
    // A message on a topic that begins with "ShareItem/".
    void listenToMqtt(const std::string& topic, const std::string& text);
    // Removes a shared item on the server; the account is downloaded again after success.
    void sendRemoveRequest(std::int64_t sharedItemId);

    // The broker topic of a share code.
    static std::string topicOf(const std::string& code);
    // A new share code at `nowMs`: the seconds since the epoch, rounded to the nearest.
    static std::string shareCodeAt(std::int64_t nowMs);

Q_SIGNALS:
    // The received items were saved into the receiving building: its dialog closes.
    void saved();

private:
    const ShareOffer* offerWithCode(const std::string& code) const;
    // The building the received items come from; none without received items.
    std::optional<std::int64_t> sourceBuildingId() const;
    // Takes an answer to this device's open request; a malformed one changes nothing.
    void receiveAnswer(const std::string& text);
    void publish(const std::string& topic, const std::string& text);
    // A server answer that reaches this controller only while it lives and the wizard has not
    // been reset since the request left.
    template <typename Apply> auto whileWizardRuns(Apply apply);

    Parts parts_;
    // The code of this device's request that still waits for its answer.
    std::optional<std::string> requestedCode_;
    // Counts the wizard's resets: a server answer to an earlier round is dropped.
    std::uint64_t round_ = 0;
    std::shared_ptr<ItemShareController*> self_;
};

} // namespace halvoro
