#pragma once

#include <QFont>

#include <thread>

namespace halvoro {

// Loads the fonts the first page draws with on a thread of its own while the application builds
// its objects. Reading the font configuration and the font files takes longer than the rest of
// the start-up, and the first paint would otherwise wait for all of it. Qt's font database locks
// itself, so the window's thread only waits where it needs a font before the loading is done.
class FontWarmUp {
public:
    explicit FontWarmUp(const QFont& font);
    // Waits for the loading: it must end before the application object goes.
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

private:
    std::thread thread_;
};

} // namespace halvoro
