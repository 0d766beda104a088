/*
 * Builds the sensor and key pages of an output's dialog out of rows made of closures. A row's look
 * reads the master's state at each refresh, while its actions send commands to every linked output
 * and leave the row itself alone. A new state therefore shows once the dialog refreshes the rows,
 * which is why both builders append theirs to the caller's list. The closures copy `LinkedOutputs`
 * or its shared pointers, so the outputs live at least as long as the rows.
 */
#include "ui/items/common/SensorKeyPages.h"

#include "core/model/building/Building.h"
#include "core/model/item/OnOffItem.h"
#include "core/model/time/Time.h"
#include "core/support/Snackbar.h"
#include "ui/items/common/ItemDialog.h"
#include "ui/items/common/ItemRow.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/pickers/ItemSelectorDialog.h"
#include "ui/toolkit/pickers/PersianTimePickerDialog.h"
#include "ui/toolkit/pickers/PickerDialog.h"

namespace halvoro {
namespace {

using ItemList = std::vector<std::shared_ptr<Item>>;

// The name of the master's building's item `id`, or `none` for 0 or an item it does not hold.
QString nameOrNone(const Item& master, std::int64_t id, const QString& none) {
    const Building* building = master.getBuilding();
    // A master that belongs to no building gets `none` as well, without a lookup.
    const auto item = id == 0 || !building ? nullptr : building->findItem(id);
    return item ? QString::fromStdString(item->name()) : none;
}

// A choice among `items`, framed and titled `title`: the picked one's id goes to `onPick`. By
// region, it is the item selector (a region drop-down over that region's items, by name);
// otherwise one list of the items by their titles.
void pickItem(QWidget* from, const QString& title, ItemList items, bool byRegion,
              const Item& master, const ItemDialogContext& context,
              std::function<void(std::int64_t id)> onPick) {
    const Building* building = master.getBuilding();
    // The selector is built from the building itself, so without one the choice falls back to the
    // plain list.
    if (byRegion && building) {
        openDialog(from,
                   new ItemSelectorDialog(
                       *building, title,
                       [onPick = std::move(onPick)](const std::shared_ptr<Item>& item) {
                           onPick(item->id);
                       },
                       std::move(items), AppLocalizations(context.language), context.theme),
                   context.theme);
        // `items` and `onPick` have been moved into the selector, so going on would open a second
        // picker with what is left of them.
        return;
    }
    openDialog(
        from,
        new PickerDialog<std::shared_ptr<Item>>(
            title, std::move(items),
            [](const std::shared_ptr<Item>& item) { return QString::fromStdString(item->title()); },
            [onPick = std::move(onPick)](const std::shared_ptr<Item>& item) { onPick(item->id); }),
        context.theme);
}

ItemList sensorsOf(const Item& master) {
    const Building* building = master.getBuilding();
    // A missing building gives an empty list, so callers need to test only for emptiness.
    return building ? building->getSensors(true) : ItemList();
}

ItemList keysOf(const Item& master, bool withInputs = true) {
    const Building* building = master.getBuilding();
    return building ? building->getKeys(withInputs) : ItemList();
}

} // namespace

void warn(const ItemDialogContext& context, const char* persian, const char* english,
          const char* arabic) {
    // The texts come in the order `textIn` takes them: Persian, English, Arabic. All three have
    // the same type, so a swapped pair would compile and show the wrong language.
    context.snackbar.displaySnackbar(
        textIn(context.language, "اخطار", "Warning", "تحذير").toStdString(),
        textIn(context.language, persian, english, arabic).toStdString());
}

ItemDialogPage* makeSensorPage(const LinkedOutputs& outputs,
                               const std::function<QList<ItemRow*>()>& kindRows,
                               const ItemDialogContext& context, std::vector<ItemRow*>& rows) {
    // Tested before any row is made: the rows are created without a parent and belong to nobody
    // until the page takes them.
    if (sensorsOf(*outputs.master).empty()) return nullptr;
    // The look closures capture this by reference, so the language object has to outlive the rows.
    const Language& language = context.language;
    // A function rather than a stored sensor, so that each call reads the master's present one.
    // The written return type keeps it a reference; a deduced one would copy the sensor at every
    // read.
    const auto sensor = [outputs]() -> const Sensor& { return outputs.sensorOf(*outputs.master); };
    // Callers name only the field they change, such as `sensorId`, and leave the others at their
    // defaults.
    const auto sendEach = [outputs](const SensorChange& change) {
        for (const auto& output : outputs.items)
            output->sendSetSensorCommand(change);
    };
    auto* connected = new ItemRow(
        {.look =
             [sensor, &language] {
                 // Only a status of exactly 1 shows as connected.
                 return ItemRow::Look{
                     sensor().st == 1 ? ImagesList::Checked : ImagesList::Cancel,
                     textIn(language, "متصل به سنسور", "Sensor connected", "متصل بالمستشعر"),
                     false};
             },
         .onPressed =
             [outputs, sensor, context](QWidget*) {
                 // The master's sensor alone is tested: while its id is 0 nothing is sent, even to
                 // outputs that have a sensor of their own.
                 if (sensor().id == 0)
                     return warn(context, "لطفا ابتدا سنسور را انتخاب کنید",
                                 "Please select a sensor first", "يُرجى تحديد المستشعر أولاً");
                 // Each output turns its own link over, or the master's for all.
                 for (const auto& output : outputs.items) {
                     // With the master's status at 1 and another output's at 0, following the
                     // master sends 0 to both. Otherwise the master is sent 0 and the other output
                     // 1, so they stay opposite.
                     const auto& turned = outputs.linkFollowsMaster ? *outputs.master : *output;
                     output->sendSetSensorCommand(
                         {.status = outputs.sensorOf(turned).st == 0 ? 1 : 0});
                 }
             }},
        context.theme);
    // Removing the sensor sends id 0, the same value the look shows as "No sensor".
    auto* which = new ItemRow(
        {.look =
             [outputs, sensor, &language] {
                 // The delete button normally follows the master's link. With
                 // `removableWhenUnlinked` it stays, so a sensor linked only to another output can
                 // still be removed from here.
                 return ItemRow::Look{
                     ImagesList::Eye,
                     nameOrNone(*outputs.master, sensor().id,
                                textIn(language, "بدون سنسور", "No sensor", "لا يوجد مستشعر")),
                     outputs.removableWhenUnlinked || sensor().id != 0};
             },
         .onPressed =
             [outputs, sendEach, context](QWidget* from) {
                 // The sensors are gathered at the press, not when the row is made, so the list
                 // follows the building.
                 pickItem(
                     from,
                     textIn(context.language, "انتخاب سنسور", "Select sensor", "اختيار المستشعر"),
                     sensorsOf(*outputs.master), outputs.chosenByRegion, *outputs.master, context,
                     [sendEach](std::int64_t id) { sendEach({.sensorId = id}); });
             },
         .onRemove = [sendEach] { sendEach({.sensorId = 0}); }},
        context.theme);
    auto* timeout = new ItemRow(
        {.look =
             [sensor, &language] {
                 return ItemRow::Look{ImagesList::Clock, durationText(sensor().timeout, language),
                                      false};
             },
         .onPressed =
             [sensor, sendEach, context](QWidget* from) {
                 // The timeout can be changed only while the master's link is on; otherwise the
                 // press ends with the warning.
                 if (sensor().st != 1)
                     return warn(context, "لطفا ابتدا وضعیت سنسور را به حالت فعال تغییر دهید",
                                 "Please change the sensor state to active first",
                                 "يُرجى تغيير حالة المستشعر إلى نشط أولاً");
                 // Milliseconds are used both ways: the master's timeout sets where the picker
                 // starts, and the picked time is converted back before it goes to each output.
                 openDialog(from,
                            new PersianTimePickerDialog(
                                [sendEach](Time& picked) {
                                    // The picker edits a `Time` of its own, so the sensor's
                                    // timeout is not touched here; the change travels as a
                                    // command.
                                    sendEach({.timeout = picked.convertToMilliseconds()});
                                },
                                std::make_shared<Time>(TimeParts{.milliseconds = sensor().timeout}),
                                {}, AppLocalizations(context.language)),
                            context.theme);
             }},
        context.theme);
    QList<QWidget*> pageRows{connected, which, timeout};
    rows.insert(rows.end(), {connected, which, timeout});
    // An empty `kindRows` is allowed and adds nothing. It is called only after the early return
    // above, so a kind's rows are never made for a page that does not exist.
    for (ItemRow* row : kindRows ? kindRows() : QList<ItemRow*>()) {
        pageRows << row;
        rows.push_back(row);
    }
    return new ItemDialogPage(textIn(language, "وضعیت سنسور", "Sensor status", "حالة المستشعر"),
                              pageRows, context.theme);
}

ItemDialogPage* makeKeyPage(const LinkedOutputs& outputs, const ItemDialogContext& context,
                            std::vector<ItemRow*>& rows) {
    // Returning here leaves `rows` untouched, so the dialog has no key row to refresh.
    if (keysOf(*outputs.master).empty()) return nullptr;
    const Language& language = context.language;
    // Serves both picking and removing: a picked item's id binds it, and 0 clears the binding.
    const auto bindEach = [outputs](std::int64_t keyId) {
        for (const auto& output : outputs.items)
            output->sendSetKey(keyId);
    };
    auto* key = new ItemRow(
        {.look =
             [master = outputs.master, always = outputs.removableWhenUnlinked, &language] {
                 // The name and the delete button come from the master's key alone, though a press
                 // changes the key of every output.
                 return ItemRow::Look{
                     ImagesList::Key,
                     nameOrNone(*master, master->keyId,
                                textIn(language, "بدون کلید", "No key", "لا يوجد مفتاح")),
                     always || master->keyId != 0};
             },
         .onPressed =
             [master = outputs.master, inputs = outputs.inputsAsKeys,
              byRegion = outputs.chosenByRegion, bindEach, context](QWidget* from) {
                 // The list is read again at each press and includes the inputs only when
                 // `inputsAsKeys` is set.
                 pickItem(from,
                          textIn(context.language, "انتخاب کلید", "Select Key", "اختر المفتاح"),
                          keysOf(*master, inputs), byRegion, *master, context, bindEach);
             },
         .onRemove = [bindEach] { bindEach(0); }},
        context.theme);
    rows.push_back(key);
    return new ItemDialogPage(textIn(language, "کلید", "Key", "مفتاح"), {key}, context.theme);
}

QString percentText(std::int64_t value) {
    return withUnit(QString::number(value), QStringLiteral(" %"));
}

QString presenceBrightnessTitle(const ItemDialogContext& context) {
    return textIn(context.language, " شدت روشنایی در زمان حضور",
                  "light intensity at the time of presence", "شدة السطوع في وقت الحضور");
}

QString absenceBrightnessTitle(const ItemDialogContext& context) {
    return textIn(context.language, " شدت روشنایی در زمان عدم حضور",
                  "light intensity at the time of absence", "شدة السطوع أثناء الغياب");
}

} // namespace halvoro
