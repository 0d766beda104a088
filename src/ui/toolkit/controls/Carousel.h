#pragma once

#include <QWidget>

#include <vector>

class QVariantAnimation;

namespace halvoro {

// A row of slides that moves on to the next by itself and wraps round after the last, without
// end: the slide in front in the middle, its neighbours peeking in at the sides (the next one at
// the side where a line ends). Pressing on it holds the advance until the press ends; it runs
// only while shown. Its motion runs on the animation clock.
class Carousel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAdvanceMs = 4000;
    static constexpr int kSlideMs = 800;

    // Each slide `slideWidth` wide, as high as the carousel.
    explicit Carousel(int slideWidth, QWidget* parent = nullptr, int advanceMs = kAdvanceMs,
                      int slideMs = kSlideMs);

    // Replaces the slides (the carousel takes them), starting again at the first.
    void setSlides(std::vector<QWidget*> slides);
    int slideCount() const { return int(slides_.size()); }
    // The slide in front (during a move, the one it leaves).
    int current() const;
    QWidget* slide(int index) const { return slides_.at(std::size_t(index)); }
    bool paused() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void holdPresses(QWidget* widget);
    void run();
    // The front slide's place: its index plus how far the move to the next has gone.
    double position() const;
    void place();

    int slideWidth_;
    int advanceMs_;
    int slideMs_;
    std::vector<QWidget*> slides_;
    // One period: the wait, then the move; looping for ever, one slide a loop.
    QVariantAnimation* motion_;
    bool pressed_ = false;
};

} // namespace halvoro
