#pragma once

// The voice announcement's parts for a client logged in to the simulated board: its stream
// reaches the board's stream port on loopback.
#include "core/services/music/microphone/MicrophoneStreamingController.h"
#include "testkit/SimulatedBoardWorld.h"

#include <QString>

#include <memory>

namespace halvoro::test {

inline MicrophoneStreamingParts microphonePartsOn(SimulatedBoardWorld& board,
                                                  std::unique_ptr<AudioCapture> capture,
                                                  std::unique_ptr<AudioPreview> preview,
                                                  const QString& folder) {
    Application& app = board.app();
    const quint16 streamPort = board.simulator->musicStream().port();
    return MicrophoneStreamingParts{
        app.boardSessions(),
        app.fileTransfers(),
        app.apiContext(),
        StreamUDP::Config{QHostAddress(QHostAddress::LocalHost), 0, streamPort},
        std::move(capture),
        std::move(preview),
        folder + QLatin1Char('/')};
}

} // namespace halvoro::test
