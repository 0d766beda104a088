/*
 * Maps each endpoint of the HTTP API to its path, server and request method. The link between an
 * enumerator and its row is position alone: the enumerator's numeric value is the row's index, so
 * the enum in the header and the table here must keep the same order and length. A second array,
 * derived from the table's size, lists the enumerators for callers that walk through them all.
 * Both arrays are compile-time constants with static storage, so what the two functions hand out
 * stays valid for the whole run and can be read from several threads without locking.
 */
#include "core/support/Urls.h"

#include <array>

namespace halvoro {

namespace {

// Row n belongs to the enumerator with value n: login is the fourth enumerator, value 3, and row 3
// holds "/api/mobileLogin". The trailing comments name the enumerator of each row, but the
// compiler doesn't compare them, so two swapped rows would still build and send requests to the
// wrong address. To add an endpoint, put the enumerator and the row at the same position and raise
// 93. Too many rows for the size fail to compile; too few leave the last ones with an empty path,
// Servers::halvoro and UrlMethod::post, the zero values of their types.
constexpr std::array<UrlInfo, 93> kUrls{{
    {"/api/newCheckPhone", Servers::halvoro, UrlMethod::post}, // checkPhone
    {"/api/building/changeBuildingAdminConfirmation", Servers::halvoro,
     UrlMethod::post}, // changeBuildingAdminConfirmation
    {"/api/building/changeBuildingAdmin", Servers::halvoro, UrlMethod::post}, // changeBuildingAdmin
    {"/api/mobileLogin", Servers::halvoro, UrlMethod::post},                  // login
    {"/api/guest/login", Servers::halvoro, UrlMethod::post},                  // loginGuest
    {"/api/synchronization", Servers::halvoro, UrlMethod::post},              // synchronization
    {"/api/guest/synchronization", Servers::halvoro, UrlMethod::post},    // guestSynchronization
    {"/api/getStatus", Servers::halvoro, UrlMethod::post},                // getStatus
    {"/api/information", Servers::halvoro, UrlMethod::post},              // information
    {"/api/building/getUsers", Servers::halvoro, UrlMethod::post},        // getUsers
    {"/api/building/addUser", Servers::halvoro, UrlMethod::post},         // addUser
    {"/api/building/removeUser", Servers::halvoro, UrlMethod::post},      // removeUser
    {"/api/building/guest/getQrCode", Servers::halvoro, UrlMethod::post}, // getQrCode
    {"/api/building/guest/getActiveSession", Servers::halvoro,
     UrlMethod::post},                                                        // getActiveSessions
    {"/api/building/guest/removeSession", Servers::halvoro, UrlMethod::post}, // removeSession
    {"/api/building/guest/adminConfirmation", Servers::halvoro,
     UrlMethod::post}, // guestAdminConfirmation
    {"/api/building/guest/clearSessions", Servers::halvoro, UrlMethod::post},  // clearSessions
    {"/api/user/editProfile", Servers::halvoro, UrlMethod::post},              // editProfile
    {"api/building/floors/displayImage", Servers::halvoro, UrlMethod::get},    // displayImage
    {"/api/building/cameras/store", Servers::halvoro, UrlMethod::post},        // addCamera
    {"/api/building/cameras/removeCamera", Servers::halvoro, UrlMethod::post}, // removeCamera
    {"/api/building/cameras/addCameraToRegion", Servers::halvoro,
     UrlMethod::post}, // addCameraToRegion
    {"/api/building/cameras/removeCameraFromRegion", Servers::halvoro,
     UrlMethod::post},                                                     // removeCameraFromRegion
    {"/api/checkVersion", Servers::halvoro, UrlMethod::post},              // checkVersion
    {"/api/downloadConfig", Servers::halvoro, UrlMethod::post},            // downloadConfig
    {"/api/tickets/index", Servers::crm, UrlMethod::post},                 // tickets
    {"/api/tickets/getConversation", Servers::crm, UrlMethod::post},       // getConversation
    {"/api/tickets/answer", Servers::crm, UrlMethod::post},                // ticketAnswer
    {"api/tickets/download", Servers::crm, UrlMethod::post},               // ticketDownload
    {"/api/initData", Servers::crm, UrlMethod::post},                      // initDataCrm
    {"/api/building/security/addUser", Servers::halvoro, UrlMethod::post}, // addSecurityUser
    {"/api/building/security/makeAdmin", Servers::halvoro, UrlMethod::post},  // setSecurityAdmin
    {"/api/building/security/deleteUser", Servers::halvoro, UrlMethod::post}, // deleteSecurityUser
    {"/api/building/security/addContact", Servers::halvoro, UrlMethod::post}, // addContact
    {"/api/building/security/deleteContact", Servers::halvoro, UrlMethod::post}, // deleteContact
    {"/api/building/security/userCall", Servers::halvoro, UrlMethod::post},      // userCall
    {"/api/building/items/update", Servers::halvoro, UrlMethod::post},           // renameItem
    {"/api/building/items/renameItemGroup", Servers::halvoro, UrlMethod::post},  // renameGroup
    {"/api/building/floors/store", Servers::halvoro, UrlMethod::post},           // storeFloor
    {"/api/building/items/moveItem", Servers::halvoro, UrlMethod::post},         // editItem
    {"/api/building/regions/store", Servers::halvoro, UrlMethod::post},          // storeRegion
    {"/api/building/regions/destroy", Servers::halvoro, UrlMethod::post},        // destroyRegion
    {"/api/remotes/getDevices", Servers::halvoro, UrlMethod::post},              // getIRDevices
    {"/api/remotes/getBrands", Servers::halvoro, UrlMethod::post},               // getIRBrands
    {"/api/remotes/getFrames", Servers::halvoro, UrlMethod::post},               // getIRFrames
    {"/api/remotes/getButtons", Servers::halvoro, UrlMethod::post},              // getIRButtons
    {"/api/remotes/setBrand", Servers::halvoro, UrlMethod::post},                // setIRBrand
    {"/api/remotes/setFrame", Servers::halvoro, UrlMethod::post},                // setIRFrame
    {"/api/remotes/setButtons", Servers::halvoro, UrlMethod::post},              // setIRButtons
    {"/api/remotes/activeEditingAccess", Servers::halvoro,
     UrlMethod::post}, // activeIREditingAccess
    {"/api/remotes/inactiveEditingAccess", Servers::halvoro,
     UrlMethod::post}, // inactiveIREditingAccess
    {"/api/building/users/activeEmployeeAccess", Servers::halvoro,
     UrlMethod::post}, // enableEmployeeAccess
    {"/api/building/users/employeeAccessTime", Servers::halvoro,
     UrlMethod::post}, // getEmployeeAccessTime
    {"/api/building/users/cancelEmployeeAccess", Servers::halvoro,
     UrlMethod::post},                                                       // cancelEmployeeAccess
    {"/api/Helps/tagSearch", Servers::crm, UrlMethod::post},                 // getHelpList
    {"/api/remotes/getRemotesVersion", Servers::halvoro, UrlMethod::post},   // getRemotesVersion
    {"/api/remotes/downloadRemotes", Servers::halvoro, UrlMethod::post},     // downloadRemotes
    {"/api/remotes/uploadRemotes", Servers::halvoro, UrlMethod::post},       // uploadRemotes
    {"/api/building/editBuilding", Servers::halvoro, UrlMethod::post},       // editBuilding
    {"/api/building/items/gsm/update", Servers::halvoro, UrlMethod::post},   // editGsm
    {"/api/building/items/stair/update", Servers::halvoro, UrlMethod::post}, // editStair
    {"/api/building/items/touchPanel/update", Servers::halvoro, UrlMethod::post}, // editTouchPanel
    {"/api/building/security/changePassword", Servers::halvoro,
     UrlMethod::post}, // changeSecurityPassword
    {"/api/building/security/changePasswordVerification", Servers::halvoro,
     UrlMethod::post}, // changeSecurityPasswordVerification
    {"/api/user/verifyEmail", Servers::halvoro, UrlMethod::post},                    // verifyEmail
    {"/api/musicManager/songs/getSongs", Servers::halvoro, UrlMethod::post},         // getSongs
    {"/api/musicManager/playlists/getPlaylists", Servers::halvoro, UrlMethod::post}, // getPlaylists
    {"/api/musicManager/artists/getArtists", Servers::halvoro, UrlMethod::post},     // getArtists
    {"/api/musicManager/albums/getAlbums", Servers::halvoro, UrlMethod::post},       // getAlbums
    {"/api/musicManager/playlists/followChanged", Servers::halvoro,
     UrlMethod::post}, // playlistFollowChanged
    {"/api/musicManager/artists/artistFollowChanged", Servers::halvoro,
     UrlMethod::post},                                                       // artistFollowChanged
    {"/api/musicManager/songs/likeSong", Servers::halvoro, UrlMethod::post}, // likeSong
    {"/api/musicManager/playlists/createPlaylist", Servers::halvoro,
     UrlMethod::post}, // createPlaylist
    {"/api/musicManager/playlists/deletePlaylist", Servers::halvoro,
     UrlMethod::post}, // deletePlaylist
    {"/api/musicManager/playlists/addToPlaylist", Servers::halvoro,
     UrlMethod::post}, // addToPlaylist
    {"/api/musicManager/playlists/removeFromPlaylist", Servers::halvoro,
     UrlMethod::post},                                                        // removeFromPlaylist
    {"/api/building/apiStorage/saveFile", Servers::halvoro, UrlMethod::post}, // saveToApiStorage
    {"/api/building/apiStorage/downloadFile", Servers::halvoro, UrlMethod::post}, // downloadApiFile
    {"/api/building/apiStorage/deleteFile", Servers::halvoro, UrlMethod::post},   // deleteApiFile
    {"/api/device/deviceReservation", Servers::halvoro, UrlMethod::post}, // deviceReservation
    {"/api/device/deviceReservationDetails", Servers::halvoro,
     UrlMethod::post}, // deviceReservationDetails
    {"/api/device/getVersionDefaultItemTypes", Servers::halvoro,
     UrlMethod::post},                                           // getVersionDefaultItemTypes
    {"/api/signCertificate", Servers::halvoro, UrlMethod::post}, // certificateSign
    {"/api/building/items/shareItems/shareItemVerifyCode", Servers::halvoro,
     UrlMethod::post}, // shareItemVerifyCode
    {"/api/building/items/shareItems/shareItemConfirmation", Servers::halvoro,
     UrlMethod::post}, // shareItemConfirmation
    {"/api/building/items/shareItems/destroy", Servers::halvoro,
     UrlMethod::post}, // shareItemDestroy
    {"/api/building/items/shareItems/getSharedItemDevices", Servers::halvoro,
     UrlMethod::post}, // getSharedItemDevices
    {"/api/building/apiStorage/getFilesInDirectory", Servers::halvoro,
     UrlMethod::post},                                                    // getApiFileInDirectory
    {"/api/wallet/getWalletInfo", Servers::crm, UrlMethod::post},         // getWalletInfo
    {"/api/wallet/getTransactions", Servers::crm, UrlMethod::post},       // getWalletTransactions
    {"/api/wallet/increaseWallet", Servers::crm, UrlMethod::post},        // increaseWallet
    {"/api/building/increaseBalance", Servers::halvoro, UrlMethod::post}, // increaseBuildingBalance
    {"/api/building/getBalance", Servers::halvoro, UrlMethod::get},       // getBuildingBalance
}};

// C++ cannot list an enum's members, so the list is counted out from the table's length: indexes 0
// to 92 become checkPhone to getBuildingBalance. This works only while no enumerator in Urls is
// given an explicit value, since a gap would produce values without a name and miss real ones. The
// lambda is called on the spot, which lets a loop fill a constexpr array during compilation.
// Taking the size from kUrls means that raising the table's size lengthens this list too, with no
// second number to keep in step.
constexpr std::array<Urls, kUrls.size()> kAllUrls = [] {
    // The braces set every element to value 0, which is checkPhone, a real endpoint and not a
    // "none" marker; the loop then overwrites each of them.
    std::array<Urls, kUrls.size()> out{};
    // The cast is valid for each index because a scoped enum without a stated type is stored as an
    // int. It doesn't check that an enumerator with that value exists.
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<Urls>(i);
    return out;
}();

} // namespace

// Looks a row up by the enumerator's value, in constant time and without searching. The reference
// points into the constant table, so callers may keep it and need not copy the row; the path
// inside is a view of a string literal and lives just as long. The path is handed out as written
// in the table, without a host and, for displayImage and ticketDownload, without the leading "/".
// Code that joins it to a host must therefore handle both forms.
const UrlInfo& urlInfo(Urls url) {
    // The at call checks the index, unlike square brackets: an enumerator added to the header
    // without a row here has value 93 or more and throws std::out_of_range instead of reading past
    // the table.
    return kUrls.at(static_cast<std::size_t>(url));
}

// The span is a view that owns nothing and copies nothing; it stays valid because the array behind
// it is static. Its order is that of the table, so element i describes row i, and passing any
// element to urlInfo finds a row without throwing.
std::span<const Urls> allUrls() {
    return kAllUrls;
}

} // namespace halvoro
