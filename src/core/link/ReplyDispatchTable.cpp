/*
 * Maps a message type to the step that handles it first, without any state. Types with the same
 * owner share one step, and the step does not tell them apart: COMM_FTP_DONE and COMM_FTP_FAILED
 * both give TransferDone, so the code behind it has to look at the command itself.
 */
#include "core/link/ReplyDispatchTable.h"

namespace halvoro {

ReplyStep replyStepFor(CommandTypes type) {
    using T = CommandTypes;
    switch (type) {
    case T::COMM_AUDIO_BT_KEY_REQUEST:
        return ReplyStep::BluetoothKeyRequest;
    case T::COMM_SYS_SET_RESCUE_CONFIG:
        return ReplyStep::RescueConfig;
    case T::COMM_SYS_GET_INFO:
    case T::COMM_SYS_RECONNECT:
    case T::COMM_SYS_RELOAD_DATABASE:
    case T::COMM_SYS_NET_DEVICES:
    case T::COMM_SYS_GET_TIME:
    case T::COMM_SYS_SET_LOCATION:
        return ReplyStep::Session;
    case T::COMM_SYS_DEVICES_INFO:
        return ReplyStep::DevicesInfo;
    case T::COMM_SYS_CANCEL_SUPPORT:
        return ReplyStep::CancelSupport;
    case T::COMM_SYS_GET_LOGS:
        return ReplyStep::Logs;
    case T::COMM_BR_UPDATE_ITEM:
    case T::COMM_BR_GET_ALL_ITEM_STATES:
        return ReplyStep::ItemStates;
    case T::COMM_FTP_SCAN_PATH:
    case T::COMM_FTP_NEW_FOLDER:
    case T::COMM_FTP_DELETE_FOLDER:
    case T::COMM_FTP_RENAME:
    case T::COMM_FTP_DELETE_FILES:
    case T::COMM_FTP_MOVE_FILES:
        return ReplyStep::FileExplorer;
    case T::COMM_SYS_WIFI_INFO:
    case T::COMM_SYS_WIFI_INFO_RESPONSE:
    case T::COMM_SYS_WIFI_DISCONNECT:
    case T::COMM_SYS_WIFI_CONNECT:
    case T::COMM_SYS_WIFI_CHANGE_PASS:
        return ReplyStep::Wifi;
    case T::COMM_BR_GET_SCENES:
    case T::COMM_BR_GET_SMART_SCENES:
    case T::COMM_BR_CHANGE_SMART_SCENE_STATE:
    case T::COMM_BR_RUN_SCENE:
        return ReplyStep::Scenes;
    case T::COMM_FTP_DONE:
    case T::COMM_FTP_FAILED:
    case T::COMM_FTP_ALREADY_EXIST:
        return ReplyStep::TransferDone;
    // An unlisted type is no error; it merely has no first step. Because of this default,
    // compilers usually do not warn about a new enumerator without a case, so add one here by hand
    // when it needs a step.
    default:
        return ReplyStep::None;
    }
}

} // namespace halvoro
