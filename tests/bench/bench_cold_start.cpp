// Cold start: from launching a fresh process to the first paint of the application's splash
// page, against a fresh process of Qt Widgets alone (none of the application's libraries) that
// shows an empty window, the two launched in turn.
// Once with nothing stored and once with a signed-in account of 5,000 items in the store (the
// splash restores it). Reported as medians of each side and their ratio; the goal is at most 2.
#include "BenchAccount.h"
#include "app/Application.h"
#include "core/model/User.h"
#include "core/model/session/StoredSession.h"
#include "core/support/AppLogger.h"
#include "core/support/AppSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

using namespace halvoro;

namespace {

// Milliseconds from the launch of `program` to its "painted"; a negative value when it never
// said so.
double launchToFirstPaint(const char* program) {
    QProcess probe;
    probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const auto start = std::chrono::steady_clock::now();
    probe.start(QString::fromUtf8(program));
    QByteArray said;
    while (!said.contains("painted") && probe.waitForReadyRead(20000))
        said += probe.readAllStandardOutput();
    const auto painted = std::chrono::steady_clock::now();
    // It ends by itself once painted; the next launch starts after it.
    if (!probe.waitForFinished(20000)) {
        probe.kill();
        probe.waitForFinished();
    }
    if (!said.contains("painted")) return -1;
    return std::chrono::duration<double, std::milli>(painted - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Where the probes' runtime folder is made: in memory, as a desktop session's is, when the
// machine has a memory file system there.
QString runtimeFolderTemplate() {
    const QString memory = QStringLiteral("/dev/shm");
    return (QFileInfo(memory).isWritable() ? memory : QDir::tempPath()) +
           QStringLiteral("/halvoro-bench-XXXXXX");
}

// The folders the probes use for their settings, store and logs, and the runtime folder that
// holds the one-copy lock: the benchmark's own, empty. Their servers are on loopback ports where
// nothing answers, so that a restored session reaches no real server.
void privateFolders(const QTemporaryDir& home, const QTemporaryDir& runtime) {
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "HOME"})
        qputenv(name, home.filePath(QString::fromLatin1(name)).toUtf8());
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    const QString settings = home.filePath(QStringLiteral("settings.json"));
    QFile file(settings);
    if (file.open(QIODevice::WriteOnly))
        file.write(R"({"apiServer": "https://127.0.0.1:9", "crmServer": "https://127.0.0.1:9",
                       "mqttHost": "127.0.0.1", "mqttPort": 9, "logLevel": "f"})");
    qputenv("HALVORO_SETTINGS", settings.toUtf8());
}

// The store the probes' start-up will find: an account record of `items` items, sealed under the
// installation's key as a sign-in leaves it. Its token is not a server's, so the restore that
// follows the first paint signs out; what is measured ends before it.
void storeAccount(int items) {
    QCoreApplication::setOrganizationName(QStringLiteral("Halvoro"));
    QCoreApplication::setApplicationName(QStringLiteral("Halvoro Desktop"));
    Application::Edges edges;
    edges.settings = AppSettings::load(AppSettings::defaultPath());
    Application app(std::move(edges));
    app.start();
    auto account = User::fromJson(Json::parse(bench::accountRecord(items)));
    account->token = "bench-token";
    account->mobile = "09120000000";
    StoredSession(app.store(), app.secrets()).save(*account);
}

void BM_ColdStartToFirstPaint(benchmark::State& state) {
    QTemporaryDir home;
    QTemporaryDir runtime(runtimeFolderTemplate());
    privateFolders(home, runtime);
    const int items = int(state.range(0));
    if (items > 0) storeAccount(items);
    std::vector<double> empty;
    std::vector<double> splash;
    for (auto _ : state) {
        const double bare = launchToFirstPaint(EMPTY_WINDOW_PROBE);
        const double app = launchToFirstPaint(COLD_START_PROBE);
        if (bare < 0 || app < 0) return state.SkipWithError("a probe never painted");
        empty.push_back(bare);
        splash.push_back(app);
    }
    state.counters["empty_ms"] = median(empty);
    state.counters["splash_ms"] = median(splash);
    state.counters["ratio"] = median(splash) / median(empty);
}
BENCHMARK(BM_ColdStartToFirstPaint)
    ->Arg(0)
    ->Arg(5000)
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    AppLogger::setLevel(AppLogger::Level::Fatal);
    // The probes draw offscreen unless a display is named.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
