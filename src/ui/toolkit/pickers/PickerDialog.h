#pragma once

#include "ui/toolkit/frames/DialogForm.h"

#include <QAbstractButton>
#include <QStringList>

#include <functional>
#include <vector>

namespace halvoro {

class FittedLabel;

// One entry of a list picker: a raised button five times as wide as high, its text at size 20,
// scaled down to fit and never up.
class PickerEntry : public QAbstractButton {
public:
    PickerEntry(const QString& label, QWidget* parent);
    FittedLabel* label() const { return label_; }
    QSize sizeHint() const override { return {250, 50}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    FittedLabel* label_;
};

// The list picker's view: a scrolling column of entries; pressing one closes the dialog and hands
// its position on.
class PickerList : public DialogForm {
public:
    PickerList(QString title, const QStringList& labels, std::function<void(int)> onPickIndex,
               QWidget* parent);

    QString title() const override { return title_; }
    // min(0.5 × width, 300) by min(0.8 × height, 500).
    QSizeF dialogSize(const QSizeF& screen) const override;
    const std::vector<PickerEntry*>& entries() const { return entries_; }

private:
    QString title_;
    std::vector<PickerEntry*> entries_;
};

// A choice of one entry of `items`, each shown as `label(entry)`; `onPick` gets the entry after
// the dialog has closed.
template <typename T> class PickerDialog : public PickerList {
public:
    PickerDialog(QString title, std::vector<T> items, std::function<QString(const T&)> label,
                 std::function<void(const T&)> onPick, QWidget* parent = nullptr)
        : PickerList(
              std::move(title), labelsOf(items, label), [this](int index) { pick(index); }, parent),
          items_(std::move(items)), onPick_(std::move(onPick)) {}

private:
    static QStringList labelsOf(const std::vector<T>& items,
                                const std::function<QString(const T&)>& label) {
        QStringList labels;
        for (const T& item : items)
            labels << label(item);
        return labels;
    }
    void pick(int index) {
        if (onPick_) onPick_(items_[static_cast<std::size_t>(index)]);
    }

    std::vector<T> items_;
    std::function<void(const T&)> onPick_;
};

} // namespace halvoro
