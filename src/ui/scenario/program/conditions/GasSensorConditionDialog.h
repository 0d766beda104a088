#pragma once

#include "ui/scenario/program/ConditionDialog.h"

#include <memory>
#include <vector>

class QComboBox;
class QLabel;

namespace halvoro {

class GasSensorCondition;
class Item;
class NotChangedSlot;
class NotChangeInCertainTimeWidget;

// A gas sensor's air quality reaching, or being at, one of five levels: the sensor and the level
// as drop-downs and the record's own sentence; the first sensor stands for one that is gone, and
// a level beyond the five becomes the first. Done shows while a sensor is chosen. Persian in
// every language.
class GasSensorConditionDialog : public ConditionDialog {
    Q_OBJECT
public:
    // A sensor as the list names it: its name, its gas in parentheses unless the name says it
    // already, and " - " and its region where it has one.
    static QString gasSensorTitle(const Item& sensor);

    GasSensorConditionDialog(GasSensorCondition& condition, const Parts& parts);
    // min(0.9 W, 420) by min(0.8 H, 420).
    QSizeF dialogSize(QSizeF window) const override;

    const std::shared_ptr<Item>& selectedGasSensor() const { return selected_; }
    QComboBox* sensorField() const { return sensorField_; }
    QComboBox* levelField() const { return levelField_; }
    QLabel* summary() const { return summary_; }
    NotChangeInCertainTimeWidget* notChanged() const;

protected:
    bool doneShown() const override;

private:
    void redraw();

    GasSensorCondition& record_;
    std::vector<std::shared_ptr<Item>> gasSensors_;
    std::shared_ptr<Item> selected_;
    QComboBox* sensorField_ = nullptr;
    QComboBox* levelField_ = nullptr;
    QLabel* summary_ = nullptr;
    NotChangedSlot* notChanged_ = nullptr;
};

} // namespace halvoro
