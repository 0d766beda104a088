#pragma once

#include <QPushButton>

namespace halvoro {

// A push button with an icon and a text that keeps the two together in its middle in a
// right-to-left window too. A style-sheet rule lays the label out for the button's direction
// already, and a painter that starts in the window's right-to-left direction would mirror the
// text's alignment once more, pushing the text to the far edge away from its icon.
class IconTextButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace halvoro
