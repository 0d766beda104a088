#include "core/link/BoardMessage.h"
#include "core/protocol/wire/Cipher.h"
#include "core/protocol/wire/LegacyFrame.h"

#include <gtest/gtest.h>

#include <memory>

using namespace halvoro;

// A message reads its body's text once, and a copy that outlives it reads the same: a plain body
// is read in place, from the frame's bytes the copy shares.
TEST(BoardMessage, ACopyThatOutlivesTheMessageReadsTheSameText) {
    const std::string key = "0123456789abcdef";
    const struct {
        const char* what;
        bool enciphered;
        QByteArray body;
        std::string text;
    } cases[] = {
        {"plain ASCII, padded", false, QByteArray(" {\"packets\": []}").append(3, '\0'),
         "{\"packets\": []}"},
        {"plain UTF-8 beyond ASCII", false, QByteArray("{\"n\": \"\u06CC\"}\n"),
         "{\"n\": \"\u06CC\"}"},
        {"enciphered", true, Cipher(key).encrypt("{\"a\": 1}"), "{\"a\": 1}"},
        {"no JSON", false, QByteArray("none"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<BoardMessage> copy;
        {
            const BoardMessage message(LegacyFrame::legacyFrame(c.enciphered, {2, 2}, c.body), {},
                                       nullptr, nullptr, key);
            EXPECT_EQ(message.text(), c.text);
            copy = std::make_unique<BoardMessage>(message);
        }
        EXPECT_EQ(copy->text(), c.text);
    }
}
