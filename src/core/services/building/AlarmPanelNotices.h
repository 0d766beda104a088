#pragma once

#include <QObject>

namespace halvoro {

class Auth;
class Snackbar;

// What the alarm panels of the signed-in account tell the user, in the snackbar and in the
// panel's own words: armed, disarmed, and why a panel did not arm. It hears the panels of every
// account signed in to `auth`, whichever screen is open.
class AlarmPanelNotices : public QObject {
    Q_OBJECT

public:
    // Both outlive it.
    AlarmPanelNotices(const Auth& auth, const Snackbar& snackbar);

private:
    void hearPanels();

    const Auth& auth_;
    const Snackbar& snackbar_;
};

} // namespace halvoro
