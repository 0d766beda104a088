#pragma once

#include "core/model/building/Building.h"
#include "core/model/session/Auth.h"
#include "testkit/FakeApiApp.h"
#include "testkit/StoreTestFolder.h"
#include "ui/music/library/MusicLibraryParts.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/pictures/NetworkImageIO.h"

#include <QTemporaryDir>

#include <memory>

namespace halvoro::test {

// The online library over the local API server: an application signed in through it over HTTPS
// as its music listener, and the library's parts over the application's own gateway.
struct LibraryOverFakeApi {
    explicit LibraryOverFakeApi(FakeApi::Options options = {}) : api(options) {
        app.app.store().init(store.storeFolder());
        signedIn = signInThroughFakeApi(app, api, "09120000003");
        api.clearRequests();
    }
    MusicLibraryParts parts() {
        return MusicLibraryParts{
            .server = app.app.server(),
            .musicFilesBaseUrl =
                QStringLiteral("https://localhost:%1/music/").arg(api.port()).toStdString(),
            .images = images,
            .auth = app.auth(),
            .theme = theme,
            .language = language};
    }

    FakeApi api;
    StoreTestFolder store;
    TestApp app{againstFakeApi(api, store.keyFolder())};
    QTemporaryDir covers;
    NetworkImageCache images{covers.path(), nullptr, NetworkImageCache::kDefaultMemoryBytes,
                             [this] { return app.app.http().tlsConfiguration(); }};
    ThemeColors theme = ThemeColors::forMode(true);
    Language language = Language::English;
    std::shared_ptr<Building> building = std::make_shared<Building>();
    bool signedIn = false;
};

} // namespace halvoro::test
