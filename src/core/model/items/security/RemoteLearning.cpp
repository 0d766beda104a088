/*
 * Walks the learning of one remote as a small state machine. Both `capture` overloads end in the
 * same checks against `stored_`, then in a switch on `step_` that fills `learned_` one key at a
 * time. A refused press leaves the step as it was, so the user can simply press again.
 */
#include "core/model/items/security/RemoteLearning.h"

#include <algorithm>

namespace halvoro {

RemoteLearning::Outcome RemoteLearning::capture(const Json& reply) {
    const auto integer = [&reply](const char* key) -> std::int64_t {
        const auto found = reply.is_object() ? reply.find(key) : reply.end();
        return found != reply.end() && found->is_number_integer() ? found->get<std::int64_t>() : 0;
    };
    return capture(integer("code"), integer("key"));
}

RemoteLearning::Outcome RemoteLearning::capture(std::int64_t code, std::int64_t key) {
    if (code == 0 || key == 0) return Outcome::Ignored;
    const auto storedHas = [this](auto matches) {
        return std::any_of(stored_.begin(), stored_.end(), matches);
    };
    // The code is checked before the key, so a press of a stored remote gives `RemoteKnown`;
    // `KeyKnown` is left for a new code that shares a key.
    if (storedHas([code](const SecurityRemote& remote) { return remote.code == code; }))
        return Outcome::RemoteKnown;
    if (storedHas([key](const SecurityRemote& remote) {
            return remote.enableKey == key || remote.disableKey == key;
        }))
        return Outcome::KeyKnown;
    switch (step_) {
    case Step::Enable:
        learned_.code = code;
        learned_.enableKey = key;
        step_ = Step::Disable;
        return Outcome::Advanced;
    case Step::Disable:
        // After (5, 11) was taken, (5, 11) again is `KeyKnown`, (6, 12) `NotSameRemote`, and (5,
        // 12) moves to `Finish`.
        if (key == learned_.enableKey) return Outcome::KeyKnown;
        if (code != learned_.code) return Outcome::NotSameRemote;
        learned_.disableKey = key;
        step_ = Step::Finish;
        return Outcome::Advanced;
    case Step::Finish:
        if (code != learned_.code) return Outcome::Ignored;
        if (key == learned_.enableKey) return Outcome::EnableKeyPressed;
        if (key == learned_.disableKey) return Outcome::DisableKeyPressed;
        return Outcome::Ignored;
    }
    return Outcome::Ignored;
}

} // namespace halvoro
