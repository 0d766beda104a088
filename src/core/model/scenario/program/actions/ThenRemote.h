#pragma once

#include "core/model/scenario/program/Then.h"
#include "core/protocol/telegram/SEND_IR_KEY_CODE.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace halvoro {

class URRemote;
struct URKey;

// Sends a learned key of a virtual remote through the remote's universal remote item. Code 7.
// The action carries the key's whole telegram, ready for the board to send.
class ThenRemote final : public Then {
public:
    // A key's press lengths, as its telegram carries them.
    static constexpr std::int64_t kLongPressMs = 3000;
    static constexpr std::int64_t kShortPressMs = 500;

    ThenRemote() : Then(7) {}
    // Reads "remoteId", "remoteName" and "remoteButtonName", each a required text, "delay" (an
    // integer; absent or null 0) and "command": absent or null none, otherwise an object with an
    // integer "id", kept whole as the telegram's map; "type" is always 7. Throws
    // json::JsonReadError.
    static std::unique_ptr<ThenRemote> fromJson(const Json& json);

    // The chosen remote's id (`URRemote::id`).
    std::string remoteId;
    // The remote's name when the key was chosen.
    std::string remoteName;
    // The name of the chosen key's kind (`URKeyType`), such as "Power".
    std::string remoteButtonName;
    // The key's telegram; none before a key is chosen or after it was cleared. Written as it
    // was read, keys the client does not use included.
    std::optional<SEND_IR_KEY_CODE> command;

    // Makes `key` of `remote` the action's, pressed long or short: the remote and key names and
    // the key's telegram for the remote's item. The key's code goes with it as it is.
    void chooseKey(const URRemote& remote, const URKey& key, bool longPress);
    // Whether the key is pressed long: its telegram's "duration" is exactly kLongPressMs.
    bool longPress() const;

    // The keys in the file's order; "command" only when there is one.
    void writeMembers(JsonWriter& out, std::string_view scenId) const override;
    // "button <key> from <remote>" and how long it is pressed; without a telegram, that no key
    // is chosen.
    std::string generateString(const Building& building,
                               const AppLocalizations& texts) const override;
    std::string_view getIcon() const override { return "UniversalRemote"; }
};

} // namespace halvoro
