/*
 * Builds log column descriptions, with the on/off column layered on the step column and the
 * two-value labels.
 */
#include "core/model/items/common/LogTags.h"

namespace halvoro {

LogTag lineLogTag(std::string title, std::string key, Color color, double max) {
    // The 0 is the axis start; the two flags after it make the column a line and chartable, where
    // a step column passes false for the first.
    return {std::move(title), std::move(key), color, max, 0, true, true, {}};
}

LogTag stepLogTag(std::string title, std::string key, Color color, double max, bool chartable,
                  std::map<std::string, LogLabel> labels) {
    return {std::move(title), std::move(key), color, max, 0, false, chartable, std::move(labels)};
}

std::map<std::string, LogLabel> binaryLabels(LogLabel zero, LogLabel one) {
    return {{"0", std::move(zero)}, {"1", std::move(one)}};
}

LogTag onOffLogTag(Color color, Color onColor) {
    // The axis ends at 2, one above the highest labelled value.
    return stepLogTag("وضعیت", "st", color, 2, true,
                      binaryLabels({"خاموش", colors::red}, {"روشن", onColor}));
}

} // namespace halvoro
