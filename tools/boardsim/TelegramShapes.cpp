/*
 * Describes what the values of a telegram may hold, and checks values against such descriptions. A
 * shape is itself a `Json`: a string names types, while lists and objects nest further shapes.
 * `telegramShape` looks up the shape of an item kind in a table built once, `fitsShape` walks a
 * value and a shape side by side, and `shapeOf` derives a shape from an example value. The type
 * names are a vocabulary shared by the table, `fitsName` and `shapeOf`, so a new name has to be
 * known to `fitsName` or no value will fit it.
 */
#include "TelegramShapes.h"

#include "core/support/JsonCodec.h"

#include <algorithm>
#include <map>
#include <string>
#include <string_view>

namespace halvoro::boardsim {
namespace {

// Takes `shape` by value, so the shared base shapes stay unchanged. `update` replaces a key that
// both have as a whole and does not merge nested objects, which is why callers pass a complete
// "sen" record and not just its additional keys.
Json withKeys(Json shape, const Json& more) {
    shape.update(more);
    return shape;
}

// The shapes of the kinds' telegrams, by kind.
std::map<std::string, Json> makeShapes() {
    const Json integer = "integer";
    const Json colour = {{"r", integer}, {"g", integer}, {"b", integer}};
    // A presence sensor's record ("sen"), the keys each light adds to it.
    const Json sensor = {{"id", integer}, {"st", integer}, {"timeout", integer}};
    // The "sen" here is the plain sensor record. Kinds whose sensor carries more, such as
    // "dimLight", replace it with a widened one; "fan" and "swLight" keep it.
    const Json onOff = {{"st", integer}, {"keyId", integer}, {"sen", sensor}};
    // Inside a schedule step "sen" is an integer, unlike the record of the same name beside "st"
    // and "keyId". The two do not clash because a step sits one level down, under "first" or
    // "next".
    const Json step = {{"sen", integer},     {"type", integer}, {"sign", integer},
                       {"minutes", integer}, {"key", integer},  {"st", integer}};
    const Json schedule = {{"name", "text"}, {"isOn", "boolean"}, {"first", step},
                           {"next", step},   {"days", integer},   {"hasNext", "boolean"}};
    const Json climate = {{"st", integer},       {"mode", integer},    {"speed", integer},
                          {"minTemp", integer},  {"maxTemp", integer}, {"auto", integer},
                          {"valveMode", integer}};
    const Json doorMotor = {{"state", integer}, {"keyId", integer}};
    // The output and settings of pixel strips and stair lights.
    const Json strip = {{"st", integer},
                        {"br", integer},
                        {"r", integer},
                        {"g", integer},
                        {"b", integer},
                        {"sensorState", integer},
                        {"stepDelay", integer},
                        {"timeout", integer},
                        {"deactiveTime", integer},
                        {"on_br", integer},
                        {"off_br", integer},
                        {"on_color", integer},
                        {"off_color", integer},
                        {"effect", integer},
                        {"programMode", "boolean"},
                        {"defaultProgram", "text"},
                        {"startProgram", "text"},
                        {"endProgram", "text"}};

    // A braced list of key and value pairs becomes a `Json` object, so lists are written out with
    // `Json::array`. Each list holds one shape, which stands for all its entries.
    std::map<std::string, Json> shapes = {
        {"dimLight",
         withKeys(onOff, {{"br", integer},
                          {"sen", withKeys(sensor, {{"on_br", integer}, {"off_br", integer}})}})},
        {"swLight", withKeys(onOff, schedule)},
        {"fan", onOff},
        {"rgbLight",
         withKeys(onOff, {{"a", integer},
                          {"r", integer},
                          {"g", integer},
                          {"b", integer},
                          {"mode", integer},
                          {"swt", integer},
                          {"cn", integer},
                          {"index", integer},
                          {"sen", withKeys(sensor, {{"onColor", colour}, {"offColor", colour}})}})},
        {"newLight", withKeys(onOff, {{"br", integer},
                                      {"temp", integer},
                                      {"sen", withKeys(sensor, {{"on_br", integer},
                                                                {"off_br", integer},
                                                                {"on_temp", integer},
                                                                {"off_temp", integer}})}})},
        // A pixel strip's output and settings, and the program it plays or deletes.
        {"pixel", withKeys(strip, {{"pId", "text"}})},
        // A stair light's; it has no stored programs, which go as "".
        {"stair", strip},
        {"curtain", doorMotor},
        {"door", doorMotor},
        {"doorLock", {{"status", integer}, {"nextStatus", integer}, {"timer", integer}}},
        {"outlet", {{"st", integer}, {"delay", integer}, {"protected", integer}}},
        {"touchKey",
         {{"config", integer},
          {"lockTimeout", integer},
          {"onColor", colour},
          {"offColor", colour},
          {"logoColor", colour},
          {"keyBrightness", integer},
          {"logoBrightness", integer},
          {"all", "boolean"},
          {"key", integer},
          {"scene", integer},
          {"lockStatus", Json::array({integer})}}},
        {"touchPanel",
         {{"scenes", Json::array({{{"id", "text"}, {"name", "text"}}})},
          {"favorites", Json::array({integer})}}},
        {"security",
         {{"status", integer},
          {"enableDelay", integer},
          {"alarmOff", integer},
          {"guardTime", integer},
          {"alarm", "boolean"},
          {"delayCounter", integer},
          {"voice", "text"},
          {"zones", Json::array({{{"id", integer}, {"status", integer}}})},
          {"code", integer},
          {"name", "text"},
          {"enableKey", integer},
          {"disableKey", integer},
          {"learn", integer},
          {"sensor", integer}}},
        // A telegram switches the SIM's internet with a boolean (the GSM rules take no other
        // form); the board keeps and reports it as 1 or 0, which this shape also covers.
        {"gsmModule",
         {{"active", "boolean"},
          {"enableInternet", "boolean|integer"},
          {"ussd", "text"},
          {"cancel", integer}}},
        // A calibration names the offset it leaves alone as null.
        {"thermostat", {{"tempCal", "number|null"}, {"humCal", "number|null"}}},
        {"thControl",
         {{"st", integer},
          {"isEnable", integer},
          {"minValue", "number"},
          {"maxValue", "number"},
          {"tolerance", "number"}}},
        {"wac",
         {{"st", integer},
          {"speed", integer},
          {"pump", integer},
          {"status", integer},
          {"nextStatus", integer},
          {"timer", integer}}},
        {"rangeMeter",
         {{"min", integer},
          {"max", integer},
          {"auto", "boolean"},
          {"output", "boolean"},
          {"timeout", integer}}},
        {"multimeter",
         {{"type", integer},
          {"ac", integer},
          {"range", "number"},
          {"max", "number"},
          {"max_display", "number"}}},
        {"luxMeter", {{"offset", integer}}},
        {"power", {{"volt", integer}}},
        {"ats", {{"st", integer}, {"standbyTimeout", integer}, {"startCount", integer}}},
    };
    // These kinds share one shape. None of them is in the table above; assigning through `[]`
    // would replace an entry of the same name.
    for (const char* kind :
         {"airConditioner", "fanCoil", "thermostaticController", "multiSpeedFan"})
        shapes[kind] = climate;
    // The small items of one output.
    for (const char* kind : {"key", "audioPower", "speaker", "hubSwitch", "coolerKey"})
        shapes[kind] = {{"st", integer}};
    return shapes;
}

// The match is on the stored type, not on the value: 5 fits "integer" and "number", 5.0 fits
// "number" but not "integer", and true fits neither. A name not listed here fits nothing.
bool fitsName(const Json& value, std::string_view name) {
    if (name == "integer") return value.is_number_integer();
    if (name == "number") return value.is_number();
    if (name == "text") return value.is_string();
    if (name == "boolean") return value.is_boolean();
    if (name == "null") return value.is_null();
    return name == "any";
}

} // namespace

const Json& telegramShape(const Json& kind) {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and callers need no copy. The same holds for `none`.
    static const std::map<std::string, Json> shapes = makeShapes();
    static const Json none = Json::object();
    // Checked first because `get<std::string>` throws on any other type. The empty object returned
    // here still requires a telegram to be an object, but puts no condition on its keys.
    if (!kind.is_string()) return none;
    const auto found = shapes.find(kind.get<std::string>());
    return found == shapes.end() ? none : found->second;
}

bool fitsShape(const Json& value, const Json& shape) {
    if (shape.is_string()) {
        // Read in place: a board checks every value of every telegram.
        std::string_view names = shape.get_ref<const std::string&>();
        // Tries the names from left to right and cuts each one off with its bar. For the value 1
        // and "boolean|integer", "boolean" fails, the view shrinks to "integer", the loop ends for
        // want of a bar, and the last line accepts it.
        for (std::size_t bar = names.find('|'); bar != std::string_view::npos;
             bar = names.find('|')) {
            if (fitsName(value, names.substr(0, bar))) return true;
            names.remove_prefix(bar + 1);
        }
        return fitsName(value, names);
    }
    // An empty list as the shape takes any list, and an empty list as the value fits any list
    // shape. The `empty` test must come first, since `front` needs an entry. Against ["integer"],
    // [1, 2] fits and [1, "a"] does not.
    if (shape.is_array())
        return value.is_array() &&
               (shape.empty() || std::ranges::all_of(value, [&shape](const Json& entry) {
                    return fitsShape(entry, shape.front());
                }));
    if (shape.is_object()) {
        if (!value.is_object()) return false;
        // Walks the keys of the value, not those of the shape, so missing keys pass and so do keys
        // the shape does not name. With {"st": "integer"}, both {} and {"x": "a"} fit, while
        // {"st": "1"} does not.
        for (const auto& [key, entry] : value.items())
            if (const auto expected = shape.find(key);
                expected != shape.end() && !fitsShape(entry, *expected))
                return false;
        return true;
    }
    // A shape that is no string, list or object, such as null, sets no condition.
    return true;
}

Json shapeOf(const Json& example) {
    switch (example.type()) {
    case Json::value_t::boolean:
        return "boolean";
    case Json::value_t::number_integer:
    // The library's parser stores non-negative whole numbers as unsigned, so both integer types
    // must give the same name: 3 and -3 are "integer", 3.0 is "number".
    case Json::value_t::number_unsigned:
        return "integer";
    case Json::value_t::number_float:
        return "number";
    case Json::value_t::string:
        return "text";
    case Json::value_t::array:
        // The first entry alone decides: [3, 4] gives ["integer"]. An empty list says nothing
        // about its entries and gives the empty list, which `fitsShape` takes as any list.
        return example.empty() ? Json::array() : Json::array({shapeOf(example.front())});
    case Json::value_t::object: {
        Json shape = Json::object();
        // Recurses into each entry, so {"st": 1, "name": "a"} gives {"st": "integer", "name":
        // "text"}.
        for (const auto& [key, entry] : example.items())
            shape[key] = shapeOf(entry);
        return shape;
    }
    default:
        // Null lands here: it does not tell what the key holds at other times.
        return "any";
    }
}

} // namespace halvoro::boardsim
