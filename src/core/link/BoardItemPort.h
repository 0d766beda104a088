#pragma once

#include "core/model/item/ItemPort.h"

namespace halvoro {

class BoardAnswerWatch;
class BoardSessions;
class CommandRouter;
class DisplayAwake;
class FtpTransfers;
class Item;
class KnxDevice;
class TouchPanelLink;

// The board link as items see it: each command and file of an item goes to the board that
// carries it now, through the router and among the application's file transfers; a wall panel
// item's frames, topics, database and number go through the panels' link. A telegram (the user
// working the item) expects the board to answer, and is held back while the board is known not
// to.
class BoardItemPort final : public ItemPort {
public:
    // Every part outlives the port.
    BoardItemPort(const BoardSessions& sessions, CommandRouter& router, FtpTransfers& transfers,
                  BoardAnswerWatch& answers, TouchPanelLink& panels, DisplayAwake& display)
        : sessions_(sessions), router_(router), transfers_(transfers), answers_(answers),
          panels_(panels), display_(display) {}

    void send(const Item& item, const Command& command) override;
    bool download(const Item& item, const std::string& path,
                  std::function<void(const QByteArray& data)> onData) override;
    bool upload(const Item& item, const std::string& path, const QByteArray& data,
                std::function<void(bool written)> onEnd) override;
    bool copyToCard(const Item& item, const std::string& path, const QByteArray& data,
                    std::function<void(std::int64_t percent)> onProgress,
                    std::function<void(std::int64_t result)> onEnd) override;
    void cancelCopy(const Item& item, const std::string& path) override;
    // Only a song transfer is bound: a report naming another transfer's key must not replace
    // that file's bytes.
    void bindPushedSong(const Item& item, std::int64_t key, const QByteArray& data,
                        std::int64_t buff, std::int64_t tag) override;
    bool pushSong(const Item& item, const Song& song) override;
    void keepDisplayAwake(const Item& item, bool awake) override;
    void sendToPanel(const Command& command, const std::string& address) override;
    void publish(const std::string& topic, const QByteArray& payload,
                 const KnxDevice& board) override;
    std::optional<std::string> writePanelDatabase(const std::string& boardUid,
                                                  const QByteArray& text) override;
    std::int64_t nextPanelNumber() override;

    // The board that carries `item`'s commands: its own, or its building's main board when the
    // own board is reached through it (a board whose product does not speak IP by itself, while
    // the main board is reached locally or through the broker). Null when no board can be
    // chosen: the command is then not sent.
    static KnxDevice* boardFor(const Item& item, const BoardSessions& sessions);

private:
    // Writes `data` to `path` on the item's board; see FTP::send. False when refused at start.
    bool write(const Item& item, const std::string& path, const QByteArray& data, bool plainSong,
               std::function<void(std::int64_t percent)> onProgress,
               std::function<void(std::int64_t result)> onEnd);

    const BoardSessions& sessions_;
    CommandRouter& router_;
    FtpTransfers& transfers_;
    BoardAnswerWatch& answers_;
    TouchPanelLink& panels_;
    DisplayAwake& display_;
};

} // namespace halvoro
