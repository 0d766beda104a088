#pragma once

#include "ui/toolkit/pictures/ImageAssets.h"

#include <QString>
#include <QSvgRenderer>
#include <QWidget>

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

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
    // The picture at `path`, read and parsed the first time the view shows it; the view's child.
    QSvgRenderer& rendererOf(const QString& path);

    std::function<ImagesList()> pictureOf_;
    std::function<QString()> pathOf_;
    // Every picture the view has shown, kept parsed: an item switches between a few pictures
    // (a light on and off) at each report of its board, and parsing one again at each paint
    // made a building page of lights stall under a stream of reports.
    std::vector<std::pair<QString, QSvgRenderer*>> renderers_;
};

// The tile of a kind whose tile is a picture alone: `Picture`, the kind's picture function (of
// the item, giving an `ImagesList` or the resource path of a picture outside it) asked at every
// paint, or the one picture the kind always shows. Each kind names its own, e.g.
// `using DimmerView = KindPicture<Dimmer, dimmerPicture>;`.
template <class Kind, auto Picture> class KindPicture : public ItemPictureView {
    static constexpr bool kFixed = std::is_same_v<std::remove_cv_t<decltype(Picture)>, ImagesList>;

public:
    explicit KindPicture(const Kind& item, QWidget* parent = nullptr)
        : ItemPictureView(source(item), parent) {}
    // A picture that never changes needs no item.
    explicit KindPicture(QWidget* parent = nullptr) requires kFixed
        : ItemPictureView([] { return Picture; }, parent) {}

private:
    static auto source([[maybe_unused]] const Kind& item) {
        if constexpr (kFixed)
            return std::function<ImagesList()>([] { return Picture; });
        else if constexpr (std::is_same_v<decltype(Picture(item)), QString>)
            return ByPath{[&item] { return Picture(item); }};
        else
            return std::function<ImagesList()>([&item] { return Picture(item); });
    }
};

} // namespace halvoro
