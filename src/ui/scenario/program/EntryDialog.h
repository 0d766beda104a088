#pragma once

#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <QSizeF>

#include <functional>
#include <memory>

class QToolButton;

namespace halvoro {

class Building;
struct ProgramDialogContext;

// The frame every condition and action dialog of a program sits in, and its confirmation: a done
// (tick) button at the end of the header. The dialog edits its record in place as the kind's
// controls say; done runs `confirming` (what the kind writes only on confirmation), then closes
// the dialog and only after that hands the record back. The frame's close button hands nothing
// back, and what was written stays in the record. The bases are ConditionDialog and ThenDialog.
class EntryDialog : public BaseDialogStructure {
    Q_OBJECT
public:
    QToolButton* doneButton() const { return done_; }
    // The size of the frame in a window of `window`, in either orientation; each kind has its own.
    virtual QSizeF dialogSize(QSizeF window) const = 0;
    QRect placement(QSize area) const override;

    const std::shared_ptr<Building>& building() const { return building_; }
    const ProgramDialogContext& context() const { return context_; }

    // Presses done: what the done button does, also for a kind whose row tap confirms at once.
    void confirm();

protected:
    // `options.leftBar` holds the kind's own header controls; done goes after them.
    EntryDialog(QWidget* body, Options options, std::shared_ptr<Building> building,
                const ProgramDialogContext& context);

    // Whether done is shown now; a kind that offers it only once the record is complete says so.
    virtual bool doneShown() const { return true; }
    // Shows or hides done by `doneShown`; a kind calls it whenever its record changed.
    void refreshDone();
    // Writes what the kind takes only on confirmation; false keeps the dialog open and hands
    // nothing back.
    virtual bool confirming() { return true; }
    // Hands the record back, once the dialog has gone.
    virtual std::function<void()> handBack() = 0;

private:
    EntryDialog(QWidget* body, Options options, std::shared_ptr<Building> building,
                const ProgramDialogContext& context, QToolButton* done);

    QToolButton* done_;
    std::shared_ptr<Building> building_;
    const ProgramDialogContext& context_;
};

} // namespace halvoro
