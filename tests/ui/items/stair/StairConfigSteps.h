#pragma once

// What a user does in a stair light's installation dialog: picks from the list a row opens and
// types a number into the line it opens.
#include "../ShownWidget.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/frames/RenameDialog.h"
#include "ui/toolkit/pickers/PickerDialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTest>

#include <gtest/gtest.h>

namespace halvoro::test {

// Picks the entry labelled `label` of the list that `row` opens; the first for no label. Call
// inside ASSERT_NO_FATAL_FAILURE.
inline void pickStairEntry(QPushButton* row, const QString& label = {}) {
    row->click();
    auto* picker = waitShown<PickerList>();
    ASSERT_NE(picker, nullptr);
    ASSERT_FALSE(picker->entries().empty());
    PickerEntry* chosen = label.isEmpty() ? picker->entries()[0] : nullptr;
    for (PickerEntry* entry : picker->entries())
        if (!chosen && entry->label()->text() == label) chosen = entry;
    ASSERT_NE(chosen, nullptr) << label.toStdString();
    QTest::mouseClick(chosen, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([] { return shownWidget<PickerList>() == nullptr; }));
}

// Types `text` into the line that `row` opens and confirms it. Call inside
// ASSERT_NO_FATAL_FAILURE.
inline void typeStairNumber(QPushButton* row, const QString& text) {
    row->click();
    auto* field = waitShown<RenameDialog>();
    ASSERT_NE(field, nullptr);
    field->field()->setText(text);
    field->confirmButton()->click();
    ASSERT_TRUE(waitUntil([] { return shownWidget<RenameDialog>() == nullptr; }));
}

} // namespace halvoro::test
