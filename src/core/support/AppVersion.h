#pragma once

#include <string>

namespace halvoro {

// A dotted decimal version such as "11.1.6".
struct AppVersion {
    std::string text;

    // Whether this version is newer than `other`, compared number by number ("11.1.10" is newer
    // than "11.1.9"). A missing number counts as 0, so "11.1.1" is newer than "11.1" and
    // "11.1.0" equals it. A part that is not a decimal number makes the answer false.
    bool biggerThan(const AppVersion& other) const;
};

// What the application knows about versions while it runs; the application object owns it.
struct AppStatics {
    // This application's version.
    const AppVersion appVersion{"11.1.6"};
    // The newest version the server announced; "0.0.0" until an update check stores it.
    AppVersion serverVersion{"0.0.0"};
};

} // namespace halvoro
