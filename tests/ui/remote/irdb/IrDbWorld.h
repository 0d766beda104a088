#pragma once

#include "../../toolkit/DialogWindow.h"
#include "../RemoteTestScreens.h"
#include "core/model/items/remote/UniversalRemote.h"
#include "core/support/JsonCodec.h"
#include "core/support/Urls.h"
#include "testkit/ItemWorld.h"
#include "ui/remote/RemoteScreens.h"
#include "ui/shell/ThemeManager.h"
#include "ui/uikit/DialogOver.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace halvoro::test {

// A signed-in account with the universal remote items, of a user with `role`, the remote screens
// of its application over a window of 1280 × 800, and the server's requests answered by the
// test.
struct IrDbWorld {
    explicit IrDbWorld(const char* role = "admin", Language shown = Language::English)
        : world(itemRecordsOfEveryKind(), [role](Json& account) { account["role"] = role; }),
          language(shown) {}

    std::shared_ptr<UniversalRemote> item() {
        return world.item<UniversalRemote>(ItemTypes::universalIrRemote);
    }
    Application& app() { return world.app.app; }
    FakeServerGateway& server() { return world.app.server; }

    // The oldest request waiting, which must go to `path`; answered with `reply` (none: failed).
    FakeServerGateway::Request answer(const std::string& path, std::optional<Json> reply) {
        EXPECT_FALSE(server().waiting.empty()) << "waiting for " << path;
        if (server().waiting.empty()) return {};
        FakeServerGateway::Request request = server().waiting.front();
        EXPECT_EQ(urlInfo(request.endpoint).path, path);
        server().reply(reply ? std::optional<QByteArray>(QByteArray::fromStdString(reply->dump()))
                             : std::nullopt);
        return request;
    }
    // An "ok" reply with `list` under `key`.
    static Json ok(const char* key, const char* listJson) {
        return {{"msg", "ok"}, {key, parseJson(listJson)}};
    }

    // The screens in `theme`, kept as long as the world.
    const RemoteScreens& screensIn(const ThemeColors& theme) {
        return themed.emplace_back(test::remoteScreensOf(app(), theme, language));
    }

    ItemWorld world;
    Language language;
    std::deque<RemoteScreens> themed;
    RemoteScreens screens = test::remoteScreensOf(world.app.app, darkColors(), language);
    DialogOverWindow over{QSize(1280, 800)};
};

// Holds `button` down until its long press has run, which `happened` tells, then lets it go.
template <typename Happened> bool holdUntil(QAbstractButton* button, Happened happened) {
    if (!waitUntil([button] { return !button->visibleRegion().isEmpty(); })) return false;
    QTest::mousePress(button, Qt::LeftButton);
    const bool ran = waitUntil(happened);
    QTest::mouseRelease(button, Qt::LeftButton);
    return ran;
}

// `text` comes to show under `root`, whole.
inline void expectComesToShow(QWidget* root, const QString& text) {
    EXPECT_TRUE(waitUntil([&] { return !widgetsShowing(root, text).isEmpty(); }))
        << text.toStdString();
    expectShows(root, text);
}

} // namespace halvoro::test
