/*
 * Finds the sample bytes in a WAV file, builds a header for raw PCM and turns bytes into 16-bit
 * samples. Numbers are read and written as little-endian whatever the processor. The format chunk
 * is skipped, not interpreted, so callers must already know the rate, channels and sample width.
 */
#include "core/support/audio/WavPcm.h"

#include <QtEndian>

#include <algorithm>
#include <stdexcept>

namespace halvoro::wav {
namespace {

constexpr qsizetype kHeaderBytes = 44;
constexpr qsizetype kRiffHeaderBytes = 12;
constexpr qsizetype kChunkHeaderBytes = 8;

std::uint32_t le32(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

void appendLe32(QByteArray& out, std::uint32_t value) {
    char bytes[4];
    qToLittleEndian<quint32>(value, bytes);
    out.append(bytes, 4);
}

void appendLe16(QByteArray& out, std::uint16_t value) {
    char bytes[2];
    qToLittleEndian<quint16>(value, bytes);
    out.append(bytes, 2);
}

} // namespace

QByteArray extractRawPcmFromBytes(const QByteArray& bytes) {
    if (bytes.size() < kHeaderBytes) throw std::runtime_error("File too small to be WAV");
    if (!bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        throw std::runtime_error("Not a valid WAV file");
    // Walks the chunks, since others may precede the data: one at 12 with size 5 has its body at
    // 20, and the next starts at 26 after the padding byte.
    for (qsizetype at = kRiffHeaderBytes; at + kChunkHeaderBytes <= bytes.size();) {
        const QByteArray id = bytes.mid(at, 4);
        const qsizetype size = qsizetype(le32(bytes, at + 4));
        const qsizetype body = at + kChunkHeaderBytes;
        // A declared size beyond the file's end is cut to the bytes present.
        if (id == "data") return bytes.mid(body, std::min(size, bytes.size() - body));
        // Chunks are padded to an even length.
        at = body + size + (size & 1);
    }
    throw std::runtime_error("Not a valid WAV file");
}

QByteArray pcmHeader(int sampleRate, int channels, int bitsPerSample, std::uint32_t dataBytes) {
    const auto blockAlign = std::uint16_t(channels * bitsPerSample / 8);
    QByteArray out;
    out.reserve(kHeaderBytes);
    out.append("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36.
    appendLe32(out, 36 + dataBytes);
    out.append("WAVEfmt ");
    appendLe32(out, 16);
    appendLe16(out, 1); // PCM
    appendLe16(out, std::uint16_t(channels));
    appendLe32(out, std::uint32_t(sampleRate));
    // Bytes per second: 16000 Hz, mono, 16 bits gives 16000 * 2 = 32000.
    appendLe32(out, std::uint32_t(sampleRate) * blockAlign);
    appendLe16(out, blockAlign);
    appendLe16(out, std::uint16_t(bitsPerSample));
    out.append("data");
    appendLe32(out, dataBytes);
    return out;
}

// An odd last byte is dropped: 5 bytes give 2 samples.
std::vector<std::int16_t> samples16(const QByteArray& pcm) {
    std::vector<std::int16_t> out(std::size_t(pcm.size() / 2));
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = qFromLittleEndian<qint16>(pcm.constData() + 2 * i);
    return out;
}

} // namespace halvoro::wav
