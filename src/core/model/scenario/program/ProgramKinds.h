#pragma once

// The program's condition and action kinds as their tables (ConditionKindList.h,
// ActionKindList.h) list them: each kind's maker, declared here from the table and defined in the
// kind's own .cpp by one line, so that the factories and the tests see every kind and include
// none of their headers.

#include "core/model/scenario/program/ActionKindList.h"
#include "core/model/scenario/program/ConditionKindList.h"
#include "core/support/Json.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>

namespace halvoro {

class SmartScenarioCondition;
class Then;

namespace program_kinds {

// A kind's record read from `json`, or a new record when `json` is null. Throws
// json::JsonReadError when the kind's reader fails.
using ConditionMaker = std::unique_ptr<SmartScenarioCondition>(const Json* json);
using ActionMaker = std::unique_ptr<Then>(const Json* json);

#define HALVORO_PROGRAM_CODES(...) __VA_ARGS__
#define HALVORO_PROGRAM_MAKER_OF(Record) make##Record
#define HALVORO_PROGRAM_MAKER(Record) HALVORO_PROGRAM_MAKER_OF(Record)

#define HALVORO_CONDITION_MAKER_DECLARED(codes, Record) ConditionMaker make##Record;
HALVORO_CONDITION_KINDS(HALVORO_CONDITION_MAKER_DECLARED)
#undef HALVORO_CONDITION_MAKER_DECLARED
#define HALVORO_ACTION_MAKER_DECLARED(code, Record) ActionMaker make##Record;
HALVORO_ACTION_KINDS(HALVORO_ACTION_MAKER_DECLARED)
#undef HALVORO_ACTION_MAKER_DECLARED

struct ConditionKind {
    std::string_view record;
    // Its codes in the order compared; 0 fills a place it does not use (no kind has code 0).
    std::array<std::int64_t, 2> codes;
    ConditionMaker* make;
};

struct ActionKind {
    std::string_view record;
    std::int64_t code;
    ActionMaker* make;
};

// The tables' lines, in their order.
inline constexpr ConditionKind conditionKinds[] = {
#define HALVORO_CONDITION_KIND_LINE(codes, Record)                                                 \
    ConditionKind{#Record, {HALVORO_PROGRAM_CODES codes}, &make##Record},
    HALVORO_CONDITION_KINDS(HALVORO_CONDITION_KIND_LINE)
#undef HALVORO_CONDITION_KIND_LINE
};
inline constexpr ActionKind actionKinds[] = {
#define HALVORO_ACTION_KIND_LINE(code, Record) ActionKind{#Record, code, &make##Record},
    HALVORO_ACTION_KINDS(HALVORO_ACTION_KIND_LINE)
#undef HALVORO_ACTION_KIND_LINE
};

inline constexpr ConditionMaker* conditionFallback =
    &HALVORO_PROGRAM_MAKER(HALVORO_CONDITION_FALLBACK);
inline constexpr ActionMaker* actionFallback = &HALVORO_PROGRAM_MAKER(HALVORO_ACTION_FALLBACK);

// The factories compare in table order and take the first kind that matches, so a code listed
// twice, or out of order, would make a kind unreachable or the order misleading.
constexpr bool conditionCodesAscend() {
    std::int64_t last = 0;
    for (const ConditionKind& kind : conditionKinds)
        for (const std::int64_t code : kind.codes) {
            if (code == 0) continue;
            if (code <= last) return false;
            last = code;
        }
    return true;
}
constexpr bool actionCodesAscend() {
    std::int64_t last = 0;
    for (const ActionKind& kind : actionKinds) {
        if (kind.code <= last) return false;
        last = kind.code;
    }
    return true;
}
static_assert(conditionCodesAscend(), "ConditionKindList.h: codes not ascending, or one twice");
static_assert(actionCodesAscend(), "ActionKindList.h: codes not ascending, or one twice");

} // namespace program_kinds
} // namespace halvoro

// Defines the maker of the condition kind `Record`, which its table's line names; written once in
// the kind's .cpp, inside namespace halvoro, after including the kind's header, and followed by a
// semicolon.
#define HALVORO_CONDITION_KIND(Record)                                                             \
    std::unique_ptr<SmartScenarioCondition> program_kinds::make##Record(const Json* json) {        \
        static_assert(std::is_base_of_v<SmartScenarioCondition, Record>,                           \
                      #Record " does not derive from SmartScenarioCondition");                     \
        if (!json) return std::make_unique<Record>();                                              \
        return Record::fromJson(*json);                                                            \
    }                                                                                              \
    static_assert(true)

// Defines the maker of the action kind `Record`, as HALVORO_CONDITION_KIND does for conditions.
#define HALVORO_ACTION_KIND(Record)                                                                \
    std::unique_ptr<Then> program_kinds::make##Record(const Json* json) {                          \
        static_assert(std::is_base_of_v<Then, Record>, #Record " does not derive from Then");      \
        if (!json) return std::make_unique<Record>();                                              \
        return Record::fromJson(*json);                                                            \
    }                                                                                              \
    static_assert(true)
