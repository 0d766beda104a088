/*
 * Keeps a time-ordered log per item and cuts it into pages on request. `seed` and `record` both go
 * through `add`, which holds the order, the one entry per second and the size limit, so `answer`
 * can read the logs from front to back without sorting.
 */
#include "SimulatedLogs.h"

#include "core/protocol/CommandTypes.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace halvoro::boardsim {
namespace {

// The message code of an item's log message.
constexpr int kLogMessageCom = 19;

// A missing or non-integer "t" counts as second 0, so such an entry sorts to the front.
std::int64_t entrySeconds(const Json& entry) {
    const auto t = entry.find("t");
    return t != entry.end() && t->is_number_integer() ? t->get<std::int64_t>() : 0;
}

} // namespace

void SimulatedLogs::seed(const Json& logs) {
    if (!logs.is_object()) return;
    for (const auto& each : logs.items()) {
        std::int64_t itemId = 0;
        try {
            itemId = std::stoll(each.key());
        } catch (const std::exception&) {
            // A key that is no number, or one too large for the type, is skipped and the rest is
            // still read.
            continue;
        }
        const Json& entries = each.value();
        if (!entries.is_array()) continue;
        for (const Json& entry : entries)
            if (entry.is_object() && entry.contains("t")) add(itemId, entry);
    }
}

void SimulatedLogs::record(const Json& state, std::int64_t seconds) {
    const auto id = state.find("id");
    if (!state.is_object() || id == state.end() || !id->is_number_integer()) return;
    Json entry{{"t", seconds}};
    for (const auto& field : state.items()) {
        const std::string& key = field.key();
        if (key != "id" && key != "com" && key != "kind" && key != "r" &&
            field.value().is_primitive())
            entry[key] = field.value();
    }
    // An entry with nothing but its time is not worth keeping: a state of just "id" and "com"
    // records nothing.
    if (entry.size() > 1) add(id->get<std::int64_t>(), std::move(entry));
}

void SimulatedLogs::add(std::int64_t itemId, Json entry) {
    std::deque<Json>& log = logs_[itemId];
    const std::int64_t t = entrySeconds(entry);
    // Mostly appended in time order; a seed may come in any.
    auto at = std::upper_bound(log.begin(), log.end(), t, [](std::int64_t seconds, const Json& e) {
        return seconds < entrySeconds(e);
    });
    // The search gives the first entry later than `t`, so one of the same second can only sit just
    // before it. The two are merged by field: {"t": 100, "on": 1} and then {"t": 100, "level": 5}
    // leave one entry with both values.
    if (at != log.begin() && entrySeconds(*(at - 1)) == t) {
        for (const auto& field : entry.items())
            (*(at - 1))[field.key()] = field.value();
        return;
    }
    log.insert(at, std::move(entry));
    // In a full log, an entry older than all the others is inserted at the front and dropped again
    // here.
    while (log.size() > kMaxEntries)
        log.pop_front();
}

const std::deque<Json>* SimulatedLogs::of(std::int64_t itemId) const {
    const auto found = logs_.find(itemId);
    return found == logs_.end() ? nullptr : &found->second;
}

std::vector<SimulatedLogs::Message> SimulatedLogs::answer(const Json& request) const {
    const auto id = request.find("id");
    const std::int64_t itemId =
        id != request.end() && id->is_number_integer() ? id->get<std::int64_t>() : 0;
    std::vector<Message> messages;
    // Starting with one empty page is what makes an empty log answer once.
    std::vector<Json> pages(1, Json::array());
    const auto put = [&pages](Json entry) {
        // A page is opened only when an entry needs it: 250 entries give pages of 100, 100 and 50,
        // and 200 give two with no empty third.
        if (pages.back().size() == kPageEntries) pages.push_back(Json::array());
        pages.back().push_back(std::move(entry));
    };
    if (itemId != 0) {
        if (const std::deque<Json>* log = of(itemId))
            for (const Json& entry : *log)
                put(entry);
        for (std::size_t i = 0; i < pages.size(); ++i) {
            Json packet{{"id", itemId}, {"com", kLogMessageCom}, {"log", std::move(pages[i])}};
            if (i > 0) packet["append"] = true;
            messages.push_back({CommandTypes::COMM_BR_UPDATE_ITEM,
                                Json{{"r", 0}, {"packets", Json::array({packet})}}});
        }
        return messages;
    }
    // Goes item by item in id order, so the times start again with each item.
    for (const auto& [each, log] : logs_)
        for (const Json& entry : log) {
            Json withId = entry;
            withId["id"] = each;
            put(std::move(withId));
        }
    for (Json& page : pages)
        messages.push_back(
            {CommandTypes::COMM_SYS_GET_LOGS, Json{{"r", 0}, {"log", std::move(page)}}});
    return messages;
}

} // namespace halvoro::boardsim
