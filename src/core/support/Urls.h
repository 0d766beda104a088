#pragma once

#include "core/support/Servers.h"

#include <span>
#include <string_view>

namespace halvoro {

// How an endpoint is fetched when its method is honoured (downloads); every other request is a
// POST whatever the endpoint says.
enum class UrlMethod { post, get, deleteMethod, patch };

// Every endpoint of the maker's HTTP API, by what it is for. The paths are the server's.
enum class Urls {
    checkPhone,
    changeBuildingAdminConfirmation,
    changeBuildingAdmin,
    login,
    loginGuest,
    synchronization,
    guestSynchronization,
    getStatus,
    information,
    getUsers,
    addUser,
    removeUser,
    getQrCode,
    getActiveSessions,
    removeSession,
    guestAdminConfirmation,
    clearSessions,
    editProfile,
    displayImage,
    addCamera,
    removeCamera,
    addCameraToRegion,
    removeCameraFromRegion,
    checkVersion,
    downloadConfig,
    tickets,
    getConversation,
    ticketAnswer,
    ticketDownload,
    initDataCrm,
    addSecurityUser,
    setSecurityAdmin,
    deleteSecurityUser,
    addContact,
    deleteContact,
    userCall,
    renameItem,
    renameGroup,
    storeFloor,
    editItem,
    storeRegion,
    destroyRegion,
    getIRDevices,
    getIRBrands,
    getIRFrames,
    getIRButtons,
    setIRBrand,
    setIRFrame,
    setIRButtons,
    activeIREditingAccess,
    inactiveIREditingAccess,
    enableEmployeeAccess,
    getEmployeeAccessTime,
    cancelEmployeeAccess,
    getHelpList,
    getRemotesVersion,
    downloadRemotes,
    uploadRemotes,
    editBuilding,
    editGsm,
    editStair,
    editTouchPanel,
    changeSecurityPassword,
    changeSecurityPasswordVerification,
    verifyEmail,
    getSongs,
    getPlaylists,
    getArtists,
    getAlbums,
    playlistFollowChanged,
    artistFollowChanged,
    likeSong,
    createPlaylist,
    deletePlaylist,
    addToPlaylist,
    removeFromPlaylist,
    saveToApiStorage,
    downloadApiFile,
    deleteApiFile,
    deviceReservation,
    deviceReservationDetails,
    getVersionDefaultItemTypes,
    certificateSign,
    shareItemVerifyCode,
    shareItemConfirmation,
    shareItemDestroy,
    getSharedItemDevices,
    getApiFileInDirectory,
    getWalletInfo,
    getWalletTransactions,
    increaseWallet,
    increaseBuildingBalance,
    getBuildingBalance,
};

struct UrlInfo {
    // Two paths have no leading "/": the address is the same with one.
    std::string_view path;
    Servers server;
    UrlMethod method;
};

const UrlInfo& urlInfo(Urls url);
// Every endpoint, in declaration order.
std::span<const Urls> allUrls();

} // namespace halvoro
