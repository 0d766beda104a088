#pragma once

#include "ui/toolkit/frames/RenameDialog.h"
#include "ui/uikit/DialogOver.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace halvoro::test {

// What a button of the pixel program editor reads, without the direction marks that keep its
// parts in order.
inline QString pixelEditorPlainText(const QAbstractButton* button) {
    return withoutMarks(button->text());
}

// Types `text` into the one-line dialog open over `window` and confirms it.
inline void pixelEditorType(QWidget* window, const QString& text) {
    auto* dialog = waitForDialogWidget<RenameDialog>(window);
    ASSERT_TRUE(dialog);
    dialog->field()->setText(text);
    dialog->confirmButton()->click();
}

} // namespace halvoro::test
