#pragma once

#include <string>

namespace halvoro {

// A record that pickers list by its title.
class SelectableByName {
public:
    explicit SelectableByName(std::string title = {}) : title_(std::move(title)) {}
    virtual ~SelectableByName() = default;

    const std::string& title() const { return title_; }

private:
    std::string title_;
};

} // namespace halvoro
