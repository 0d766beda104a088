#pragma once

#include "ui/items/common/FollowsItems.h"

#include <QWidget>

namespace halvoro {

class ItemPictureView;
class TurningPicture;
class Wac;

// An evaporative cooler's tile: its body, wet while the pump runs, and over it the fan, which
// turns once a second at high speed and once in two at low speed while the cooler is on.
class WacView : public FollowsItems<QWidget> {
    Q_OBJECT
public:
    explicit WacView(const Wac& cooler, QWidget* parent = nullptr);

    ItemPictureView* body() const { return body_; }
    TurningPicture* fan() const { return fan_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void redraw() override;

    const Wac& cooler_;
    ItemPictureView* body_;
    TurningPicture* fan_;
};

} // namespace halvoro
