#pragma once

#include <QDateTime>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace halvoro {

class Building;
class Clock;
class ServerGateway;
class StorageManager;

// Keeps a building's display settings (item icons, region colours) in step with the local store
// and with the building's file storage on the server: the newer copy wins, and the server's own
// clock decides which is newer. Work that answers later is dropped when its building is gone.
class DisplaySettingsSync {
public:
    struct Parts {
        StorageManager& store;
        ServerGateway& server;
        Clock& clock;
    };

    explicit DisplaySettingsSync(Parts parts);

    // Stamps the settings with the current time and stores them locally, and uploads them
    // unless `justLocally`. Called after every change a user makes.
    void save(Building& building, bool justLocally = false);
    // Reads the stored copy after 1 s and compares with the server after 2 s.
    void load(Building& building);
    // Downloads the server's newest copy when it is newer than ours.
    void checkVersion(Building& building);

private:
    using ServerTimeAnswer = std::function<void(std::optional<QDateTime>)>;

    // Reads the stored copy; false when there is none or it does not read whole.
    bool readStored(Building& building);
    // Asks the server for its newest settings file; `answer` gets the time in its name, none on
    // any failure.
    void fetchServerTime(const Building& building, ServerTimeAnswer answer);
    // Takes the server's copy (whose file the server stamped `serverTime`) and stores it locally.
    void download(Building& building, const QDateTime& serverTime);
    void rememberServerVersion(Building& building, const QDateTime& serverTime);

    Parts parts_;
};

} // namespace halvoro
