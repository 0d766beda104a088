#pragma once

#include <QByteArray>

#include <cstdint>
#include <span>

namespace halvoro {

// What a voice recording becomes: constant bit rate, one channel.
struct Mp3Format {
    int sampleRate = 16000;
    int channels = 1;
    int kbitPerSecond = 128;
};

// Encodes 16-bit samples (interleaved when there are two channels) to a whole MP3 stream with
// libmp3lame: the encoder is flushed, so the last partial frame is kept, and the stream starts
// with the encoder's info frame, which tells decoders its delay and padding so that they give
// back exactly the samples encoded. Throws std::runtime_error when the encoder refuses the
// format or fails.
QByteArray encodeMp3(std::span<const std::int16_t> samples, const Mp3Format& format = {});

} // namespace halvoro
