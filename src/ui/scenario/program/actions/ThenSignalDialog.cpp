/*
 * Shows an action's signal id and three status buttons, and writes choices straight into the
 * record. Both inputs end in redraw(), which sets the id text and the checked button from the
 * record, so the record decides what is displayed. A button's id in the group is also its status
 * value, which links a press, the stored status and the highlight.
 */
#include "ui/scenario/program/actions/ThenSignalDialog.h"

#include "core/model/scenario/program/actions/ThenSignal.h"
#include "ui/scenario/program/ProgramDialogContext.h"
#include "ui/scenario/program/ProgramDialogs.h"
#include "ui/scenario/program/conditions/EntryControls.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace halvoro {

ThenSignalDialog::ThenSignalDialog(ThenSignal& then, const Parts& parts)
    : ThenDialog(then, parts, new QWidget,
                 Options{.title = textIn(parts.context.language, "ارسال سیگنال", "Then Signal",
                                         "Then Signal")}),
      record_(then), signal_(new QPushButton), statuses_(new QButtonGroup(this)) {
    parts.context.theme.simpleButtonStyle.applyTo(*signal_);
    connect(signal_, &QPushButton::clicked, this, [this] {
        // No item kind is a signal item: the list is empty.
        pickItem(
            this, QString::fromUtf8("انتخاب سیگنال"), {}, itemNameText,
            [this](const std::shared_ptr<Item>& item) {
                // Without an item there is no id to store, so the record keeps the one it has.
                if (!item) return;
                record_.signalId = item->id;
                redraw();
            },
            context().theme);
    });
    auto* grid = new QGridLayout(content());
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setSpacing(10);
    grid->addWidget(new QLabel(QString::fromUtf8("انتخاب سیگنال : ")), 0, 0);
    grid->addWidget(signal_, 0, 1);
    grid->addWidget(new QLabel(QString::fromUtf8("انتخاب وضعیت : ")), 1, 0);
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    // The position in this table is the status stored in the record: 0 success, 1 error, 2
    // warning. Reordering the entries would change what stored programs mean.
    const struct {
        const char* label;
        const char* colour;
    } statuses[] = {{"موفقیت", "#2e9e44"}, {"خطا", "#d83a3a"}, {"هشدار", "#d8b600"}};
    for (int position = 0; position < 3; ++position) {
        auto* button = new QPushButton(QString::fromUtf8(statuses[position].label));
        button->setCheckable(true);
        button->setMinimumHeight(36);
        // The status colour fills both places of %1 and the wash fills %2. The inner string has
        // its own numbered places and is completed before it is inserted. Its alpha of 50 out of
        // 255 is about a fifth.
        button->setStyleSheet(
            QStringLiteral("QPushButton { color: %1; padding: 4px 10px; border: 1px solid %1;"
                           " border-radius: 6px; } QPushButton:checked { background: %2; }")
                .arg(QLatin1String(statuses[position].colour),
                     // A faint wash of the text's colour; a name of eight digits would read its
                     // alpha first.
                     QStringLiteral("rgba(%1, %2, %3, 50)")
                         .arg(parts.context.theme.textColor.red())
                         .arg(parts.context.theme.textColor.green())
                         .arg(parts.context.theme.textColor.blue())));
        // The explicit id is what idClicked reports and statusButton() looks up; without it the
        // group would hand out negative ids of its own.
        statuses_->addButton(button, position);
        row->addWidget(button);
    }
    row->addStretch(1);
    // idClicked answers to a user's click and not to setChecked(), so redraw() cannot set this
    // handler off again.
    connect(statuses_, &QButtonGroup::idClicked, this, [this](int position) {
        record_.status = position;
        redraw();
    });
    grid->addLayout(row, 1, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);
    redraw();
}

QSizeF ThenSignalDialog::dialogSize(QSizeF) const {
    return {400, 200};
}

QPushButton* ThenSignalDialog::statusButton(int position) const {
    // Null for a position outside 0 to 2, as the group has no button with that id.
    return qobject_cast<QPushButton*>(statuses_->button(position));
}

void ThenSignalDialog::redraw() {
    // Id 0 means no item is chosen; another id is shown as its number.
    signal_->setText(record_.signalId == 0 ? unknownItemText(context().language)
                                           : QString::number(record_.signalId));
    // A status beyond the three highlights none.
    statuses_->setExclusive(false);
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // around this loop. With a status of 7 the three buttons end up unchecked; with 1 only the
    // middle one is checked.
    for (int position = 0; position < 3; ++position)
        statusButton(position)->setChecked(record_.status == position);
    statuses_->setExclusive(true);
}

HALVORO_THEN_DIALOG(ThenSignal, ThenSignalDialog);

} // namespace halvoro
