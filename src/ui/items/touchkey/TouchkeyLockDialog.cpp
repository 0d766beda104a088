/*
 * Builds the dialog that locks keys of a touch-key panel for a chosen time. The constructor copies
 * the panel's locks and lock time, makes a button for each key that can be locked, and hands the
 * nine cells to a grid that keeps them in a centred square. Taps on the buttons and the time
 * picker change only these copies and then call redraw(), which shows them again. The panel object
 * gets them back when Save is pressed, just before the dialog closes.
 */
#include "ui/items/touchkey/TouchkeyLockDialog.h"

#include "core/model/time/Time.h"
#include "ui/items/common/ItemRow.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/pickers/PersianTimePickerDialog.h"

#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace halvoro {
namespace {

constexpr std::int64_t kKeys = 8;
constexpr int kButtonMargin = 10;
constexpr int kLockIcon = 24;
constexpr double kLockCardRadius = 25;
// Shares of the card's width.
constexpr double kCardMargin = 0.05;

// What the dialog starts from: for keys 1 to 8, the slot at that place of the panel's list when
// it switches an item, with its lock; none for any other key (or a missing slot).
TouchKeyLocks locksOf(TouchKeyToggle& panel) {
    // Called before the loop because the loop reads panel.keys; the panel is taken by non-const
    // reference for this call.
    panel.fillOptions();
    TouchKeyLocks locks;
    for (std::int64_t key = 1; key <= kKeys; ++key) {
        // Key 1 is place 0 and key 8 is place 7. The size is tested before indexing, so a list of
        // five keys leaves keys 6 to 8 without a lock.
        const auto place = std::size_t(key - 1);
        std::optional<bool> entry;
        if (place < panel.keys.size() &&
            panel.keys[place].functionCode == static_cast<std::int64_t>(TouchKeyFunction::Toggle))
            entry = panel.keys[place].locked;
        // Keys that cannot be locked get an entry too, so the result holds eight pairs in key
        // order.
        locks.emplace_back(key, entry);
    }
    return locks;
}

// The grid cell of key `key` (1 to 8): keys 1 to 7 fill the first cells, key 8 sits in the last,
// as on the panel, and the middle of the last row stays empty.
std::size_t cellOf(std::int64_t key) {
    // Key 7 goes to cell 6 and key 8 to cell 8, which leaves cell 7 for an empty widget.
    return key == kKeys ? std::size_t(TouchkeyLockDialog::kCells - 1) : std::size_t(key - 1);
}

// The square card of the grid: its nine cells placed left to right, row by row.
class LockGrid : public QWidget {
public:
    explicit LockGrid(const std::array<QWidget*, TouchkeyLockDialog::kCells>& cells)
        : cells_(cells) {
        // The grid takes the room the column offers; card() then cuts the square out of it.
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // The grid becomes the parent and so the owner of the cells. It calls each pointer, so
        // none may be null here.
        for (QWidget* cell : cells_)
            cell->setParent(this);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill(Qt::black);
        fill.setAlphaF(0.54f);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(card(), kLockCardRadius, kLockCardRadius);
    }
    // Places the cells by hand, without a layout. In a grid of 380 by 500 the square has side 380
    // and starts at y 60; the margin is 19 and a cell (380 - 38) / 3 = 114. Index 5 is column 2,
    // row 1, so its cell starts at (247, 193) and its button, 10 in on each side, measures 94 by
    // 94.
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        const QRectF square = card();
        const double margin = kCardMargin * square.width();
        const double side = (square.width() - 2 * margin) / 3;
        for (int index = 0; index < TouchkeyLockDialog::kCells; ++index)
            cells_[std::size_t(index)]->setGeometry(
                QRectF(square.left() + margin + (index % 3) * side,
                       square.top() + margin + (index / 3) * side, side, side)
                    .toRect()
                    .adjusted(kButtonMargin, kButtonMargin, -kButtonMargin, -kButtonMargin));
    }

private:
    // The largest centred square that fits. Painting and placing both use it, so the buttons stay
    // on the painted card.
    QRectF card() const {
        const double side = std::min(width(), height());
        return QRectF((width() - side) / 2, (height() - side) / 2, side, side);
    }

    std::array<QWidget*, TouchkeyLockDialog::kCells> cells_;
};

} // namespace

KeyLockButton::KeyLockButton(QWidget* parent)
    : QAbstractButton(parent), lock_(imagePath(ImagesList::Lock)) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

// Changes the picture only; the lock itself is kept in the dialog's keyLocks_.
void KeyLockButton::setLocked(bool locked) {
    locked_ = locked;
    update();
}

void KeyLockButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen is 2 wide and lies half outside the outline, so the disc is 2 smaller than the
    // widget to keep the ring from being cut off.
    const double side = std::min(width(), height()) - 2;
    const QRectF disc(QPointF((width() - side) / 2, (height() - side) / 2), QSizeF(side, side));
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(disc);
    if (!locked_) return;
    // Half of the icon's 24, so 12 each way, is taken from the centre to get its top left corner.
    lock_.render(&painter, QRectF(disc.center() - QPointF(kLockIcon, kLockIcon) / 2,
                                  QSizeF(kLockIcon, kLockIcon)));
}

// The member order matters: panel_ takes over the pointer first, and the copies are then read
// through panel_, since the parameter is empty after the move. The language is kept as a reference
// and must outlive the dialog.
TouchkeyLockDialog::TouchkeyLockDialog(std::shared_ptr<TouchKeyToggle> panel,
                                       const ItemDialogContext& context, QWidget* parent)
    : DialogForm(parent), panel_(std::move(panel)), language_(context.language),
      keyLocks_(locksOf(*panel_)), lockTimeout_(panel_->lockTimeout) {
    // The picker's callback can run after this dialog is gone, so it goes through this pointer,
    // which turns null with the dialog.
    QPointer<TouchkeyLockDialog> self(this);
    duration_ = new ItemRow(
        {.look =
             [this] {
                 // The same words before the time in every language: a Persian line.
                 return ItemRow::Look{ImagesList::Clock,
                                      inOwnDirection(QStringLiteral("به مدت ") +
                                                     durationText(lockTimeout_, language_)),
                                      false};
             },
         .onPressed =
             [this, self, &theme = context.theme](QWidget* from) {
                 // The picker starts from the time now in the copy, as milliseconds, and its
                 // answer is written back in the same unit. The panel's own lock time is not
                 // touched here.
                 openDialog(from,
                            new PersianTimePickerDialog(
                                [self](Time& picked) {
                                    if (!self) return;
                                    self->lockTimeout_ = picked.convertToMilliseconds();
                                    self->redraw();
                                },
                                std::make_shared<Time>(TimeParts{.milliseconds = lockTimeout_}), {},
                                AppLocalizations(language_)),
                            theme);
             },
         .onRemove = {},
         .trailing = nullptr},
        context.theme);

    for (std::size_t entry = 0; entry < keyLocks_.size(); ++entry) {
        if (!keyLocks_[entry].second) continue;
        auto* button = new KeyLockButton;
        // The handler keeps the index, not a reference, and looks the entry up at each click. The
        // flag has a value because entries without one were skipped above.
        connect(button, &QAbstractButton::clicked, this, [this, entry] {
            auto& flag = keyLocks_[entry].second;
            flag = !*flag;
            redraw();
        });
        cells_[cellOf(keyLocks_[entry].first)] = button;
    }
    // Fills the gaps with plain widgets before the grid is made, as the grid sets a parent on each
    // cell.
    for (QWidget*& cell : cells_)
        if (!cell) cell = new QWidget;
    auto* grid = new LockGrid(cells_);
    // The panel on the wall does not turn with the language.
    grid->setLayoutDirection(Qt::LeftToRight);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 0, 10, 10);
    column->addWidget(duration_);
    column->addWidget(grid, 1);

    save_ = new QPushButton(textIn(language_, "ذخیره", "Save", "Save"));
    saveBar_ = withTrailingGap(save_);
    // Stays hidden until leftBar() shows it and hands it over.
    saveBar_->hide();
    connect(save_, &QPushButton::clicked, this, [this] {
        // The whole list goes out, entries without a lock value included, together with the time.
        panel_->sendLockButtons(keyLocks_, lockTimeout_);
        closeDialog();
    });
    redraw();
}

QString TouchkeyLockDialog::title() const {
    return textIn(language_, "قفل کلید", "Key Lock", "Key Lock");
}

QList<QWidget*> TouchkeyLockDialog::leftBar() {
    saveBar_->show();
    return {saveBar_};
}

void TouchkeyLockDialog::redraw() {
    duration_->refresh();
    // The cast yields null for the plain widgets, so keys without a lock button are passed over.
    for (const auto& [key, flag] : keyLocks_)
        if (auto* button = dynamic_cast<KeyLockButton*>(cells_[cellOf(key)]))
            button->setLocked(flag.value_or(false));
}

} // namespace halvoro
