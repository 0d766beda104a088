/*
 * Lists a building's guests as tiles in two columns, each with a delete and a settings button. A
 * tile is one QAbstractButton that draws and tracks its three parts itself: pressed_, hovered_ and
 * focused_ say which part the mouse or keyboard is on, and a click runs the pressed one. The
 * dialog fetches the guests, turns the answer into tiles in batches as the list is scrolled, and
 * fetches again after a guest is added, deleted or changed in the settings. All tiles share the
 * dialog's icons and a small store of drawn outlines.
 */
#include "ui/guests/GuestManagerDialog.h"

#include "core/model/building/Building.h"
#include "core/services/buildingsettings/GuestService.h"
#include "core/services/session/UsersService.h"
#include "core/support/JsonRead.h"
#include "core/support/l10n/AppLocalizations.h"
#include "ui/guests/GuestQrCodeDialog.h"
#include "ui/guests/GuestSettingsDialog.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/ClearScrollArea.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"
#include "ui/toolkit/frames/ConfirmationDialog.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

namespace halvoro {
namespace {

constexpr int kGuestPersonSize = 64;
constexpr int kGuestButtonSize = 24;
// A button's room: as much as a flat symbol button of this size takes (its symbol, padding and
// frame), so the drawn buttons are as easy to hit as the header's.
constexpr int kGuestButtonRoom = kGuestButtonSize + 15;
// Between the tile's edge and its outline, and between the outline and what it holds.
constexpr int kGuestTileMargin = 4;
constexpr int kGuestTilePadding = 8;
constexpr int kGuestNamePixels = 16;

} // namespace

GuestView::GuestView(std::shared_ptr<Building> building, std::shared_ptr<Json> guest,
                     GuestScreensParts parts, const GuestTileLook& look,
                     std::function<void()> reload, QWidget* parent)
    : QAbstractButton(parent), building_(std::move(building)), guest_(std::move(guest)),
      parts_(std::move(parts)), look_(look), reload_(std::move(reload)) {
    setObjectName(QStringLiteral("guestTile"));
    // paintEvent draws this text itself; setting it on the button also gives the tile its name for
    // screen readers.
    setText(QString::fromStdString(json::text(*guest_, "name")));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Without this attribute Qt sends none of the hover events that event() relies on.
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // The part is taken and put back to the tile before anything runs, so a later click() from
        // code opens the QR code instead of repeating a button's action.
        const Part part = pressed_;
        pressed_ = Part::Tile;
        run(part);
    });
}

QSize GuestView::sizeHint() const {
    return {160, 160};
}

QSize GuestView::minimumSizeHint() const {
    return {120, 120};
}

QRect GuestView::partArea(Part part) const {
    if (part == Part::Tile) return rect();
    // The inset is 4 + 8 = 12 and a button's room 24 + 15 = 39, so in a tile 160 by 160 the delete
    // button starts at x 12, the settings button at x 109, and both at y 109. visualRect swaps the
    // two sides in a right-to-left layout.
    const int inset = kGuestTileMargin + kGuestTilePadding;
    const int top = height() - inset - kGuestButtonRoom;
    // Laid out left to right, then mirrored: the delete button leads the row.
    const QRect leading(inset, top, kGuestButtonRoom, kGuestButtonRoom);
    const QRect trailing(width() - inset - kGuestButtonRoom, top, kGuestButtonRoom,
                         kGuestButtonRoom);
    return QStyle::visualRect(layoutDirection(), rect(), part == Part::Delete ? leading : trailing);
}

GuestView::Part GuestView::partAt(const QPoint& position) const {
    // The buttons are tried first because the tile's area contains theirs. Any other position
    // counts as the tile, even one outside the widget.
    for (const Part part : {Part::Delete, Part::Settings})
        if (partArea(part).contains(position)) return part;
    return Part::Tile;
}

bool GuestView::hitButton(const QPoint& position) const {
    // QAbstractButton asks this during a press and again on release. Letting go over another part
    // than the one pressed therefore cancels the click, and the rect test catches a release
    // outside the tile.
    return rect().contains(position) && partAt(position) == pressed_;
}

void GuestView::run(Part part) {
    switch (part) {
    case Part::Tile:
        GuestQrCodeDialog::open(this, building_, guest_, parts_);
        return;
    case Part::Delete:
        showDeleteUserDialog();
        return;
    case Part::Settings:
        GuestSettingsDialog::open(this, building_, guest_, parts_, reload_);
        return;
    }
}

bool GuestView::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove: {
        const Part over = partAt(static_cast<QHoverEvent*>(event)->position().toPoint());
        // Repaints when the pointer crosses into another part, not at every move within one.
        if (hovered_ != over) {
            hovered_ = over;
            update();
        }
        break;
    }
    case QEvent::HoverLeave:
        hovered_.reset();
        update();
        break;
    default:
        break;
    }
    return QAbstractButton::event(event);
}

void GuestView::mousePressEvent(QMouseEvent* event) {
    // Must be set before the base class handles the press, since that calls hitButton, which
    // compares the position with pressed_.
    pressed_ = partAt(event->position().toPoint());
    keyboardFocus_ = false;
    QAbstractButton::mousePressEvent(event);
}

void GuestView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (event->isAutoRepeat()) break;
        // Enter acts at once on the part that has the keyboard focus. A held key does not get here
        // again, so it cannot open one dialog after another.
        pressed_ = focused_;
        click();
        return;
    case Qt::Key_Space:
    case Qt::Key_Select:
        // Here the base class does the rest: it holds the button down and clicks when the key is
        // released. The part is therefore fixed at the first press and left alone by repeats.
        if (!event->isAutoRepeat()) pressed_ = focused_;
        break;
    default:
        break;
    }
    QAbstractButton::keyPressEvent(event);
}

// The focus ring is for keyboard users, so focus that comes from a click or from the window
// becoming active again does not show it. In those cases focused_ keeps the part it had.
void GuestView::focusInEvent(QFocusEvent* event) {
    keyboardFocus_ = event->reason() == Qt::TabFocusReason ||
                     event->reason() == Qt::BacktabFocusReason ||
                     event->reason() == Qt::ShortcutFocusReason;
    // Coming back with Shift+Tab lands on the last button, as it would on a row of buttons.
    if (event->reason() == Qt::TabFocusReason) focused_ = Part::Tile;
    if (event->reason() == Qt::BacktabFocusReason) focused_ = Part::Settings;
    QAbstractButton::focusInEvent(event);
}

bool GuestView::focusNextPrevChild(bool next) {
    // The parts in Tab order: the tile, then its row's buttons.
    const int at = int(focused_) + (next ? 1 : -1);
    // Tab steps through the parts inside the tile first; past the settings button, or before the
    // tile with Shift+Tab, the base class moves the focus to another widget. This relies on the
    // values of Part running in Tab order, from Tile to Settings.
    if (!hasFocus() || isDown() || at < int(Part::Tile) || at > int(Part::Settings))
        return QAbstractButton::focusNextPrevChild(next);
    focused_ = Part(at);
    keyboardFocus_ = true;
    update();
    return true;
}

// Returns the outline of an untinted tile from a store shared by the tiles, drawing it if none
// fits the present size and pixel ratio. The box must be the one derived from this tile's size, as
// only the size is compared. The reference points into the vector, so use it before the next call,
// which may add to the store or clear it.
const QPixmap& GuestView::restingFrame(const QRectF& box) const {
    std::vector<QPixmap>& frames = *look_.frames;
    const qreal ratio = devicePixelRatioF();
    for (const QPixmap& frame : frames)
        if (frame.deviceIndependentSize() == QSizeF(size()) && frame.devicePixelRatio() == ratio)
            return frame;
    // Sizes of a window resized long ago are let go.
    if (frames.size() >= 4) frames.clear();
    // The pixmap is made in device pixels: at a ratio of 2, a tile of 180 by 160 gets 360 by 320,
    // which reads back as 180 by 160 in the comparison above.
    QPixmap frame(size() * ratio);
    frame.setDevicePixelRatio(ratio);
    frame.fill(Qt::transparent);
    QPainter outline(&frame);
    outline.setRenderHint(QPainter::Antialiasing);
    outline.setPen(QPen(parts_.theme.outline, 1));
    outline.drawRoundedRect(box, 12, 12);
    // The painter must let go of the pixmap before it is moved into the store.
    outline.end();
    frames.push_back(std::move(frame));
    return frames.back();
}

void GuestView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ThemeColors& theme = parts_.theme;
    // Hover and press tint what they are over: the whole tile or one of its buttons.
    const auto tint = [&](Part part) {
        // A press outranks hovering: while the tile is held down, the pressed part gets the
        // stronger wash and no part shows the hover one.
        QColor wash = theme.textColor;
        if (isDown() && pressed_ == part)
            wash.setAlphaF(0.16f);
        else if (hovered_ == part && !isDown())
            wash.setAlphaF(0.07f);
        else
            return QBrush(Qt::NoBrush);
        return QBrush(wash);
    };
    // The extra half pixel puts the centre of the one-pixel pen in the middle of a pixel, so the
    // straight edges come out sharp under antialiasing.
    const QRectF box = QRectF(rect()).adjusted(kGuestTileMargin + 0.5, kGuestTileMargin + 0.5,
                                               -kGuestTileMargin - 0.5, -kGuestTileMargin - 0.5);
    const QBrush tileTint = tint(Part::Tile);
    if (tileTint.style() != Qt::NoBrush) {
        painter.setPen(QPen(theme.outline, 1));
        painter.setBrush(tileTint);
        painter.drawRoundedRect(box, 12, 12);
    } else {
        painter.drawPixmap(0, 0, restingFrame(box));
    }
    // The ring follows the shape of the focused part: a rounded rectangle just inside the outline
    // for the tile, a circle for a button.
    if (keyboardFocus_ && hasFocus()) {
        painter.setPen(QPen(theme.accent, 2));
        painter.setBrush(Qt::NoBrush);
        if (focused_ == Part::Tile)
            painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), 11, 11);
        else
            painter.drawEllipse(QRectF(partArea(focused_)).adjusted(1, 1, -1, -1));
    }
    painter.setPen(Qt::NoPen);
    for (const Part part : {Part::Delete, Part::Settings}) {
        const QRect area = partArea(part);
        painter.setBrush(tint(part));
        painter.drawEllipse(QRectF(area));
        const QRect symbol(area.center() - QPoint(kGuestButtonSize / 2, kGuestButtonSize / 2) +
                               QPoint(1, 1),
                           QSize(kGuestButtonSize, kGuestButtonSize));
        (part == Part::Delete ? look_.remove : look_.settings).paint(&painter, symbol);
    }
    const QRect deleteArea = partArea(Part::Delete);
    const QRect settingsArea = partArea(Part::Settings);
    // The gap between the two buttons, whichever side each is on. In a tile 160 wide their left
    // edges are at 12 and 109, so the gap starts at 50 + 1 = 51 and is 97 - 39 = 58 wide, ending
    // just before 109. Taking min and abs gives the same result when the layout is mirrored.
    const QRect row(std::min(deleteArea.right(), settingsArea.right()) + 1, deleteArea.top(),
                    std::abs(settingsArea.left() - deleteArea.left()) - kGuestButtonRoom,
                    kGuestButtonRoom);
    const int inset = kGuestTileMargin + kGuestTilePadding;
    const QRect above(inset, inset, width() - 2 * inset, row.top() - inset);
    // QRect::center rounds down for an even width, and the added point makes up for it. In a tile
    // 160 wide the space runs from 12 to 147 with its centre at 79, so the picture covers 48 to
    // 111 and leaves 36 pixels on each side.
    look_.person.paint(
        &painter,
        QRect(above.center() - QPoint(kGuestPersonSize / 2, kGuestPersonSize / 2) + QPoint(1, 1),
              QSize(kGuestPersonSize, kGuestPersonSize)));
    // The name shrinks to fit between the buttons and never wraps; a name too long even at the
    // smallest size is cut short rather than drawn over the buttons.
    QFont nameFont = font();
    nameFont.setPixelSize(kGuestNamePixels);
    nameFont = fontFittedTo(text(), nameFont, row.size());
    painter.setFont(nameFont);
    painter.setPen(theme.textColor);
    painter.drawText(row, Qt::AlignCenter | Qt::TextSingleLine,
                     QFontMetrics(nameFont).elidedText(text(), Qt::ElideRight, row.width()));
}

void GuestView::showDeleteUserDialog() {
    const Language language = parts_.language;
    DialogRoute::open(this, new ConfirmationDialog(
                                textIn(language, "آیا از حذف کاربر مطمئن هستید؟",
                                       "Are you sure you want to delete the user?",
                                       "هل أنت متأكد أنك تريد حذف المستخدم؟"),
                                [self = QPointer<GuestView>(this)](bool yes) {
                                    // The answer comes later, when a reload may already have
                                    // deleted this tile, so the guarded pointer is checked before
                                    // any use.
                                    if (!yes || !self) return;
                                    self->parts_.users.removeUser(
                                        self->building_->id, json::integer(*self->guest_, "id"),
                                        [self](std::optional<std::string> result) {
                                            // A missing result differs from "ok" as well, so a
                                            // request without an answer leaves the list as it is.
                                            // The reload comes last because it replaces the tiles,
                                            // this one included.
                                            if (!self || result != "ok") return;
                                            if (self->parts_.holdPage) self->parts_.holdPage();
                                            if (self->reload_) self->reload_();
                                        });
                                },
                                AppLocalizations(language), parts_.theme));
}

GuestManagerDialog::GuestManagerDialog(std::shared_ptr<Building> building, GuestScreensParts parts)
    : building_(std::move(building)), parts_(std::move(parts)),
      // Drawn once for the whole list: a short list opens as quickly as plain labels do.
      look_{.person = symbolIcon(Symbol::Person, parts_.theme.textColor, kGuestPersonSize),
            .remove = symbolIcon(Symbol::Delete, parts_.theme.textColor, kGuestButtonSize),
            .settings = symbolIcon(Symbol::Tune, parts_.theme.textColor, kGuestButtonSize)},
      grid_(new QGridLayout) {
    // Not placed in this widget's layout: open() hands the button to the dialog frame for its left
    // bar.
    add_ = symbolButton(Symbol::Add, parts_.theme.textColor, 30, [this] { addGuest(); });
    auto* list = new QWidget;
    auto* outer = new QVBoxLayout(list);
    outer->addLayout(grid_);
    outer->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    scroll_ = clearScrollArea(list);
    layout->addWidget(scroll_);
    QScrollBar* bar = scroll_->verticalScrollBar();
    // Adds a batch when the view is within one page of the end: with a maximum of 1000 and a page
    // of 300, from 700 on. New tiles make the range grow, which runs this again, so a tall window
    // fills up without any scrolling. It settles once the end is more than a page away or no
    // guests are left.
    const auto nearEnd = [this, bar] {
        if (bar->value() >= bar->maximum() - bar->pageStep()) addTiles();
    };
    connect(bar, &QScrollBar::valueChanged, this, nearEnd);
    connect(bar, &QScrollBar::rangeChanged, this, nearEnd);
    getGuests();
}

GuestManagerDialog* GuestManagerDialog::open(QWidget* from, std::shared_ptr<Building> building,
                                             GuestScreensParts parts) {
    // The theme and the title are taken from `parts` before it is moved into the dialog.
    const ThemeColors& theme = parts.theme;
    const QString title = uiText(AppLocalizations(parts.language).guest());
    auto* dialog = new GuestManagerDialog(std::move(building), std::move(parts));
    const QSizeF side =
        dialogSize(from && from->window() ? QSizeF(from->window()->size()) : QSizeF(400, 600));
    DialogRoute::open(from, new BaseDialogStructure(dialog,
                                                    {.title = title,
                                                     .leftBar = {dialog->add_},
                                                     .portraitSize = side,
                                                     .landscapeSize = side},
                                                    theme));
    return dialog;
}

QSizeF GuestManagerDialog::dialogSize(QSizeF window) {
    // A window of 360 by 640 gives 360 by 600; a desktop window gives the full 400 by 600.
    return {std::min<qreal>(window.width(), 400), std::min<qreal>(window.height(), 600)};
}

void GuestManagerDialog::getGuests() {
    parts_.service.guests(*building_,
                          [self = QPointer<GuestManagerDialog>(this)](std::optional<Json> list) {
                              // Without a list the guests and tiles already shown stay as they
                              // are.
                              if (!self || !list) return;
                              self->guests_.clear();
                              // Each guest gets its own shared object, so a tile and the dialogs
                              // opened from it work on the same data, and whoever still holds it
                              // keeps it alive after guests_ is refilled.
                              for (Json& guest : *list)
                                  self->guests_.push_back(std::make_shared<Json>(std::move(guest)));
                              self->usersView();
                          });
}

void GuestManagerDialog::usersView() {
    // Taking an item out of the layout deletes neither the item nor its widget, so both are
    // deleted here. tiles_ is cleared right after, as its pointers are dead by then.
    while (QLayoutItem* item = grid_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    tiles_.clear();
    addTiles();
    Q_EMIT redrawn();
}

void GuestManagerDialog::addTiles() {
    // The number of tiles is also the index of the next guest to show, so tile i always belongs to
    // guest i and repeated calls carry on where the last one stopped. Once all guests have a tile,
    // the loop does not run.
    const std::size_t end = std::min(guests_.size(), tiles_.size() + kTilesAtOnce);
    for (std::size_t i = tiles_.size(); i < end; ++i) {
        auto* tile = new GuestView(building_, guests_[i], parts_, look_, [this] { getGuests(); });
        // Two to a row: guest 5 goes to row 2, column 1, counting from 0.
        grid_->addWidget(tile, int(i / 2), int(i % 2));
        tiles_.push_back(tile);
    }
}

void GuestManagerDialog::addGuest() {
    // Without a handler for creating guests the add button does nothing.
    if (!parts_.openCreateGuest) return;
    parts_.openCreateGuest(this, building_, [self = QPointer<GuestManagerDialog>(this)] {
        // The new guest may be saved after this dialog has closed, in which case there is nothing
        // to refresh.
        if (!self) return;
        if (self->parts_.holdPage) self->parts_.holdPage();
        self->getGuests();
    });
}

} // namespace halvoro
