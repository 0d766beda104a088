/*
 * Maps message types to the two bytes that identify them on the wire and to their names, through
 * one constant table. The enum value is the row index, so going from a type to its bytes or name
 * is a direct lookup, while going from bytes to a type is a scan that returns the first match.
 * Rows must therefore stay in enum order, or types get another type's bytes and name. The pairs
 * (6, 3) and (6, 4) stand in two rows each, so ReceivedCommand settles them by the encrypted flag
 * before it turns to the scan.
 */
#include "core/protocol/CommandTypes.h"

#include <array>

namespace halvoro {
namespace {

// One row of the table. Its position ties it to a type, not a field, so a new enumerator needs its
// row at the same index. One row more than kCommandTypeCount fails to compile, but one too few
// does not: the last row is then zeros with a null name.
struct Entry {
    std::uint8_t group;
    std::uint8_t command;
    const char* name;
};

// In the enum's declaration order.
constexpr std::array<Entry, kCommandTypeCount> kTable{{
    {0, 0, "COMM_NULL"},
    {1, 1, "COMM_SYS_GET_INFO"},
    {1, 2, "COMM_SYS_LOGIN"},
    {1, 3, "COMM_SYS_EXTEND_CONNECTION"},
    {1, 4, "COMM_SYS_RELOAD_DATABASE"},
    {1, 5, "COMM_SYS_SET_TIME"},
    {1, 6, "COMM_SYS_SET_LOCATION"},
    {1, 7, "COMM_SYS_SET_USER"},
    {1, 8, "COMM_SYS_CHECK_SECURITY"},
    {1, 9, "COMM_SYS_SET_SECURITY"},
    {1, 10, "COMM_SYS_PIN_ERROR"},
    {1, 11, "COMM_SYS_RELOAD_NUMBERS"},
    {1, 12, "COMM_SYS_SET_REMOTE"},
    {1, 13, "COMM_SYS_REMOTE_CAPTURED"},
    {1, 14, "COMM_SYS_RECONNECT"},
    {1, 15, "COMM_SYS_LOGIN_AS_DEVICE"},
    {1, 16, "COMM_SYS_UPDATE_FIRMWARE"},
    {1, 17, "COMM_SYS_GET_REMOTES"},
    {1, 18, "COMM_SYS_SET_REMOTE_KEY"},
    {1, 19, "COMM_SYS_CHECK_FIRMWARE"},
    {1, 20, "COMM_SYS_RESTART"},
    {1, 21, "COMM_SYS_CHANGE_PIN"},
    {1, 22, "COMM_SYS_GET_TIME"},
    {1, 23, "COMM_SYS_NET_DEVICES"},
    {1, 24, "COMM_SYS_PING"},
    {1, 26, "COMM_SYS_GET_GSM_INFO"},
    {1, 27, "COMM_SYS_SEND_USSD"},
    {1, 28, "COMM_SYS_CANCEL_USSD"},
    {1, 29, "COMM_SYS_WIFI_INFO"},
    {1, 30, "COMM_SYS_WIFI_DISCONNECT"},
    {1, 31, "COMM_SYS_WIFI_CONNECT"},
    {1, 32, "COMM_SYS_WIFI_CHANGE_PASS"},
    {1, 33, "COMM_SYS_WIFI_SCAN"},
    {1, 34, "COMM_SYS_CANCEL_SUPPORT"},
    {1, 35, "COMM_SYS_DEVICES_INFO"},
    {1, 36, "COMM_SYS_SYNC_DEVICE"},
    {1, 37, "COMM_SYS_GET_LOGS"},
    {1, 38, "COMM_SYS_WIFI_INFO_RESPONSE"},
    {1, 39, "COMM_SYS_SET_COMMUNICATION_MODE"},
    {1, 40, "COMM_SYS_SET_RESCUE_CONFIG"},
    {1, 42, "COMM_SYS_USER_PING"},
    {2, 1, "COMM_BR_SEND_TELEGRAM"},
    {2, 2, "COMM_BR_UPDATE_ITEM"},
    {2, 3, "COMM_BR_GET_ALL_ITEM_STATES"},
    {2, 4, "COMM_BR_RUN_SCENE"},
    {2, 5, "COMM_BR_GET_SCENES"},
    {2, 6, "COMM_BR_MUSIC_SCENE"},
    {2, 7, "COMM_BR_GET_SMART_SCENES"},
    {2, 8, "COMM_BR_LOAD_SMART_SCENE"},
    {2, 9, "COMM_BR_CHANGE_SMART_SCENE_STATE"},
    {2, 10, "COMM_BR_DELETE_SMART_SCENE"},
    {2, 11, "COMM_BR_REFRESH_ALL"},
    {2, 12, "COMM_BR_REQUEST_LOCAL_STATUS"},
    {2, 13, "COMM_BR_IDENTIFY_DEVICE"},
    {3, 1, "COMM_FTP_START"},
    {3, 2, "COMM_FTP_FILE_DATA"},
    {3, 3, "COMM_FTP_DONE"},
    {3, 4, "COMM_FTP_CANCEL"},
    {3, 5, "COMM_FTP_FAILED"},
    {3, 6, "COMM_FTP_SCAN_PATH"},
    {3, 7, "COMM_FTP_ALREADY_EXIST"},
    {3, 8, "COMM_FTP_DELETE_FILES"},
    {3, 9, "COMM_FTP_BUSY"},
    {3, 10, "COMM_FTP_GET_SD_INFO"},
    {3, 11, "COMM_FTP_FORMAT_SD"},
    {3, 12, "COMM_FTP_NEW_FOLDER"},
    {3, 13, "COMM_FTP_RENAME"},
    {3, 14, "COMM_FTP_DELETE_FOLDER"},
    {3, 15, "COMM_FTP_MOVE_FILES"},
    {3, 16, "COMM_FTP_UPDATE_PROGRESS"},
    {4, 1, "COMM_AUDIO_PLAY"},
    {4, 2, "COMM_AUDIO_PAUSE"},
    {4, 3, "COMM_AUDIO_RESUME"},
    {4, 4, "COMM_AUDIO_SEEK"},
    {4, 5, "COMM_AUDIO_PROGRESS"},
    {4, 6, "COMM_AUDIO_SET_OPTIONS"},
    {4, 7, "COMM_AUDIO_GET_INFO"},
    {4, 8, "COMM_AUDIO_NEXT"},
    {4, 9, "COMM_AUDIO_PLAY_MODE"},
    {4, 10, "COMM_AUDIO_PLAY_BY_INDEX"},
    {4, 11, "COMM_AUDIO_PLAY_SCENE_MUSIC"},
    {4, 12, "COMM_AUDIO_BT_MODIFY_DEVICE"},
    {4, 20, "COMM_AUDIO_BT_WPS_SET"},
    {4, 13, "COMM_AUDIO_BT_REMOVE_DEVICE"},
    {4, 14, "COMM_AUDIO_BT_CHANGE_PIN"},
    {4, 15, "COMM_AUDIO_BT_CHANGE_NAME"},
    {4, 16, "COMM_AUDIO_SYNC"},
    {4, 17, "COMM_AUDIO_DOWNLOAD"},
    {4, 18, "COMM_AUDIO_DOWNLOAD_PROGRESS"},
    {4, 19, "COMM_AUDIO_STOP_STREAM"},
    {4, 22, "COMM_AUDIO_BT_KEY_REQUEST"},
    {4, 23, "COMM_AUDIO_BT_KEY_RESPONSE"},
    {4, 24, "COMM_AUDIO_BT_CONFIG_REQUEST"},
    {4, 25, "COMM_AUDIO_BT_CONFIG_RESPONSE"},
    {5, 1, "COMM_MQTT_EXTEND_CONNECTION"},
    {5, 2, "COMM_MQTT_PING"},
    {5, 3, "COMM_MQTT_LOGIN"},
    {5, 4, "COMM_MQTT_RECONNECT"},
    {5, 5, "COMM_MQTT_USER_NOT_VALID"},
    {5, 6, "COMM_MQTT_DEVICE_NOT_VALID"},
    {5, 7, "COMM_MQTT_SET_USER"},
    {6, 1, "COMM_DEVICE_LOCAL_UPDATE_PING"},
    {6, 2, "COMM_DEVICE_LOCAL_UPDATE"},
    {6, 3, "COMM_SEARCH_BOARD"},
    {6, 3, "COMM_DEVICE_LOCAL_UPDATE_RESULT"},
    {6, 4, "COMM_DEVICE_CHECK_FIRMWARE"},
    {6, 4, "COMM_TP_REGISTER"},
    {7, 1, "COMM_TP_FIND"},
}};

} // namespace

// The index is not range-checked, so `type` must be a declared enumerator and not a number cast
// from input.
CommandTypeBytes commandTypeBytes(CommandTypes type) {
    const Entry& entry = kTable[std::size_t(type)];
    return {entry.group, entry.command};
}

// Row order decides between equal pairs: (6, 3) gives COMM_SEARCH_BOARD and (6, 4) gives
// COMM_DEVICE_CHECK_FIRMWARE, never the later row. The arguments are compared as int, so a number
// outside 0 to 255 matches no row instead of wrapping round to a valid one.
CommandTypes commandTypeFromIds(int group, int command) {
    for (std::size_t index = 0; index < kTable.size(); ++index)
        if (kTable[index].group == group && kTable[index].command == command)
            return CommandTypes(index);
    // An unknown pair is not an error: (1, 25) has no row and gives the same COMM_NULL as (0, 0),
    // so callers can't tell the two apart.
    return CommandTypes::COMM_NULL;
}

// Has the same precondition as commandTypeBytes. The text is a literal, so the pointer stays valid
// and must not be freed.
const char* commandTypeName(CommandTypes type) {
    return kTable[std::size_t(type)].name;
}

} // namespace halvoro
