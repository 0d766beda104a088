// Voice recordings from WAV to MP3 with the real libmp3lame, decoded back with libmpg123.
#include "core/support/audio/Mp3Conversion.h"
#include "core/support/audio/Mp3Encoder.h"
#include "core/support/audio/WavPcm.h"
#include "testkit/Mp3Decode.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace halvoro;
using test::Decoded;
using test::decodeMp3;

namespace {

constexpr int kRate = 16000;
using test::kFrameSamples;

std::vector<std::int16_t> tone(std::size_t count, double hertz) {
    std::vector<std::int16_t> out(count);
    for (std::size_t i = 0; i < count; ++i)
        out[i] = std::int16_t(12000 * std::sin(2 * std::numbers::pi * hertz * double(i) / kRate));
    return out;
}

QByteArray wavOf(const std::vector<std::int16_t>& samples) {
    QByteArray pcm(reinterpret_cast<const char*>(samples.data()), qsizetype(samples.size() * 2));
    return wav::pcmHeader(kRate, 1, 16, std::uint32_t(pcm.size())) + pcm;
}

void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Signal to error, in decibels, of `decoded` against `original`.
double snrDb(const std::vector<std::int16_t>& original, const std::vector<std::int16_t>& decoded) {
    double signal = 0;
    double noise = 0;
    for (std::size_t i = 0; i < std::min(original.size(), decoded.size()); ++i) {
        signal += double(original[i]) * original[i];
        noise += std::pow(double(original[i]) - decoded[i], 2);
    }
    return 10 * std::log10(signal / std::max(noise, 1.0));
}

TEST(WavPcm, TheDataChunkIsFoundWhereverItStarts) {
    const QByteArray samples("\x01\x02\x03\x04\x05", 5);
    QByteArray withList = wav::pcmHeader(kRate, 1, 16, 5);
    // A LIST chunk (odd length, padded) between "fmt " and "data", as editors write it.
    withList.insert(36, QByteArray("LIST\x03\0\0\0abc\0", 12));
    QByteArray cutShort = wav::pcmHeader(kRate, 1, 16, 1000) + samples;
    const struct {
        const char* name;
        QByteArray file;
        QByteArray pcm;
    } cases[] = {
        {"plain", wav::pcmHeader(kRate, 1, 16, 5) + samples, samples},
        {"header alone", wav::pcmHeader(kRate, 1, 16, 0), {}},
        {"after a LIST chunk", withList + samples, samples},
        {"size past the end", cutShort, samples},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wav::extractRawPcmFromBytes(c.file), c.pcm) << c.name;
    EXPECT_EQ(wav::samples16(samples), (std::vector<std::int16_t>{0x0201, 0x0403}))
        << "little-endian; the odd byte dropped";
}

TEST(WavPcm, NotAWaveFileIsRefusedWithItsReason) {
    QByteArray rifx = wav::pcmHeader(kRate, 1, 16, 0);
    rifx.replace(0, 4, "RIFX");
    QByteArray noData = wav::pcmHeader(kRate, 1, 16, 0);
    noData.replace(36, 4, "junk");
    const struct {
        QByteArray file;
        const char* error;
    } cases[] = {
        {QByteArray(43, 'R'), "File too small to be WAV"},
        {rifx, "Not a valid WAV file"},
        {noData, "Not a valid WAV file"},
    };
    for (const auto& c : cases) {
        try {
            wav::extractRawPcmFromBytes(c.file);
            ADD_FAILURE() << c.error;
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), c.error);
        }
    }
}

TEST(Mp3Encoding, DecodesBackToTheRecordedSamples) {
    for (const std::size_t count : {std::size_t(0), std::size_t(100), std::size_t(kRate * 3 / 2)}) {
        const std::vector<std::int16_t> original = tone(count, 440);
        const Decoded decoded = decodeMp3(encodeMp3(original));
        if (count > 0) {
            EXPECT_EQ(decoded.rate, kRate);
            EXPECT_EQ(decoded.channels, 1);
        }
        EXPECT_LE(std::abs(std::ptrdiff_t(decoded.samples.size()) - std::ptrdiff_t(count)),
                  std::ptrdiff_t(kFrameSamples))
            << count << " samples: the last frame is flushed, the delay dropped";
        if (count > kFrameSamples) {
            EXPECT_GT(snrDb(original, decoded.samples), 20) << "the same sound, aligned";
        }
    }
}

TEST(Mp3Conversion, RecordingBecomesAnMp3BesideItAndTheWavGoes) {
    QTemporaryDir dir;
    // A folder whose own name ends in ".wav" is not renamed: only the file's suffix changes.
    const QString folder = dir.path() + "/voice.wav";
    ASSERT_TRUE(QDir().mkpath(folder));
    const struct {
        const char* name;
        std::vector<std::int16_t> samples;
    } cases[] = {{"rec_1.wav", tone(kRate, 300)}, {"rec_2.wav", {}}};
    for (const auto& c : cases) {
        const QString wavPath = folder + "/" + c.name;
        write(wavPath, wavOf(c.samples));
        const Mp3Conversion converted = convertWavToMp3(wavPath);
        ASSERT_TRUE(converted.ok()) << converted.error.toStdString();
        EXPECT_EQ(converted.mp3Path, wavPath.chopped(4) + ".mp3");
        EXPECT_FALSE(QFile::exists(wavPath));
        const Decoded decoded = decodeMp3(read(converted.mp3Path));
        EXPECT_LE(
            std::abs(std::ptrdiff_t(decoded.samples.size()) - std::ptrdiff_t(c.samples.size())),
            std::ptrdiff_t(kFrameSamples))
            << c.name;
    }
    EXPECT_EQ(Mp3Conversion::mp3PathFor("/a/B.WAV"), "/a/B.mp3");
    EXPECT_EQ(Mp3Conversion::mp3PathFor("/a.wav/b"), "/a.wav/b.mp3");
}

TEST(Mp3Conversion, ABrokenRecordingIsReportedAndKept) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/rec_3.wav";
    QByteArray rifx = wavOf(tone(10, 440));
    rifx.replace(0, 4, "RIFX");
    write(path, rifx);
    const Mp3Conversion converted = convertWavToMp3(path);
    EXPECT_EQ(converted.error, "Not a valid WAV file");
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_FALSE(QFile::exists(dir.path() + "/rec_3.mp3"));
    EXPECT_FALSE(convertWavToMp3(dir.path() + "/missing.wav").ok());
}

} // namespace
