/*
 * Edits one row of a remote in place, through a reference to the editor's own data. Four toggles
 * set the row's alignment, and a list below shows each group with a button that removes it. Both
 * paths change the row first and then call onChanged_, so the callback already sees the new state.
 * The dialog keeps itself in step separately: fillIsSelected restyles the toggles from the row's
 * alignment, and showLayers rebuilds the list from its groups.
 */
#include "ui/remote/IRRowSettingDialog.h"

#include "ui/remote/RemoteDialogParts.h"
#include "ui/remote/layouts/KeyGroupView.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/ClearScrollArea.h"
#include "ui/toolkit/controls/RoundedPanel.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace halvoro {

namespace {

constexpr int kRowToggleHeight = 36;
constexpr int kRowLayerHeight = 60;
constexpr int kRowDeleteSide = 24;
const QColor kRowToggleSelectedFill(211, 47, 47);

BaseDialogStructure::Options rowSettingFrame(Language language) {
    BaseDialogStructure::Options options;
    options.title = textIn(language, "تنظیمات سطر", "Row settings", "Row settings");
    return options;
}

// The texts stand in the same order as the alignments in alignOf, and the two tables must change
// together. The index is not checked here and must be below 4.
QString rowToggleText(std::size_t index, Language language) {
    static constexpr const char* kPersian[] = {"راست", "وسط", "بین", "چپ"};
    static constexpr const char* kEnglish[] = {"right", "center", "between", "left"};
    return textIn(language, kPersian[index], kEnglish[index], kEnglish[index]);
}

QString rowToggleStyle(bool selected, const ThemeColors& theme) {
    return selected ? QStringLiteral("QPushButton { background: %1; color: white; border: none; "
                                     "border-radius: 6px; padding: 4px; }")
                          .arg(kRowToggleSelectedFill.name())
                    : QStringLiteral("QPushButton { background: transparent; color: %1; "
                                     "border: 1px solid %2; border-radius: 6px; padding: 4px; }")
                          .arg(theme.textColor.name(), theme.outline.name());
}

} // namespace

// Languages other than English read the table as it stands. Index 0, the right toggle, gives start
// there; in English it is swapped to end, which is again the right side. Center and between are
// the same both ways. An index past the last toggle counts as the last, so 7 is read as 3.
URRowAlign IRRowSettingDialog::alignOf(std::size_t index, Language language) {
    static constexpr URRowAlign kRightToLeft[kToggles] = {
        URRowAlign::start, URRowAlign::center, URRowAlign::spaceBetween, URRowAlign::end};
    const URRowAlign align = kRightToLeft[std::min(index, kToggles - 1)];
    if (language != Language::English) return align;
    if (align == URRowAlign::start) return URRowAlign::end;
    if (align == URRowAlign::end) return URRowAlign::start;
    return align;
}

// Theme is kept by reference, like row, because the toggles and the list are styled again after
// each change; it too must outlive the dialog.
IRRowSettingDialog::IRRowSettingDialog(URRow& row, std::function<void()> onChanged,
                                       const ThemeColors& theme, Language language)
    : BaseDialogStructure(new QWidget, rowSettingFrame(language), theme), row_(row),
      onChanged_(std::move(onChanged)), theme_(theme), language_(language) {
    auto* column = new QVBoxLayout(content());
    column->setContentsMargins(12, 4, 12, 12);
    auto* arrangement =
        new QLabel(textIn(language, "نحوه چینش سطر ", "Row Arrangement", "Row Arrangement") +
                   QStringLiteral(" : "));
    column->addWidget(arrangement);
    auto* toggles = new QWidget;
    auto* line = new QHBoxLayout(toggles);
    line->setContentsMargins(0, 0, 0, 0);
    // Right to left in every language: the toggles stand where they put the groups.
    toggles->setLayoutDirection(Qt::RightToLeft);
    for (std::size_t index = 0; index < kToggles; ++index) {
        auto* toggle = new QPushButton(rowToggleText(index, language));
        toggle->setFixedHeight(kRowToggleHeight);
        connect(toggle, &QPushButton::clicked, this, [this, index] { changeAlign(index); });
        line->addWidget(toggle);
        toggles_[index] = toggle;
    }
    column->addWidget(toggles);
    column->addWidget(leadingLabel(textIn(language, "لایه ها", "Layers", "Layers"), language));
    layerList_ = new QWidget;
    layers_ = new QVBoxLayout(layerList_);
    layers_->setContentsMargins(0, 0, 0, 0);
    column->addWidget(clearScrollArea(layerList_), 1);
    // These two come last: one styles the buttons stored in toggles_, the other fills layers_.
    // Neither calls onChanged_, so opening the dialog does not report a change.
    fillIsSelected();
    showLayers();
}

void IRRowSettingDialog::changeAlign(std::size_t index) {
    row_.align = alignOf(index, language_);
    fillIsSelected();
    if (onChanged_) onChanged_();
}

// The marks are derived from the row and not from the toggle pressed. In either direction the four
// toggles give four different alignments, so at most one is lit.
void IRRowSettingDialog::fillIsSelected() {
    for (std::size_t index = 0; index < kToggles; ++index) {
        isSelected_[index] = alignOf(index, language_) == row_.align;
        toggles_[index]->setStyleSheet(rowToggleStyle(isSelected_[index], theme_));
    }
}

void IRRowSettingDialog::showLayers() {
    // This also runs from the click of a delete button that sits in the list being cleared.
    // Deleting that button at once would destroy it during its own signal, so deletion waits for
    // the event loop; hiding keeps the old entries from showing meanwhile. The closing stretch has
    // no widget, hence the test.
    while (QLayoutItem* item = layers_->takeAt(0)) {
        if (QWidget* shown = item->widget()) {
            shown->hide();
            shown->deleteLater();
        }
        delete item;
    }
    deletes_.clear();
    for (std::size_t position = 0; position < row_.layouts.size(); ++position) {
        auto* entry = new QWidget;
        auto* line = new QHBoxLayout(entry);
        line->setContentsMargins(0, 0, 0, 0);
        QWidget* card = roundedPanel(theme_.fieldBackground, 10);
        card->setFixedHeight(kRowLayerHeight);
        auto* inside = new QVBoxLayout(card);
        inside->setContentsMargins(6, 6, 6, 6);
        QWidget* keys = keyGroupView(row_.layouts[position], theme_, language_, {});
        // The card's width decides, so that the delete control beside it stays in view.
        keys->setSizePolicy(QSizePolicy::Ignored, keys->sizePolicy().verticalPolicy());
        inside->addWidget(keys);
        line->addWidget(card, 1);
        // The button remembers a position, which holds only until the row changes, so the list is
        // rebuilt after each removal. With three groups, removing position 1 moves the last group
        // from 2 to 1; a button still holding 2 would be stopped by the range check.
        QToolButton* remove =
            symbolButton(Symbol::Delete, theme_.textColor, kRowDeleteSide, [this, position] {
                if (position >= row_.layouts.size()) return;
                row_.layouts.erase(row_.layouts.begin() + std::ptrdiff_t(position));
                if (onChanged_) onChanged_();
                showLayers();
            });
        line->addWidget(remove);
        layers_->addWidget(entry);
        deletes_.push_back(remove);
    }
    layers_->addStretch(1);
}

// A 360 by 640 window gives 300 by 640.
QSizeF IRRowSettingDialog::dialogSize(QSizeF window) {
    return windowShareAtMost(window, 1.0, {300, 800});
}

QRect IRRowSettingDialog::placement(QSize area) const {
    return placed(area, dialogSize(area));
}

} // namespace halvoro
