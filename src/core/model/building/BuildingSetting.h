#pragma once

#include "core/model/item/Color.h"
#include "core/model/item/ItemViews.h"
#include "core/support/Json.h"

#include <QDateTime>
#include <QObject>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace halvoro {

class Building;

// The display settings that belong to a building rather than to one device: another icon for an
// item tile and a colour for a region. Kept in the local store and in the building's file storage
// on the server; the newer copy wins. Reaches the store, the server and the clock through the
// building's session; a building outside one keeps its settings in memory only.
class BuildingSetting : public QObject {
    Q_OBJECT

public:
    explicit BuildingSetting(Building& building);
    BuildingSetting(const BuildingSetting&) = delete;
    BuildingSetting& operator=(const BuildingSetting&) = delete;

    // Item id in decimal -> index of its `ItemViews` style.
    std::map<std::string, std::int64_t> itemViews;
    // Region id in decimal -> colour as 32-bit ARGB.
    std::map<std::string, std::int64_t> regionColors;
    // When these settings were last saved on this device.
    std::optional<QDateTime> version;
    // The server's own time of the server copy these settings match (the name it gave the file
    // of our last upload or of the copy we downloaded). Compared with the server's newest file,
    // so that two clocks are never mixed: none until this device has synchronised once.
    std::optional<QDateTime> serverVersion;
    void addItemView(std::int64_t itemId, ItemViews view);
    void removeItemView(std::int64_t itemId);
    void addRegionColor(std::int64_t regionId, Color color);
    void removeRegionColor(std::int64_t regionId);
    // The colour given to the region; none when it has none.
    std::optional<Color> regionColor(std::int64_t regionId) const;

    // Stamps `version` with the current time and stores the settings locally, and uploads them
    // unless `justInSD`.
    void saveSettings(bool justInSD = false);
    // Reads the stored copy after 1 s and compares with the server after 2 s.
    void loadSettings();
    // Downloads the server's newest copy when it is newer than ours.
    void checkVersion();
    // Takes the server's copy (whose file the server stamped `serverTime`) and stores it locally.
    void download(std::optional<QDateTime> serverTime = std::nullopt);

    Json toJson() const;

Q_SIGNALS:
    // Settings were read from the store or downloaded: open screens redraw.
    void changed();

private:
    // Reads the stored copy; false when there is none or it does not read whole.
    bool readStored();
    // Takes "itemViews", "regionColors" and "version" of a settings object; false when one is
    // missing or does not read (values taken before stay).
    bool takeSettings(const Json& json);
    // Asks the server for its newest settings file; `answer` gets the time in its name, none on
    // any failure.
    void fetchServerTime(std::function<void(std::optional<QDateTime>)> answer) const;
    void rememberServerVersion(const QDateTime& serverTime);
    std::string storeKey() const;
    // The building, for work that runs later and must not outlive it.
    std::weak_ptr<Building> owner() const;

    Building& building_;
};

} // namespace halvoro
