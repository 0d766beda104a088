#pragma once

#include "SimulatedKind.h"

namespace halvoro::boardsim {

// An IR or RF universal remote: "com" 4 with "enable" true starts learning, and a key of a
// remote is pressed at once in its reach, answered as one complete capture ("com" 2, "done" 1)
// of `kPressedKey` under a new "capturedId"; with "enable" false learning ends, answered as the
// learn reply.
class SimulatedUniversalRemote final : public SimulatedKind {
public:
    static constexpr std::int64_t kPressedKey[] = {9000, 4500, 560, 1690, 560, 560};

    explicit SimulatedUniversalRemote(Json& state);

    bool apply(const Json& telegram) override;
    const Json* answer() const override { return answer_.is_null() ? nullptr : &answer_; }

private:
    Json& state_;
    Json answer_;
    std::int64_t captures_ = 0;
};

} // namespace halvoro::boardsim
