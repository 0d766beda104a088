#pragma once

#include <QFont>
#include <QLabel>
#include <QMargins>
#include <QString>

#include <utility>
#include <vector>

namespace halvoro {

// A label whose lines wrap and whose height for a width is laid out once: a plain label lays
// its text out again each time a layout asks, and nested rows ask for the same widths many
// times over while a screen is placed. Asked again after its text, font or margins change, it
// lays the text out anew.
class WrappedLabel : public QLabel {
    Q_OBJECT
public:
    explicit WrappedLabel(const QString& text = {}, QWidget* parent = nullptr);

    int heightForWidth(int width) const override;

private:
    // What the text's layout depends on, beside the width.
    struct Shape {
        QString text;
        QFont font;
        QMargins margins;
        int margin = 0;
        int indent = 0;
        Qt::Alignment alignment;
        bool wordWrap = false;
        bool operator==(const Shape&) const = default;
    };
    Shape shape() const;

    mutable Shape laidOut_;
    // The last few widths asked and their heights.
    mutable std::vector<std::pair<int, int>> heights_;
};

} // namespace halvoro
