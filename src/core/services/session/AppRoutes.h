#pragma once

#include <QObject>

#include <string>

namespace halvoro {

// Which page the application shows, by route ("/", "/checkPhone", "/dashboard", "/building",
// "/guestWaiting", "/guestExpired", "/update"). The flows replace every page with a route; a
// page may push one over itself (a building card opens "/building" over the dashboard). The
// window follows both signals, and reports the page it went back to.
class AppRoutes : public QObject {
    Q_OBJECT

public:
    void replaceAll(const std::string& route) {
        current_ = route;
        Q_EMIT replaced(route);
    }
    void push(const std::string& route) {
        current_ = route;
        Q_EMIT pushed(route);
    }
    // The window shows the page of `route` (after going back, for instance).
    void shown(const std::string& route) { current_ = route; }
    const std::string& current() const { return current_; }

Q_SIGNALS:
    void replaced(const std::string& route);
    void pushed(const std::string& route);

private:
    std::string current_ = "/";
};

} // namespace halvoro
