#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace halvoro {

// The picture of a gas sensor (grey top with a vent, the gas's colour below with its name) over
// the reading, all scaled to the space it gets. It shows what it is given and judges nothing.
class GasSensorWidget : public QWidget {
public:
    struct Scales {
        double s1 = 1;
        double s2 = 1;
        double s3 = 1.1;
        friend bool operator==(const Scales&, const Scales&) = default;
    };
    // The scale factors of a space whose shortest side is `shortestSide` (infinite or not a
    // number: unbounded).
    static Scales scalesFor(double shortestSide);

    GasSensorWidget(const QString& label, const QColor& color, const QString& value,
                    QWidget* parent = nullptr);

    // The reading drawn from the next paint on.
    void setValue(const QString& value) { value_ = value; }
    const QString& value() const { return value_; }
    const QString& label() const { return label_; }
    const QColor& color() const { return color_; }

    // Where the picture and the reading go in the current size.
    QRectF pictureRect() const;
    QRectF valueRect() const;

    QSize sizeHint() const override { return {120, 120}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Scales scales() const;

    QString label_;
    QColor color_;
    QString value_;
};

} // namespace halvoro
