/*
 * Frames a program record's dialog with a done button and runs its confirmation. The constructors
 * append the button to the header and wire its click to `confirm`, which asks the derived kind for
 * permission, takes its hand-back callback and closes the dialog. The context is kept by
 * reference, so it must outlive the dialog.
 */
#include "ui/scenario/program/EntryDialog.h"

#include "ui/scenario/program/ProgramDialogContext.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/pictures/ToolIcons.h"

#include <QToolButton>

namespace halvoro {
namespace {

constexpr int kEntryDoneSide = 30;

QToolButton* entryDoneButton(const QColor& colour) {
    auto* button = new QToolButton;
    button->setAutoRaise(true);
    button->setIcon(toolIcon(ToolIcons::done, colour, kEntryDoneSide));
    button->setIconSize(QSize(kEntryDoneSide, kEntryDoneSide));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

BaseDialogStructure::Options withDone(BaseDialogStructure::Options options, QToolButton* done) {
    options.leftBar << done;
    return options;
}

} // namespace

EntryDialog::EntryDialog(QWidget* body, Options options, std::shared_ptr<Building> building,
                         const ProgramDialogContext& context)
    : EntryDialog(body, std::move(options), std::move(building), context,
                  entryDoneButton(context.theme.textColor)) {}

// The button is made before this constructor runs because both the base's header options and
// `done_` need the same pointer.
EntryDialog::EntryDialog(QWidget* body, Options options, std::shared_ptr<Building> building,
                         const ProgramDialogContext& context, QToolButton* done)
    : BaseDialogStructure(body, withDone(std::move(options), done), context.theme), done_(done),
      building_(std::move(building)), context_(context) {
    connect(done_, &QToolButton::clicked, this, &EntryDialog::confirm);
}

QRect EntryDialog::placement(QSize area) const {
    return placed(area, dialogSize(QSizeF(area)));
}

// Neither constructor calls this: during base construction `doneShown` would resolve to
// EntryDialog's own version. A kind that starts incomplete must call it itself.
void EntryDialog::refreshDone() {
    done_->setVisible(doneShown());
}

void EntryDialog::confirm() {
    // `doneShown` is asked again since `confirm` can also be called without the button.
    if (!doneShown() || !confirming()) return;
    // `handBack()` is evaluated while the dialog still exists; only the function it returns runs
    // after closing, so that function must not rely on the dialog.
    DialogRoute::closeThen(this, handBack());
}

} // namespace halvoro
