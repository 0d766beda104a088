/*
 * Supplies the climate tile with small functions that read the unit each time they are called, so
 * the tile keeps no copy of its state. They hold the unit by reference, so it must outlive the
 * tile.
 */
#include "ui/items/fancoil/FanCoilCommonView.h"

#include "core/model/items/fancoil/FanCoilCommonInterface.h"
#include "ui/items/common/TurningPicture.h"

namespace halvoro {
namespace {
// Out of 255, so the reading is drawn at about three quarters strength.
constexpr int kReadingAlpha = 190;
}

FanCoilCommonView::FanCoilCommonView(const FanCoilCommonInterface& unit, const QColor& textColor,
                                     QWidget* parent)
    : ClimateTileView(
          unit,
          {.symbol = [&unit] { return unit.mode == 1 ? ImagesList::Snowflake : ImagesList::Sun; },
           .running = [&unit] { return runningOf(unit.st); },
           .reading = [&unit]() -> QString {
               // A range of 22 to 23 reads 23°.
               return QString::number(unit.maxTemp) + QChar(0x00B0);
           },
           .colour =
               [textColor] {
                   QColor colour = textColor;
                   colour.setAlpha(kReadingAlpha);
                   return colour;
               }},
          parent) {}

} // namespace halvoro
