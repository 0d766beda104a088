#pragma once

#include <QString>

class QColor;
class QLabel;
class QPushButton;

namespace halvoro {

struct ButtonStyle;

// The pieces the message boxes and pads share.
namespace messageBox {

// A raised button of `style` that reports its press through `clicked`.
QPushButton* button(const QString& text, const ButtonStyle& style);
// Wrapped text, centred, size 16.
QLabel* message(const QString& text, const QColor& colour);

} // namespace messageBox
} // namespace halvoro
