#pragma once

#include "core/model/item/Item.h"
#include "core/model/item/ItemTimer.h"
#include "core/model/item/ShowInRegion.h"
#include "core/model/items/touchpanel/TouchPanelConfig.h"
#include "core/model/items/touchpanel/TouchPanelType.h"

#include <memory>
#include <optional>
#include <utility>

namespace halvoro {

class ClockTimer;
class ItemPort;

// A wall touch panel registered as an item of its own board. An Android panel runs this
// application in panel mode and beats every 5 s; the item follows its liveness, answers its
// beats, writes its database and hands it the signed-in user's token. A Combo panel is a panel
// board with its own scene and favourite lists, which the item keeps and sends.
class TouchPanel : public Item, public ShowInRegion {
public:
    // A panel is online until this many beat ticks passed without a beat.
    static constexpr std::int64_t onlineTicks = 5;
    // Where the tick count rests: a new panel is offline until its first beat.
    static constexpr std::int64_t restingTicks = 30;
    static constexpr std::int64_t beatPeriodMs = 5000;
    // How long the just-synced mark of a Combo panel's report lasts.
    static constexpr std::int64_t justSyncedMs = 5000;
    // Between `initItem` and the panel's number, database and beat timer.
    static constexpr std::int64_t startDelayMs = 1000;

    explicit TouchPanel(ItemRecord item);
    ~TouchPanel() override;

    // Decided by `initItem`.
    TouchPanelType kind = TouchPanelType::Android;
    // What an Android panel may show, from the options; unset until `initItem` reads it.
    std::optional<TouchPanelConfig> config;
    bool online = false;
    // Five-second ticks since the panel's last beat, counted up to 30.
    std::int64_t beatCounter = restingTicks;
    // Where the panel's last beat came from.
    std::string ip = "255.255.255.255";
    // The panel's number (Android panels), taken once the item started.
    std::optional<std::int64_t> port;
    // The panel database file last written.
    std::optional<std::string> dbFile;
    // The panel reported its scenes or favourites at least once, and did so in the last 5 s.
    bool dataReceived = false;
    bool justSynced = false;
    // A Combo panel's scenes (id, name) and favourite item ids.
    std::vector<std::pair<std::string, std::string>> scenes;
    std::vector<std::int64_t> favorites;

    // The kind from the board's product (a Combo panel's type name is "HV-CMB01") and the
    // configuration from the options; a second later an Android panel takes its number, writes
    // its database and starts counting its beats. Without a board or its catalogue version
    // nothing is set and nothing starts.
    void initItem() override;
    // "scenes" and "favorites", a Combo panel's lists, replace the kept ones and mark the panel
    // just synced for 5 s. A mistyped value throws json::JsonReadError and ends the update
    // without redraw. A beat named in a board's message is none: beats come to `heardBeat`.
    void onUpdateItem(const Json& json, const Command* command = nullptr) override;
    // The panel's beat came from `address`: the panel is online, and its answer goes there, to
    // the panel's own address, never to one a message names.
    void heardBeat(const std::string& address);
    std::span<const std::string_view> messageKeys() const override;
    // {"touchPanel": the options' "touchPanel", "regions": the ids of the options' "regions"};
    // {} without options. Throws when "regions" is missing or malformed.
    void writeOptions(JsonWriter& out) override;

    // One tick of the beat count: the panel is online while fewer than 5 ticks passed since its
    // beat; the count rests at 30. True when the online state changed.
    bool countBeatTick();
    // The answer to a beat: COMM_TP_FIND {"uid": the board's, "fromMaster": true,
    // "forceUpdate": false, "version": the building's, "port": the panel's number when it has
    // one} to `ip`.
    void sendTPFind() const;
    // The signed-in user's record with only the panel's building and the panel's configuration
    // as "tpConfig" (the defaults when it has none); null outside a session.
    Json generateTPDatabase() const;
    // Writes that record, its credentials blanked, as the panel's database file; false (logged,
    // the old file kept) when it could not be written.
    bool prepareConfiguration();
    // {"token": the signed-in user's access token} on "<board uid>/TouchPanel": the panel signs
    // in with it.
    void sendToken() const;
    // {"sync": true} on "<board uid>/TouchPanelSync": the panel synchronises with the server.
    void sendSyncCommand() const;
    // A Combo panel's configuration telegram: {"id", "com": 1, "scenes": [{"id", "name"}],
    // "favorites"}.
    void sendComboConfig() const;

private:
    ItemPort* panelPort() const;
    void publishToPanel(const std::string& topicSuffix, const Json& payload) const;
    // The panel's lists arrived: marked as received and just synced for the next 5 s.
    void markReported();
    void startBeating();

    ItemTimer start_;
    ItemTimer synced_;
    std::unique_ptr<ClockTimer> beat_;
};

} // namespace halvoro
