/*
 * Builds the controls with which a dialog asks for a phone number, a user or a GSM module. The
 * number field is a widget of its own; the rest are free functions that read the building and
 * report a choice through a callback. userChoice joins two of them: its button runs pickUser and
 * its bin comes from binButton, and both write the caller's id through a reference and then run
 * the same callback. An id of 0 stands for no choice, as it does in the result of firstGsmId.
 */
#include "ui/scenario/program/actions/ContactControls.h"

#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "ui/scenario/program/conditions/EntryControls.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/frames/DialogForm.h"
#include "ui/toolkit/pickers/PickerDialog.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>

namespace halvoro {

PhoneNumberField::PhoneNumberField(const QString& text, QWidget* parent)
    : QWidget(parent), field_(new QLineEdit), counter_(new QLabel) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // The star makes the empty field acceptable input too, so a number can be cleared.
    field_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), field_));
    field_->setMaxLength(int(kPhoneNumberDigits));
    field_->setInputMethodHints(Qt::ImhDigitsOnly);
    field_->setPlaceholderText(QString::fromUtf8("شماره تماس وارد کنید"));
    // A number reads left to right in every language.
    field_->setLayoutDirection(Qt::LeftToRight);
    const auto count = [this] {
        counter_->setText(
            QStringLiteral("%1/%2").arg(field_->text().size()).arg(kPhoneNumberDigits));
    };
    connect(field_, &QLineEdit::textChanged, this, count);
    // A stored number is shown as it is, whatever the filter would have let in.
    field_->setText(text);
    // textChanged fires only when the text differs from before, so with an empty `text` nothing
    // has run the counter yet and it would stay blank.
    count();
    row->addWidget(field_, 1);
    row->addWidget(counter_);
}

QString userNameText(const Building& building, std::int64_t id) {
    for (const auto& user : building.users)
        if (user && user->id == id) return QString::fromStdString(user->name);
    return QString::fromUtf8("انتخاب کاربر");
}

QString unknownText(Language language) {
    return textIn(language, "ناشناخته", "Unknown", "غير معروف");
}

void pickUser(QWidget* from, const Building& building, Language language,
              std::function<void(std::int64_t id)> onPick, const ThemeColors& theme) {
    // The filtered list shares ownership of the users instead of pointing into building.users.
    std::vector<std::shared_ptr<User>> users;
    for (const auto& user : building.users)
        if (user && !user->guest) users.push_back(user);
    openDialog(
        from,
        new PickerDialog<std::shared_ptr<User>>(
            textIn(language, "انتخاب کاربر", "select user", "اختر المستخدم"), std::move(users),
            [](const std::shared_ptr<User>& user) { return QString::fromStdString(user->title); },
            [onPick = std::move(onPick)](const std::shared_ptr<User>& user) { onPick(user->id); }),
        theme);
}

void pickGsm(QWidget* from, const Building& building, Language language,
             std::function<void(const std::shared_ptr<Item>&)> onPick, const ThemeColors& theme) {
    pickItem(from, textIn(language, "انتخاب سیمکارت", "Select SimCard", "Select SimCard"),
             itemsOfKind(building, ItemTypes::gsmModule), itemNameText, std::move(onPick), theme);
}

std::int64_t firstGsmId(const Building& building) {
    // front() on an empty list is undefined, so emptiness is tested before the id is read.
    const auto modules = itemsOfKind(building, ItemTypes::gsmModule);
    return modules.empty() ? 0 : modules.front()->id;
}

QToolButton* binButton(const ThemeColors& theme, std::function<void()> action) {
    return symbolButton(Symbol::Delete, theme.errorText, 24, std::move(action));
}

QToolButton* userChoice(QWidget* dialog, QPushButton* button, const Building& building,
                        Language language, std::int64_t& userId, const ThemeColors& theme,
                        std::function<void()> changed) {
    // The building, `userId` and the theme are captured by reference and must live as long as the
    // button can be clicked. With `dialog` as the context object, the connection ends when the
    // dialog is destroyed.
    QObject::connect(button, &QPushButton::clicked, dialog,
                     [dialog, &building, language, &userId, &theme, changed] {
                         pickUser(
                             dialog, building, language,
                             [&userId, changed](std::int64_t id) {
                                 // The id is written before `changed` runs, so a redraw done there
                                 // already reads the new user.
                                 userId = id;
                                 changed();
                             },
                             theme);
                     });
    return binButton(theme, [&userId, changed] {
        userId = 0;
        changed();
    });
}

} // namespace halvoro
