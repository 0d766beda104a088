#pragma once

#include <QWidget>

class QVariantAnimation;

namespace halvoro {

// The picture of a sliding gate, drawn as vectors stretched over the whole widget: one play
// of kPlayMs slides the gate open and shut again. It rests at its first frame (shut); a tap
// plays it once from the start and goes no further than this widget.
class HorizontalDoorAnimation : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPlayMs = 5000;

    explicit HorizontalDoorAnimation(QWidget* parent = nullptr);

    // How far the play has gone, 0 to 1.
    qreal progress() const;
    bool playing() const;
    // How far the gate stands open at `progress`, 0 (shut) to 1: open at mid-play.
    static qreal openingAt(qreal progress);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QVariantAnimation* play_;
};

} // namespace halvoro
