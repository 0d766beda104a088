/*
 * Builds the widget of a key group by looking up the drawing for the group's kind and running it
 * on a new view. The lookup is a plain index into one table, which compile-time checks keep
 * complete and in order. The KeyDrawing handed to a drawing is a local of `keyGroupView`, so no
 * handler may refer to it once the drawing returns.
 */
#include "ui/remote/layouts/KeyGroupView.h"

#include "core/model/remote/URLayout.h"
#include "ui/remote/layouts/KeyDrawing.h"
#include "ui/shell/ThemeManager.h"

#include <array>

namespace halvoro {
namespace {

struct KindDrawing {
    URLayouts kind;
    KeyGroupDrawing draw;
};

// One line per kind, in the order of the kinds, so that a kind's value is its line.
constexpr std::array kKindDrawings = {
    KindDrawing{URLayouts::Power, drawPowerKeys},
    KindDrawing{URLayouts::Input, drawInputKeys},
    KindDrawing{URLayouts::Volume, drawVolumeKeys},
    KindDrawing{URLayouts::Page, drawPageKeys},
    KindDrawing{URLayouts::Navigator, drawNavigatorKeys},
    KindDrawing{URLayouts::Keypad, drawKeypadKeys},
    KindDrawing{URLayouts::KeypadFour, drawKeypadFourKeys},
    KindDrawing{URLayouts::Alphabet, drawAlphabetKeys},
    KindDrawing{URLayouts::Mute, drawMuteKeys},
    KindDrawing{URLayouts::UpDownDoorWithPause, drawUpDownDoorWithPauseKeys},
    KindDrawing{URLayouts::LeftRightWithPause, drawLeftRightWithPauseKeys},
    KindDrawing{URLayouts::OpenCloseWithPause, drawOpenCloseWithPauseKeys},
    KindDrawing{URLayouts::OpenClose, drawOpenCloseKeys},
    KindDrawing{URLayouts::EnableDisable, drawEnableDisableKeys},
    KindDrawing{URLayouts::OnOff, drawOnOffKeys},
};

constexpr bool drawingsInKindOrder() {
    for (std::size_t line = 0; line < kKindDrawings.size(); ++line)
        if (static_cast<std::size_t>(kKindDrawings[line].kind) != line) return false;
    return true;
}
// The order check alone would pass a table whose last kinds are absent, so the size is compared
// too.
static_assert(kKindDrawings.size() == urLayoutsCount, "every kind has its drawing");
static_assert(drawingsInKindOrder(), "a kind's drawing is on its line");

} // namespace

KeyGroupDrawing keyGroupDrawing(URLayouts kind) {
    // A value below zero would turn into a very large one here, so a single comparison guards both
    // ends of the table.
    const auto line = static_cast<std::size_t>(kind);
    return line < kKindDrawings.size() ? kKindDrawings[line].draw : nullptr;
}

QWidget* keyGroupView(const URLayout& group, const ThemeColors& theme, Language language,
                      KeyGroupPress onKey, QWidget* parent) {
    auto* view = new QWidget(parent);
    KeyDrawing drawing(group, theme, language, std::move(onKey), *view);
    // A kind without a drawing leaves the view empty; the caller still gets a widget to place.
    if (const KeyGroupDrawing draw = keyGroupDrawing(group.kind)) draw(drawing);
    return view;
}

} // namespace halvoro
