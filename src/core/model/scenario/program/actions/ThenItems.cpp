/*
 * Reads, writes and words the action that sets a list of items. Each entry and the action itself
 * have a field table used for both reading and writing, and the sentence is built by looking every
 * entry's item up in the building as it goes.
 */
#include "core/model/scenario/program/actions/ThenItems.h"

#include "core/model/building/Building.h"
#include "core/model/item/Item.h"
#include "core/model/scenario/program/ProgramKinds.h"
#include "core/support/JsonFields.h"
#include "core/support/l10n/AppLocalizations.h"

namespace halvoro {

HALVORO_ACTION_KIND(ThenItems);

namespace {

constexpr json::Field<ThenItem> thenItemFields[] = {
    json::field<&ThenItem::id>("id", json::required),
    json::field<&ThenItem::st>("st", json::required),
};

// "type" is read here, so the map's value replaces the 4 set by the constructor.
constexpr json::Field<ThenItems> thenItemsFields[] = {
    json::field<&ThenItems::items>("items", json::required),
    json::field<&Then::type, ThenItems>("type", json::required),
    json::field<&Then::delay, ThenItems>("delay"),
};

// The default branch takes kToggle and any unknown number alike, so a state of 7 reads as a
// toggle.
std::string_view thenItemStateWord(std::int64_t st, Language language) {
    switch (st) {
    case ThenItem::kOn:
        return textIn(language, "روشن شود", "be On", "يتم تشغيله");
    case ThenItem::kOff:
        return textIn(language, "خاموش شود", "be off", "يتم إيقافه");
    default:
        return textIn(language, "تغییر وضعیت دهد", "toggle status", "تتبدل حالته");
    }
}

} // namespace

ThenItem ThenItem::fromJson(const Json& json) {
    ThenItem entry;
    json::read(json, entry, thenItemFields);
    return entry;
}

Json ThenItem::toJson() const {
    return json::toJson(*this, thenItemFields);
}

void ThenItem::write(JsonWriter& out) const {
    json::write(out, *this, thenItemFields);
}

std::unique_ptr<ThenItems> ThenItems::fromJson(const Json& json) {
    auto record = std::make_unique<ThenItems>();
    json::read(json, *record, thenItemsFields);
    return record;
}

void ThenItems::writeMembers(JsonWriter& out, std::string_view) const {
    json::writeMembers(out, *this, thenItemsFields);
}

std::string ThenItems::generateString(const Building& building,
                                      const AppLocalizations& texts) const {
    std::string text;
    for (const ThenItem& entry : items) {
        const auto item = building.findItem(entry.id);
        // This return skips the trimming after the loop, so the lines already made keep their last
        // blank and line break. When the very first item is missing the text is empty.
        if (!item) return text;
        // The line must end in exactly two characters, blank and line break, because the trimming
        // below cuts two.
        text += " " + item->name() + " " +
                std::string(thenItemStateWord(entry.st, texts.language())) + " \n";
    }
    // The last line's trailing blank and line break.
    if (!text.empty()) text.resize(text.size() - 2);
    return text;
}

} // namespace halvoro
