// The Users tab of a building with 1,000 users: from making its page to the page's first paint,
// against plain labels of the same rows (a name over a number), the two timed in turn in every
// iteration; at a tablet's window and at a phone's. The median over repetitions is the figure.
#include "BenchLoop.h"
#include "WidgetBench.h"
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "ui/building/BuildingWorld.h"
#include "ui/buildingsettings/BuildingSettingsDialog.h"
#include "ui/buildingsettings/users/UserTab.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

using namespace halvoro;

namespace {

constexpr int kUsersTabUsers = 1000;

// The reference side: two labels for each user, 2,000 in all, in a scroll area. The result has no
// parent, so the caller owns it and has to delete it.
QWidget* usersTabPlainRows(const Building& building) {
    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setSpacing(4);
    for (const auto& user : building.users) {
        rows->addWidget(new QLabel(QString::fromStdString(user->name)));
        rows->addWidget(new QLabel(QString::fromStdString(user->mobile)));
    }
    auto* scroll = new QScrollArea;
    // Lets the list follow the viewport's width and not stay at its own size hint.
    scroll->setWidgetResizable(true);
    // The scroll area takes ownership of the list, so deleting the scroll area frees the labels
    // too.
    scroll->setWidget(list);
    return scroll;
}

void BM_UsersTabOverPlainLabels(benchmark::State& state) {
    const QSize size(int(state.range(0)), int(state.range(1)));
    test::BuildingWorld world;
    Building& building = world.building();
    building.isAdmin = true;
    building.userId = world.world.user().id;
    // The fixture's own users go, so that the tab and the labels show exactly kUsersTabUsers rows.
    building.users.clear();
    for (int i = 0; i < kUsersTabUsers; ++i) {
        auto user = std::make_shared<User>();
        user->id = 10000 + i;
        user->name = "User " + std::to_string(i);
        // Starting at 1000000 keeps the number part at seven digits, so each mobile has eleven:
        // user 0 gets 09121000000 and user 999 gets 09121000999.
        user->mobile = "0912" + std::to_string(1000000 + i);
        user->isAdmin = i == 0;
        building.users.push_back(user);
    }
    Application& app = world.app().app;
    QWidget window;
    window.resize(size);
    window.show();
    // The empty window is shown and its events handled before the timing, so that neither side
    // pays for them.
    QCoreApplication::processEvents();
    settings::BuildingSettingsDialog* dialog =
        settings::BuildingSettingsDialog::open(&window, world.buildingPtr(),
                                               {app.buildingSettings(),
                                                app.auth(),
                                                app.boardSessions(),
                                                app.snackbar(),
                                                world.app().clock,
                                                world.colors,
                                                Language::English,
                                                {},
                                                {},
                                                nullptr,
                                                &app.userAccess(),
                                                {}});
    // Takes ownership of `content`. Changing the parent hides a widget, hence the show() after it.
    // grab() renders the window and its children before it returns, so no turn of the event loop
    // is needed for the paint. The delete empties the window for the other side, which would
    // otherwise be painted over leftover content, and its cost counts in both figures.
    const auto paintWhole = [&window, size](QWidget* content) {
        content->setParent(&window);
        content->resize(size);
        content->show();
        const QPixmap picture = window.grab();
        delete content;
        return !picture.isNull();
    };
    bench::sideBySide(state,
                      {"labels_us", "labels did not paint",
                       [&] { return paintWhole(usersTabPlainRows(building)); }},
                      {"tab_us", "the tab did not paint", [&] {
                           // Made inside the timed side, so building the tab counts as well. `tab`
                           // leaves scope after paintWhole() returns, so it outlives the deletion
                           // of its page.
                           settings::UserTab tab(world.buildingPtr(), *dialog);
                           return paintWhole(tab.mainPage());
                       }});
}

// Each pair is the window's width and height, the first for the tablet and the second for the
// phone.
BENCHMARK(BM_UsersTabOverPlainLabels)
    ->Args({900, 620})
    ->Args({360, 640})
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::runWithWidgets(argc, argv);
}
