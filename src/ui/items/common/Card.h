#pragma once

#include <QFrame>

namespace halvoro {

struct ThemeColors;

// A rounded panel of a dialog's page, a shade lighter than the dialog, that groups a few
// controls.
class Card : public QFrame {
    Q_OBJECT
public:
    explicit Card(const ThemeColors& theme, QWidget* parent = nullptr);
};

} // namespace halvoro
