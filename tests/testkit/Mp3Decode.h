#pragma once

#include <QByteArray>

#include <gtest/gtest.h>

#include <cstdint>
#include <mpg123.h>
#include <vector>

namespace halvoro::test {

// One MPEG-2 layer III frame at 16 kHz, in samples.
inline constexpr std::size_t kFrameSamples = 576;

struct Decoded {
    long rate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;
};

// An MP3 stream of one channel at `rate`, decoded whole through libmpg123, gapless (it drops the
// encoder's delay and padding that the info frame declares).
inline Decoded decodeMp3(const QByteArray& mp3, long rate = 16000) {
    mpg123_init();
    int error = 0;
    mpg123_handle* handle = mpg123_new(nullptr, &error);
    EXPECT_NE(handle, nullptr);
    mpg123_param(handle, MPG123_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0);
    mpg123_format_none(handle);
    mpg123_format(handle, rate, MPG123_MONO, MPG123_ENC_SIGNED_16);
    mpg123_open_feed(handle);
    Decoded decoded;
    std::vector<unsigned char> out(1 << 16);
    std::size_t done = 0;
    int result = mpg123_decode(handle, reinterpret_cast<const unsigned char*>(mp3.constData()),
                               std::size_t(mp3.size()), out.data(), out.size(), &done);
    for (;;) {
        if (result == MPG123_NEW_FORMAT) {
            int encoding = 0;
            mpg123_getformat(handle, &decoded.rate, &decoded.channels, &encoding);
        }
        const auto* pcm = reinterpret_cast<const std::int16_t*>(out.data());
        decoded.samples.insert(decoded.samples.end(), pcm, pcm + done / 2);
        if (result != MPG123_OK && result != MPG123_NEW_FORMAT) break;
        result = mpg123_decode(handle, nullptr, 0, out.data(), out.size(), &done);
    }
    EXPECT_EQ(result, MPG123_NEED_MORE) << "the stream ends cleanly";
    mpg123_delete(handle);
    return decoded;
}

} // namespace halvoro::test
