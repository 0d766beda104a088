#pragma once

#include "../toolkit/DialogWindow.h"
#include "testkit/EventLoopWait.h"
#include "testkit/ItemWorld.h"
#include "ui/items/common/ItemDialog.h"

#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace halvoro::test {

// An account of every kind (or `items`) in its own application, a shown window for dialogs, and
// what an item dialog reaches, in a language the test may switch.
struct ItemDialogWorld {
    explicit ItemDialogWorld(const Json& records = itemRecordsOfEveryKind(),
                             const std::function<void(Json& account)>& adjust = {})
        : items(records, adjust) {}

    // The telegram packets sent since the last call.
    std::vector<Json> packets() {
        auto sent = items.app.sent.packets();
        items.app.sent.clear();
        return sent;
    }
    // The same as their text, which keeps their keys' order.
    std::vector<std::string> telegrams() {
        std::vector<std::string> texts;
        for (const Json& packet : packets())
            texts.push_back(packet.dump());
        return texts;
    }
    // Opens `dialog` over the window and forgets what its opening sent.
    template <typename Dialog> Dialog* open(Dialog* dialog) {
        over.open(dialog);
        runPending();
        items.app.sent.clear();
        return dialog;
    }

    ItemWorld items;
    Language language = Language::English;
    // Dark, as the window starts; a test may switch the dialogs to the light set.
    ThemeColors colors = darkColors();
    ItemDialogContext context{colors, language, items.app.app.snackbar(),
                              items.app.app.itemRenames()};
    DialogOverWindow over{{1280, 800}};
};

} // namespace halvoro::test
