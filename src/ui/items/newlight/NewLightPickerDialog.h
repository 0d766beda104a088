#pragma once

#include "core/support/l10n/AppLocalizations.h"
#include "ui/toolkit/frames/DialogForm.h"

#include <functional>
#include <memory>

class QLabel;
class QPushButton;

namespace halvoro {

class CircularSlider;
class TemperatureSlider;

// One brightness (0 to 100) and colour temperature (0 to 200) pair of a tunable-white light.
struct NewLightPickerModel {
    double br = 0;
    double temp = 0;
};

// Picks a brightness on a ring and a colour temperature on a slider, editing `model` in place.
// "Ok" closes the dialog and then hands the model on; closing it any other way hands nothing on.
class NewLightPickerDialog : public DialogForm {
public:
    NewLightPickerDialog(std::shared_ptr<NewLightPickerModel> model, QString title,
                         std::function<void(const NewLightPickerModel&)> onSelect,
                         AppLocalizations texts, QWidget* parent = nullptr);

    QString title() const override { return title_; }
    // 80 % of the window's width by 50 % of its height.
    QSizeF dialogSize(const QSizeF& window) const override;

    const NewLightPickerModel& model() const { return *model_; }
    CircularSlider* ring() const { return ring_; }
    QLabel* valueText() const { return value_; }
    TemperatureSlider* temperature() const { return temperature_; }
    QPushButton* okButton() const { return ok_; }

private:
    std::shared_ptr<NewLightPickerModel> model_;
    QString title_;
    std::function<void(const NewLightPickerModel&)> onSelect_;
    CircularSlider* ring_;
    QLabel* value_;
    TemperatureSlider* temperature_;
    QPushButton* ok_;
};

} // namespace halvoro
