#pragma once

#include "core/support/Json.h"
#include "ui/toolkit/controls/LongPress.h"

#include <QColor>
#include <QPushButton>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

namespace halvoro {

enum class ACMode;
struct ThemeColors;

// The pieces the IR brand database's dialogs share.

// A server record's "name" as shown ("" when it has no text there) and its "id" (none when it
// has no integer there): the server's records are read, never trusted to be whole.
QString irRecordName(const Json& record);
std::optional<std::int64_t> irRecordId(const Json& record);

// A raised button of the dialogs' plain look; `colour`, when valid, fills it (green "Worked",
// red "Not Worked").
QPushButton* irDbButton(const QString& text, const ThemeColors& theme, QColor colour = {});
// A text button of a dialog's header bar ("Add", "Save").
QPushButton* irDbHeaderButton(const QString& text, const ThemeColors& theme);
// A centred indeterminate progress indicator in a widget of its own.
QWidget* irDbProgress(const ThemeColors& theme);
// A centred text over the whole body.
QWidget* irDbNotice(const QString& text, const ThemeColors& theme);

// `button`'s taps run `onTap`; a press held long runs `onLongPress` instead, when given (a
// button without one takes a long press as a tap).
void onTapOrLongPress(QPushButton& button, std::function<void()> onTap,
                      std::function<void()> onLongPress);

// The glyph of an air-conditioner mode: cool a snowflake, dry a water drop, fan two circling
// arrows, heat a sun (and the snowflake for any other).
class ACModeGlyph : public QWidget {
public:
    ACModeGlyph(ACMode mode, QColor colour, int side, QWidget* parent = nullptr);
    ACMode mode() const { return mode_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ACMode mode_;
    QColor colour_;
};

// A button whose height is a third of its width (a brand's tile).
class WideTileButton : public QPushButton {
public:
    using QPushButton::QPushButton;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width / 3; }
    QSize sizeHint() const override { return {150, 50}; }
};

} // namespace halvoro
