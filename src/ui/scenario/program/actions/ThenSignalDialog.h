#pragma once

#include "ui/scenario/program/ThenDialog.h"

class QButtonGroup;
class QPushButton;

namespace halvoro {

class ThenSignal;

// The signal item and the status an action reports on it. No item kind is a signal item, so
// only a stored program brings this action: its item is kept and shown by its id, and the item
// list offers none. Pressing a status writes it at once. Its labels are Persian in every language.
class ThenSignalDialog : public ThenDialog {
    Q_OBJECT
public:
    ThenSignalDialog(ThenSignal& then, const Parts& parts);
    // 400 by 200.
    QSizeF dialogSize(QSizeF window) const override;
    QPushButton* signalButton() const { return signal_; }
    // Success, error and warning.
    QPushButton* statusButton(int position) const;

private:
    void redraw();

    ThenSignal& record_;
    QPushButton* signal_;
    QButtonGroup* statuses_;
};

} // namespace halvoro
