#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

#include <optional>

namespace halvoro {

// `font` made smaller, never larger, so that `text` fits on one line inside `box`.
QFont fontFittedTo(const QString& text, QFont font, const QSizeF& box);

// One line of text at a given pixel size, scaled down to fit its width and never up, centred
// unless told otherwise.
class FittedLabel : public QWidget {
    Q_OBJECT
public:
    FittedLabel(const QString& text, int pixelSize, const QColor& colour,
                QWidget* parent = nullptr);
    // In the palette's window text colour.
    explicit FittedLabel(const QString& text = {}, int pixelSize = 20, QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
    void setBold(bool bold);
    void setColor(std::optional<QColor> colour);
    void setAlignment(Qt::Alignment alignment);
    // The pixel size the text is drawn at in the current width.
    qreal fittedPixelSize() const;
    // The font the text is drawn with in the current width.
    QFont shownFont() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont fontAt(qreal pixelSize) const;

    QString text_;
    int pixelSize_;
    std::optional<QColor> colour_;
    bool bold_ = false;
    Qt::Alignment alignment_ = Qt::AlignCenter;
};

} // namespace halvoro
