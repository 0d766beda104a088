#pragma once

#include "core/support/l10n/Language.h"

#include <QString>

#include <functional>
#include <string>

class QWidget;

namespace halvoro {

struct RemoteScreens;

// "Enter remote name" in `language`.
QString enterRemoteNameTitle(Language language);

// Asks the name of a new remote, `proposed` filled in; any text is taken, the empty one too.
// `onName` runs once the dialog has closed. Without `closesOnTapOutside` only its own controls
// close it.
void askRemoteName(const RemoteScreens& screens, const std::string& proposed,
                   bool closesOnTapOutside, std::function<void(const std::string&)> onName,
                   QWidget* from);

// The rename dialog titled "Enter remote name" with `text` and no least length; `onName` runs
// once it has closed.
void renameNewRemote(const RemoteScreens& screens, const std::string& text, bool closesOnTapOutside,
                     std::function<void(const std::string&)> onName, QWidget* from);

} // namespace halvoro
