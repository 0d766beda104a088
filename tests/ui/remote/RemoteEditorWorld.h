#pragma once

#include "../toolkit/DialogWindow.h"
#include "app/AppWindow.h"
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/items/remote/UniversalRemote.h"
#include "core/model/remote/BuildingRemotes.h"
#include "core/model/remote/URRemote.h"
#include "core/model/store/StorageManager.h"
#include "core/protocol/wire/Cipher.h"
#include "core/services/building/RemoteListSync.h"
#include "core/support/JsonCodec.h"
#include "testkit/CapturedSnackbars.h"
#include "testkit/ItemWorld.h"
#include "ui/items/ItemScreenParts.h"
#include "ui/remote/RemoteEntry.h"
#include "ui/remote/RemoteScreens.h"
#include "ui/remote/URRemoteEditDialog.h"
#include "ui/uikit/DialogOver.h"
#include "ui/uikit/ItemsInRegions.h"

#include <QAbstractButton>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>

namespace halvoro::test {

// A building with an IR sender in the kitchen and an RF sender in the bedroom, among four
// regions, whose remote list is loaded; the remote screens over its session, in `language`.
struct RemoteEditorWorld {
    static constexpr std::int64_t kIrItem = 21, kRfItem = 22;

    RemoteEditorWorld()
        : world(Json::array({itemRecord(kIrItem, ItemTypes::universalIrRemote, kSelectorKitchen,
                                        "IR sender"),
                             itemRecord(kRfItem, ItemTypes::universalRfRemote, kSelectorBedroom,
                                        "RF sender")}),
                fourRegions) {}

    Building& building() { return world.building(); }
    std::shared_ptr<Building> buildingPtr() { return world.user().buildings.at(0); }
    FakeServerGateway& server() { return world.app.server; }
    std::shared_ptr<UniversalRemote> item(std::int64_t id = kIrItem) {
        return findUniversalRemote(building(), id);
    }

    // Loads an empty stored list of version 5; with `confirmed` the server then names that
    // version, so remotes can be stored.
    void loadList(bool confirmed = true) {
        world.app.app.store().writeString("Remotes_10", "[]");
        world.app.app.store().writeString("Remotes_10_version", "5");
        world.app.app.remoteLists().load(building());
        world.app.clock.advance(5000);
        ASSERT_EQ(server().waiting.size(), 1u);
        if (confirmed)
            server().reply("5");
        else
            server().reply("\"unknown\"");
        ASSERT_EQ(building().remotes.versionValid(), confirmed);
    }

    // Opens the editor of `remote` over the window; null when it does not show.
    URRemoteEditDialog* open(const std::shared_ptr<URRemote>& remote,
                             std::int64_t itemId = kIrItem) {
        openRemoteEditor(screens, buildingPtr(), item(itemId), remote, true, window.get());
        editorRoute = DialogRoute::topmostOver(window.get());
        return waitForDialogWidget<URRemoteEditDialog>(window.get());
    }
    bool editorOpen() const { return !editorRoute.isNull() && editorRoute->isVisible(); }
    bool editorClosed() {
        return waitUntil([this] { return editorRoute.isNull(); });
    }
    // The dialog of class `T` opened over the editor.
    template <typename T> T* over() { return waitForDialogWidget<T>(window.get()); }

    // The list of the waiting upload, deciphered.
    Json uploadedList() {
        EXPECT_FALSE(server().waiting.empty());
        if (server().waiting.empty()) return {};
        const auto& request = server().waiting.front();
        EXPECT_EQ(request.endpoint, Urls::uploadRemotes);
        const QByteArray plain =
            Cipher::withoutPadding(building().cipher().decryptBytes(request.bytes));
        return parseJson(plain.toStdString());
    }

    ItemWorld world;
    Language language = Language::English;
    ItemDialogContext context{darkColors(), language, world.app.app.snackbar(),
                              world.app.app.itemRenames()};
    RemoteScreens screens = remoteScreensOf(
        ItemScreenParts{.context = context, .session = itemSessionOf(world.app.app)});
    CapturedSnackbars snackbars{world.app.app.snackbar()};
    std::unique_ptr<QWidget> window = dialogWindow();
    QPointer<DialogRoute> editorRoute;
};

// A new remote of the IR sender in the hall, named `name`.
inline std::shared_ptr<URRemote> newRemote(const std::string& name = "TV") {
    return std::make_shared<URRemote>(10, RemoteEditorWorld::kIrItem, name, kSelectorHall);
}

// The shown button under `root` whose text is `text`; null when there is none.
inline QAbstractButton* buttonShowing(QWidget* root, const QString& text) {
    for (auto* button : root->findChildren<QAbstractButton*>())
        if (button->isVisible() && button->text() == text) return button;
    return nullptr;
}

} // namespace halvoro::test
