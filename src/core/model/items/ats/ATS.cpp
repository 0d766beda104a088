/*
 * Keeps a transfer switch's three settings in step with its board's reports and sends changes back
 * as one complete setting. Sending leaves the fields alone; they move when a report comes in.
 */
#include "core/model/items/ats/ATS.h"

#include "core/model/item/ItemKind.h"
#include "core/support/JsonRead.h"

#include <tuple>

namespace halvoro {

HALVORO_ITEM_KIND(ats, ATS);
namespace {
constexpr std::int64_t kSettingCom = 2;
}

ATS::ATS(ItemRecord item) : Item(std::move(item)) {}

void ATS::onUpdateItem(const Json& json, const Command*) {
    const auto shown = [this] { return std::tuple(mode, standbyTimeout, startCount); };
    const auto before = shown();
    // Handled before "st", so a report with both ends on the reported mode.
    if (json::find(json, "reset")) mode = 0;
    mode = json::integer(json, "st", mode);
    standbyTimeout = json::integer(json, "standbyTimeout", standbyTimeout);
    startCount = json::integer(json, "startCount", startCount);
    if (shown() != before) updateViews();
}

std::span<const std::string_view> ATS::messageKeys() const {
    static constexpr std::string_view keys[] = {"reset", "st", "standbyTimeout", "startCount"};
    return keys;
}

void ATS::sendATSCommand(const Setting& change) const {
    Json telegram = newTelegram(kSettingCom);
    // With mode 1, a change that gives just startCount 5 still sends st 1 and the current timeout.
    telegram["st"] = change.st.value_or(mode);
    telegram["standbyTimeout"] = change.standbyTimeout.value_or(standbyTimeout);
    telegram["startCount"] = change.startCount.value_or(startCount);
    sendTelegram(telegram);
}

} // namespace halvoro
