#pragma once

#include "../../toolkit/DialogWindow.h"
#include "ProgramWorld.h"
#include "core/model/scenario/program/SmartScenarioCondition.h"
#include "core/model/scenario/program/Then.h"
#include "testkit/ItemFixtures.h"
#include "ui/scenario/program/ProgramDialogs.h"

#include <QAbstractButton>
#include <QTest>

#include <memory>
#include <string>

namespace halvoro::test {

// An item record of `kind` in the building of the building world.
inline Json itemOf(ItemTypes kind, std::int64_t id, std::int64_t regionId, const std::string& name,
                   Json options = nullptr) {
    Json record = itemRecordsOfEveryKind().at(int(kind));
    record["id"] = id;
    record["region_id"] = regionId;
    record["name"] = name;
    if (!options.is_null()) record["options"] = std::move(options);
    return record;
}

// The building world (every kind in the hall, lights in the kitchen, the store and the bedroom)
// with a kitchen thermostat that measures humidity alone, a kitchen input and a level meter
// without probes in the store; in English.
struct EntryDialogWorld : ProgramWorld {
    static constexpr std::int64_t kHumidityOnly = 6000, kKitchenInput = 6001,
                                  kProbelessMeter = 6002;
    EntryDialogWorld()
        : ProgramWorld(2, [](Json& account) {
              Json& items = account["buildings"][0]["items"];
              items.push_back(itemOf(ItemTypes::thermostat, kHumidityOnly, kKitchen, "Damp",
                                     {{"type", "AM2301"}, {"has_temp", 0}, {"has_humidity", 1}}));
              items.push_back(itemOf(ItemTypes::input, kKitchenInput, kKitchen, "Door input"));
              items.push_back(itemOf(ItemTypes::levelMeter, kProbelessMeter, kStore, "Dry tank",
                                     {{"first_input", 1}, {"sensors", Json::array()}}));
          }) {
        application().language() = Language::English;
    }

    // The id of the fixture's item of `kind` (in the hall).
    static std::int64_t idOf(ItemTypes kind) { return itemIdOf(kind); }
};

// A condition or action dialog of the table opened on a record over a window, and what it
// handed back.
struct OpenedEntry {
    ProgramWorld& world;
    DialogOverWindow over;
    int handed = 0;

    explicit OpenedEntry(ProgramWorld& w, QSize window = {1280, 800}) : world(w), over(window) {}

    template <typename Dialog> Dialog* condition(SmartScenarioCondition& record, bool trigger) {
        ConditionDialog* dialog =
            conditionDialog(record, {world.context, world.buildingPtr(), trigger,
                                     [this](SmartScenarioCondition&) { ++handed; }});
        over.open(dialog);
        return dynamic_cast<Dialog*>(dialog);
    }
    template <typename Dialog>
    Dialog* action(Then& record, std::shared_ptr<SmartScenario> program = {}) {
        ThenDialog* dialog = thenDialog(record, {world.context, world.buildingPtr(),
                                                 std::move(program), [this](Then&) { ++handed; }});
        over.open(dialog);
        return dynamic_cast<Dialog*>(dialog);
    }
    // Presses done and waits for the record to come back.
    bool confirmed(EntryDialog* dialog) {
        QTest::mouseClick(dialog->doneButton(), Qt::LeftButton);
        return over.closed() && waitUntil([this] { return handed == 1; });
    }
    // Closes through the frame and sees nothing handed back.
    bool closedByFrame(EntryDialog* dialog) {
        QTest::mouseClick(dialog->header()->closeButton(), Qt::LeftButton);
        const bool closed = over.closed();
        runPending();
        return closed && handed == 0;
    }
};

} // namespace halvoro::test
