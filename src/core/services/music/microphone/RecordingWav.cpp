#include "core/services/music/microphone/RecordingWav.h"

#include "core/services/music/microphone/MicrophoneStreamingController.h"
#include "core/support/audio/WavPcm.h"

namespace halvoro {

QByteArray recordingWav(const QByteArray& samples) {
    using C = MicrophoneStreamingController;
    return wav::pcmHeader(C::kSampleRate, C::kChannels, C::kBitsPerSample,
                          std::uint32_t(samples.size())) +
           samples;
}

} // namespace halvoro
