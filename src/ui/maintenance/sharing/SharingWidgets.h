#pragma once

#include <QString>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QWidget;

namespace halvoro {

class Item;
class ItemPresenter;
struct ThemeColors;

// A label of the sharing dialogs in the theme's text colour, wrapping.
QLabel* sharingLabel(const QString& text, const ThemeColors& theme, int pixelSize);
// The 50 by 50 thumbnail of `item`; empty space of that size without one.
QWidget* sharingThumbnail(const std::shared_ptr<Item>& item, const ItemPresenter& presenter);
// A list row: `leading` (may be null), a title over a subtitle, then `trailing` (may be null).
QWidget* sharingRow(QWidget* leading, const QString& title, const QString& subtitle,
                    QWidget* trailing, const ThemeColors& theme);
// A full-width tile with the add icon and `text`, running `action` when pressed.
QPushButton* sharingAddTile(const QString& text, const ThemeColors& theme,
                            std::function<void()> action);

} // namespace halvoro
