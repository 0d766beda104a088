// Copying a song of this computer to a player's SD card: the whole client path (the upload queue,
// its copy onto the card through the item port, FTP, the transfer list, the UDP transport, the
// simulated board's file store) writing a 4 MiB mp3, side by side with the raw peer that marks
// the file-transfer window's ceiling (see RawFilePeer.h). The goal is at least 0.7 of it. Read
// the medians of three repetitions.

#include "BenchLoop.h"
#include "RawFilePeer.h"
#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/model/store/StorageManager.h"
#include "core/services/music/local/LocalFolders.h"
#include "core/services/music/local/MusicDeviceController.h"
#include "core/services/music/local/SdCardUploads.h"
#include "testkit/ItemFixtures.h"
#include "testkit/LocalMp3Files.h"
#include "testkit/SimulatedBoardWorld.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace halvoro;

namespace {

// The client's upload queue over one simulated board's music player, the raw peer against
// another board.
struct SdBenchSetup {
    test::SimulatedBoardWorld client;
    bench::RawCeiling ceiling;
    QTemporaryDir folder;
    StorageManager store;
    QtLocalFolders disk;
    std::unique_ptr<MusicDeviceController> device;
    int copies = 0;

    bool start(const QByteArray& song) {
        client.start(test::BoardRoute::UdpWithoutKeys, {}, true, test::itemRecordsOfEveryKind());
        if (!client.world || !client.session().localUp() || !ceiling.start()) return false;
        if (!test::writeLocalFile(folder.filePath(QStringLiteral("song.mp3")), song)) return false;
        auto player = client.world->item<MusicPlayer>(ItemTypes::musicPlayer);
        device = std::make_unique<MusicDeviceController>(player.get(), store,
                                                         QStringList{folder.path()}, disk);
        new SdCardUploads(*device);
        return bench::runUntil([this] { return !device->scanning(); }, bench::kWaitMs) &&
               device->songs().size() == 1;
    }

    // Pastes the song into a new folder of the card, so no copy meets the one before it.
    bool copyToCard(qsizetype size) {
        const QString folderPath = QStringLiteral("/1:/copy%1").arg(++copies);
        const QString target = folderPath + QStringLiteral("/song.mp3");
        device->selectAll();
        device->queueSelectedForUpload(folderPath.toStdString() + "/");
        return bench::runUntil([this] { return !device->uploading(); }, bench::kWaitMs) &&
               client.simulator->fileStore().get(target).value_or(QByteArray()).size() == size + 1;
    }
};

void BM_SdCopyAgainstRawPeer(benchmark::State& state) {
    const QByteArray song = test::toneMp3OfSize(state.range(0));
    static SdBenchSetup* setup = [&song] {
        auto* made = new SdBenchSetup();
        if (made->start(song)) return made;
        delete made;
        return static_cast<SdBenchSetup*>(nullptr);
    }();
    if (!setup) return state.SkipWithError("the boards did not start");
    bench::sideBySide(state,
                      {"raw_us", "the raw write did not complete",
                       [&] { return setup->ceiling.peer->write(song); }},
                      {"client_us", "the copy to the SD card did not complete",
                       [&] { return setup->copyToCard(song.size()); }});
    bench::reportThroughput(state, double(song.size()));
}

} // namespace

BENCHMARK(BM_SdCopyAgainstRawPeer)
    ->Arg(4 << 20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    return bench::runOnEventLoop(argc, argv);
}
