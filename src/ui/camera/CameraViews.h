#pragma once

#include "core/model/camera/CameraRegion.h"
#include "ui/camera/CameraStreamPlayer.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/frames/DialogRoute.h"

#include <QPointF>
#include <QTransform>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>

class QLabel;

namespace halvoro {

class Building;
class Camera;
class LineIconButton;
class ToggleSwitch;

// A camera's picture on a rounded card, zoomed and panned with the usual gestures: the wheel or
// a pinch zooms about the pointer, a drag pans. The picture always covers the card: the zoom
// stays between 1 and 4 and a pan stops at the picture's edges.
class ZoomablePicture : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kMinScale = 1;
    static constexpr qreal kMaxScale = 4;

    ZoomablePicture(QColor card, QWidget* parent = nullptr);
    void setFrame(const QImage& frame);
    const QImage& frame() const { return frame_; }
    const QTransform& transformation() const { return transform_; }
    qreal scale() const { return transform_.m11(); }
    // Zooms by `factor` about `anchor` (in the card's coordinates).
    void zoomBy(qreal factor, QPointF anchor);
    void panBy(QPointF delta);
    void resetTransformation();

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void keepCovered();

    QColor card_;
    QImage frame_;
    QTransform transform_;
    std::optional<QPointF> dragFrom_;
};

// The controls over a picture: the definition switch with its "HD" caption, the reset of the
// zoom and the full-screen button (in or out), placed on the picture's edges.
struct CameraControls {
    ToggleSwitch* definition = nullptr;
    LineIconButton* reset = nullptr;
    LineIconButton* screen = nullptr;
};

// One camera of a region: its 16:9 picture with zoom, the switch between standard and high
// definition, the reset of the zoom and, when the screen was not in portrait as the view was
// made, the button that opens the same picture full screen.
class CameraView : public QWidget {
    Q_OBJECT
public:
    CameraView(std::shared_ptr<Building> building, CameraRegion link, bool portrait,
               const ThemeColors& theme, CameraStreamPlayerMaker makePlayer,
               QWidget* parent = nullptr);
    ~CameraView() override;

    // Whether the screen of `window` stands higher than wide.
    static bool screenIsPortrait(const QWidget* window);

    bool highDefinition() const { return highDefinition_; }
    std::int64_t preparedId() const { return preparedId_; }
    int preparations() const { return preparations_; }
    ZoomablePicture& picture() const { return *picture_; }
    const CameraControls& controls() const { return controls_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width * 9 / 16; }
    QSize sizeHint() const override { return {480, 270}; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void videoPlayer();
    void prepareCamera(const CameraRegion& link);
    void changeCamera(const CameraRegion& link);
    void fullscreenCamera(const CameraRegion& link);
    void place();
    std::shared_ptr<const Camera> camera() const;

    std::shared_ptr<Building> building_;
    CameraRegion link_;
    bool portrait_;
    bool highDefinition_ = false;
    std::int64_t preparedId_ = 0;
    int preparations_ = 0;
    ThemeColors theme_;
    CameraStreamPlayerMaker makePlayer_;
    std::unique_ptr<CameraStreamPlayer> player_;
    ZoomablePicture* picture_ = nullptr;
    QWidget* definitionRow_ = nullptr;
    CameraControls controls_;
};

// The picture of a camera over the whole window, behind it the window blurred: its own zoom and
// its own definition switch (starting from the card's), the reset and the way out.
class CameraFullScreenDialog : public DialogFrame {
    Q_OBJECT
public:
    static constexpr qreal kBlur = 10;

    CameraFullScreenDialog(std::shared_ptr<const Camera> camera, CameraRegion link,
                           bool highDefinition, const ThemeColors& theme,
                           const CameraStreamPlayerMaker& makePlayer, QWidget* parent = nullptr);
    ~CameraFullScreenDialog() override;

    QRect placement(QSize area) const override;
    bool highDefinition() const { return highDefinition_; }
    ZoomablePicture& picture() const { return *picture_; }
    const CameraControls& controls() const { return controls_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void prepareCamera();

    std::shared_ptr<const Camera> camera_;
    CameraRegion link_;
    bool highDefinition_;
    std::unique_ptr<CameraStreamPlayer> player_;
    ZoomablePicture* picture_ = nullptr;
    QWidget* definitionRow_ = nullptr;
    CameraControls controls_;
};

} // namespace halvoro
