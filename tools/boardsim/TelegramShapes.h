#pragma once

#include "core/support/Json.h"

namespace halvoro::boardsim {

// What the values of an item kind's telegrams hold, as the items' telegrams carry them: a board
// takes a telegram only when every value has its kind, so that what it keeps and reports is a
// state a client can read. A shape is "integer", "number" (an integer or a real), "text",
// "boolean", "null" or "any", or several joined by "|" ("number|null"); a list of one shape,
// which every entry fits; or an object of shapes, which each of its keys that is present fits.

// The shape of the telegrams to items of `kind` (the catalogue's kind name), an object of shapes
// by key; an empty object for a kind that has none.
const Json& telegramShape(const Json& kind);

// Whether `value` fits `shape`.
bool fitsShape(const Json& value, const Json& shape);

// The shape of the values like `example`: an integer for an integer, a number for a real, and so
// on into lists (after their first entry) and objects; anything for a null.
Json shapeOf(const Json& example);

} // namespace halvoro::boardsim
