#pragma once

#include "core/services/buildingsettings/BoardWifiService.h"
#include "ui/buildingsettings/wifi/ManualConnectionDialog.h"

namespace halvoro {

// The Wi-Fi of one board of a building: the page of the building settings' Wi-Fi tab aimed at
// that board. Only that board's replies change it; disconnecting tells the board and the main
// board, each both ways.
class DeviceWifiDialog : public BaseDialogStructure {
    Q_OBJECT
public:
    // The turn of the refresh icon.
    static constexpr int kTurnMs = 2000;

    DeviceWifiDialog(KnxDevice& board, KnxDevice* mainBoard, const ManualConnectionParts& parts);
    static DeviceWifiDialog* open(QWidget* from, KnxDevice& board, KnxDevice* mainBoard,
                                  const ManualConnectionParts& parts);

    const BoardWifiState& state() const { return state_; }
    void refresh();
    // Asks first.
    void disconnectBoard();
    void editDefaultNetwork();

private:
    DeviceWifiDialog(KnxDevice& board, KnxDevice* mainBoard, const ManualConnectionParts& parts,
                     QWidget* body, QWidget* bar);
    void redraw();
    // Says the user may not reach the board's Wi-Fi.
    void refused() const;

    KnxDevice& board_;
    KnxDevice* mainBoard_;
    ManualConnectionParts parts_;
    BoardWifiState state_;
    QWidget* body_;
};

} // namespace halvoro
