#pragma once

#include "ui/items/common/FollowsItems.h"
#include "ui/items/common/ItemDialog.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <functional>
#include <memory>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTabWidget;

namespace halvoro {

class Gsm;
class GsmDialogController;
class RecorderBackend;
class SignalBars;
class ToggleSwitch;
class VoiceRecorderGsmWidgetRecord;

// The control of a GSM module: the SIM's activation, its number on the server, its internet
// use, USSD codes and the operators' charge inquiries with the last answer; beside them, on a
// second tab, the voice recordings when the module's board has a voice recorder. It redraws
// when the module or its controller changes.
class GsmDialog : public FollowsItems<BaseDialogStructure> {
    Q_OBJECT
public:
    struct Parts {
        std::shared_ptr<Gsm> gsm;
        GsmDialogController& controller;
        ItemDialogContext context;
        // The backend of the voice recording tab.
        std::function<std::unique_ptr<RecorderBackend>()> makeRecorderBackend;
        // Null: no help button.
        std::function<void(const std::string& tag)> showHelp{};
    };

    explicit GsmDialog(Parts parts);

    // Null without a voice recorder on the board.
    QTabWidget* tabs() const { return tabs_; }
    VoiceRecorderGsmWidgetRecord* recorderSection() const { return recorder_; }
    QWidget* mainSection() const { return main_; }
    QLabel* operatorName() const { return operator_; }
    SignalBars* signal() const { return signal_; }
    // Shown only once the SIM's activation is known.
    QCheckBox* activation() const { return activation_; }
    // The cards that wait for an active SIM.
    QWidget* gatedCards() const { return gated_; }
    QPushButton* numberButton() const { return number_; }
    QAbstractButton* deleteNumberButton() const { return deleteNumber_; }
    ToggleSwitch* internetSwitch() const { return internet_; }
    QPushButton* ussdButton() const { return ussd_; }
    QPushButton* chargeInquiryButton() const { return chargeInquiry_; }
    // The back arrow and the Irancell, MCI and Rightel logos, in that order.
    QList<QAbstractButton*> operatorRowButtons() const { return operatorButtons_; }
    QStackedWidget* ussdForms() const { return ussdForms_; }
    QLabel* answer() const { return answer_; }

private:
    struct Controls;
    GsmDialog(Parts parts, Controls controls);
    QWidget* makeMainSection();
    void redraw() override;

    std::shared_ptr<Gsm> gsm_;
    GsmDialogController& controller_;
    ItemDialogContext context_;
    QLabel* operator_;
    SignalBars* signal_;
    QTabWidget* tabs_ = nullptr;
    VoiceRecorderGsmWidgetRecord* recorder_ = nullptr;
    QWidget* main_ = nullptr;
    QCheckBox* activation_ = nullptr;
    QWidget* activationCard_ = nullptr;
    QWidget* gated_ = nullptr;
    QPushButton* number_ = nullptr;
    QAbstractButton* deleteNumber_ = nullptr;
    ToggleSwitch* internet_ = nullptr;
    QPushButton* ussd_ = nullptr;
    QPushButton* chargeInquiry_ = nullptr;
    QList<QAbstractButton*> operatorButtons_;
    QStackedWidget* ussdForms_ = nullptr;
    QLabel* answer_ = nullptr;
};

} // namespace halvoro
