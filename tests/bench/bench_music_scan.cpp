// Scanning the user's folders for songs: the application's scan (listing, sizes and ID3 tags on
// its worker, the songs handed back to the owner's thread) against TagLib reading the same files
// directly from a plain recursive listing, in turn in every iteration, over 100 files and over
// 10,000; the goal is at most 1.3 times TagLib's own time. And the event loop while the music
// page's controller scans the 10,000 files: its longest stall must stay under a frame, 16 ms.
// Read the medians of five repetitions. The trees are made once per run in a temporary folder:
// one tone encoded by LAME, tagged with TagLib, its bytes copied to every file.

#include "BenchLoop.h"
#include "core/model/store/StorageManager.h"
#include "core/services/music/local/LocalFolders.h"
#include "core/services/music/local/LocalMusicScan.h"
#include "core/services/music/local/MusicDeviceController.h"
#include "testkit/LocalMp3Files.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>

using namespace halvoro;

namespace {

// A tree of `files` tagged mp3 files, 100 to a folder, made once per size.
QString songTree(int files) {
    static QTemporaryDir root;
    static std::map<int, QString> made;
    if (const auto found = made.find(files); found != made.end()) return found->second;
    const QString one = root.path() + "/one.mp3";
    if (!test::writeLocalFile(one, test::toneMp3(200)) ||
        !test::tagMp3(one, QStringLiteral("A song"), QStringLiteral("An artist"),
                      QByteArray(2048, 'p')))
        return {};
    QFile tagged(one);
    if (!tagged.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = tagged.readAll();
    const QString tree = root.path() + QStringLiteral("/tree%1").arg(files);
    for (int i = 0; i < files; ++i)
        if (!test::writeLocalFile(QStringLiteral("%1/%2/song%3.mp3").arg(tree).arg(i / 100).arg(i),
                                  bytes))
            return {};
    made[files] = tree;
    return tree;
}

// TagLib as its own documentation uses it, over a plain recursive listing: the title, artist and
// first picture of every .mp3 file.
std::size_t taglibDirect(const QString& tree) {
    std::size_t read = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tree.toStdString())) {
        if (!entry.is_regular_file() || entry.path().extension() != ".mp3" ||
            entry.file_size() == 0)
            continue;
        TagLib::MPEG::File file(entry.path().c_str(), false);
        if (!file.isValid()) continue;
        const std::string title = file.tag()->title().to8Bit(true);
        const std::string artist = file.tag()->artist().to8Bit(true);
        const auto pictures = file.ID3v2Tag()->frameList("APIC");
        const auto* picture =
            pictures.isEmpty()
                ? nullptr
                : dynamic_cast<TagLib::ID3v2::AttachedPictureFrame*>(pictures.front());
        if (!title.empty() && !artist.empty() && picture != nullptr &&
            !picture->picture().isEmpty())
            ++read;
    }
    return read;
}

void BM_MusicScanAgainstTagLib(benchmark::State& state) {
    const int files = int(state.range(0));
    const QString tree = songTree(files);
    if (tree.isEmpty()) return state.SkipWithError("cannot make the song tree");
    QtLocalFolders disk;
    LocalMusicScan scan(disk);
    std::size_t found = 0;
    bool over = false;
    QObject::connect(&scan, &LocalMusicScan::songsFound,
                     [&found](const std::vector<LocalSong>& songs) { found += songs.size(); });
    QObject::connect(&scan, &LocalMusicScan::finished, [&over](bool) { over = true; });
    bench::sideBySide(state,
                      {"taglib_us", "TagLib did not read every file",
                       [&] { return taglibDirect(tree) == std::size_t(files); }},
                      {"scan_us", "the scan did not find every song", [&] {
                           found = 0;
                           over = false;
                           scan.start({tree});
                           // The loop sleeps until the worker's report wakes it, as the
                           // application's does: a spinning loop would take the worker's core on a
                           // loaded machine.
                           return bench::runAsTheApplication([&over] { return over; }, 120'000) &&
                                  found == std::size_t(files);
                       }});
}
BENCHMARK(BM_MusicScanAgainstTagLib)
    ->Arg(100)
    ->Arg(10'000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_MusicScanKeepsTheLoopRunning(benchmark::State& state) {
    const QString tree = songTree(10'000);
    if (tree.isEmpty()) return state.SkipWithError("cannot make the song tree");
    QtLocalFolders disk;
    StorageManager store;
    qint64 longest = 0;
    for (auto _ : state) {
        test::EventLoopLatencyProbe probe;
        MusicDeviceController device(nullptr, store, {tree}, disk);
        if (!bench::runAsTheApplication([&device] { return !device.scanning(); }, 120'000))
            return state.SkipWithError("the scan did not end");
        if (device.songs().size() != 10'000u)
            return state.SkipWithError("the scan did not find every song");
        longest = std::max(longest, probe.longestStallMs());
    }
    state.counters["stall_max_ms"] = double(longest);
}
BENCHMARK(BM_MusicScanKeepsTheLoopRunning)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    return bench::runOnEventLoop(argc, argv);
}
