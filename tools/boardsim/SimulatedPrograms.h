#pragma once

#include "core/support/Json.h"

#include <QString>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace halvoro::boardsim {

class SimulatedFileStore;

// The main board's programs: the files the client writes to its program folder, listed a few to
// a page with the state the board keeps for each (ready to run once written), switched on and
// off on request. A file deleted is a program gone.
class SimulatedPrograms {
public:
    static constexpr char kFolder[] = "/0:/SmartScenes/";
    static constexpr std::size_t kProgramsPerPage = 5;

    explicit SimulatedPrograms(const SimulatedFileStore& store) : store_(store) {}

    // The pages of the COMM_BR_GET_SMART_SCENES answer, one at least: "done", "append",
    // "total" and "list" (each program's "id", "name", "index", "active" and "delay").
    std::vector<Json> listPages() const;
    // Switches the program "id" of a COMM_BR_CHANGE_SMART_SCENE_STATE request to "active";
    // the answer's body ("r" 0, or 1 for no such program).
    Json changeState(const Json& request);
    // A file was written: a program written anew is ready to run.
    void stored(const QString& path);

private:
    const SimulatedFileStore& store_;
    // By program id; a program not named here is ready to run.
    std::map<std::string, std::int64_t> active_;
};

} // namespace halvoro::boardsim
