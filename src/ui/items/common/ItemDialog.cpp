/*
 * Builds the frame, pages and rows of an item's control dialog and keeps its header in step with
 * the item. The public constructor first makes the content and header widgets, then hands them to
 * a private one that passes them to the base class and wires them. Swipes and dots both end in the
 * pager's setCurrentPage(), which moves the stack, the mark and the caller's callback together. A
 * change of the item runs refresh(); a rename goes to the rename service and its answer comes back
 * through a guarded callback, since the dialog may be gone by then.
 */
#include "ui/items/common/ItemDialog.h"

#include "core/model/building/Building.h"
#include "core/model/building/SharedItem.h"
#include "core/model/catalogue/ItemType.h"
#include "core/model/item/Item.h"
#include "core/model/item/OnOffItem.h"
#include "core/model/layout/ItemGroup.h"
#include "core/services/session/ItemRenameService.h"
#include "core/support/Snackbar.h"
#include "core/support/l10n/AppLocalizations.h"
#include "ui/items/common/FollowsItems.h"
#include "ui/maintenance/LogDialog.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/controls/RoundedPanel.h"
#include "ui/toolkit/frames/RenameDialog.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVariantAnimation>

#include <algorithm>

namespace halvoro {
namespace {

constexpr int kIconBox = 35;
constexpr int kItemDialogHeaderIcon = 30;
constexpr int kPageRadius = 16;
// How far a press must travel sideways to turn the page.
constexpr int kSwipe = 40;
constexpr int kSlideMs = 250;
const QColor kBadgeBlue(0x1E, 0x88, 0xE5);

// Lets presses on a row's icon or text fall through to the button beneath them, which would
// otherwise not see the click. Returns its argument so that the call can wrap a widget as it is
// added.
QWidget* transparent(QWidget* widget) {
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    return widget;
}

// The main control and the pager side by side when the area is wider than tall, else one above
// the other; the main control takes 4 shares of the length, the pager 6.
class SplitContent : public QWidget {
public:
    // direction() reads the base widget's size alone, so it can be called here before layout_ is
    // set. The first resize then chooses the direction by the real size.
    SplitContent(QWidget* mainControl, QWidget* pager)
        : layout_(new QBoxLayout(direction(), this)) {
        layout_->setContentsMargins(8, 0, 8, 8);
        layout_->setSpacing(0);
        layout_->addWidget(mainControl, 4);
        // Without a pager the main control has the whole area, and no gap is left for a second
        // part.
        if (!pager) return;
        layout_->addSpacing(10);
        layout_->addWidget(pager, 6);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        layout_->setDirection(direction());
        QWidget::resizeEvent(event);
    }

private:
    QBoxLayout::Direction direction() const {
        // A square area counts as tall: 400 by 400 stacks the two parts, 401 by 400 puts them side
        // by side.
        return width() > height() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    }
    QBoxLayout* layout_;
};

// The name of the building `item` is shared from; empty when its entry is missing.
QString sourceBuildingName(const Item& item) {
    const Building* building = item.getBuilding();
    if (!building) return {};
    // The first entry with the item's id decides, and null entries are skipped.
    for (const auto& shared : building->sharedItems)
        if (shared && shared->itemId == item.id)
            return QString::fromStdString(shared->srcBuildingName);
    return {};
}

// The generic dialog's main control: the item's name, its kind and, for a switchable item, its
// state, redrawn whenever the item changes.
class GenericItemControl : public FollowsItems<QWidget> {
public:
    GenericItemControl(std::shared_ptr<Item> item, const ItemDialogContext& context)
        : item_(std::move(item)), language_(context.language),
          name_(new FittedLabel({}, 28, context.theme.textColor)),
          kind_(new FittedLabel({}, 18, context.theme.textColor)),
          state_(new FittedLabel({}, 22, context.theme.textColor)) {
        auto* column = new QVBoxLayout(this);
        column->addStretch(1);
        column->addWidget(name_);
        column->addWidget(kind_);
        column->addWidget(state_);
        column->addStretch(1);
        name_->setBold(true);
        follow(*item_);
        // follow() reports later changes alone, so the labels, still empty here, need this first
        // reading.
        redraw();
    }

private:
    void redraw() override {
        const AppLocalizations texts(language_);
        name_->setText(QString::fromStdString(item_->name()));
        // An item without a known type leaves the kind line empty instead of failing.
        const ItemType* type = item_->itemType();
        kind_->setText(!type
                           ? QString()
                           : QString::fromStdString(
                                 language_ == Language::Persian ? type->persianName : type->name));
        // The cast decides whether the item can be switched; for other kinds the state line is
        // hidden and its text left alone. Any st other than 0 reads as on.
        const auto* switchable = dynamic_cast<const OnOffItem*>(item_.get());
        state_->setVisible(switchable != nullptr);
        if (switchable) state_->setText(uiText(switchable->st != 0 ? texts.on() : texts.off()));
    }

    std::shared_ptr<Item> item_;
    // Held by reference, so each redraw uses the language set at that moment; the language object
    // must outlive this widget.
    const Language& language_;
    FittedLabel* name_;
    FittedLabel* kind_;
    FittedLabel* state_;
};

} // namespace

// --- ItemDialogButton

ItemDialogButton::ItemDialogButton(Parts parts, const ThemeColors& theme, QWidget* parent)
    : QWidget(parent), button_(new QPushButton) {
    theme.simpleButtonStyle.applyTo(*button_);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 10, 0, 0);
    outer->addWidget(button_);
    auto* row = new QHBoxLayout(button_);
    row->setContentsMargins(5, 5, 5, 5);
    // A custom child takes the whole row, so icon, text and trailing are then not added to any
    // layout.
    if (parts.child) {
        row->addWidget(parts.child);
    } else {
        // The box is added even without an icon, so that the texts of neighbouring rows start at
        // the same place.
        auto* iconBox = new QWidget;
        iconBox->setFixedSize(kIconBox, kIconBox);
        if (parts.icon) {
            auto* inIcon = new QVBoxLayout(iconBox);
            inIcon->setContentsMargins(0, 0, 0, 0);
            inIcon->addWidget(transparent(parts.icon));
        }
        row->addWidget(transparent(iconBox));
        auto* text = new FittedLabel(parts.text, 16);
        row->addWidget(transparent(text), 1);
        // Unlike the icon and text, the trailing control keeps its mouse events, so it can be
        // operated apart from the row's own press.
        if (parts.trailing) row->addWidget(parts.trailing);
    }
    // A push button takes its size hint from its own text and icon, not from a layout placed
    // inside it, so the height is set by hand: 35 + 20 = 55.
    button_->setMinimumHeight(kIconBox + 20);
    // Must come before the connect below, which moves the action out of parts.
    button_->setEnabled(bool(parts.onPressed));
    if (parts.onPressed)
        connect(button_, &QPushButton::clicked, this,
                [onPressed = std::move(parts.onPressed)] { onPressed(); });
}

// --- ItemDialogPage

ItemDialogPage::ItemDialogPage(const QString& title, const QList<QWidget*>& rows,
                               const ThemeColors& theme, QWidget* parent)
    : QWidget(parent), title_(new FittedLabel(title, 18, theme.textColor)),
      fill_(theme.dialogBackground) {
    auto* column = new QVBoxLayout(this);
    // The card's own margin (10 at the sides, 4 above and below) and room inside it.
    column->setContentsMargins(10 + 8, 4 + 8, 10 + 8, 4 + 8);
    column->addWidget(title_);
    auto* list = new QWidget;
    auto* listColumn = new QVBoxLayout(list);
    listColumn->setContentsMargins(0, 0, 0, 0);
    for (QWidget* row : rows)
        listColumn->addWidget(row);
    // Takes up the spare height, so that a few rows stay at the top instead of spreading over the
    // page.
    listColumn->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setWidget(list);
    // The list follows the viewport's width, so rows shrink to fit; with the horizontal bar off
    // there is no other way to reach their ends.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without this the scroll area and its list would paint their own background over the card
    // drawn in paintEvent().
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget "
                                         "{ background: transparent; }"));
    column->addWidget(scroll, 1);
}

QString ItemDialogPage::title() const {
    return title_->text();
}

void ItemDialogPage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill_);
    // The inset matches the outer part of the layout margins, 10 at the sides and 4 above and
    // below, leaving 8 of room between the card's edge and its contents.
    painter.drawRoundedRect(QRectF(rect()).adjusted(10, 4, -10, -4), kPageRadius, kPageRadius);
}

// --- PageDots

PageDots::PageDots(int count, const QColor& markColour, QWidget* parent)
    : QWidget(parent), count_(count), markColour_(markColour), slide_(new QVariantAnimation(this)) {
    slide_->setDuration(kSlideMs);
    slide_->setEasingCurve(QEasingCurve::OutCubic);
    // mark_ follows each step of the animation, so painting needs nothing but the current value.
    connect(slide_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        mark_ = value.toReal();
        update();
    });
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
}

void PageDots::setCurrent(int index) {
    // A slide still running is cut short and the new one starts from where the mark stands, so
    // quick page changes do not make it jump.
    slide_->stop();
    slide_->setStartValue(mark_);
    slide_->setEndValue(qreal(index));
    slide_->start();
}

QRect PageDots::dotRect(int index) const {
    // With three dots the widget is 64 wide and the step is 24: left-to-right the dots start at 0,
    // 24 and 48, right-to-left at 48, 24 and 0.
    const int step = kDot + kGap;
    const int x =
        layoutDirection() == Qt::RightToLeft ? width() - kDot - index * step : index * step;
    return QRect(x, 0, kDot, kDot);
}

QSize PageDots::sizeHint() const {
    // Gaps lie between dots, one fewer than the dots: three take 3 * 16 + 2 * 8 = 64. The max
    // keeps a count of 0 from giving a negative width.
    return QSize(count_ * kDot + std::max(0, count_ - 1) * kGap, kDot);
}

void PageDots::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::gray, 1));
    painter.setBrush(Qt::NoBrush);
    for (int i = 0; i < count_; ++i)
        painter.drawEllipse(QRectF(dotRect(i)).adjusted(0.5, 0.5, -0.5, -0.5));
    // mark_ may be a fraction while sliding, so the mark is moved from the first dot by pages
    // times step: 0.5 is 12 points along, to the left when the direction is right-to-left.
    const qreal step = (kDot + kGap) * (layoutDirection() == Qt::RightToLeft ? -1 : 1);
    const QRectF mark = QRectF(dotRect(0)).translated(mark_ * step, 0).adjusted(1, 1, -1, -1);
    painter.setPen(Qt::NoPen);
    painter.setBrush(markColour_);
    painter.drawEllipse(mark);
}

void PageDots::mousePressEvent(QMouseEvent* event) {
    // Each dot's area grows by half a gap, 4 points, on every side. Neighbouring areas then meet
    // without overlapping, so a press between two dots still finds one, and no press asks for two
    // pages.
    for (int i = 0; i < count_; ++i)
        if (dotRect(i)
                .adjusted(-kGap / 2, -kGap / 2, kGap / 2, kGap / 2)
                .contains(event->position().toPoint()))
            Q_EMIT pageRequested(i);
}

// --- ItemDialogPager

ItemDialogPager::ItemDialogPager(const QList<ItemDialogPage*>& pages,
                                 std::function<void(int)> onPageChanged, const QColor& markColour,
                                 QWidget* parent)
    : QWidget(parent), stack_(new QStackedWidget), onPageChanged_(std::move(onPageChanged)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(stack_, 1);
    for (ItemDialogPage* page : pages) {
        stack_->addWidget(page);
        // The pager watches its pages' mouse events from outside, so the pages need no swipe code
        // of their own.
        page->installEventFilter(this);
    }
    if (pages.size() > 1) {
        dots_ = new PageDots(int(pages.size()), markColour);
        column->addSpacing(6);
        column->addWidget(dots_, 0, Qt::AlignHCenter);
        connect(dots_, &PageDots::pageRequested, this, &ItemDialogPager::setCurrentPage);
    }
}

int ItemDialogPager::currentPage() const {
    return stack_->currentIndex();
}

void ItemDialogPager::setCurrentPage(int index) {
    // Callers may pass an index past either end: a swipe on the first page asks for -1 and is
    // dropped here. Asking for the page already shown does nothing either, so the callback runs on
    // real changes alone.
    if (index < 0 || index >= stack_->count() || index == stack_->currentIndex()) return;
    stack_->setCurrentIndex(index);
    if (dots_) dots_->setCurrent(index);
    // Comes last, so that a callback asking for currentPage() gets the new page.
    if (onPageChanged_) onPageChanged_(index);
}

bool ItemDialogPager::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        // Global coordinates keep the two points comparable wherever the watched widget lies.
        pressedAt_ = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
    } else if (event->type() == QEvent::MouseButtonRelease && pressedAt_) {
        const int dx =
            static_cast<QMouseEvent*>(event)->globalPosition().toPoint().x() - pressedAt_->x();
        // Forgets the press, so that one press can turn at most one page and a release without a
        // press of its own is ignored.
        pressedAt_.reset();
        // A swipe toward the reading start brings the next page, as a page view does.
        const int forward = layoutDirection() == Qt::RightToLeft ? dx : -dx;
        // Left-to-right, a drag from x 300 to 250 gives dx -50 and forward 50, which turns to the
        // next page; right-to-left the same drag turns back. Exactly 40 points turn nothing.
        // forward is fixed beforehand, so at most one of the two tests holds.
        if (forward > kSwipe) setCurrentPage(currentPage() + 1);
        if (forward < -kSwipe) setCurrentPage(currentPage() - 1);
    }
    // The base filter returns false, so the page still receives the event after it has been read
    // here.
    return QWidget::eventFilter(watched, event);
}

// --- ItemDialog

struct ItemDialog::Bar {
    QWidget* content;
    ItemDialogPager* pager;
    QAbstractButton* history;
    QAbstractButton* rename;
    QWidget* badge;
    FittedLabel* badgeText;
    BaseDialogStructure::Options options;
};

namespace {

QWidget* makeSharedBadge(FittedLabel* text, const ThemeColors& theme) {
    QWidget* badge = roundedPanel(kBadgeBlue, 8);
    auto* row = new QHBoxLayout(badge);
    row->setContentsMargins(8, 4, 8, 4);
    row->setSpacing(10);
    auto* icon = new QToolButton;
    icon->setIcon(symbolIcon(Symbol::Share, theme.textColor, 22));
    icon->setIconSize(QSize(22, 22));
    icon->setAutoRaise(true);
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(icon);
    row->addWidget(text);
    // A card of its content's height in the middle of the header row.
    badge->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return badge;
}

} // namespace

// The base class needs its content and options at construction, before this class has members to
// keep the widgets in, so a Bar carries them to the private constructor. parts is copied rather
// than moved, because the lambda reads it too and the order in which arguments are evaluated is
// not fixed.
ItemDialog::ItemDialog(Parts parts, const ItemDialogContext& context)
    : ItemDialog(parts, context, [&] {
          const ThemeColors& theme = context.theme;
          auto* pager =
              parts.pages.isEmpty()
                  ? nullptr
                  : new ItemDialogPager(parts.pages, parts.onPageChanged, theme.textColor);
          auto* badgeText = new FittedLabel({}, 16, theme.textColor);
          // A blank widget stands in for a missing main control, so the pager keeps its 6 shares
          // of 10; mainControl() still returns null then.
          Bar bar{new SplitContent(parts.mainControl ? parts.mainControl : new QWidget, pager),
                  pager,
                  symbolButton(Symbol::Assignment, theme.textColor, kItemDialogHeaderIcon, {}),
                  symbolButton(Symbol::Edit, theme.textColor, kItemDialogHeaderIcon, {}),
                  makeSharedBadge(badgeText, theme),
                  badgeText,
                  {}};
          bar.options.leftBar = {bar.history, bar.badge, bar.rename};
          // The dialog's own controls are appended after the history button, the badge and the
          // rename button.
          bar.options.leftBar += parts.leftBar;
          return bar;
      }()) {}

ItemDialog::ItemDialog(Parts parts, const ItemDialogContext& context, Bar bar)
    : BaseDialogStructure(bar.content, bar.options, context.theme), item_(std::move(parts.item)),
      group_(std::move(parts.group)), context_(context), mainControl_(parts.mainControl),
      pager_(bar.pager), history_(bar.history), rename_(bar.rename), badge_(bar.badge),
      badgeText_(bar.badgeText), withPages_(!parts.pages.isEmpty()) {
    connect(history_, &QAbstractButton::clicked, this, [this] {
        DialogRoute::open(this, new LogDialog(item_, context_.theme, context_.language));
    });
    connect(rename_, &QAbstractButton::clicked, this, &ItemDialog::openRename);
    // The connection ends with the dialog, as `this` is its context. A group's changes are not
    // followed here; its new name is read by the refresh() after a successful rename.
    if (item_) connect(item_.get(), &Item::changed, this, [this] { refresh(); });
    // Needs item_, group_ and the header widgets in place, so it closes the constructor.
    refresh();
}

ItemDialog::~ItemDialog() = default;

QSizeF ItemDialog::dialogSize(QSizeF window, bool withPages) {
    // A window of 1200 by 800 gives 900 by 720 with pages and 400 by 720 without; one of 700 by
    // 800 with pages gives 630 by 720.
    return QSizeF(std::min(0.9 * window.width(), withPages ? 900.0 : 400.0),
                  std::min(0.9 * window.height(), 1000.0));
}

QRect ItemDialog::placement(QSize area) const {
    if (fullScreenIn(area)) return QRect(QPoint(), area);
    return placed(area, dialogSize(area, withPages_));
}

bool ItemDialog::fullScreenIn(QSize area) const {
    // Measured on the area's width alone: at 599 the dialog fills the area, at 600 it is placed by
    // dialogSize().
    return area.width() < 600;
}

QString ItemDialog::title() const {
    // The group goes before the item, as it does in openRename() and rename(), so the name shown
    // is the one being changed. With neither, the title is empty.
    if (group_) return QString::fromStdString(group_->name);
    return item_ ? QString::fromStdString(item_->name()) : QString();
}

void ItemDialog::refresh() {
    header()->title()->setText(title());
    history_->setVisible(item_ && !item_->logTags().empty());
    badge_->setVisible(item_ && item_->shared);
    if (item_ && item_->shared) badgeText_->setText(sourceBuildingName(*item_));
    // A shared item whose source building is unknown keeps its badge, with the symbol alone.
    badgeText_->setVisible(!badgeText_->text().isEmpty());
}

void ItemDialog::openRename() {
    const AppLocalizations texts(context_.language);
    // The submit callback belongs to another dialog and may run after this one is destroyed; the
    // guarded pointer then reads null and nothing is sent.
    QPointer<ItemDialog> self(this);
    DialogRoute::open(this, new RenameDialog({.text = title(),
                                              .title = uiText(group_ ? texts.enterGroupName()
                                                                     : texts.enterItemName()),
                                              .minLength = 0,
                                              .onSubmit =
                                                  [self](const QString& name) {
                                                      if (self) self->rename(name);
                                                  },
                                              .unchangedNotice = uiText(texts.nothingChanged())},
                                             context_.snackbar, context_.theme));
}

void ItemDialog::rename(const QString& name) {
    const AppLocalizations texts(context_.language);
    // Shown before the request goes out, so that a quick answer's message cannot be overtaken by
    // this one.
    context_.snackbar.displaySnackbar(std::string(texts.pleaseWait()),
                                      std::string(texts.deviceIsDownloadingFromServer()));
    QPointer<ItemDialog> self(this);
    // The answer may come after the dialog closed: the name then changes all the same.
    auto done = [self, snackbar = &context_.snackbar,
                 doneText = std::string(texts.doneSuccessfully())](bool renamed) {
        // Comes before the check of self, so success is announced even when the dialog has closed.
        // The callback holds the snackbar by plain pointer, so the snackbar must outlive the
        // request.
        if (renamed) snackbar->displaySnackbar({}, doneText);
        if (!self) return;
        if (renamed) self->refresh();
        // Sent for a failed rename too, with false, so that a waiting listener is released either
        // way. The title is read anew on success alone.
        Q_EMIT self->renameAnswered(renamed);
    };
    if (group_)
        context_.renames.renameGroup(group_, name.toStdString(), std::move(done));
    else
        context_.renames.renameItem(item_, name.toStdString(), std::move(done));
}

ItemDialog* openGenericItemDialog(QWidget* from, const std::shared_ptr<Item>& item,
                                  const ItemDialogContext& context,
                                  const std::shared_ptr<ItemGroup>& group) {
    // An item is required even when a group is given, since the main control reads the item;
    // callers must be ready for null.
    if (!item) return nullptr;
    auto* dialog = new ItemDialog(
        {.item = item, .group = group, .mainControl = new GenericItemControl(item, context)},
        context);
    DialogRoute::open(from, dialog);
    return dialog;
}

} // namespace halvoro
