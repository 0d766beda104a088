#pragma once

// The voice announcement's parts for a client logged in to the simulated board: its stream
// socket shares the board's stream port, as the application's shares that of a board of this
// computer, and reaches the board on loopback.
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
    return MicrophoneStreamingParts{app.boardSessions(),
                                    app.fileTransfers(),
                                    app.apiContext(),
                                    // As the application binds it: the board's stream
                                    // port, on every address, shared.
                                    StreamUDP::Config{QHostAddress(QHostAddress::AnyIPv4),
                                                      streamPort, streamPort},
                                    std::move(capture),
                                    std::move(preview),
                                    folder + QLatin1Char('/')};
}

} // namespace halvoro::test
