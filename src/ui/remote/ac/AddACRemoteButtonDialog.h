#pragma once

#include "core/model/remote/ACLearning.h"
#include "ui/remote/ac/ACLearningFrame.h"

#include <functional>
#include <memory>

class QLabel;

namespace halvoro {

// Learns one numbered extra button (1 to 8) of an air conditioner's page: a state of its own
// (mode, fan speed, 16 to 32 °C) whose switching-on code the board captures. The done button
// stores the remote, then hands it to `onSaved`; closing stores nothing, though a button
// captured before stays in the remote in memory.
class AddACRemoteButtonDialog : public ACLearningFrame {
    Q_OBJECT
public:
    AddACRemoteButtonDialog(Parts parts, std::int64_t number,
                            std::function<void(const std::shared_ptr<URRemote>&)> onSaved);

    ButtonLearnSteps step() const { return learning_.step(); }
    std::int64_t chosenTemperature() const { return learning_.chosenTemperature(); }
    // At the temperature step: minus, the temperature, plus; and "next step" where it shows.
    QAbstractButton* minusButton() const { return minus_; }
    QAbstractButton* plusButton() const { return plus_; }
    QLabel* temperatureLabel() const { return temperature_; }
    QAbstractButton* nextButton() const { return next_; }

private:
    void redraw();
    QWidget* tempScreen();
    QAbstractButton* nextStepButton();

    ACButtonLearning learning_;
    std::function<void(const std::shared_ptr<URRemote>&)> onSaved_;
    bool capturing_ = false;
    QAbstractButton* minus_ = nullptr;
    QAbstractButton* plus_ = nullptr;
    QLabel* temperature_ = nullptr;
    QAbstractButton* next_ = nullptr;
};

} // namespace halvoro
