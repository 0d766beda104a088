#pragma once

#include "core/services/devices/BluetoothAccessService.h"
#include "core/support/l10n/Language.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <functional>

class QLineEdit;
class QPushButton;

namespace halvoro {

struct ThemeColors;

// What the Bluetooth access request takes from the window.
struct BluetoothRequestParts {
    BluetoothAccessService& service;
    const ThemeColors& theme;
    Language language;
};

// A user asks for the Bluetooth of a music player: the person at the application approves by
// typing the code the board sent the user (at most six digits), or refuses. Either answer goes
// to the board that asked; closing the frame answers nothing. `onDone` runs once, however the
// dialog goes.
class BluetoothRequestDialog : public BaseDialogStructure {
    Q_OBJECT
public:
    BluetoothRequestDialog(BluetoothAccessRequest request, const BluetoothRequestParts& parts,
                           std::function<void()> onDone);
    ~BluetoothRequestDialog() override;

    static BluetoothRequestDialog* open(QWidget* from, BluetoothAccessRequest request,
                                        const BluetoothRequestParts& parts,
                                        std::function<void()> onDone);

    // The question, Persian in every language: who asks for the Bluetooth of which player.
    static QString question(const BluetoothAccessRequest& request);

    QLineEdit* codeField() const { return code_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    BluetoothRequestDialog(BluetoothAccessRequest request, const BluetoothRequestParts& parts,
                           std::function<void()> onDone, QWidget* body);
    void approve();
    void refuse();
    void done();

    BluetoothAccessRequest request_;
    BluetoothAccessService& service_;
    std::function<void()> onDone_;
    QLineEdit* code_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

} // namespace halvoro
