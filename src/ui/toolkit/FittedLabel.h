#pragma once

#include <QWidget>

namespace halvoro {

// One line of text at a given pixel size, scaled down to fit its width and never up, centred.
class FittedLabel : public QWidget {
    Q_OBJECT
public:
    FittedLabel(const QString& text, int pixelSize, const QColor& colour,
                QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
    // The pixel size the text is drawn at in the current width.
    qreal fittedPixelSize() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont fontAt(qreal pixelSize) const;

    QString text_;
    int pixelSize_;
    QColor colour_;
};

} // namespace halvoro
