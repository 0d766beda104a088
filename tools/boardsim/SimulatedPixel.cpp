/*
 * Serves a pixel strip's programs from the files in the folder named after its item id. apply()
 * clears the last answer, then lists, plays or deletes; a listing or a played program leaves a new
 * answer, otherwise it stays null and answer() gives nullptr. The state and the file store belong
 * to others and are reached by reference on each call.
 */
#include "SimulatedPixel.h"

#include "SimulatedFileStore.h"
#include "core/support/JsonCodec.h"

namespace halvoro::boardsim {
namespace {

constexpr std::int64_t kListPrograms = 4;
constexpr std::int64_t kPlayProgram = 22;
constexpr std::int64_t kDeleteProgram = 23;

} // namespace

SimulatedPixel::SimulatedPixel(Json& state, std::function<SimulatedFileStore&()> files)
    : state_(state), files_(std::move(files)) {}

QString SimulatedPixel::folder() const {
    return QStringLiteral("/0:/Pixel_%1").arg(integerIn(state_, "id", 0));
}

Json SimulatedPixel::listPages() const {
    Json programs = Json::array();
    const SimulatedFileStore& store = files_();
    for (const auto& entry :
         store.list(folder()).value_or(std::vector<SimulatedFileStore::Entry>{})) {
        if (entry.folder) continue;
        // The program's name is in its file: the text up to its last "}".
        const QByteArray bytes = store.get(folder() + '/' + entry.name).value_or(QByteArray());
        // Cuts off whatever follows the last "}". A file without one gives an empty text, which is
        // no object and is skipped below.
        const Json program =
            parseJsonOrDiscarded(bytes.left(bytes.lastIndexOf('}') + 1).toStdString());
        if (!program.is_object() || !program.value("name", Json()).is_string()) continue;
        programs.push_back({{"id", entry.name.toStdString()}, {"name", program["name"]}});
    }
    Json pages = Json::array();
    const Json id = state_.value("id", Json());
    std::size_t first = 0;
    // Runs at least once, so an empty folder still gives one page with "done" 1. Twelve programs
    // give pages of 5, 5 and 2.
    do {
        Json page = Json::array();
        for (std::size_t at = first; at < programs.size() && at < first + kProgramsPerPage; ++at)
            page.push_back(programs[at]);
        // Moved on before the page is written, as "done" compares it with the total: with 5
        // programs it is 5 and the first page is the last.
        first += kProgramsPerPage;
        pages.push_back({{"id", id},
                         {"programs", std::move(page)},
                         {"append", pages.empty() ? 0 : 1},
                         {"done", first >= programs.size() ? 1 : 0}});
    } while (first < programs.size());
    return pages;
}

bool SimulatedPixel::apply(const Json& telegram) {
    answer_ = Json();
    if (!files_) return false;
    const std::int64_t com = integerIn(telegram, "com", -1);
    if (com == kListPrograms) {
        answer_ = listPages();
        return true;
    }
    if (com != kPlayProgram && com != kDeleteProgram) return false;
    const Json pId = telegram.value("pId", Json());
    // The telegram counts as handled, but nothing changes.
    if (!pId.is_string()) return true;
    const QString name = QString::fromStdString(pId.get<std::string>());
    if (com == kDeleteProgram) {
        files_().removeFiles(folder(), {name});
        return true;
    }
    if (!files_().get(folder() + '/' + name)) return true;
    state_["st"] = 1;
    state_["program"] = pId;
    // Built after the state is updated, so its first element already shows the strip on with the
    // new program.
    answer_ =
        Json::array({state_, {{"id", state_.value("id", Json())}, {"com", 22}, {"pId", pId}}});
    return true;
}

} // namespace halvoro::boardsim
