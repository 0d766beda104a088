#include "core/model/building/Building.h"
#include "core/model/building/ItemIndex.h"
#include "core/model/items/gas/Co2Sensor.h"
#include "core/model/items/gas/CoSensor.h"
#include "core/model/items/gas/LpgSensor.h"
#include "core/model/items/gas/MethaneSensor.h"
#include "core/model/items/gas/TvocSensor.h"
#include "core/model/items/input/HvInput.h"
#include "core/model/items/key/HvKey.h"
#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/model/items/pirsensor/PirSensor.h"
#include "core/model/items/security/Security.h"
#include "core/model/items/touchpanel/TouchPanel.h"

#include <typeindex>

namespace halvoro {

namespace {

// The items of the given exact classes, in item order.
template <typename... Kinds> std::vector<std::shared_ptr<Item>> itemsOf(const ItemIndex& index) {
    return index.ofClasses({std::type_index(typeid(Kinds))...});
}

} // namespace

template <typename T> std::vector<std::shared_ptr<T>> Building::itemsOfClass() const {
    std::vector<std::shared_ptr<T>> out;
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

} // namespace halvoro
