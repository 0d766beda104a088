#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The keys of the local store. Their values are described where they are written.
namespace halvoro::storeKeys {

inline constexpr std::string_view user = "user";
inline constexpr std::string_view mobile = "mobile";
inline constexpr std::string_view guest = "guest";
inline constexpr std::string_view uuid = "uuid";
inline constexpr std::string_view isTP = "isTP";
inline constexpr std::string_view tpConfig = "tp_config";
inline constexpr std::string_view forceSync = "forceSync";
inline constexpr std::string_view forceDbUpdate = "forceDbUpdate";
inline constexpr std::string_view appVersion = "AppVersion";
inline constexpr std::string_view crmInfo = "CrmInfo";
inline constexpr std::string_view serverConfigs = "ServerConfigs";
inline constexpr std::string_view hiddenMessages = "hiddenMessages";
inline constexpr std::string_view locale = "locale";
inline constexpr std::string_view isDark = "isDark";
inline constexpr std::string_view showLogout = "showLogout";
inline constexpr std::string_view deviceFolders = "deviceFolders";

// Per-building keys end in the building's id in decimal.
inline std::string settings(std::int64_t buildingId) {
    return "Settings_" + std::to_string(buildingId);
}
inline std::string remotes(std::int64_t buildingId) {
    return "Remotes_" + std::to_string(buildingId);
}
inline std::string remotesVersion(std::int64_t buildingId) {
    return remotes(buildingId) + "_version";
}

// The highest packet counter reserved for a board's user key (a decimal integer). These outlive
// a sign-out: the same user signing in again derives the same key.
inline constexpr std::string_view userKeyCounterPrefix = "UserKeyCounter_";
inline std::string userKeyCounter(std::int64_t boardId, std::int64_t deviceUserId) {
    return std::string(userKeyCounterPrefix) + std::to_string(boardId) + "_" +
           std::to_string(deviceUserId);
}

// The common sessions a board has announced (decimal ids separated by commas, oldest first).
// They outlive a sign-out too: a session the board has replaced stays refused.
inline constexpr std::string_view commonSessionsPrefix = "CommonSessions_";
inline std::string commonSessions(std::int64_t boardId) {
    return std::string(commonSessionsPrefix) + std::to_string(boardId);
}

} // namespace halvoro::storeKeys
