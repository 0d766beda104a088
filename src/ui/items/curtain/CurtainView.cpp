#include "ui/items/curtain/CurtainView.h"

#include "core/model/items/curtain/Curtain.h"
#include "ui/items/common/ItemPictureView.h"
#include "ui/items/curtain/HorizontalDoorAnimation.h"

#include <QVBoxLayout>

namespace halvoro {

std::optional<ImagesList> curtainPicture(const Curtain& curtain) {
    if (curtain.axis == CurtainAxis::horizontal_door) return std::nullopt;
    return imageNamed(curtainAxisPicturePrefix(curtain.axis) + std::to_string(curtain.frame));
}

CurtainView::CurtainView(const Curtain& curtain, QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    if (curtain.axis == CurtainAxis::horizontal_door) {
        animation_ = new HorizontalDoorAnimation;
        layout->addWidget(animation_);
        return;
    }
    frames_ = new ItemPictureView(
        [&curtain] { return curtainPicture(curtain).value_or(ImagesList::Device); });
    layout->addWidget(frames_);
}

std::optional<ImagesList> CurtainView::picture() const {
    if (!frames_) return std::nullopt;
    return frames_->picture();
}

} // namespace halvoro
