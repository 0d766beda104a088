#pragma once

// What the tests of the program kinds share: a building of named items of their kinds, and
// tables of file forms and sentences run through the factories.

#include "core/model/building/Building.h"
#include "core/model/item/Item.h"
#include "core/model/items/ItemFactory.h"
#include "core/model/scenario/program/SmartScenarioCondition.h"
#include "core/model/scenario/program/Then.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"
#include "core/support/l10n/AppLocalizations.h"
#include "testkit/ItemFixtures.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <span>
#include <string>

namespace halvoro::test {

// The languages, as the tables of sentences name them.
inline constexpr Language en = Language::English;
inline constexpr Language fa = Language::Persian;
inline constexpr Language ar = Language::Arabic;

// An item a sentence names: made as its kind, with `options`, or those its kind's fixtures give.
struct NamedItem {
    ItemTypes kind;
    std::int64_t id;
    std::string name;
    Json options = nullptr;
};

inline std::shared_ptr<Item> addNamedItem(Building& building, const NamedItem& named) {
    ItemRecord record;
    record.id = named.id;
    record.storedName = named.name;
    if (Json options = named.options.is_null() ? validOptionsFor(named.kind) : named.options;
        !options.is_null())
        record.options = std::move(options);
    auto item = makeTypedItem(named.kind, std::move(record));
    building.addItem(item);
    return item;
}

inline void addNamedItems(Building& building, std::initializer_list<NamedItem> items) {
    for (const NamedItem& named : items)
        addNamedItem(building, named);
}

// A record's map as the program file holds it, and what the record read from it writes (compact),
// or null when the read must fail.
struct FileForm {
    const char* read;
    const char* written;
};

// Each map through the condition factory: the record writes `written`, and reads it back as the
// same; or the read fails.
inline void expectConditionForms(std::span<const FileForm> forms) {
    for (const FileForm& form : forms) {
        SCOPED_TRACE(form.read);
        const Json map = parseJson(form.read);
        if (!form.written) {
            EXPECT_THROW(SmartScenarioCondition::fromJson(map), json::JsonReadError);
            continue;
        }
        const Json written = SmartScenarioCondition::fromJson(map)->toJson();
        EXPECT_EQ(written.dump(), form.written);
        EXPECT_EQ(SmartScenarioCondition::fromJson(written)->toJson().dump(), form.written);
    }
}

// As expectConditionForms, through the action factory; the program's id changes nothing.
inline void expectActionForms(std::span<const FileForm> forms) {
    for (const FileForm& form : forms) {
        SCOPED_TRACE(form.read);
        const Json map = parseJson(form.read);
        if (!form.written) {
            EXPECT_THROW(Then::fromJson(map), json::JsonReadError);
            continue;
        }
        const auto record = Then::fromJson(map);
        const Json written = record->toJson("1717171717");
        EXPECT_EQ(written.dump(), form.written);
        EXPECT_EQ(record->toJson("").dump(), form.written);
        EXPECT_EQ(Then::fromJson(written)->toJson("1717171717").dump(), form.written);
    }
}

// A condition's map (with "ksTime" where it has one), where it stands, and its sentence in a
// language.
struct ConditionSentence {
    const char* record;
    bool trigger;
    Language language;
    std::string text;
};

inline void expectConditionSentences(const Building& building,
                                     std::span<const ConditionSentence> sentences) {
    for (const ConditionSentence& sentence : sentences) {
        SCOPED_TRACE(std::string(sentence.record) + (sentence.trigger ? " as a trigger" : "") +
                     " in " + std::string(languageCode(sentence.language)));
        const auto record = SmartScenarioCondition::fromJson(parseJson(sentence.record));
        EXPECT_EQ(
            record->generateString(sentence.trigger, building, AppLocalizations(sentence.language)),
            sentence.text);
    }
}

} // namespace halvoro::test
