/*
 * Checks how a received frame exposes its flag, type and raw bytes. The type needs three bytes: on
 * a shorter frame commandType throws and readableType is empty, while encrypted gives an answer
 * even for no bytes.
 */
#include "core/protocol/ReceivedCommand.h"
#include "core/support/JsonCodec.h"

#include <gtest/gtest.h>

using namespace halvoro;

TEST(ReceivedCommand, ReadingTheTypeOfAShortFrameFailsInsteadOfReadingPastIt) {
    for (const QByteArray& frame : {QByteArray(), QByteArray(1, '\1'), QByteArray("\1\2", 2)}) {
        const ReceivedCommand command(frame);
        EXPECT_THROW(command.commandType(), FrameTooShortError) << frame.size();
        EXPECT_FALSE(command.readableType()) << frame.size();
    }
    EXPECT_EQ(ReceivedCommand(QByteArray("\0\2\1", 3)).commandType(),
              CommandTypes::COMM_BR_SEND_TELEGRAM);
}

TEST(ReceivedCommand, OnlyFlagOneMeansEnciphered) {
    EXPECT_TRUE(ReceivedCommand(QByteArray("\1", 1)).encrypted());
    // \x11 and \xFF have the lowest bit set, so testing that bit instead of the whole byte would
    // fail here.
    for (const char flag : {'\0', '\2', '\x11', '\xFF'})
        EXPECT_FALSE(ReceivedCommand(QByteArray(1, flag)).encrypted()) << int(flag);
    EXPECT_FALSE(ReceivedCommand(QByteArray()).encrypted());
}

TEST(ReceivedCommand, KeepsItsBytesAndTheBaseDefaults) {
    // The explicit length is needed because the leading zero byte would end a C string.
    const QByteArray frame("\0\2\2{\"id\":1}", 11);
    const ReceivedCommand command(frame);
    EXPECT_EQ(command.bytes(), frame);
    EXPECT_EQ(command.toJsonSentBy(77).dump(), R"({"r":-1,"tick":0,"user":77})");
}
