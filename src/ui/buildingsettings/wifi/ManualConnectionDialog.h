#pragma once

#include "core/services/buildingsettings/BoardWifiService.h"
#include "core/support/l10n/Language.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <QPointer>

class QCheckBox;
class QPainter;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace halvoro {

class Clock;
class KnxDevice;
class Snackbar;
struct ThemeColors;

// A padlock of `ink` whose body fills `body`, its shackle above: a secured network.
void paintWifiPadlock(QPainter& painter, const QRect& body, const QColor& ink);

// What the manual connection takes from the window.
struct ManualConnectionParts {
    BoardWifiService& wifi;
    const Snackbar& snackbar;
    Clock& clock;
    const ThemeColors& theme;
    Language language;
};

// A network name, pass phrase and security mode typed by hand and sent to `board` (and, given
// one, to the building's main board). A pass phrase it was opened with is never shown: it must
// be cleared first. The button waits 2 s for the board to say it joined; then the dialog closes
// with "done successfully", or stays open to be tried again.
class ManualConnectionDialog : public BaseDialogStructure {
    Q_OBJECT
public:
    // How long the button waits for the board's word.
    static constexpr int kWaitMs = 2000;

    ManualConnectionDialog(const QString& ssid, const QString& password, KnxDevice& board,
                           KnxDevice* mainBoard, const ManualConnectionParts& parts);

    // Opens it over `from`.
    static ManualConnectionDialog* open(QWidget* from, const QString& ssid, const QString& password,
                                        KnxDevice& board, KnxDevice* mainBoard,
                                        const ManualConnectionParts& parts);

    ManualWifiEntry entry() const;
    bool waiting() const { return waiting_; }
    bool obscured() const { return obscured_; }
    QLineEdit* ssidField() const { return ssid_; }
    QLineEdit* passwordField() const { return password_; }
    QComboBox* securityChoice() const { return security_; }
    QCheckBox* useMainSettings() const { return useMain_; }
    QToolButton* eyeButton() const { return eye_; }
    QPushButton* confirmButton() const { return confirm_; }

private:
    ManualConnectionDialog(const QString& ssid, const QString& password, KnxDevice& board,
                           KnxDevice* mainBoard, const ManualConnectionParts& parts, QWidget* body,
                           QWidget* bar);
    void confirm();
    void connectToWifi();
    void refresh();
    void toggleEye();

    KnxDevice& board_;
    KnxDevice* mainBoard_;
    ManualConnectionParts parts_;
    QLineEdit* ssid_;
    QLineEdit* password_;
    QComboBox* security_;
    QCheckBox* useMain_ = nullptr;
    QToolButton* eye_;
    QPushButton* confirm_;
    QWidget* ssidRow_;
    QWidget* passwordRow_;
    QWidget* securityRow_;
    QWidget* spinner_;
    bool obscured_ = true;
    bool revealAllowed_ = false;
    bool waiting_ = false;
};

} // namespace halvoro
