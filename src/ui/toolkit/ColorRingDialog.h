#pragma once

#include "core/support/l10n/AppLocalizations.h"
#include "ui/toolkit/DialogForm.h"

#include <QColor>

#include <functional>

class QPushButton;

namespace halvoro {

class CircleColorPicker;

// Picks a colour on the colour ring (hue and lightness), starting at `initial`. "Ok" closes the
// dialog and hands the colour on, opaque; closing it any other way hands nothing on.
class ColorRingDialog : public DialogForm {
public:
    ColorRingDialog(const QColor& initial, std::function<void(const QColor&)> onSelect,
                    AppLocalizations texts, QWidget* parent = nullptr);

    QString title() const override;
    QSizeF dialogSize(const QSizeF&) const override { return {360, 520}; }

    CircleColorPicker* picker() const { return picker_; }
    QPushButton* okButton() const { return ok_; }

private:
    std::function<void(const QColor&)> onSelect_;
    AppLocalizations texts_;
    CircleColorPicker* picker_;
    QPushButton* ok_;
};

} // namespace halvoro
