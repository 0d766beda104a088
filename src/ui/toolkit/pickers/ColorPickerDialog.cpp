/*
 * Edits a colour through channel sliders with a live preview disc. color_ holds the current value:
 * a slider move merges the sliders' channels into it and repaints the disc, which reads it back
 * through a callback. The Ok button passes it on.
 */
#include "ui/toolkit/pickers/ColorPickerDialog.h"

#include "ui/toolkit/UiText.h"
#include "ui/toolkit/pickers/AccentButton.h"
#include "ui/toolkit/pickers/ColorDisc.h"
#include "ui/toolkit/pickers/RgbSliders.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace halvoro {
namespace {
constexpr int kDisc = 150;
} // namespace

ColorPickerDialog::ColorPickerDialog(const QColor& initial,
                                     std::function<void(const QColor&)> onSelect,
                                     AppLocalizations texts, QWidget* parent)
    : DialogForm(parent), onSelect_(std::move(onSelect)), texts_(texts), color_(initial),
      disc_(new ColorDisc([this] { return color_; }, kDisc)), sliders_(new RgbSliders(initial)),
      ok_(accentButton(uiText(texts.pickerOk()))) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->addWidget(disc_, 1);
    column->addSpacing(10);
    column->addWidget(sliders_);
    column->addSpacing(16);
    column->addWidget(ok_, 0, Qt::AlignHCenter);
    connect(sliders_, &RgbSliders::moved, this, [this] {
        // The current colour goes in as the base, so that what the sliders don't set, its alpha,
        // is carried along.
        color_ = sliders_->applied(color_);
        disc_->update();
    });
    connect(ok_, &QPushButton::clicked, this, [this] {
        // Colour and callback are copied first, so nothing after closeDialog() reads a member of
        // the dialog.
        const QColor chosen = color_;
        const auto confirmed = onSelect_;
        closeDialog();
        if (confirmed) confirmed(chosen);
    });
}

QString ColorPickerDialog::title() const {
    return textIn(texts_.language(), "رنگ مورد نظر را انتخاب کنید", "Select the desired color",
                  "اختر اللون المطلوب");
}

} // namespace halvoro
