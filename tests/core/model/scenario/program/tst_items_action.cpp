// The items action: its file form and its sentence.
#include "ProgramCases.h"
#include "core/model/scenario/program/actions/ThenItems.h"

#include <gtest/gtest.h>

namespace halvoro {
namespace {

using test::ar;
using test::en;
using test::fa;
using test::FileForm;

// Pins how the items action is read, written and turned into text. The form table goes through a
// shared helper, with nullptr marking a map that must be refused. The sentence test builds each
// action through the Then factory and generates its text against a building holding two named
// items, which shows how the entries are joined and where the text ends when an id finds nothing.
TEST(ItemsAction, ReadsWhatItWritesInTheFilesOrderAndRefusesMistypedKeys) {
    // The program's id is passed in but leaves no trace in this action's form.
    EXPECT_EQ(ThenItems().toJson("1717171717").dump(), R"({"items":[],"type":4,"delay":0})");
    // "delay" may be absent or null and is then written as 0, but a string is refused. "items"
    // must be a list, possibly empty, and each entry needs a numeric "id" and "st". Entries keep
    // their order and are written id first.
    const FileForm forms[] = {
        {R"({"items": [{"id": 31, "st": 1}, {"id": 40, "st": 2}], "type": 4, "delay": 500})",
         R"({"items":[{"id":31,"st":1},{"id":40,"st":2}],"type":4,"delay":500})"},
        {R"({"type": 4, "items": []})", R"({"items":[],"type":4,"delay":0})"},
        // A state beyond toggle is kept.
        {R"({"delay": null, "type": 4, "items": [{"st": 5, "id": 3}]})",
         R"({"items":[{"id":3,"st":5}],"type":4,"delay":0})"},
        {R"({"type": 4, "delay": 500})", nullptr},
        {R"({"type": 4, "items": null})", nullptr},
        {R"({"type": 4, "items": {"id": 31, "st": 1}})", nullptr},
        {R"({"type": 4, "items": [5]})", nullptr},
        {R"({"type": 4, "items": [{"id": 31}]})", nullptr},
        {R"({"type": 4, "items": [{"st": 1}]})", nullptr},
        {R"({"type": 4, "items": [{"id": "31", "st": 1}]})", nullptr},
        {R"({"type": 4, "items": [{"id": 31, "st": true}]})", nullptr},
        {R"({"type": 4, "items": [], "delay": "500"})", nullptr},
    };
    test::expectActionForms(forms);
}

TEST(ItemsAction, SaysALinePerEntryAndStopsAtAnEntryWhoseItemIsGone) {
    Building building;
    // Id 99 is left out on purpose: the rows use it for the item that is gone.
    test::addNamedItems(building,
                        {{ItemTypes::swLight, 31, "Hall lamp"}, {ItemTypes::fan, 40, "Fan"}});
    // State 0 is off, 1 is on, and the others tried, 2 and 5, toggle. A blank and a line break
    // follow an entry when another comes after it, before that next item is looked up. So 31, 99,
    // 40 gives " Hall lamp be On \n" and never reaches the fan, while 99 in front gives an empty
    // text.
    const struct {
        const char* items;
        Language language;
        std::string text;
    } sentences[] = {
        {R"([{"id": 31, "st": 1}, {"id": 40, "st": 2}])", en,
         " Hall lamp be On \n Fan toggle status"},
        {R"([{"id": 31, "st": 1}, {"id": 40, "st": 2}])", fa,
         " Hall lamp روشن شود \n Fan تغییر وضعیت دهد"},
        {R"([{"id": 31, "st": 1}, {"id": 40, "st": 2}])", ar,
         " Hall lamp يتم تشغيله \n Fan تتبدل حالته"},
        {R"([{"id": 31, "st": 0}])", en, " Hall lamp be off"},
        {R"([{"id": 31, "st": 0}])", fa, " Hall lamp خاموش شود"},
        {R"([{"id": 31, "st": 0}])", ar, " Hall lamp يتم إيقافه"},
        {R"([{"id": 31, "st": 5}])", en, " Hall lamp toggle status"},
        // The line before a gone item keeps its blank and line break.
        {R"([{"id": 31, "st": 1}, {"id": 99, "st": 1}, {"id": 40, "st": 1}])", en,
         " Hall lamp be On \n"},
        {R"([{"id": 99, "st": 1}, {"id": 31, "st": 1}])", en, ""},
        {R"([{"id": 31, "st": 0}, {"id": 99, "st": 1}])", fa, " Hall lamp خاموش شود \n"},
        {R"([{"id": 99, "st": 1}])", fa, ""},
        {R"([{"id": 31, "st": 2}, {"id": 99, "st": 1}])", ar, " Hall lamp تتبدل حالته \n"},
        {R"([{"id": 99, "st": 0}])", ar, ""},
        {"[]", en, ""},
    };
    for (const auto& sentence : sentences) {
        // Names the row in a failure message, as all rows share one expectation.
        SCOPED_TRACE(std::string(sentence.items) + " in " +
                     std::string(languageCode(sentence.language)));
        // The row's list is spliced into a full type 4 map, so the text comes from an action read
        // as a file's would be.
        const auto action = Then::fromJson(parseJson(R"({"type": 4, "delay": 5000, "items": )" +
                                                     std::string(sentence.items) + "}"));
        // The delay is the program's to say.
        EXPECT_EQ(action->generateString(building, AppLocalizations(sentence.language)),
                  sentence.text);
    }
    EXPECT_EQ(ThenItems().getIcon(), "LampOff");
}

} // namespace
} // namespace halvoro
