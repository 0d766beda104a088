/*
 * Lists program files in pages and keeps an on or off state for each in memory. The files decide
 * which programs exist, while active_ holds only the states set by changeState(), keyed by file
 * name. stored() has to be called after a file is written, so that an old state does not carry
 * over to the new program.
 */
#include "SimulatedPrograms.h"

#include "SimulatedFileStore.h"
#include "core/support/JsonCodec.h"

#include <algorithm>

namespace halvoro::boardsim {
namespace {

// A program file as the client writes it, padded after its last "}"; none when it does not read.
std::optional<Json> programFile(const QByteArray& bytes) {
    const qsizetype end = bytes.lastIndexOf('}');
    if (end < 0) return std::nullopt;
    Json program = parseJsonOrDiscarded(bytes.left(end + 1).toStdString());
    if (!program.is_object()) return std::nullopt;
    return program;
}

// Missing keys and values that are not integers count as 0.
std::int64_t integerOf(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_number_integer() ? found->get<std::int64_t>() : 0;
}

} // namespace

std::vector<Json> SimulatedPrograms::listPages() const {
    Json programs = Json::array();
    const QString folder = QString::fromLatin1(kFolder);
    for (const auto& entry :
         store_.list(folder).value_or(std::vector<SimulatedFileStore::Entry>())) {
        if (entry.folder) continue;
        const auto file = store_.get(folder + entry.name);
        const auto program = file ? programFile(*file) : std::nullopt;
        // A file that cannot be read as a program is left out of the list and of "total".
        if (!program) continue;
        const std::string id = entry.name.toStdString();
        const auto state = active_.find(id);
        const Json name = program->value("name", Json(""));
        programs.push_back(Json{{"id", id},
                                {"name", name.is_string() ? name : Json("")},
                                {"index", integerOf(*program, "index")},
                                {"active", state == active_.end() ? 1 : state->second},
                                {"delay", integerOf(*program, "delay")}});
    }
    std::vector<Json> pages;
    std::size_t sent = 0;
    // Gives one empty page when there are no programs. Seven programs give 5 with "append" 0 and
    // "done" 0, then 2 with "append" 1 and "done" 1.
    do {
        const std::size_t count = std::min(kProgramsPerPage, programs.size() - sent);
        Json list = Json::array();
        for (std::size_t i = 0; i < count; ++i)
            list.push_back(programs[sent + i]);
        // Includes this page from here on, so "append" is 1 only when an earlier page was sent.
        sent += count;
        pages.push_back(Json{{"r", 0},
                             {"done", sent == programs.size() ? 1 : 0},
                             {"append", sent > count ? 1 : 0},
                             {"total", programs.size()},
                             {"list", std::move(list)}});
    } while (sent < programs.size());
    return pages;
}

Json SimulatedPrograms::changeState(const Json& request) {
    const std::int64_t id = integerOf(request, "id");
    const std::int64_t active = integerOf(request, "active");
    // The numeric id is turned back into the file name, which is also the key that listPages()
    // looks up.
    const std::string name = std::to_string(id);
    // Checked first, so no state is kept for a program that has no file.
    if (!store_.get(QString::fromLatin1(kFolder) + QString::fromStdString(name)))
        return Json{{"r", 1}, {"id", id}, {"active", 0}};
    active_[name] = active;
    return Json{{"r", 0}, {"id", id}, {"active", active}};
}

void SimulatedPrograms::stored(const QString& path) {
    const QString folder = QString::fromLatin1(kFolder);
    // Paths outside the program folder are ignored. For "/0:/SmartScenes/12" the entry "12" goes,
    // and the program is listed with "active" 1 again.
    if (path.startsWith(folder)) active_.erase(path.mid(folder.size()).toStdString());
}

} // namespace halvoro::boardsim
