#pragma once

#include "core/support/l10n/Language.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <QRegularExpression>

#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;

namespace halvoro {

class Snackbar;

// One line of text to edit, which takes the keyboard as the dialog opens, its text selected.
// The confirm button in the left bar (or Enter) is enabled while the field holds at least
// `minLength` characters; pressed, it refuses a text without a match of `regExp` (a snackbar
// says so, the dialog stays) or closes the dialog and hands the text on unchanged. Where a change
// is asked for (`unchangedNotice` set), the text it opened with is not handed on: the dialog
// closes and the snackbar shows the notice.
class RenameDialog : public BaseDialogStructure {
    Q_OBJECT
public:
    struct Options {
        QString text{};
        QString title{};
        int minLength = 0;
        std::function<void(const QString&)> onSubmit{};
        std::optional<QRegularExpression> regExp{};
        Qt::LayoutDirection textDirection = Qt::RightToLeft;
        QString unchangedNotice{};
    };

    RenameDialog(Options options, const Snackbar& snackbar, const ThemeColors& theme);
    // "Enter the name", starting at `name`; an empty name is handed on too.
    static RenameDialog* forName(const QString& name, Language language,
                                 std::function<void(const QString&)> onName,
                                 const Snackbar& snackbar, const ThemeColors& theme);

    // 90 % of the window's width, at most 500, by 120, in either orientation.
    static QSizeF dialogSize(QSizeF window);
    QRect placement(QSize area) const override;

    QLineEdit* field() const { return field_; }
    QPushButton* confirmButton() const { return confirm_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    RenameDialog(Options options, const Snackbar& snackbar, const ThemeColors& theme,
                 QLineEdit* field, QPushButton* confirm);
    void submit();

    QLineEdit* field_;
    QPushButton* confirm_;
    int minLength_;
    std::function<void(const QString&)> onSubmit_;
    std::optional<QRegularExpression> regExp_;
    QString initial_;
    QString unchangedNotice_;
    const Snackbar& snackbar_;
};

} // namespace halvoro
