/*
 * Shows the readings of one thermostat and, for those allowed, sliders for its calibration
 * offsets. makeParts builds the widgets first, because the base class needs them in its
 * constructor; wire then connects them, and redraw carries the state of sensor_ into them. A
 * slider works the other way: dragging writes the offset into sensor_ and redraws, and letting go
 * sends it. The choose button swaps sensor_ through showSensor, and since the handlers read
 * sensor_ when they run, they then act on the new thermostat.
 */
#include "ui/items/thermostat/ThermostatDialog.h"

#include "core/model/building/Building.h"
#include "core/model/items/thermostat/Thermostat.h"
#include "ui/items/common/ClimateCard.h"
#include "ui/maintenance/LogDialog.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/ExpandableSection.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/pickers/PickerDialog.h"
#include "ui/toolkit/pictures/ImageAssets.h"
#include "ui/toolkit/pictures/SymbolIcon.h"
#include "ui/toolkit/pictures/ToolIcons.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

namespace halvoro {
namespace {

// Serves both as the dialog's width and as the upper bound for the row of calibration cards.
constexpr qreal kWidth = 500;
constexpr int kThermostatDialogBarIcon = 30;
constexpr int kUnitHeight = 26;
constexpr int kValueHeight = 46;
constexpr int kThermostatDialogPicture = 48;
constexpr int kReadingsHeight = 150;
const QColor kRedAccent(0xFF, 0x52, 0x52);

// Lists the thermostats of the sensor's building in the building's own order, the sensor's own
// entry included. A sensor without a building gives an empty list.
std::vector<std::shared_ptr<Item>> thermostatsOf(const Thermostat& sensor) {
    std::vector<std::shared_ptr<Item>> found;
    if (const Building* building = sensor.getBuilding())
        for (const auto& item : building->items())
            if (std::dynamic_pointer_cast<Thermostat>(item)) found.push_back(item);
    return found;
}

// Decides whether the gear, and with it the calibration panel, is built at all. Without a building
// the answer is no.
bool calibrates(const Thermostat& sensor) {
    const Building* building = sensor.getBuilding();
    return building && (building->isAdmin || building->isEmployee());
}

QLabel* sized(const QString& text, int pixels) {
    auto* label = new QLabel(text);
    QFont font = label->font();
    font.setPixelSize(pixels);
    font.setBold(true);
    label->setFont(font);
    return label;
}

// A card of one offset: its value and name over "-limit", the slider and "+limit".
ThermostatDialog::Calibration calibrationCard(const QString& name, int limit,
                                              const ThemeColors& theme) {
    ThermostatDialog::Calibration card;
    card.value = climateText({}, theme);
    card.slider = new QSlider(Qt::Horizontal);
    // Whole steps only, with zero in the middle: a limit of 5 gives the eleven positions from -5
    // to 5.
    card.slider->setRange(-limit, limit);
    // Qt's default page step is 10, which would throw a slider of -5 to 5 from one end to the
    // other.
    card.slider->setPageStep(1);
    auto* range = new QHBoxLayout;
    range->addWidget(climateText(inOwnDirection(QStringLiteral("-%1").arg(limit)), theme));
    range->addWidget(card.slider, 1);
    range->addWidget(climateText(inOwnDirection(QStringLiteral("+%1").arg(limit)), theme));
    auto* holder = new QWidget;
    // A horizontal QSlider mirrors itself in a right-to-left layout. Fixing the direction for the
    // whole row keeps the slider's low end beside the "-" label.
    holder->setLayoutDirection(Qt::LeftToRight);
    holder->setLayout(range);
    range->setContentsMargins(12, 0, 12, 8);
    card.card = new QWidget;
    auto* column = new QVBoxLayout(card.card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(climateCard(name, {card.value}, theme));
    column->addWidget(holder);
    return card;
}

} // namespace

// QString::number gives up to six significant digits and drops trailing zeros, so 2 comes out as
// "2" and gets ".0", while 23.5 stays as it is. Text with an exponent, such as "1e-07", is left
// alone, since ".0" after it would not be a number.
QString ThermostatDialog::withDecimal(double value) {
    QString text = QString::number(value);
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'))) text += ".0";
    return text;
}

// Delegates so that the parts exist before the base class is constructed. The sensor is passed on
// without std::move because makeParts reads it in the same argument list, and the order of
// evaluation there is not fixed.
ThermostatDialog::ThermostatDialog(std::shared_ptr<Thermostat> sensor,
                                   const ItemDialogContext& context)
    : ThermostatDialog(sensor, context, makeParts(sensor, context)) {}

// Static, as it runs before there is a dialog object. Parts that do not apply stay null: settings,
// panel and both calibrations for a user who may not calibrate, choose when there is nothing to
// choose from. Later code tests for null before using them.
ThermostatDialog::Parts ThermostatDialog::makeParts(const std::shared_ptr<Thermostat>& sensor,
                                                    const ItemDialogContext& context) {
    const ThemeColors& theme = context.theme;
    Parts p;
    if (calibrates(*sensor)) {
        auto* gear = new QToolButton;
        gear->setAutoRaise(true);
        gear->setIcon(QIcon(QStringLiteral(":/assets/icons/settings.svg")));
        gear->setIconSize(QSize(kThermostatDialogBarIcon, kThermostatDialogBarIcon));
        p.settings = gear;
    }
    auto* warning = new QLabel;
    warning->setPixmap(toolPixmap(ToolIcons::warning, kRedAccent, kThermostatDialogBarIcon));
    p.warning = warning;
    // The list includes this sensor, so a choice needs at least two entries.
    if (thermostatsOf(*sensor).size() > 1)
        p.choose = symbolButton(Symbol::ArrowDown, theme.textColor, kThermostatDialogBarIcon, {});
    p.log = symbolButton(Symbol::Assignment, theme.textColor, kThermostatDialogBarIcon, {});

    p.content = new QWidget;
    auto* body = new QVBoxLayout(p.content);
    body->setContentsMargins(0, 0, 0, 0);
    // The gear's presence stands for the right to calibrate, so button and panel are built
    // together or not at all.
    if (p.settings) {
        p.temperature = calibrationCard(QString::fromUtf8("کالیبر دما"), 5, theme);
        p.humidity = calibrationCard(QString::fromUtf8("کالیبر رطوبت"), 20, theme);
        auto* cards = new QWidget;
        cards->setLayoutDirection(Qt::LeftToRight);
        cards->setMaximumWidth(int(kWidth));
        auto* row = new QHBoxLayout(cards);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(p.temperature.card);
        row->addWidget(p.humidity.card);
        p.panel = new ExpandableSection(cards, false);
        body->addWidget(p.panel);
    }

    // Builds a picture, a unit and a value in one row. The two labels are handed back through the
    // reference parameters, so that redraw can reach them later.
    const auto block = [&](ImagesList picture, const QString& unit, QLabel*& unitLabel,
                           QLabel*& valueLabel) {
        auto* widget = new QWidget;
        widget->setLayoutDirection(Qt::LeftToRight);
        auto* row = new QHBoxLayout(widget);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(
            new AssetImage(picture, QSize(kThermostatDialogPicture, kThermostatDialogPicture)));
        unitLabel = sized(unit, kUnitHeight);
        valueLabel = sized({}, kValueHeight);
        row->addWidget(unitLabel, 0, Qt::AlignBottom);
        row->addWidget(valueLabel);
        return widget;
    };
    auto* readings = new QWidget;
    readings->setMinimumHeight(kReadingsHeight);
    auto* row = new QHBoxLayout(readings);
    row->setContentsMargins(10, 20, 10, 20);
    row->addStretch();
    p.temperatureBlock = block(ImagesList::Temperature, QString::fromUtf8("C°"), p.temperatureUnit,
                               p.temperatureValue);
    row->addWidget(p.temperatureBlock);
    // A widget rather than layout spacing, because redraw hides the gap when only one reading is
    // shown.
    p.between = new QWidget;
    p.between->setFixedWidth(20);
    row->addWidget(p.between);
    p.humidityBlock =
        block(ImagesList::Humidity, QStringLiteral("%"), p.humidityUnit, p.humidityValue);
    row->addWidget(p.humidityBlock);
    row->addStretch();
    body->addWidget(readings);
    return p;
}

// The base class is initialised before the members, so sensor->name() is read before sensor is
// moved into sensor_.
ThermostatDialog::ThermostatDialog(std::shared_ptr<Thermostat> sensor,
                                   const ItemDialogContext& context, Parts parts)
    : FollowsItems(parts.content, QString::fromStdString(sensor->name()), kWidth,
                   {.leftBar =
                        [&parts] {
                            QList<QWidget*> bar;
                            // The settings and choose buttons may be null and are left out; the
                            // others keep this order in the bar.
                            for (QWidget* widget :
                                 {static_cast<QWidget*>(parts.settings), parts.warning,
                                  static_cast<QWidget*>(parts.choose),
                                  static_cast<QWidget*>(parts.log)})
                                if (widget) bar << widget;
                            return bar;
                        }()},
                   context.theme),
      sensor_(std::move(sensor)), context_(context), parts_(parts) {
    // redraw comes last, since it fills the widgets from sensor_. The texts and the visibility of
    // the blocks are not set before it.
    wire();
    follow(*sensor_);
    redraw();
}

// Connects the widgets that makeParts created. Called once, from the constructor; a second call
// would double each connection, and a single click on the gear would then unfold the panel and
// fold it again.
void ThermostatDialog::wire() {
    connect(parts_.log, &QAbstractButton::clicked, this, [this] {
        DialogRoute::open(this, new LogDialog(sensor_, context_.theme, context_.language));
    });
    if (parts_.settings)
        connect(parts_.settings, &QAbstractButton::clicked, this,
                [this] { parts_.panel->setExpand(!parts_.panel->expand()); });
    if (parts_.choose)
        connect(parts_.choose, &QAbstractButton::clicked, this, [this] {
            // The list is gathered at each click, so it follows the building's current items.
            openDialog(this,
                       new PickerDialog<std::shared_ptr<Item>>(
                           QString::fromUtf8("ناحیه مورد نظر را انتخاب کنید"),
                           thermostatsOf(*sensor_),
                           [](const std::shared_ptr<Item>& item) {
                               return QString::fromStdString(item->title());
                           },
                           [this](const std::shared_ptr<Item>& item) {
                               // The static cast holds because thermostatsOf puts only Thermostat
                               // items in the list.
                               showSensor(std::static_pointer_cast<Thermostat>(item));
                           }),
                       context_.theme);
        });
    // Connects one card's slider to the matching offset; a card that was not built is skipped.
    const auto calibrate = [this](const Calibration& card, bool temperature) {
        if (!card.slider) return;
        // While the slider moves, the offset changes only in sensor_, and redraw shows the new
        // number above the slider.
        connect(card.slider, &QSlider::valueChanged, this, [this, temperature](int value) {
            if (temperature)
                sensor_->tempCal = value;
            else
                sensor_->humCal = value;
            redraw();
        });
        // Sending on release spares the board the steps in between: a drag from 0 to 4 sends 4
        // alone. The other offset is passed as nullopt, so the call carries just the one that was
        // moved.
        connect(card.slider, &QSlider::sliderReleased, this, [this, temperature, card] {
            const double value = card.slider->value();
            if (temperature)
                sensor_->sendCalibration(value, std::nullopt);
            else
                sensor_->sendCalibration(std::nullopt, value);
        });
    };
    calibrate(parts_.temperature, true);
    calibrate(parts_.humidity, false);
}

// The base class handles the event first, then the dialog is placed anew within its parent.
// Without a parent there is no size to place it in.
bool ThermostatDialog::event(QEvent* event) {
    const bool handled = AutoHeightDialog::event(event);
    if (event->type() == QEvent::LayoutRequest && parentWidget())
        setGeometry(placement(parentWidget()->size()));
    return handled;
}

void ThermostatDialog::showSensor(std::shared_ptr<Thermostat> other) {
    // Choosing the thermostat already shown changes nothing and must not follow it a second time.
    if (other == sensor_) return;
    sensor_ = std::move(other);
    // The first sensor's reports still redraw the dialog, which then shows this one.
    follow(*sensor_);
    redraw();
}

// Takes what it shows from sensor_ and the theme, so it can be called again at any time: after
// construction, on a slider's move and after a change of thermostat.
void ThermostatDialog::redraw() {
    const Thermostat& sensor = *sensor_;
    header()->title()->setText(QString::fromStdString(sensor.name()));
    parts_.warning->setVisible(!sensor.valid);
    const bool temp = sensor.hasTemp();
    const bool hum = sensor.hasHumidity();
    parts_.temperatureBlock->setVisible(temp);
    parts_.humidityBlock->setVisible(hum);
    // The gap is needed only between two readings; with one block it would push that block off
    // centre.
    parts_.between->setVisible(temp && hum);
    const QColor ink = sensor.valid ? context_.theme.textColor : kRedAccent;
    // QColor::name gives the "#rrggbb" form that a style sheet takes, so the accent becomes
    // "color: #ff5252;".
    const QString sheet = QStringLiteral("color: %1;").arg(ink.name());
    for (QLabel* label : {parts_.temperatureUnit, parts_.temperatureValue, parts_.humidityUnit,
                          parts_.humidityValue})
        label->setStyleSheet(sheet);
    parts_.temperatureValue->setText(withDecimal(sensor.temp));
    parts_.humidityValue->setText(withDecimal(sensor.hum));
    // Brings one card up to date; without calibration rights the card is null and there is nothing
    // to do.
    const auto showCard = [](const Calibration& card, bool shown, double value, const char* unit) {
        if (!card.card) return;
        card.card->setVisible(shown);
        card.value->setText(withUnit(withDecimal(value), QString::fromUtf8(unit)));
        // A slider held by the user is left where it is, so a redraw during a drag cannot pull it
        // away.
        if (!card.slider->isSliderDown()) {
            // Without the blocker, setValue would emit valueChanged and write the rounded position
            // back into the sensor. With an offset of 1.4 and the slider at 0, the text shows 1.4
            // and the slider goes to 1; unblocked, the offset itself would become 1.
            const QSignalBlocker quiet(card.slider);
            card.slider->setValue(int(std::lround(value)));
        }
    };
    showCard(parts_.temperature, temp, sensor.tempCal, " درجه");
    showCard(parts_.humidity, hum, sensor.humCal, " درصد");
}

// The first match in the building's item order is taken, and the loop ends there.
bool openFirstThermostat(const Building& building, QWidget* from,
                         const ItemDialogContext& context) {
    for (const auto& item : building.items())
        if (auto thermostat = std::dynamic_pointer_cast<Thermostat>(item)) {
            DialogRoute::open(from, new ThermostatDialog(thermostat, context));
            return true;
        }
    return false;
}

} // namespace halvoro
