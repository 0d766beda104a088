#pragma once

#include "core/support/l10n/Language.h"

#include <QColor>
#include <QString>

class QLayout;
class QToolButton;
class QWidget;

namespace halvoro {

// What the meters' dialogs share.

// Persian in Persian, the English text in every other language, Arabic included.
QString persianOrEnglish(Language language, const char* persian, const char* english);

// A rounded card of `fill` holding `content`.
QWidget* meterCard(QLayout* content, const QColor& fill = QColor(255, 255, 255, 20));

// A flat header button with a tick, which confirms what was edited.
QToolButton* tickButton(const QColor& colour, int side = 30);

} // namespace halvoro
