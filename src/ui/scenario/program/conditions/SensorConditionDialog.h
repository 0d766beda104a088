#pragma once

#include "ui/scenario/program/ConditionDialog.h"

#include <memory>
#include <vector>

class QCheckBox;
class QGridLayout;
class QPushButton;

namespace halvoro {

class Item;
class SensorCondition;
class ToggleButtons;

// Presence or absence sensed by motion sensors: the two buttons set the record's code at once;
// the sensors ticked become its list only on done, in the building's order, none ticked making
// it empty. The ticks start from the record's list each time the dialog opens.
class SensorConditionDialog : public ConditionDialog {
    Q_OBJECT
public:
    struct Cell {
        std::shared_ptr<Item> sensor;
        QPushButton* button = nullptr;
        QCheckBox* box = nullptr;
        bool selected = false;
    };

    SensorConditionDialog(SensorCondition& condition, const Parts& parts);
    // The frame's own size.
    QSizeF dialogSize(QSizeF window) const override;

    ToggleButtons* sensedButtons() const { return sensed_; }
    const std::vector<Cell>& cells() const { return cells_; }
    // Columns of the sensors' grid: two in a landscape window, one otherwise.
    int columns() const { return columns_; }

protected:
    bool confirming() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void flip(std::size_t cell);
    void redraw();
    void layOutCells();

    SensorCondition& record_;
    ToggleButtons* sensed_ = nullptr;
    QGridLayout* grid_ = nullptr;
    std::vector<Cell> cells_;
    int columns_ = 0;
};

} // namespace halvoro
