/*
 * Supplies ClimateTileView with four small functions that read the controller: picture, running
 * state, reading and colour. The base class does the rest of the tile.
 */
#include "ui/items/thcontrol/THControlView.h"

#include "core/model/items/thcontrol/THControl.h"
#include "ui/items/common/TurningPicture.h"

namespace halvoro {

// The functions capture the controller by reference and read its fields when called, so it must
// outlive the tile.
THControlView::THControlView(const THControl& controller, QWidget* parent)
    : ClimateTileView(controller,
                      {.symbol =
                           [&controller] {
                               return controller.isHumidity ? ImagesList::Humidity
                                                            : ImagesList::Temperature;
                           },
                       .running = [&controller] { return runningOf(controller.st); },
                       .reading = [&controller]() -> QString {
                           // One decimal and no space before the sign: an env of 23.46 reads
                           // "23.5°", or "23.5%" for humidity.
                           return QString::number(controller.env, 'f', 1) +
                                  (controller.isHumidity ? QChar('%') : QChar(0x00B0));
                       },
                       .colour =
                           [&controller] {
                               const Color colour = controller.statusColor;
                               return QColor(colour.r, colour.g, colour.b, colour.a);
                           }},
                      parent) {}

} // namespace halvoro
