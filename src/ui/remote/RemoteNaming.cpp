/*
 * Opens one of two dialogs that ask for a remote's name, both under the same title and with the
 * language, theme and tap-outside rule passed in by the caller. Text goes in as a std::string, is
 * edited as a QString and comes back as a std::string through `onName`, since neither function
 * returns it.
 */
#include "ui/remote/RemoteNaming.h"

#include "ui/remote/RemoteNameDialog.h"
#include "ui/remote/RemoteScreens.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/frames/DialogRoute.h"
#include "ui/toolkit/frames/RenameDialog.h"

namespace halvoro {

QString enterRemoteNameTitle(Language language) {
    return textIn(language, "نام ریموت را وارد کنید", "Enter remote name", "أدخل الاسم البعيد");
}

void askRemoteName(const RemoteScreens& screens, const std::string& proposed,
                   bool closesOnTapOutside, std::function<void(const std::string&)> onName,
                   QWidget* from) {
    // `onName` is called without a check for an empty function, so callers must pass one that is
    // set.
    auto* dialog = new RemoteNameDialog(
        QString::fromStdString(proposed), enterRemoteNameTitle(screens.context.language),
        [onName = std::move(onName)](const QString& name) { onName(name.toStdString()); },
        screens.context.theme);
    DialogRoute::open(from, dialog, {.barrierDismissible = closesOnTapOutside});
}

void renameNewRemote(const RemoteScreens& screens, const std::string& text, bool closesOnTapOutside,
                     std::function<void(const std::string&)> onName, QWidget* from) {
    // A least length of 0 lets the empty name through here too, so a caller that needs a name has
    // to test for it in `onName`.
    auto* dialog =
        new RenameDialog({.text = QString::fromStdString(text),
                          .title = enterRemoteNameTitle(screens.context.language),
                          .minLength = 0,
                          .onSubmit = [onName = std::move(onName)](
                                          const QString& name) { onName(name.toStdString()); }},
                         screens.context.snackbar, screens.context.theme);
    DialogRoute::open(from, dialog, {.barrierDismissible = closesOnTapOutside});
}

} // namespace halvoro
