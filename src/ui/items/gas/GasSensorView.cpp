/*
 * Shows a gas sensor's current reading on the plain gas card. Title and colour are taken once at
 * construction, while the reading is fetched again at each paint.
 */
#include "ui/items/gas/GasSensorView.h"

#include "core/model/items/common/ReadingText.h"
#include "core/model/items/gas/GasSensor.h"
#include "ui/items/common/ItemColor.h"
#include "ui/items/common/ViewOnlyPresenter.h"

namespace halvoro {

GasSensorView::GasSensorView(const GasSensor& sensor, QWidget* parent)
    : GasSensorWidget(QString::fromStdString(sensor.gasSensorTitle()), qColorOf(sensor.cardColor()),
                      valueText(sensor), parent),
      sensor_(sensor) {
    // Presses go through the card to the widget beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QString GasSensorView::valueText(const GasSensor& sensor) {
    return QString::fromStdString(readingText(sensor.value) + sensor.unit());
}

void GasSensorView::paintEvent(QPaintEvent* event) {
    // Only stores the text and asks for no repaint, so painting does not set off another paint.
    setValue(valueText(sensor_));
    GasSensorWidget::paintEvent(event);
}

std::unique_ptr<ItemPresenter> makeGasSensorPresenter() {
    // The cast is unchecked, so this presenter must be given gas sensors only.
    return std::make_unique<ViewOnlyPresenter>(
        [](Item& item) { return new GasSensorView(static_cast<const GasSensor&>(item)); });
}

} // namespace halvoro
