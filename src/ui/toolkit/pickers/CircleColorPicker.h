#pragma once

#include <QColor>
#include <QSize>
#include <QWidget>

class QPainter;

#include <functional>
#include <optional>

namespace halvoro {

class HuePicker;
class LightnessSlider;

// A colour picker of a hue ring with a draggable thumb, a preview disc in the middle and a
// lightness slider below. The colour is HSL(hue, 1, lightness): the saturation of the starting
// colour is dropped. Every change of hue or lightness is reported while the user drags; nothing
// is reported at creation.
class CircleColorPicker : public QWidget {
public:
    struct Options {
        std::function<void(const QColor&)> onChanged = {};
        // The ring's box; the picker is 70 taller for the slider.
        QSize size = {280, 280};
        // Half the painted ring's width.
        double strokeWidth = 4;
        double thumbSize = 36;
        QColor initialColor = QColor(0xFFFF0000);
    };
    explicit CircleColorPicker(Options options, QWidget* parent = nullptr);

    // The HSL hue (degrees) and lightness of `initialColor`.
    double initialHue() const;
    double initialLightness() const;

    double hue() const { return hue_; }
    double lightness() const { return lightness_; }
    QColor color() const;
    // Both are held within their bounds (0 to 360, 0 to 1) and reported when they change.
    void setHue(double degrees);
    void setLightness(double lightness);

    HuePicker* huePicker() const { return ring_; }
    LightnessSlider* lightnessSlider() const { return slider_; }

    QSize sizeHint() const override;

private:
    void onColorChanged();

    Options options_;
    double hue_;
    double lightness_;
    HuePicker* ring_;
    QWidget* preview_;
    LightnessSlider* slider_;
};

// The round thumb: a white disc with a soft shadow holding a disc of `color` 6 smaller.
void paintThumb(QPainter& painter, const QRectF& box, const QColor& color, double scale);

// Shrinks a thumb while it is dragged, over 50 ms each way.
class ThumbPress {
public:
    explicit ThumbPress(QWidget* owner);
    double scale() const { return scale_; }
    void press();
    void release();

private:
    void animateTo(double target);

    QWidget* owner_;
    double scale_ = 1.0;
};

// The hue ring of the picker: dragging anywhere in its box turns the thumb to the pointer's angle.
class HuePicker : public QWidget {
public:
    HuePicker(QSize box, double strokeWidth, double thumbSize, double initialHueDegrees,
              std::function<void(double)> onChanged, QWidget* parent);

    double radians() const { return radians_; }
    // The radius of the ring's centre line.
    double radius() const;
    QRectF thumbRect() const;
    double thumbScale() const { return press_.scale(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void updatePosition(const QPointF& point);

    double strokeWidth_;
    double thumbSize_;
    double radians_;
    std::function<void(double)> onChanged_;
    ThumbPress press_;
    std::optional<QPointF> pressedAt_;
    bool dragging_ = false;
};

// The lightness slider under the ring: black at the left, the pure hue at 0.4, almost white at
// the right end.
class LightnessSlider : public QWidget {
public:
    static constexpr double kThumbSize = 26;

    LightnessSlider(int width, double initialLightness, std::function<void(double)> onChanged,
                    QWidget* parent);

    void setHue(double degrees);
    double lightness() const { return lightness_; }
    QRectF thumbRect() const;
    QRectF trackRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setFromPointer(double x);

    double hue_ = 0;
    double lightness_;
    std::function<void(double)> onChanged_;
    ThumbPress press_;
    std::optional<QPointF> pressedAt_;
    bool dragging_ = false;
};

} // namespace halvoro
