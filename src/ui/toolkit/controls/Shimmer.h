#pragma once

#include <QColor>
#include <QWidget>

class QVariantAnimation;

namespace halvoro {

// Stands in for content still loading: a rounded block of `base` over which a band of `shine`
// sweeps in the line's direction, again and again, while shown. Its motion runs on the animation
// clock. A negative `radius` rounds the block's ends whole (a circle when square).
class Shimmer : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSweepMs = 1500;

    Shimmer(QColor base, QColor shine, int radius, QWidget* parent = nullptr);

    // How far the band has swept, from 0 to 1.
    double phase() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QColor base_;
    QColor shine_;
    int radius_;
    QVariantAnimation* sweep_;
};

} // namespace halvoro
