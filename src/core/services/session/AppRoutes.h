#pragma once

#include <functional>
#include <string>

namespace halvoro {

// Which page the application shows, by route ("/", "/checkPhone", "/dashboard", "/building",
// "/guestWaiting", "/guestExpired", "/update"). The flows replace every page with a route; the
// window listens and shows it.
class AppRoutes {
public:
    using Listener = std::function<void(const std::string& route)>;

    void replaceAll(const std::string& route) {
        current_ = route;
        if (listener_) listener_(route);
    }
    const std::string& current() const { return current_; }
    void setListener(Listener listener) { listener_ = std::move(listener); }

private:
    std::string current_ = "/";
    Listener listener_;
};

} // namespace halvoro
