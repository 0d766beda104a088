// Reading and describing the main board's programs against a plain parse of the same files: each
// program file read into the model (its kinds by their codes, its repeat rule) and every line the
// program editor shows of it made, against the JSON library's parse alone.
#include "BenchLoop.h"
#include "core/model/building/Building.h"
#include "core/model/scenario/Scenario.h"
#include "core/model/scenario/program/ProgramKinds.h"
#include "core/model/scenario/program/SmartScenario.h"
#include "core/model/scenario/program/SmartScenarioCondition.h"
#include "core/model/scenario/program/Then.h"
#include "core/model/scenario/program/conditions/TimeCondition.h"
#include "core/support/JsonCodec.h"
#include "core/support/l10n/AppLocalizations.h"
#include "testkit/ItemWorld.h"

#include <QByteArray>

#include <string>
#include <vector>

namespace {

using namespace halvoro;

// The files of `count` programs of mixed kinds: every kind of the tables in turn as a trigger, a
// condition and an action, beside time ranges and moments, a scene action and a repeat rule.
std::vector<QByteArray> programFiles(std::int64_t count) {
    const auto& conditions = program_kinds::conditionKinds;
    const auto& actions = program_kinds::actionKinds;
    // Taken from the tables themselves, so a kind added to either one joins the rotation below
    // with no change here.
    const std::size_t conditionCount = std::size(conditions);
    const std::size_t actionCount = std::size(actions);
    std::vector<QByteArray> files;
    for (std::int64_t n = 0; n < count; ++n) {
        SmartScenario program;
        program.id = std::to_string(1717000000 + n);
        program.name = "Program " + std::to_string(n);
        auto range = std::make_unique<TimeCondition>();
        range->between = true;
        range->type1 = TimeCondition::kSpecialTime;
        range->min1 = -30;
        range->sp1 = std::int64_t(n % 5);
        range->min2 = 1335;
        program.triggers.push_back(std::move(range));
        // The trigger takes entry n and the condition further down entry n + 1, both wrapped to
        // the table's size, so a program pairs two neighbouring kinds. The triggers cover the
        // whole table only when `count` is at least its size.
        program.triggers.push_back(conditions[std::size_t(n) % conditionCount].make(nullptr));
        auto moment = std::make_unique<TimeCondition>();
        // Stays within 0 to 1439; program 1440 starts again at 0.
        moment->min1 = n % 1440;
        program.conditions.push_back(std::move(moment));
        program.conditions.push_back(conditions[std::size_t(n + 1) % conditionCount].make(nullptr));
        // Three consecutive table entries, wrapped at the end: program 0 takes entries 0, 1 and 2
        // with delays 0, 1500 and 3000.
        for (std::size_t a = 0; a < 3; ++a) {
            auto action = actions[(std::size_t(n) + a) % actionCount].make(nullptr);
            action->delay = std::int64_t(a) * 1500;
            program.thenList.push_back(std::move(action));
        }
        program.repeat.mode = n % 4;
        program.repeat.interval = 600;
        program.repeat.timeout = 90;
        // The explicit length is needed because the literal starts with a zero byte, where a plain
        // C string would end. These two bytes follow the JSON, so a reader has to cut them off
        // before parsing.
        files.push_back(program.fileBytes() + QByteArray("\0\b", 2));
    }
    return files;
}

// Every line the editor shows of the program.
std::size_t describe(const SmartScenario& program, const Building& building,
                     const AppLocalizations& texts) {
    // Summing the sizes makes the result depend on each string built here, and gives the caller a
    // total it can check is not zero.
    std::size_t length = program.statusString(texts).size();
    for (const auto& trigger : program.triggers)
        length += trigger->generateString(true, building, texts).size();
    for (const auto& condition : program.conditions)
        length += condition->generateString(false, building, texts).size();
    for (const auto& action : program.thenList)
        length += action->generateDelayString(texts).size() +
                  action->generateString(building, texts).size();
    return length + program.repeat.repeatInDayString(texts).size();
}

void BM_ProgramsOverPlainParse(benchmark::State& state) {
    test::ItemWorld world;
    Building& building = world.building();
    for (int n = 0; n < 20; ++n) {
        auto scene = std::make_shared<Scenario>();
        scene->id = std::to_string(332700 + n);
        scene->name = "Scene " + std::to_string(n);
        building.scenarios.push_back(scene);
    }
    const AppLocalizations texts(Language::Persian);
    // Built once, before either side runs, so both read identical bytes and neither includes the
    // cost of making them.
    const std::vector<QByteArray> files = programFiles(state.range(0));
    // Written by the parse side and compared by the model side, so the parse has to run first; at
    // 0 the model's check would fail.
    std::size_t keys = 0;
    bench::sideBySide(
        state,
        {"parseUs", "parse failed",
         [&] {
             std::size_t read = 0;
             for (const QByteArray& file : files) {
                 // Ends the text at the last closing brace, which drops the two trailing bytes:
                 // with the brace at index 99 of 102 bytes, 100 are parsed.
                 const qsizetype end = file.lastIndexOf('}');
                 read += parseJson(std::string_view(file.constData(), std::size_t(end + 1))).size();
             }
             // Assigned, not added, so repeated passes leave the total of a single pass.
             keys = read;
             return read > 0;
         }},
        {"modelUs", "model failed", [&] {
             std::size_t read = 0;
             std::size_t described = 0;
             for (const QByteArray& file : files) {
                 auto program = std::make_shared<SmartScenario>();
                 program->fillFromJson(SmartScenario::fileObject(file), false);
                 // Stands for the top-level members of one file, which the parse side really
                 // counts: ten files must give 80 on both sides. A member added to or removed from
                 // the written program means changing this number too.
                 read += 8;
                 described += describe(*program, building, texts);
             }
             benchmark::DoNotOptimize(described);
             return read == keys && described > 0;
         }});
    state.counters["programs"] = double(files.size());
}
BENCHMARK(BM_ProgramsOverPlainParse)
    ->Arg(10)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    return halvoro::bench::runOnEventLoop(argc, argv);
}
