// The remote screens still to come: each says so instead of doing nothing. A screen, once
// built, takes its function out of this file.
#include "core/support/l10n/AppLocalizations.h"
#include "ui/remote/RemoteEntry.h"
#include "ui/remote/RemoteScreens.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/frames/DetailsDialog.h"
#include "ui/toolkit/frames/DialogRoute.h"

namespace halvoro {

namespace {
void sayNotYet(const RemoteScreens& screens, QWidget* from) {
    const AppLocalizations texts(screens.context.language);
    DialogRoute::open(from,
                      new DetailsDialog(uiText(texts.remotes()), uiText(texts.notAvailableYet()),
                                        {}, texts, screens.context.theme));
}
} // namespace

// --- the air-conditioner page

void openAcPage(const RemoteScreens& screens, const std::shared_ptr<Building>&,
                const std::shared_ptr<URRemote>&, QWidget* from) {
    sayNotYet(screens, from);
}

// --- the air-conditioner edit dialog

void openAcEdit(const RemoteScreens& screens, const std::shared_ptr<Building>&,
                const std::shared_ptr<URRemote>&, QWidget* from) {
    sayNotYet(screens, from);
}

} // namespace halvoro
