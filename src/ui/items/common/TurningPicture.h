#pragma once

#include "ui/toolkit/pictures/ImageAssets.h"

#include <QPointer>
#include <QSvgRenderer>
#include <QWidget>

#include <cstdint>
#include <optional>

class QVariantAnimation;

namespace halvoro {

// A picture that turns about its centre, as a fan does: one turn in `turnMs`, repeated. The
// animation exists only while the picture shows, so a hidden tile costs nothing.
class TurningPicture : public QWidget {
    Q_OBJECT
public:
    explicit TurningPicture(ImagesList image, QWidget* parent = nullptr);

    // Starts from the start position when it stands still; stops where it is when it turns.
    void setTurning(bool turning);
    // Starts again from the start position when `turning`, else stops where it is.
    void restart(bool turning);
    void setTurnMs(int turnMs);
    void setImage(ImagesList image);
    bool turning() const { return turning_; }
    int turnMs() const { return turnMs_; }
    double angle() const { return angle_; }
    ImagesList image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void run();

    ImagesList image_;
    QSvgRenderer renderer_;
    QPointer<QVariantAnimation> animation_;
    bool turning_ = false;
    int turnMs_ = 1000;
    double angle_ = 0;
};

// What a state asks of a fan: 1 runs it, 0 stops it, any other value leaves it as it is.
std::optional<bool> runningOf(std::int64_t state);

} // namespace halvoro
