#pragma once

#include "core/model/items/levelmeter/LevelMeterSensor.h"
#include "ui/scenario/program/ConditionDialog.h"

#include <memory>
#include <optional>

class QLabel;

namespace halvoro {

class ChoiceCard;
class Item;
class LevelMeterCondition;
class NotChangedSlot;
class NotChangeInCertainTimeWidget;

// Watches a tank's level reach one probe of its level meter: the meter's card, the probe's card
// (or a warning where the meter has none) and the sentence of the level. Done acts only while a
// probe is chosen. Every text is Persian in every language.
class LevelMeterConditionDialog : public ConditionDialog {
    Q_OBJECT
public:
    LevelMeterConditionDialog(LevelMeterCondition& condition, const Parts& parts);
    // min(0.9 W, 400) by min(0.8 H, 400).
    QSizeF dialogSize(QSizeF window) const override;

    const std::shared_ptr<Item>& selectedMeter() const { return meter_; }
    const std::optional<LevelMeterSensor>& selectedProbe() const { return probe_; }
    ChoiceCard* meterCard() const { return meterCard_; }
    ChoiceCard* probeCard() const { return probeCard_; }
    QWidget* noProbeCard() const { return noProbe_; }
    QLabel* sentence() const { return sentence_; }
    NotChangeInCertainTimeWidget* notChanged() const;
    void pickMeter(const std::shared_ptr<Item>& meter);
    void pickProbe(const LevelMeterSensor& probe);

protected:
    bool confirming() override;

private:
    // Chooses the meter's first probe, or none, and writes it into the record.
    void takeFirstProbe();
    void redraw();
    // The selected meter's probes; none without a meter.
    std::vector<LevelMeterSensor> probes() const;

    LevelMeterCondition& record_;
    std::shared_ptr<Item> meter_;
    std::optional<LevelMeterSensor> probe_;
    ChoiceCard* meterCard_ = nullptr;
    ChoiceCard* probeCard_ = nullptr;
    QWidget* noProbe_ = nullptr;
    QLabel* sentence_ = nullptr;
    NotChangedSlot* notChanged_ = nullptr;
};

} // namespace halvoro
