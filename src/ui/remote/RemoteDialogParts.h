#pragma once

#include "core/support/l10n/Language.h"

#include <QSizeF>
#include <QString>

#include <cstdint>

class QLabel;
class QToolButton;

namespace halvoro {

struct ThemeColors;

// What the remote editor and its small dialogs share.

// `share` of the window's width and height, each at most `most`'s.
QSizeF windowShareAtMost(QSizeF window, qreal share, QSizeF most);

// The picture of a remote of device kind `viewType` (1 to 19).
QString remotePicturePath(std::int64_t viewType);

// The header's tick that stores or hands on what a dialog holds.
QToolButton* tickButton(const ThemeColors& theme);

// A label whose text stands where lines start in `language`, an English text in the Arabic
// screens too.
QLabel* leadingLabel(const QString& text, Language language);

} // namespace halvoro
