#pragma once

#include <QColor>
#include <QWidget>

#include <array>

class QSlider;

namespace halvoro {

// Three sliders for the red, green and blue of a colour, top to bottom, each 0 to 255 in steps
// of one with its active track in its own pure colour. They run left to right, 0 at the left,
// in every language.
class RgbSliders : public QWidget {
    Q_OBJECT
public:
    enum Channel { Red, Green, Blue };

    explicit RgbSliders(const QColor& initial, QWidget* parent = nullptr);

    // Moves the sliders without telling anyone; a slider the user holds stays where it is.
    void setColor(const QColor& color);
    QSlider* slider(Channel channel) const { return sliders_[std::size_t(channel)]; }
    // `base` with the three channels of the sliders; its alpha stays.
    QColor applied(QColor base) const;

Q_SIGNALS:
    // While a slider moves, and when it is set by a press on its track or a key.
    void moved(RgbSliders::Channel channel, int value);
    // The user let a slider go, or moved it by a key or a press on its track.
    void released(RgbSliders::Channel channel, int value);

private:
    std::array<QSlider*, 3> sliders_;
};

} // namespace halvoro
