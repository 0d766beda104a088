#pragma once

#include <QRegularExpression>

namespace halvoro {

// "09" and at most 9 more digits, matched from the start and not anchored at the end: the
// phone sign-in field filters its input with it and tests its validity.
const QRegularExpression& mobileRegex();

} // namespace halvoro
