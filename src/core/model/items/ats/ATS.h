#pragma once

#include "core/model/item/Item.h"
#include "core/model/item/ShowInRegion.h"

#include <optional>

namespace halvoro {

// An automatic transfer switch with a standby generator.
class ATS : public Item, public ShowInRegion {
public:
    explicit ATS(ItemRecord item);

    // Board key "st": 0 off, 1 automatic, 2 generator started by hand.
    std::int64_t mode = 0;
    // How long a hand-started generator waits for a mains failure, in milliseconds.
    std::int64_t standbyTimeout = 600000;
    // How many start attempts the board makes.
    std::int64_t startCount = 10;

    // What a telegram changes; what is left out goes as the switch has it.
    struct Setting {
        std::optional<std::int64_t> st{};
        std::optional<std::int64_t> standbyTimeout{};
        std::optional<std::int64_t> startCount{};
    };

    // "reset" (any value) turns the switch off, then "st", "standbyTimeout" and "startCount" are
    // taken when present. A value that is not whole ends the report without a redraw.
    void onUpdateItem(const Json& json, const Command* command = nullptr) override;
    std::span<const std::string_view> messageKeys() const override;
    // Sends the whole setting {"id", "com": 2, "st", "standbyTimeout", "startCount"}; the switch
    // follows the board's report.
    void sendATSCommand(const Setting& change) const;
};

} // namespace halvoro
