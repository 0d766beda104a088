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

// The application's own pictures, drawn as vectors so that they stay sharp at any size, each
// named as its file in ui/assets/images: a picture is added by its file and one line here.
// clang-format off
#define HALVORO_IMAGES(IMAGE) \
    IMAGE(Logo)                                                                                    \
    IMAGE(Blocked)                                                                                 \
    IMAGE(Upgrade)                                                                                 \
    /* The building's features. */                                                                 \
    IMAGE(Scenario)                                                                                \
    IMAGE(SmartScenario)                                                                           \
    IMAGE(RedShield)                                                                               \
    IMAGE(Music)                                                                                   \
    IMAGE(Settings)                                                                                \
    IMAGE(Device)                                                                                  \
    IMAGE(Microphone)                                                                              \
    IMAGE(Power)                                                                                   \
    IMAGE(TempHumidity)                                                                            \
    IMAGE(Wallet)                                                                                  \
    IMAGE(Team)                                                                                    \
    IMAGE(Log)                                                                                     \
    IMAGE(Remote)                                                                                  \
    /* What a program's remote key and signal kinds show. */                                       \
    IMAGE(UniversalRemote)                                                                         \
    IMAGE(Signal)                                                                                  \
    IMAGE(SharedItem)                                                                              \
    /* A dimmer's tile by its brightness. */                                                       \
    IMAGE(DimmerOff)                                                                               \
    IMAGE(DimmerMin)                                                                               \
    IMAGE(DimmerHalf)                                                                              \
    IMAGE(DimmerMax)                                                                               \
    /* The rows of the items' sensor and key pages. */                                             \
    IMAGE(Checked)                                                                                 \
    IMAGE(Cancel)                                                                                  \
    IMAGE(Eye)                                                                                     \
    IMAGE(Clock)                                                                                   \
    IMAGE(MotionOff)                                                                               \
    IMAGE(MotionOn)                                                                                \
    IMAGE(Key)                                                                                     \
    /* A door's tile, open or closed, and a door lock's, locked or open. */                        \
    IMAGE(DoorOpen)                                                                                \
    IMAGE(DoorClose)                                                                               \
    IMAGE(DoorLock)                                                                                \
    IMAGE(DoorLockOpen)                                                                            \
    /* A curtain's tile, one picture per step of its run: 1 open, the last closed. */              \
    IMAGE(Curtain_H_1)                                                                             \
    IMAGE(Curtain_H_2)                                                                             \
    IMAGE(Curtain_H_3)                                                                             \
    IMAGE(Curtain_H_4)                                                                             \
    IMAGE(Curtain_H_5)                                                                             \
    IMAGE(Curtain_V_1)                                                                             \
    IMAGE(Curtain_V_2)                                                                             \
    IMAGE(Curtain_V_3)                                                                             \
    IMAGE(Curtain_V_4)                                                                             \
    IMAGE(Curtain_V_5)                                                                             \
    IMAGE(Curtain_V_6)                                                                             \
    IMAGE(Curtain_V_7)                                                                             \
    IMAGE(Door_V_1)                                                                                \
    IMAGE(Door_V_2)                                                                                \
    IMAGE(Door_V_3)                                                                                \
    IMAGE(Door_V_4)                                                                                \
    IMAGE(Door_V_5)                                                                                \
    IMAGE(Door_V_6)                                                                                \
    /* An outlet's tile. */                                                                        \
    IMAGE(SocketOn)                                                                                \
    IMAGE(SocketOff)                                                                               \
    /* An amplifier's power switch. */                                                             \
    IMAGE(AmplifierOn)                                                                             \
    IMAGE(AmplifierOff)                                                                            \
    IMAGE(Hub)                                                                                     \
    /* A touch-key panel and the functions of its keys. */                                         \
    IMAGE(TouchKey)                                                                                \
    IMAGE(KeyButtonLamp)                                                                           \
    IMAGE(KeyButtonCooler)                                                                         \
    IMAGE(KeyButtonScene)                                                                          \
    IMAGE(TouchKeyButtonRight)                                                                     \
    IMAGE(TouchKeyButtonLeft)                                                                      \
    IMAGE(KeyButtonPump)                                                                           \
    IMAGE(KeyButtonSpeed)                                                                          \
    IMAGE(KeyButtonClose)                                                                          \
    IMAGE(KeyButtonStop)                                                                           \
    IMAGE(KeyButtonOpen)                                                                           \
    IMAGE(Lock)                                                                                    \
    IMAGE(ColorWheel)                                                                              \
    /* A wall touch panel. */                                                                      \
    IMAGE(TouchPanel)                                                                              \
    /* A switched light's tile. */                                                                 \
    IMAGE(LampOn)                                                                                  \
    IMAGE(LampOff)                                                                                 \
    /* Toggles a light: off beside on, twice as wide. */                                           \
    IMAGE(LampToggle)                                                                              \
    /* An RGB light's tile: the disc tinted in its colour under the colour ring. */                \
    IMAGE(Circle)                                                                                  \
    IMAGE(ColorCircle)                                                                             \
    /* A tunable-white light's tile by its brightness. */                                          \
    IMAGE(NewlightOff)                                                                             \
    IMAGE(NewLightMin)                                                                             \
    IMAGE(NewLightHalf)                                                                            \
    IMAGE(NewLightMax)                                                                             \
    /* Swaps the RGB dialog's pickers. */                                                          \
    IMAGE(SwapArrows)                                                                              \
    /* An alarm panel armed, the siren's time, the panel's recorded voice and its phone            \
       numbers. */                                                                                 \
    IMAGE(GreenShield)                                                                             \
    IMAGE(AlarmOff)                                                                                \
    IMAGE(RecordStart)                                                                             \
    IMAGE(Call)                                                                                    \
    /* A GSM module's tile, the operators' charge inquiry logos and the voice recording            \
       buttons. */                                                                                 \
    IMAGE(SimCard)                                                                                 \
    IMAGE(Irancell)                                                                                \
    IMAGE(Mci)                                                                                     \
    IMAGE(Rightel)                                                                                 \
    IMAGE(RecordMicrophone)                                                                        \
    IMAGE(RecordStop)                                                                              \
    IMAGE(Play)                                                                                    \
    IMAGE(Upload)                                                                                  \
    /* What a program's text message and virtual-SIM notice actions send. */                       \
    IMAGE(Sms)                                                                                     \
    IMAGE(SimCardCloud)                                                                            \
    /* The simple sensors' tiles. */                                                               \
    IMAGE(FireDetector)                                                                            \
    IMAGE(PirSensor)                                                                               \
    IMAGE(WirelessSensor)                                                                          \
    /* What a program's conditions watch: an input, a light, gas, a multimeter and a tank's        \
       level. */                                                                                   \
    IMAGE(Input)                                                                                   \
    IMAGE(LuxMeterIcon)                                                                            \
    IMAGE(GasDetector)                                                                             \
    IMAGE(MultiMeter)                                                                              \
    IMAGE(LevelMeter)                                                                              \
    /* A light meter's dial and needle, a range meter, and a transfer switch with its buttons. */  \
    IMAGE(LuxMeterMain)                                                                            \
    IMAGE(LuxMeterGage)                                                                            \
    IMAGE(RangeMeter)                                                                              \
    IMAGE(ATS)                                                                                     \
    IMAGE(StartButton)                                                                             \
    IMAGE(Repeat)                                                                                  \
    /* The climate items: readings, a fan coil's fan and mode, a fan, a thermostat panel and       \
       an evaporative cooler with its dialog's rows. */                                            \
    IMAGE(Temperature)                                                                             \
    IMAGE(Humidity)                                                                                \
    IMAGE(AirConditionerFan)                                                                       \
    IMAGE(Sun)                                                                                     \
    IMAGE(Snowflake)                                                                               \
    IMAGE(Fan)                                                                                     \
    IMAGE(ThermostatPanel)                                                                         \
    IMAGE(CoolerBackgroundOn)                                                                      \
    IMAGE(CoolerBackgroundOff)                                                                     \
    IMAGE(CoolerFan)                                                                               \
    IMAGE(CoolerAutoRun)                                                                           \
    IMAGE(CoolerPumpOn)                                                                            \
    IMAGE(CoolerPumpOff)                                                                           \
    IMAGE(CoolerFanFast)                                                                           \
    IMAGE(CoolerFanSlow)                                                                           \
    IMAGE(StairsOn)                                                                                \
    IMAGE(StairsOff)                                                                               \
    IMAGE(StairSpeed)                                                                              \
    /* A pixel strip: off, dim, colourful, and its centre that takes the strip's colour. */        \
    IMAGE(PixelOff)                                                                                \
    IMAGE(PixelDim)                                                                                \
    IMAGE(PixelColorful)                                                                           \
    IMAGE(PixelCenter)                                                                             \
    IMAGE(Effect)                                                                                  \
    IMAGE(Invisible)                                                                               \
    /* A GPS tracker's tile: a map pin over its place. */                                          \
    IMAGE(Pin)                                                                                     \
    /* The devices a virtual remote stands for, by its device kind, and an RF remote. */           \
    IMAGE(TV)                                                                                      \
    IMAGE(TVBox)                                                                                   \
    IMAGE(Projector)                                                                               \
    IMAGE(DVDPlayer)                                                                               \
    IMAGE(Bluray)                                                                                  \
    IMAGE(HomeTheater)                                                                             \
    IMAGE(SoundBar)                                                                                \
    IMAGE(AirConditioner)                                                                          \
    IMAGE(TableLamp)                                                                               \
    IMAGE(DeskLamp)                                                                                \
    IMAGE(Chandelier)                                                                              \
    IMAGE(Socket)                                                                                  \
    IMAGE(Switch)                                                                                  \
    IMAGE(FanStand)                                                                                \
    IMAGE(Garage)                                                                                  \
    IMAGE(RFRemote)
// clang-format on

enum class ImagesList {
#define HALVORO_IMAGES_VALUE(name) name,
    HALVORO_IMAGES(HALVORO_IMAGES_VALUE)
#undef HALVORO_IMAGES_VALUE
};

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
    // The picture of `renderer`, read once and shared by every image that shows it.
    AssetImage(std::shared_ptr<QSvgRenderer> renderer, QSize size, QWidget* parent = nullptr);
    ~AssetImage() override;

    // The resource path it was made from; empty for a shared picture.
    const QString& path() const { return path_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString path_;
    std::shared_ptr<QSvgRenderer> renderer_;
};

} // namespace halvoro
