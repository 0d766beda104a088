#pragma once

#include <QPushButton>

namespace halvoro {

// A button whose content is a layout of its own widgets (an icon, lines that wrap, switches): it
// is as large as that layout asks at the width it is given, where a push button would keep the
// height of its own one line and cut what wraps.
class LayoutButton : public QPushButton {
    Q_OBJECT
public:
    explicit LayoutButton(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
};

} // namespace halvoro
