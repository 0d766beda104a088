#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <string>

namespace halvoro {

class Gsm;
class Snackbar;
class VoiceRecorder;

// What the GSM dialog shows and does. One lives as long as the window, so the last typed USSD
// code and the operator row survive closing the dialog and carry over to another module's.
class GsmDialogController : public QObject {
    Q_OBJECT
public:
    // Keeps a module's number on the server.
    using NumberEdit =
        std::function<void(const std::shared_ptr<Gsm>& gsm, const std::string& number)>;

    GsmDialogController(const Snackbar& snackbar, NumberEdit editNumber);

    // Shows `gsm` from now on and redraws.
    void updateGsm(const std::shared_ptr<Gsm>& gsm);
    std::shared_ptr<Gsm> shownItem() const { return shown_.lock(); }

    const QString& lastTypedUssd() const { return lastTypedUssd_; }
    // A code the user typed: kept for the button and sent.
    void typeUssd(const QString& code);
    bool operatorRowShown() const { return operatorRowShown_; }
    void showOperatorRow(bool shown);

    // Tells the user to wait and sends the code.
    void sendUssd(const std::string& code, bool cancel);
    // The SIM's number, kept on the server.
    void saveNumber(const std::string& number);
    void toggleActive(bool active);
    // The first voice recorder of the shown module's board; null when none or no board.
    std::shared_ptr<VoiceRecorder> voiceRecorder() const;
    bool hasVoiceRecorder() const { return voiceRecorder() != nullptr; }

Q_SIGNALS:
    void redraw();

private:
    const Snackbar& snackbar_;
    NumberEdit editNumber_;
    std::weak_ptr<Gsm> shown_;
    QString lastTypedUssd_;
    bool operatorRowShown_ = false;
};

} // namespace halvoro
