#pragma once

#include <QStringList>

#include <optional>
#include <string>

namespace halvoro {

// What the command line asks of a start. A guest starts with its code, given as
// "--guest CODE", "--guest=CODE", or as the guest link of its QR code (any link whose query has
// "guest"). A code is 1 to 128 letters, digits, "-" or "_"; anything else is ignored, so a
// crafted link cannot put text of its own into the sign-in request.
struct StartArguments {
    std::optional<std::string> guestCode;

    // `arguments` as QCoreApplication gives them: the program first.
    static StartArguments parse(const QStringList& arguments);
};

} // namespace halvoro
