/*
 * Shows a panel's phone numbers as cards and passes each edit to AlarmPanelRequests through the
 * inherited run. makePage builds the whole page from the panel's options; the Add dialog and the
 * call switches both end in save, where an absent id means a new number, while a delete button
 * asks for confirmation and then issues its own request. None of these handlers alters the shown
 * rows itself. Callbacks given to dialogs hold the tab through a QPointer, in case it is destroyed
 * before the user answers. AddNumberDialog knows nothing of the panel: it checks the input and
 * returns it through its result callback.
 */
#include "ui/items/security/NumbersTab.h"

#include "core/model/items/security/Security.h"
#include "core/services/building/AlarmPanelRequests.h"
#include "ui/items/security/SecurityScreens.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/controls/ToggleSwitch.h"
#include "ui/toolkit/frames/ConfirmationDialog.h"
#include "ui/toolkit/frames/MessageBoxParts.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace halvoro {
namespace {

// Serves both as the field's maximum length and as the exact length that enables the add button,
// so the two cannot drift apart.
constexpr int kMobileDigits = 11;
constexpr int kNameLength = 50;

} // namespace

NumbersTab::NumbersTab(const SecurityScreens& screens, std::int64_t buildingId,
                       std::int64_t panelId, std::function<void(bool)> onChanged)
    : ServerChangesTab(screens, buildingId, panelId, std::move(onChanged)) {
    // Started here and not left to the base constructor, where a virtual call would not yet reach
    // this class's makePage.
    redraw();
}

QWidget* NumbersTab::makePage() {
    // Both lists hold plain pointers into the previous page, so they are emptied before the new
    // page's widgets are added.
    switches_.clear();
    deletes_.clear();
    const ThemeColors& theme = screens_.dialogs.theme;
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    add_ = securityHeadButton(symbolIcon(Symbol::Add, theme.textColor, 22),
                              textIn(screens_.dialogs.language, "افزودن", "Add", "يضيف"), theme);
    connect(add_, &QPushButton::clicked, this, [this] {
        // The dialog reports the number first and the name second, while save takes the name
        // first. No id is passed, which marks the entry as new.
        DialogRoute::open(this, new AddNumberDialog(
                                    [self = QPointer<NumbersTab>(this)](
                                        const QString& mobile, const QString& name, bool call) {
                                        // The tab may be gone by the time the dialog answers; the
                                        // answer is then dropped.
                                        if (self)
                                            self->save(name.toStdString(), mobile.toStdString(),
                                                       call, std::nullopt);
                                    },
                                    screens_.dialogs.theme));
    });
    column->addWidget(securityTabHeader(QStringLiteral("مدیریت شماره ها"), nullptr, add_, theme));
    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    // Without a panel the page still gets its header and an empty list.
    if (const auto panel = screens_.panel(buildingId_, panelId_)) {
        for (const SecurityNumber& number : panel->fillOptions().phoneNumbers) {
            auto* toggle = new ToggleSwitch(theme.textColor);
            toggle->setCheckable(true);
            // Set before the signal is connected: otherwise drawing a number whose call is 1 would
            // emit toggled and send a save that nobody asked for.
            toggle->setChecked(number.call == 1);
            // Captures a copy of the number, so the handler does not depend on the panel's list
            // staying as it was. A save carries the whole entry: name and mobile go back
            // unchanged, with the new switch state and the id of the existing number.
            connect(toggle, &QAbstractButton::toggled, this,
                    [this, number](bool on) { save(number.name, number.mobile, on, number.id); });
            auto* remove = symbolButton(Symbol::Delete, theme.textColor, 26, [this, number] {
                const Language language = screens_.dialogs.language;
                DialogRoute::open(
                    this, new ConfirmationDialog(
                              textIn(language, "آیا از حذف کاربر مطمئن هستید؟",
                                     "Are you sure you want to delete the user?",
                                     "هل أنت متأكد أنك تريد حذف المستخدم؟"),
                              [self = QPointer<NumbersTab>(this), id = number.id](bool yes) {
                                  // Tested before any use of self: a refusal and a vanished tab
                                  // both end here without a request.
                                  if (!yes || !self) return;
                                  // The inner function takes the two ids by value and so needs
                                  // neither the tab nor the dialog when it is called.
                                  self->run([panelId = self->panelId_,
                                             id](const AlarmPanelRequests& requests,
                                                 const AlarmPanelRequests::Done& done) {
                                      requests.deleteNumber(panelId, id, done);
                                  });
                              },
                              screens_.texts(), screens_.dialogs.theme));
            });
            // Switch and delete button are added in the same pass, so the same index in both lists
            // refers to the same number.
            switches_.push_back(toggle);
            deletes_.push_back(remove);
            rows->addWidget(securityCard(callSwitch(toggle, theme),
                                         QString::fromStdString(number.name),
                                         QString::fromStdString(number.mobile), remove, theme));
        }
    }
    column->addWidget(scrolledList(list), 1);
    return page;
}

void NumbersTab::save(const std::string& name, const std::string& mobile, bool call,
                      std::optional<std::int64_t> numberId) {
    // Everything is captured by value because name and mobile arrive as references, which may no
    // longer be valid when the function is called. The done callback is passed on to the request
    // unchanged.
    run([panelId = panelId_, name, mobile, call, numberId](const AlarmPanelRequests& requests,
                                                           const AlarmPanelRequests::Done& done) {
        requests.saveNumber(panelId, name, mobile, call, numberId, done);
    });
}

// Creates the body first, so that the private constructor can give the same widget to the base
// class and then fill it.
AddNumberDialog::AddNumberDialog(Result onResult, const ThemeColors& theme)
    : AddNumberDialog(std::move(onResult), theme, new QWidget) {}

AddNumberDialog::AddNumberDialog(Result onResult, const ThemeColors& theme, QWidget* body)
    : AutoHeightDialog(body, QStringLiteral(" افزودن شماره تماس"), 350, {}, theme),
      name_(new QLineEdit), number_(new QLineEdit), call_(new ToggleSwitch(theme.textColor)),
      add_(messageBox::button(QStringLiteral("افزودن"), theme.accentButtonStyle)) {
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 8, 16, 16);
    name_->setPlaceholderText(QStringLiteral("نام"));
    name_->setMaxLength(kNameLength);
    number_->setPlaceholderText(QStringLiteral("شماره تماس وارد کنید"));
    number_->setMaxLength(kMobileDigits);
    // Refuses other characters as they are typed, Persian and Arabic digits included, since the
    // pattern names only 0 to 9. It also matches empty text, so the field can be cleared; the
    // length is checked separately below.
    number_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), number_));
    // Keeps the number field left to right even where the surrounding layout runs right to left.
    number_->setLayoutDirection(Qt::LeftToRight);
    call_->setCheckable(true);
    column->addWidget(name_);
    column->addWidget(number_);
    auto* callRow = new QHBoxLayout;
    auto* callLabel = new QLabel(QStringLiteral("دریافت کننده تماس"));
    callLabel->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(theme.textColor)));
    callRow->addWidget(callLabel, 1);
    callRow->addWidget(call_);
    column->addLayout(callRow);
    auto* cancel = messageBox::button(QStringLiteral("انصراف"), theme.simpleButtonStyle);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    buttons->addWidget(add_);
    column->addLayout(buttons);
    // Only the length decides here: 10 digits leave the button disabled, 11 enable it. A missing
    // name is caught on the click instead.
    const auto follow = [this] {
        add_->setEnabled(number_->text().trimmed().size() == kMobileDigits);
    };
    connect(number_, &QLineEdit::textChanged, this, follow);
    // textChanged does not fire for the initial empty text, so the button is put in its disabled
    // state by hand.
    follow();
    connect(cancel, &QPushButton::clicked, this, [this] { DialogRoute::closeEnclosing(this); });
    // onResult is moved into this handler and must not be used in the constructor after this
    // point.
    connect(add_, &QPushButton::clicked, this, [this, onResult = std::move(onResult)] {
        const QString mobile = number_->text().trimmed();
        const QString name = name_->text().trimmed();
        // A name of spaces trims to nothing, so the click has no effect and the dialog stays open
        // for correction.
        if (mobile.isEmpty() || name.isEmpty()) return;
        const bool call = call_->isChecked();
        // The values were read from the fields beforehand and are captured as copies, without
        // this, so the callback does not rely on the dialog still existing.
        DialogRoute::closeThen(this, [onResult, mobile, name, call] {
            // Calling an empty std::function would throw, so a dialog made without a callback just
            // closes.
            if (onResult) onResult(mobile, name, call);
        });
    });
}

} // namespace halvoro
