#include "core/model/items/door/Door.h"

#include "core/model/items/common/LogTags.h"
#include "core/support/JsonCodec.h"

namespace halvoro {

Door::Door(const Item& item) : Item(item) {}

std::vector<LogTag> Door::logTags() const {
    const LogLabel stop{"توقف", colors::indigo};
    return {stepLogTag("وضعیت کنترل", "st", colors::blue, 3, false,
                       {{"0", stop},
                        {"3", stop},
                        {"1", {"باز کردن", colors::green}},
                        {"2", {"بستن", colors::red}}})};
}

void Door::writeOptions(JsonWriter& out) {
    optionsObject();
    out.beginObject();
    writeOptionOrNull(out, "open", "open");
    writeOptionOrNull(out, "stop", "stop");
    out.member("close", on);
    writeOptionOrNull(out, "timer", "timer");
    out.endObject();
}

} // namespace halvoro
