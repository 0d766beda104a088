#pragma once

#include <QByteArray>

namespace halvoro {

// A recording as a WAV file: the 44-byte PCM header (mono, 16000 Hz, 16 bits) in front of its
// raw samples, which the recording file holds without a header.
QByteArray recordingWav(const QByteArray& samples);

} // namespace halvoro
