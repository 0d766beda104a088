#pragma once

#include "ui/toolkit/pictures/ImageAssets.h"

#include <QWidget>

#include <optional>

namespace halvoro {

class Curtain;
class HorizontalDoorAnimation;
class ItemPictureView;

// A curtain's picture at the frame its run has reached: the axis's picture of that number. A
// sliding gate (horizontal door) shows its own animation instead, which a tap plays.
std::optional<ImagesList> curtainPicture(const Curtain& curtain);

// The curtain's tile, 10 pixels in from its edges; it reads the curtain at each paint.
class CurtainView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMargin = 10;

    explicit CurtainView(const Curtain& curtain, QWidget* parent = nullptr);

    // The picture shown; none for a sliding gate.
    std::optional<ImagesList> picture() const;
    // The sliding gate's animation; null for other curtains.
    HorizontalDoorAnimation* animation() const { return animation_; }

private:
    ItemPictureView* frames_ = nullptr;
    HorizontalDoorAnimation* animation_ = nullptr;
};

} // namespace halvoro
