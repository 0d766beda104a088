#pragma once

#include "core/services/TouchPanelRegistrationProtocol.h"
#include "core/support/l10n/AppLocalizations.h"

#include <QWidget>

#include <functional>

class QBoxLayout;

namespace halvoro {

// A wall panel's registration: its QR link and identity, or "waiting for data" until it has a
// uid. While the page is open it answers the installer's registration messages, and a write
// redraws it; a write that gives the panel its board id runs `onRegistered` (the start-up goes
// on: the panel's certificate is asked for next).
class TouchPanelRegistrationPage : public QWidget {
    Q_OBJECT

public:
    // `registrationHost`: the host of the registration web page the QR link opens.
    TouchPanelRegistrationPage(const AppLocalizations& texts,
                               TouchPanelRegistrationProtocol::Parts parts,
                               QString registrationHost, std::function<void()> onRegistered,
                               QWidget* parent = nullptr);
    ~TouchPanelRegistrationPage() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void redraw();

    AppLocalizations texts_;
    TouchPanelRegistrationProtocol protocol_;
    const TouchPanelRegistration& registration_;
    QString registrationHost_;
    std::function<void()> onRegistered_;
    QWidget* content_ = nullptr;
};

} // namespace halvoro
