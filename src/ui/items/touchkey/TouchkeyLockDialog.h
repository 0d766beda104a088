#pragma once

#include "core/model/items/touchkey/TouchKeyToggle.h"
#include "ui/items/common/ItemDialog.h"
#include "ui/toolkit/frames/DialogForm.h"

#include <QAbstractButton>
#include <QSvgRenderer>

#include <array>
#include <memory>

class QPushButton;

namespace halvoro {

class ItemRow;

// The round button of a key that can be locked: a lock shows while the key is to be locked.
class KeyLockButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit KeyLockButton(QWidget* parent = nullptr);
    void setLocked(bool locked);
    bool locked() const { return locked_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool locked_ = false;
    QSvgRenderer lock_;
};

// Locks single keys of a touch-key panel for a while. It edits a copy of the panel's locks and
// lock time: only keys that switch an item can be locked; the grid is the panel's, left to right
// in every language, key 8 in the last cell. "Save" sends the locks and the time in one telegram
// and closes; closing it otherwise sends nothing.
class TouchkeyLockDialog : public DialogForm {
    Q_OBJECT
public:
    static constexpr int kCells = 9;

    TouchkeyLockDialog(std::shared_ptr<TouchKeyToggle> panel, const ItemDialogContext& context,
                       QWidget* parent = nullptr);

    QString title() const override;
    QSizeF dialogSize(const QSizeF&) const override { return {400, 600}; }
    QList<QWidget*> leftBar() override;

    const TouchKeyLocks& keyLocks() const { return keyLocks_; }
    std::int64_t lockTimeout() const { return lockTimeout_; }
    ItemRow* durationRow() const { return duration_; }
    // The grid's cells in reading order: a `KeyLockButton` for a key that can be locked, else an
    // empty widget.
    QWidget* cell(int index) const { return cells_[std::size_t(index)]; }
    QPushButton* saveButton() const { return save_; }

private:
    void redraw();

    std::shared_ptr<TouchKeyToggle> panel_;
    const Language& language_;
    TouchKeyLocks keyLocks_;
    std::int64_t lockTimeout_;
    ItemRow* duration_;
    std::array<QWidget*, kCells> cells_{};
    QPushButton* save_;
    QWidget* saveBar_;
};

} // namespace halvoro
