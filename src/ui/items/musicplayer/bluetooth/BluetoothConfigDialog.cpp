/*
 * Shows a music player's Bluetooth settings and sends the changes the user makes. `config_` holds
 * the last configuration received, and the view is drawn from it alone. Changes go out as commands
 * through the player; answers come back to `updateView`, where a configuration replaces the old
 * one and a plain success leads to a new request. A change is therefore not shown until the player
 * reports it. The smaller dialogs opened from here keep a guarded pointer to this one, as their
 * answers may come after it has gone.
 */
#include "ui/items/musicplayer/bluetooth/BluetoothConfigDialog.h"

#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/protocol/audio/AudioBluetoothCommands.h"
#include "core/support/AppLogger.h"
#include "core/support/JsonRead.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/LineStart.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/ClearScrollArea.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/controls/TextRowButton.h"
#include "ui/toolkit/frames/ConfirmationDialog.h"
#include "ui/toolkit/frames/DialogForm.h"
#include "ui/toolkit/frames/RenameDialog.h"
#include "ui/toolkit/pickers/PickerDialog.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVariantAnimation>

#include <algorithm>

namespace halvoro {
namespace {

constexpr int kBluetoothIcon = 26;

QString bluetoothUnknown(Language language) {
    return textIn(language, "نامشخص", "Unknown", "Unknown");
}

QPushButton* bluetoothRowButton(const ThemeColors& theme) {
    auto* button = new QPushButton;
    theme.simpleButtonStyle.applyTo(*button);
    button->setMinimumHeight(50);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QLabel* bluetoothLabel(const ThemeColors& theme) {
    auto* label = new QLabel;
    label->setStyleSheet(QStringLiteral("color: %1;").arg(theme.textColor.name()));
    // Lets a press on the text reach the row button beneath it.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

// The three keys tell a configuration from other replies, such as the answer to a change. The
// result is whole or absent: if reading a value throws, the entire reply is dropped, so a
// half-read configuration never reaches the dialog.
std::optional<BluetoothConfig> BluetoothConfig::fromReply(const Json& reply) {
    if (!reply.is_object() || !reply.contains("pin") || !reply.contains("name") ||
        !reply.contains("devices"))
        return std::nullopt;
    try {
        BluetoothConfig config;
        config.pin = json::text(reply, "pin");
        config.name = json::text(reply, "name");
        // A null list leaves the configuration without devices, which is still a valid one.
        if (const Json* devices = json::optionalList(reply, "devices"))
            for (const Json& device : *devices)
                config.devices.push_back({json::text(device, "name"), json::text(device, "address"),
                                          json::integer(device, "source")});
        // The flag is read from either of two keys, `isSecure` first, and as a boolean or an
        // integer, so `true` and 1 mean the same. If it is absent or of another type, `secure`
        // keeps its default.
        const Json* secure = json::find(reply, "isSecure");
        if (!secure) secure = json::find(reply, "secure");
        if (secure && secure->is_boolean())
            config.secure = secure->get<bool>();
        else if (secure && secure->is_number_integer())
            config.secure = secure->get<std::int64_t>() != 0;
        return config;
    } catch (const std::exception& error) {
        AppLogger::d(QStringLiteral("Bluetooth configuration dropped: %1").arg(error.what()));
        return std::nullopt;
    }
}

// The widgets the base class needs in its own constructor, before this class has any members. The
// first constructor creates them and the second hands them to the base, then keeps what it needs.
struct BluetoothConfigDialog::Parts {
    QWidget* body;
    QToolButton* refresh;
};

BluetoothConfigDialog::BluetoothConfigDialog(std::shared_ptr<MusicPlayer> player,
                                             const ItemDialogContext& context)
    : BluetoothConfigDialog(
          std::move(player), context,
          Parts{new QWidget,
                symbolButton(Symbol::Refresh, context.theme.textColor, kBluetoothIcon, {})}) {}

// The body goes into the scroll area empty; its layout and contents are added below. The order at
// the end matters: listen for replies, draw the unknown state, then send the first request.
BluetoothConfigDialog::BluetoothConfigDialog(std::shared_ptr<MusicPlayer> player,
                                             const ItemDialogContext& context, Parts parts)
    : BaseDialogStructure(clearScrollArea(parts.body),
                          Options{.title = textIn(context.language, "تنظیمات بلوتوث",
                                                  "Bluetooth Settings", "Bluetooth Settings"),
                                  .leftBar = {withTrailingGap(parts.refresh)}},
                          context.theme),
      player_(std::move(player)), context_(context), refresh_(parts.refresh),
      turn_(new QVariantAnimation(this)) {
    const ThemeColors& theme = context.theme;
    const Language language = context.language;
    auto* column = new QVBoxLayout(parts.body);
    column->setContentsMargins(12, 8, 12, 12);
    column->setSpacing(10);

    buttons_ = new QBoxLayout(QBoxLayout::TopToBottom);
    buttons_->setSpacing(10);
    // Both buttons start without text; `redraw` fills them in.
    for (TextRowButton** button : {&pin_, &name_}) {
        *button = new TextRowButton({}, 14, 15, theme.textColor);
        theme.simpleButtonStyle.applyTo(**button);
    }
    withoutPin_ = bluetoothRowButton(theme);
    auto* withoutPinRow = new QHBoxLayout(withoutPin_);
    withoutPinCheck_ = new QCheckBox;
    withoutPinLabel_ = bluetoothLabel(theme);
    withoutPinLabel_->setText(textIn(language, "بدون رمز", "Ithout Pin", "Ithout Pin"));
    withoutPinRow->addWidget(withoutPinCheck_);
    withoutPinRow->addWidget(withoutPinLabel_, 1);
    // A push button's size hint counts its own text and icon, not the widgets laid out inside it.
    // Without this width the tick box and its text could be squeezed when the buttons stand side
    // by side.
    withoutPin_->setMinimumWidth(withoutPinRow->sizeHint().width());
    for (QPushButton* button : std::initializer_list<QPushButton*>{pin_, name_, withoutPin_})
        buttons_->addWidget(button);
    column->addLayout(buttons_);
    connect(pin_, &QPushButton::clicked, this, [this] { askPin(); });
    connect(name_, &QPushButton::clicked, this, [this] { askName(); });
    connect(withoutPin_, &QPushButton::clicked, this, [this] { toggleSecurity(); });
    // The tick box keeps its presses from the row, so it needs a connection of its own. It has to
    // be `clicked`: `toggled` would also fire when `redraw` sets the tick, and so send a command
    // for a mere report.
    connect(withoutPinCheck_, &QCheckBox::clicked, this, [this] { toggleSecurity(); });

    devicesTitle_ = bluetoothLabel(theme);
    devicesTitle_->setText(textIn(language, "لیست دستگاه های متصل شده", "List of connected devices",
                                  "List of connected devices"));
    // Appended to the sheet already there, because setting a new one would drop the text colour.
    devicesTitle_->setStyleSheet(devicesTitle_->styleSheet() +
                                 QStringLiteral("font-weight: bold;"));
    devicesTitle_->setAlignment(lineStart(*devicesTitle_));
    column->addWidget(devicesTitle_);
    deviceList_ = new QVBoxLayout;
    deviceList_->setSpacing(8);
    column->addLayout(deviceList_);
    // Takes up the spare height, so the rows stay together at the top.
    column->addStretch(1);

    // The refresh icon turns once from the start at each press.
    turn_->setDuration(kRefreshTurnMs);
    turn_->setStartValue(0.0);
    turn_->setEndValue(360.0);
    // Each step turns a fresh copy of the symbol rather than the icon on show, so the smoothing
    // does not add up over the turn.
    connect(turn_, &QVariantAnimation::valueChanged, this, [this](const QVariant& angle) {
        QPixmap turned(kBluetoothIcon, kBluetoothIcon);
        turned.fill(Qt::transparent);
        QPainter painter(&turned);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The painter rotates about its origin. The picture's middle, (13, 13) for 26 pixels, is
        // moved there, and the picture is moved back after the turn.
        painter.translate(kBluetoothIcon / 2.0, kBluetoothIcon / 2.0);
        painter.rotate(angle.toDouble());
        painter.translate(-kBluetoothIcon / 2.0, -kBluetoothIcon / 2.0);
        painter.drawPixmap(0, 0,
                           symbolIcon(Symbol::Refresh, context_.theme.textColor, kBluetoothIcon)
                               .pixmap(kBluetoothIcon, kBluetoothIcon));
        // The painter has to let go of the pixmap before an icon is made from it.
        painter.end();
        refresh_->setIcon(QIcon(turned));
    });
    connect(refresh_, &QToolButton::clicked, this, [this] {
        // Starting an animation that is already running does nothing, so a press in mid-turn needs
        // the stop to begin again.
        turn_->stop();
        turn_->start();
        loadConfig();
    });

    // The dialog is the receiver, so the connection ends with it even though the player lives on.
    connect(player_.get(), &MusicPlayer::bluetoothConfigReplied, this,
            &BluetoothConfigDialog::updateView);
    redraw();
    loadConfig();
}

BluetoothConfigDialog::~BluetoothConfigDialog() = default;

QSizeF BluetoothConfigDialog::dialogSize(QSizeF window) {
    // A window of 360 by 640 is filled; one of 1280 by 720 gives 400 by 720.
    return {std::min(window.width(), 400.0), std::min(window.height(), 800.0)};
}

QRect BluetoothConfigDialog::placement(QSize area) const {
    return placed(area, dialogSize(area));
}

const QRegularExpression& BluetoothConfigDialog::pinPattern() {
    static const QRegularExpression pattern(QStringLiteral("[0-9]{6}$"));
    return pattern;
}

// Lists one area for each music player on this player's board, in the building's order, and then
// one for all of them together. `getSelectedRegionName` relies on that entry being last, and
// `chooseArea` on its being counted. Without a building or a board the list is empty; otherwise it
// holds at least the last entry.
std::vector<BluetoothMusicRegions> BluetoothConfigDialog::getRegions(const MusicPlayer& player) {
    std::vector<BluetoothMusicRegions> regions;
    const Building* building = player.getBuilding();
    const KnxDevice* board = player.getDevice();
    if (!building || !board) return regions;
    std::string all;
    for (const std::shared_ptr<MusicPlayer>& other : building->getMusicPlayers()) {
        const KnxDevice* otherBoard = other->getDevice();
        // Boards are matched by `uid`, and players without a board are left out.
        if (!otherBoard || otherBoard->uid != board->uid) continue;
        // An area's source is the player's `on` less one, so 1 becomes 0 and 2 becomes 1. The
        // commands' `port` takes `on` unchanged; the two must not be mixed up.
        regions.push_back({other->on - 1, other->name()});
        // The separator goes in only once there is a name before it: two players A and B give "A و
        // B".
        all += (all.empty() ? "" : " و ") + other->name();
    }
    regions.push_back({COMM_AUDIO_BT_MODIFY_DEVICE::kAllPlayers, all});
    return regions;
}

QString
BluetoothConfigDialog::getSelectedRegionName(const std::vector<BluetoothMusicRegions>& regions,
                                             std::int64_t source, Language language) {
    // Any source from `kAllPlayers` upwards means all players, so the last entry is taken without
    // comparing its number.
    if (source >= COMM_AUDIO_BT_MODIFY_DEVICE::kAllPlayers && !regions.empty())
        return QString::fromStdString(regions.back().name);
    for (const BluetoothMusicRegions& region : regions)
        if (region.source == source) return QString::fromStdString(region.name);
    // Reached when no area has this source, and also when the list is empty, as it is for a player
    // without a building or board.
    return bluetoothUnknown(language);
}

// Only sends the request. The answer arrives later at `updateView` through the player's signal,
// and until then the view keeps what it has.
void BluetoothConfigDialog::loadConfig() {
    COMM_AUDIO_BT_CONFIG_REQUEST request;
    request.port = player_->on;
    player_->sendCommand(request);
}

// A configuration is tried first, then a success, which is an integer `r` of 0. Any other reply
// leaves `config_` as it was, and the redraw shows the last known state again.
void BluetoothConfigDialog::updateView(const Json& reply) {
    if (auto config = BluetoothConfig::fromReply(reply)) {
        config_ = std::move(config);
    } else if (const Json* result = json::find(reply, "r");
               result && result->is_number_integer() && result->get<std::int64_t>() == 0) {
        // A change was done: what shows is what the player has now.
        loadConfig();
    }
    redraw();
}

// May run any number of times: the three buttons stay and get new texts, while the device rows are
// deleted and made again. An empty password or name reads as unknown, like one that has not
// arrived yet.
void BluetoothConfigDialog::redraw() {
    const Language language = context_.language;
    const QString unknown = bluetoothUnknown(language);
    const QString pin =
        config_ && !config_->pin.empty() ? QString::fromStdString(config_->pin) : unknown;
    const QString name =
        config_ && !config_->name.empty() ? QString::fromStdString(config_->name) : unknown;
    // "Password : 123456" reads in its own language's direction, also in an Arabic window.
    const auto showText = [](TextRowButton* button, const QString& text) {
        button->label()->setText(inOwnDirection(text));
        button->setAccessibleName(text);
    };
    showText(pin_, textIn(language, "کلمه عبور", "Password", "Password") + QStringLiteral(" : ") +
                       inOwnDirection(pin));
    showText(name_, textIn(language, "نام دستگاه", "Device Name", "Device Name") +
                        QStringLiteral(" : ") + inOwnDirection(name));
    // Each of these changes starts from a value in the configuration, so without one there is
    // nothing to press.
    for (QPushButton* button : std::initializer_list<QPushButton*>{pin_, name_, withoutPin_})
        button->setEnabled(config_.has_value());
    // The box stands for "no password", the reverse of `secure`; it is clear while nothing is
    // known.
    withoutPinCheck_->setChecked(config_ && !config_->secure);

    // Deleting a row takes its labels and delete button with it and removes it from the layout.
    // Both lists have to be emptied along with the rows, or they would keep pointers to deleted
    // widgets.
    for (QPushButton* row : deviceRows_)
        delete row;
    deviceRows_.clear();
    deleteButtons_.clear();
    // Comes after the clearing, so no old rows stay behind when there is no configuration.
    if (!config_) return;
    const std::vector<BluetoothMusicRegions> regions = getRegions(*player_);
    for (const BluetoothDevice& device : config_->devices) {
        QPushButton* row = bluetoothRowButton(context_.theme);
        auto* line = new QHBoxLayout(row);
        // The handlers copy the device, because the one in the loop belongs to `config_` and goes
        // when the next configuration replaces it.
        QToolButton* remove = symbolButton(Symbol::Delete, context_.theme.textColor, kBluetoothIcon,
                                           [this, device] { confirmRemove(device); });
        QLabel* deviceName = bluetoothLabel(context_.theme);
        deviceName->setText(QString::fromStdString(device.name));
        deviceName->setAlignment(lineStart(*deviceName));
        QLabel* area = bluetoothLabel(context_.theme);
        area->setText(getSelectedRegionName(regions, device.source, language));
        line->addWidget(remove);
        line->addWidget(deviceName, 1);
        line->addWidget(area);
        // The delete button takes its own presses, so the area choice opens from the rest of the
        // row only.
        connect(row, &QPushButton::clicked, this, [this, device] { chooseArea(device); });
        deviceList_->addWidget(row);
        deviceRows_.push_back(row);
        deleteButtons_.push_back(remove);
    }
}

void BluetoothConfigDialog::resizeEvent(QResizeEvent* event) {
    BaseDialogStructure::resizeEvent(event);
    // Side by side in a landscape window, one above the other in a portrait one.
    const QWidget* area = parentWidget();
    // The parent is measured, not the dialog: at most 400 wide, the dialog can be taller than it
    // is wide even in a landscape window. Without a parent the buttons are stacked.
    const bool landscape = area && area->width() > area->height();
    buttons_->setDirection(landscape ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

void BluetoothConfigDialog::askPin() {
    // The text to edit is taken from the configuration, so there has to be one.
    if (!config_) return;
    const Language language = context_.language;
    // Becomes null when this dialog is destroyed, so a late answer sends nothing.
    QPointer<BluetoothConfigDialog> self(this);
    DialogRoute::open(this,
                      new RenameDialog({.text = QString::fromStdString(config_->pin),
                                        .title = textIn(language, "کلمه عبور جدید را وارد کنید",
                                                        "Enter new password", "Enter new password"),
                                        .minLength = 0,
                                        .onSubmit =
                                            [self](const QString& pin) {
                                                if (self)
                                                    self->player_->sendCommand(
                                                        COMM_AUDIO_BT_CHANGE_PIN::withNewPin(
                                                            self->player_->on, pin.toStdString()));
                                            },
                                        .regExp = pinPattern(),
                                        .textDirection = Qt::LeftToRight,
                                        .unchangedNotice = {}},
                                       context_.snackbar, context_.theme));
}

// Goes the same way as `askPin`, but sets no pattern for the text. The button keeps the old name
// until a new configuration arrives.
void BluetoothConfigDialog::askName() {
    if (!config_) return;
    QPointer<BluetoothConfigDialog> self(this);
    DialogRoute::open(this, new RenameDialog({.text = QString::fromStdString(config_->name),
                                              .title = QStringLiteral("نام جدید را وارد کنید"),
                                              .minLength = 0,
                                              .onSubmit =
                                                  [self](const QString& name) {
                                                      if (!self) return;
                                                      COMM_AUDIO_BT_CHANGE_NAME rename;
                                                      // `on` is read when the name is submitted, not when
                                                      // the dialog opens.
                                                      rename.port = self->player_->on;
                                                      rename.name = name.toStdString();
                                                      self->player_->sendCommand(rename);
                                                  },
                                              .regExp = std::nullopt,
                                              .textDirection = Qt::LeftToRight,
                                              .unchangedNotice = {}},
                                             context_.snackbar, context_.theme));
}

// A press on the tick box has already flipped it by the time this runs, so the tick is put back
// before anything else, even without a configuration. A press on the row leaves the box alone, and
// putting it back then changes nothing.
void BluetoothConfigDialog::toggleSecurity() {
    // The tick follows the player's next report, not the press.
    withoutPinCheck_->setChecked(config_ && !config_->secure);
    if (!config_) return;
    // The command is built from the present password and the present state, not the wanted one.
    player_->sendCommand(
        COMM_AUDIO_BT_CHANGE_PIN::toggledSecurity(player_->on, config_->pin, config_->secure));
}

void BluetoothConfigDialog::chooseArea(const BluetoothDevice& device) {
    // The count includes the entry for all players: one player gives two entries and no choice,
    // two players give three and open the picker. A player without a board has an empty list and
    // also stops here.
    const std::vector<BluetoothMusicRegions> regions = getRegions(*player_);
    // One player alone and all of them together are the same area.
    if (regions.size() <= 2) return;
    QPointer<BluetoothConfigDialog> self(this);
    openDialog(
        this,
        new PickerDialog<BluetoothMusicRegions>(
            textIn(context_.language, "انتخاب ناحیه صوتی", "Select sound area",
                   "Select sound area"),
            regions,
            [](const BluetoothMusicRegions& region) { return QString::fromStdString(region.name); },
            [self, address = device.address](const BluetoothMusicRegions& region) {
                if (!self) return;
                COMM_AUDIO_BT_MODIFY_DEVICE modify;
                // `port` is the player the command goes through; `source` is the area chosen for
                // the device, which for the last entry is `kAllPlayers`.
                modify.port = self->player_->on;
                modify.address = address;
                modify.source = region.source;
                self->player_->sendCommand(modify);
            }),
        context_.theme);
}

// The device is named by its address alone, copied because the row and its data may be gone by the
// time the question is answered.
void BluetoothConfigDialog::confirmRemove(const BluetoothDevice& device) {
    QPointer<BluetoothConfigDialog> self(this);
    const AppLocalizations texts(context_.language);
    DialogRoute::open(this, new ConfirmationDialog(
                                textIn(context_.language, "آیا از حذف اطمینان دارید؟",
                                       "Are you sure to delete?", "Are you sure to delete?"),
                                [self, address = device.address](bool yes) {
                                    // A refusal ends here. After a yes the row still stays until a
                                    // configuration without the device comes in.
                                    if (!self || !yes) return;
                                    COMM_AUDIO_BT_REMOVE_DEVICE remove;
                                    remove.port = self->player_->on;
                                    remove.address = address;
                                    self->player_->sendCommand(remove);
                                },
                                texts, context_.theme));
}

BluetoothConfigDialog* openBluetoothSettings(QWidget* from, std::shared_ptr<MusicPlayer> player,
                                             const ItemDialogContext& context) {
    // The constructor already sends the first request, so the configuration may be on its way
    // before the dialog is shown.
    auto* dialog = new BluetoothConfigDialog(std::move(player), context);
    DialogRoute::open(from, dialog);
    return dialog;
}

} // namespace halvoro
