#pragma once

#include "app/AppWindow.h"
#include "app/Application.h"
#include "ui/shell/LocaleController.h"
#include "ui/shell/ThemeManager.h"

#include <QSize>

namespace halvoro::test {

// The application's one window shown at `size`, with the theme and the language it takes from
// the application's store, as a user finds it on starting.
struct ShownAppWindow {
    ShownAppWindow(Application& app, QSize size)
        : theme(app.store()), locale(app.store(), app.language()), window(app, theme, locale) {
        window.resize(size);
        window.show();
    }

    ThemeManager theme;
    LocaleController locale;
    AppWindow window;
};

} // namespace halvoro::test
