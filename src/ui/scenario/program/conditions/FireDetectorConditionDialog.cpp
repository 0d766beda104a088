/*
 * Lists the building's fire detectors as a scrolling column of buttons, and a press both chooses
 * and finishes. The handler writes the detector's id into the condition record and then confirms,
 * so there is no intermediate selection to keep or redraw. Until a press, this class leaves the
 * record as it was given.
 */
#include "ui/scenario/program/conditions/FireDetectorConditionDialog.h"

#include "core/model/items/firedetector/FireDetector.h"
#include "core/model/layout/Region.h"
#include "core/model/scenario/program/conditions/FireDetectorCondition.h"
#include "ui/scenario/program/ProgramDialogContext.h"
#include "ui/scenario/program/ProgramDialogs.h"
#include "ui/scenario/program/conditions/EntryControls.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/controls/ClearScrollArea.h"
#include "ui/toolkit/controls/TextRowButton.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace halvoro {

FireDetectorConditionDialog::FireDetectorConditionDialog(FireDetectorCondition& condition,
                                                         const Parts& parts)
    : ConditionDialog(condition, parts, new QWidget,
                      Options{.title = QString::fromUtf8("انتخاب سنسور اعلان حریق")}),
      record_(condition) {
    // Choosing a detector is the confirmation.
    doneButton()->hide();
    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(8);
    for (const auto& detector : itemsOfKind(*parts.building, ItemTypes::fireDetector)) {
        // A detector whose region is gone is named alone.
        const auto region = detector->getRegion();
        // A detector named "Hall" in a region named "Ground" reads "Hall در ناحیه Ground".
        QString label = itemNameText(*detector);
        if (region) label += QString::fromUtf8(" در ناحیه ") + QString::fromStdString(region->name);
        auto* button = new TextRowButton(label, 18, 12, parts.context.theme.textColor);
        parts.context.theme.simpleButtonStyle.applyTo(*button);
        // The id is captured by value because the loop's `detector` is gone by the time a button
        // is pressed.
        connect(button, &QPushButton::clicked, this, [this, id = detector->id] {
            // The id has to be in the record before confirm() runs, or the dialog would finish
            // with the previous detector.
            record_.id = id;
            confirm();
        });
        detectors_.push_back(button);
        column->addWidget(button);
    }
    // Takes up the spare height, so that a short list stays at the top.
    column->addStretch(1);
    auto* body = new QVBoxLayout(content());
    body->setContentsMargins(0, 0, 0, 0);
    body->addWidget(clearScrollArea(list));
}

QSizeF FireDetectorConditionDialog::dialogSize(QSizeF) const {
    return {400, 500};
}

HALVORO_CONDITION_DIALOG(FireDetectorCondition, FireDetectorConditionDialog);

} // namespace halvoro
