#pragma once

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <string>

namespace halvoro {

class Command;
class Item;

// Where an item's commands and files leave: the board link, which picks the board that carries
// them (the item's own, or its building's main board, by how each is reached now). Items are
// given it with their building; without one they send nothing. Nothing here fails towards the
// item: what cannot leave is logged and dropped.
class ItemPort {
public:
    virtual ~ItemPort() = default;

    virtual void send(const Item& item, const Command& command) = 0;
    // Writes `data` to `path` on the item's board, replacing the file there, with checksums.
    // `onEnd` runs once when the transfer ends, however it ends. False when the transfer was
    // refused before it started (no board, one of the same path running, no key free): `onEnd`
    // then never runs.
    virtual bool upload(const Item& item, const std::string& path, const QByteArray& data,
                        std::function<void()> onEnd) = 0;
    // The item, a music player, took the song pushed to it under `key`: that song transfer of
    // its board hears from the board again and is pulled as `data`, in windows of `buff` chunks,
    // under the player's handle `tag`. A key of no running song transfer changes nothing.
    virtual void bindPushedSong(const Item& item, std::int64_t key, const QByteArray& data,
                                std::int64_t buff, std::int64_t tag) = 0;
};

} // namespace halvoro
