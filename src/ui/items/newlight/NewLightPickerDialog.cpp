/*
 * Seeds a ring, a percent label and a slider from a shared brightness and temperature pair, then
 * writes movements straight back into that same pair. The widgets get their starting values before
 * the signals are connected, so filling the dialog does not run the handlers that edit the model.
 * The OK handler closes the dialog before it calls the receiver. Closing in another way calls
 * nobody, but edits already made stay in the shared model.
 */
#include "ui/items/newlight/NewLightPickerDialog.h"

#include "ui/items/common/BrightnessRing.h"
#include "ui/items/common/SensorKeyPages.h"
#include "ui/items/common/TemperatureSlider.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/CircularSlider.h"
#include "ui/toolkit/pickers/AccentButton.h"
#include "ui/toolkit/pictures/ImageAssets.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace halvoro {
namespace {
constexpr int kNewLightPickerDialogPicture = 100;
constexpr int kPickerMaxTemperature = 200;

} // namespace

NewLightPickerDialog::NewLightPickerDialog(std::shared_ptr<NewLightPickerModel> model,
                                           QString title,
                                           std::function<void(const NewLightPickerModel&)> onSelect,
                                           AppLocalizations texts, QWidget* parent)
    : DialogForm(parent), model_(std::move(model)), title_(std::move(title)),
      onSelect_(std::move(onSelect)) {
    auto* centre = new QWidget;
    auto* centreColumn = new QVBoxLayout(centre);
    centreColumn->setContentsMargins(0, 30, 0, 0);
    centreColumn->addWidget(new AssetImage(ImagesList::NewLightMax, {kNewLightPickerDialogPicture,
                                                                     kNewLightPickerDialogPicture}),
                            0, Qt::AlignHCenter);
    // The label shows whole percents while the model keeps the fraction: 49.6 reads as 50.
    value_ = new QLabel(percentText(std::lround(model_->br)));
    value_->setAlignment(Qt::AlignCenter);
    QFont big = value_->font();
    big.setPixelSize(24);
    value_->setFont(big);
    centreColumn->addWidget(value_);
    centreColumn->addStretch(1);
    ring_ = new CircularSlider(centre, brightnessRingLook(QColor(128, 128, 128, 90)));
    ring_->setValue(model_->br);
    temperature_ = new TemperatureSlider(kPickerMaxTemperature, 10);
    // The slider takes a whole number, so 120.4 is shown as 120; the model keeps 120.4 until the
    // slider is moved.
    temperature_->setValue(int(std::lround(model_->temp)));
    ok_ = accentButton(uiText(texts.pickerOk()));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(15, 15, 15, 15);
    column->addWidget(ring_, 1);
    column->addWidget(temperature_);
    column->addWidget(ok_, 0, Qt::AlignHCenter);
    connect(ring_, &CircularSlider::valueChanged, this, [this](double brightness) {
        model_->br = brightness;
        value_->setText(percentText(std::lround(brightness)));
    });
    connect(temperature_, &TemperatureSlider::moved, this,
            [this](int temperature) { model_->temp = temperature; });
    connect(ok_, &QPushButton::clicked, this, [this] {
        // Model and receiver are copied to locals first, because the dialog's members may be gone
        // once it has closed.
        const auto chosen = model_;
        const auto confirmed = onSelect_;
        closeDialog();
        if (confirmed) confirmed(*chosen);
    });
}

// A window of 1000 by 800 gives a dialog of 800 by 400.
QSizeF NewLightPickerDialog::dialogSize(const QSizeF& window) const {
    return {0.8 * window.width(), 0.5 * window.height()};
}

} // namespace halvoro
