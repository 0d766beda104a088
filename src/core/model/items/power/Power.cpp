#include "core/model/items/power/Power.h"

#include "core/model/items/common/LogTags.h"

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

} // namespace halvoro
