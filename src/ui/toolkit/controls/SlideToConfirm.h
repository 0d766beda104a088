#pragma once

#include <QColor>
#include <QWidget>

class QVariantAnimation;

namespace halvoro {

struct ThemeColors;

// A drag-to-confirm control: a rounded bar with a knob at its start that the user drags to the
// far end. Let go beyond the threshold, the knob completes its slide and the bar turns into a
// pulsing ring around a spinner, and `confirmed` is told; let go short of it, the knob slides
// back and nothing is told. The owner ends the wait with `finish`: the ring grows over the bar,
// then the control comes back to rest, ready for the next drag and not before. It runs left to
// right in every language, as a slide to open does. It is drawn in the theme's text colour, the
// knob's arrow in the dialog's, so that it reads on either theme's dialog.
class SlideToConfirm : public QWidget {
    Q_OBJECT
public:
    enum class Phase { Resting, Dragging, Returning, Completing, Waiting, Finishing, Resetting };

    static constexpr int kBarHeight = 60;
    static constexpr int kKnob = 56;
    static constexpr int kRingMin = 60;
    static constexpr int kRingMax = 90;
    static constexpr int kSlideMs = 300;
    static constexpr int kPulseMs = 600;
    static constexpr int kGrowMs = 800;

    SlideToConfirm(const QString& label, const ThemeColors& theme, QWidget* parent = nullptr);

    Phase phase() const { return phase_; }
    QString label() const { return label_; }
    // The knob's travel from its resting place, in pixels.
    qreal knobOffset() const { return offset_; }
    QRectF knobRect() const;
    // Where the label is drawn, between the knob at rest and the bar's end.
    QRectF labelRect() const;
    // How far the knob must have travelled when let go: three quarters of the bar less 60.
    qreal threshold() const;
    // The label fades as the knob moves: 1 at rest, 0 at the far end.
    qreal labelOpacity() const;
    // Ends the wait (only while waiting): the ring grows over the bar, then the control rests.
    void finish();

    QSize sizeHint() const override { return {320, kRingMax}; }
    QSize minimumSizeHint() const override { return {4 * kKnob, kRingMax}; }

Q_SIGNALS:
    // The knob reached the far end: the wait begins.
    void confirmed();
    // Back at rest after a finish.
    void rested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRectF barRect() const;
    qreal maxOffset() const;
    // Moves the knob to `offset` over kSlideMs, then enters `then`.
    void slideKnob(qreal offset, Phase then);
    void enter(Phase phase);
    void paintBar(QPainter& painter, qreal opacity);
    void paintRing(QPainter& painter);

    QString label_;
    QColor ink_;
    QColor surface_;
    Phase phase_ = Phase::Resting;
    qreal offset_ = 0;
    // Where the finger took the knob, less the knob's offset then.
    qreal grip_ = 0;
    // The knob's slides, the ring's pulse (a full cycle in and out) and its growth (then shrink).
    QVariantAnimation* slide_;
    QVariantAnimation* pulse_;
    QVariantAnimation* grow_;
    Phase afterSlide_ = Phase::Resting;
};

} // namespace halvoro
