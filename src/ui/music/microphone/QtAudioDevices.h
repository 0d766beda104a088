#pragma once

#include "core/services/music/microphone/AudioCapture.h"
#include "core/services/music/microphone/AudioPreview.h"

#include <memory>

namespace halvoro {

// The system's default microphone through Qt Multimedia, recording 16-bit mono at 16000 Hz; it
// does not open on a computer without one, or whose microphone cannot record that.
std::unique_ptr<AudioCapture> makeMicrophoneAudioCapture();
// The system's default output through Qt Multimedia, playing a recording's raw samples.
std::unique_ptr<AudioPreview> makeSpeakerAudioPreview();

} // namespace halvoro
