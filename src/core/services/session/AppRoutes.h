#pragma once

#include <functional>
#include <string>

namespace halvoro {

// Which page the application shows, by route ("/", "/checkPhone", "/dashboard", "/building",
// "/guestWaiting", "/guestExpired", "/update"). The flows replace every page with a route; a
// page may push one over itself (a building card opens "/building" over the dashboard). The
// window listens and shows it, and reports the page it went back to.
class AppRoutes {
public:
    using Listener = std::function<void(const std::string& route)>;

    void replaceAll(const std::string& route) {
        current_ = route;
        if (listener_) listener_(route);
    }
    void push(const std::string& route) {
        current_ = route;
        if (pushListener_) pushListener_(route);
    }
    // The window shows the page of `route` (after going back, for instance).
    void shown(const std::string& route) { current_ = route; }
    const std::string& current() const { return current_; }
    void setListener(Listener listener) { listener_ = std::move(listener); }
    void setPushListener(Listener listener) { pushListener_ = std::move(listener); }

private:
    std::string current_ = "/";
    Listener listener_;
    Listener pushListener_;
};

} // namespace halvoro
