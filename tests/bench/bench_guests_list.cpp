// The guest manager's first paint with a building's guests, against plain labels of the same
// names in the same two-column grid, built and painted in turn in each iteration: the tiles'
// cost over the least a list of those names could cost.
#include "WidgetBench.h"
#include "core/model/building/Building.h"
#include "core/services/buildingsettings/GuestService.h"
#include "testkit/ItemWorld.h"
#include "ui/guests/GuestManagerDialog.h"
#include "ui/shell/ThemeManager.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>

#include <memory>

using namespace halvoro;

namespace {

// Notes the first paint of anything inside the shown widget.
class GuestBenchPainted : public QObject {
public:
    // Starts false and is never set back, so each wait for a paint needs a new object.
    bool painted = false;

protected:
    // Installed on the application, it sees the events of its objects before they do, so a paint
    // of a child or viewport counts too. Returning false lets the event go on to its receiver.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted = true;
        return false;
    }
};

// Ids count up from two bases, so no two guests share one: guest 3 gets id 5003, building_user_id
// 7003 and dynamic_qr 1.
Json guestBenchList(std::int64_t count) {
    Json users = Json::array();
    for (std::int64_t n = 0; n < count; ++n)
        users.push_back({{"id", 5000 + n},
                         {"name", "Guest " + std::to_string(n)},
                         {"mobile", "09000000000"},
                         {"building_user_id", 7000 + n},
                         {"dynamic_qr", n % 2},
                         {"active_mode", "active"},
                         {"token_timeout", 60}});
    return Json{{"users", users}};
}

// Both sides end here, so showing and waiting cost them the same steps. The filter goes in before
// show(), so that no early paint is missed, and the size is set first, so the first layout is
// already the final one.
bool guestBenchShown(QWidget& shown) {
    GuestBenchPainted painted;
    qApp->installEventFilter(&painted);
    shown.resize(400, 600);
    shown.show();
    const bool ok = bench::runUntil([&] { return painted.painted; });
    qApp->removeEventFilter(&painted);
    return ok;
}

void BM_GuestListFirstPaint(benchmark::State& state) {
    test::ItemWorld world;
    world.building().isAdmin = true;
    const auto building = world.building().shared_from_this();
    const Json reply = guestBenchList(state.range(0));
    // Serialised once, ahead of the measured sides, so that writing the text is charged to
    // neither.
    const QByteArray body = QByteArray::fromStdString(reply.dump());
    const ThemeColors theme = ThemeColors::forMode(true);
    Application& app = world.app.app;
    bench::sideBySide(
        state,
        {"labelsUs", "labels not painted",
         [&] {
             QScrollArea shown;
             auto* list = new QWidget;
             auto* grid = new QGridLayout(list);
             std::size_t i = 0;
             for (const Json& guest : reply["users"]) {
                 // Fills row by row: guest 5 lands in row 2, column 1.
                 grid->addWidget(
                     new QLabel(QString::fromStdString(guest["name"].get<std::string>())),
                     int(i / 2), int(i % 2));
                 ++i;
             }
             // The scroll area takes ownership of the list here. The grid is filled first, since a
             // layout added after setWidget() would leave the list unseen.
             shown.setWidget(list);
             shown.setWidgetResizable(true);
             return guestBenchShown(shown);
         }},
        {"managerUs", "manager not painted", [&] {
             GuestManagerDialog shown(building, {.service = app.guests(),
                                                 .users = app.usersService(),
                                                 .clock = world.app.clock,
                                                 .snackbar = app.snackbar(),
                                                 .theme = theme,
                                                 .language = Language::English,
                                                 .holdPage = {},
                                                 .openCreateGuest = {}});
             auto& waiting = world.app.server.waiting;
             // Building the dialog must already have queued its request; otherwise this side
             // fails.
             if (waiting.empty()) return false;
             // Moved out before the pop, which destroys the queue's entry.
             auto answer = std::move(waiting.front().answer);
             waiting.pop_front();
             answer(body);
             // Checked straight after the answer, with no event loop run between: a manager
             // lacking guests fails without being shown.
             return shown.guests().size() == reply["users"].size() && guestBenchShown(shown);
         }});
    state.counters["guests"] = double(state.range(0));
}
BENCHMARK(BM_GuestListFirstPaint)
    ->Arg(20)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    return bench::runWithWidgets(argc, argv);
}
