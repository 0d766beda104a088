/*
 * Builds two dialogs for starting a new remote, one for IR and one for RF, each a column of option
 * buttons above a grid of picture cells. The IR grid is filled when the database replies, with a
 * spinner in its place until then; the RF grid is filled at construction from a fixed table. Both
 * lay their cells out again on resize through one shared helper that is told the column count last
 * placed. A choice closes the dialog first and reports to the caller afterwards.
 */
#include "ui/remote/AddRemoteDialogs.h"

#include "core/model/remote/RemoteType.h"
#include "core/model/remote/URLayout.h"
#include "core/model/remote/URLayouts.h"
#include "core/model/remote/URRemote.h"
#include "core/services/remote/IrDatabase.h"
#include "core/support/JsonCodec.h"
#include "ui/items/common/ItemDialog.h"
#include "ui/remote/RemoteIcon.h"
#include "ui/remote/RemoteScreens.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/CircularProgress.h"
#include "ui/toolkit/controls/ClearScrollArea.h"
#include "ui/toolkit/pictures/ImageAssets.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace halvoro {

namespace {

constexpr int kOptionGap = 8;
constexpr int kKindGap = 10;
constexpr int kSpinnerSide = 40;

constexpr int kKindPicture = 64;

// The picture of a remote of device kind `viewType`, `side` square (0: as its layout gives).
QWidget* remoteKindPicture(std::int64_t viewType, int side = 0) {
    return new AssetImage(RemoteIcon{viewType}.image(), side ? QSize(side, side) : QSize());
}

// The button is made without a parent; adding it to a column that already belongs to a widget
// makes that widget its owner. The returned pointer is not owning, so callers may keep it but must
// not delete it.
ItemDialogButton* addOption(QVBoxLayout& column, const QString& text, QWidget* icon,
                            const ThemeColors& theme, std::function<void()> action) {
    auto* option =
        new ItemDialogButton({.icon = icon, .text = text, .onPressed = std::move(action)}, theme);
    column.addWidget(option);
    return option;
}

QLabel* choiceHeading(const QString& text, const ThemeColors& theme) {
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPixelSize(16);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(theme.textColor)));
    return label;
}

// Lays `cells` out in `grid` in rows of the columns that `window`'s width gives; the columns
// placed, or `placed` when they did not change.
int placeKindCells(QGridLayout& grid, const std::vector<RemoteKindCell*>& cells,
                   const QWidget& window, int placed) {
    // The count follows the width of the whole window, not of the grid. Resizes that stay on one
    // side of the limit return at the next line without touching the layout.
    const int columns = addRemoteColumns(window.width());
    if (columns == placed) return placed;
    // Taking a cell out of the layout neither deletes nor reparents it, so the same cells can be
    // placed anew below.
    for (RemoteKindCell* cell : cells)
        grid.removeWidget(cell);
    // Cells fill row by row: index 4 lands in row 1, column 1 with three columns, and in row 2,
    // column 0 with two.
    for (std::size_t index = 0; index < cells.size(); ++index)
        grid.addWidget(cells[index], int(index) / columns, int(index) % columns);
    // Runs to 3, the most addRemoteColumns() gives, so that going from three columns to two sets
    // the third one's stretch back to 0. Otherwise the empty column would keep taking a share of
    // the width.
    for (int column = 0; column < 3; ++column)
        grid.setColumnStretch(column, column < columns ? 1 : 0);
    return columns;
}

// The layout is installed on `holder`, which therefore owns it and becomes the parent of the
// widgets added to it.
QGridLayout* kindGrid(QWidget& holder) {
    auto* grid = new QGridLayout(&holder);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(kKindGap);
    grid->setAlignment(Qt::AlignTop);
    return grid;
}

// One row of the table behind AddRFRemoteDialog::templates(). The names are UTF-8 literals with
// static lifetime, so plain pointers are enough.
struct RfTemplate {
    std::int64_t viewType;
    const char* persian;
    const char* english;
    URLayouts layout;
};

// The order here is the order of the cells in the RF dialog. A new row needs no other change
// there, since both the templates and the cells are made by looping.
constexpr RfTemplate kRfTemplates[] = {
    {16, "درب پارکینگ", "parking door", URLayouts::UpDownDoorWithPause},
    {18, "پرده عمودی", "vertical curtain", URLayouts::UpDownDoorWithPause},
    {17, "پرده افقی", "horizontal curtain", URLayouts::LeftRightWithPause},
    {12, "لوستر", "chandelier", URLayouts::OnOff},
};

QString addRawRemoteText(Language language) {
    return textIn(language, "افزودن ریموت خام", "Add raw remote", "Add raw remote");
}

QString copyRemoteText(Language language) {
    return textIn(language, "کپی از ریموت های موجود", "Copy from existing remotes",
                  "Copy from existing remotes");
}

} // namespace

// The button's own text stays unset and the name lives in a child label, so the accessible name
// has to be given separately. The label gets its parent when it is added to the column.
RemoteKindCell::RemoteKindCell(std::int64_t viewType, const QString& name, const QColor& ink,
                               QWidget* parent)
    : QAbstractButton(parent), viewType_(viewType), name_(new QLabel(name)) {
    setAccessibleName(name);
    setCursor(Qt::PointingHandCursor);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    QWidget* picture = remoteKindPicture(viewType, kKindPicture);
    // The picture and the label cover most of the cell; letting mouse events pass through them
    // makes a press on either count as a press on the button.
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(picture, 1, Qt::AlignHCenter);
    name_->setAlignment(Qt::AlignCenter);
    name_->setWordWrap(true);
    name_->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(ink)));
    name_->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(name_);
}

QString RemoteKindCell::name() const {
    return name_->text();
}

// Paints only the shade of a pressed or hovered cell; the picture and the name are child widgets
// that draw themselves on top. At rest nothing is painted, so the background shows through.
void RemoteKindCell::paintEvent(QPaintEvent*) {
    if (!isDown() && !underMouse()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor shade = palette().color(QPalette::WindowText);
    shade.setAlphaF(0.08);
    painter.setBrush(shade);
    painter.drawRoundedRect(QRectF(rect()), 10, 10);
}

// Each side is limited on its own: a 400 by 1000 window gives 360 by 800, a 1000 by 700 one gives
// 500 by 630.
QSizeF addRemoteDialogSize(const QSizeF& window) {
    return {std::min(window.width() * 0.9, 500.0), std::min(window.height() * 0.9, 800.0)};
}

// The limit itself counts as wide: 500 gives 3 columns, 499 gives 2. A result above 3 would also
// need the stretch loop in placeKindCells() extended.
int addRemoteColumns(int windowWidth) {
    return windowWidth >= 500 ? 3 : 2;
}

// --- IR

AddIRRemoteDialog::AddIRRemoteDialog(const RemoteScreens& screens,
                                     std::function<void(std::int64_t, RemoteType)> onSelect,
                                     QWidget* parent)
    : DialogForm(parent), screens_(screens), onSelect_(std::move(onSelect)),
      below_(new QStackedWidget), kindsView_(new QWidget), kindsGrid_(kindGrid(*kindsView_)) {
    const ThemeColors& theme = screens.context.theme;
    const Language language = screens.context.language;
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(kOptionGap);
    // The buttons are kept in the order shown, which is what options() hands out: raw, copy, air
    // conditioner.
    options_.push_back(
        addOption(*column, addRawRemoteText(language), nullptr, theme, [this] { select(kRaw); }));
    options_.push_back(
        addOption(*column, copyRemoteText(language), nullptr, theme, [this] { select(kCopy); }));
    options_.push_back(addOption(*column,
                                 textIn(language, "افزودن کولر گازی جدید",
                                        "Add new air conditioner", "Add new air conditioner"),
                                 remoteKindPicture(IrDatabase::kAirConditionerKind), theme,
                                 [this] { select(kAirConditioner); }));
    column->addWidget(
        choiceHeading(textIn(language, "یا انتخاب از ریموت های زیر", "or select from below remotes",
                             "or select from below remotes"),
                      theme));
    auto* spinner = new QWidget;
    auto* spinnerRow = new QHBoxLayout(spinner);
    spinnerRow->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    spinnerRow->addWidget(new CircularProgress(kSpinnerSide, theme.textColor));
    // The first page added to a QStackedWidget becomes the current one, so the spinner shows until
    // takeDevices() switches to the grid.
    below_->addWidget(spinner);
    below_->addWidget(kindsView_);
    column->addWidget(below_);
    column->addStretch(1);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(clearScrollArea(body));

    // The reply may come after the dialog has been closed and destroyed; the QPointer is null by
    // then and the reply is dropped.
    const QPointer<AddIRRemoteDialog> self(this);
    screens.irDatabase.getDevices([self](IrDatabase::Outcome outcome, std::vector<Json> devices) {
        // Only a list read from an "ok" reply replaces the progress indicator.
        if (self && outcome == IrDatabase::Outcome::ok) self->takeDevices(std::move(devices));
    });
}

QString AddIRRemoteDialog::title() const {
    return textIn(screens_.context.language, "افزودن ریموت IR", "Add IR Remote", "Add IR Remote");
}

QSizeF AddIRRemoteDialog::dialogSize(const QSizeF& window) const {
    return addRemoteDialogSize(window);
}

void AddIRRemoteDialog::select(std::int64_t choice) {
    // Copied to a local because closing may destroy the dialog and its members with it. Nothing
    // after closeDialog() may touch `this`; choose() in the RF dialog follows the same rule.
    const auto onSelect = onSelect_;
    closeDialog();
    if (onSelect) onSelect(choice, RemoteType::IR);
}

void AddIRRemoteDialog::takeDevices(std::vector<Json> devices) {
    for (const Json& device : devices) {
        // A kind without a whole-number id or a name cannot be offered.
        if (!device.is_object() || !device.contains("id") || !device["id"].is_number_integer())
            continue;
        const std::int64_t id = device["id"].get<std::int64_t>();
        // A missing name, or one that is not a string, becomes an empty label. value() needs a
        // JSON object, which the check above has made sure of.
        const Json name = device.value("name", Json(""));
        auto* cell = new RemoteKindCell(
            id, QString::fromStdString(name.is_string() ? name.get<std::string>() : ""),
            screens_.context.theme.textColor, kindsView_);
        connect(cell, &QAbstractButton::clicked, this, [this, id] { select(id); });
        kinds_.push_back(cell);
    }
    loading_ = false;
    // No layout has 0 columns, so this forces placeKindCells() to place the cells instead of
    // returning early.
    placedColumns_ = 0;
    placedColumns_ = placeKindCells(*kindsGrid_, kinds_, *window(), placedColumns_);
    below_->setCurrentWidget(kindsView_);
}

void AddIRRemoteDialog::resizeEvent(QResizeEvent* event) {
    DialogForm::resizeEvent(event);
    // Before the reply there are no cells to place; takeDevices() does the first placement itself.
    if (!loading_) placedColumns_ = placeKindCells(*kindsGrid_, kinds_, *window(), placedColumns_);
}

// --- RF

AddRFRemoteDialog::AddRFRemoteDialog(const RemoteScreens& screens, std::shared_ptr<URRemote> draft,
                                     std::function<void(std::shared_ptr<URRemote>)> onSelect,
                                     std::function<void()> copy, QWidget* parent)
    : DialogForm(parent), screens_(screens), draft_(std::move(draft)),
      onSelect_(std::move(onSelect)) {
    const ThemeColors& theme = screens.context.theme;
    const Language language = screens.context.language;
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(kOptionGap);
    // Hands over the caller's own draft, not a copy of it, so changes made to it later are seen by
    // both sides.
    options_.push_back(
        addOption(*column, addRawRemoteText(language), nullptr, theme, [this] { choose(draft_); }));
    options_.push_back(addOption(*column, copyRemoteText(language), nullptr, theme,
                                 [this, copy = std::move(copy)] {
                                     // The callback is stored in a lambda held by a button of this
                                     // dialog, so it is copied out before closing can destroy them
                                     // both.
                                     const auto run = copy;
                                     closeDialog();
                                     if (run) run();
                                 }));
    column->addWidget(
        choiceHeading(textIn(language, "یا انتخاب از ریموت های سرور",
                             "or select from server remotes", "or select from server remotes"),
                      theme));
    auto* kindsView = new QWidget;
    kindsGrid_ = kindGrid(*kindsView);
    // `draft` must not be null, as it is dereferenced here. The cells are only created now; the
    // first resize event puts them into the grid.
    for (const auto& remote : templates(*draft_, language)) {
        auto* cell = new RemoteKindCell(remote->viewType, QString::fromStdString(remote->name),
                                        theme.textColor, kindsView);
        // The lambda shares ownership of its remote, which keeps it alive after the temporary list
        // of templates is gone.
        connect(cell, &QAbstractButton::clicked, this, [this, remote] { choose(remote); });
        kinds_.push_back(cell);
    }
    column->addWidget(kindsView);
    column->addStretch(1);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(clearScrollArea(body));
}

// Makes a separate remote for each table row on every call and leaves `draft` unchanged. The
// English name also serves the third language that textIn() takes.
std::vector<std::shared_ptr<URRemote>> AddRFRemoteDialog::templates(const URRemote& draft,
                                                                    Language language) {
    std::vector<std::shared_ptr<URRemote>> made;
    for (const RfTemplate& rf : kRfTemplates)
        made.push_back(std::make_shared<URRemote>(draft.generateSingleRowRemote(
            rf.viewType,
            std::string(textIn(language, std::string_view(rf.persian), std::string_view(rf.english),
                               std::string_view(rf.english))),
            URLayout::fromType(rf.layout))));
    return made;
}

QString AddRFRemoteDialog::title() const {
    return textIn(screens_.context.language, "افزودن ریموت RF", "Add RF Remote", "Add RF Remote");
}

QSizeF AddRFRemoteDialog::dialogSize(const QSizeF& window) const {
    return addRemoteDialogSize(window);
}

void AddRFRemoteDialog::choose(std::shared_ptr<URRemote> remote) {
    const auto onSelect = onSelect_;
    closeDialog();
    if (onSelect) onSelect(std::move(remote));
}

void AddRFRemoteDialog::resizeEvent(QResizeEvent* event) {
    DialogForm::resizeEvent(event);
    // The count starts at 0, so the first resize always places the cells, and by the window's
    // actual width.
    placedColumns_ = placeKindCells(*kindsGrid_, kinds_, *window(), placedColumns_);
}

} // namespace halvoro
