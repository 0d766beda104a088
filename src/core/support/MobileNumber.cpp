/*
 * Builds the pattern on first use and shares that one instance.
 */
#include "core/support/MobileNumber.h"

namespace halvoro {

const QRegularExpression& mobileRegex() {
    static const QRegularExpression regex(QStringLiteral("^(09\\d{0,9})"));
    return regex;
}

} // namespace halvoro
