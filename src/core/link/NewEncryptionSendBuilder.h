#pragma once

#include "core/protocol/CommandTypesFwd.h"

#include <QByteArray>

#include <cstdint>
#include <optional>

namespace halvoro {

class Command;
class KnxDevice;
struct LinkContext;

// Turns a command, or a ready body, into an encrypted packet for one board. A packet under the
// board's session or common key spends the next value of the board's packet counter, also one
// that is skipped for want of a key, so packets started one after another carry consecutive
// counters; one under the user key (a login) takes a counter that no run has used. No counter is
// ever used twice under one key.
class NewEncryptionSendBuilder {
public:
    explicit NewEncryptionSendBuilder(const LinkContext& link) : link_(link) {}

    // The packet of the command's compact JSON text; none when the board offers no usable key,
    // its counter is exhausted (a new login is then due) or sealing fails. A login always goes
    // under the user key with the client's id as session id, whatever session the board holds.
    // Throws when the command's JSON cannot be encoded.
    std::optional<QByteArray> build(const Command& command, KnxDevice& board) const;
    // The same for a body carried byte for byte (file-transfer chunks, broker frames).
    std::optional<QByteArray> buildRaw(KnxDevice& board, std::uint8_t group, std::uint8_t command,
                                       const QByteArray& body) const;

    // The key of the client's login to this board; empty when it cannot be derived.
    QByteArray generateUserKey(const KnxDevice& board) const;
    // The client's id in packets: the session's device user id.
    std::int64_t myId() const;

private:
    struct LogTexts {
        const char* skipped;
        const char* built;
        const char* failed;
    };
    std::optional<QByteArray> seal(KnxDevice& board, CommandTypeBytes type, QByteArrayView body,
                                   const LogTexts& texts) const;

    const LinkContext& link_;
};

} // namespace halvoro
