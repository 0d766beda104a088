#pragma once

#include "core/model/remote/URRow.h"
#include "core/support/l10n/Language.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <array>
#include <functional>
#include <vector>

class QAbstractButton;
class QVBoxLayout;

namespace halvoro {

// Sets where a row of the remote editor gathers its groups and removes groups from it, at once
// and without asking: `onChanged` runs after every change so that the editor redraws. `row`
// must outlive the dialog (the editor stays under it).
class IRRowSettingDialog : public BaseDialogStructure {
    Q_OBJECT
public:
    // The toggles, from right to left whatever the language: right, center, between, left.
    static constexpr std::size_t kToggles = 4;

    IRRowSettingDialog(URRow& row, std::function<void()> onChanged, const ThemeColors& theme,
                       Language language);

    // The alignment the toggle at `index` gives a row in `language`: the right and left toggles
    // put the groups at the right and the left of the line, which are its start and end in a
    // right-to-left language and its end and start in English.
    static URRowAlign alignOf(std::size_t index, Language language);

    // The smaller of the window's width and 300 by the smaller of its height and 800.
    static QSizeF dialogSize(QSizeF window);
    QRect placement(QSize area) const override;

    // From right to left.
    const std::array<QAbstractButton*, kToggles>& toggles() const { return toggles_; }
    // Which toggle stands for the row's alignment now.
    const std::array<bool, kToggles>& isSelected() const { return isSelected_; }
    // One per group of the row, in its order.
    const std::vector<QAbstractButton*>& deleteButtons() const { return deletes_; }

private:
    void changeAlign(std::size_t index);
    void fillIsSelected();
    void showLayers();

    URRow& row_;
    std::function<void()> onChanged_;
    const ThemeColors& theme_;
    Language language_;
    std::array<QAbstractButton*, kToggles> toggles_{};
    std::array<bool, kToggles> isSelected_{};
    QVBoxLayout* layers_;
    QWidget* layerList_ = nullptr;
    std::vector<QAbstractButton*> deletes_;
};

} // namespace halvoro
