#pragma once

#include "../ItemDialogWorld.h"
#include "core/link/BoardSession.h"
#include "core/link/BoardSessions.h"
#include "core/model/User.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/items/security/Security.h"
#include "core/services/ServiceManager.h"
#include "core/support/JsonCodec.h"
#include "testkit/CapturedSnackbars.h"
#include "testkit/EventLoopWait.h"
#include "ui/items/security/SecurityDialog.h"
#include "ui/items/security/SecurityEntry.h"
#include "ui/items/security/SecurityScreens.h"
#include "ui/toolkit/controls/Keypad.h"
#include "ui/toolkit/frames/CodePads.h"

#include <QTest>

namespace halvoro::test {

// The fixture account's alarm panel (code "1234" of member 1, the signed-in account) with the
// panel's screens over a window; its main board is reached on the LAN.
struct SecurityWorld {
    SecurityWorld() {
        app().app.boardSessions().of(*building().getDevice()).setLocalUp(true);
        app().sent.clear();
    }

    TestApp& app() { return dialogs.items.app; }
    Building& building() { return dialogs.items.building(); }
    std::shared_ptr<Building> buildingPtr() { return dialogs.items.user().buildings.at(0); }
    void report(const char* update) { panel->onUpdateItem(parseJson(update)); }
    // The content of the topmost dialog over the window, of type `T`, or null.
    template <typename T> T* topmost() {
        DialogRoute* top = DialogRoute::topmostOver(&dialogs.over.window);
        return top ? dynamic_cast<T*>(top->content()) : nullptr;
    }
    // Types `code` on `keypad` (by default the topmost keypad dialog's) and confirms it.
    void type(const QString& code, Keypad* keypad = nullptr) {
        if (!keypad) {
            auto* pad = topmost<KeypadDialog>();
            ASSERT_NE(pad, nullptr);
            keypad = pad->keypad();
        }
        for (const QChar digit : code)
            keypad->setOnClickListener(QString(digit));
        keypad->confirm();
        test::runPending();
    }
    // The panel dialog, reached as a user does: a tap on the tile and the right code.
    SecurityDialog* openDialog() {
        SecurityEntry::start(screens, buildingPtr(), &dialogs.over.window, panel);
        test::runPending();
        type(QStringLiteral("1234"));
        app().sent.clear();
        return topmost<SecurityDialog>();
    }
    std::vector<Json> packets() { return dialogs.packets(); }

    ItemDialogWorld dialogs;
    std::shared_ptr<Security> panel = dialogs.items.item<Security>(ItemTypes::security);
    std::vector<std::string> routes;
    SecurityScreens screens{dialogs.context,
                            app().auth(),
                            app().app.authFlows(),
                            app().server,
                            app().app.buildingController(),
                            app().app.serviceManager().remoteManagement,
                            app().app.boardSessions(),
                            [this](const std::string& route) { routes.push_back(route); },
                            {}};
    CapturedSnackbars snackbars{app().app.snackbar()};
};

} // namespace halvoro::test
