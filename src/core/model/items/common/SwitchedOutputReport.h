#pragma once

#include "core/support/Json.h"
#include "core/support/JsonRead.h"

#include <tuple>

namespace halvoro {

// Where a kind's board puts the sensor link in its report: the fields are read in the board's
// order, so that a mistyped one leaves the same fields applied as the board's own reading would.
enum class SensorInReport { beforeSchedule, afterSchedule };

// Applies what a switched output's board report (a switched light's, a fan's) gives: "reset" (any
// value switches it off), "st", "keySt" (read only to reject a mistyped value), "keyId", "byKey",
// "hasSchedule" and "sen" (its place per `order`); true when anything its tile shows changed.
// Throws json::JsonReadError at the first mistyped key, the keys before it applied.
template <typename Output>
bool applySwitchedOutputReport(Output& output, const Json& json, SensorInReport order) {
    const auto shown = [&output] {
        return std::tuple(output.st, output.keyId, output.byKey, output.hasSchedule,
                          output.sensor.id, output.sensor.st, output.sensor.timeout);
    };
    const auto before = shown();
    const auto readSensor = [&output, &json] {
        if (const Json* sen = json::optionalObject(json, "sen")) output.sensor.read(*sen);
    };
    if (json::find(json, "reset")) output.st = 0;
    output.st = json::integer(json, "st", output.st);
    json::integer(json, "keySt");
    output.keyId = json::integer(json, "keyId", output.keyId);
    output.byKey = json::boolean(json, "byKey", output.byKey);
    if (order == SensorInReport::beforeSchedule) readSensor();
    output.hasSchedule = json::boolean(json, "hasSchedule", output.hasSchedule);
    if (order == SensorInReport::afterSchedule) readSensor();
    return shown() != before;
}

} // namespace halvoro
