#pragma once

#include "core/model/camera/CameraRegion.h"

#include <QImage>
#include <QString>

#include <functional>
#include <memory>

namespace halvoro {

class Camera;

// What a camera's stream is chosen by: the camera-region link with its two parameters, its
// camera (address, port, user, password and type; null when the building lacks it) and the
// definition asked for.
struct CameraStreamSource {
    CameraRegion link;
    const Camera* camera = nullptr;
    bool highDefinition = false;
};

// Plays one camera stream into the picture area of a camera view. A view opens it when it is
// first drawn and again whenever its definition changes; each view has a player of its own.
class CameraStreamPlayer {
public:
    virtual ~CameraStreamPlayer() = default;
    // Opens the stream of `source`, closing the one open before.
    virtual void open(const CameraStreamSource& source) = 0;
    virtual void close() = 0;
    // The picture to show now; null while there is none.
    virtual QImage frame() const = 0;
    // Called on the event loop whenever `frame` changed.
    std::function<void()> onFrame;
};

using CameraStreamPlayerMaker = std::function<std::unique_ptr<CameraStreamPlayer>()>;

// The stand-in for a real player: one still frame naming the camera and the definition, as
// large as that definition's picture.
class StillFramePlayer final : public CameraStreamPlayer {
public:
    static constexpr QSize kStandard{640, 360};
    static constexpr QSize kHigh{1280, 720};

    void open(const CameraStreamSource& source) override;
    void close() override;
    QImage frame() const override { return frame_; }

    static CameraStreamPlayerMaker maker();

private:
    QImage frame_;
};

} // namespace halvoro
