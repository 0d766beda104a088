#pragma once

#include "app/AppWindow.h"
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/store/StoreKeys.h"
#include "core/support/JsonCodec.h"
#include "testkit/EventLoopWait.h"
#include "testkit/ModelFixtures.h"
#include "testkit/StoreTestFolder.h"
#include "testkit/TestApp.h"
#include "ui/shell/LocaleController.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/frames/DialogRoute.h"

#include <QApplication>
#include <QPointer>

#include <memory>
#include <vector>

namespace halvoro::test {

// The fixture account (Villa with its main board and administrator, Office without either)
// signed in, with a store of its own, and the window whose parts the dashboard takes. The
// forced synchronisation is done unless a test says otherwise.
struct DashboardWorld {
    StoreTestFolder folder;
    TestApp app;
    ThemeManager theme{app.app.store()};
    LocaleController locale{app.app.store(), app.app.language()};
    std::unique_ptr<AppWindow> window;
    std::shared_ptr<User> user;
    // Routes pushed over the current page.
    std::vector<std::string> pushed;

    explicit DashboardWorld(std::optional<Json> account = userFixture(),
                            bool forceSyncDue = false) {
        app.app.store().init(folder.storeFolder());
        app.app.store().writeString(storeKeys::mobile, "09120000000");
        if (!forceSyncDue) app.app.store().writeString(storeKeys::forceSync, "true");
        if (account) user = app.signIn(*account);
        window = std::make_unique<AppWindow>(app.app, theme, locale);
        // Pushed routes are recorded instead of shown.
        QObject::disconnect(&app.app.routes(), &AppRoutes::pushed, window.get(), nullptr);
        QObject::connect(&app.app.routes(), &AppRoutes::pushed, window.get(),
                         [this](const std::string& route) { pushed.push_back(route); });
    }
    DashboardParts parts() { return window->dashboardParts(); }
    std::shared_ptr<Building> building(std::int64_t id) { return user->findBuilding(id); }
    std::size_t requests(Urls endpoint) const {
        std::size_t count = 0;
        for (const auto& request : app.server.waiting)
            count += request.endpoint == endpoint;
        return count;
    }
};

// The content of type T of the topmost dialog over `window`; null without one.
template <typename T> T* dialogOver(QWidget* window) {
    DialogRoute* route = DialogRoute::topmostOver(window);
    return route ? route->findChild<T*>() : nullptr;
}

// A server message as the status reply gives it.
inline ServerMessage serverMessage(std::int64_t id, std::string text, bool onceShow = false,
                                   bool hide = false,
                                   ServerMessageType type = ServerMessageType::info,
                                   std::string image = {}) {
    ServerMessage message;
    message.id = id;
    message.text = std::move(text);
    message.onceShow = onceShow;
    message.hide = hide;
    message.messageType = type;
    message.image = std::move(image);
    return message;
}

inline void setMessages(User& user, const std::vector<ServerMessage>& messages) {
    user.messages.emplace();
    for (const ServerMessage& message : messages)
        user.messages->push_back(message);
}

} // namespace halvoro::test
