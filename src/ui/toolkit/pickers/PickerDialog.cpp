#include "ui/toolkit/pickers/PickerDialog.h"

#include "ui/toolkit/controls/FittedLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QVBoxLayout>

#include <algorithm>

namespace halvoro {

PickerEntry::PickerEntry(const QString& label, QWidget* parent) : QAbstractButton(parent) {
    setText(label);
    label_ = new FittedLabel(label, 20, this);
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void PickerEntry::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    option.features = QStyleOptionButton::None;
    if (isDown())
        option.state |= QStyle::State_Sunken;
    else
        option.state |= QStyle::State_Raised;
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
}

void PickerEntry::resizeEvent(QResizeEvent* event) {
    QAbstractButton::resizeEvent(event);
    // Five times as wide as high, measured on the list's scroll area: a height taken from the
    // entry's own width would shrink as soon as the scroll bar shows, hide it again and grow
    // back, without end, for a list just taller than the dialog.
    int across = width();
    for (QWidget* above = parentWidget(); above; above = above->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(above)) {
            const QLayout* list = parentWidget()->layout();
            const QMargins margins = list ? list->contentsMargins() : QMargins();
            across = scroll->width() - margins.left() - margins.right();
            break;
        }
    const int height = std::max(1, across / 5);
    if (this->height() != height) setFixedHeight(height);
    // Placed by hand after every resize: a layout placed it before the height above was forced
    // and left it no height to draw in.
    label_->setGeometry(rect().adjusted(8, 4, -8, -4));
}

PickerList::PickerList(QString title, const QStringList& labels,
                       std::function<void(int)> onPickIndex, QWidget* parent)
    : DialogForm(parent), title_(std::move(title)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 10, 10, 10);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = new QWidget(scroll);
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(10);
    for (int i = 0; i < labels.size(); ++i) {
        auto* entry = new PickerEntry(labels[i], list);
        connect(entry, &QAbstractButton::clicked, this, [this, i, onPickIndex] {
            closeDialog();
            onPickIndex(i);
        });
        column->addWidget(entry);
        entries_.push_back(entry);
    }
    column->addStretch(1);
    scroll->setWidget(list);
    outer->addWidget(scroll);
}

QSizeF PickerList::dialogSize(const QSizeF& screen) const {
    return {std::min(0.5 * screen.width(), 300.0), std::min(0.8 * screen.height(), 500.0)};
}

} // namespace halvoro
