#pragma once

#include "app/AppWindow.h"
#include "app/Application.h"
#include "core/support/l10n/Language.h"
#include "ui/items/ItemScreenParts.h"
#include "ui/remote/RemoteScreens.h"

namespace halvoro::test {

// The remote screens of `app`, drawn in `theme` and speaking `language` (held by reference, so a
// test switches it between shots), as the window makes them.
inline RemoteScreens remoteScreensOf(Application& app, const ThemeColors& theme,
                                     const Language& language) {
    return halvoro::remoteScreensOf(
        ItemScreenParts{.context = {theme, language, app.snackbar(), app.itemRenames()},
                        .session = itemSessionOf(app)});
}

} // namespace halvoro::test
