#pragma once

#include <string>

namespace halvoro {

class KnxDevice;
struct MessageOrigin;

// The signed-in user's board whose uid is `uid`; null without one or without a signed-in user.
KnxDevice* findUserBoard(const std::string& uid);

// Whether a message of `origin` may change `board`'s address, link flags or blocking: always for
// a board without keys, only when authenticated for one that holds keys.
bool mayChangeLink(const KnxDevice& board, const MessageOrigin& origin);

} // namespace halvoro
