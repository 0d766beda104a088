#pragma once

#include "core/support/JsonCodec.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace halvoro::fakeapi {

// The server's database of IR remote codes, of its own making and kept in memory: device kinds
// (1 a television, 9 an air conditioner, 2 a receiver), a few brands each, two or three frames
// per brand, and per frame its buttons. Television frames have the key names the remote editor
// matches; air-conditioner frames have "Power" and AC code names, the first frame of the first
// air-conditioner brand every state of both swings.
class IrDesk {
public:
    static constexpr std::int64_t kTelevision = 1;
    static constexpr std::int64_t kAirConditioner = 9;
    static constexpr std::int64_t kReceiver = 2;
    // How long a frame's editing stays open once granted.
    static constexpr std::int64_t kEditingAccessSeconds = 3600;

    IrDesk();

    // The device kind whose brands were listed last: a brand added without one joins it.
    std::int64_t lastListedDevice = kTelevision;

    Json devices() const;
    // The brands of a device kind ("id", "name", "device_id").
    Json brands(std::int64_t deviceId) const;
    // The brand's frames ("id", "name" and, while editing is open, "edit_access_exp_at").
    Json frames(std::int64_t brandId) const;
    // The buttons of the brand's frames named one of `names`, each with its "frame_id".
    Json testButtons(std::int64_t brandId, const std::vector<std::string>& names) const;
    // The frame's buttons ("id", "name", "data", "frequency"); none for an unknown frame.
    std::optional<Json> buttons(std::int64_t frameId) const;

    // Adds a brand of `deviceId`; renames brand `brandId`. False for an unknown brand.
    void addBrand(std::int64_t deviceId, const std::string& name);
    bool renameBrand(std::int64_t brandId, const std::string& name);
    bool addFrame(std::int64_t brandId, const std::string& name);
    bool renameFrame(std::int64_t brandId, std::int64_t frameId, const std::string& name);
    // Opens the frame's editing until `until` (ISO 8601), or closes it (none).
    bool setEditingAccess(std::int64_t frameId, std::optional<std::string> until);
    bool editingOpen(std::int64_t frameId, const std::string& now) const;
    // Applies an editor's changes: "insert_list" records, "update_list" {"id", "data"},
    // "delete_list" {"id"}; false for a body of another shape, which changes nothing.
    bool changeButtons(std::int64_t frameId, const Json& body);

private:
    struct Frame {
        std::int64_t id = 0;
        std::int64_t brandId = 0;
        std::string name;
        std::optional<std::string> editUntil;
        std::vector<Json> buttons;
    };
    Frame* frame(std::int64_t frameId);
    const Frame* frame(std::int64_t frameId) const;
    Json button(const std::string& name, std::int64_t seed, int bits);

    Json brands_ = Json::array();
    std::vector<Frame> frames_;
    std::int64_t nextBrandId_ = 1;
    std::int64_t nextFrameId_ = 1;
    std::int64_t nextButtonId_ = 1;
};

} // namespace halvoro::fakeapi
