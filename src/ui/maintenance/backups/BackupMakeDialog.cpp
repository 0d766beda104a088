/*
 * Builds a dialog of tickable entries and hands the ticked ids to the store function it was given.
 * The set of selected ids is the one record of the selection: ticking a box or using a selection
 * button changes the set, and showState then brings boxes, buttons and spinner in line with it.
 * Saving sets the busy flag, passes on a copy of the set and waits for the answer. A stored backup
 * closes the dialog before the opener is told, while a refused one gives the controls back with
 * the selection unchanged.
 */
#include "ui/maintenance/backups/BackupMakeDialog.h"

#include "core/support/Snackbar.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/LineStart.h"
#include "ui/toolkit/controls/CircularProgress.h"
#include "ui/toolkit/controls/ClearScrollArea.h"
#include "ui/toolkit/controls/IconTextButton.h"
#include "ui/toolkit/controls/RoundedPanel.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace halvoro {

// The disabled colour is part of the style sheet, so setEnabled alone is enough to grey the text
// out.
QPushButton* backupActionButton(const char* text, const ThemeColors& theme) {
    auto* button = new QPushButton(QString::fromUtf8(text));
    button->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; border: none; padding: 6px 10px; "
                       "font-weight: bold; } QPushButton:disabled { color: %2; }")
            .arg(theme.accent.name(), theme.secondaryText.name()));
    return button;
}

// Delegates so that the body and the save button exist before the base class is constructed: the
// base takes both, and the private constructor then fills the same body.
BackupMakeDialog::BackupMakeDialog(const BackupScreens& screens, BackupChoices choices,
                                   std::function<void()> onStored)
    : BackupMakeDialog(screens, std::move(choices), std::move(onStored), new QWidget,
                       backupActionButton(backup_texts::kSave, screens.theme)) {}

// The button passed to the base's left bar is also kept in save_, which is how showState later
// swaps its text for the spinner.
BackupMakeDialog::BackupMakeDialog(const BackupScreens& screens, BackupChoices choices,
                                   std::function<void()> onStored, QWidget* body,
                                   QAbstractButton* save)
    : BaseDialogStructure(body,
                          {.title = QString::fromUtf8(backup_texts::kMakeTitle),
                           .leftBar = {save},
                           .landscapeSize = QSizeF(480, 600)},
                          screens.theme),
      screens_(screens), choices_(std::move(choices)), onStored_(std::move(onStored)), save_(save),
      saving_(new CircularProgress(20, screens.theme.accent)) {
    const ThemeColors& theme = screens_.theme;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(12, 4, 12, 12);

    auto* card = roundedPanel(theme.fieldBackground, 10);
    auto* buttons = new QHBoxLayout(card);
    // Both selection buttons share this look. The equal stretch of 1 splits the card's width
    // evenly between them.
    const auto selectionButton = [&](Symbol symbol, const char* text) {
        auto* button =
            new IconTextButton(symbolIcon(symbol, theme.textColor, 20), QString::fromUtf8(text));
        button->setStyleSheet(
            QStringLiteral("QPushButton { color: %1; border: none; padding: 6px; }"
                           "QPushButton:disabled { color: %2; }")
                .arg(theme.textColor.name(), theme.secondaryText.name()));
        buttons->addWidget(button, 1);
        return button;
    };
    selectAll_ = selectionButton(choices_.selectAllIcon, backup_texts::kSelectAll);
    clearAll_ = selectionButton(choices_.clearAllIcon, backup_texts::kClearAll);
    column->addWidget(card);

    auto* listBody = new QWidget;
    auto* list = new QVBoxLayout(listBody);
    list->setContentsMargins(0, 0, 0, 0);
    for (const BackupChoices::Section& section : choices_.sections) {
        if (!section.heading.isEmpty()) {
            auto* heading = new QLabel(section.heading);
            // A board's uid is Latin: it still starts where the dialog's lines do.
            heading->setAlignment(lineStart(*heading));
            heading->setStyleSheet(QStringLiteral("color: %1; font-weight: bold; padding-top: 8px;")
                                       .arg(theme.textColor.name()));
            list->addWidget(heading);
        }
        for (const BackupChoices::Entry& entry : section.entries) {
            auto* row = new QWidget;
            auto* line = new QHBoxLayout(row);
            line->setContentsMargins(0, 0, 0, 0);
            auto* box = new QCheckBox(entry.name);
            box->setStyleSheet(QStringLiteral("color: %1;").arg(theme.textColor.name()));
            // The id travels with the box, so showState can look the box up in selected_ without a
            // second list kept in step with rows_.
            box->setProperty("backupId", QString::fromStdString(entry.id));
            // The id is captured by value because the handler outlives the loop that builds the
            // rows.
            connect(box, &QCheckBox::toggled, this, [this, id = entry.id](bool ticked) {
                if (ticked)
                    selected_.insert(id);
                else
                    selected_.erase(id);
                showState();
            });
            line->addWidget(box);
            if (entry.loaded)
                line->addWidget(new SymbolView(Symbol::CheckCircle, QColor(0x2e, 0xa0, 0x43), 20));
            line->addStretch(1);
            list->addWidget(row);
            rows_.push_back(box);
        }
    }
    // The stretch takes up the spare height, so a short list stays at the top instead of spreading
    // out.
    list->addStretch(1);
    column->addWidget(clearScrollArea(listBody), 1);

    connect(selectAll_, &QPushButton::clicked, this, &BackupMakeDialog::selectAll);
    connect(clearAll_, &QPushButton::clicked, this, &BackupMakeDialog::deselectAll);
    connect(save_, &QAbstractButton::clicked, this, &BackupMakeDialog::saveSelectedBackup);
    // As a child of the button the spinner is drawn on top of it, moves with it and is deleted
    // with it.
    saving_->setParent(save_);
    saving_->hide();
    showState();
}

// Rebuilds the set from the choices, not from the boxes. Entries without an id are left out, and
// entries that share an id take one place in the set, so their boxes tick together.
void BackupMakeDialog::selectAll() {
    selected_.clear();
    for (const auto& section : choices_.sections)
        for (const auto& entry : section.entries)
            if (!entry.id.empty()) selected_.insert(entry.id);
    showState();
}

void BackupMakeDialog::deselectAll() {
    selected_.clear();
    showState();
}

void BackupMakeDialog::showState() {
    for (QCheckBox* box : rows_) {
        // Without the blocker setChecked would emit toggled, whose handler edits selected_ and
        // calls showState again in the middle of this loop.
        const QSignalBlocker quiet(box);
        box->setChecked(selected_.count(box->property("backupId").toString().toStdString()) > 0);
        box->setEnabled(!busy_);
    }
    selectAll_->setEnabled(!busy_ || choices_.selectWhileBusy);
    clearAll_->setEnabled(!busy_ || choices_.selectWhileBusy);
    // An empty selection cannot be saved, so the button is enabled again by the first tick.
    save_->setEnabled(!busy_ && !selected_.empty());
    // While busy the button shows the spinner instead of its text.
    save_->setText(busy_ ? QString() : QString::fromUtf8(backup_texts::kSave));
    // Centred by the sizes at this moment: a button 80 wide and a spinner 20 wide put it at x =
    // 30. It is worked out anew on each call, as the button's size may have changed.
    saving_->move((save_->width() - saving_->width()) / 2,
                  (save_->height() - saving_->height()) / 2);
    saving_->setVisible(busy_);
}

void BackupMakeDialog::saveSelectedBackup() {
    // The method is public, so it checks for itself what the disabled button otherwise prevents: a
    // second save during the first, or one of nothing.
    if (busy_ || selected_.empty()) return;
    busy_ = true;
    showState();
    QPointer<BackupMakeDialog> self(this);
    // store takes the set by value, so ticks changed while it runs, which selectWhileBusy permits
    // through the selection buttons, do not alter the backup under way. The answer may come after
    // the dialog has gone, hence the guarded pointer.
    choices_.store(selected_, [self](bool stored) {
        if (!self) return;
        self->busy_ = false;
        if (!stored) {
            self->screens_.snackbar.displaySnackbar({}, backup_texts::kNotSaved);
            self->showState();
            return;
        }
        // Copied out of the dialog, because closeThen runs the function once the dialog is closing
        // and its members may no longer exist.
        const auto onStored = self->onStored_;
        DialogRoute::closeThen(self, [onStored] {
            if (onStored) onStored();
        });
    });
}

} // namespace halvoro
