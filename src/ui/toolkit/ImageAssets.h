#pragma once

#include "core/model/item/ItemViews.h"

#include <QSize>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>
#include <string_view>

class QSvgRenderer;

namespace halvoro {

// The application's own pictures, drawn as vectors so that they stay sharp at any size.
enum class ImagesList {
    Logo,
    Blocked,
    Upgrade,
    // The building's features.
    Scenario,
    SmartScenario,
    RedShield,
    Music,
    Settings,
    Device,
    Microphone,
    Power,
    TempHumidity,
    Wallet,
    Team,
    Log,
    Remote,
    SharedItem,
    // A dimmer's tile by its brightness.
    DimmerOff,
    DimmerMin,
    DimmerHalf,
    DimmerMax,
    // The rows of the items' sensor and key pages.
    Checked,
    Cancel,
    Eye,
    Clock,
    MotionOff,
    MotionOn,
    Key,
    // A door's tile, open or closed, and a door lock's, locked or open.
    DoorOpen,
    DoorClose,
    DoorLock,
    DoorLockOpen,
    // A curtain's tile, one picture per step of its run: 1 open, the last closed.
    Curtain_H_1,
    Curtain_H_2,
    Curtain_H_3,
    Curtain_H_4,
    Curtain_H_5,
    Curtain_V_1,
    Curtain_V_2,
    Curtain_V_3,
    Curtain_V_4,
    Curtain_V_5,
    Curtain_V_6,
    Curtain_V_7,
    Door_V_1,
    Door_V_2,
    Door_V_3,
    Door_V_4,
    Door_V_5,
    Door_V_6,
    // An outlet's tile.
    SocketOn,
    SocketOff,
    // An amplifier's power switch.
    AmplifierOn,
    AmplifierOff,
    Hub,
    // A touch-key panel and the functions of its keys.
    TouchKey,
    KeyButtonLamp,
    KeyButtonCooler,
    KeyButtonScene,
    TouchKeyButtonRight,
    TouchKeyButtonLeft,
    KeyButtonPump,
    KeyButtonSpeed,
    KeyButtonClose,
    KeyButtonStop,
    KeyButtonOpen,
    Lock,
    ColorWheel,
    // A wall touch panel.
    TouchPanel,
    // A switched light's tile.
    LampOn,
    LampOff,
    // An RGB light's tile: the disc tinted in its colour under the colour ring.
    Circle,
    ColorCircle,
    // A tunable-white light's tile by its brightness.
    NewlightOff,
    NewLightMin,
    NewLightHalf,
    NewLightMax,
    // Swaps the RGB dialog's pickers.
    SwapArrows,
    // An alarm panel armed, the siren's time, the panel's recorded voice and its phone numbers.
    GreenShield,
    AlarmOff,
    RecordStart,
    Call,
    // A GSM module's tile, the operators' charge inquiry logos and the voice recording buttons.
    SimCard,
    Irancell,
    Mci,
    Rightel,
    RecordMicrophone,
    RecordStop,
    Play,
    Upload,
    // The simple sensors' tiles.
    FireDetector,
    PirSensor,
    WirelessSensor,
    // A light meter's dial and needle, a range meter, and a transfer switch with its buttons.
    LuxMeterMain,
    LuxMeterGage,
    RangeMeter,
    ATS,
    StartButton,
    Repeat,
    // The climate items: readings, a fan coil's fan and mode, a fan, a thermostat panel and an
    // evaporative cooler with its dialog's rows.
    Temperature,
    Humidity,
    AirConditionerFan,
    Sun,
    Snowflake,
    Fan,
    ThermostatPanel,
    CoolerBackgroundOn,
    CoolerBackgroundOff,
    CoolerFan,
    CoolerAutoRun,
    CoolerPumpOn,
    CoolerPumpOff,
    CoolerFanFast,
    CoolerFanSlow,
    // A GPS tracker's tile: a map pin over its place.
    Pin,
};
// A new picture goes at the end of `ImagesList`, with its file name at the end of the table in
// ImageAssets.cpp, and becomes the last here.
inline constexpr ImagesList kLastImage = ImagesList::Pin;

// The resource path of `image`: ":/assets/images/<name>.svg".
QString imagePath(ImagesList image);
// The picture whose file name is `name` ("Curtain_V_3"), or none.
std::optional<ImagesList> imageNamed(std::string_view name);
// The resource path of an icon style's picture in its on or off look:
// ":/assets/images/ItemViews/<name>On.svg" or "...Off.svg".
QString itemViewImagePath(ItemViews view, bool on);

// One picture of the application at a fixed size, its proportions kept and centred; an empty
// size lets it take the room its layout gives.
class AssetImage : public QWidget {
    Q_OBJECT

public:
    AssetImage(ImagesList image, QSize size, QWidget* parent = nullptr);
    // The picture at a resource path of the application's vector pictures.
    AssetImage(const QString& path, QSize size, QWidget* parent = nullptr);
    ~AssetImage() override;

    const QString& path() const { return path_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString path_;
    std::unique_ptr<QSvgRenderer> renderer_;
};

} // namespace halvoro
