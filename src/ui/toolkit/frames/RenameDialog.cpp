/*
 * Edits a line of text in a framed dialog and passes the result to a callback. The field and the
 * confirm button are made first, then handed to the base frame as its body and left bar, while the
 * dialog keeps pointers to both. Each edit re-evaluates whether the button is enabled. A click
 * runs submit, which checks the pattern, then the unchanged case, and only then closes and
 * reports.
 */
#include "ui/toolkit/frames/RenameDialog.h"

#include "core/support/Snackbar.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/frames/MessageBoxParts.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace halvoro {
namespace {

// The confirm label, the same in every language, and the refusal of a text without a match.
const char* const kConfirm = "تایید";
const char* const kErrorTitle = "خطا";
const char* const kErrorMessage = "ورودی بصورت صحیح وارد نشده است";

QLineEdit* makeField(const QString& text, Qt::LayoutDirection direction, const ThemeColors& theme) {
    auto* field = new QLineEdit(text);
    field->setLayoutDirection(direction);
    QFont font = field->font();
    font.setPixelSize(26);
    field->setFont(font);
    field->setStyleSheet(QStringLiteral("QLineEdit { background-color: rgba(255, 255, 255, 20); "
                                        "color: %1; border: 1px solid rgba(255, 255, 255, 97); "
                                        "border-radius: 4px; padding: 2px 8px; }")
                             .arg(cssColor(theme.textColor)));
    return field;
}

QWidget* body(QLineEdit* field) {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(12, 0, 12, 8);
    column->addWidget(field);
    return body;
}

BaseDialogStructure::Options renameDialogFrame(const QString& title, QPushButton* confirm) {
    BaseDialogStructure::Options options;
    options.title = title;
    options.leftBar = {confirm};
    return options;
}

} // namespace

// Delegates so that the two widgets exist before the base class needs them. `options` is passed as
// a copy on purpose: argument order is unspecified, and moving it could empty the text before
// makeField reads it. The snackbar is kept by reference and must outlive the dialog.
RenameDialog::RenameDialog(Options options, const Snackbar& snackbar, const ThemeColors& theme)
    : RenameDialog(options, snackbar, theme, makeField(options.text, options.textDirection, theme),
                   messageBox::button(QString::fromUtf8(kConfirm), theme.simpleButtonStyle)) {}

// With a minimum length of 0 and no pattern, the button stays enabled for an empty field and
// submit accepts it.
RenameDialog* RenameDialog::forName(const QString& name, Language language,
                                    std::function<void(const QString&)> onName,
                                    const Snackbar& snackbar, const ThemeColors& theme) {
    return new RenameDialog(
        {.text = name,
         .title = textIn(language, "نام را وارد کنید", "Enter the name", "أدخل الاسم"),
         .minLength = 0,
         .onSubmit = std::move(onName)},
        snackbar, theme);
}

// The base is initialised first and reads the title while `options` is whole; the moves after it
// take only members that no later initialiser reads.
RenameDialog::RenameDialog(Options options, const Snackbar& snackbar, const ThemeColors& theme,
                           QLineEdit* field, QPushButton* confirm)
    : BaseDialogStructure(body(field), renameDialogFrame(options.title, confirm), theme),
      field_(field), confirm_(confirm), minLength_(options.minLength),
      onSubmit_(std::move(options.onSubmit)), regExp_(std::move(options.regExp)),
      initial_(options.text), unchangedNotice_(std::move(options.unchangedNotice)),
      snackbar_(snackbar) {
    const auto follow = [this] { confirm_->setEnabled(field_->text().size() >= minLength_); };
    connect(field_, &QLineEdit::textChanged, this, follow);
    connect(confirm_, &QPushButton::clicked, this, &RenameDialog::submit);
    // textChanged does not fire for the text the field was built with, so the initial state is set
    // by hand.
    follow();
}

void RenameDialog::submit() {
    const QString text = field_->text();
    // match() searches anywhere in the text: a pattern of `\d+` accepts "a1" unless it carries its
    // own anchors.
    if (regExp_ && !regExp_->match(text).hasMatch()) {
        snackbar_.displaySnackbar(kErrorTitle, kErrorMessage);
        return;
    }
    // Comes after the pattern check, so an unchanged text that fails the pattern gets the error
    // and the dialog stays open.
    if (!unchangedNotice_.isEmpty() && text == initial_) {
        DialogRoute::closeEnclosing(this);
        snackbar_.displaySnackbar({}, unchangedNotice_.toStdString());
        return;
    }
    // Captures copies rather than `this`, because the callback runs after the dialog has been
    // closed.
    DialogRoute::closeThen(this, [onSubmit = onSubmit_, text] {
        if (onSubmit) onSubmit(text);
    });
}

void RenameDialog::showEvent(QShowEvent* event) {
    BaseDialogStructure::showEvent(event);
    // Typing goes to the field at once and replaces the text it opened with; an arrow key keeps
    // that text to edit.
    field_->setFocus(Qt::OtherFocusReason);
    field_->selectAll();
}

// A window 400 wide gives 360; one 1000 wide would give 900 and is held at 500.
QSizeF RenameDialog::dialogSize(QSizeF window) {
    return QSizeF(qMin(0.9 * window.width(), 500.0), 120);
}

QRect RenameDialog::placement(QSize area) const {
    return placed(area, dialogSize(area));
}

} // namespace halvoro
