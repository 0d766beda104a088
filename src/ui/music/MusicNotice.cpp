/*
 * Opens a dialog with the caller's title and a localized text saying that the feature is not
 * available yet, worded in the language passed in.
 */
#include "ui/music/MusicNotice.h"

#include "core/support/l10n/AppLocalizations.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/frames/DetailsDialog.h"
#include "ui/toolkit/frames/DialogRoute.h"

namespace halvoro {

void openMusicNotYetNotice(QWidget* from, const QString& title, Language language,
                           const ThemeColors& theme) {
    const AppLocalizations texts(language);
    DialogRoute::open(from,
                      new DetailsDialog(title, uiText(texts.notAvailableYet()), {}, texts, theme));
}

} // namespace halvoro
