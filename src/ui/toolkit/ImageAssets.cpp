/*
 * Maps picture identifiers to resource paths and paints the SVG found there. The name table is
 * indexed by the enum's value, so imagePath() reads it directly and imageNamed() searches it for
 * the way back. An AssetImage loads its path once, at construction, and each paint scales that
 * loaded picture to the widget's current size.
 */
#include "ui/toolkit/ImageAssets.h"

#include <QPainter>
#include <QSvgRenderer>

#include <iterator>

namespace halvoro {

namespace {
// Each picture's file name, in the order of `ImagesList`.
constexpr const char* kImageNames[] = {
    "Logo",
    "Blocked",
    "Upgrade",
    "Scenario",
    "SmartScenario",
    "RedShield",
    "Music",
    "Settings",
    "Device",
    "Microphone",
    "Power",
    "TempHumidity",
    "Wallet",
    "Team",
    "Log",
    "Remote",
    "SharedItem",
    "DimmerOff",
    "DimmerMin",
    "DimmerHalf",
    "DimmerMax",
    "Checked",
    "Cancel",
    "Eye",
    "Clock",
    "MotionOff",
    "MotionOn",
    "Key",
    // A door's and a door lock's tiles.
    "DoorOpen",
    "DoorClose",
    "DoorLock",
    "DoorLockOpen",
    // A curtain's tile, one picture per step of its run.
    "Curtain_H_1",
    "Curtain_H_2",
    "Curtain_H_3",
    "Curtain_H_4",
    "Curtain_H_5",
    "Curtain_V_1",
    "Curtain_V_2",
    "Curtain_V_3",
    "Curtain_V_4",
    "Curtain_V_5",
    "Curtain_V_6",
    "Curtain_V_7",
    "Door_V_1",
    "Door_V_2",
    "Door_V_3",
    "Door_V_4",
    "Door_V_5",
    "Door_V_6",
    // An outlet's, an amplifier's and a hub's tiles; a touch-key panel and its keys.
    "SocketOn",
    "SocketOff",
    "AmplifierOn",
    "AmplifierOff",
    "Hub",
    "TouchKey",
    "KeyButtonLamp",
    "KeyButtonCooler",
    "KeyButtonScene",
    "TouchKeyButtonRight",
    "TouchKeyButtonLeft",
    "KeyButtonPump",
    "KeyButtonSpeed",
    "KeyButtonClose",
    "KeyButtonStop",
    "KeyButtonOpen",
    "Lock",
    "ColorWheel",
    "TouchPanel",
    "LampOn",
    "LampOff",
    "Circle",
    "ColorCircle",
    "NewlightOff",
    "NewLightMin",
    "NewLightHalf",
    "NewLightMax",
    "SwapArrows",
    "GreenShield",
    "AlarmOff",
    "RecordStart",
    "Call",
    "SimCard",
    "Irancell",
    "Mci",
    "Rightel",
    "RecordMicrophone",
    "RecordStop",
    "Play",
    "Upload",
    "FireDetector",
    "PirSensor",
    "WirelessSensor",
    "LuxMeterMain",
    "LuxMeterGage",
    "RangeMeter",
    "ATS",
    "StartButton",
    "Repeat",
    // The climate items.
    "Temperature",
    "Humidity",
    "AirConditionerFan",
    "Sun",
    "Snowflake",
    "Fan",
    "ThermostatPanel",
    "CoolerBackgroundOn",
    "CoolerBackgroundOff",
    "CoolerFan",
    "CoolerAutoRun",
    "CoolerPumpOn",
    "CoolerPumpOff",
    "CoolerFanFast",
    "CoolerFanSlow",
    "Pin",
};
// This catches a table and an enum of different lengths at compile time, but not two names in the
// wrong order, which would show the wrong picture.
static_assert(std::size(kImageNames) == std::size_t(kLastImage) + 1);
} // namespace

QString imagePath(ImagesList image) {
    return QStringLiteral(":/assets/images/%1.svg")
        .arg(QLatin1String(kImageNames[std::size_t(image)]));
}

// The match is exact and case-sensitive, and the position found is the enum's value.
std::optional<ImagesList> imageNamed(std::string_view name) {
    for (std::size_t index = 0; index < std::size(kImageNames); ++index)
        if (name == kImageNames[index]) return ImagesList(index);
    return std::nullopt;
}

QString itemViewImagePath(ItemViews view, bool on) {
    // The model names the picture by its asset path; ours are vectors in the resources.
    QString path = QString::fromStdString(itemViewImage(view, on));
    // A model path such as "a/bOn.png" leaves here as ":/a/bOn.svg".
    path.replace(QLatin1String(".png"), QLatin1String(".svg"));
    return QStringLiteral(":/") + path;
}

AssetImage::AssetImage(ImagesList image, QSize size, QWidget* parent)
    : AssetImage(imagePath(image), size, parent) {}

AssetImage::AssetImage(const QString& path, QSize size, QWidget* parent)
    : QWidget(parent), path_(path), renderer_(std::make_unique<QSvgRenderer>(path)) {
    // QSize::isEmpty() holds when either side is zero or less, so a size of 0 by 40 also expands
    // instead of being fixed.
    if (size.isEmpty())
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    else
        setFixedSize(size);
    // Clicks pass through to the widget underneath, so a picture laid on a button does not swallow
    // them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Defined here because the header only forward-declares QSvgRenderer, and unique_ptr needs the
// complete type to delete it.
AssetImage::~AssetImage() = default;

void AssetImage::paintEvent(QPaintEvent*) {
    // A path that could not be loaded as SVG leaves the widget blank.
    if (!renderer_->isValid()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A view box of 100 by 50 in a 40 by 40 widget is drawn 40 by 20, starting at (0, 10).
    const QSizeF drawn = renderer_->viewBoxF().size().scaled(size(), Qt::KeepAspectRatio);
    const QRectF target(QPointF((width() - drawn.width()) / 2, (height() - drawn.height()) / 2),
                        drawn);
    renderer_->render(&painter, target);
}

} // namespace halvoro
