#pragma once

#include "core/model/item/LogTag.h"

#include <map>
#include <string>

namespace halvoro {

// The shapes of log columns that many kinds share; every one starts its axis at 0.

// A measured quantity, charted as a line up to `max`.
LogTag lineLogTag(std::string title, std::string key, Color color, double max);
// A state drawn in steps up to `max`, each value with its label.
LogTag stepLogTag(std::string title, std::string key, Color color, double max, bool chartable,
                  std::map<std::string, LogLabel> labels = {});
// Two labels for the values "0" and "1".
std::map<std::string, LogLabel> binaryLabels(LogLabel zero, LogLabel one);
// The charted on/off column: "وضعیت" of "st", labelled off (red) and on (`onColor`).
LogTag onOffLogTag(Color color, Color onColor = colors::green);

} // namespace halvoro
