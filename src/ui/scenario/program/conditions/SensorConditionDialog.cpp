/*
 * Edits a presence condition through two toggle buttons and a grid of tickable sensors. The
 * constructor makes one cell for each sensor of the building and ticks those whose id is in the
 * record. Clicks change the cell's flag, and redraw() then brings the check boxes in line with the
 * flags. confirming() turns the ticked cells back into the record's list, while the grid is laid
 * out again when the window's shape asks for another number of columns.
 */
#include "ui/scenario/program/conditions/SensorConditionDialog.h"

#include "core/model/building/Building.h"
#include "core/model/scenario/program/conditions/SensorCondition.h"
#include "ui/scenario/program/ProgramDialogContext.h"
#include "ui/scenario/program/ProgramDialogs.h"
#include "ui/scenario/program/conditions/EntryControls.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/ClearScrollArea.h"
#include "ui/toolkit/controls/FittedLabel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace halvoro {
namespace {

constexpr std::int64_t kPresence = 3;
constexpr std::int64_t kAbsence = 4;
constexpr int kSensorCellHeight = 50;

} // namespace

SensorConditionDialog::SensorConditionDialog(SensorCondition& condition, const Parts& parts)
    : ConditionDialog(condition, parts, new QWidget,
                      Options{.title = textIn(parts.context.language, "حضور یا عدم حضور",
                                              "Presence or Absence", "Presence or Absence")}),
      record_(condition) {
    const Language language = parts.context.language;
    auto* column = new QVBoxLayout(content());
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(10);
    sensed_ = new ToggleButtons({textIn(language, "حضور", "presence", "presence"),
                                 textIn(language, "عدم حضور", "absence", "absence")},
                                [this](int position) {
                                    record_.type = position == 0 ? kPresence : kAbsence;
                                    redraw();
                                });
    column->addWidget(sensed_);
    auto* caption =
        new QLabel(textIn(language, "در این مناطق", "In these regions", "In these regions"));
    column->addWidget(caption);
    auto* list = new QWidget;
    grid_ = new QGridLayout(list);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setSpacing(8);
    column->addWidget(clearScrollArea(list), 1);

    // An entry whose sensor is no longer a motion sensor of the building is not shown, and goes
    // from the list on done.
    for (const auto& sensor : parts.building->getSensors()) {
        Cell cell{.sensor = sensor};
        // Entries are matched by id alone, so duplicate ids in the record tick the same cell and
        // come back as a single entry on done.
        cell.selected =
            std::any_of(record_.sensors.begin(), record_.sensors.end(),
                        [&](const SensorCondition::Sensor& held) { return held.id == sensor->id; });
        cell.button = new QPushButton;
        parts.context.theme.simpleButtonStyle.applyTo(*cell.button);
        cell.button->setFixedHeight(kSensorCellHeight);
        cell.button->setCursor(Qt::PointingHandCursor);
        auto* line = new QHBoxLayout(cell.button);
        line->setContentsMargins(10, 0, 10, 0);
        cell.box = new QCheckBox;
        line->addWidget(cell.box);
        auto* name = new FittedLabel(QString::fromStdString(sensor->name()), 18,
                                     parts.context.theme.textColor);
        name->setAlignment(Qt::AlignVCenter | Qt::AlignLeading);
        // Lets clicks on the name reach the button beneath, so that the row reacts across its
        // whole width.
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->addWidget(name, 1);
        // The handlers keep an index rather than a reference, because cells_ is still growing and
        // push_back may move its elements.
        const std::size_t at = cells_.size();
        connect(cell.button, &QPushButton::clicked, this, [this, at] { flip(at); });
        // A click on the box is taken by the box and does not reach the button, so it needs its
        // own connection; either way the cell flips once. The box has already toggled itself by
        // then, and redraw() sets it to the same state.
        connect(cell.box, &QCheckBox::clicked, this, [this, at] { flip(at); });
        cells_.push_back(cell);
    }
    layOutCells();
    redraw();
}

QSizeF SensorConditionDialog::dialogSize(QSizeF window) const {
    return BaseDialogStructure::dialogSize(window, std::nullopt, std::nullopt);
}

bool SensorConditionDialog::confirming() {
    // The list is rebuilt from the cells rather than patched, so the flags alone decide what it
    // holds.
    record_.sensors.clear();
    for (const Cell& cell : cells_)
        if (cell.selected) record_.sensors.push_back({.id = cell.sensor->id});
    return true;
}

void SensorConditionDialog::resizeEvent(QResizeEvent* event) {
    ConditionDialog::resizeEvent(event);
    layOutCells();
}

void SensorConditionDialog::flip(std::size_t cell) {
    // The flag is the truth and the check box follows it. redraw() calls setChecked(), which does
    // not emit clicked, so this cannot call itself again.
    cells_[cell].selected = !cells_[cell].selected;
    redraw();
}

void SensorConditionDialog::redraw() {
    // Any type other than kPresence is shown as absence, but the record keeps its value until a
    // button is pressed.
    sensed_->highlight(record_.type == kPresence ? 0 : 1);
    for (const Cell& cell : cells_)
        cell.box->setChecked(cell.selected);
}

void SensorConditionDialog::layOutCells() {
    // The shape of the top-level window decides, not that of the dialog. A widget without a parent
    // is its own window(), so the constructor's first layout may be replaced on a later resize.
    const QWidget* shownIn = window();
    const int columns = shownIn->width() > shownIn->height() ? 2 : 1;
    // columns_ starts at 0, which matches neither layout, so the first call goes through; later
    // resizes do work only when the count changes.
    if (columns == columns_) return;
    columns_ = columns;
    // Adding a button that is already in the grid moves it to its new place. The cell at index 3
    // sits in row 1, column 1 of two columns, and in row 3, column 0 of one.
    for (std::size_t at = 0; at < cells_.size(); ++at)
        grid_->addWidget(cells_[at].button, int(at) / columns, int(at) % columns);
    // With one column the second gets stretch 0, so that it no longer claims half of the width.
    for (int col = 0; col < 2; ++col)
        grid_->setColumnStretch(col, col < columns ? 1 : 0);
    grid_->setRowStretch(int(cells_.size() + 1) / columns, 1);
}

HALVORO_CONDITION_DIALOG(SensorCondition, SensorConditionDialog);

} // namespace halvoro
