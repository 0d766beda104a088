#pragma once

#include "core/support/l10n/AppLocalizations.h"
#include "ui/toolkit/frames/DialogForm.h"

#include <QColor>

#include <array>
#include <cstdint>
#include <functional>

class QAbstractButton;
class QPushButton;

namespace halvoro {

class Building;
class DisplaySettingsSync;
class Region;

// Gives a region one of sixteen fixed colours, or takes its colour away, in the building's display
// settings; then runs `onChanged` and closes. The current colour is not marked.
class RegionColorSelector : public DialogForm {
public:
    // The shade 900 of the Material hues, in the grid's order.
    static constexpr std::array<std::uint32_t, 16> kColors = {
        0xFFB71C1C, 0xFF880E4F, 0xFF4A148C, 0xFF311B92, 0xFF1A237E, 0xFF0D47A1,
        0xFF01579B, 0xFF006064, 0xFF004D40, 0xFF1B5E20, 0xFF33691E, 0xFF827717,
        0xFFF57F17, 0xFFFF6F00, 0xFFE65100, 0xFFBF360C};

    RegionColorSelector(const Region& region, Building& building, DisplaySettingsSync& settings,
                        std::function<void()> onChanged, AppLocalizations texts,
                        QWidget* parent = nullptr);

    QString title() const override;
    QSizeF dialogSize(const QSizeF&) const override { return {400, 500}; }
    QList<QWidget*> leftBar() override;

    QAbstractButton* colorButton(int index) const { return buttons_[index]; }
    QPushButton* resetButton() const { return reset_; }

private:
    void choose(std::uint32_t argb);
    void clear();

    std::int64_t regionId_;
    Building& building_;
    DisplaySettingsSync& settings_;
    std::function<void()> onChanged_;
    AppLocalizations texts_;
    std::array<QAbstractButton*, 16> buttons_{};
    QPushButton* reset_;
    QWidget* resetBar_;
};

} // namespace halvoro
