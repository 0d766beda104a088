/*
 * Builds the dialog of a touch-key panel from a labelled key grid and one page of rows, and ties
 * each row to a command on the panel. The public constructor makes the widgets through
 * makeControls and hands them to the private one, because the base class needs them finished in
 * its own initialiser. The rows keep no values: their closures read the panel's fields when asked,
 * and the pickers they open send a change holding just the one setting picked. Changes of the
 * panel come back through redraw, which settles which rows are visible and refreshes them.
 */
#include "ui/items/touchkey/TouchKeyToggleDialog.h"

#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/items/touchkey/TouchKeyToggle.h"
#include "core/model/scenario/Scenario.h"
#include "ui/items/common/ItemColor.h"
#include "ui/items/common/ItemRow.h"
#include "ui/items/touchkey/TouchKeyToggleView.h"
#include "ui/items/touchkey/TouchkeyLockDialog.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/frames/DialogForm.h"
#include "ui/toolkit/pickers/ColorPickerDialog.h"
#include "ui/toolkit/pickers/PickerDialog.h"
#include "ui/toolkit/pickers/SliderPickerDialog.h"
#include "ui/toolkit/pictures/ColorSwatch.h"

namespace halvoro {
namespace {

using Row = TouchKeyToggleDialog::Row;
using Scenes = std::vector<std::shared_ptr<Scenario>>;

// The newest board that still has a lit logo.
constexpr std::int64_t kLastLogoVersion = 33;
// As high as a row's picture: a larger one would stand out of the row.
constexpr int kSwatch = 35;
constexpr double kSwatchRadius = 10;

// A rounded square in a colour of the panel, as high as a row's picture.
QWidget* swatch(std::function<QColor()> colour, const QColor& outline) {
    // A function is handed on rather than a colour, so the swatch can ask for the panel's present
    // colour instead of keeping the one from when the row was built.
    auto* shown = new ColorSwatch(std::move(colour), outline, kSwatchRadius);
    shown->setFixedSize(kSwatch, kSwatch);
    return shown;
}

// A panel without a board counts as having a logo, so its logo rows stay visible. With a board,
// version 33 gives true and version 34 gives false.
bool hasLogo(const TouchKeyToggle& panel) {
    const KnxDevice* board = panel.getDevice();
    return !board || board->versionId <= kLastLogoVersion;
}

// Copies the shared pointers, so the returned list keeps its scenes alive even if the building's
// own list changes later. Null entries are dropped because the picker's label and pick functions
// dereference each scene; without a building the list is empty.
Scenes scenesOf(const TouchKeyToggle& panel) {
    Scenes scenes;
    if (const Building* building = panel.getBuilding())
        for (const auto& scene : building->scenarios)
            if (scene) scenes.push_back(scene);
    return scenes;
}

// A scene key's short or held press takes the scene picked from the building's.
void pickScene(const std::shared_ptr<TouchKeyToggle>& panel, std::int64_t key, bool held,
               QWidget* from, const ItemDialogContext& context) {
    // A scene with an empty title is listed under its name, so that the list has no blank line for
    // it.
    const auto label = [](const std::shared_ptr<Scenario>& scene) {
        return QString::fromStdString(scene->title.empty() ? scene->name : scene->title);
    };
    // The panel is captured as a shared pointer and the rest by value, so a pick can still be
    // carried out after pickScene has returned.
    const auto onPick = [panel, key, held](const std::shared_ptr<Scenario>& scene) {
        if (held)
            panel->sendLongScenarioCommand(key, scene->id);
        else
            panel->sendScenarioCommand(key, scene->id);
    };
    openDialog(from,
               new PickerDialog<std::shared_ptr<Scenario>>(
                   textIn(context.language, "سناریو مورد نظر را انتخاب کنید", "select the scenario",
                          "select the scenario"),
                   scenesOf(*panel), label, onPick),
               context.theme);
}

} // namespace

// Carries the widgets from makeControls to the private constructor, which passes the grid and the
// page to the base class and keeps the grid and the rows as members. It does not own what it
// points to.
struct TouchKeyToggleDialog::Controls {
    TouchKeyToggleView* keys;
    ItemDialogPage* page;
    std::array<ItemRow*, kRows> rows;
};

// The panel is passed on by copy and not moved, because the same argument list also gives it to
// makeControls. The order in which arguments are evaluated is not fixed, so a move could leave
// makeControls with an empty pointer.
TouchKeyToggleDialog::TouchKeyToggleDialog(std::shared_ptr<TouchKeyToggle> panel,
                                           const ItemDialogContext& context)
    : TouchKeyToggleDialog(panel, context, makeControls(panel, context)) {}

// Makes the grid first, then local factories for the three kinds of row (colour, brightness, plain
// action), then the rows themselves. Each row is stored under its Row value, which row() relies on
// to find it. The factories may capture by reference since they are used only during this call;
// the press handlers run later and therefore hold their own copies of the panel and of the context
// where they need it.
TouchKeyToggleDialog::Controls
TouchKeyToggleDialog::makeControls(const std::shared_ptr<TouchKeyToggle>& panel,
                                   const ItemDialogContext& context) {
    const Language& language = context.language;
    auto* keys = new TouchKeyToggleView(
        *panel, {.form = TouchKeyToggleView::Form::Labelled,
                 .language = &language,
                 .onSceneKey = [panel, context](std::int64_t key, bool held, QWidget* cell) {
                     pickScene(panel, key, held, cell, context);
                 }});
    const auto makeRow = [&context](ItemRow::Parts parts) {
        return new ItemRow(std::move(parts), context.theme);
    };
    // Two member pointers tie a row to its colour: `field` is where the panel's colour is read,
    // `changed` is the member of the change that carries the new one. They and `kind` must name
    // the same setting, or the row would show one colour and send another.
    const auto colorRow = [&](const char* persian, const char* english, SendOptionsType kind,
                              Color TouchKeyToggle::*field,
                              std::optional<Color> TouchKeyOptionsChange::*changed) {
        // Reads the panel anew at each call. The swatch and the picker's starting colour share it,
        // so both begin from the colour held at that moment.
        const auto current = [panel, field] { return qColorOf((*panel).*field); };
        return makeRow({.look =
                            [persian, english, &language] {
                                return ItemRow::Look{ImagesList::ColorWheel,
                                                     textIn(language, persian, english), false};
                            },
                        .onPressed =
                            [panel, kind, changed, current, context](QWidget* from) {
                                const auto onSelect = [panel, kind, changed](const QColor& chosen) {
                                    // Only the member behind `changed` is set; the rest stays as
                                    // constructed, and `kind` tells the panel which setting is
                                    // meant.
                                    TouchKeyOptionsChange change;
                                    change.*changed = colorOf(chosen);
                                    panel->sendOptionsCommand(kind, change);
                                };
                                openDialog(
                                    from,
                                    new ColorPickerDialog(current(), onSelect,
                                                          AppLocalizations(context.language)),
                                    context.theme);
                            },
                        .onRemove = {},
                        .trailing = swatch(current, context.theme.textColor36)});
    };
    // `logo` chooses between the two brightness settings in three places that must agree: the
    // level read, the member filled and the kind sent. With a keyBrightness of 40, the key row
    // shows 40 with a percent sign and its slider opens at 40 on a range of 0 to 100.
    const auto brightnessRow = [&](const char* persian, const char* english,
                                   const char* pickerPersian, const char* pickerEnglish,
                                   bool logo) {
        const auto level = [panel, logo] {
            return logo ? panel->logoBrightness : panel->keyBrightness;
        };
        return makeRow(
            {.look =
                 [persian, english, level, &language] {
                     return ItemRow::Look{
                         ImagesList::DimmerHalf,
                         inOwnDirection(QStringLiteral(" ") + textIn(language, persian, english) +
                                        QStringLiteral(" : ") +
                                        withUnit(QString::number(level()), QStringLiteral(" %"))),
                         false};
                 },
             .onPressed =
                 [panel, logo, level, pickerPersian, pickerEnglish, context](QWidget* from) {
                     const auto onSelect = [panel, logo](int chosen) {
                         // The conditional below yields one of the two members itself and not a
                         // copy, so the assignment lands in `change` and leaves the other member
                         // as constructed.
                         TouchKeyOptionsChange change;
                         (logo ? change.logoBr : change.keyBr) = chosen;
                         panel->sendOptionsCommand(logo ? SendOptionsType::LogoBrightness
                                                        : SendOptionsType::KeyBrightness,
                                                   change);
                     };
                     openDialog(
                         from,
                         new SliderPickerDialog({.onSelect = onSelect,
                                                 .title = textIn(context.language, pickerPersian,
                                                                 pickerEnglish, pickerEnglish),
                                                 .value = int(level()),
                                                 .min = 0,
                                                 .max = 100},
                                                AppLocalizations(context.language)),
                         context.theme);
                 },
             .onRemove = {},
             .trailing = nullptr});
    };
    // For rows that show no value of the panel: the look depends on the language alone, and the
    // press handler is moved in whole.
    const auto actionRow = [&](ImagesList picture, const char* persian, const char* english,
                               std::function<void(QWidget*)> onPressed) {
        return makeRow(
            {.look =
                 [picture, persian, english, &language] {
                     return ItemRow::Look{picture, textIn(language, persian, english), false};
                 },
             .onPressed = std::move(onPressed),
             .onRemove = {},
             .trailing = nullptr});
    };

    // The page is null until the rows it is built from exist. All eight slots start null too and
    // must be filled below, since redraw dereferences each of them; a new Row value needs both a
    // larger kRows and its own assignment here.
    Controls controls{keys, nullptr, {}};
    auto& rows = controls.rows;
    rows[std::size_t(Row::KeyLock)] =
        actionRow(ImagesList::Lock, "قفل کلید", "Key Lock", [panel, context](QWidget* from) {
            openDialog(from, new TouchkeyLockDialog(panel, context), context.theme);
        });
    rows[std::size_t(Row::LogoColor)] =
        colorRow("رنگ لوگو", "Logo color", SendOptionsType::LogoColor, &TouchKeyToggle::logoColor,
                 &TouchKeyOptionsChange::logoColor);
    rows[std::size_t(Row::OnColor)] =
        colorRow("رنگ حالت روشن", "on color", SendOptionsType::OnColor, &TouchKeyToggle::onColor,
                 &TouchKeyOptionsChange::onColor);
    rows[std::size_t(Row::OffColor)] =
        colorRow("رنگ حالت خاموش", "off color", SendOptionsType::OffColor,
                 &TouchKeyToggle::offColor, &TouchKeyOptionsChange::offColor);
    rows[std::size_t(Row::KeyBrightness)] =
        brightnessRow("روشنایی کلید در هنگام شب", "Key night brightness", "شدت نور کلید",
                      "key brightness", false);
    rows[std::size_t(Row::LogoBrightness)] =
        brightnessRow("روشنایی لوگو در هنگام شب", "Logo night brightness", "شدت نور لوگو",
                      "Logo brightness", true);
    // The flag is all that tells the two saving rows apart: true applies the settings to all keys,
    // false to those of the same region. Both act at once, without opening a dialog.
    rows[std::size_t(Row::SaveForAll)] =
        actionRow(ImagesList::Checked, "ذخیره برای همه کلیدها", "Save for all keys",
                  [panel](QWidget*) { panel->applyTo(true); });
    rows[std::size_t(Row::SaveForRegion)] =
        actionRow(ImagesList::Checked, "ذخیره برای همه کلیدها در همین ناحیه",
                  "Save for all keys in this region", [panel](QWidget*) { panel->applyTo(false); });
    // The page receives the rows in the order of the enum, including those that redraw will hide.
    controls.page = new ItemDialogPage(textIn(language, "وضعیت کلید", "Key status", "Key status"),
                                       QList<QWidget*>(rows.begin(), rows.end()), context.theme);
    return controls;
}

// The base class is initialised before the members, so it has taken its copy of the panel by the
// time the pointer is moved into panel_. The body must use panel_, because the parameter is empty
// by then.
TouchKeyToggleDialog::TouchKeyToggleDialog(std::shared_ptr<TouchKeyToggle> panel,
                                           const ItemDialogContext& context, Controls controls)
    : FollowsItems({.item = panel,
                    .group = nullptr,
                    .mainControl = controls.keys,
                    .pages = {controls.page},
                    .onPageChanged = {},
                    .leftBar = {}},
                   context),
      panel_(std::move(panel)), keys_(controls.keys), rows_(controls.rows) {
    // The rows are made without regard to what the board supports, so the first redraw has to
    // follow here to hide the ones that do not apply.
    follow(*panel_);
    redraw();
}

// Visibility is worked out afresh each time, as the lock flag or the board's version may have
// changed since the last call. Hidden rows are refreshed too, so they are up to date when they
// appear again.
void TouchKeyToggleDialog::redraw() {
    row(Row::KeyLock)->setVisible(panel_->lockable);
    const bool logo = hasLogo(*panel_);
    row(Row::LogoColor)->setVisible(logo);
    row(Row::LogoBrightness)->setVisible(logo);
    for (ItemRow* each : rows_)
        each->refresh();
    // Schedules a paint instead of drawing now; the cells look their keys up again when it comes.
    keys_->update();
}

} // namespace halvoro
