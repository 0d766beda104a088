/*
 * Stores a notice, composes its text from a program and describes it. composeMessage turns the
 * chosen places into sentences, groups them into blocks and stores the result in message;
 * generateString and writeMembers then use that stored text. A later change to the program or the
 * choices therefore shows only after composeMessage runs again.
 */
#include "core/model/scenario/program/actions/ThenVirtualSim.h"

#include "core/model/building/Building.h"
#include "core/model/scenario/program/ProgramKinds.h"
#include "core/model/scenario/program/SmartScenario.h"
#include "core/model/scenario/program/SmartScenarioCondition.h"
#include "core/support/JsonFields.h"

#include <algorithm>

namespace halvoro {

HALVORO_ACTION_KIND(ThenVirtualSim);

namespace {

constexpr json::Field<ThenVirtualSim> thenVirtualSimFields[] = {
    json::field<&ThenVirtualSim::userIds>("userIds"),
    json::field<&ThenVirtualSim::message>("message"),
    json::field<&ThenVirtualSim::selectedConditionIds>("selectedConditionIds"),
    json::field<&ThenVirtualSim::selectedThenIds>("selectedThenIds"),
    json::field<&ThenVirtualSim::sendFullStatus>("sendFullStatus"),
    json::field<&ThenVirtualSim::notifyProgramExecution>("notifyProgramExecution"),
    json::field<&Then::delay, ThenVirtualSim>("delay"),
    json::field<&Then::type, ThenVirtualSim>("type", json::required),
};

// The notice's name for the product that sends it.
constexpr std::string_view kNoticeSender = "Halvoro";

// The program's places are looked for in the chosen list, never the reverse, so a stale or
// negative choice cannot index past a list, and a place chosen twice is quoted once.
bool noticeQuotes(const std::vector<std::int64_t>& places, std::size_t place) {
    return std::find(places.begin(), places.end(), static_cast<std::int64_t>(place)) !=
           places.end();
}

std::string noticeJoined(const std::vector<std::string>& texts, std::string_view separator) {
    std::string text;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // The separator goes before each text but the first, so one text stands alone and an empty
        // list gives empty text.
        if (i > 0) text += separator;
        text += texts[i];
    }
    return text;
}

// A block of the notice: its heading, and on the next line a blank and the texts, a line each.
void appendNoticeBlock(std::vector<std::string>& blocks, std::string_view heading,
                       const std::vector<std::string>& texts) {
    // With no texts the heading is left out too. Texts A and B end up on two lines after the
    // heading, with the comma after A and the blank before A only.
    if (!texts.empty()) blocks.push_back(std::string(heading) + "\n " + noticeJoined(texts, "،\n"));
}

} // namespace

// userId is consulted only when userIds is absent or null. An empty list counts as an answer and
// stays empty. The field table has no userId, so an older record is written back with userIds.
std::unique_ptr<ThenVirtualSim> ThenVirtualSim::fromJson(const Json& json) {
    auto record = std::make_unique<ThenVirtualSim>();
    json::read(json, *record, thenVirtualSimFields);
    // Files written before a notice had several recipients name one, and 0 for none.
    if (const Json* ids = json::find(json, "userIds"); !ids || ids->is_null())
        if (const std::int64_t single = json::integer(json, "userId"); single > 0)
            record->userIds = {single};
    return record;
}

void ThenVirtualSim::writeMembers(JsonWriter& out, std::string_view) const {
    json::writeMembers(out, *this, thenVirtualSimFields);
}

bool ThenVirtualSim::quotable(const Then& action) {
    return action.quotedInNotices();
}

// The order of the choices does not matter, as each loop walks the program's own list. message is
// replaced as a whole, so composing twice from the same input gives the same text.
void ThenVirtualSim::composeMessage(const SmartScenario& program, const Building& building,
                                    const AppLocalizations& texts) {
    std::vector<std::string> triggers;
    for (std::size_t i = 0; i < program.triggers.size(); ++i)
        if (noticeQuotes(selectedConditionIds, i))
            triggers.push_back(program.triggers[i]->generateString(true, building, texts));
    // Conditions are numbered on from the triggers: with 2 triggers, place 2 is the first
    // condition and place 3 the second.
    std::vector<std::string> conditions;
    for (std::size_t i = 0; i < program.conditions.size(); ++i)
        if (noticeQuotes(selectedConditionIds, program.triggers.size() + i))
            conditions.push_back(program.conditions[i]->generateString(false, building, texts));
    // Action places start again at 0 in a list of their own. The quotable test also keeps this
    // notice's own sentence, which contains message, from being nested in the new message.
    std::vector<std::string> actions;
    for (std::size_t i = 0; i < program.thenList.size(); ++i)
        if (noticeQuotes(selectedThenIds, i) && quotable(*program.thenList[i]))
            actions.push_back(program.thenList[i]->generateString(building, texts));

    std::vector<std::string> blocks;
    appendNoticeBlock(blocks, "- اگر:", triggers);
    appendNoticeBlock(blocks, "- شرایط:", conditions);
    appendNoticeBlock(blocks, "- آنگاه:", actions);
    std::vector<std::string> parts{std::string(kNoticeSender),
                                   "برنامه " + program.name + " اجرا شد"};
    // Without this test an empty third part would leave a line break at the end of the message.
    if (!blocks.empty()) parts.push_back(noticeJoined(blocks, "\n"));
    message = noticeJoined(parts, "\n");
}

// An empty message settles the sentence before the recipients are looked at.
std::string ThenVirtualSim::generateString(const Building& building,
                                           const AppLocalizations&) const {
    if (message.empty()) return "اطلاع رسانی شود";
    // The names of the recipients still in the building; a user without one still counts.
    std::vector<std::string> names;
    for (const std::int64_t userId : userIds)
        if (auto name = building.userName(userId)) names.push_back(std::move(*name));
    // This covers both an empty recipient list and one whose users have all left the building.
    if (names.empty()) return "پیام:\n" + message + "\nارسال میشود";
    return "پیام:\n" + message + "\nبه کاربران " + noticeJoined(names, "، ") + " ارسال میشود";
}

} // namespace halvoro
