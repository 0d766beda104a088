#pragma once

#include "core/model/item/ItemViews.h"
#include "core/support/l10n/AppLocalizations.h"
#include "ui/toolkit/frames/DialogForm.h"

#include <QPushButton>

#include <array>
#include <functional>
#include <memory>

namespace halvoro {

class DisplaySettingsSync;
class Outlet;
struct ThemeColors;

// One icon style in the icon selector: a raised button twice as wide as high holding the style's
// on and off pictures side by side.
class ItemViewCell : public QPushButton {
    Q_OBJECT
public:
    ItemViewCell(ItemViews style, QWidget* parent = nullptr);
    ItemViews style() const { return style_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ItemViews style_;
};

// Gives an outlet one of the `ItemViews` icon styles, or takes its style away ("reset"), in the
// display settings of the outlet's building; then runs `onChanged` and closes. An outlet no
// longer in a building of the session changes nothing and only closes the dialog.
class ItemViewSelectorDialog : public DialogForm {
    Q_OBJECT
public:
    ItemViewSelectorDialog(std::shared_ptr<Outlet> outlet, DisplaySettingsSync& settings,
                           std::function<void()> onChanged, AppLocalizations texts,
                           const ThemeColors& theme, QWidget* parent = nullptr);

    // The styles in the grid's order.
    static const std::array<ItemViews, itemViewsCount>& itemViews();

    QString title() const override;
    QSizeF dialogSize(const QSizeF&) const override { return {400, 500}; }
    QList<QWidget*> leftBar() override;

    ItemViewCell* cell(ItemViews style) const { return cells_[static_cast<std::size_t>(style)]; }
    QPushButton* resetButton() const { return reset_; }

private:
    ItemViewCell* itemViewSection(ItemViews style, const ThemeColors& theme);
    void choose(ItemViews style);
    void clear();

    std::shared_ptr<Outlet> outlet_;
    DisplaySettingsSync& settings_;
    std::function<void()> onChanged_;
    AppLocalizations texts_;
    std::array<ItemViewCell*, itemViewsCount> cells_{};
    QPushButton* reset_;
    QWidget* resetBar_;
};

} // namespace halvoro
