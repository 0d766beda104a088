#pragma once

#include "ui/scenario/program/EntryDialog.h"

#include <functional>
#include <memory>

namespace halvoro {

class SmartScenarioCondition;

// The base of every condition kind's dialog (a trigger or a condition of a program): it edits
// `condition` itself, not a copy, and on done hands that same record to `onChanged` after it has
// closed (EntryDialog). `trigger` says the record stands, or is about to stand, among the
// triggers: only then do the state kinds show the not-changed-within control
// (NotChangeInCertainTimeWidget), and a sentence the dialog shows is worded with it. The record
// outlives the dialog: the caller keeps it (a new one in `onChanged`'s capture).
class ConditionDialog : public EntryDialog {
    Q_OBJECT
public:
    struct Parts {
        const ProgramDialogContext& context;
        std::shared_ptr<Building> building;
        bool trigger = false;
        std::function<void(SmartScenarioCondition& condition)> onChanged{};
    };

    SmartScenarioCondition& condition() const { return condition_; }
    bool trigger() const { return trigger_; }

protected:
    ConditionDialog(SmartScenarioCondition& condition, Parts parts, QWidget* body, Options options);

private:
    std::function<void()> handBack() override;

    SmartScenarioCondition& condition_;
    bool trigger_;
    std::function<void(SmartScenarioCondition&)> onChanged_;
};

} // namespace halvoro
