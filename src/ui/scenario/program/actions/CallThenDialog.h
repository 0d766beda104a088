#pragma once

#include "ui/scenario/program/ThenDialog.h"

#include <memory>

class QLabel;
class QPushButton;
class QToolButton;

namespace halvoro {

class Item;
class PhoneNumberField;
class ThenCall;
class ToggleButtons;
class VoiceRecorder;

// Who a call action phones (a building user or a typed number), by which GSM module, and which
// recording of the voice recorder on that module's board it plays. The toggle, the pickers and
// the bins write at once; the typed number only on done. Done always shows.
class CallThenDialog : public ThenDialog {
    Q_OBJECT
public:
    CallThenDialog(ThenCall& then, const Parts& parts);
    // min(0.9 W, 350) by min(0.9 H, 280), 100 higher when the module's board has a recorder.
    QSizeF dialogSize(QSizeF window) const override;

    ToggleButtons* toggle() const { return toggle_; }
    QWidget* userRow() const { return userRow_; }
    QPushButton* userButton() const { return userButton_; }
    QToolButton* userBin() const { return userBin_; }
    QWidget* numberRow() const { return numberRow_; }
    PhoneNumberField* number() const { return number_; }
    QPushButton* simButton() const { return simButton_; }
    QWidget* recordingRow() const { return recordingRow_; }
    QPushButton* recordingButton() const { return recordingButton_; }
    QToolButton* recordingBin() const { return recordingBin_; }

    // The record's GSM module; null when the building has none of its id.
    std::shared_ptr<Item> sim() const;
    // The first voice recorder on the module's board; null when there is none.
    std::shared_ptr<VoiceRecorder> recorder() const;

protected:
    bool confirming() override;

private:
    void chooseSim(const std::shared_ptr<Item>& sim);
    void pickRecording();
    void redraw();

    ThenCall& record_;
    ToggleButtons* toggle_;
    QWidget* userRow_;
    QPushButton* userButton_;
    QToolButton* userBin_;
    QWidget* numberRow_;
    PhoneNumberField* number_;
    QPushButton* simButton_;
    QWidget* recordingRow_;
    QPushButton* recordingButton_;
    QToolButton* recordingBin_;
};

} // namespace halvoro
