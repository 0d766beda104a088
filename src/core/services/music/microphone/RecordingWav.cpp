/*
 * Turns the recorder's raw samples into a WAV file in memory and builds the timestamp name
 * proposed for a saved recording.
 */
#include "core/services/music/microphone/RecordingWav.h"

#include "core/services/music/microphone/MicrophoneStreamingController.h"
#include "core/support/audio/WavPcm.h"

#include <QDateTime>

namespace halvoro {

QByteArray recordingWav(const QByteArray& samples) {
    using C = MicrophoneStreamingController;
    return wav::pcmHeader(C::kSampleRate, C::kChannels, C::kBitsPerSample,
                          std::uint32_t(samples.size())) +
           samples;
}

QString recordingNameAt(const QDateTime& when) {
    // Qt's formats have no hour from 1 to 24, so the hour is built apart: 00:05:09 ends in
    // "24_05_09", with the new day's date.
    const int hour = when.time().hour();
    return when.toString(QStringLiteral("yyyy_MM_dd_")) +
           QStringLiteral("%1").arg(hour == 0 ? 24 : hour, 2, 10, QLatin1Char('0')) +
           when.toString(QStringLiteral("_mm_ss"));
}

} // namespace halvoro
