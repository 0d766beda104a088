#pragma once

#include "core/support/l10n/Language.h"

#include <QString>

class QWidget;

namespace halvoro {

struct ThemeColors;

// The notice of a music screen whose own screen is still to come, titled `title`, over `from`'s
// window.
void openMusicNotYetNotice(QWidget* from, const QString& title, Language language,
                           const ThemeColors& theme);

} // namespace halvoro
