#pragma once

#include "core/model/items/pixel/Pixel.h"
#include "testkit/SimulatedBoardWorld.h"
#include "ui/items/common/ItemDialog.h"
#include "ui/shell/ThemeManager.h"

#include <gtest/gtest.h>

#include <memory>

namespace halvoro::test {

// The test records' pixel strip, played by the simulated board over loopback UDP, and what its
// screens take, in English.
struct PixelOnBoard {
    SimulatedBoardWorld board;
    const std::int64_t stripId = itemIdOf(ItemTypes::pixel);
    std::shared_ptr<Pixel> strip;
    ThemeColors colors = darkColors();
    Language language = Language::English;

    // Call under ASSERT_NO_FATAL_FAILURE.
    void start() {
        board.boardItems = Json::array({Json{{"id", stripId}, {"kind", "pixel"}, {"st", 0}}});
        ASSERT_NO_FATAL_FAILURE(
            board.start(BoardRoute::UdpWithKeys, {}, true, itemRecordsOfEveryKind()));
        strip = board.world->item<Pixel>(ItemTypes::pixel);
        ASSERT_TRUE(strip);
    }
    ItemDialogContext context() {
        return {colors, language, board.app().snackbar(), board.app().itemRenames()};
    }
};

} // namespace halvoro::test
