#pragma once

#include "SimulatedKind.h"

#include <map>

namespace halvoro::boardsim {

// An IR or RF universal remote.
// Learning: "com" 4 with "enable" true is answered with the learn reply and, as if a key of a
// remote were pressed at once in its reach, one complete capture ("com" 2, "done" 1) of
// `kPressedKey` under a new "capturedId"; with "enable" false learning ends, answered with the
// learn reply. While learning, every key pressed in its reach (`keyPressed`) is captured the same
// way, with what the board read of it.
// Codes: a code sent whole (com 3, in a telegram or as the raw code file) is played and
// acknowledged (com 12); a test code sent in a telegram is kept in the state as
// "lastTestCode" ({"freq", "data"}). A bare key command (com 5) is played from the code the
// board keeps for that key and version; without one the board asks for it (com 6 with "keyId",
// or an air conditioner's "remoteId", "fan", "mode", "st" and "temp"), keeps the code written
// to it as the raw code file, plays it and acknowledges.
// Air conditioners: the state an air conditioner's code sets ("ac" true: "temp", "mode", "fan",
// "swing" and "st") becomes, once played, the state of the remote of its "remoteId"; a state
// request (com 1) is answered with that state under "ac" ("valid" true, "st" and "swing" as
// booleans), or "valid" false before any code of that remote, with the room's "temperature"
// when the item's state has one.
class SimulatedUniversalRemote final : public SimulatedKind {
public:
    static constexpr std::int64_t kPressedKey[] = {9000, 4500, 560, 1690, 560, 560};

    explicit SimulatedUniversalRemote(Json& state);

    bool apply(const Json& telegram) override;
    const Json* answer() const override { return answer_.is_null() ? nullptr : &answer_; }
    Json fileStored(const QString& path, const QByteArray& bytes) override;
    Json keyPressed(const Json& capture) override;

    // The codes the board keeps, by what a bare command names them with.
    std::size_t keptCodes() const { return codes_.size(); }

private:
    Json reply(std::int64_t com) const;
    // One complete capture of `capture` ("data" and format keys) under a new "capturedId".
    Json captured(Json capture);
    // Plays a key packet: an air conditioner's code sets its remote's state.
    void play(const Json& packet);
    Json acStateReply(std::int64_t remoteId) const;
    // What a bare command or a kept code names its code by: the key and its version, or an air
    // conditioner's settings.
    static Json codeName(const Json& packet);

    Json& state_;
    Json answer_;
    std::int64_t captures_ = 0;
    bool learning_ = false;
    std::map<Json, Json> codes_;
    // By remote id.
    std::map<std::int64_t, Json> acStates_;
};

} // namespace halvoro::boardsim
