/*
 * Supplies building blocks for the program dialogs: short texts, filters over a building's items
 * and regions, an item picker, styled cards and buttons, and the ChoiceRows list. ChoiceRows
 * combines several of them: regionDropDown() picks a region, itemsIn() finds its items and
 * rowCard() frames a row. It keeps no copy of the choice; the owner's callbacks take an edit and
 * are asked for the state again in redraw(), so the rows show what the owner holds.
 */
#include "ui/scenario/program/conditions/EntryControls.h"

#include "core/model/building/Building.h"
#include "core/model/item/Item.h"
#include "core/model/item/OnOffItem.h"
#include "core/model/layout/Region.h"
#include "core/model/scenario/program/KSTimeCondition.h"
#include "ui/scenario/program/NotChangeInCertainTimeWidget.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/ClearScrollArea.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/controls/ToggleSwitch.h"
#include "ui/toolkit/pickers/ItemSelectorDialog.h"
#include "ui/toolkit/pickers/PickerDialog.h"
#include "ui/toolkit/pictures/ImageAssets.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace halvoro {
namespace {

constexpr int kChoiceRowHeight = 50;
constexpr int kChoiceRowGap = 10;
constexpr int kChoiceNameSize = 20;
constexpr int kSharedDotSide = 10;
// Highlighted toggle buttons: white on indigo.
const QColor kToggleHighlight(0x3F, 0x51, 0xB5);

QWidget* sharedItemDot() {
    auto* dot = new QWidget;
    dot->setFixedSize(kSharedDotSide, kSharedDotSide);
    dot->setObjectName(QStringLiteral("sharedDot"));
    dot->setAttribute(Qt::WA_StyledBackground);
    // The radius is half of kSharedDotSide, which makes the square a circle; change the two
    // together.
    dot->setStyleSheet(QStringLiteral("background-color: #2196F3; border-radius: 5px;"));
    return dot;
}

} // namespace

QString lessThanText(Language language) {
    return textIn(language, "کمتر از", "less than", "أقل من");
}

QString moreThanText(Language language) {
    return textIn(language, "بیشتر از", "more than", "أكثر من");
}

QString betweenText(Language language) {
    return textIn(language, "بین", "between", "بين");
}

QString andText(Language language) {
    return textIn(language, "و", "and", "و");
}

QString unknownItemText(Language language) {
    return textIn(language, "آیتم ناشناخته", "Unknown item", "Unknown item");
}

// Keeps the building's order and skips null entries. The result shares ownership of the items, so
// they stay alive as long as the list does.
std::vector<std::shared_ptr<Item>> itemsOfKind(const Building& building, ItemTypes kind) {
    std::vector<std::shared_ptr<Item>> found;
    for (const auto& item : building.items())
        if (item && item->kind() == kind) found.push_back(item);
    return found;
}

// Goes by type and not by kind, so a new class derived from OnOffItem is included without a change
// here. A null entry fails the cast and drops out.
std::vector<std::shared_ptr<Item>> switchableItems(const Building& building) {
    std::vector<std::shared_ptr<Item>> found;
    for (const auto& item : building.items())
        if (dynamic_cast<const OnOffItem*>(item.get())) found.push_back(item);
    return found;
}

// Keeps the building's order, and a region with three matching items is still listed once. Null
// regions are left out, which regionDropDown() depends on.
std::vector<std::shared_ptr<Region>>
regionsHolding(const Building& building, const std::vector<std::shared_ptr<Item>>& items) {
    std::vector<std::shared_ptr<Region>> regions;
    for (const auto& region : building.regions)
        if (region && std::any_of(items.begin(), items.end(), [&](const auto& item) {
                return item && item->regionId == region->id;
            }))
            regions.push_back(region);
    return regions;
}

std::vector<std::shared_ptr<Item>> itemsIn(const std::vector<std::shared_ptr<Item>>& items,
                                           std::int64_t regionId) {
    std::vector<std::shared_ptr<Item>> inRegion;
    for (const auto& item : items)
        if (item && item->regionId == regionId) inRegion.push_back(item);
    return inRegion;
}

// An entry's index equals its region's place in the list, which ChoiceRows::selectRegion() relies
// on. Nothing is skipped here, so the list must hold no null.
CentredComboBox* regionDropDown(const std::vector<std::shared_ptr<Region>>& regions,
                                const std::shared_ptr<Region>& selected) {
    auto* selector = new CentredComboBox;
    for (const auto& region : regions) {
        selector->addItem(QString::fromStdString(region->name));
        selector->setItemData(selector->count() - 1, int(Qt::AlignCenter), Qt::TextAlignmentRole);
    }
    QFont font = selector->font();
    font.setPixelSize(16);
    selector->setFont(font);
    selector->setMinimumHeight(40);
    selector->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The region is found by pointer, not by id. One that is not in the list, or null, selects the
    // first entry; an empty list leaves the drop-down without a selection.
    const auto at = std::find(regions.begin(), regions.end(), selected);
    selector->setCurrentIndex(at == regions.end() ? 0 : int(at - regions.begin()));
    return selector;
}

// The label function takes an item by reference, so the wrapper dereferences each pointer it is
// given: items must hold no null.
void pickItem(QWidget* from, const QString& title, std::vector<std::shared_ptr<Item>> items,
              std::function<QString(const Item&)> label,
              std::function<void(const std::shared_ptr<Item>&)> onPick, const ThemeColors& theme) {
    openDialog(
        from,
        new PickerDialog<std::shared_ptr<Item>>(
            title, std::move(items),
            [label = std::move(label)](const std::shared_ptr<Item>& item) { return label(*item); },
            std::move(onPick)),
        theme);
}

QString itemTitleText(const Item& item) {
    return QString::fromStdString(item.title());
}

QString itemNameText(const Item& item) {
    return QString::fromStdString(item.name());
}

QPushButton* rowCard(int height) {
    auto* card = new QPushButton;
    // Without a height, as high as its content.
    if (height > 0) card->setFixedHeight(height);
    card->setSizePolicy(QSizePolicy::Expanding,
                        height > 0 ? QSizePolicy::Fixed : QSizePolicy::Minimum);
    // Black at alpha 97 of 255, about 38 percent, lets the background show through the card.
    card->setStyleSheet(QStringLiteral("QPushButton { background-color: rgba(0, 0, 0, 97); "
                                       "color: white; border: none; border-radius: 12px; }"));
    return card;
}

QLabel* summaryBox(const ThemeColors& theme) {
    auto* box = new QLabel;
    box->setWordWrap(true);
    box->setAlignment(Qt::AlignCenter);
    QFont font = box->font();
    font.setPixelSize(14);
    font.setWeight(QFont::Medium);
    box->setFont(font);
    // The accent at alpha 26 of 255, about a tenth, so the text colour stays readable on it.
    const QColor tint(theme.accent.red(), theme.accent.green(), theme.accent.blue(), 26);
    box->setStyleSheet(QStringLiteral("QLabel { background-color: %1; color: %2; "
                                      "border-radius: 8px; padding: 10px; }")
                           .arg(cssColor(tint), cssColor(theme.textColor)));
    return box;
}

ChoiceCard::ChoiceCard(const char* icon, const QString& caption, const ThemeColors& theme,
                       QWidget* parent)
    : QPushButton(parent), name_(new FittedLabel(QString(), 16, theme.textColor)) {
    theme.simpleButtonStyle.applyTo(*this);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(56);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(8);
    // A name without an image gives a card with no picture, the caption then coming first.
    if (const auto image = imageNamed(icon)) {
        auto* picture = new AssetImage(*image, QSize(28, 28));
        // The picture and both labels let mouse events through, so a press on them reaches the
        // card, which is the button.
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(picture);
    }
    auto* label = new QLabel(caption);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(label);
    name_->setBold(true);
    name_->setAlignment(Qt::AlignVCenter | Qt::AlignLeading);
    name_->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(name_, 1);
}

// A press only reports its position; it does not move the highlight. The owner does that with
// highlight(), so a press it turns down leaves the old highlight in place. The stretches at both
// ends keep the buttons centred.
ToggleButtons::ToggleButtons(const QStringList& labels, std::function<void(int)> onPressed,
                             QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addStretch(1);
    for (int position = 0; position < labels.size(); ++position) {
        auto* button = new QPushButton(labels[position]);
        button->setCursor(Qt::PointingHandCursor);
        button->setMinimumHeight(36);
        connect(button, &QPushButton::clicked, this, [onPressed, position] {
            if (onPressed) onPressed(position);
        });
        buttons_.push_back(button);
        row->addWidget(button);
    }
    row->addStretch(1);
    // Gives the buttons their first style sheet, with none highlighted.
    highlight(-1);
}

// A position that no button has, such as -1, clears the highlight. The property holds the state
// that highlighted() reads back; the style sheet is only its look, so both must be set together.
void ToggleButtons::highlight(int position) {
    for (int at = 0; at < count(); ++at) {
        const bool on = at == position;
        buttons_[std::size_t(at)]->setProperty("highlighted", on);
        buttons_[std::size_t(at)]->setStyleSheet(
            QStringLiteral("QPushButton { border-radius: 12px; padding: 4px 10px; "
                           "border: 1px solid %1; background-color: %2; color: %3; }")
                .arg(cssColor(kToggleHighlight),
                     on ? cssColor(kToggleHighlight) : QStringLiteral("transparent"),
                     on ? QStringLiteral("white")
                        : cssColor(palette().color(QPalette::WindowText))));
    }
}

// Gives -1 when no button carries the highlight.
int ToggleButtons::highlighted() const {
    for (int at = 0; at < count(); ++at)
        if (buttons_[std::size_t(at)]->property("highlighted").toBool()) return at;
    return -1;
}

NotChangedSlot::NotChangedSlot(KSTimeCondition& condition, const ProgramDialogContext& context,
                               QWidget* parent)
    : QWidget(parent), condition_(condition), context_(context), layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
}

// The control takes its enabled state when it is made, so a change of state replaces it with a new
// one on the same condition. When the state is unchanged the control stays, with whatever it
// shows. A pointer to the control goes stale at a replacement. On the first call there is none
// yet, and deleting null does nothing.
void NotChangedSlot::showEnabled(bool enabled) {
    if (control_ && control_->isEnabled() == enabled) return;
    delete control_;
    control_ = new NotChangeInCertainTimeWidget(condition_, enabled, context_);
    layout_->addWidget(control_);
}

ChoiceRows::ChoiceRows(Parts parts, QWidget* parent) : QWidget(parent), parts_(std::move(parts)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    // The first region is shown at the start. Without regions selected_ stays null and fillRows()
    // makes no rows.
    if (!parts_.regions.empty()) selected_ = parts_.regions.front();
    selector_ = regionDropDown(parts_.regions, selected_);
    column->addWidget(selector_);
    auto* list = new QWidget;
    list_ = new QVBoxLayout(list);
    list_->setContentsMargins(10, 10, 10, 10);
    list_->setSpacing(kChoiceRowGap);
    list_->addStretch(1);
    column->addWidget(clearScrollArea(list), 1);
    // activated answers to a user's choice and not to setCurrentIndex(), so selectRegion() can set
    // the index without being called again.
    connect(selector_, &QComboBox::activated, this, &ChoiceRows::selectRegion);
    fillRows();
}

QComboBox* ChoiceRows::regionSelector() const {
    return selector_;
}

// The index counts in parts_.regions as well as in the drop-down; one out of range is ignored.
// Setting the drop-down matters for a call that does not come from it, and changes nothing
// otherwise.
void ChoiceRows::selectRegion(int index) {
    if (index < 0 || index >= int(parts_.regions.size())) return;
    selected_ = parts_.regions[std::size_t(index)];
    selector_->setCurrentIndex(index);
    fillRows();
}

// Deleting a card also deletes its box, name and switch and takes it out of the layout, so the raw
// pointers in rows_ must be cleared with it. A row's own handler must not call this, as it would
// delete the widget that is still sending the signal; those handlers use redraw().
void ChoiceRows::fillRows() {
    for (const ChoiceRow& row : rows_)
        delete row.card;
    rows_.clear();
    if (selected_)
        for (const auto& item : itemsIn(parts_.candidates, selected_->id)) {
            rows_.push_back(section(item));
            // Before the stretch, which keeps the rows at the top.
            list_->insertWidget(list_->count() - 1, rows_.back().card);
        }
    // section() leaves the box and the switch unset, so new rows get their state here.
    redraw();
}

ChoiceRow ChoiceRows::section(const std::shared_ptr<Item>& item) {
    ChoiceRow row{.item = item, .card = rowCard(kChoiceRowHeight)};
    auto* line = new QHBoxLayout(row.card);
    line->setContentsMargins(10, 0, 10, 0);
    line->setSpacing(5);
    row.box = new QCheckBox;
    line->addWidget(row.box);
    // The dot needs both the owner's wish for it and a shared item; otherwise row.sharedDot keeps
    // its default.
    if (parts_.sharedDot && item->shared) {
        row.sharedDot = sharedItemDot();
        line->addWidget(row.sharedDot);
    }
    row.name = new FittedLabel(QString::fromStdString(item->name()), kChoiceNameSize, Qt::white);
    row.name->setAlignment(Qt::AlignVCenter | Qt::AlignLeading);
    line->addWidget(row.name, 1);
    row.stateSwitch = new ToggleSwitch(parts_.theme.accent);
    line->addWidget(row.stateSwitch);
    const std::int64_t id = item->id;
    // Whatever the box was turned to, the row's item is the one chosen.
    connect(row.box, &QCheckBox::clicked, this, [this, id] {
        // The choice is passed on before redraw() asks for it. With 7 chosen and 9 clicked, row 7
        // loses its tick and its switch is disabled, while row 9 gains both. A click on the chosen
        // row unticks its box, and redraw() ticks it again.
        parts_.choose(id);
        redraw();
        if (parts_.changed) parts_.changed();
    });
    // setOn() gets no id: it concerns the chosen item, which holds because redraw() enables the
    // switch of the chosen row alone.
    connect(row.stateSwitch, &QAbstractButton::clicked, this, [this](bool on) {
        parts_.setOn(on);
        redraw();
        if (parts_.changed) parts_.changed();
    });
    return row;
}

void ChoiceRows::redraw() {
    // chosen() is called without a check, already during construction, so the owner must supply
    // it; changed is the callback that may be left empty.
    const std::int64_t chosen = parts_.chosen();
    for (const ChoiceRow& row : rows_) {
        const bool isChosen = row.item->id == chosen;
        row.box->setChecked(isChosen);
        // isOn() describes the chosen item, so the other rows show off whatever it returns.
        row.stateSwitch->setChecked(isChosen && parts_.isOn());
        row.stateSwitch->setEnabled(isChosen);
    }
}

} // namespace halvoro
