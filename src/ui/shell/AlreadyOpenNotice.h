#pragma once

#include "core/support/l10n/AppLocalizations.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace halvoro {

// What a second start shows while the application already runs in another window: a small
// dialog with the sign of a window opened elsewhere, a title, the advice to use that window,
// and a button that closes it (and with it this copy).
class AlreadyOpenNotice : public QDialog {
    Q_OBJECT
public:
    explicit AlreadyOpenNotice(const AppLocalizations& texts, QWidget* parent = nullptr);
    QPushButton* closeButton() const { return closeButton_; }
    QLabel* title() const { return title_; }

private:
    QLabel* title_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};

} // namespace halvoro
