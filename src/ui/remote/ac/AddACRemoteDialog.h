#pragma once

#include "core/model/remote/ACLearning.h"
#include "ui/remote/ac/ACLearningFrame.h"

namespace halvoro {

// Learns a whole air conditioner into a new remote, step by step: the user's mode and fan
// speed, then the off code, the on code (also 16 °C) and 17 to 32 °C, each captured by the
// board from the air conditioner's own remote. From 17 °C on, the done button stores what was
// learned; closing the dialog stores nothing.
class AddACRemoteDialog : public ACLearningFrame {
    Q_OBJECT
public:
    explicit AddACRemoteDialog(Parts parts);

    LearnSteps step() const { return learning_.step(); }
    std::int64_t nextTemperature() const { return learning_.nextTemperature(); }

private:
    void redraw();
    ACPanelShown panelAt(std::int64_t temperature, bool off) const;

    ACLearning learning_;
};

} // namespace halvoro
