#pragma once

#include <QByteArray>
#include <QString>

class QDateTime;

namespace halvoro {

// A recording as a WAV file: the 44-byte PCM header (mono, 16000 Hz, 16 bits) in front of its
// raw samples, which the recording file holds without a header.
QByteArray recordingWav(const QByteArray& samples);

// The name a recording saved at `when` is offered: "yyyy_MM_dd_kk_mm_ss", the hour counted from
// 01 to 24 (midnight is 24).
QString recordingNameAt(const QDateTime& when);

} // namespace halvoro
