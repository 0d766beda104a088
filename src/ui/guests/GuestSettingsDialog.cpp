/*
 * Edits a guest's status, QR type and longest activity time, then sends the whole record to the
 * guest service. Each choice is written straight into the shared record as it is made, so
 * saveGuest() collects nothing from the controls. The two segment rows use button ids as their
 * link to the record's values, and the time goes through a picker that works in milliseconds while
 * the record holds minutes. The answer to the save decides whether the dialog stays open or
 * closes, and whether the caller's callback runs.
 */
#include "ui/guests/GuestSettingsDialog.h"

#include "core/model/building/Building.h"
#include "core/model/time/Time.h"
#include "core/services/buildingsettings/GuestService.h"
#include "core/support/JsonRead.h"
#include "core/support/Snackbar.h"
#include "core/support/l10n/AppLocalizations.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/ClearScrollArea.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"
#include "ui/toolkit/frames/DialogForm.h"
#include "ui/toolkit/pickers/PersianTimePickerDialog.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace halvoro {
namespace {

// Indexed by the status segment's id, so the order must match the labels given to guestSegments().
// These are the exact texts written to the record's active_mode.
constexpr const char* kGuestStatuses[] = {"active", "deactive", "with_confirm"};

QLabel* guestSettingsCaption(const QString& text, const ThemeColors& theme) {
    auto* caption = new QLabel(text);
    caption->setStyleSheet(
        QStringLiteral("color: %1; font-size: 16px;").arg(theme.textColor.name()));
    return caption;
}

// A row of checkable segments, left to right in every language; `chosen` -1 chooses none.
QButtonGroup* guestSegments(QVBoxLayout* into, const QStringList& labels, int chosen,
                            const ThemeColors& theme, QObject* owner) {
    auto* group = new QButtonGroup(owner);
    auto* row = new QHBoxLayout;
    row->setDirection(QBoxLayout::LeftToRight);
    row->setSpacing(0);
    for (int i = 0; i < labels.size(); ++i) {
        auto* segment = new QPushButton(labels[i]);
        segment->setCheckable(true);
        segment->setChecked(i == chosen);
        segment->setLayoutDirection(Qt::LeftToRight);
        segment->setStyleSheet(
            QStringLiteral("QPushButton { color: %1; border: 1px solid %2; padding: 6px; }"
                           "QPushButton:checked { background: %2; color: white; }")
                .arg(theme.textColor.name(), theme.accent.name()));
        // The id equals the label's index, and the constructor's handlers turn it directly into a
        // status text or a dynamic_qr value.
        group->addButton(segment, i);
        row->addWidget(segment, 1);
    }
    // The group does not enforce a single choice; the handler below does. Clicking the segment
    // that is already checked first unchecks it, and the handler checks it again, so a click never
    // leaves the row empty. setChecked() does not emit idClicked, so the handler does not call
    // itself.
    group->setExclusive(false);
    QObject::connect(group, &QButtonGroup::idClicked, owner, [group](int id) {
        for (QAbstractButton* button : group->buttons())
            button->setChecked(group->id(button) == id);
    });
    // A horizontal layout is mirrored according to the widget it sits on, so the direction has to
    // be set on this holder too; setting it on the row alone would still flip the segments in a
    // right-to-left language.
    auto* holder = new QWidget;
    holder->setLayoutDirection(Qt::LeftToRight);
    holder->setLayout(row);
    into->addWidget(holder);
    return group;
}

// Gives the id of the checked segment, or -1 for a row in which nothing has been chosen yet.
int guestChosen(const QButtonGroup* group) {
    for (QAbstractButton* button : group->buttons())
        if (button->isChecked()) return group->id(button);
    return -1;
}

} // namespace

GuestSettingsDialog::GuestSettingsDialog(std::shared_ptr<Building> building,
                                         std::shared_ptr<Json> guest, GuestScreensParts parts,
                                         std::function<void()> onSaved)
    : building_(std::move(building)), guest_(std::move(guest)), parts_(std::move(parts)),
      onSaved_(std::move(onSaved)) {
    const ThemeColors& theme = parts_.theme;
    const Language language = parts_.language;
    done_ = symbolButton(Symbol::CheckCircle, theme.textColor, 30, [this] { saveGuest(); });
    auto* layout = new QVBoxLayout(this);

    layout->addWidget(guestSettingsCaption(textIn(language, "وضعیت", "Status", "الحالة"), theme));
    // Any text other than the two tested below selects segment 1. This affects only the display:
    // the record keeps its own value until a segment is clicked.
    const std::string mode = json::text(*guest_, "active_mode");
    status_ = guestSegments(layout,
                            {textIn(language, "فعال", "active", "نشط"),
                             textIn(language, "غیرفعال", "Deactive", "غير نشط"),
                             textIn(language, "تایید مدیر", "Admin Approval", "موافقة المدير")},
                            mode == "active"         ? 0
                            : mode == "with_confirm" ? 2
                                                     : 1,
                            theme, this);
    connect(status_, &QButtonGroup::idClicked, this,
            [this](int id) { (*guest_)["active_mode"] = kGuestStatuses[id]; });

    layout->addWidget(guestSettingsCaption(textIn(language, "نوع QR", "QR type", "نوع QR"), theme));
    const Json* qr = json::find(*guest_, "dynamic_qr");
    // Only a whole number can select a segment. 0 and 1 select their own, while a 2, a boolean or
    // a missing field gives -1 and leaves the row unchosen.
    const int qrChosen = qr && qr->is_number_integer() ? int(qr->get<std::int64_t>()) : -1;
    qrType_ = guestSegments(layout,
                            {textIn(language, "ثابت", "Static", "ثابت"),
                             textIn(language, "پویا", "Dynamic", "ديناميكي")},
                            qrChosen == 0 || qrChosen == 1 ? qrChosen : -1, theme, this);
    // The id itself is the stored value: 0 for static, 1 for dynamic.
    connect(qrType_, &QButtonGroup::idClicked, this,
            [this](int id) { (*guest_)["dynamic_qr"] = id; });

    layout->addWidget(
        guestSettingsCaption(textIn(language, "حداکثر زمان فعالیت کاربر",
                                    "Maximum User Activity Time", "الحد الأقصى لوقت نشاط المستخدم"),
                             theme));
    auto* timeout = new QPushButton;
    timeout->setIcon(symbolIcon(Symbol::Timer, theme.textColor, 22));
    timeout->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: 1px solid %2; "
                                          "border-radius: 8px; padding: 6px; }")
                               .arg(theme.textColor.name(), theme.outline.name()));
    // The record is read at the click, so the picker starts from the latest edit. It holds
    // minutes: 90 becomes 90 * 60000 = 5400000 milliseconds. The picked time comes back through
    // setMaximumActivity(), which does the reverse.
    connect(timeout, &QPushButton::clicked, this, [this] {
        auto time = std::make_shared<Time>(
            Time(TimeParts{.milliseconds = json::integer(*guest_, "token_timeout") * 60000}));
        time->convertFromMilliseconds();
        openDialog(this,
                   new PersianTimePickerDialog(
                       [self = QPointer<GuestSettingsDialog>(this)](Time& picked) {
                           if (self) self->setMaximumActivity(picked.convertToMilliseconds());
                       },
                       time,
                       {.hasDay = true, .hasHour = true, .hasMinutes = true, .hasSecond = false},
                       AppLocalizations(parts_.language)),
                   parts_.theme);
    });
    timeout_ = timeout;
    layout->addWidget(timeout);
    layout->addStretch(1);
    // Comes last because it writes on timeout_, which must be set by then.
    drawTimeout();
}

GuestSettingsDialog* GuestSettingsDialog::open(QWidget* from, std::shared_ptr<Building> building,
                                               std::shared_ptr<Json> guest, GuestScreensParts parts,
                                               std::function<void()> onSaved) {
    // Refers to the colours outside `parts`, so it can still be used after `parts` is moved into
    // the dialog.
    const ThemeColors& theme = parts.theme;
    auto* dialog = new GuestSettingsDialog(std::move(building), std::move(guest), std::move(parts),
                                           std::move(onSaved));
    // The title is worked out once here, from the name the record has at opening. It is asked of
    // the dialog because `guest` and `parts` have been moved from.
    DialogRoute::open(from, new AutoHeightDialog(clearScrollArea(dialog), dialog->title(), 350,
                                                 {.leftBar = {dialog->done_}}, theme));
    return dialog;
}

QString GuestSettingsDialog::title() const {
    // Persian and Arabic put their word for settings before the name.
    const QString name = QString::fromStdString(json::text(*guest_, "name"));
    switch (parts_.language) {
    case Language::Persian:
        return QStringLiteral("تنظیمات ") + name;
    case Language::Arabic:
        return QStringLiteral("إعدادات ") + name;
    case Language::English:
        break;
    }
    // English leaves the switch and ends here, with the word after the name: "Guest 1" gives
    // "Guest 1 settings".
    return name + QStringLiteral(" settings");
}

// The index is the segment's id, 0 to 2 here and 0 to 1 for the QR type; a number without a
// segment gives null.
QAbstractButton* GuestSettingsDialog::statusSegment(int index) const {
    return status_->button(index);
}

QAbstractButton* GuestSettingsDialog::qrTypeSegment(int index) const {
    return qrType_->button(index);
}

int GuestSettingsDialog::statusChosen() const {
    return guestChosen(status_);
}

int GuestSettingsDialog::qrTypeChosen() const {
    return guestChosen(qrType_);
}

// Whole-number division drops the part below a minute, so 150000 milliseconds is stored as 2. The
// label is then redrawn from the record, not from the argument, so it shows what will be saved.
void GuestSettingsDialog::setMaximumActivity(std::int64_t milliseconds) {
    (*guest_)["token_timeout"] = milliseconds / 60000;
    drawTimeout();
}

void GuestSettingsDialog::drawTimeout() {
    timeout_->setText(QString::number(json::integer(*guest_, "token_timeout")) +
                      QStringLiteral(" ") + uiText(AppLocalizations(parts_.language).minute()));
}

// saving_ lets one request run at a time: calls made before the answer return at once. Whatever
// the outcome, the answer clears the flag and enables the button again, so a save that left the
// dialog open can be repeated.
void GuestSettingsDialog::saveGuest() {
    if (saving_) return;
    saving_ = true;
    done_->setEnabled(false);
    parts_.service.save(
        *building_, *guest_,
        [self = QPointer<GuestSettingsDialog>(this)](GuestService::Outcome outcome) {
            if (!self) return;
            self->saving_ = false;
            self->done_->setEnabled(true);
            // Without an answer the dialog stays, the edits in the record.
            if (outcome == GuestService::Outcome::noAnswer ||
                outcome == GuestService::Outcome::notAllowed)
                return;
            // Outcomes other than the two handled above close the dialog, but only an accepted
            // save shows the message and runs the callback.
            const bool saved = outcome == GuestService::Outcome::accepted;
            // Copied out of the dialog because the function given to closeThen() must not depend
            // on a dialog that is closing. The snackbar is held by reference, so it has to outlive
            // the dialog.
            const auto onSaved = self->onSaved_;
            const Snackbar& snackbar = self->parts_.snackbar;
            const Language language = self->parts_.language;
            DialogRoute::closeThen(self, [saved, onSaved, &snackbar, language] {
                if (!saved) return;
                snackbar.displaySnackbar(
                    "", std::string(AppLocalizations(language).doneSuccessfully()));
                // The callback is optional, and calling an empty std::function would throw.
                if (onSaved) onSaved();
            });
        });
}

} // namespace halvoro
