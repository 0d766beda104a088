#pragma once

#include <QList>
#include <QString>

class QLabel;
class QWidget;

namespace halvoro {

struct ThemeColors;

// A rounded card in the theme's flow-menu colour holding one row: `label` at the line's start
// and `trailing` (a reading, a state and its switch) at its end.
QWidget* climateCard(const QString& label, const QList<QWidget*>& trailing,
                     const ThemeColors& theme);
// A label in the theme's text colour.
QLabel* climateText(const QString& text, const ThemeColors& theme);

} // namespace halvoro
