/*
 * Edits a remote in place: name, picture, region, rows of key groups and the codes of their keys.
 * Changes to the rows or the details are written to remote_ and followed by redraw, which throws
 * the old page away and has body and rowCard build a new one. With a frame id, getButtons first
 * loads the brand's buttons, and addLayout copies their codes into new groups. done checks the
 * rows and codes, and save hands the remote to the list service. Callbacks from dialogs and
 * services hold the editor by QPointer, as it may be closed before they run.
 */
#include "ui/remote/URRemoteEditDialog.h"

#include "core/model/building/Building.h"
#include "core/model/items/remote/UniversalRemote.h"
#include "core/model/layout/Region.h"
#include "core/model/remote/BuildingRemotes.h"
#include "core/model/remote/URIds.h"
#include "core/model/remote/URRemote.h"
#include "core/model/remote/URRowLayout.h"
#include "core/services/building/RemoteListSync.h"
#include "core/services/remote/IrDatabase.h"
#include "core/support/Clock.h"
#include "core/support/JsonCodec.h"
#include "core/support/Snackbar.h"
#include "core/support/l10n/AppLocalizations.h"
#include "ui/remote/IRRowSettingDialog.h"
#include "ui/remote/IconSelectorDialog.h"
#include "ui/remote/RemoteDialogParts.h"
#include "ui/remote/RemoteEntry.h"
#include "ui/remote/RemoteLayoutSelectorDialog.h"
#include "ui/remote/layouts/KeyGroupView.h"
#include "ui/remote/layouts/RemoteRowLine.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/CircularProgress.h"
#include "ui/toolkit/controls/ClearScrollArea.h"
#include "ui/toolkit/controls/IconTextButton.h"
#include "ui/toolkit/controls/RoundedPanel.h"
#include "ui/toolkit/frames/ConfirmationDialog.h"
#include "ui/toolkit/frames/DetailsDialog.h"
#include "ui/toolkit/frames/RenameDialog.h"
#include "ui/toolkit/pickers/PickerDialog.h"
#include "ui/toolkit/pictures/ImageAssets.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <optional>

namespace halvoro {

namespace {

constexpr int kEditorIconSide = 50;
constexpr int kEditorNameHeight = 70;
constexpr int kEditorRowIcon = 24;
constexpr int kEditorProgressSide = 40;
constexpr int kEditorCardRadius = 12;
constexpr int kEditorRowLineHeight = 64;
// A group id names the weekday and the second of the day: it comes back after a week.
constexpr int kGroupIdsPerWeek = 7 * 24 * 3600;

// The code of a brand button: its "data", integers separated by commas; none when it does not
// read so.
std::optional<std::vector<std::int64_t>> brandButtonCode(const Json& button) {
    const auto data = button.find("data");
    if (data == button.end() || !data->is_string()) return std::nullopt;
    // Brackets make the list a JSON array: "9000,4500" is parsed as [9000,4500]. A word or a
    // trailing comma does not make valid JSON and ends in the next check.
    const Json list = parseJsonOrDiscarded("[" + data->get<std::string>() + "]");
    if (!list.is_array()) return std::nullopt;
    std::vector<std::int64_t> code;
    for (const Json& entry : list) {
        if (!entry.is_number_integer()) return std::nullopt;
        // The JSON library keeps non-negative integers as unsigned, up to 18446744073709551615.
        // Above 9223372036854775807 the conversion below would turn them negative, so such a code
        // is refused.
        if (entry.is_number_unsigned() &&
            entry.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
            return std::nullopt;
        code.push_back(entry.get<std::int64_t>());
    }
    return code;
}

// The first of `buttons` named by one of `key`'s tags.
const Json* brandButtonOf(const URKey& key, const std::vector<Json>& buttons) {
    const auto names = tags(key.tag);
    // The order of the buttons decides, not that of the tags: with tags A and B and buttons named
    // B, then A, the result is B. Buttons without a text name are passed over. The pointer leads
    // into `buttons` and holds only while that vector is unchanged.
    for (const Json& button : buttons) {
        const auto name = button.find("name");
        if (name == button.end() || !name->is_string()) continue;
        const std::string& text = name->get_ref<const std::string&>();
        if (std::find(names.begin(), names.end(), text) != names.end()) return &button;
    }
    return nullptr;
}

bool anyKeyWithoutCode(const URRemote& remote) {
    for (const URRow& row : remote.rows)
        for (const URLayout& group : row.layouts)
            for (const URKey& key : group.keys)
                if (key.data.empty()) return true;
    return false;
}

QPushButton* editorRowButton(Symbol symbol, const ThemeColors& theme) {
    auto* button = new QPushButton;
    button->setFlat(true);
    button->setIcon(symbolIcon(symbol, theme.textColor, kEditorRowIcon));
    button->setIconSize(QSize(kEditorRowIcon, kEditorRowIcon));
    return button;
}

QAbstractButton* editorGearButton() {
    auto* button = new QPushButton;
    button->setFlat(true);
    button->setIcon(QIcon(QStringLiteral(":/assets/icons/settings.svg")));
    button->setIconSize(QSize(kEditorRowIcon, kEditorRowIcon));
    return button;
}

BaseDialogStructure::Options editorFrame(Language language, QAbstractButton* done) {
    BaseDialogStructure::Options options;
    options.title = textIn(language, "ویرایش ریموت", "Edit remote");
    options.leftBar = {withTrailingGap(done)};
    return options;
}

} // namespace

// Makes the tick button before the delegated constructor runs, because the base class needs it for
// its frame and done_ must point to the same one.
URRemoteEditDialog::URRemoteEditDialog(const RemoteScreens& screens,
                                       const std::shared_ptr<Building>& building,
                                       std::shared_ptr<UniversalRemote> item,
                                       std::shared_ptr<URRemote> remote)
    : URRemoteEditDialog(screens, building, std::move(item), std::move(remote),
                         tickButton(screens.context.theme)) {}

URRemoteEditDialog::URRemoteEditDialog(const RemoteScreens& screens,
                                       const std::shared_ptr<Building>& building,
                                       std::shared_ptr<UniversalRemote> item,
                                       std::shared_ptr<URRemote> remote, QAbstractButton* done)
    : BaseDialogStructure(new QWidget, editorFrame(screens.context.language, done),
                          screens.context.theme),
      screens_(screens), building_(building), item_(std::move(item)), remote_(std::move(remote)),
      done_(done), column_(new QVBoxLayout(content())) {
    column_->setContentsMargins(10, 0, 10, 10);
    connect(done_, &QAbstractButton::clicked, this, &URRemoteEditDialog::done);
    if (building) {
        // The list's server version becoming known enables storing.
        connect(&building->remotes, &BuildingRemotes::listChanged, this,
                [this] { done_->setEnabled(mayChange() && !saving_); });
        // A region id the building does not know is replaced by the item's region before the first
        // drawing, so the region button has a name to show when that region exists. Without an
        // item the id stays as it is.
        if (!building->findRegion(remote_->regionId) && item_) remote_->regionId = item_->regionId;
    }
    redraw();
    if (remote_->frameId > 0) getButtons();
}

URRemoteEditDialog::~URRemoteEditDialog() = default;

QSizeF URRemoteEditDialog::dialogSize(QSizeF window) {
    return windowShareAtMost(window, 0.9, {450, 700});
}

QRect URRemoteEditDialog::placement(QSize area) const {
    return placed(area, dialogSize(area));
}

// Asked anew each time, as the right to change may come or go while the editor is open. With the
// building gone it is false.
bool URRemoteEditDialog::mayChange() const {
    const auto building = building_.lock();
    return building && mayChangeRemotes(screens_, *building);
}

void URRemoteEditDialog::redraw() {
    // The old page goes later rather than now, since redraw can run from a click on one of its own
    // buttons, such as a row's delete, and that button must outlive its signal. It is hidden so
    // that both pages are not seen together.
    if (body_) {
        body_->hide();
        body_->deleteLater();
    }
    // These pointers lead into the old page. While loading, body returns early and they stay
    // empty.
    rows_.clear();
    icon_ = name_ = region_ = addRow_ = nullptr;
    body_ = body();
    column_->addWidget(body_);
    // At once, not when the layout gets round to it: the new controls are the ones to press.
    if (isVisible()) body_->show();
    // Covers a redraw while a save runs: the new page must not enable the done button before the
    // answer has come.
    done_->setEnabled(mayChange() && !saving_);
}

QWidget* URRemoteEditDialog::body() {
    const ThemeColors& theme = screens_.context.theme;
    const Language language = screens_.context.language;
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    // No controls exist while the brand's buttons load, so no group can be added before there are
    // codes to fill it with.
    if (loading_) {
        column->addWidget(new CircularProgress(kEditorProgressSide, theme.textColor), 1,
                          Qt::AlignCenter);
        return page;
    }
    if (remote_->frameId > 0) {
        auto* brand =
            new QLabel(QString::fromStdString(remote_->brand + " - " + remote_->frameName));
        brand->setAlignment(Qt::AlignCenter);
        column->addWidget(brand);
    }

    QWidget* nameCard = roundedPanel(theme.fieldBackground, kEditorCardRadius);
    auto* nameLine = new QHBoxLayout(nameCard);
    auto* icon = new QPushButton;
    icon->setFlat(true);
    icon->setFixedSize(kEditorIconSide, kEditorIconSide);
    auto* iconInside = new QVBoxLayout(icon);
    iconInside->setContentsMargins(0, 0, 0, 0);
    auto* picture = new AssetImage(remotePicturePath(remote_->viewType),
                                   QSize(kEditorIconSide, kEditorIconSide), icon);
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    iconInside->addWidget(picture);
    connect(icon, &QPushButton::clicked, this, &URRemoteEditDialog::chooseIcon);
    nameLine->addWidget(icon);
    auto* name = new QPushButton(QString::fromStdString(remote_->name));
    theme.simpleButtonStyle.applyTo(*name);
    name->setFixedHeight(kEditorNameHeight);
    connect(name, &QPushButton::clicked, this, &URRemoteEditDialog::rename);
    nameLine->addWidget(name, 1);
    column->addWidget(nameCard);
    icon_ = icon;
    name_ = name;

    QWidget* regionCard = roundedPanel(theme.fieldBackground, kEditorCardRadius);
    auto* regionLine = new QHBoxLayout(regionCard);
    regionLine->addWidget(leadingLabel(
        textIn(language, "انتخاب ناحیه", "Select Region") + QStringLiteral(" : "), language));
    const auto building = building_.lock();
    // A region that is not found, or a building that has gone, leaves the button without text.
    const auto region = building ? building->findRegion(remote_->regionId) : nullptr;
    auto* regionButton = new QPushButton(region ? QString::fromStdString(region->name) : QString());
    theme.simpleButtonStyle.applyTo(*regionButton);
    connect(regionButton, &QPushButton::clicked, this, &URRemoteEditDialog::chooseRegion);
    regionLine->addWidget(regionButton, 1);
    column->addWidget(regionCard);
    region_ = regionButton;

    column->addWidget(leadingLabel(textIn(language, "لایه ها", "Layers"), language));
    auto* rowsContent = new QWidget;
    auto* rowsColumn = new QVBoxLayout(rowsContent);
    rowsColumn->setContentsMargins(0, 0, 0, 0);
    for (std::size_t index = 0; index < remote_->rows.size(); ++index)
        rowsColumn->addWidget(rowCard(index));
    auto* addRow = new IconTextButton(symbolIcon(Symbol::Add, theme.textColor, kEditorRowIcon),
                                      textIn(language, "افزودن سطر", "Add row"));
    theme.simpleButtonStyle.applyTo(*addRow);
    addRow->setEnabled(mayChange());
    connect(addRow, &QPushButton::clicked, this, [this] {
        // A new row has all of urRowUnits to offer. The row is added only when a kind is chosen,
        // so leaving the selector changes nothing; it is then the last one, at index size - 1, and
        // the group goes there.
        DialogRoute::open(this, new RemoteLayoutSelectorDialog(
                                    item_, urRowUnits,
                                    [self = QPointer(this)](URLayouts kind) {
                                        if (!self) return;
                                        self->remote_->rows.push_back(URRow{});
                                        self->addToRow(self->remote_->rows.size() - 1, kind);
                                    },
                                    screens_.context.theme, screens_.context.language));
    });
    rowsColumn->addWidget(addRow);
    rowsColumn->addStretch(1);
    addRow_ = addRow;
    column->addWidget(clearScrollArea(rowsContent), 1);
    return page;
}

// The handlers of the row's buttons keep its index and not a reference, as adding or removing rows
// can move them in memory. The index stays right because a change in the rows is followed by a
// redraw with new cards.
QWidget* URRemoteEditDialog::rowCard(std::size_t rowIndex) {
    const ThemeColors& theme = screens_.context.theme;
    const Language language = screens_.context.language;
    URRow& row = remote_->rows[rowIndex];
    QWidget* card = roundedPanel(theme.fieldBackground, kEditorCardRadius);
    auto* column = new QVBoxLayout(card);
    QWidget* line =
        remoteRowLine(row, [this, &row, rowIndex, &theme, language](const URLayout& group) {
            // The group's place is worked out from its address: the third group lies two elements
            // after data(), so its index is 2. This holds only if remoteRowLine passes on the
            // elements of row.layouts themselves, not copies.
            const auto layoutIndex = static_cast<std::size_t>(&group - row.layouts.data());
            return keyGroupView(group, theme, language,
                                [this, rowIndex, layoutIndex](std::size_t position, bool) {
                                    pressKey(rowIndex, layoutIndex, position);
                                });
        });
    line->setMinimumHeight(kEditorRowLineHeight);
    column->addWidget(line);
    auto* bar = new QHBoxLayout;
    bar->addStretch(1);
    QPushButton* add = editorRowButton(Symbol::Add, theme);
    connect(add, &QPushButton::clicked, this, [this, rowIndex] {
        if (rowIndex >= remote_->rows.size()) return;
        DialogRoute::open(this, new RemoteLayoutSelectorDialog(
                                    item_, urRowFreeUnits(remote_->rows[rowIndex]),
                                    [self = QPointer(this), rowIndex](URLayouts kind) {
                                        if (self) self->addToRow(rowIndex, kind);
                                    },
                                    screens_.context.theme, screens_.context.language));
    });
    QAbstractButton* settings = editorGearButton();
    connect(settings, &QAbstractButton::clicked, this, [this, rowIndex] {
        if (rowIndex >= remote_->rows.size()) return;
        DialogRoute::open(this, new IRRowSettingDialog(
                                    remote_->rows[rowIndex],
                                    [self = QPointer(this)] {
                                        if (self) self->redraw();
                                    },
                                    screens_.context.theme, screens_.context.language));
    });
    QPushButton* remove = editorRowButton(Symbol::Delete, theme);
    remove->setEnabled(mayChange());
    connect(remove, &QPushButton::clicked, this, [this, rowIndex] {
        if (rowIndex >= remote_->rows.size()) return;
        // With three rows, erasing index 1 makes the last row 1 instead of 2; without the redraw
        // its card would still act on index 2, which no longer exists.
        remote_->rows.erase(remote_->rows.begin() + std::ptrdiff_t(rowIndex));
        redraw();
    });
    bar->addWidget(add);
    bar->addWidget(settings);
    bar->addWidget(remove);
    bar->addStretch(1);
    column->addLayout(bar);
    rows_.push_back({card, add, settings, remove});
    return card;
}

// The group is taken by value so that its keys can be filled before it joins the row. A key
// without a matching button, or whose button's code does not read, keeps the code it came with.
void URRemoteEditDialog::addLayout(URRow& row, URLayout layout,
                                   const std::vector<Json>& brandButtons) {
    for (URKey& key : layout.keys)
        if (const Json* button = brandButtonOf(key, brandButtons))
            if (auto code = brandButtonCode(*button)) key.data = std::move(*code);
    row.layouts.push_back(std::move(layout));
}

URLayout URRemoteEditDialog::newLayout(URLayouts kind) const {
    const auto taken = [this](const std::string& id) {
        for (const URRow& row : remote_->rows)
            for (const URLayout& group : row.layouts)
                if (group.id == id) return true;
        return false;
    };
    // The id comes from the time, so two groups made in the same second would share it. The time
    // moves on a second at a time until its id is free in the whole remote: with the ids of
    // 10:00:00 and 10:00:01 taken, the group gets that of 10:00:02. The limit of 7 × 24 × 3600 =
    // 604800 steps ends the search once a week's ids have been tried.
    QDateTime madeAt = QDateTime::fromMSecsSinceEpoch(screens_.clock.nowMs());
    for (int step = 0; step < kGroupIdsPerWeek && taken(keyGroupId(madeAt)); ++step)
        madeAt = madeAt.addSecs(1);
    return URLayout::fromType(kind, madeAt);
}

void URRemoteEditDialog::addToRow(std::size_t rowIndex, URLayouts kind) {
    // The index comes back from a selector that stood open meanwhile, so it is checked again
    // before use. Without a brand, brandButtons_ is empty and the new keys get no code from here.
    if (rowIndex >= remote_->rows.size()) return;
    addLayout(remote_->rows[rowIndex], newLayout(kind), brandButtons_);
    redraw();
}

void URRemoteEditDialog::getButtons() {
    // The spinner is drawn before the request goes out, so an answer that comes at once still
    // finds the loading to end.
    loading_ = true;
    redraw();
    screens_.irDatabase.getButtons(
        remote_->frameId,
        [self = QPointer(this)](IrDatabase::Outcome outcome, std::vector<Json> buttons) {
            // Only an "ok" answer ends the loading; the editor can still be closed.
            if (!self || outcome != IrDatabase::Outcome::ok) return;
            self->loading_ = false;
            // Stored before initializeLayout, which fills the new keys from it. A remote that
            // already has rows keeps them, and their keys are not filled again.
            self->brandButtons_ = std::move(buttons);
            if (self->remote_->rows.empty()) self->initializeLayout();
            self->redraw();
        });
}

// Starts a brand remote with two rows: Power alone at the start, then Volume, Navigator and Page
// in the centre. Each group joins its row before the next is made, so newLayout sees its id: four
// groups made within one second get the ids of successive seconds. rows.back() is read again after
// each push_back, which may move the rows.
void URRemoteEditDialog::initializeLayout() {
    auto& rows = remote_->rows;
    rows.push_back(URRow{.align = URRowAlign::start, .layouts = {}});
    addLayout(rows.back(), newLayout(URLayouts::Power), brandButtons_);
    rows.push_back(URRow{.align = URRowAlign::center, .layouts = {}});
    for (const URLayouts kind : {URLayouts::Volume, URLayouts::Navigator, URLayouts::Page})
        addLayout(rows.back(), newLayout(kind), brandButtons_);
}

void URRemoteEditDialog::pressKey(std::size_t rowIndex, std::size_t layoutIndex,
                                  std::size_t position) {
    // Without an item there is no board to learn from, and the press does nothing. The indices are
    // checked since they were fixed when the page was drawn.
    if (!item_ || rowIndex >= remote_->rows.size()) return;
    auto& layouts = remote_->rows[rowIndex].layouts;
    if (layoutIndex >= layouts.size() || position >= layouts[layoutIndex].keys.size()) return;
    // A code learned is kept in the key; done stores it.
    learnKey(screens_, item_, remote_, layouts[layoutIndex].keys[position], {}, this);
}

void URRemoteEditDialog::chooseRegion() {
    const auto building = building_.lock();
    if (!building) return;
    const Language language = screens_.context.language;
    openDialog(this,
               new PickerDialog<std::shared_ptr<Region>>(
                   textIn(language, "انتخاب ناحیه", "Select Region"), building->regions,
                   [](const std::shared_ptr<Region>& region) {
                       return QString::fromStdString(region->name);
                   },
                   [self = QPointer(this)](const std::shared_ptr<Region>& region) {
                       if (!self) return;
                       self->remote_->regionId = region->id;
                       self->redraw();
                   }),
               screens_.context.theme);
}

void URRemoteEditDialog::rename() {
    RenameDialog::Options options;
    options.text = QString::fromStdString(remote_->name);
    options.title = textIn(screens_.context.language, "تغییر نام ریموت", "Rename remote");
    options.minLength = 0;
    options.onSubmit = [self = QPointer(this)](const QString& name) {
        if (!self) return;
        self->remote_->name = name.toStdString();
        self->redraw();
    };
    DialogRoute::open(this, new RenameDialog(std::move(options), screens_.context.snackbar,
                                             screens_.context.theme));
}

void URRemoteEditDialog::chooseIcon() {
    DialogRoute::open(this, new IconSelectorDialog(
                                item_,
                                [self = QPointer(this)](std::int64_t id) {
                                    if (!self) return;
                                    self->remote_->viewType = id;
                                    self->redraw();
                                },
                                screens_.context.theme, screens_.context.language));
}

void URRemoteEditDialog::done() {
    // The button's state was set at the last redraw, list change or save, and the right to change
    // may have gone since, so it is asked again here.
    if (saving_ || !mayChange()) return;
    const Language language = screens_.context.language;
    const AppLocalizations texts(language);
    // A remote without rows is refused outright, while keys without a code only need a yes. The
    // rows are looked at first, because without them anyKeyWithoutCode finds nothing and the
    // remote would go straight to save.
    if (remote_->rows.empty()) {
        DialogRoute::open(this, new DetailsDialog(textIn(language, "اخطار", "Warning", "تحذير"),
                                                  textIn(language, "حداقل یک لایه اضافه کنید",
                                                         "Add at least one layer"),
                                                  {}, texts, screens_.context.theme));
        return;
    }
    if (anyKeyWithoutCode(*remote_)) {
        DialogRoute::open(
            this, new ConfirmationDialog(
                      textIn(language, "برای برخی از دکمه ها کدی تعریف نشده. ادامه می دهید؟",
                             "No code defined for some buttons. Continue?"),
                      [self = QPointer(this)](bool ok) {
                          if (self && ok) self->save();
                      },
                      texts, screens_.context.theme));
        return;
    }
    save();
}

void URRemoteEditDialog::save() {
    const auto building = building_.lock();
    // Checked again, as the confirmation may have stood open for a while and the building may have
    // gone. saving_ keeps a second save from starting before the first has answered.
    if (!building || saving_) return;
    saving_ = true;
    done_->setEnabled(false);
    screens_.remoteLists.saveRemote(*building, remote_, [self = QPointer(this)](bool saved) {
        // The answer may come after the editor was closed; then there is no button or flag to put
        // back and nothing to close.
        if (self) {
            self->saving_ = false;
            self->done_->setEnabled(self->mayChange());
        }
        if (saved) {
            if (self) DialogRoute::closeEnclosing(self);
            return;
        }
        // The changes stay in the editor and in the list in memory, to be stored again;
        // the list has said it did not store them.
    });
}

// The editor gets the remote itself and not a copy, so edits are in memory as they are made, and
// closing it without done does not undo them.
void openRemoteEditor(const RemoteScreens& screens, const std::shared_ptr<Building>& building,
                      const std::shared_ptr<UniversalRemote>& item,
                      const std::shared_ptr<URRemote>& remote, bool closesOnTapOutside,
                      QWidget* from) {
    DialogRoute::open(from, new URRemoteEditDialog(screens, building, item, remote),
                      {.barrierDismissible = closesOnTapOutside});
}

} // namespace halvoro
