#pragma once

#include "core/model/building/Building.h"
#include "core/model/item/Item.h"
#include "core/support/l10n/Language.h"

#include <QPushButton>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLabel;

namespace halvoro {

class CentredComboBox;
class FittedLabel;
class KSTimeCondition;
class NotChangeInCertainTimeWidget;
class Region;
class ToggleSwitch;
struct ProgramDialogContext;
struct ThemeColors;

// The controls that the program's condition and action dialogs share.

// The comparisons the measuring kinds offer, the conjunction of a range, and what a dialog shows
// for an item it cannot find.
QString lessThanText(Language language);
QString moreThanText(Language language);
QString betweenText(Language language);
QString andText(Language language);
QString unknownItemText(Language language);

// The items of `building` made as `kind`, in item order.
std::vector<std::shared_ptr<Item>> itemsOfKind(const Building& building, ItemTypes kind);
// The switchable items of `building` (lights and fans), own and shared, in item order.
std::vector<std::shared_ptr<Item>> switchableItems(const Building& building);

// The regions of `building`, in its order, where some item of `items` lies.
std::vector<std::shared_ptr<Region>>
regionsHolding(const Building& building, const std::vector<std::shared_ptr<Item>>& items);
// The items of `items` in the region `regionId`, in their order.
std::vector<std::shared_ptr<Item>> itemsIn(const std::vector<std::shared_ptr<Item>>& items,
                                           std::int64_t regionId);
// A drop-down as wide as its place listing `regions` by name, on `selected` (none: the first).
CentredComboBox* regionDropDown(const std::vector<std::shared_ptr<Region>>& regions,
                                const std::shared_ptr<Region>& selected);

// Opens a list of `items` over `from`, titled `title`, each shown by `label`; `onPick` gets the
// item picked once the list has closed.
void pickItem(QWidget* from, const QString& title, std::vector<std::shared_ptr<Item>> items,
              std::function<QString(const Item&)> label,
              std::function<void(const std::shared_ptr<Item>&)> onPick, const ThemeColors& theme);
// An item's `title()` and `name()`, as the pickers list them.
QString itemTitleText(const Item& item);
QString itemNameText(const Item& item);

// A row of a dialog's list: a button `height` high (0: as high as its content) in white on black at
// 38 %, with corners of 12, whose own press does nothing (its controls answer).
QPushButton* rowCard(int height);
// A centred sentence in 14-point medium type on the accent at 10 %: what the dialog will watch.
QLabel* summaryBox(const ThemeColors& theme);
// A card that opens a choice: `icon` (a picture of the application, by name), `caption` and the
// chosen thing's name in bold, which `name()` sets.
class ChoiceCard : public QPushButton {
    Q_OBJECT
public:
    ChoiceCard(const char* icon, const QString& caption, const ThemeColors& theme,
               QWidget* parent = nullptr);
    FittedLabel* name() const { return name_; }

private:
    FittedLabel* name_;
};

// Buttons side by side, one of them highlighted (white on indigo); pressing one tells its
// position, and the dialog highlights what its record then holds.
class ToggleButtons : public QWidget {
    Q_OBJECT
public:
    ToggleButtons(const QStringList& labels, std::function<void(int)> onPressed,
                  QWidget* parent = nullptr);
    QPushButton* button(int position) const { return buttons_.at(std::size_t(position)); }
    int count() const { return int(buttons_.size()); }
    // Highlights the button at `position` alone; none for a position without a button.
    void highlight(int position);
    // The highlighted position; -1 for none.
    int highlighted() const;

private:
    std::vector<QPushButton*> buttons_;
};

// The place of the not-changed-within control of a state kind's trigger: the control, made anew
// whenever it turns enabled or disabled (a disabled control keeps its box disabled).
class NotChangedSlot : public QWidget {
    Q_OBJECT
public:
    NotChangedSlot(KSTimeCondition& condition, const ProgramDialogContext& context,
                   QWidget* parent = nullptr);
    // Shows the control, enabled or not.
    void showEnabled(bool enabled);
    NotChangeInCertainTimeWidget* control() const { return control_; }

private:
    KSTimeCondition& condition_;
    const ProgramDialogContext& context_;
    QBoxLayout* layout_;
    NotChangeInCertainTimeWidget* control_ = nullptr;
};

// One row of a choice of one item: its tick box, its name (with a blue dot before a shared item
// where asked) and the switch of the state watched.
struct ChoiceRow {
    std::shared_ptr<Item> item;
    QPushButton* card = nullptr;
    QCheckBox* box = nullptr;
    QWidget* sharedDot = nullptr;
    FittedLabel* name = nullptr;
    ToggleSwitch* stateSwitch = nullptr;
};

// The choice of one item of a region and of the state it is in: a drop-down of `regions` over the
// rows of the candidates in the selected one (the first when it opens). Ticking a row's box
// (clearing it too) chooses its item; only the chosen item's switch is enabled and shows the
// state, the others show off. Every change goes into the record through the accessors, and then
// `changed` runs.
class ChoiceRows : public QWidget {
    Q_OBJECT
public:
    struct Parts {
        const ThemeColors& theme;
        std::vector<std::shared_ptr<Region>> regions;
        std::vector<std::shared_ptr<Item>> candidates;
        std::function<std::int64_t()> chosen;
        std::function<void(std::int64_t)> choose;
        std::function<bool()> isOn;
        std::function<void(bool)> setOn;
        bool sharedDot = false;
        std::function<void()> changed{};
    };
    explicit ChoiceRows(Parts parts, QWidget* parent = nullptr);

    QComboBox* regionSelector() const;
    const std::shared_ptr<Region>& selectedRegion() const { return selected_; }
    void selectRegion(int index);
    const std::vector<ChoiceRow>& rows() const { return rows_; }
    // The record's item now; 0 for none.
    std::int64_t chosenId() const { return parts_.chosen(); }
    // Shows the record as it is now.
    void redraw();

private:
    void fillRows();
    ChoiceRow section(const std::shared_ptr<Item>& item);

    Parts parts_;
    std::shared_ptr<Region> selected_;
    CentredComboBox* selector_ = nullptr;
    QBoxLayout* list_ = nullptr;
    std::vector<ChoiceRow> rows_;
};

} // namespace halvoro
