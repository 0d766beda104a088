/*
 * Checks what a BoardSession reports about its address and about speaking the encrypted packet,
 * first without keys and then as keys are filled in.
 */
#include "core/link/BoardSession.h"
#include "core/model/board/KnxDevice.h"
#include "core/support/JsonCodec.h"

#include <gtest/gtest.h>

using namespace halvoro;

TEST(BoardSession, ARecordWithOnlyItsIdentityStartsWithoutAddressOrKeys) {
    const auto board = KnxDevice::fromJson(parseJson(R"({"id": 5, "uid": "A1", "address": 4353})"));
    const BoardSession session(*board);
    EXPECT_FALSE(session.speaksEncryptedPacket());
    EXPECT_TRUE(session.address().isNull());
}

TEST(BoardSession, SpeaksTheEncryptedPacketOnceAKeyHoldsSixteenBytes) {
    const KnxDevice board(1, "U1");
    BoardSession session(board);
    session.packetKeys().commonKey = QByteArray(15, 'k');
    EXPECT_FALSE(session.speaksEncryptedPacket());
    // The 15-byte common key is still in place, so the 16-byte session key alone turns the answer.
    session.packetKeys().sessionKey = QByteArray(16, 'k');
    EXPECT_TRUE(session.speaksEncryptedPacket());
}
