#pragma once

#include "core/support/l10n/AppLocalizations.h"
#include "ui/toolkit/frames/DialogForm.h"

#include <QColor>

#include <functional>

class QPushButton;

namespace halvoro {

class ColorDisc;
class RgbSliders;

// Composes one colour from its red, green and blue, starting at `initial`, whose alpha it
// carries through. "Ok" closes the dialog and then hands the colour on; closing it any other way
// hands nothing on. It knows nothing of items: it is given a colour and gives one back.
class ColorPickerDialog : public DialogForm {
public:
    ColorPickerDialog(const QColor& initial, std::function<void(const QColor&)> onSelect,
                      AppLocalizations texts, QWidget* parent = nullptr);

    QString title() const override;
    QSizeF dialogSize(const QSizeF&) const override { return {300, 500}; }

    QColor color() const { return color_; }
    RgbSliders* sliders() const { return sliders_; }
    ColorDisc* disc() const { return disc_; }
    QPushButton* okButton() const { return ok_; }

private:
    std::function<void(const QColor&)> onSelect_;
    AppLocalizations texts_;
    QColor color_;
    ColorDisc* disc_;
    RgbSliders* sliders_;
    QPushButton* ok_;
};

} // namespace halvoro
