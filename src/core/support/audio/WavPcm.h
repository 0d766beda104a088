#pragma once

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace halvoro::wav {

// The sample data of a RIFF WAVE file: the "data" chunk, found by walking the chunks from the
// header on (a "LIST" or "fact" chunk before it is skipped). A data chunk whose size runs past
// the file, as a recorder cut short leaves it, is taken to the end. Throws std::runtime_error:
// "File too small to be WAV" under 44 bytes, "Not a valid WAV file" without "RIFF"/"WAVE" or a
// "data" chunk.
QByteArray extractRawPcmFromBytes(const QByteArray& bytes);

// The 44-byte header of a PCM WAVE file holding `dataBytes` of samples.
QByteArray pcmHeader(int sampleRate, int channels, int bitsPerSample, std::uint32_t dataBytes);

// 16-bit little-endian samples; a trailing odd byte is dropped.
std::vector<std::int16_t> samples16(const QByteArray& pcm);

} // namespace halvoro::wav
