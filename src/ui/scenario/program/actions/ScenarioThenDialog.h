#pragma once

#include "ui/scenario/program/ThenDialog.h"

#include <vector>

class QPushButton;

namespace halvoro {

class ThenScenario;

// Chooses the scene an action runs: one button per scene of the building, in its order; tapping
// one is the confirmation. There is no done button, and the current scene is not marked.
class ScenarioThenDialog : public ThenDialog {
    Q_OBJECT
public:
    ScenarioThenDialog(ThenScenario& then, const Parts& parts);
    // min(0.9 W, 400) by min(0.9 H, 600).
    QSizeF dialogSize(QSizeF window) const override;
    const std::vector<QPushButton*>& scenes() const { return scenes_; }

private:
    ThenScenario& record_;
    std::vector<QPushButton*> scenes_;
};

} // namespace halvoro
