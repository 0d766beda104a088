// Opening the program editor on a program of N entries (triggers, conditions and actions of every
// kind in turn), until its first paint, against the same number of plain labels holding the same
// lines in a scrolling column of the same size, at 10 and 200 entries. Read the medians.
#include "WidgetBench.h"
#include "app/Application.h"
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/scenario/program/ProgramKinds.h"
#include "core/model/scenario/program/SmartScenario.h"
#include "core/model/scenario/program/SmartScenarioCondition.h"
#include "core/model/scenario/program/Then.h"
#include "core/services/ServiceManager.h"
#include "core/support/l10n/AppLocalizations.h"
#include "testkit/ItemWorld.h"
#include "ui/scenario/program/ProgramDialogContext.h"
#include "ui/scenario/program/SmartScenarioViewDialog.h"
#include "ui/shell/ThemeManager.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

namespace {

using namespace halvoro;

const QSize kEditorSize(450, 800);

// A program of `entries` entries: a third triggers, a third conditions, the rest actions, each
// list walking the kinds' tables, the actions delayed in turn.
std::shared_ptr<SmartScenario> programOf(std::int64_t entries) {
    auto program = std::make_shared<SmartScenario>();
    program->id = "1717000000";
    program->name = "Evening";
    const auto& conditions = program_kinds::conditionKinds;
    const auto& actions = program_kinds::actionKinds;
    for (std::int64_t n = 0; n < entries; ++n) {
        const auto at = std::size_t(n / 3);
        if (n % 3 == 0)
            program->triggers.push_back(conditions[at % std::size(conditions)].make(nullptr));
        else if (n % 3 == 1)
            program->conditions.push_back(conditions[at % std::size(conditions)].make(nullptr));
        else {
            auto action = actions[at % std::size(actions)].make(nullptr);
            action->delay = std::int64_t(at % 4) * 1500;
            program->thenList.push_back(std::move(action));
        }
    }
    return program;
}

// Every line the editor shows of the program's entries.
QStringList linesOf(const SmartScenario& program, const Building& building,
                    const AppLocalizations& texts) {
    QStringList lines;
    for (const auto& trigger : program.triggers)
        lines << QString::fromStdString(trigger->generateString(true, building, texts));
    for (const auto& condition : program.conditions)
        lines << QString::fromStdString(condition->generateString(false, building, texts));
    for (const auto& action : program.thenList)
        lines << QString::fromStdString(action->generateDelayString(texts) +
                                        action->generateString(building, texts));
    return lines;
}

// Notes the first paint of any widget of `window`.
class PaintSeen : public QObject {
public:
    explicit PaintSeen(const QWidget* window) : window_(window) { qApp->installEventFilter(this); }
    ~PaintSeen() override { qApp->removeEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == window_)
            painted = true;
        return false;
    }

private:
    const QWidget* window_;
};

// Shows `window` at the editor's size and runs the loop until it has been painted; the paint
// itself ends inside the loop's turn that noted it.
bool shownAndPainted(std::unique_ptr<QWidget> window) {
    PaintSeen seen(window.get());
    window->resize(kEditorSize);
    window->show();
    return bench::runUntil([&] { return seen.painted; });
}

void BM_EditorOverPlainLabels(benchmark::State& state) {
    test::ItemWorld world;
    Application& app = world.app.app;
    const ThemeColors colors = ThemeColors::forMode(true);
    const ProgramDialogContext context{colors,
                                       app.language(),
                                       app.clock(),
                                       app.snackbar(),
                                       app.auth(),
                                       app.programActions(),
                                       app.serviceManager().scenarioManagement};
    const auto building = world.user().buildings.at(0);
    const auto program = programOf(state.range(0));
    const QStringList lines = linesOf(*program, *building, AppLocalizations(app.language()));
    bench::sideBySide(state,
                      {"labelsUs", "the labels were not painted",
                       [&] {
                           auto window = std::make_unique<QWidget>();
                           auto* column = new QVBoxLayout(window.get());
                           auto* scroll = new QScrollArea;
                           scroll->setWidgetResizable(true);
                           auto* body = new QWidget;
                           auto* rows = new QVBoxLayout(body);
                           for (const QString& line : lines) {
                               auto* label = new QLabel(line);
                               label->setWordWrap(true);
                               rows->addWidget(label);
                           }
                           scroll->setWidget(body);
                           column->addWidget(scroll);
                           return shownAndPainted(std::move(window));
                       }},
                      {"editorUs", "the editor was not painted", [&] {
                           return shownAndPainted(std::make_unique<SmartScenarioViewDialog>(
                               program, building, context));
                       }});
    state.counters["entries"] = double(lines.size());
}
BENCHMARK(BM_EditorOverPlainLabels)
    ->Arg(10)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    return bench::runWithWidgets(argc, argv);
}
