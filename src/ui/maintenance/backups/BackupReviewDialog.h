#pragma once

#include "core/support/Json.h"
#include "ui/maintenance/backups/BackupScreens.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QHBoxLayout;

namespace halvoro {

class BackupReviewDialog;

// How the review lays out a backup's elements and puts the ticked ones back.
struct BackupReviewKind {
    QString title;
    struct Card {
        // None: the rows follow without a card heading.
        QString heading;
        Symbol icon = Symbol::Computer;
        std::vector<std::size_t> elements{};
    };
    std::vector<Card> cards{};
    // Whether confirming with nothing ticked still tells the opener (false: the review just
    // closes).
    bool tellsWhenNoneTicked = true;
    // Restores the ticked elements (indices, in file order) through the review, which marks each
    // as it ends; `done` runs once all have.
    std::function<void(BackupReviewDialog& review, std::vector<std::size_t> ticked,
                       std::function<void()> done)>
        restore{};
};

// A downloaded backup's elements with a tick each (all ticked at first); confirming puts the
// ticked ones back and then closes, having run `onRestored` (true when every ticked element was
// put back). An element's state shows at its row's end while the restore runs. Each kind opens
// its own named one (RemoteRestoreReviewDialog, ScenarioProgramRestoreReviewDialog).
class BackupReviewDialog : public BaseDialogStructure {
    Q_OBJECT
public:
    const Json& elements() const { return elements_; }
    bool busy() const { return busy_; }
    QAbstractButton* confirmButton() const { return confirm_; }
    // A row's tick, by element.
    QCheckBox* tick(std::size_t element) const { return ticks_.at(element); }

    // How an element's restore ended.
    enum class Outcome { restored, failed };
    void mark(std::size_t element, Outcome outcome);
    // Whether the element was put back; none while it is not done.
    std::optional<Outcome> outcome(std::size_t element) const { return outcomes_.at(element); }

protected:
    BackupReviewDialog(const BackupScreens& screens, Json elements, BackupReviewKind kind,
                       std::function<void(bool all)> onRestored);
    // Puts the ticked elements back (the confirm button).
    void restoreTicked();

private:
    BackupReviewDialog(const BackupScreens& screens, Json elements, BackupReviewKind kind,
                       std::function<void(bool all)> onRestored, QWidget* body,
                       QAbstractButton* confirm);
    void showState();

    BackupScreens screens_;
    Json elements_;
    BackupReviewKind kind_;
    std::function<void(bool all)> onRestored_;
    bool busy_ = false;
    QAbstractButton* confirm_;
    std::vector<QCheckBox*> ticks_;
    std::vector<QHBoxLayout*> ends_;
    std::vector<QWidget*> marks_;
    std::vector<std::optional<Outcome>> outcomes_;
};

} // namespace halvoro
