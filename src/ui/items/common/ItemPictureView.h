#pragma once

#include "ui/toolkit/ImageAssets.h"

#include <QString>
#include <QSvgRenderer>
#include <QWidget>

#include <functional>

namespace halvoro {

// An item's tile picture chosen from its state: `pictureOf` is asked at every paint, so a
// redraw after the item changed shows the new picture. The picture keeps its proportions,
// centred.
class ItemPictureView : public QWidget {
    Q_OBJECT
public:
    ItemPictureView(std::function<ImagesList()> pictureOf, QWidget* parent = nullptr);

    // The picture the view shows now; `Device` for a view of a picture outside `ImagesList`.
    ImagesList picture() const { return pictureOf_ ? pictureOf_() : ImagesList::Device; }
    // The resource path of the picture the view shows now.
    QString path() const { return pathOf_(); }

protected:
    // A picture named by its resource path, for pictures outside `ImagesList` (an icon style's).
    struct ByPath {
        std::function<QString()> pathOf;
    };
    ItemPictureView(ByPath byPath, QWidget* parent = nullptr);

    void paintEvent(QPaintEvent* event) override;

private:
    std::function<ImagesList()> pictureOf_;
    std::function<QString()> pathOf_;
    // Loaded again only when the picture changes: a tile repaints far more often than that.
    QString loaded_;
    QSvgRenderer renderer_;
};

} // namespace halvoro
