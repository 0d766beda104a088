#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QObject>
#include <QPixmap>
#include <QWidget>

#include <functional>
#include <memory>

class QUrl;

namespace halvoro {

class LongPress;
class NetworkImageCache;

// A card's picture as its creator has it so far: none while it loads. Every card showing it
// repaints when it changes, so a cover that arrives late needs no new card.
class MusicCardImage : public QObject {
    Q_OBJECT
public:
    explicit MusicCardImage(QPixmap pixmap = {}, QObject* parent = nullptr);

    const QPixmap& pixmap() const { return pixmap_; }
    void setPixmap(const QPixmap& pixmap);
    // Fills it from the application's image cache, with `fallback` when the picture cannot be
    // had.
    void load(NetworkImageCache& cache, const QUrl& url, const QPixmap& fallback);

Q_SIGNALS:
    void changed();

private:
    QPixmap pixmap_;
};

// How a card draws its picture: a rounded square, a circle, or faint (a fifth of its strength)
// behind the card's content. The picture covers its box, cropped where the shapes differ.
enum class MusicPictureShape { Rounded, Circle, Faint };

class MusicCardPicture : public QWidget {
    Q_OBJECT
public:
    MusicCardPicture(std::shared_ptr<MusicCardImage> image, MusicPictureShape shape, qreal radius,
                     QWidget* parent = nullptr);

    MusicPictureShape shape() const { return shape_; }
    // What it draws: empty while the cover is on its way.
    QPixmap pixmap() const;
    const MusicCardImage* image() const { return image_.get(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::shared_ptr<MusicCardImage> image_;
    MusicPictureShape shape_;
    qreal radius_;
    // The picture as last drawn, scaled and cut to its box once rather than at every paint: a
    // list of covers repaints each card at every step of a scroll.
    QPixmap drawn_;
    qint64 drawnKey_ = 0;
};

// The stand-in drawn where a card's picture or text will be while its record loads, with corners
// of `radius` (round ends when negative).
QWidget* shimmerBox(int radius);
// Whether `widget` is such a stand-in.
bool isShimmerBox(const QWidget* widget);

// Gives a plain label of a card `colour`.
void setMusicCardInk(QWidget& text, const QColor& colour);

// A card's text in at most `maxLines` lines, the last cut with an ellipsis where the rest does
// not fit; `alignment` is in reading order (leading, centred).
class MusicCardText : public QLabel {
    Q_OBJECT
public:
    MusicCardText(const QString& text, int maxLines, Qt::Alignment alignment,
                  QWidget* parent = nullptr);

    // Draws the text in `colour`, whatever the application's style sheet says of labels. Its own
    // ink rather than a style sheet of its own: a list builds cards while it scrolls, and a
    // widget's style sheet costs a polish of its own at each.
    void setInk(const QColor& colour);
    // The lines as drawn at the current width.
    QStringList shownLines() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

protected:
    void changeEvent(QEvent* event) override;

private:
    QStringList linesAt(int width) const;

    int maxLines_;
    Qt::Alignment alignment_;
    QColor ink_;
    // The lines of the last width asked: layout, size hints and every paint ask the same.
    mutable int linesWidth_ = -1;
    mutable QString linesText_;
    mutable QStringList lines_;
};

// The pressable surface of a card, drawn in `fill` with corners of `radius` (a pill when
// `radius` is negative; no surface with an invalid fill). It takes a press only when given an
// action: a held press runs `longPress`, a tap `tap`.
class MusicCardButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit MusicCardButton(QWidget* parent = nullptr);

    void setFill(const QColor& fill, qreal radius);
    // A line of `colour` around the surface; none by default.
    void setOutline(const QColor& colour);
    void setActions(std::function<void()> tap, std::function<void()> longPress);
    bool pressable() const { return tap_ || longPress_; }

protected:
    bool hitButton(const QPoint& position) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill_;
    QColor outline_;
    qreal radius_ = 0;
    std::function<void()> tap_;
    std::function<void()> longPress_;
    LongPress* hold_ = nullptr;
};

} // namespace halvoro
