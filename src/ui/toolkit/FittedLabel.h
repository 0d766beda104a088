#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

#include <optional>

namespace halvoro {

// `font` made smaller, never larger, so that `text` fits on one line inside `box`.
QFont fontFittedTo(const QString& text, QFont font, const QSizeF& box);

// One line of text at a given pixel size, scaled down to fit the widget and never up.
class FittedLabel : public QWidget {
public:
    explicit FittedLabel(const QString& text = {}, int pixelSize = 20, QWidget* parent = nullptr);

    void setText(const QString& text);
    const QString& text() const { return text_; }
    void setBold(bool bold);
    // The text's colour; the palette's window text when none is given.
    void setColor(std::optional<QColor> color);
    void setAlignment(Qt::Alignment alignment);
    // The font the text is drawn with at the current size.
    QFont shownFont() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont baseFont() const;

    QString text_;
    int pixelSize_;
    bool bold_ = false;
    std::optional<QColor> color_;
    Qt::Alignment alignment_ = Qt::AlignCenter;
};

} // namespace halvoro
