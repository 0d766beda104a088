#pragma once

#include "core/model/item/Color.h"
#include "core/model/item/ItemViews.h"
#include "core/support/Json.h"

#include <QDateTime>
#include <QObject>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace halvoro {

// The display settings that belong to a building rather than to one device: another icon for an
// item tile and a colour for a region. What is kept here is all there is: the copies in the
// local store and on the server are kept in step by the services.
class BuildingSetting : public QObject {
    Q_OBJECT

public:
    BuildingSetting() = default;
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
    // The icon style given to the item; none when it has none or its index names no style.
    std::optional<ItemViews> itemView(std::int64_t itemId) const;
    void addRegionColor(std::int64_t regionId, Color color);
    void removeRegionColor(std::int64_t regionId);
    // The colour given to the region; none when it has none.
    std::optional<Color> regionColor(std::int64_t regionId) const;

    // Takes "itemViews", "regionColors" and "version" of a settings object; false when one is
    // missing or does not read (values taken before stay).
    bool takeSettings(const Json& json);
    Json toJson() const;

Q_SIGNALS:
    // Settings were read from the store or downloaded: open screens redraw.
    void changed();
};

} // namespace halvoro
