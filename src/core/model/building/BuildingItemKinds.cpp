/*
 * Gives a building's items by class without testing each item's C++ type. The classes asked for
 * are turned into item kinds through the kind table, the item index returns the items of those
 * kinds, and `itemsOfClass` casts them to the one class wanted. Requests for several classes keep
 * the common `Item` pointer, since their results are mixed.
 */
#include "core/model/building/Building.h"
#include "core/model/building/ItemIndex.h"
#include "core/model/item/ItemKind.h"
#include "core/model/items/gas/Co2Sensor.h"
#include "core/model/items/gas/CoSensor.h"
#include "core/model/items/gas/LpgSensor.h"
#include "core/model/items/gas/MethaneSensor.h"
#include "core/model/items/gas/TvocSensor.h"
#include "core/model/items/input/HvInput.h"
#include "core/model/items/key/HvKey.h"
#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/model/items/pirsensor/PirSensor.h"
#include "core/model/items/rangemeter/RangeMeter.h"
#include "core/model/items/security/Security.h"
#include "core/model/items/touchpanel/TouchPanel.h"

#include <type_traits>
#include <vector>

namespace halvoro {

namespace {

// Adds the kinds the kind table makes as `Class`: every one, should a class serve several.
template <typename Class> void addKindsMadeAs(std::vector<ItemTypes>& kinds) {
// The table expands one of these two macros for an entry. The comparison is for the exact class,
// so a kind made as a class derived from `Class` is not added.
#define HALVORO_KIND_MADE_AS(name, KindClass)                                                      \
    if constexpr (std::is_same_v<Class, KindClass>) kinds.push_back(ItemTypes::name);
#define HALVORO_NO_KIND_MADE_AS(name)
    HALVORO_ITEM_KINDS(HALVORO_KIND_MADE_AS, HALVORO_NO_KIND_MADE_AS)
#undef HALVORO_NO_KIND_MADE_AS
#undef HALVORO_KIND_MADE_AS
}

// The items of the given classes, in item order: those made as the kinds of those classes.
template <typename... Classes> std::vector<std::shared_ptr<Item>> itemsOf(const ItemIndex& index) {
    // Each combination of classes has its own static list, worked out at its first call and shared
    // by all buildings, as it depends on the table alone.
    static const std::vector<ItemTypes> kinds = [] {
        std::vector<ItemTypes> all;
        (addKindsMadeAs<Classes>(all), ...);
        return all;
    }();
    return index.ofKinds(kinds);
}

} // namespace

template <typename T> std::vector<std::shared_ptr<T>> Building::itemsOfClass() const {
    std::vector<std::shared_ptr<T>> out;
    // The cast has no check at run time: it relies on an item's `kind()` matching the class the
    // table gives for that kind.
    for (const auto& item : itemsOf<T>(itemIndex()))
        out.push_back(std::static_pointer_cast<T>(item));
    return out;
}

std::vector<std::shared_ptr<MusicPlayer>> Building::getMusicPlayers() const {
    return itemsOfClass<MusicPlayer>();
}

std::vector<std::shared_ptr<Security>> Building::getSecurities() const {
    return itemsOfClass<Security>();
}

std::vector<std::shared_ptr<TouchPanel>> Building::getTouchPanels() const {
    return itemsOfClass<TouchPanel>();
}

std::vector<std::shared_ptr<Item>> Building::getSensors(bool withInputs) const {
    // With inputs the two classes come back interleaved as they stand in the building, not sensors
    // first and inputs after.
    return withInputs ? itemsOf<PirSensor, HvInput>(itemIndex()) : itemsOf<PirSensor>(itemIndex());
}

std::vector<std::shared_ptr<Item>> Building::getKeys(bool withInputs) const {
    return withInputs ? itemsOf<HvKey, HvInput>(itemIndex()) : itemsOf<HvKey>(itemIndex());
}

std::vector<std::shared_ptr<HvInput>> Building::getInputs() const {
    return itemsOfClass<HvInput>();
}

std::vector<std::shared_ptr<Item>> Building::getGasSensors() const {
    return itemsOf<TvocSensor, MethaneSensor, LpgSensor, CoSensor, Co2Sensor>(itemIndex());
}

std::vector<std::shared_ptr<Item>> Building::getStairSensors() const {
    // The order of the classes has no effect on the result: with an `HvInput` at position 2 and a
    // `RangeMeter` at 5, the input comes first.
    return itemsOf<RangeMeter, PirSensor, HvInput>(itemIndex());
}

} // namespace halvoro
