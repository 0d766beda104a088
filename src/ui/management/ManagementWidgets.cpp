/*
 * Holds the widgets and rules that the management tabs and their dialogs are built from. For the
 * tabs, SectionedPage stacks SectionCards, and each one gives its cards to a WrapLayout that sets
 * them out as squares in rows. For the dialogs, EditDialog holds the fields and a SaveButton and
 * takes a press through check, sending, waiting and answer. PlanArea draws a plan with a marker
 * and turns a press on it into a position.
 */
#include "ui/management/ManagementWidgets.h"

#include "ui/building/BuildingScreens.h"
#include "ui/building/FloorPlanLayout.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/ReservedSpace.h"
#include "ui/toolkit/controls/CircularProgress.h"
#include "ui/toolkit/controls/ClearScrollArea.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStackedLayout>

#include <algorithm>
#include <utility>

namespace halvoro::management {
namespace {

constexpr int kHeaderHeight = 44;
constexpr int kCardPadding = 10;
constexpr qreal kManagementWidgetsRadius = 12;
const QColor kMarkerBorder{0xFF, 0x52, 0x52};
constexpr qreal kMarkerBorderWidth = 3;
constexpr qreal kMarkerRadius = 5;

} // namespace

// The steps are 310 from 700 up, 270 from 301 to 699, and no fixed side at 300 or less. cardSide()
// reads an empty result as the full width of the row.
std::optional<int> planCardSide(int screenWidth) {
    if (screenWidth >= 700) return 310;
    if (screenWidth > 300) return 270;
    return std::nullopt;
}

// A window 201 wide still gets cards of 100; at 200 the card fills the row.
std::optional<int> itemCardSide(int screenWidth) {
    if (screenWidth > 200) return 100;
    return std::nullopt;
}

// Each side is limited on its own: a 320 × 600 window and a wish of 350 × 200 give 320 × 200.
QSizeF formDialogSize(QSizeF window, qreal width, qreal height) {
    return {std::min(window.width(), width), std::min(window.height(), height)};
}

// --- WrapLayout

WrapLayout::WrapLayout(std::function<std::optional<int>(int)> side, QWidget* parent)
    : QLayout(parent), side_(std::move(side)) {
    setContentsMargins(0, 0, 0, 0);
}

// A layout owns its items, and QLayout does not delete those a subclass stores. The widgets inside
// them belong to their parent widget and are not deleted here.
WrapLayout::~WrapLayout() {
    for (QLayoutItem* item : items_)
        delete item;
}

void WrapLayout::addItem(QLayoutItem* item) {
    items_.push_back(item);
}

// Qt walks a layout by counting up until it gets null, so an index past the end must give null and
// not fail.
QLayoutItem* WrapLayout::itemAt(int index) const {
    return index >= 0 && index < count() ? items_[std::size_t(index)] : nullptr;
}

// The caller owns the item from here on, as the destructor no longer sees it. The items behind it
// move up by one.
QLayoutItem* WrapLayout::takeAt(int index) {
    if (index < 0 || index >= count()) return nullptr;
    QLayoutItem* item = items_[std::size_t(index)];
    items_.erase(items_.begin() + index);
    return item;
}

// The side is chosen by the width of the whole window and then cut to the width of the row. With
// planCardSide, a window of 360 and a row of 250 give 250, not 270. The lower limit of 0 covers a
// negative width.
int WrapLayout::cardSide(int width) const {
    const QWidget* owner = parentWidget();
    const int screen = owner ? owner->window()->width() : width;
    const std::optional<int> side = side_(screen);
    return std::max(0, side ? std::min(*side, width) : width);
}

QSize WrapLayout::sizeHint() const {
    return minimumSize();
}

// Asks for 100 at most, even when the cards would be 310, so the row can be narrowed and
// cardSide() shrinks the cards with it. The height is 0 because the real one depends on the width
// and comes from heightForWidth().
QSize WrapLayout::minimumSize() const {
    const int side = std::min(cardSide(QWIDGETSIZE_MAX), 100);
    return {items_.empty() ? 0 : side, 0};
}

int WrapLayout::heightForWidth(int width) const {
    return arrange(QRect(0, 0, width, 0), false);
}

void WrapLayout::setGeometry(const QRect& rect) {
    // The base class stores the rectangle that geometry() returns.
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

// Measuring and placing share this one calculation, so the height reported for a width is the
// height the cards then take. With apply false nothing is moved.
int WrapLayout::arrange(const QRect& rect, bool apply) const {
    // Without this an empty layout would come out as minus one spacing, from zero rows in the last
    // line.
    if (items_.empty()) return 0;
    const int side = cardSide(rect.width());
    if (side <= 0) return 0;
    // A row of n cards has only n - 1 gaps, so one gap is added to the width before dividing.
    // Three cards of 100 need 300 plus two gaps; with the third gap added the division gives
    // exactly 3. A row too narrow for one card still holds one.
    const int perRow = std::max(1, (rect.width() + kSpacing) / (side + kSpacing));
    const bool rightToLeft = parentWidget() && parentWidget()->layoutDirection() == Qt::RightToLeft;
    // Rounds up: 7 cards at 3 per row give (7 + 2) / 3 = 3 rows.
    const int rows = (int(items_.size()) + perRow - 1) / perRow;
    if (apply)
        for (std::size_t i = 0; i < items_.size(); ++i) {
            const int row = int(i) / perRow;
            const int column = int(i) % perRow;
            const int offset = column * (side + kSpacing);
            // QRect::right() is the last pixel inside, hence the + 1. In a rectangle from 0 with
            // width 300 and a side of 100, the first card of a right-to-left row starts at 299 + 1
            // - 0 - 100 = 200 and ends at 299.
            const int left = rightToLeft ? rect.right() + 1 - offset - side : rect.left() + offset;
            items_[i]->setGeometry(QRect(left, rect.top() + row * (side + kSpacing), side, side));
        }
    return rows * side + (rows - 1) * kSpacing;
}

// --- SectionCard

SectionCard::SectionCard(const QString& title, std::function<std::optional<int>(int)> side,
                         const ThemeColors& theme, QWidget* trailing, QWidget* parent)
    : QWidget(parent), title_(new QLabel(title)), body_(new QWidget),
      cards_layout_(new WrapLayout(std::move(side), body_)), fill_(theme.dialogBackground) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, kCardPadding);
    column->setSpacing(kCardPadding);
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("sectionHeader"));
    header->setAttribute(Qt::WA_StyledBackground);
    // The upper corners use the same radius as the background drawn in paintEvent(), so the header
    // does not stick out over the rounded card.
    header->setStyleSheet(
        QStringLiteral("#sectionHeader { background: %1; border-top-left-radius: %2px;"
                       " border-top-right-radius: %2px; }")
            .arg(cssColor(theme.appBarColor))
            .arg(int(kManagementWidgetsRadius)));
    header->setFixedHeight(kHeaderHeight);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(14, 4, 8, 4);
    QFont font = title_->font();
    font.setPixelSize(17);
    font.setBold(true);
    title_->setFont(font);
    title_->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(theme.textColor)));
    // At the start of the right-to-left row whatever the script of the name.
    title_->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    row->addWidget(title_, 1);
    if (trailing) row->addWidget(trailing);
    column->addWidget(header);
    auto* inset = new QHBoxLayout;
    inset->setContentsMargins(kCardPadding, 0, kCardPadding, 0);
    inset->addWidget(body_);
    column->addLayout(inset);
    // The height of the body hangs on its width, since a narrower row wraps into more rows.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    body_->setSizePolicy(policy);
}

// Adding the card to the layout makes it a child of body_, so it is deleted with the section.
// cards_ only remembers the order.
void SectionCard::addCard(QWidget* card) {
    cards_.push_back(card);
    cards_layout_->addWidget(card);
}

void SectionCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill_);
    painter.drawRoundedRect(QRectF(rect()), kManagementWidgetsRadius, kManagementWidgetsRadius);
}

// --- CardButton

CardButton::CardButton(const ThemeColors& theme, QWidget* parent)
    : QAbstractButton(parent), fill_(theme.simpleButtonStyle.background) {
    // Derived cards lay their content out as child widgets; this class draws nothing but the
    // background beneath them.
    setCursor(Qt::PointingHandCursor);
    // The wrapping rows decide both sides.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

void CardButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // lighter(130) is the fill made 30 percent brighter, shown while the button is held down.
    painter.setBrush(isDown() ? fill_.lighter(130) : fill_);
    painter.drawRoundedRect(QRectF(rect()), 10, 10);
}

// --- PlanArea

PlanArea::PlanArea(QImage image, double x, double y, bool placeable, QWidget* parent)
    : QWidget(parent), image_(std::move(image)), x_(x), y_(y), placeable_(placeable) {
    // A plan that cannot be placed on lets the mouse through to the widget below it, which is how
    // a card gets clicks made on its picture.
    if (placeable)
        setCursor(Qt::CrossCursor);
    else
        setAttribute(Qt::WA_TransparentForMouseEvents);
    setMinimumSize(40, 40);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void PlanArea::setImage(QImage image) {
    image_ = std::move(image);
    update();
}

void PlanArea::setMarkerShown(bool shown) {
    markerShown_ = shown;
    update();
}

// The position is kept as fractions of the picture, so the marker stays on the same spot of the
// plan when the widget is resized or another image is set.
QRectF PlanArea::markerRect() const {
    return FloorPlanLayout{QSizeF(size()), QSizeF(image_.size())}.markerRect(x_, y_);
}

void PlanArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const FloorPlanLayout layout{QSizeF(size()), QSizeF(image_.size())};
    // Without the picture's size the marker has no frame to sit in.
    if (image_.isNull()) return;
    painter.drawImage(layout.imageRect(), image_);
    if (!markerShown_) return;
    // A pen draws half its width to each side of the line. Moving the line in by 1.5 keeps the
    // border of 3 inside the marker's rectangle.
    const qreal inset = kMarkerBorderWidth / 2;
    painter.setPen(QPen(kMarkerBorder, kMarkerBorderWidth));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(layout.markerRect(x_, y_).adjusted(inset, inset, -inset, -inset),
                            kMarkerRadius, kMarkerRadius);
}

void PlanArea::mousePressEvent(QMouseEvent* event) {
    if (!placeable_ || image_.isNull()) return QWidget::mousePressEvent(event);
    // The fractions of the drawn picture, as the marker reads them: the marker's corner lands
    // where the pointer went down. A press beside the picture keeps to its edge.
    const QPointF at =
        FloorPlanLayout{QSizeF(size()), QSizeF(image_.size())}.fractionsAt(event->position());
    // A press to the right of the picture may give 1.2, which becomes 1.0; one to the left goes to
    // 0.0.
    x_ = std::clamp(at.x(), 0.0, 1.0);
    y_ = std::clamp(at.y(), 0.0, 1.0);
    update();
    // Sent after the new position is stored, so a slot that asks for markerRect() gets the new
    // place.
    Q_EMIT placed(x_, y_);
}

// --- FormField

FormField::FormField(const QString& label, const QString& text, const QString& emptyMessage,
                     const ThemeColors& theme, QWidget* parent)
    : QWidget(parent), edit_(new QLineEdit(text)), error_(new QLabel), emptyMessage_(emptyMessage) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* caption = new QLabel(label);
    caption->setStyleSheet(
        QStringLiteral("color: %1; font-size: 13px;").arg(cssColor(theme.textColor)));
    column->addWidget(caption);
    edit_->setMinimumHeight(30);
    edit_->setAccessibleName(label);
    edit_->setStyleSheet(QStringLiteral("QLineEdit { color: %1; background: transparent;"
                                        " border: 1px solid %2; border-radius: 6px;"
                                        " padding: 4px 8px; }")
                             .arg(cssColor(theme.textColor), cssColor(theme.textColor36)));
    column->addWidget(edit_);
    error_->setStyleSheet(
        QStringLiteral("color: %1; font-size: 12px;").arg(cssColor(theme.errorText)));
    error_->hide();
    keepPlaceWhenHidden(*error_);
    column->addWidget(error_);
    // textEdited comes from typing, not from setText(), so the message goes away when the user
    // changes the text.
    connect(edit_, &QLineEdit::textEdited, error_, &QLabel::hide);
}

QString FormField::text() const {
    return edit_->text();
}

bool FormField::validate() {
    // Only an empty text fails. The text is not trimmed, so spaces count as content.
    const bool ok = !edit_->text().isEmpty();
    error_->setText(ok ? QString() : emptyMessage_);
    error_->setVisible(!ok);
    return ok;
}

// --- SaveButton

SaveButton::SaveButton(const QString& caption, const ThemeColors& theme, QWidget* parent)
    : QWidget(parent), stack_(new QStackedLayout(this)), button_(new QPushButton(caption)) {
    theme.simpleButtonStyle.applyTo(*button_);
    button_->setCursor(Qt::PointingHandCursor);
    button_->setFixedHeight(36);
    // The order matters: the button is page 0 and the progress circle page 1, the indexes that
    // setLoading() switches between. Both share the fixed height, so the dialog does not shift.
    stack_->addWidget(button_);
    auto* waiting = new QWidget;
    auto* centre = new QHBoxLayout(waiting);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(new CircularProgress(28, theme.textColor), 0, Qt::AlignCenter);
    stack_->addWidget(waiting);
    setFixedHeight(36);
}

void SaveButton::setLoading(bool loading) {
    // press() reads this flag as well, so a second press while waiting sends nothing.
    loading_ = loading;
    stack_->setCurrentIndex(loading ? 1 : 0);
}

// --- EditDialog

EditDialog::EditDialog(const QString& title, QSizeF largest, const ManagementParts& parts,
                       std::function<void(bool)> onResult)
    : BaseDialogStructure(
          new QWidget,
          [&] {
              // The base class needs its options before this constructor's body runs, so they are
              // filled in a lambda called on the spot.
              Options options;
              options.title = title;
              return options;
          }(),
          parts.screens.colors),
      parts_(parts), largest_(largest), onResult_(std::move(onResult)),
      column_(new QVBoxLayout(content())), form_(new QVBoxLayout) {
    setLayoutDirection(kDirection);
    // The dialog's size is fixed: where its fields and their error lines need more, the fields
    // scroll rather than squash one under its error line; the save button stays in sight.
    auto* fields = new QWidget;
    fields->setLayout(form_);
    column_->setContentsMargins(12, 0, 12, 10);
    column_->setSpacing(4);
    // The stretch gives the scroll area all the height the save button leaves. That button goes
    // into column_, outside the scrolling form.
    column_->addWidget(clearScrollArea(fields), 1);
    form_->setContentsMargins(0, 0, 0, 0);
    form_->setSpacing(4);
}

QRect EditDialog::placement(QSize area) const {
    return placed(area, formDialogSize(QSizeF(area), largest_.width(), largest_.height()));
}

// Derived dialogs call this from their constructors. Until then save_ is null and both functions
// are empty, so press() must not run earlier; it is connected last for that reason.
void EditDialog::addSaveButton(const QString& caption, std::function<bool()> valid, Send send) {
    valid_ = std::move(valid);
    send_ = std::move(send);
    save_ = new SaveButton(caption, parts_.screens.colors);
    column_->addWidget(save_);
    connect(save_->button(), &QPushButton::clicked, this, &EditDialog::press);
}

void EditDialog::press() {
    // Nothing is sent while an answer is awaited or a field is not valid. The caller hears false,
    // and the dialog stays open with its messages.
    if (save_->loading() || !valid_()) {
        if (onResult_) onResult_(false);
        return;
    }
    // Must come before send_: if the answer came during that call, setting it afterwards would
    // leave the circle turning for good.
    save_->setLoading(true);
    const QPointer<EditDialog> self(this);
    // The caller hears of every answer, even one that comes after the dialog was closed.
    send_([self, onResult = onResult_](bool accepted) {
        if (!self) {
            if (onResult) onResult(true);
            return;
        }
        self->save_->setLoading(false);
        // A refusal reports true as well, so the bool tells the caller to redraw and not that the
        // save worked. The dialog stays open with its button back for another try.
        if (!accepted) {
            if (onResult) onResult(true);
            return;
        }
        // The report goes along with the request to close, so the caller does not redraw before
        // the dialog is dismissed.
        DialogRoute::closeThen(self, [onResult] {
            if (onResult) onResult(true);
        });
    });
}

SectionedPage::SectionedPage(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
}

void SectionedPage::clearSections() {
    // Deletes at once: the section leaves the page's layout and takes its cards with it. It must
    // not run inside a signal handler of one of those cards.
    for (SectionCard* section : sections_)
        delete section;
    sections_.clear();
    groupIds_.clear();
}

// sections_ and groupIds_ run in parallel, so entry i of one belongs to entry i of the other. Both
// are filled and cleared together.
void SectionedPage::addSection(std::int64_t groupId, SectionCard* section) {
    layout()->addWidget(section);
    sections_.push_back(section);
    groupIds_.push_back(groupId);
}

SectionCard* SectionedPage::sectionOf(std::int64_t groupId) const {
    // With the same id added twice, the section added first is found.
    for (std::size_t i = 0; i < sections_.size(); ++i)
        if (groupIds_[i] == groupId) return sections_[i];
    return nullptr;
}

} // namespace halvoro::management
