#include "core/model/items/power/Power.h"

#include "core/model/items/common/LogTags.h"
#include "core/protocol/telegram/SET_HIGH_VOLTAGE.h"
#include "core/protocol/telegram/SET_LOW_VOLTAGE.h"
#include "core/protocol/telegram/VOLTAGE_READ_REQUEST.h"

namespace halvoro {

Power::Power(const Item& item) : Item(item) {}

std::vector<LogTag> Power::logTags() const {
    return {lineLogTag("ولتاژ", "line", colors::red, 220),
            stepLogTag("وضعیت", "st", colors::blue, 10, false,
                       {{"0", {"نامشخص", colors::grey}},
                        {"1", {"ولتاژ نرمال", colors::green}},
                        {"2", {"ولتاژ غیر نرمال", colors::red}},
                        {"3", {"پاور اصلی متصل", colors::green}},
                        {"4", {"پاور اصلی قطع", colors::red}},
                        {"5", {"پاور بک آپ متصل", colors::yellow}},
                        {"6", {"تغییر ولتاژ", colors::grey}}})};
}

void Power::sendRequestStatusCommand() const {
    sendTelegram(VOLTAGE_READ_REQUEST(id).toJson());
}

void Power::setLowVoltage(std::int64_t volt) const {
    sendTelegram(SET_LOW_VOLTAGE::forLimit(id, volt).toJson());
}

void Power::setHighVoltage(std::int64_t volt) const {
    sendTelegram(SET_HIGH_VOLTAGE::forLimit(id, volt).toJson());
}

} // namespace halvoro
