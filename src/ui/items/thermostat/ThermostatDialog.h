#pragma once

#include "core/support/l10n/Language.h"
#include "ui/items/common/FollowsItems.h"
#include "ui/items/common/ItemDialog.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <memory>

class QAbstractButton;
class QLabel;
class QSlider;

namespace halvoro {

class Building;
class ExpandableSection;
class Thermostat;

// The readings of one thermostat in large type, red while the board holds no valid reading;
// its log, a choice of the building's other thermostats, and for the building's administrators
// and employees a panel of the sensor's calibration offsets.
class ThermostatDialog : public FollowsItems<AutoHeightDialog> {
    Q_OBJECT
public:
    // One calibration card: its header's value, its slider and the card itself.
    struct Calibration {
        QWidget* card = nullptr;
        QLabel* value = nullptr;
        QSlider* slider = nullptr;
    };

    ThermostatDialog(std::shared_ptr<Thermostat> sensor, const ItemDialogContext& context);

    const std::shared_ptr<Thermostat>& sensor() const { return sensor_; }
    // Null for a user who neither administers the building nor works for it.
    QAbstractButton* settingsButton() const { return parts_.settings; }
    // Null for a building with a single thermostat.
    QAbstractButton* chooseButton() const { return parts_.choose; }
    QAbstractButton* logButton() const { return parts_.log; }
    QWidget* warning() const { return parts_.warning; }
    // Null without the settings button.
    ExpandableSection* calibrationPanel() const { return parts_.panel; }
    const Calibration& temperatureCalibration() const { return parts_.temperature; }
    const Calibration& humidityCalibration() const { return parts_.humidity; }
    QWidget* temperatureBlock() const { return parts_.temperatureBlock; }
    QWidget* humidityBlock() const { return parts_.humidityBlock; }
    QLabel* temperatureValue() const { return parts_.temperatureValue; }
    QLabel* humidityValue() const { return parts_.humidityValue; }

    // `value` in the shortest form that keeps at least one decimal: 2.0, -3.0, 23.5.
    static QString withDecimal(double value);
    // Makes `other` the dialog's thermostat, as the choose button's picker does.
    void showSensor(std::shared_ptr<Thermostat> other);

protected:
    // The panel unfolding and the blocks showing change the height the dialog needs.
    bool event(QEvent* event) override;

private:
    struct Parts {
        QWidget* content = nullptr;
        QAbstractButton* settings = nullptr;
        QAbstractButton* choose = nullptr;
        QAbstractButton* log = nullptr;
        QWidget* warning = nullptr;
        ExpandableSection* panel = nullptr;
        Calibration temperature;
        Calibration humidity;
        QWidget* temperatureBlock = nullptr;
        QWidget* humidityBlock = nullptr;
        QWidget* between = nullptr;
        QLabel* temperatureUnit = nullptr;
        QLabel* temperatureValue = nullptr;
        QLabel* humidityUnit = nullptr;
        QLabel* humidityValue = nullptr;
    };
    static Parts makeParts(const std::shared_ptr<Thermostat>& sensor,
                           const ItemDialogContext& context);
    ThermostatDialog(std::shared_ptr<Thermostat> sensor, const ItemDialogContext& context,
                     Parts parts);
    void wire();
    void redraw() override;

    std::shared_ptr<Thermostat> sensor_;
    ItemDialogContext context_;
    Parts parts_;
};

// Opens the dialog of `building`'s first thermostat over `from`'s window; false, and nothing
// opened, when the building has none.
bool openFirstThermostat(const Building& building, QWidget* from, const ItemDialogContext& context);

} // namespace halvoro
