#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace halvoro {

class ItemDialogPage;
class ItemRow;
class OnOffItem;
class Sensor;
struct ItemDialogContext;

// The outputs a light's or fan's dialog drives: each action goes to every one of `items`, in
// order, through its own board; what the rows show is read from `master`.
struct LinkedOutputs {
    std::vector<std::shared_ptr<OnOffItem>> items;
    std::shared_ptr<OnOffItem> master;
    std::function<const Sensor&(const OnOffItem&)> sensorOf;
    // The link switch turns every output's link the way the master's is not, rather than each
    // output's own over.
    bool linkFollowsMaster = false;
    // The sensor and key rows offer their delete button while nothing is linked too.
    bool removableWhenUnlinked = false;
    // The key picker lists the building's inputs beside its keys.
    bool inputsAsKeys = true;
    // The sensor and the key are chosen region by region in the item selector, rather than
    // from one list of the building's.
    bool chosenByRegion = false;
};

// The "Sensor status" page: whether the link is active, which sensor drives the outputs and how
// long presence lasts, then the rows `kindRows` makes. Null, and no row made, when the master's
// building has neither a motion sensor nor an input. Its rows are added to `rows`, for the
// dialog to refresh.
ItemDialogPage* makeSensorPage(const LinkedOutputs& outputs,
                               const std::function<QList<ItemRow*>()>& kindRows,
                               const ItemDialogContext& context, std::vector<ItemRow*>& rows);
// The "Key" page: the wall key or input bound to the outputs. Null when the building has none.
ItemDialogPage* makeKeyPage(const LinkedOutputs& outputs, const ItemDialogContext& context,
                            std::vector<ItemRow*>& rows);

// A warning of a light's dialog: the message, in the dialog's language, under "Warning".
void warn(const ItemDialogContext& context, const char* persian, const char* english,
          const char* arabic);

// "<value> %", kept left to right in a right-to-left page too: a number and its unit read the
// same in every language here.
QString percentText(std::int64_t value);

// The shared texts of the sensor rows that kinds add of their own.
QString presenceBrightnessTitle(const ItemDialogContext& context);
QString absenceBrightnessTitle(const ItemDialogContext& context);

} // namespace halvoro
