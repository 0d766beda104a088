#pragma once

#include <QColor>
#include <QSvgRenderer>
#include <QWidget>

#include <optional>

namespace halvoro {

class Rgb;

// The RGB light's tile picture, read from the light at each paint: while it is on (state 1),
// the disc wholly in its colour; over it, always, the colour ring.
class RgbView : public QWidget {
    Q_OBJECT
public:
    explicit RgbView(const Rgb& light, QWidget* parent = nullptr);

    // The colour of the disc under the ring; none while the light is not on.
    std::optional<QColor> disc() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const Rgb& light_;
    QSvgRenderer circle_;
    QSvgRenderer ring_;
};

} // namespace halvoro
