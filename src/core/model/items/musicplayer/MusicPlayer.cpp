#include "core/model/items/musicplayer/MusicPlayer.h"

#include "core/support/AppLogger.h"
#include "core/support/JsonRead.h"

namespace halvoro {

MusicPlayer::MusicPlayer(const Item& item) : Item(item) {
    readOptions();
}

std::string MusicPlayer::title() const {
    return name();
}

bool MusicPlayer::talksToOwnBoard() const {
    return true;
}

void MusicPlayer::readOptions() {
    if (!hasOptions()) return;
    try {
        for (std::int64_t n = 1; n <= 4; ++n) {
            const std::string speaker = "spk" + std::to_string(n);
            const std::int64_t level = json::integer(*options, speaker + "_volume");
            const std::int64_t region = json::integer(*options, speaker + "_region_id");
            channels.push_back({level, n, region});
        }
    } catch (const std::exception& error) {
        AppLogger::d(QStringLiteral("player %1 speakers cut short: %2").arg(id).arg(error.what()));
        return;
    }
    for (std::size_t n = 1; n < volume.inputs.size(); ++n) {
        const Json* inputTitle = option("input" + std::to_string(n) + "_title");
        if (inputTitle && inputTitle->is_string())
            volume.inputs[n].name = inputTitle->get<std::string>();
    }
}

} // namespace halvoro
