/*
 * Lays out a condition dialog around ChoiceRows, with the not-changed slot below it for triggers.
 * An edit in the rows arrives through their callback in changed(), which switches the slot by
 * whether an item is chosen and refreshes done.
 */
#include "ui/scenario/program/conditions/ChoiceConditionDialog.h"

#include <QVBoxLayout>

#include <algorithm>

namespace halvoro {

ChoiceConditionDialog::ChoiceConditionDialog(SmartScenarioCondition& condition,
                                             KSTimeCondition& timed, const Parts& parts,
                                             const QString& title, ChoiceRows::Parts rows)
    : ConditionDialog(condition, parts, new QWidget, Options{.title = title}) {
    auto* column = new QVBoxLayout(content());
    column->setContentsMargins(5, 5, 5, 5);
    column->setSpacing(10);
    // Set before the parts are moved into ChoiceRows; a callback already in them is replaced.
    rows.changed = [this] { changed(); };
    choice_ = new ChoiceRows(std::move(rows));
    column->addWidget(choice_, 1);
    if (trigger()) {
        notChanged_ = new NotChangedSlot(timed, parts.context);
        column->addWidget(notChanged_);
    }
    // ChoiceRows does not report its first fill, so the slot's control and done get their starting
    // state here.
    changed();
}

QSizeF ChoiceConditionDialog::dialogSize(QSizeF window) const {
    return {std::min(0.5 * window.width(), 400.0), std::min(0.8 * window.height(), 800.0)};
}

NotChangeInCertainTimeWidget* ChoiceConditionDialog::notChanged() const {
    return notChanged_ ? notChanged_->control() : nullptr;
}

void ChoiceConditionDialog::changed() {
    if (notChanged_) notChanged_->showEnabled(choice_->chosenId() != 0);
    refreshDone();
}

} // namespace halvoro
