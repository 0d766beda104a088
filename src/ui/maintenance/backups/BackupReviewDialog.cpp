/*
 * Shows the elements of a backup as ticked boxes in cards and restores those still ticked. An
 * element is known by its index, which the parallel lists of boxes, lines, marks and outcomes
 * share with the JSON. Ticks are kept in the elements' "enabled" field, and the kind's restore
 * function reports progress through mark(), which redraws the marks. When the restore ends, the
 * elements that were not put back are named, the dialog closes and the opener learns whether
 * everything succeeded.
 */
#include "ui/maintenance/backups/BackupReviewDialog.h"

#include "core/support/JsonRead.h"
#include "core/support/Snackbar.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/LineStart.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/CircularProgress.h"
#include "ui/toolkit/controls/ClearScrollArea.h"
#include "ui/toolkit/controls/RoundedPanel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace halvoro {

namespace {

// The same green as the tick of a loaded entry in BackupMakeDialog.
const QColor kRestoredColour(0x2e, 0xa0, 0x43);

} // namespace

// Delegates so that the body and the confirm button exist before the base class, which takes both,
// is constructed.
BackupReviewDialog::BackupReviewDialog(const BackupScreens& screens, Json elements,
                                       BackupReviewKind kind,
                                       std::function<void(bool all)> onRestored)
    : BackupReviewDialog(screens, std::move(elements), std::move(kind), std::move(onRestored),
                         new QWidget,
                         backupActionButton(backup_texts::kConfirmRestore, screens.theme)) {}

// The base is initialised before the members, so kind.title is still intact when it is read there;
// kind is moved into kind_ afterwards.
BackupReviewDialog::BackupReviewDialog(const BackupScreens& screens, Json elements,
                                       BackupReviewKind kind,
                                       std::function<void(bool all)> onRestored, QWidget* body,
                                       QAbstractButton* confirm)
    : BaseDialogStructure(
          body, {.title = kind.title, .leftBar = {confirm}, .landscapeSize = QSizeF(520, 640)},
          screens.theme),
      screens_(screens), elements_(std::move(elements)), kind_(std::move(kind)),
      onRestored_(std::move(onRestored)), confirm_(confirm) {
    const ThemeColors& theme = screens_.theme;
    const std::size_t count = elements_.size();
    // Entries stay null for an element that no card names, and showState tests for that.
    ticks_.resize(count, nullptr);
    ends_.resize(count, nullptr);
    marks_.resize(count, nullptr);
    outcomes_.resize(count);
    // Overwrites the flag the stored element may carry, so the review starts with everything
    // ticked. From here on the flag is what showState and restoreTicked go by.
    for (Json& element : elements_)
        element["enabled"] = true;

    auto* listBody = new QWidget;
    auto* list = new QVBoxLayout(listBody);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(8);
    for (const BackupReviewKind::Card& card : kind_.cards) {
        QWidget* holder =
            card.heading.isEmpty() ? new QWidget : roundedPanel(theme.fieldBackground, 10);
        auto* rows = new QVBoxLayout(holder);
        rows->setContentsMargins(card.heading.isEmpty() ? 0 : 10, 6, 10, 6);
        if (!card.heading.isEmpty()) {
            auto* top = new QHBoxLayout;
            top->addWidget(new SymbolView(card.icon, theme.textColor, 22));
            auto* heading = new QLabel(card.heading);
            // Persian in an English dialog too: it still starts next to its picture.
            heading->setAlignment(lineStart(*heading));
            heading->setStyleSheet(
                QStringLiteral("color: %1; font-weight: bold;").arg(theme.textColor.name()));
            top->addWidget(heading, 1);
            rows->addLayout(top);
        }
        for (const std::size_t index : card.elements) {
            // A card may name an index the backup does not have: with 3 elements, index 3 is
            // passed over.
            if (index >= count) continue;
            // A name of another type shows as none.
            const auto named = elements_[index].find("name");
            // get would throw for a value that is not a string, so presence and type are tested
            // first, in this order.
            const std::string name = named != elements_[index].end() && named->is_string()
                                         ? named->get<std::string>()
                                         : std::string();
            auto* line = new QHBoxLayout;
            auto* box = new QCheckBox(name.empty() ? QString::fromUtf8(backup_texts::kNoName)
                                                   : QString::fromStdString(name));
            box->setStyleSheet(QStringLiteral("color: %1;").arg(theme.textColor.name()));
            // Set before the handler is connected, so it does not write to the element.
            box->setChecked(true);
            // Works while the restore runs too: it changes only what a later restore takes.
            connect(box, &QCheckBox::toggled, this,
                    [this, index](bool ticked) { elements_[index]["enabled"] = ticked; });
            line->addWidget(box, 1);
            rows->addLayout(line);
            ticks_[index] = box;
            // The line is kept because showState appends the element's mark to its end, after the
            // box.
            ends_[index] = line;
        }
        list->addWidget(holder);
    }
    list->addStretch(1);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(12, 4, 12, 12);
    column->addWidget(clearScrollArea(listBody));
    connect(confirm_, &QAbstractButton::clicked, this, [this] { restoreTicked(); });
    showState();
}

// Called with an index into the elements; at() throws for one out of range. The outcome lasts
// until the next restore starts.
void BackupReviewDialog::mark(std::size_t element, Outcome outcome) {
    outcomes_.at(element) = outcome;
    showState();
}

// Replaces the mark of every element that has a line, so it may be called as often as outcomes
// arrive.
void BackupReviewDialog::showState() {
    confirm_->setEnabled(!busy_);
    const ThemeColors& theme = screens_.theme;
    for (std::size_t index = 0; index < elements_.size(); ++index) {
        if (!ends_[index]) continue;
        if (marks_[index]) {
            marks_[index]->deleteLater();
            marks_[index] = nullptr;
        }
        const bool ticked = json::boolean(elements_[index], "enabled");
        QWidget* mark = nullptr;
        // An outcome takes precedence over the spinner. With three ticked elements during a
        // restore, the first restored and the second failed, the marks are a tick, a cross and a
        // spinner. An unticked element without an outcome gets none.
        if (outcomes_[index] == Outcome::restored)
            mark = new SymbolView(Symbol::CheckCircle, kRestoredColour, 20);
        else if (outcomes_[index] == Outcome::failed)
            mark = new SymbolView(Symbol::Close, theme.errorText, 20);
        else if (busy_ && ticked)
            mark = new CircularProgress(18, theme.accent);
        if (mark) {
            ends_[index]->addWidget(mark);
            // Shown explicitly, because a widget added to a visible layout would otherwise wait
            // for the event loop.
            mark->setVisible(true);
        }
        marks_[index] = mark;
    }
}

void BackupReviewDialog::restoreTicked() {
    if (busy_) return;
    std::vector<std::size_t> ticked;
    for (std::size_t index = 0; index < elements_.size(); ++index) {
        // Cleared for unticked elements too, so marks of an earlier attempt neither stay on screen
        // nor count as success in this one.
        outcomes_[index].reset();
        if (json::boolean(elements_[index], "enabled")) ticked.push_back(index);
    }
    // With nothing ticked the dialog closes without calling onRestored_. A kind that sets
    // tellsWhenNoneTicked goes on instead: its restore runs with an empty list, and the opener is
    // told false.
    if (ticked.empty() && !kind_.tellsWhenNoneTicked) {
        DialogRoute::closeEnclosing(this);
        return;
    }
    busy_ = true;
    showState();
    QPointer<BackupReviewDialog> self(this);
    // The indices are fixed here and copied into the callback, so boxes changed during the restore
    // do not alter which elements are checked at the end.
    kind_.restore(*this, ticked, [self, ticked] {
        if (!self) return;
        self->busy_ = false;
        self->showState();
        QString failed;
        // An element without an outcome counts as not restored. If A and B were ticked and only A
        // was marked restored, the message names B, although B was never marked failed.
        for (const std::size_t index : ticked)
            if (self->outcomes_[index] != Outcome::restored)
                failed += QString((failed.isEmpty() ? QString() : QStringLiteral("، ")) +
                                  self->ticks_[index]->text());
        // What was not put back is named; the rest was.
        if (!failed.isEmpty()) {
            const Language language = self->screens_.language;
            self->screens_.snackbar.displaySnackbar(
                textIn(language, "خطا", "Error", "خطأ").toStdString(),
                QString(textIn(language, "این موارد بازنشانی نشدند: ", "These were not restored: ",
                               "لم تتم استعادة هذه العناصر: ") +
                        failed)
                    .toStdString());
        }
        // An empty selection leaves no failures either, so it is ruled out separately: restoring
        // nothing is not reported as a complete restore.
        const bool all = !ticked.empty() && failed.isEmpty();
        // Copied, since the dialog may be gone when the function runs. The dialog closes after
        // failures as well, with false passed on.
        const auto onRestored = self->onRestored_;
        // Told before the review goes, as the manager closes after it.
        DialogRoute::closeThen(self, [onRestored, all] {
            if (onRestored) onRestored(all);
        });
    });
}

} // namespace halvoro
