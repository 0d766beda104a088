#include "core/support/audio/Mp3Encoder.h"

#include <lame/lame.h>
#include <memory>
#include <stdexcept>
#include <string>

namespace halvoro {
namespace {

struct LameClose {
    void operator()(lame_global_flags* flags) const { lame_close(flags); }
};
using Lame = std::unique_ptr<lame_global_flags, LameClose>;

// Mono, as the recorder's one channel; joint stereo otherwise.
constexpr MPEG_mode kMono = MONO;
constexpr MPEG_mode kStereo = JOINT_STEREO;
// LAME's own sizing of a buffer for `samples` samples, and the most a flush writes.
constexpr std::size_t kFlushBytes = 7200;

std::size_t worstCaseBytes(std::size_t samples) {
    return samples + samples / 4 + kFlushBytes;
}

Lame openEncoder(const Mp3Format& format) {
    Lame lame(lame_init());
    if (!lame) throw std::runtime_error("Unable to create encoder");
    lame_set_num_channels(lame.get(), format.channels);
    lame_set_in_samplerate(lame.get(), format.sampleRate);
    lame_set_brate(lame.get(), format.kbitPerSecond);
    lame_set_mode(lame.get(), format.channels == 1 ? kMono : kStereo);
    lame_set_VBR(lame.get(), vbr_off);
    if (lame_init_params(lame.get()) < 0)
        throw std::runtime_error(
            "Unable to create encoder, probably because of invalid parameters");
    return lame;
}

void check(int written, const char* what) {
    if (written < 0)
        throw std::runtime_error(std::string(what) + " failed: " + std::to_string(written));
}

} // namespace

QByteArray encodeMp3(std::span<const std::int16_t> samples, const Mp3Format& format) {
    Lame lame = openEncoder(format);
    const std::size_t frames = samples.size() / std::size_t(format.channels);
    QByteArray out(qsizetype(worstCaseBytes(frames)), '\0');
    auto* buffer = reinterpret_cast<unsigned char*>(out.data());
    int written = 0;
    if (frames > 0) {
        // LAME takes a non-const pointer but only reads the samples.
        auto* pcm = const_cast<short*>(samples.data());
        written =
            format.channels == 1
                ? lame_encode_buffer(lame.get(), pcm, nullptr, int(frames), buffer, int(out.size()))
                : lame_encode_buffer_interleaved(lame.get(), pcm, int(frames), buffer,
                                                 int(out.size()));
        check(written, "encoding");
    }
    // Without the flush the last frames stay in the encoder and the recording's end is lost.
    const int flushed = lame_encode_flush(lame.get(), buffer + written, int(out.size()) - written);
    check(flushed, "flushing the encoder");
    out.resize(written + flushed);
    // The info frame at the start was written blank; now that the lengths are known, fill it in.
    unsigned char tag[kFlushBytes];
    const std::size_t tagBytes = lame_get_lametag_frame(lame.get(), tag, sizeof tag);
    if (tagBytes > 0 && tagBytes <= std::size_t(out.size()))
        out.replace(qsizetype(0), qsizetype(tagBytes),
                    QByteArrayView(reinterpret_cast<const char*>(tag), qsizetype(tagBytes)));
    return out;
}

} // namespace halvoro
