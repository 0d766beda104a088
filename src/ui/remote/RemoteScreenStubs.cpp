// The remote screens still to come: each says so instead of doing nothing. A screen, once
// built, takes its function out of this file.
#include "core/support/l10n/AppLocalizations.h"
#include "ui/remote/RemoteEntry.h"
#include "ui/remote/RemoteScreens.h"
#include "ui/remote/ac/ACDialog.h"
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

// --- the remote list

void openRemoteList(const RemoteScreens& screens, const std::shared_ptr<Building>&,
                    const std::shared_ptr<UniversalRemote>&, QWidget* from) {
    sayNotYet(screens, from);
}

// --- the copy dialog

void openRemoteCopy(const RemoteScreens& screens, const std::shared_ptr<Building>&,
                    const std::shared_ptr<UniversalRemote>&, RemoteType, QWidget* from) {
    sayNotYet(screens, from);
}

// --- the control screen

void openRemoteControl(const RemoteScreens& screens, const std::shared_ptr<Building>&,
                       const std::shared_ptr<URRemote>&, QWidget* from) {
    sayNotYet(screens, from);
}

// --- the key learning dialog

void learnKey(const RemoteScreens& screens, const std::shared_ptr<UniversalRemote>&,
              const std::shared_ptr<URRemote>&, URKey&, std::function<void()>, QWidget* from) {
    sayNotYet(screens, from);
}

// --- the remote editor

void openRemoteEditor(const RemoteScreens& screens, const std::shared_ptr<Building>&,
                      const std::shared_ptr<UniversalRemote>&, const std::shared_ptr<URRemote>&,
                      bool, QWidget* from) {
    sayNotYet(screens, from);
}

// --- the air-conditioner learning

void openAcLearning(const RemoteScreens& screens, const std::shared_ptr<Building>&,
                    const std::shared_ptr<UniversalRemote>&, const std::shared_ptr<URRemote>&,
                    QWidget* from) {
    sayNotYet(screens, from);
}

// --- the extra-button learning of the air-conditioner page

void learnAcButton(const RemoteScreens& screens, const std::shared_ptr<Building>&,
                   const std::shared_ptr<UniversalRemote>&, const std::shared_ptr<URRemote>&,
                   std::int64_t, std::function<void(std::shared_ptr<URRemote>)>, QWidget* from) {
    sayNotYet(screens, from);
}

// --- the IR brand database

void chooseFromIrDatabase(const RemoteScreens& screens, const std::shared_ptr<UniversalRemote>&,
                          std::int64_t, std::function<void(const IrFrameChoice&)>, QWidget* from) {
    sayNotYet(screens, from);
}

} // namespace halvoro
