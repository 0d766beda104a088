// The IR brand database: device kinds, brands, frames and buttons, and the changes of its
// editors.
#include "ApiData.h"
#include "ApiRoutes.h"

#include <QDateTime>

namespace halvoro::fakeapi {
namespace {

// A list without entries still goes out as an empty array beside "ok", so an unknown device or
// brand reads the same as one that has nothing yet.
Json listReply(const char* key, Json list) {
    return {{"msg", "ok"}, {key, std::move(list)}};
}

// Reads a number from the path segments after the route. A missing segment and one that is no
// integer are refused alike, by throwing, so callers use the result unchecked; `what` names both
// the field and the message, as in "The brand is required."
std::int64_t segmentInteger(const ApiRequest& request, std::size_t index, const char* what) {
    const auto value = index < request.extraSegments.size()
                           ? parseInteger(request.extraSegments[index])
                           : std::nullopt;
    if (!value)
        throw Refusal(ApiReply::invalid(what, std::string("The ") + what + " is required."));
    return *value;
}

// Always UTC and whole seconds, so that two results have the same form and editingOpen can compare
// them as text.
std::string isoTime(const QDateTime& time) {
    return time.toUTC().toString(Qt::ISODate).toStdString();
}

ApiReply doneOrUnknown(bool done) {
    return done ? ApiReply::ok() : ApiReply::notFound();
}

} // namespace

void ApiRoutes::addIrDatabaseRoutes() {
    IrDesk& desk = data_.irDatabase;
    add("/api/remotes/getDevices", Access::user, [&desk](const ApiRequest&, const Caller&) {
        return ApiReply::json(listReply("devices", desk.devices()));
    });
    add("/api/remotes/getBrands", Access::user, [&desk](const ApiRequest& request, const Caller&) {
        // Remembered in the desk, not per caller, because setBrand may come without a device and
        // then falls back on this value.
        desk.lastListedDevice = requiredInteger(request, "device_id");
        return ApiReply::json(listReply("brands", desk.brands(desk.lastListedDevice)));
    });
    add("/api/remotes/getFrames", Access::user, [&desk](const ApiRequest& request, const Caller&) {
        const std::int64_t brandId = requiredInteger(request, "brand_id");
        // "power_off" comes first and "power_on" is optional; testButtons keeps this order within
        // each frame.
        std::vector<std::string> names{required(request, "power_off")};
        if (const auto on = request.param("power_on")) names.push_back(*on);
        Json reply = listReply("frames", desk.frames(brandId));
        reply["testButtons"] = desk.testButtons(brandId, names);
        return ApiReply::json(reply);
    });
    add("/api/remotes/getButtons", Access::user, [&desk](const ApiRequest& request, const Caller&) {
        // An unknown frame answers "error", while a known frame without buttons answers "ok" with
        // an empty list.
        const auto buttons = desk.buttons(requiredInteger(request, "frame_id"));
        return buttons ? ApiReply::json(listReply("buttons", *buttons))
                       : ApiReply::json({{"msg", "error"}});
    });
    add("/api/remotes/setBrand", Access::user, [&desk](const ApiRequest& request, const Caller&) {
        const std::string name = request.param("name").value_or("");
        // No path segment means a new brand; a segment is the id of the brand to rename. A
        // "device_id" that is absent or no integer falls back on the kind listed last.
        if (request.extraSegments.empty()) {
            const auto device = request.param("device_id");
            desk.addBrand(device ? parseInteger(*device).value_or(desk.lastListedDevice)
                                 : desk.lastListedDevice,
                          name);
            return ApiReply::ok();
        }
        return doneOrUnknown(desk.renameBrand(segmentInteger(request, 0, "brand"), name));
    });
    add("/api/remotes/setFrame", Access::user, [&desk](const ApiRequest& request, const Caller&) {
        const std::string name = request.param("name").value_or("");
        const std::int64_t brandId = segmentInteger(request, 0, "brand");
        // One segment, the brand, adds a frame; a second one names the frame to rename.
        if (request.extraSegments.size() < 2) return doneOrUnknown(desk.addFrame(brandId, name));
        return doneOrUnknown(desk.renameFrame(brandId, segmentInteger(request, 1, "frame"), name));
    });
    add("/api/remotes/setButtons", Access::user, [&desk](const ApiRequest& request, const Caller&) {
        const std::int64_t frameId = segmentInteger(request, 0, "frame");
        // Codes change only while the frame's editing is open.
        if (!desk.editingOpen(frameId, isoTime(QDateTime::currentDateTimeUtc())))
            return ApiReply::json({{"message", "Editing of this frame is closed."}}, 403);
        if (!desk.changeButtons(frameId, request.jsonBody()))
            return ApiReply::invalid("insert_list", "The lists must hold objects.");
        return ApiReply::ok();
    });
    add("/api/remotes/activeEditingAccess", Access::user,
        [&desk](const ApiRequest& request, const Caller&) {
            // A repeated grant replaces the earlier end time, counting the 3600 seconds from now.
            return doneOrUnknown(desk.setEditingAccess(
                segmentInteger(request, 0, "frame"),
                isoTime(QDateTime::currentDateTimeUtc().addSecs(IrDesk::kEditingAccessSeconds))));
        });
    add("/api/remotes/inactiveEditingAccess", Access::user,
        [&desk](const ApiRequest& request, const Caller&) {
            // Passing no time closes the editing at once.
            return doneOrUnknown(
                desk.setEditingAccess(segmentInteger(request, 0, "frame"), std::nullopt));
        });
}

} // namespace halvoro::fakeapi
