/*
 * Lets the user set or clear a condition's `ksTime` through one row of a tick box and a sentence.
 * The condition holds the only state: `press` changes it or opens a picker that will, and `redraw`
 * then derives both the tick and the text from it. The condition and the context are held by
 * reference and must outlive the widget.
 */
#include "ui/scenario/program/NotChangeInCertainTimeWidget.h"

#include "core/model/scenario/program/KSTimeCondition.h"
#include "core/model/time/Time.h"
#include "core/support/l10n/AppLocalizations.h"
#include "ui/scenario/program/ProgramDialogContext.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/LineStart.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/pickers/PersianTimePickerDialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>

namespace halvoro {

NotChangeInCertainTimeWidget::NotChangeInCertainTimeWidget(KSTimeCondition& condition, bool enabled,
                                                           const ProgramDialogContext& context,
                                                           QWidget* parent)
    : LayoutButton(parent), condition_(condition), context_(context), box_(new QCheckBox),
      text_(new QLabel) {
    context.theme.simpleButtonStyle.applyTo(*this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 5, 10, 5);
    row->setSpacing(5);
    text_->setWordWrap(true);
    // The label covers most of the row; letting mouse events through makes a click on the text
    // press the row.
    text_->setAttribute(Qt::WA_TransparentForMouseEvents);
    text_->setAlignment(lineStart(*text_));
    row->addWidget(box_);
    row->addWidget(text_, 1);
    setEnabled(enabled);
    box_->setEnabled(enabled);
    connect(this, &QPushButton::clicked, this, &NotChangeInCertainTimeWidget::press);
    // The box answers as the row does and shows the condition, not its own click.
    connect(box_, &QCheckBox::clicked, this, &NotChangeInCertainTimeWidget::press);
    redraw();
}

void NotChangeInCertainTimeWidget::redraw() {
    const AppLocalizations texts(context_.language);
    // Below 1 counts as no time set: 0 gives an empty box and the general sentence, 1500 a ticked
    // box and the condition's own sentence.
    box_->setChecked(condition_.ksTime >= 1);
    if (condition_.ksTime < 1) {
        text_->setText(textIn(context_.language, "و در مدت زمان مشخص شده تغییر وضعیت ندهد ",
                              "and does not change the status within the specified time ",
                              "ولا تتغير حالته خلال المدة المحددة "));
        return;
    }
    // The record's own sentence, which in Persian holds the duration inside it.
    text_->setText(uiText(condition_.generateKSTimeString(texts)) + QLatin1Char(' '));
}

void NotChangeInCertainTimeWidget::press() {
    if (condition_.ksTime != 0) {
        condition_.ksTime = 0;
        redraw();
        return;
    }
    // A clicked QCheckBox has already ticked itself. `ksTime` is still 0 here, so redrawing
    // unticks it, and it stays so if the picker is left without a choice.
    redraw();
    // `ksTime` is 0 on this path, so the picker starts from a zero duration.
    auto time = std::make_shared<Time>(TimeParts{.milliseconds = condition_.ksTime});
    time->convertFromMilliseconds();
    // The picker may answer after this widget is gone. The guard is tested before the condition is
    // touched, so a late answer then writes nothing.
    QPointer<NotChangeInCertainTimeWidget> self(this);
    KSTimeCondition* condition = &condition_;
    openDialog(this,
               new PersianTimePickerDialog(
                   [self, condition](Time& picked) {
                       if (!self) return;
                       condition->ksTime = picked.convertToMilliseconds();
                       self->redraw();
                   },
                   time,
                   {.hasDay = false,
                    .hasHour = false,
                    .hasMinutes = true,
                    .hasSecond = true,
                    .hasMilliSecond = true},
                   AppLocalizations(context_.language)),
               context_.theme);
}

} // namespace halvoro
