#pragma once

#include "core/model/building/BuildingController.h"
#include "core/model/item/ItemPort.h"
#include "core/model/session/Auth.h"
#include "core/model/session/SessionContext.h"
#include "core/model/store/StorageManager.h"
#include "core/support/Snackbar.h"
#include "testkit/DisplayHolders.h"
#include "testkit/FakeServerGateway.h"
#include "testkit/ManualClock.h"
#include "testkit/RecordedPanels.h"
#include "testkit/SentCommands.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace halvoro {

class User;

namespace test {

// The session of the account's records without the application: a manual clock, the store in
// memory, the servers answered by the test, and every command kept in `sent`. An item's
// commands go to its own board here (the board link, which may pick the main board instead,
// is tested with the link); its file writes are kept in `uploads` and never end, the paths of
// the songs pushed to players in `pushedSongs` (nothing moves), and what wall panel items send is
// kept in `panels`.
class RecordSession {
public:
    struct Upload {
        std::int64_t itemId;
        std::string path;
        QByteArray data;
    };

    RecordSession() = default;
    RecordSession(const RecordSession&) = delete;
    RecordSession& operator=(const RecordSession&) = delete;
    ~RecordSession() { auth.dropAccount(); }

    // Reads `account` for this session and signs it in (in touch-panel mode or not).
    std::shared_ptr<User> signIn(const Json& account, bool touchPanelMode = false);
    // Signs `user` in as it is.
    void signIn(std::shared_ptr<User> user, bool touchPanelMode = false);
    // Signs in a bare account with this id: commands then carry it as their sender.
    void signInAs(std::int64_t deviceUserId);

    test::ManualClock clock;
    SentCommands sent;
    FakeServerGateway server;
    StorageManager store;
    Snackbar snackbar;
    Auth auth;
    // Hears the inputs' presence and marks their regions.
    BuildingController buildings{auth, clock};
    std::vector<Upload> uploads;
    // The songs pushed to players, by player item id, in order.
    std::vector<std::pair<std::int64_t, std::string>> pushedSongs;
    DisplayHolders display;
    // What wall panel items sent their panels.
    RecordedPanels panels;

private:
    // Items send to their own board, and their files are only recorded.
    class OwnBoardPort final : public ItemPort {
    public:
        explicit OwnBoardPort(RecordSession& session) : session_(session) {}
        void send(const Item& item, const Command& command) override;
        bool upload(const Item& item, const std::string& path, const QByteArray& data,
                    std::function<void(bool written)> onEnd) override;
        bool download(const Item&, const std::string&,
                      std::function<void(const QByteArray&)>) override {
            return false;
        }
        void bindPushedSong(const Item&, std::int64_t, const QByteArray&, std::int64_t,
                            std::int64_t) override {}
        bool pushSong(const Item& item, const Song& song) override;
        void keepDisplayAwake(const Item& item, bool awake) override;
        void sendToPanel(const Command& command, const std::string& address) override {
            session_.panels.sendToPanel(command, address);
        }
        void publish(const std::string& topic, const QByteArray& payload,
                     const KnxDevice& board) override {
            session_.panels.publish(topic, payload, board);
        }
        std::optional<std::string> writePanelDatabase(const std::string& boardUid,
                                                      const QByteArray& text) override {
            return session_.panels.writePanelDatabase(boardUid, text);
        }
        std::int64_t nextPanelNumber() override { return session_.panels.nextPanelNumber(); }

    private:
        RecordSession& session_;
    };

    OwnBoardPort items_{*this};

public:
    const SessionContext context{&auth, &sent, &items_, &clock};
};

} // namespace test
} // namespace halvoro
