#include "core/model/items/wac/Wac.h"

#include "core/model/items/common/LogTags.h"
#include "core/protocol/telegram/WAC_UPDATE_OUTPUT.h"
#include "core/protocol/telegram/WAC_UPDATE_OUTPUT_WITH_TIMER.h"

namespace halvoro {

Wac::Wac(const Item& item) : Item(item) {}

void Wac::sendOnOffCommand(std::optional<std::int64_t> pumpOn, std::optional<std::int64_t> fanSpeed,
                           std::optional<std::int64_t> state) {
    pump = pumpOn.value_or(pump);
    speed = fanSpeed.value_or(speed);
    st = state.value_or(st);
    sendTelegram(WAC_UPDATE_OUTPUT(id, st, speed, pump).toJson());
}

void Wac::updateWithTimerCommand() const {
    constexpr std::int64_t kStarting = 4;
    constexpr std::int64_t kRunningFast = 6;
    constexpr std::int64_t kRunningSlow = 5;
    constexpr std::int64_t kStartMs = 60000;
    sendTelegram(WAC_UPDATE_OUTPUT_WITH_TIMER(id, kStarting,
                                              speed == 1 ? kRunningFast : kRunningSlow, kStartMs)
                     .toJson());
}

std::vector<LogTag> Wac::logTags() const {
    return {onOffLogTag(colors::green),
            stepLogTag("پمپ", "p", colors::blue, 2, true,
                       binaryLabels({"خاموش", colors::red}, {"روشن", colors::blue})),
            stepLogTag("سرعت", "sp", colors::indigo, 2, true,
                       binaryLabels({"کم", colors::green}, {"زیاد", colors::orange}))};
}

void Wac::writeOptions(JsonWriter& out) {
    writeServerOptions(out);
}

} // namespace halvoro
