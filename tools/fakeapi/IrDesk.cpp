/*
 * Builds a small set of brands, frames and buttons in memory and answers lookups and edits on it.
 * The constructor fills brands_ and frames_, with codes computed from seeds, so each start gives
 * the same ids and timings. Brands are JSON records, while a frame is a struct that owns its
 * button records and points to its brand by id. The lookups return copies; changes go through the
 * renaming, adding and editing methods. Ids come from three counters that only rise, so an id is
 * not given out twice. changeButtons does not look at the editing time itself: the caller must ask
 * editingOpen first.
 */
#include "IrDesk.h"

#include <algorithm>

namespace halvoro::fakeapi {
namespace {

// The keys of a television or receiver frame, by the names the remote editor matches.
const char* const kKeyNames[] = {"Power", "Volume_Up", "Volume_Down", "Mute", "Input", "CH+",
                                 "CH-",   "Up",        "Down",        "Left", "Right", "OK",
                                 "0",     "1",         "2",           "3",    "4",     "5",
                                 "6",     "7",         "8",           "9"};

// A pulse-distance code of `bits` bits of `value` as raw timings: a header, a mark and a short
// or long space per bit, a last mark.
std::string rawTimings(std::uint64_t value, int bits) {
    // For example, value 2 in 2 bits gives "9000, 4500, 560, 1690, 560, 560, 560": the highest bit
    // goes first, and a 1 has the long space. A 32-bit code has 2 + 64 + 1 = 67 timings.
    std::string text = "9000, 4500";
    for (int bit = bits - 1; bit >= 0; --bit)
        text += (value >> bit) & 1u ? ", 560, 1690" : ", 560, 560";
    return text + ", 560";
}

// Spreads neighbouring seeds over the whole word, so that consecutive buttons get codes that look
// unrelated. The multiplication is done unsigned because it is meant to wrap around.
std::uint64_t mixed(std::int64_t seed) {
    auto value = static_cast<std::uint64_t>(seed) * 0x9E3779B97F4A7C15ull;
    return value ^ (value >> 29);
}

struct ModeRange {
    const char* code;
    int lastTemperature;
};
// Cool, dry and heat have codes for 16 to 32 °C, fan only the one at 16 °C.
constexpr ModeRange kModes[] = {{"c", 32}, {"d", 32}, {"f", 16}, {"h", 32}};
constexpr const char* kFans[] = {"a", "1", "2", "3"};
// An air conditioner's code carries its whole state: longer than a key's.
constexpr int kAcBits = 48;

// What the air-conditioner frames hold besides "Power".
enum class AcCodes { everyState, coolAuto, coolAndHeatAuto, none };

} // namespace

// Takes the next button id on every call, so the order of calls fixes the ids. `bits` must stay
// below 64, or the shift that makes the mask is undefined; 32 and 48 are used here.
Json IrDesk::button(const std::string& name, std::int64_t seed, int bits) {
    return {{"id", nextButtonId_++},
            {"name", name},
            {"data", rawTimings(mixed(seed) & ((std::uint64_t{1} << bits) - 1), bits)},
            {"frequency", 38000}};
}

// The order of the addFrames calls decides all ids: "Arvand" is brand 1 with frames 1 to 3,
// "Soren" brand 2 with frames 4 and 5. Since seeds come from frame ids, putting a brand in between
// changes the codes of all frames after it.
IrDesk::IrDesk() {
    const auto addFrames = [this](std::int64_t deviceId, const char* brand,
                                  std::vector<std::pair<const char*, AcCodes>> frames) {
        const std::int64_t brandId = nextBrandId_++;
        brands_.push_back({{"id", brandId}, {"name", brand}, {"device_id", deviceId}});
        for (const auto& [name, codes] : frames) {
            Frame frame{nextFrameId_++, brandId, name, std::nullopt, {}};
            // Leaves each frame 1000 seeds of its own. The largest one uses 417: "Power" and 2
            // swings × 4 fans × 52 mode and temperature pairs (17 + 17 + 1 + 17).
            const std::int64_t seed = frame.id * 1000;
            if (deviceId != kAirConditioner) {
                // Other kinds get the full key list, and their AcCodes value is not read.
                for (const char* key : kKeyNames)
                    frame.buttons.push_back(button(key, seed + std::ssize(frame.buttons), 32));
            } else if (codes != AcCodes::none) {
                // A frame marked `none` skips this branch and has no buttons at all, not even
                // "Power".
                frame.buttons.push_back(button("Power", seed, kAcBits));
                for (const char* swing : {"f", "t"})
                    for (const ModeRange& mode : kModes)
                        for (const char* fan : kFans)
                            for (int t = 16; t <= mode.lastTemperature; ++t) {
                                const std::string modeCode = mode.code;
                                // Everything but everyState is limited to swing "f" and fan "a":
                                // coolAuto keeps the 17 cool codes "f_c_a_16" to "f_c_a_32", and
                                // coolAndHeatAuto adds the 17 heat ones. The std::string
                                // conversions make == compare text, not pointers.
                                const bool wanted =
                                    codes == AcCodes::everyState ||
                                    (std::string(swing) == "f" && std::string(fan) == "a" &&
                                     (modeCode == "c" ||
                                      (codes == AcCodes::coolAndHeatAuto && modeCode == "h")));
                                if (!wanted) continue;
                                frame.buttons.push_back(
                                    button(std::string(swing) + "_" + modeCode + "_" + fan + "_" +
                                               std::to_string(t),
                                           seed + std::ssize(frame.buttons), kAcBits));
                            }
            }
            frames_.push_back(std::move(frame));
        }
    };
    addFrames(kTelevision, "Arvand",
              {{"AR-10", AcCodes::none}, {"AR-20", AcCodes::none}, {"AR-30", AcCodes::none}});
    addFrames(kTelevision, "Soren", {{"SR-1", AcCodes::none}, {"SR-2", AcCodes::none}});
    addFrames(kAirConditioner, "Pardis",
              {{"PR-100", AcCodes::everyState},
               {"PR-200", AcCodes::coolAuto},
               {"PR-300", AcCodes::none}});
    addFrames(kAirConditioner, "Kavir", {{"KV-1", AcCodes::coolAuto}, {"KV-2", AcCodes::coolAuto}});
    addFrames(kAirConditioner, "Borna", {{"BR-9", AcCodes::coolAndHeatAuto}});
    addFrames(kReceiver, "Tabesh", {{"TB-1", AcCodes::none}, {"TB-2", AcCodes::none}});
}

Json IrDesk::devices() const {
    return Json::array({Json{{"id", kTelevision}, {"name", "TV"}},
                        Json{{"id", kAirConditioner}, {"name", "Air conditioner"}},
                        Json{{"id", kReceiver}, {"name", "Receiver"}}});
}

// An unknown device kind gives an empty array, not null.
Json IrDesk::brands(std::int64_t deviceId) const {
    Json list = Json::array();
    for (const Json& brand : brands_)
        if (brand["device_id"] == deviceId) list.push_back(brand);
    return list;
}

Json IrDesk::frames(std::int64_t brandId) const {
    Json list = Json::array();
    for (const Frame& frame : frames_) {
        if (frame.brandId != brandId) continue;
        Json record = {{"id", frame.id}, {"name", frame.name}};
        // The key is left out for a frame that was never opened or has been closed again.
        if (frame.editUntil) record["edit_access_exp_at"] = *frame.editUntil;
        list.push_back(std::move(record));
    }
    return list;
}

// Goes frame by frame and, within a frame, in the order of `names`. A name the frame lacks adds
// nothing, so a frame may give fewer entries than there are names.
Json IrDesk::testButtons(std::int64_t brandId, const std::vector<std::string>& names) const {
    Json list = Json::array();
    for (const Frame& frame : frames_) {
        if (frame.brandId != brandId) continue;
        for (const std::string& name : names)
            for (const Json& button : frame.buttons)
                if (button["name"] == name) {
                    // Works on a copy, because the stored button must keep its "id".
                    Json test = button;
                    test.erase("id");
                    test["frame_id"] = frame.id;
                    list.push_back(std::move(test));
                    // Leaves only the loop over buttons: the first button of that name counts, and
                    // the next name follows.
                    break;
                }
    }
    return list;
}

std::optional<Json> IrDesk::buttons(std::int64_t frameId) const {
    const Frame* found = frame(frameId);
    if (!found) return std::nullopt;
    return Json(found->buttons);
}

void IrDesk::addBrand(std::int64_t deviceId, const std::string& name) {
    brands_.push_back({{"id", nextBrandId_++}, {"name", name}, {"device_id", deviceId}});
}

bool IrDesk::renameBrand(std::int64_t brandId, const std::string& name) {
    for (Json& brand : brands_)
        if (brand["id"] == brandId) {
            brand["name"] = name;
            return true;
        }
    return false;
}

// The new frame has no buttons and its editing is closed, so access must be granted before codes
// can be put in. An unknown brand uses up no frame id.
bool IrDesk::addFrame(std::int64_t brandId, const std::string& name) {
    const bool known = std::any_of(brands_.begin(), brands_.end(),
                                   [brandId](const Json& brand) { return brand["id"] == brandId; });
    if (known) frames_.push_back({nextFrameId_++, brandId, name, std::nullopt, {}});
    return known;
}

bool IrDesk::renameFrame(std::int64_t brandId, std::int64_t frameId, const std::string& name) {
    Frame* found = frame(frameId);
    // The frame must belong to the brand given: frame 4 is of brand 2, so renaming it under brand
    // 1 fails.
    if (!found || found->brandId != brandId) return false;
    found->name = name;
    return true;
}

bool IrDesk::setEditingAccess(std::int64_t frameId, std::optional<std::string> until) {
    Frame* found = frame(frameId);
    if (found) found->editUntil = std::move(until);
    // Tells whether the frame exists, not whether its editing is now open.
    return found != nullptr;
}

// The end itself is already closed: with access until 11:00:00, a change at 10:59:59 passes and
// one at 11:00:00 does not.
bool IrDesk::editingOpen(std::int64_t frameId, const std::string& now) const {
    const Frame* found = frame(frameId);
    // ISO 8601 texts of one form compare as their times do.
    return found && found->editUntil && *found->editUntil > now;
}

bool IrDesk::changeButtons(std::int64_t frameId, const Json& body) {
    Frame* found = frame(frameId);
    if (!found || !body.is_object()) return false;
    // A missing list counts as empty, so a body may carry just one of the three. A key that is
    // present with null is not an array and is refused below.
    const auto list = [&body](const char* key) {
        const auto value = body.find(key);
        return value == body.end() ? Json::array() : *value;
    };
    const Json inserted = list("insert_list"), updated = list("update_list"),
               deleted = list("delete_list");
    // All three lists are checked before anything changes, and value() in the loops below needs
    // each entry to be an object.
    for (const Json* each : {&inserted, &updated, &deleted})
        if (!each->is_array() ||
            !std::all_of(each->begin(), each->end(), [](const Json& e) { return e.is_object(); }))
            return false;
    // Changes are made on a copy that replaces the frame's buttons at the end, so an exception on
    // the way leaves the frame's list as it was.
    std::vector<Json> buttons = found->buttons;
    // Searches afresh for each entry, since erasing invalidates iterators. An entry without "id"
    // looks for null, which no button has.
    const auto withId = [&buttons](const Json& id) {
        return std::find_if(buttons.begin(), buttons.end(),
                            [&id](const Json& button) { return button["id"] == id; });
    };
    // Deletions come first, so an id that is both deleted and updated is simply gone. Unknown ids
    // are passed over and the result is still true.
    for (const Json& entry : deleted)
        if (const auto at = withId(entry.value("id", Json())); at != buttons.end())
            buttons.erase(at);
    // Only the code changes; name and frequency stay. An entry without "data" empties the code.
    for (const Json& entry : updated)
        if (const auto at = withId(entry.value("id", Json())); at != buttons.end())
            (*at)["data"] = entry.value("data", Json(""));
    // An "id" sent with a new button is ignored in favour of the next free one.
    for (const Json& entry : inserted)
        buttons.push_back({{"id", nextButtonId_++},
                           {"name", entry.value("name", Json(""))},
                           {"data", entry.value("data", Json(""))},
                           {"frequency", entry.value("frequency", Json(38000))}});
    found->buttons = std::move(buttons);
    return true;
}

// The pointer leads into frames_, so it must not be kept across addFrame, which may move the
// frames.
IrDesk::Frame* IrDesk::frame(std::int64_t frameId) {
    const auto found = std::find_if(frames_.begin(), frames_.end(),
                                    [frameId](const Frame& f) { return f.id == frameId; });
    return found == frames_.end() ? nullptr : &*found;
}

const IrDesk::Frame* IrDesk::frame(std::int64_t frameId) const {
    // The other overload only reads while searching, so the cast lets both share one search.
    return const_cast<IrDesk*>(this)->frame(frameId);
}

} // namespace halvoro::fakeapi
