/*
 * Lists the building's scenes as buttons in a scrolling column and turns a tap into a finished
 * choice. The constructor builds the whole content; a button's handler writes the scene's id into
 * the action record and then confirms, so nothing here touches the record before a tap.
 */
#include "ui/scenario/program/actions/ScenarioThenDialog.h"

#include "core/model/building/Building.h"
#include "core/model/scenario/Scenario.h"
#include "core/model/scenario/program/actions/ThenScenario.h"
#include "ui/scenario/program/ProgramDialogContext.h"
#include "ui/scenario/program/ProgramDialogs.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/ClearScrollArea.h"
#include "ui/toolkit/controls/TextRowButton.h"

#include <QVBoxLayout>

#include <algorithm>

namespace halvoro {

ScenarioThenDialog::ScenarioThenDialog(ThenScenario& then, const Parts& parts)
    : ThenDialog(then, parts, new QWidget,
                 Options{.title = textIn(parts.context.language, "اجرای سناریو",
                                         "Scenario executation", "تنفيذ السيناريو")}),
      record_(then) {
    // Tapping a scene is the confirmation.
    doneButton()->hide();
    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(10);
    for (const auto& scene : parts.building->scenarios) {
        // Null entries get no button, so a position in scenes_ can differ from the position in the
        // building's list.
        if (!scene) continue;
        auto* button = new TextRowButton(QString::fromStdString(scene->name), 18, 12,
                                         parts.context.theme.textColor);
        parts.context.theme.simpleButtonStyle.applyTo(*button);
        button->setFixedHeight(50);
        // The id is copied into the handler, so a tap does not need the scene object. It is
        // written before confirm(), so the record already names the scene when the dialog is
        // confirmed.
        connect(button, &QPushButton::clicked, this, [this, id = scene->id] {
            record_.id = id;
            confirm();
        });
        scenes_.push_back(button);
        column->addWidget(button);
    }
    column->addStretch(1);
    auto* body = new QVBoxLayout(content());
    body->setContentsMargins(0, 0, 0, 0);
    body->addWidget(clearScrollArea(list));
}

QSizeF ScenarioThenDialog::dialogSize(QSizeF window) const {
    // A window of 400 by 500 gives 360 by 450; one of 1000 by 800 meets both caps and gives 400 by
    // 600.
    return {std::min(0.9 * window.width(), 400.0), std::min(0.9 * window.height(), 600.0)};
}

HALVORO_THEN_DIALOG(ThenScenario, ScenarioThenDialog);

} // namespace halvoro
