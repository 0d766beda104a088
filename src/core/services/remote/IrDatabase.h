#pragma once

#include "core/support/Json.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace halvoro {

class Auth;
class ServerGateway;

// The server's database of IR remote codes: device kinds, per kind its brands, per brand its
// frames (remote models) with their power test codes, per frame its buttons; and the changes its
// editors send. Every answer arrives once, later, on the event loop, and only while this lives
// and the account that asked is still signed in.
class IrDatabase {
public:
    struct Parts {
        ServerGateway& server;
        const Auth& auth;
    };

    // How a request ended: `failed` when no reply came or it was not JSON, `refused` when its
    // "msg" was not "ok".
    enum class Outcome { failed, refused, ok };
    // A list read from an "ok" reply; empty otherwise.
    using ListAnswer = std::function<void(Outcome outcome, std::vector<Json> list)>;
    using FramesAnswer = std::function<void(Outcome outcome, std::vector<Json> frames,
                                            std::vector<Json> testButtons)>;
    // A change counts as delivered when the reply's text is not empty.
    using Delivered = std::function<void(bool delivered)>;

    static constexpr std::int64_t kAirConditionerKind = 9;

    explicit IrDatabase(Parts parts);
    ~IrDatabase();
    IrDatabase(const IrDatabase&) = delete;
    IrDatabase& operator=(const IrDatabase&) = delete;

    // "devices": the device kinds ("id", "name").
    void getDevices(ListAnswer answer);
    // "brands" of the device kind ("id", "name", "device_id").
    void getBrands(std::int64_t deviceId, ListAnswer answer);
    // "frames" ("id", "name", "edit_access_exp_at") and "testButtons" ("frame_id", "name",
    // "data", "frequency") of the brand; an air-conditioner brand's test codes are power off and
    // power on, any other brand's power alone.
    void getFrames(std::int64_t brandId, bool airConditioner, FramesAnswer answer);
    // "buttons" ("id", "name", "data", "frequency") of the frame.
    void getButtons(std::int64_t frameId, ListAnswer answer);
    // Creates a brand (no id) or renames one.
    void setBrand(std::optional<std::int64_t> brandId, const std::string& name, Delivered done);
    // Creates a frame of the brand (no frame id) or renames one.
    void setFrame(std::int64_t brandId, std::optional<std::int64_t> frameId,
                  const std::string& name, Delivered done);
    // Sends a frame's changed buttons, `body` as the editor makes it.
    void setButtons(std::int64_t frameId, const Json& body, Delivered done);
    // Opens or closes the editing of a frame's codes for a while the server decides.
    void setEditingAccess(std::int64_t frameId, bool active, Delivered done);

private:
    Parts parts_;
    std::shared_ptr<IrDatabase*> self_;
};

} // namespace halvoro
