#include "ui/shell/FontWarmUp.h"

#include <QFontMetrics>

namespace halvoro {

FontWarmUp::FontWarmUp(const QFont& font)
    : thread_([font] {
          // Persian, Latin and both kinds of digits: the font and its fallbacks for each.
          QFontMetrics(font).horizontalAdvance(QStringLiteral("هالورو Halvoro ۱۱.۱ 11.1"));
      }) {}

FontWarmUp::~FontWarmUp() {
    thread_.join();
}

} // namespace halvoro
