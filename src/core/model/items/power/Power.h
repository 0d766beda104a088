#pragma once

#include "core/model/item/Item.h"

namespace halvoro {

// A voltage protector with a main and a backup supply.
class Power : public Item {
public:
    explicit Power(const Item& item);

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

    // Asks for the readings.
    void sendRequestStatusCommand() const;
    // Sets a limit in volts; the board takes it as its distance from the nominal voltage. The
    // fields follow the board's report.
    void setLowVoltage(std::int64_t volt) const;
    void setHighVoltage(std::int64_t volt) const;
};

} // namespace halvoro
