/*
 * Offers the kinds of condition or action a building can use and makes a blank record of the one
 * picked. `conditionTiles` and `thenTiles` choose tiles from what the building holds, and the two
 * pickers drop those without a dialog. ProgramSelectorDialog shows the rest in a grid. A click
 * closes it first; then the tile becomes a new record through `newCondition` or `newThen`, and the
 * caller's callback receives ownership of it.
 */
#include "ui/scenario/program/ProgramSelectors.h"

#include "core/model/building/Building.h"
#include "core/model/building/SharedItem.h"
#include "core/model/item/Item.h"
#include "core/model/item/OnOffItem.h"
#include "core/model/scenario/program/ProgramKinds.h"
#include "core/model/scenario/program/SmartScenarioCondition.h"
#include "core/model/scenario/program/Then.h"
#include "ui/scenario/program/ProgramDialogContext.h"
#include "ui/scenario/program/ProgramDialogs.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/pictures/ImageAssets.h"

#include <QGridLayout>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace halvoro {
namespace {

// Serves both as the margin around the grid and as the gap between tiles.
constexpr int kSelectorInset = 10;
constexpr int kSelectorTileHeight = 130;

// The kinds of switchable items, own or shared.
constexpr ItemTypes kSwitchableKinds[] = {ItemTypes::swLight, ItemTypes::dimLight,
                                          ItemTypes::rgbLight, ItemTypes::newLight, ItemTypes::fan};

// A summary of the building gathered in one pass, so that each tile's test is a plain lookup. It
// is a snapshot: items added later are not seen.
struct BuildingKinds {
    std::set<ItemTypes> kinds;
    bool switchable = false;
    bool measuringThermostat = false;

    explicit BuildingKinds(const Building& building) {
        for (const auto& item : building.items()) {
            if (!item) continue;
            kinds.insert(item->kind());
            // Own items count as switchable by their class, whatever their kind; shared ones are
            // matched further down by type id.
            if (dynamic_cast<const OnOffItem*>(item.get())) switchable = true;
            // A thermostat that reports neither quantity has nothing to compare.
            if (item->kind() == ItemTypes::thermostat) {
                // Either quantity is enough, and an absent option counts as not reported:
                // `has_temp` 0 with `has_humidity` 1 still sets the flag. One such thermostat
                // suffices for the whole building.
                const Json* temp = item->option("has_temp");
                const Json* humidity = item->option("has_humidity");
                if ((temp && *temp == 1) || (humidity && *humidity == 1))
                    measuringThermostat = true;
            }
        }
        // Shared items affect `switchable` alone and never enter `kinds`. A building whose only
        // fan is a shared one is switchable, yet `has(ItemTypes::fan)` is false.
        for (const auto& shared : building.sharedItems)
            if (shared)
                for (const ItemTypes kind : kSwitchableKinds)
                    if (shared->itemTypeId == std::int64_t(kind)) switchable = true;
    }
    bool has(ItemTypes kind) const { return kinds.contains(kind); }
    bool remote() const {
        return has(ItemTypes::universalIrRemote) || has(ItemTypes::universalRfRemote);
    }
};

// Makes a record from a table of kinds by its class name, or returns null when no entry has that
// name. The return type is spelled out from `make` because the two returns, a made record and
// `nullptr`, would not deduce to one type.
template <typename Made, typename Kinds>
auto madeOfKind(const Kinds& kinds, std::string_view record) -> decltype(kinds[0].make(nullptr)) {
    for (const auto& kind : kinds)
        if (kind.record == record) return kind.make(nullptr);
    return nullptr;
}

} // namespace

// The calls to `offer` fix the order of the tiles on screen, which is not the order of their
// codes. Each tile lists the record's class name, the code stored as its `type`, then the Persian,
// English and Arabic labels. The class name must match the kinds' table and the dialog table
// exactly, or the tile is dropped or makes no record. A building holding just one key gets
// TimeCondition and KeyCondition.
std::vector<ProgramTile> conditionTiles(const Building& building, bool trigger) {
    const BuildingKinds held(building);
    std::vector<ProgramTile> tiles;
    const auto offer = [&tiles](bool shown, ProgramTile tile) {
        if (shown) tiles.push_back(tile);
    };
    offer(true, {"TimeCondition", 1, "زمان", "Time", "الوقت"});
    offer(held.has(ItemTypes::pirSensor),
          {"SensorCondition", 3, "حضور یا عدم حضور", "Presence or Absence", "الحضور أو الغياب"});
    offer(held.has(ItemTypes::key), {"KeyCondition", 5, "کلید", "Key", "المفتاح"});
    offer(held.has(ItemTypes::input), {"InputCondition", 9, "ورودی", "Input", "المدخل"});
    offer(held.switchable,
          {"ItemCondition", 7, "تغییر وضعیت تجهیز", "Item status change", "تغيير حالة الجهاز"});
    offer(held.has(ItemTypes::security), {"SecurityCondition", 6, "امنیتی", "Security", "الأمان"});
    offer(held.measuringThermostat,
          {"ThermostatCondition", 10, "دما و رطوبت", "Temp and Hum", "الحرارة والرطوبة"});
    // The one tile that depends on `trigger`: for a plain condition it stays out even when the
    // building has an infrared or radio remote.
    offer(trigger && held.remote(),
          {"RemoteCondition", 8, "فشردن کلید ریموت", "Remote key press", "ضغط زر جهاز التحكم"});
    offer(held.has(ItemTypes::luxMeter),
          {"LuxCondition", 12, "تغییر روشنایی", "Brightness change", "تغير الإضاءة"});
    offer(held.has(ItemTypes::multimeter),
          {"MultiMeterCondition", 13, "مولتی متر", "Multi Meter", "متعدد القياس"});
    offer(held.has(ItemTypes::fireDetector),
          {"FireDetectorCondition", 14, "تشخیص آتش", "Fire Detection", "كشف الحريق"});
    // These three have only their Persian label.
    offer(held.has(ItemTypes::levelMeter),
          {"LevelMeterCondition", 15, "سطح سنج", "سطح سنج", "سطح سنج"});
    offer(held.has(ItemTypes::powerSensor),
          {"PowerSensorCondition", 16, "سنسور پاور", "سنسور پاور", "سنسور پاور"});
    offer(!building.getGasSensors().empty(),
          {"GasSensorCondition", 17, "سنسور گاز", "سنسور گاز", "سنسور گاز"});
    return tiles;
}

// Works as `conditionTiles` does, with codes numbered separately. Two tiles need nothing from the
// building, so an empty one still gets ThenItems and ThenVirtualSim.
std::vector<ProgramTile> thenTiles(const Building& building) {
    const BuildingKinds held(building);
    std::vector<ProgramTile> tiles;
    const auto offer = [&tiles](bool shown, ProgramTile tile) {
        if (shown) tiles.push_back(tile);
    };
    // Tests the building's scenarios, not its items: with none there would be nothing to run.
    offer(!building.scenarios.empty(),
          {"ThenScenario", 1, "اجرای سناریو", "Scenario executation", "تنفيذ السيناريو"});
    offer(held.has(ItemTypes::gsmModule), {"ThenSms", 2, "ارسال پیامک", "Send SMS", "إرسال رسالة"});
    offer(held.has(ItemTypes::gsmModule), {"ThenCall", 5, "تماس", "Call", "اتصال"});
    offer(true, {"ThenItems", 4, "تغییر وضعیت تجهیز", "Item status change", "تغيير حالة الجهاز"});
    offer(held.has(ItemTypes::security), {"ThenSecurity", 3, "امنیتی", "Security", "الأمان"});
    offer(held.has(ItemTypes::musicPlayer), {"ThenMusic", 6, "موزیک", "Music", "الموسيقى"});
    offer(held.has(ItemTypes::musicPlayer),
          {"ThenVolume", 8, "تنظیم صدا", "Set Volume", "ضبط الصوت"});
    offer(held.remote(),
          {"ThenRemote", 7, "اجرای کد ریموت", "Remote code execution", "تنفيذ رمز جهاز التحكم"});
    // No item kind of this application is a signal yet: its tile waits for one.
    // Only its Persian label.
    offer(true, {"ThenVirtualSim", 10, "ارسال با سیمکارت مجازی", "ارسال با سیمکارت مجازی",
                 "ارسال با سیمکارت مجازی"});
    return tiles;
}

// Returns null for a name the condition table lacks, which the selector's constructor uses to tell
// a condition tile from an action tile.
std::unique_ptr<SmartScenarioCondition> newCondition(const ProgramTile& tile) {
    auto record = madeOfKind<SmartScenarioCondition>(program_kinds::conditionKinds, tile.record);
    // The tile's code is what marks the record's kind in `type`, so it is written over whatever
    // `make` left there.
    if (record) record->type = tile.code;
    return record;
}

// The action counterpart of `newCondition`; a new action also starts with no delay.
std::unique_ptr<Then> newThen(const ProgramTile& tile) {
    auto record = madeOfKind<Then>(program_kinds::actionKinds, tile.record);
    if (record) {
        record->type = tile.code;
        record->delay = 0;
    }
    return record;
}

// --- ProgramSelectorDialog

namespace {

BaseDialogStructure::Options selectorOptions(const QString& title) {
    BaseDialogStructure::Options options;
    options.title = title;
    return options;
}

// Builds one tile as a button with a picture above a label. The height is fixed while the width
// follows the grid column, and `icon` is only read during the call.
QPushButton* selectorTile(const ProgramTile& tile, std::string_view icon,
                          const ProgramDialogContext& context) {
    auto* button = new QPushButton;
    context.theme.simpleButtonStyle.applyTo(*button);
    button->setFixedHeight(kSelectorTileHeight);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setCursor(Qt::PointingHandCursor);
    auto* column = new QVBoxLayout(button);
    column->setContentsMargins(4, 10, 4, 10);
    column->setSpacing(10);
    const auto image = imageNamed(icon);
    // A name without a picture falls back to the general scenario image, so a tile is never left
    // without one.
    auto* picture = new AssetImage(image.value_or(ImagesList::SmartScenario), QSize());
    // The picture and the label lie on top of the button; passing mouse events through leaves the
    // whole tile clickable.
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(picture, 1);
    auto* label = new FittedLabel(textIn(context.language, tile.persian, tile.english, tile.arabic),
                                  14, context.theme.textColor);
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(label);
    // Holds the record's class name and not the visible label, because `tileOf` searches by it. It
    // therefore stays the same in every language.
    button->setAccessibleName(QString::fromUtf8(tile.record.data(), qsizetype(tile.record.size())));
    return button;
}

} // namespace

// The scroll area is created in the call to the base, which owns the frame around it, and is
// fetched back through `content()`. `chosen` is called without a check, so it must not be empty;
// both pickers pass a lambda that does its own check on the caller's callback.
ProgramSelectorDialog::ProgramSelectorDialog(const QString& title, std::vector<ProgramTile> tiles,
                                             std::function<void(const ProgramTile&)> chosen,
                                             const ProgramDialogContext& context)
    : BaseDialogStructure(new QScrollArea, selectorOptions(title), context.theme),
      shown_(std::move(tiles)) {
    auto* scroll = static_cast<QScrollArea*>(content());
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget;
    body->setAutoFillBackground(false);
    grid_ = new QGridLayout(body);
    grid_->setContentsMargins(kSelectorInset, kSelectorInset, kSelectorInset, kSelectorInset);
    grid_->setSpacing(kSelectorInset);
    grid_->setAlignment(Qt::AlignTop);
    scroll->setWidget(body);
    // QScrollArea::setWidget turns on the body's background filling, so the transparency has to
    // come from this style sheet. The last selector reaches the body, which sits two levels down,
    // inside the viewport.
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget "
                                         "{ background: transparent; }"));
    for (const ProgramTile& tile : shown_) {
        // Stays in use when the record names no icon.
        std::string_view icon = "SmartScenario";
        // The tile shows the picture its kind's records show.
        std::string iconName;
        // The code cannot tell the two sorts apart, as 1 is both TimeCondition and ThenScenario,
        // so the class name decides. The record is made only to ask for its icon and dies with
        // this `if` statement; that is why the name is copied into `iconName`.
        if (auto condition = newCondition(tile))
            iconName = std::string(condition->getIcon());
        else if (auto then = newThen(tile))
            iconName = std::string(then->getIcon());
        // `icon` now points into `iconName`, which lives until the end of this pass, long enough
        // for `selectorTile`.
        if (!iconName.empty()) icon = iconName;
        QPushButton* button = selectorTile(tile, icon, context);
        connect(button, &QPushButton::clicked, this, [this, tile, chosen] {
            // The inner lambda takes its own copies of `tile` and `chosen`: it runs after the
            // dialog has closed, when the click connection and its captures may be gone. It must
            // not use `this`.
            DialogRoute::closeThen(this, [tile, chosen] { chosen(tile); });
        });
        buttons_ << button;
    }
    // Gives the tiles their first cells; `resizeEvent` counts the columns again when the size
    // changes.
    place();
}

// Nine tenths of the window, capped at 400 by 800: a 360 by 640 window gives 324 by 576, and a
// 1280 by 1024 one gives 400 by 800.
QSizeF ProgramSelectorDialog::dialogSize(QSizeF window) {
    return {std::min(0.9 * window.width(), 400.0), std::min(0.9 * window.height(), 800.0)};
}

QRect ProgramSelectorDialog::placement(QSize area) const {
    return placed(area, dialogSize(QSizeF(area)));
}

QList<QPushButton*> ProgramSelectorDialog::tiles() const {
    return buttons_;
}

// Finds a tile by its record's class name; null when that kind was not offered for this building.
QPushButton* ProgramSelectorDialog::tileOf(std::string_view record) const {
    const QString name = QString::fromUtf8(record.data(), qsizetype(record.size()));
    for (QPushButton* button : buttons_)
        if (button->accessibleName() == name) return button;
    return nullptr;
}

void ProgramSelectorDialog::resizeEvent(QResizeEvent* event) {
    BaseDialogStructure::resizeEvent(event);
    place();
}

// Puts the buttons into two or three columns. `columns_` remembers the last layout and must start
// as neither 2 nor 3, or the first call would return before adding any button. Going from three
// columns to two also sets the third column's stretch back to 0, which would otherwise keep a
// share of the width empty.
void ProgramSelectorDialog::place() {
    // The screen's width decides: the window this dialog fills the middle of.
    const QWidget* screen = window();
    // A width of 399 gives two columns, 400 gives three.
    const int columns = screen && screen->width() < 400 ? 2 : 3;
    // Most resizes keep the count, and the grid then needs no work.
    if (columns == columns_) return;
    columns_ = columns;
    // `removeWidget` only frees the cell; the button stays alive as a child of the body and keeps
    // its click connection.
    for (QPushButton* button : buttons_)
        grid_->removeWidget(button);
    // Fills row by row: the button at index 4 lands in row 1, column 1 of three columns, or in row
    // 2, column 0 of two.
    for (int i = 0; i < buttons_.size(); ++i)
        grid_->addWidget(buttons_[i], i / columns, i % columns);
    // Every column a share of the width, however few tiles fill the first row.
    for (int column = 0; column < 3; ++column)
        grid_->setColumnStretch(column, column < columns ? 1 : 0);
}

// --- the two pickers

namespace {

// Drops the kinds that have no line in the dialog table, since a record of such a kind could be
// added but not edited. The test goes by name, so no record has to be made for it.
std::vector<ProgramTile> withConditionDialog(std::vector<ProgramTile> tiles) {
    std::erase_if(tiles, [](const ProgramTile& tile) { return !hasConditionDialog(tile.record); });
    return tiles;
}

// The same filter for actions, against their own table.
std::vector<ProgramTile> withThenDialog(std::vector<ProgramTile> tiles) {
    std::erase_if(tiles, [](const ProgramTile& tile) { return !hasThenDialog(tile.record); });
    return tiles;
}

} // namespace

// `trigger` picks the word that opens the title, "If" or "and", and is passed on to the tile list.
// The building is only read while the tiles are made; the dialog keeps no reference to it.
ConditionSelectorDialog::ConditionSelectorDialog(
    const Building& building, bool trigger,
    std::function<void(std::unique_ptr<SmartScenarioCondition>)> onSelected,
    const ProgramDialogContext& context)
    : ProgramSelectorDialog((trigger ? textIn(context.language, "اگر", "If", "إذا")
                                     : textIn(context.language, "و", "and", "و")) +
                                QLatin1Char(' ') +
                                textIn(context.language, "یکی از شرایط زیر رخ داد",
                                       "one of the following conditions occurred",
                                       "حدث أحد الشروط التالية"),
                            withConditionDialog(conditionTiles(building, trigger)),
                            [onSelected = std::move(onSelected)](const ProgramTile& tile) {
                                // Runs once the dialog has closed. Ownership of the new record
                                // passes to `onSelected`; with no callback, no record is made.
                                // Closing the picker without a choice calls nothing.
                                if (onSelected) onSelected(newCondition(tile));
                            },
                            context) {}

// The action picker, built the same way without the trigger distinction.
ThenSelectorDialog::ThenSelectorDialog(const Building& building,
                                       std::function<void(std::unique_ptr<Then>)> onSelected,
                                       const ProgramDialogContext& context)
    : ProgramSelectorDialog(
          textIn(context.language, "سپس یکی از دستورات زیر را اجرا کن",
                 "Then execute one of the following commands", "ثم نفذ أحد الأوامر التالية"),
          withThenDialog(thenTiles(building)),
          [onSelected = std::move(onSelected)](const ProgramTile& tile) {
              // The record arrives with its `type` set and a delay of 0; the rest is left for its
              // own dialog to fill in.
              if (onSelected) onSelected(newThen(tile));
          },
          context) {}

} // namespace halvoro
