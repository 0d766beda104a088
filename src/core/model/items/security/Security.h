#pragma once

#include "core/model/item/Item.h"
#include "core/model/item/ShowInRegion.h"
#include "core/model/items/security/SecurityLog.h"
#include "core/model/items/security/SecurityNumber.h"
#include "core/model/items/security/SecurityRemote.h"
#include "core/model/items/security/SecurityUser.h"
#include "core/model/items/security/SecurityZone.h"

#include <optional>
#include <string>
#include <vector>

namespace halvoro {

class VoiceRecorder;

// Why an alarm panel did not arm.
enum class ArmingRefusal {
    // No zone is active: nothing was sent.
    NoActiveZone,
    // The board refused: a watched zone is open ("com" 17 with its faults).
    ZoneOpen,
};

// What the user reads of a panel's news: a title and a message.
struct AlarmNotice {
    std::string title;
    std::string message;
};

// The alarm panel of a building's main board. Its zones, users and phone numbers come from
// the server in the options; its live state from the board. It tells the user nothing itself:
// it emits what happened, which a service shows in the words below.
class Security : public Item, public ShowInRegion {
    Q_OBJECT

public:
    explicit Security(ItemRecord item);

    static constexpr std::int64_t kStatusUnknown = -1;

    // kStatusUnknown until the board reports it, then 0 disarmed, 1 armed.
    std::int64_t status = kStatusUnknown;
    // As the board last reported them; SECURITY_SET sends them back whole.
    SECURITY_SET::Settings settings;
    std::vector<SecurityZone> zones;
    // Channels of sensors the board reports faulty.
    std::vector<std::int64_t> faults;
    std::vector<SecurityRemote> remotes;
    // From a request for the list until the board's next list arrives.
    bool remotesLoading = false;
    // From the options ("sensors", "users", "contacts").
    std::vector<SecurityZone> optionZones;
    std::vector<SecurityUser> users;
    std::vector<SecurityNumber> phoneNumbers;

    // Reads the options' lists again; a missing key keeps its list, and a malformed list (or no
    // options) ends the reading quietly with the lists read so far.
    Security& fillOptions();
    // Whether the signed-in account may use the panel: a support employee of the building when
    // the panel has an administrator, anyone else when the panel lists them among its users.
    // False outside a session.
    bool hasAccess();
    std::optional<AccessTypes> guardingAccess() const override { return AccessTypes::Security; }
    bool openToAccount() override { return hasAccess(); }
    // The board's replies to arming, checking and a changed code: the building's first panel
    // hears its main board's, whichever board carries the panel.
    std::span<const CommandTypes> mainBoardMessageTypes() const override;
    // {"sensors", "users", "numbers", "admin"}. Throws when a panel user is not a member of the
    // building or no panel user is administrator.
    void writeOptions(JsonWriter& out) override;

    // Applies the board's report: its log part, then each of the status, settings, zones,
    // faults (marking the zones whose sensor's channel is faulty) and remotes that is present,
    // emitting `armedChanged` when the panel was armed or disarmed and `armingRefused` when the
    // board refused to arm ("com" 17 with "faults"). Throws json::JsonReadError for a mistyped
    // value, with the keys before it applied and nothing redrawn; a mistyped zone only ends the
    // zones.
    void onUpdateItem(const Json& json, const Command* command = nullptr) override;
    std::span<const std::string_view> messageKeys() const override;
    // The eight charted columns of the panel's log.
    std::vector<LogTag> logTags() const override;
    // Gives every log entry its event's flags and sentence; converting twice changes nothing.
    // Throws json::JsonReadError for an entry whose "id" is not of its code's type, leaving the
    // entries after it as they were. A report converts only the entries that came since the
    // last, and all of them when it replaces the remotes their sentences name.
    void convertLogs();
    // Who the log names: "کاربر " and a member's name, "کارمند " and an employee id, or
    // "کاربر نامشخص"; "سنسور " and an item's name, or "نامشخص".
    std::string getLogUser(std::int64_t userId) const;
    std::string getLogSensor(std::int64_t itemId) const;

    static constexpr std::string_view kArmedNotice = "سیستم امنیتی فعال شد";
    static constexpr std::string_view kDisarmedNotice = "سیستم امنیتی غیر فعال شد";
    static constexpr std::string_view kArmRefusedTitle = "خطا در فعال سازی امنیتی";
    static constexpr std::string_view kArmRefusedNotice =
        "به دلیل فعال بودن ناحیه های امنیتی امکان فعال سازی امنیتی وجود ندارد";
    // The "com" of the board's report that it refused to arm.
    static constexpr std::int64_t kArmRefusedCom = 17;

    // Arms (any status but 0) or disarms (0) with the current settings; the status itself
    // changes when the board reports it. Arming needs a zone the board reported active: without
    // one nothing is sent, `armingRefused` says so (worded as below) and it returns false.
    bool setActivation(std::int64_t value);
    static constexpr std::string_view kNoActiveZoneTitle = "هشدار";
    static constexpr std::string_view kNoActiveZoneWarning =
        "ابتدا یکی از ناحیه های امنیتی را فعال کنید";
    // Sends the current status and settings. While the status is still unknown nothing is sent,
    // as any status sent would arm or disarm the panel, and it returns false: the screen tells
    // the user that the panel has not reported yet.
    bool set() const;
    // Takes `changed` as the settings and sends them, as `set`; while the status is unknown it
    // changes nothing and returns false.
    bool changeSettings(const SECURITY_SET::Settings& changed);
    // Sets one zone's status and sends the whole settings; a panel whose board has not reported
    // its zones starts from the options' zones. While the status is unknown it changes nothing
    // and returns false, as `set`.
    bool setSecurityRegionState(std::int64_t zoneId, std::int64_t value);
    // Asks the board for the panel's full state.
    void stateRequest() const { fullStateRequest(); }
    // The building's first voice recorder on its main board, or null.
    std::shared_ptr<VoiceRecorder> getRecorder() const;
    bool hasVoiceRecorder() const { return getRecorder() != nullptr; }
    // Opens (1) or closes (0) the panel's learning of a remote.
    void enableLearn(std::int64_t learn) const;
    // Stores a learned remote on the panel and ends the learning.
    void setRemote(const SecurityRemote& remote) const;
    // Removes a remote from the panel; its list is loading until the board sends it again.
    void removeRemote(const SecurityRemote& remote);
    // Asks for the panel's list of remotes, which is loading until it arrives.
    void getRemotes();

    // The words of `armedChanged`, titled with the building's name, and of `armingRefused`.
    AlarmNotice armedNotice(bool armed) const;
    static AlarmNotice refusalNotice(ArmingRefusal why);

Q_SIGNALS:
    // The board reported the panel armed (true) or disarmed (false), from the other state.
    void armedChanged(bool armed);
    // The panel did not arm, and why.
    void armingRefused(ArmingRefusal why);

private:
    // A panel user's code as the board database carries it, deciphered from `enciphered` with
    // the key of `mobile`; none when it does not decipher.
    struct PlainCode {
        std::int64_t userId = 0;
        std::string enciphered;
        std::string mobile;
        std::optional<std::string> code;
    };
    // `user`'s code, deciphered only when it or `member`'s mobile number changed since the
    // database was last written: a large building's database is written often, and deciphering
    // every code each time cost much of it.
    PlainCode plainCodeOf(const SecurityUser& user, const User& member) const;
    SecurityLogNames logNames() const;
    std::string buildingName() const;
    void markFaults();
    // False, and logged, while the board has not reported the status.
    bool statusKnown() const;
    void sendSettings(std::int64_t withStatus) const;

    // The codes of the last database written, held in memory alone: neither the options nor the
    // log ever hold them.
    std::vector<PlainCode> plainCodes_;
};

} // namespace halvoro
