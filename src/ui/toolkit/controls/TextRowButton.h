#pragma once

#include <QColor>
#include <QPushButton>

namespace halvoro {

class FittedLabel;

// A button as wide as its list holding one line of text, centred at `pixelSize` and scaled down
// to fit, with `verticalPadding` above and below: a row of the selectors' lists. Its look is
// the caller's (a button style or a sheet of its own).
class TextRowButton : public QPushButton {
    Q_OBJECT
public:
    TextRowButton(const QString& text, int pixelSize, int verticalPadding, const QColor& ink,
                  QWidget* parent = nullptr);

    FittedLabel* label() const { return label_; }

private:
    FittedLabel* label_;
};

} // namespace halvoro
