#pragma once

#include "core/services/buildingsettings/BoardWifiService.h"
#include "ui/buildingsettings/BuildingSettingsDialog.h"
#include "ui/buildingsettings/wifi/ManualConnectionDialog.h"

#include <QAbstractButton>

namespace halvoro {
namespace settings {

// One network a board sees: its signal in four bands over -100 to 0 dBm, its name, and a lock
// when it is secured. A tap asks for the pass phrase (at least 8 characters) of a secured
// network, or whether to join an open one, and joins `board` to it.
class WifiItemView : public QAbstractButton {
    Q_OBJECT
public:
    WifiItemView(WifiItem network, KnxDevice& board, const ManualConnectionParts& parts);

    // The signal shown: never below -100.
    int signal() const { return network_.signal; }
    // How many of the four bands are lit.
    int bands() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void tapped();

    WifiItem network_;
    KnxDevice& board_;
    ManualConnectionParts parts_;
};

// What the page of a board's Wi-Fi shows and where its dialogs open.
struct BoardWifiPage {
    const BoardWifiState& state;
    // The board the networks join; none: no networks are listed.
    KnxDevice* board;
    ManualConnectionParts manual;
    QWidget* over;
    // The board's text until it has answered.
    QString boardPlaceholder;
    std::function<void()> editDefault;
};

// The network a board keeps, whether and where it is connected, and the networks it sees.
QWidget* boardWifiPage(const BoardWifiPage& page);

// Asks whether to disconnect from Wi-Fi; Ok runs `disconnect`.
void confirmWifiDisconnect(QWidget* over, Language language, const ThemeColors& theme,
                           std::function<void()> disconnect);

// The main board's Wi-Fi: the network it keeps, whether and where it is connected, and the
// networks it sees. Opening the tab asks the board; so does refresh. Only the administrator has
// it.
class WifiTab : public SettingsTab {
    Q_OBJECT
public:
    WifiTab(std::shared_ptr<Building> building, BuildingSettingsDialog& dialog);

    QString title() const override;
    QList<QWidget*> leftBar() override;
    QWidget* mainPage() override;

    const BoardWifiState& state() const { return state_; }
    void refresh();
    // Asks first, then disconnects the main board.
    void disconnectBoard();
    void editDefaultNetwork();

private:
    ManualConnectionParts manualParts() const;

    BoardWifiState state_;
};

} // namespace settings
} // namespace halvoro
