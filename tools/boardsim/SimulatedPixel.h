#pragma once

#include "SimulatedKind.h"

#include <QString>

#include <functional>

namespace halvoro::boardsim {

class SimulatedFileStore;

// A pixel strip: its programs are the files the client writes to its folder
// ("/0:/Pixel_<item id>/<program id>"). "com" 4 lists them ({"id", "name"} each, a few to a
// page: "append" 1 after the first page, "done" 1 on the last), "com" 22 plays one ("pId"): the
// strip is on and runs it ("program"), answered with {"com": 22, "pId"}, "com" 23 deletes one.
// A program the folder does not hold is not played; its answer is the state.
class SimulatedPixel final : public SimulatedKind {
public:
    static constexpr std::size_t kProgramsPerPage = 5;

    SimulatedPixel(Json& state, std::function<SimulatedFileStore&()> files);

    bool apply(const Json& telegram) override;
    const Json* answer() const override { return answer_.is_null() ? nullptr : &answer_; }

private:
    QString folder() const;
    Json listPages() const;

    Json& state_;
    std::function<SimulatedFileStore&()> files_;
    Json answer_;
};

} // namespace halvoro::boardsim
