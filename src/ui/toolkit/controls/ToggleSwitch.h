#pragma once

#include <QAbstractButton>
#include <QColor>

namespace halvoro {

// An on/off switch: a rounded track with a round thumb at the end for on. On, the track is
// filled in `accent` and the thumb drawn in the ink that reads on it; off, the track is only
// outlined, its thumb smaller, both in the palette's secondary text colour.
class ToggleSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit ToggleSwitch(QColor accent, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor accent_;
};

} // namespace halvoro
