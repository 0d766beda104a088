/*
 * Stacks a colour ring above an OK button, centred vertically by the equal stretches around them,
 * and wires the button to deliver the picked colour. The picker starts at the given colour and its
 * change callback stays empty, so its colour is read just once, at the click.
 */
#include "ui/toolkit/ColorRingDialog.h"

#include "ui/toolkit/CircleColorPicker.h"
#include "ui/toolkit/UiText.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace halvoro {

ColorRingDialog::ColorRingDialog(const QColor& initial, std::function<void(const QColor&)> onSelect,
                                 AppLocalizations texts, QWidget* parent)
    : DialogForm(parent), onSelect_(std::move(onSelect)), texts_(texts),
      picker_(new CircleColorPicker({.onChanged = {},
                                     .size = {280, 280},
                                     .strokeWidth = 4,
                                     .thumbSize = 36,
                                     .initialColor = initial})),
      ok_(new QPushButton(uiText(texts.pickerOk()))) {
    // The lightness runs from dark at the left in every language.
    picker_->setLayoutDirection(Qt::LeftToRight);
    QPalette accent = ok_->palette();
    // Only this button's palette copy changes, so the button takes the highlight colours of the
    // current palette.
    accent.setColor(QPalette::Button, accent.color(QPalette::Highlight));
    accent.setColor(QPalette::ButtonText, accent.color(QPalette::HighlightedText));
    ok_->setPalette(accent);
    ok_->setMinimumWidth(120);
    auto* column = new QVBoxLayout(this);
    column->addStretch(1);
    column->addWidget(picker_, 0, Qt::AlignHCenter);
    column->addSpacing(10);
    column->addWidget(ok_, 0, Qt::AlignHCenter);
    column->addStretch(1);
    connect(ok_, &QPushButton::clicked, this, [this] {
        // The colour is copied before closing. A dialog with Qt::WA_DeleteOnClose is deleted
        // through deleteLater, so onSelect_ can still be read after closeDialog().
        QColor chosen = picker_->color();
        chosen.setAlpha(255);
        closeDialog();
        if (onSelect_) onSelect_(chosen);
    });
}

QString ColorRingDialog::title() const {
    return textIn(texts_.language(), "رنگ مورد نظر را انتخاب کنید", "Select the desired color",
                  "اختر اللون المطلوب");
}

} // namespace halvoro
