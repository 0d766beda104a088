#pragma once

#include <QObject>

#include <map>
#include <optional>
#include <string>

namespace halvoro {

// Which page the application shows, by route ("/", "/checkPhone", "/dashboard", "/building",
// "/guestWaiting", "/guestExpired", "/update"). The flows replace every page with a route; a
// page may push one over itself (a building card opens "/building" over the dashboard). The
// window follows both signals, and reports the page it went back to. A route replaced with
// parameters carries them until another route is shown ("/" with a guest's "guest" code).
class AppRoutes : public QObject {
    Q_OBJECT

public:
    using Parameters = std::map<std::string, std::string>;

    void replaceAll(const std::string& route, Parameters parameters = {}) {
        current_ = route;
        parameters_ = std::move(parameters);
        Q_EMIT replaced(route);
    }
    void push(const std::string& route) {
        current_ = route;
        parameters_.clear();
        Q_EMIT pushed(route);
    }
    // The window shows the page of `route` (after going back, for instance).
    void shown(const std::string& route) {
        if (route != current_) parameters_.clear();
        current_ = route;
    }
    const std::string& current() const { return current_; }
    const Parameters& parameters() const { return parameters_; }
    // A parameter of the current route; none when it was not given.
    std::optional<std::string> parameter(const std::string& key) const {
        const auto found = parameters_.find(key);
        if (found == parameters_.end()) return std::nullopt;
        return found->second;
    }

Q_SIGNALS:
    void replaced(const std::string& route);
    void pushed(const std::string& route);

private:
    std::string current_ = "/";
    Parameters parameters_;
};

} // namespace halvoro
