#pragma once

#include "core/support/Json.h"
#include "core/support/l10n/Language.h"

#include <QDateTime>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace halvoro {

class Building;
class Item;
class KnxDevice;
class ScenarioMusic;

// A recorded scene: the item telegrams that the main board replays when asked.
class Scenario {
public:
    // A new scene, named "New Scenario" in the language the user reads (Persian when none is
    // known) until the user names it.
    explicit Scenario(Language language = kFallbackLanguage);
    ~Scenario();
    Scenario(const Scenario&) = delete;
    Scenario& operator=(const Scenario&) = delete;

    // Reads a scene file, a building's cached entry or an entry of the board's scene list.
    // Throws json::JsonReadError for a value of the wrong type.
    static std::shared_ptr<Scenario> fromJson(const Json& json);
    // The scene file.
    Json toJson() const;
    // The short form cached in the building: id, name and title.
    Json toDbJson() const;

    // Records the telegram packets of one item command sent to `device` while its building
    // records this scene: one packet per item and command code is kept, the newest last (key
    // codes of universal remotes, which carry "remoteId", all stay), and each item shows the
    // packet at once. Throws for a packet without an integer "id", after keeping it.
    void handlePackets(const std::vector<Json>& packets, const KnxDevice& device);
    // The same for the packets of a command of `building`'s own.
    void handlePackets(const std::vector<Json>& packets, const Building* building);
    // Shows one packet on the building's item with this id, as if its board had reported it. An
    // item that fails is logged; none with that id: nothing happens.
    static void updateItem(std::int64_t id, const Json& packet, const Building* building);
    // Shows every recorded packet on its item, oldest first; a packet without an integer "id"
    // is logged and passed over.
    void loadPacketsToItems(const Building* building) const;

    // Drops what the scene holds of `item` (`removeMusic` for a music player, else
    // `removePackets`) and redraws it.
    void remove(Item& item);
    // Drops the item's recorded packets and redraws the item.
    void removePackets(Item& item);
    // Drops the key codes of the virtual remote `remoteId` (a remote's id, digits) and has its
    // universal remote item show itself anew.
    void removeRemotePackets(const std::string& remoteId, Item& remoteItem);
    // The same for a remote without item: nothing to show anew.
    void removeRemotePackets(const std::string& remoteId);
    // Whether the scene holds a key code of the virtual remote `remoteId`.
    bool holdsRemotePackets(const std::string& remoteId) const;
    // Drops the player's music entry (its id on its port) and redraws the player.
    void removeMusic(Item& player);
    // Puts `entry` in place of any entry of the same player and port, at the end.
    void syncMusic(std::shared_ptr<ScenarioMusic> entry);
    // The first music entry of the player with this item id; null when there is none.
    std::shared_ptr<ScenarioMusic> musicOf(std::int64_t playerId) const;
    // Whether the scene holds a command of `item`: for a music player (`Item::playsMusic`) an
    // entry of it on its port, for any other item a packet with its id.
    bool hasCommandOf(const Item& item) const;

    // Takes over `other`'s content (the same lists) and counts as read from the board.
    void fillFromScenario(const Scenario& other);

    // The weekday (1 Monday .. 7 Sunday) followed by the seconds since local midnight.
    static std::string createNewUniqueID(const QDateTime& now = QDateTime::currentDateTime());
    // The id of `now`, or of the first second after it whose id `taken` does not hold: a scene
    // made in the same second as another, or a week after one the board keeps, must not take
    // its file.
    static std::string createNewUniqueID(const QDateTime& now,
                                         const std::function<bool(const std::string&)>& taken);

    // Also the file name on the board.
    std::string id;
    std::string name;
    std::string title;
    std::int64_t size = 0;
    std::int64_t index = 0;
    // Item ids of the players that have an entry in `music`, in its order.
    std::vector<std::int64_t> hasMusic;
    // A null entry stays null.
    std::vector<std::shared_ptr<ScenarioMusic>> music;
    // Recorded telegram packets, oldest first; a null entry stays null.
    std::vector<Json> packets;
    // The scene's file has been read from the board.
    bool loaded = false;

private:
    void rebuildHasMusic();
};

} // namespace halvoro
