#pragma once

#include "ui/toolkit/ImageAssets.h"

#include <QSvgRenderer>
#include <QWidget>

#include <functional>
#include <optional>

namespace halvoro {

// An item's tile picture chosen from its state: `pictureOf` is asked at every paint, so a
// redraw after the item changed shows the new picture. The picture keeps its proportions,
// centred.
class ItemPictureView : public QWidget {
    Q_OBJECT
public:
    ItemPictureView(std::function<ImagesList()> pictureOf, QWidget* parent = nullptr);

    // The picture the view shows now.
    ImagesList picture() const { return pictureOf_(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<ImagesList()> pictureOf_;
    // Loaded again only when the picture changes: a tile repaints far more often than that.
    std::optional<ImagesList> loaded_;
    QSvgRenderer renderer_;
};

} // namespace halvoro
