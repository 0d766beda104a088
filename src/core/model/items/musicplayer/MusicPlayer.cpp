#include "core/model/items/musicplayer/MusicPlayer.h"

#include "core/model/item/ItemKind.h"
#include "core/model/item/ItemPort.h"
#include "core/model/session/SessionContext.h"
#include "core/protocol/audio/AudioCommands.h"
#include "core/protocol/audio/COMM_AUDIO_PLAY.h"
#include "core/protocol/file/COMM_FTP_SCAN_PATH.h"
#include "core/support/AppLogger.h"
#include "core/support/JsonRead.h"

namespace halvoro {

HALVORO_ITEM_KIND(musicPlayer, MusicPlayer);

MusicPlayer::MusicPlayer(ItemRecord item) : Item(std::move(item)) {
    readOptions();
}

std::string MusicPlayer::title() const {
    return name();
}

bool MusicPlayer::talksToOwnBoard() const {
    return true;
}

std::span<const CommandTypes> MusicPlayer::messageTypes() const {
    static constexpr CommandTypes types[] = {CommandTypes::COMM_AUDIO_PLAY};
    return types;
}

void MusicPlayer::onUpdateItem(const Json& json, const Command* command) {
    if (!command || command->commandType() != CommandTypes::COMM_AUDIO_PLAY) {
        Item::onUpdateItem(json, command);
        return;
    }
    try {
        const COMM_AUDIO_PLAY report = COMM_AUDIO_PLAY::fromJson(json);
        // A player on channel 1 may leave its port out or send 0.
        if ((report.port == 0 ? 1 : report.port) != on) return;
        if (report.source == AudioSource::pushedFile && pushedSong &&
            report.path == pushedSong->path)
            bindPushedSong(report.key, report.buff, report.tag);
    } catch (const std::exception& error) {
        AppLogger::d(
            QStringLiteral("player %1: play report dropped: %2").arg(id).arg(error.what()));
    }
}

void MusicPlayer::sendSetOptionCommand() const {
    sendCommand(COMM_AUDIO_SET_OPTIONS(on, volume.levels()));
}

void MusicPlayer::listSdFolder(const std::string& folder) {
    sdLoading = true;
    sendCommand(COMM_FTP_SCAN_PATH(folder));
}

bool MusicPlayer::playSong(const Song& song) {
    ItemPort* port = context ? context->items : nullptr;
    if (!port || !port->pushSong(*this, song)) return false;
    pushedSong = song;
    return true;
}

void MusicPlayer::bindPushedSong(std::int64_t key, std::int64_t buff, std::int64_t tag) const {
    ItemPort* port = context ? context->items : nullptr;
    if (!port) return;
    // Read again, so that the player pulls the file as it is now.
    port->bindPushedSong(*this, key, pushedSong->getData(), buff, tag);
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
