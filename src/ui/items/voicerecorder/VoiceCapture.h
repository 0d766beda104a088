#pragma once

#include <QString>

#include <memory>
#include <optional>

namespace halvoro {

// Where a voice recording's sound comes from: it writes a 16 kHz, 16-bit, one-channel WAV file.
class VoiceCapture {
public:
    virtual ~VoiceCapture() = default;
    // Starts writing to `wavPath`; the platform's error text when it cannot.
    virtual std::optional<QString> start(const QString& wavPath) = 0;
    // Stops and completes the file; nothing when not started.
    virtual void stop() = 0;
};

// The system's default microphone through Qt Multimedia.
std::unique_ptr<VoiceCapture> makeMicrophoneCapture();

} // namespace halvoro
