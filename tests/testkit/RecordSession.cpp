/*
 * Records what items ask of their port in the session's public members, and signs accounts in.
 * Both full sign-in forms set the touch-panel mode before replacing the account.
 */
#include "testkit/RecordSession.h"

#include "core/model/User.h"
#include "core/model/item/Item.h"
#include "core/model/music/Song.h"

namespace halvoro::test {

void RecordSession::OwnBoardPort::send(const Item& item, const Command& command) {
    session_.sent.send(command, item.getDevice(), std::nullopt);
}

// Returns true as for a started upload, but drops the callback, so code waiting for the end of the
// write is never called back.
bool RecordSession::OwnBoardPort::upload(const Item& item, const std::string& path,
                                         const QByteArray& data, std::function<void(bool)>) {
    session_.uploads.push_back({item.id, path, data});
    return true;
}

bool RecordSession::OwnBoardPort::pushSong(const Item& item, const Song& song) {
    session_.pushedSongs.emplace_back(item.id, song.path);
    return true;
}

void RecordSession::OwnBoardPort::keepDisplayAwake(const Item& item, bool awake) {
    session_.display.keepAwake(&item, awake);
}

std::shared_ptr<User> RecordSession::signIn(const Json& account, bool touchPanelMode) {
    auth.touchPanelMode = touchPanelMode;
    auto user = User::fromJson(account, &context);
    auth.replaceAccount(user);
    return user;
}

void RecordSession::signIn(std::shared_ptr<User> user, bool touchPanelMode) {
    auth.touchPanelMode = touchPanelMode;
    auth.replaceAccount(std::move(user));
}

// The account is built without this session's context, and signing it in turns touch-panel mode
// off.
void RecordSession::signInAs(std::int64_t deviceUserId) {
    auto user = std::make_shared<User>();
    user->id = deviceUserId;
    signIn(user);
}

} // namespace halvoro::test
