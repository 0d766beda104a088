#pragma once

#include "core/support/Json.h"
#include "ui/items/common/ItemDialog.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <QRegularExpression>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QBoxLayout;
class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;
class QVariantAnimation;
class QVBoxLayout;

namespace halvoro {

class MusicPlayer;
class TextRowButton;

// A device paired with a player, and the sound area it plays in.
struct BluetoothDevice {
    std::string name;
    std::string address;
    std::int64_t source = 0;
};

// A player's Bluetooth configuration as it reported it.
struct BluetoothConfig {
    std::string pin;
    std::string name;
    std::vector<BluetoothDevice> devices;
    // Pairing needs the PIN.
    bool secure = true;

    // The configuration of a reply holding "pin", "name" and "devices" ("isSecure", else
    // "secure", else true); none for any other reply, or one that cannot be read.
    static std::optional<BluetoothConfig> fromReply(const Json& reply);
};

// One sound area a paired device can play in.
struct BluetoothMusicRegions {
    std::int64_t source = 0;
    std::string name;
};

// The Bluetooth name, PIN, pairing and paired devices of a player. Every change is a command to
// the player; what shows changes only once the player has answered it and reported anew.
class BluetoothConfigDialog : public BaseDialogStructure {
    Q_OBJECT
public:
    static constexpr int kRefreshTurnMs = 1500;

    BluetoothConfigDialog(std::shared_ptr<MusicPlayer> player, const ItemDialogContext& context);
    ~BluetoothConfigDialog() override;

    // The screen's size, at most 400 × 800.
    static QSizeF dialogSize(QSizeF window);
    QRect placement(QSize area) const override;
    // What a new PIN must end with: six digits.
    static const QRegularExpression& pinPattern();
    // The sound areas of the player's board: one per player on it (its port - 1, its name), in
    // the building's order, then all of them together (2, their names joined).
    static std::vector<BluetoothMusicRegions> getRegions(const MusicPlayer& player);
    // The name of a device's sound area: all of them for 2 or more; "Unknown" for no area.
    static QString getSelectedRegionName(const std::vector<BluetoothMusicRegions>& regions,
                                         std::int64_t source, Language language);

    // Asks the player for its configuration.
    void loadConfig();
    // One Bluetooth reply of the player: a configuration shows; a change done asks anew.
    void updateView(const Json& reply);

    const std::optional<BluetoothConfig>& config() const { return config_; }
    QToolButton* refreshButton() const { return refresh_; }
    // Their texts shrink to fit when they stand side by side.
    TextRowButton* pinButton() const { return pin_; }
    TextRowButton* nameButton() const { return name_; }
    QPushButton* withoutPinButton() const { return withoutPin_; }
    QCheckBox* withoutPinCheck() const { return withoutPinCheck_; }
    QLabel* devicesTitle() const { return devicesTitle_; }
    // One per paired device, in the reported order.
    const std::vector<QPushButton*>& deviceRows() const { return deviceRows_; }
    const std::vector<QToolButton*>& deleteButtons() const { return deleteButtons_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Parts;
    BluetoothConfigDialog(std::shared_ptr<MusicPlayer> player, const ItemDialogContext& context,
                          Parts parts);
    void redraw();
    void askPin();
    void askName();
    void toggleSecurity();
    void chooseArea(const BluetoothDevice& device);
    void confirmRemove(const BluetoothDevice& device);

    std::shared_ptr<MusicPlayer> player_;
    ItemDialogContext context_;
    std::optional<BluetoothConfig> config_;
    QToolButton* refresh_;
    QVariantAnimation* turn_;
    QBoxLayout* buttons_;
    TextRowButton* pin_;
    TextRowButton* name_;
    QPushButton* withoutPin_;
    QCheckBox* withoutPinCheck_;
    QLabel* withoutPinLabel_;
    QLabel* devicesTitle_;
    QVBoxLayout* deviceList_;
    std::vector<QPushButton*> deviceRows_;
    std::vector<QToolButton*> deleteButtons_;
};

// Opens the Bluetooth settings of `player` over the window of `from`.
BluetoothConfigDialog* openBluetoothSettings(QWidget* from, std::shared_ptr<MusicPlayer> player,
                                             const ItemDialogContext& context);

} // namespace halvoro
