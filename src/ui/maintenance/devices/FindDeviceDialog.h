#pragma once

#include "core/services/devices/DeviceMaintenance.h"
#include "ui/buildingsettings/wifi/ManualConnectionDialog.h"

#include <QUrl>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QVBoxLayout;

namespace halvoro {

// What the board search takes from the window.
struct FindDeviceParts {
    DeviceMaintenance& devices;
    ManualConnectionParts manual;
    // The maker's web site, host of the boards' registration links.
    std::string webSite;
    // Opens a link with the system's handler; false when it could not.
    std::function<bool(const QUrl&)> openLink;
    // The application's error hook.
    std::function<void(const QString&)> raiseError;
};

// "Add Device": searches the local network for boards and lists each board that answers, once
// per uid. A board that is free or the user's own may be registered through its link and given
// a modem's network.
class FindDeviceDialog : public BaseDialogStructure {
    Q_OBJECT
public:
    explicit FindDeviceDialog(FindDeviceParts parts);
    static FindDeviceDialog* open(QWidget* from, FindDeviceParts parts);

    const FoundBoards& found() const { return found_; }
    // Searches again; boards already listed stay and are not added twice.
    void search();
    // Opens the network of a found board that is free or the user's own, given to that board
    // alone; null for any other.
    ManualConnectionDialog* connectToModem(const FoundBoard& found);

private:
    FindDeviceDialog(FindDeviceParts parts, QWidget* body, QWidget* bar);
    void redraw();
    QWidget* card(const FoundBoard& found);
    void registerBoard(const Json& reply);

    FindDeviceParts parts_;
    FoundBoards found_;
    QVBoxLayout* list_;
    // The boards made from replies for the modem dialog: they live as long as this dialog.
    std::vector<std::unique_ptr<KnxDevice>> madeBoards_;
};

} // namespace halvoro
