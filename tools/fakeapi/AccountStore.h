#pragma once

#include "core/support/JsonCodec.h"

#include <QString>

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace halvoro::fakeapi {

// One account: its mobile number and the user record the synchronisation hands out.
struct Account {
    std::string mobile;
    // As the client reads it (`User::fromJson`), without the token.
    Json user;
    // The account's user id on the support desk.
    std::int64_t crmId = 0;
    // Minutes of support access left, by building id; buildings not named have an hour.
    std::map<std::int64_t, std::int64_t> employeeMinutes;
    // The latest transactions of each owned building's charge, newest first, by building id.
    std::map<std::int64_t, Json> chargeLogs;
    // The server's messages to the user, as the status request lists them.
    Json messages;
    // The one-time code every sign-in of this number gets instead of a random one (a demo
    // account whose code is printed in advance); empty: random codes.
    std::string fixedCode;

    Json* building(std::int64_t buildingId);
};

// The token as the server hands it out, enciphered for the holder of `mobile`: the client
// deciphers it under the Base64 text of the number and cuts it at the first NUL, so it is
// zero-padded rather than PKCS#7-padded.
std::string encipheredToken(std::string_view mobile, std::string_view plainToken);
// A fresh random token or code: `length` characters of `alphabet`.
std::string randomText(std::size_t length, std::string_view alphabet);

// The accounts and their sign-in: the one-time codes sent and the tokens given out.
class AccountStore {
public:
    // From the fixture's "accounts" list of {"mobile", "user", "crmId"?, "employeeMinutes"?,
    // "chargeLogs"? ({building id: [transactions]}), "messages"?, "code"?};
    // throws std::invalid_argument for one that does not have that shape.
    explicit AccountStore(const Json& accounts);

    Account* find(std::string_view mobile);
    // The first account that has the building, and the building.
    std::pair<Account*, Json*> findBuilding(std::int64_t buildingId);
    // Every building of every account, in order.
    std::vector<Json*> allBuildings();
    // The first building whose user list has an entry with `buildingUserId`, and the entry.
    std::pair<Json*, Json*> findBuildingUser(std::int64_t buildingUserId);
    // The account of `mobile`, made (named `name`) when the number has none.
    Account& accountFor(const std::string& mobile, const std::string& name);
    // The buildings of other accounts that list `account` among their users (not as a guest),
    // each with its owner's account.
    std::vector<std::pair<Account*, Json*>> memberBuildings(const Account& account);
    // The account's user record with the buildings it is a member of after its own.
    Json userRecord(const Account& account);
    // The first board record of any building with this "uid".
    const Json* findDevice(std::string_view uid) const;

    // A new one-time code for `mobile` (the account's fixed code, if it has one), replacing any
    // earlier one.
    std::string sendCode(const std::string& mobile);
    // The last code sent to each number: {mobile: code}.
    Json lastCodes() const;
    // Whether `code` is the one waiting for `mobile`; a matching code is used up.
    bool useCode(const std::string& mobile, const std::string& code);
    // Signs in with the code sent to `mobile` (used up by it), making the account of a new
    // number named `name`: the enciphered token; none for a wrong code.
    std::optional<std::string> login(const std::string& mobile, const std::string& code,
                                     const std::string& name);
    // The account a plain token was given to.
    Account* holderOf(std::string_view plainToken);
    // Keeps the tokens given out in `path` (created when missing), so that a server started
    // again on it knows the sessions of the one before, as a real server does. Only each
    // token's SHA-256 is written. Throws std::runtime_error for a file that does not read.
    void keepTokensIn(const QString& path);

private:
    Account& addAccount(const std::string& mobile, const std::string& name);

    std::deque<Account> accounts_;
    std::map<std::string, std::string, std::less<>> pendingCodes_;
    std::map<std::string, std::string> lastCodes_;
    std::map<std::string, std::string, std::less<>> tokens_;
    // Kept tokens: {SHA-256 of the plain token, hex: mobile}.
    std::map<std::string, std::string, std::less<>> keptTokens_;
    QString keptTokensPath_;
};

} // namespace halvoro::fakeapi
