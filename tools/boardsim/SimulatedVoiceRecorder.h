#pragma once

#include "SimulatedKind.h"

#include <cstdint>
#include <vector>

class QByteArray;

namespace halvoro::boardsim {

class SimulatedFileStore;

// A voice message store: its "files" are the files of the board's "/0:/recorders" folder, each
// {"name"}; the board lists them anew whenever its files change (`listings`). It takes no
// telegram of its own beyond the full-state request.
class SimulatedVoiceRecorder final : public SimulatedKind {
public:
    static constexpr const char* kFolder = "/0:/recorders";

    explicit SimulatedVoiceRecorder(Json& state);

    bool apply(const Json& telegram) override;

    // The ids of the voice recorders of an items file.
    static std::vector<std::int64_t> idsIn(const QByteArray& itemsJson);
    // The new states of those recorders, for `SimulatedItems::change`: their folder's files.
    static Json listings(const std::vector<std::int64_t>& ids, const SimulatedFileStore& store);
};

} // namespace halvoro::boardsim
