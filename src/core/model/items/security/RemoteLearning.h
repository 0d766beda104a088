#pragma once

#include "core/model/items/security/SecurityRemote.h"
#include "core/support/Json.h"

#include <optional>
#include <string_view>
#include <vector>

namespace halvoro {

// Learning a new remote for an alarm panel: the user presses the key that will arm, then the
// key that will disarm, of one remote the panel does not know yet; then may press either to see
// it recognised before storing the remote.
class RemoteLearning {
public:
    enum class Step { Enable, Disable, Finish };
    // What a captured key did.
    enum class Outcome {
        Ignored,
        Advanced,
        RemoteKnown,
        KeyKnown,
        NotSameRemote,
        // In `Finish`: the learned arming or disarming key was pressed again.
        EnableKeyPressed,
        DisableKeyPressed,
    };

    static constexpr std::string_view kRemoteKnown = "This remote has already been added";
    static constexpr std::string_view kKeyKnown = "This key has already been added";
    static constexpr std::string_view kNotSameRemote = "Two keys must be from the same remote";

    // `stored` are the panel's remotes; keys and codes they use are refused.
    explicit RemoteLearning(std::vector<SecurityRemote> stored) : stored_(std::move(stored)) {}

    // A COMM_SYS_REMOTE_CAPTURED reply {"code", "key"}; a reply without both integers, or with
    // either 0, is ignored.
    Outcome capture(const Json& reply);
    Outcome capture(std::int64_t code, std::int64_t key);

    Step step() const { return step_; }
    const SecurityRemote& learned() const { return learned_; }

private:
    std::vector<SecurityRemote> stored_;
    Step step_ = Step::Enable;
    SecurityRemote learned_{};
};

} // namespace halvoro
