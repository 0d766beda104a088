#pragma once

#include "core/model/item/Item.h"

namespace halvoro {

// A voltage protector with a main and a backup supply.
class Power : public Item {
    Q_OBJECT
public:
    explicit Power(ItemRecord item);

    // Mains voltage in volts.
    std::int64_t line = 0;
    // Voltages of the main and the backup source.
    double main = 0.0;
    double backup = 0.0;
    // The source feeding the load: 1 main, 2 backup.
    std::int64_t powerInUse = 1;
    // Limits in volts.
    std::int64_t high = 250;
    std::int64_t low = 180;

    std::vector<LogTag> logTags() const override;
    // Reads "state", "line", "main", "backup", "battery", "powerInUse", "high" and "low" in that
    // order, each when present ("state" and "battery" only checked). A source's voltage is a
    // fraction, or the whole 0 of a dead source. A mistyped value ends the reading there: what
    // came before stays, the views redraw, and `powerUpdated` is not told.
    void onUpdateItem(const Json& json, const Command* command = nullptr) override;
    std::span<const std::string_view> messageKeys() const override;
    ItemMenuEntry menuEntry() const override { return ItemMenuEntry::PowerManager; }

    // Asks for the readings.
    void sendRequestStatusCommand() const;
    // Sets a limit in volts; the board takes it as its distance from the nominal voltage. The
    // fields follow the board's report.
    void setLowVoltage(std::int64_t volt) const;
    void setHighVoltage(std::int64_t volt) const;

Q_SIGNALS:
    // A report was read whole: the voltage manager takes the limits and readings from it.
    void powerUpdated();
};

} // namespace halvoro
