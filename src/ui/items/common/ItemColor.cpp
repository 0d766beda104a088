/*
 * Converts colours between the item model's whole-number channels and QColor.
 */
#include "ui/items/common/ItemColor.h"

#include "core/protocol/telegram/ColorChannels.h"

namespace halvoro {

QColor qColorOf(const Color& color) {
    return QColor(color.r, color.g, color.b, color.a);
}

Color colorOf(const QColor& color) {
    const auto channel = [](float fraction) {
        return static_cast<std::uint8_t>(ColorChannels::channel(fraction));
    };
    // Alpha comes first here, while QColor's constructor above takes it last.
    return {channel(color.alphaF()), channel(color.redF()), channel(color.greenF()),
            channel(color.blueF())};
}

} // namespace halvoro
