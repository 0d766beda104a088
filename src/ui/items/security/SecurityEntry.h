#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class QWidget;

namespace halvoro {

class Building;
class Security;
struct SecurityScreens;

// The one way to an alarm panel's dialog: the panel is chosen (when the building has several
// and none was given), its code typed and checked, and only then the panel dialog opens.
class SecurityEntry {
public:
    // Starts the flow over `from`'s window for `chosen`, or for a panel the user picks.
    static void start(const SecurityScreens& screens, const std::shared_ptr<Building>& building,
                      QWidget* from, const std::shared_ptr<Security>& chosen = nullptr);
    // The panels the signed-in user may open: all for the building's support staff, else those
    // that list the user, in the building's order.
    static std::vector<std::shared_ptr<Security>> panelsFor(const Building& building);

private:
    static void askCode(const SecurityScreens& screens, const std::shared_ptr<Building>& building,
                        QWidget* from, const std::shared_ptr<Security>& panel);
};

} // namespace halvoro
