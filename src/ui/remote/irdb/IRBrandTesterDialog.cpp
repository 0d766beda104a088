/*
 * Lets the user find the frame of an IR brand that fits their device by sending its test codes and
 * answering whether they worked. The frames and test codes are loaded first; "Not Worked" then
 * moves on to another frame, and "Worked" loads the buttons of the selected one and hands them to
 * the caller. Requests set loading_, and redraw() shows progress, a notice or the frame view
 * according to the shared state. Admins can also add and rename frames and switch editing access,
 * after which the frames are loaded again. Replies hold the dialog through a QPointer because it
 * may be gone when they arrive.
 */
#include "ui/remote/irdb/IRBrandTesterDialog.h"

#include "core/model/User.h"
#include "core/model/items/remote/UniversalRemote.h"
#include "core/model/session/Auth.h"
#include "core/services/remote/IrDatabase.h"
#include "core/support/AppLogger.h"
#include "core/support/Clock.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"
#include "core/support/l10n/AppLocalizations.h"
#include "ui/remote/RemoteScreens.h"
#include "ui/remote/irdb/IRACBrandEditor.h"
#include "ui/remote/irdb/IrDbWidgets.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/frames/DetailsDialog.h"
#include "ui/toolkit/frames/RenameDialog.h"
#include "ui/toolkit/pickers/PickerDialog.h"
#include "ui/toolkit/pictures/ImageAssets.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace halvoro {

namespace {

const QColor kWorkedGreen(0x2E, 0x7D, 0x32);
const QColor kNotWorkedRed(0xC6, 0x28, 0x28);
constexpr char kPowerName[] = "Power";

QString testerTitle(const Json& brand) {
    // The same in every language.
    return QStringLiteral("تست  ") + irRecordName(brand);
}

// The comparison is exact, case included: a button named "power" does not count.
bool namedPower(const Json& button) {
    return irRecordName(button) == QLatin1String(kPowerName);
}

// Gives nothing when the record is not an object, or when its "frame_id" is missing or not an
// integer; an id written as the string "12" is not converted.
std::optional<std::int64_t> frameIdOf(const Json& testButton) {
    const Json* id = testButton.is_object() ? json::find(testButton, "frame_id") : nullptr;
    if (!id || !id->is_number_integer()) return std::nullopt;
    return id->get<std::int64_t>();
}

} // namespace

// Whether the user is an admin decides here if the title bar gets an add button; for others add_
// stays null and the bar is empty.
IRBrandTesterDialog::IRBrandTesterDialog(const RemoteScreens& screens, Json brand,
                                         std::shared_ptr<UniversalRemote> remote, OnWorked onWorked)
    : IRBrandTesterDialog(
          screens, std::move(brand), std::move(remote), std::move(onWorked),
          screens.auth.user && screens.auth.user->isAdminRole()
              ? irDbHeaderButton(textIn(screens.context.language, "افزودن", "Add", "يضيف"),
                                 screens.context.theme)
              : nullptr) {}

// The title is read from `brand` in the base class's initialiser, which runs before brand_ takes
// the record by move. The body ends by starting the first load, so the dialog opens on the
// progress indicator.
IRBrandTesterDialog::IRBrandTesterDialog(const RemoteScreens& screens, Json brand,
                                         std::shared_ptr<UniversalRemote> remote, OnWorked onWorked,
                                         QPushButton* add)
    : BaseDialogStructure(
          new QWidget,
          {.title = testerTitle(brand), .leftBar = add ? QList<QWidget*>{add} : QList<QWidget*>{}},
          screens.context.theme),
      screens_(screens), brand_(std::move(brand)), remote_(std::move(remote)),
      onWorked_(std::move(onWorked)), add_(add), body_(BaseDialogStructure::content()) {
    auto* column = new QVBoxLayout(body_);
    column->setContentsMargins(10, 0, 10, 10);
    if (add_) connect(add_, &QPushButton::clicked, this, [this] { askFrameName(false); });
    getFrames();
}

// Caps the size at 300 by 500 and shrinks with the window: 1200 by 800 gives 300 by 500, while 280
// by 480 is used whole.
QSizeF IRBrandTesterDialog::dialogSize(QSizeF window) {
    return {std::min(window.width(), 300.0), std::min(window.height(), 500.0)};
}

QRect IRBrandTesterDialog::placement(QSize area) const {
    return placed(area, dialogSize(QSizeF(area)));
}

// A "device_id" that is missing or not an integer counts as not being an air conditioner.
bool IRBrandTesterDialog::isAC() const {
    const Json* device = brand_.is_object() ? json::find(brand_, "device_id") : nullptr;
    return device && device->is_number_integer() &&
           device->get<std::int64_t>() == IrDatabase::kAirConditionerKind;
}

// A brand without a usable id is asked for as 0.
std::int64_t IRBrandTesterDialog::brandId() const {
    return irRecordId(brand_).value_or(0);
}

// True only while the selected frame's access end lies strictly after the clock's present time. No
// selection, a missing or non-text value and an unreadable date all mean false. Qt reads a date
// without a zone as local time, whereas one ending in "Z" is UTC.
bool IRBrandTesterDialog::editingEnabled() const {
    if (!selectedFrame_) return false;
    const Json* until = json::find(*selectedFrame_, "edit_access_exp_at");
    if (!until || !until->is_string()) return false;
    const QDateTime end =
        QDateTime::fromString(QString::fromStdString(until->get<std::string>()), Qt::ISODateWithMs);
    return end.isValid() && end.toMSecsSinceEpoch() > screens_.clock.nowMs();
}

// Drawing with loading_ set takes the old buttons away before the request goes out, so they cannot
// be pressed while it runs. A refusal keeps the lists loaded before and shows them again.
void IRBrandTesterDialog::getFrames() {
    loading_ = true;
    redraw();
    QPointer<IRBrandTesterDialog> self(this);
    screens_.irDatabase.getFrames(
        brandId(), isAC(),
        [self](IrDatabase::Outcome outcome, std::vector<Json> frames,
               std::vector<Json> testButtons) {
            // A request that failed ends here: the progress indicator stays.
            if (!self || outcome == IrDatabase::Outcome::failed) return;
            if (outcome == IrDatabase::Outcome::ok) {
                self->frames_ = std::move(frames);
                self->testButtons_ = std::move(testButtons);
                if (!self->frames_.empty()) {
                    // The selected frame survives a reload by its id.
                    std::optional<Json> kept;
                    // The matching record is taken from the new list rather than kept from the old
                    // one, so a changed name or access end shows up. If the id is gone, the first
                    // frame becomes the selected one.
                    if (self->selectedFrame_)
                        for (const Json& frame : self->frames_)
                            if (irRecordId(frame) == irRecordId(*self->selectedFrame_)) {
                                kept = frame;
                                break;
                            }
                    self->selectedFrame_ = kept ? *kept : self->frames_.front();
                }
            }
            self->loading_ = false;
            self->redraw();
        });
}

// `then` runs after a successful load or a refusal, once the view is drawn again. It does not run
// when no frame with an id is selected, or when the request failed, so callers must not rely on it
// for cleaning up.
void IRBrandTesterDialog::getButtons(std::function<void()> then) {
    if (!selectedFrame_) return;
    const auto frameId = irRecordId(*selectedFrame_);
    if (!frameId) return;
    loading_ = true;
    redraw();
    QPointer<IRBrandTesterDialog> self(this);
    screens_.irDatabase.getButtons(
        *frameId,
        [self, then = std::move(then)](IrDatabase::Outcome outcome, std::vector<Json> buttons) {
            if (!self || outcome == IrDatabase::Outcome::failed) return;
            // A refusal goes on with the buttons loaded before.
            if (outcome == IrDatabase::Outcome::ok) *self->buttons_ = std::move(buttons);
            self->loading_ = false;
            self->redraw();
            then();
        });
}

// The pointers lead into testButtons_ and hold only until the next load replaces that list, so use
// them at once and do not store them.
std::vector<const Json*> IRBrandTesterDialog::selectedTestButtons() const {
    std::vector<const Json*> found;
    if (!selectedFrame_) return found;
    const auto frameId = irRecordId(*selectedFrame_);
    // The check of frameId matters: two empty optionals compare equal, so without it a frame
    // lacking an id would match each button lacking one.
    for (const Json& button : testButtons_)
        if (frameId && frameIdOf(button) == frameId) found.push_back(&button);
    return found;
}

// A single code is sent at every press. With two or more, presses alternate between a code named
// "Power" and one named otherwise, the first of each kind in list order. With "Power" and "Off"
// and nextIsPower_ true, the presses send "Power", "Off", "Power".
void IRBrandTesterDialog::sendPower() {
    const std::vector<const Json*> codes = selectedTestButtons();
    if (codes.empty() || !remote_) return;
    const Json* chosen = codes.front();
    if (codes.size() >= 2) {
        chosen = nullptr;
        for (const Json* code : codes)
            if (namedPower(*code) == nextIsPower_) {
                chosen = code;
                break;
            }
        // Neither kind asked for: nothing goes out and the turn stays.
        if (!chosen) return;
        // The turn changes before the sending, so a code that throws below still uses up its turn.
        nextIsPower_ = !nextIsPower_;
    }
    try {
        remote_->sendCodeRaw(json::text(*chosen, "data"), json::integer(*chosen, "frequency"));
    } catch (const std::exception& error) {
        // A code the server wrote wrongly is not sent; the dialog stays usable.
        AppLogger::e(QStringLiteral("IR database test code not sent: %1").arg(error.what()));
    }
}

// Moves to the first frame in list order whose id is greater than the current one. With ids 3, 7
// and 9 and the first selected, it takes 7 and the counter goes from 1 to 2. The step of one
// relies on the list being in ascending order of id.
void IRBrandTesterDialog::notWorked() {
    if (!selectedFrame_) return;
    const auto current = irRecordId(*selectedFrame_);
    for (const Json& frame : frames_) {
        const auto id = irRecordId(frame);
        if (id && current && *id > *current) {
            selectedFrame_ = frame;
            ++frameNumber_;
            redraw();
            return;
        }
    }
    const Language language = screens_.context.language;
    // No greater id was found: the selection and the counter stay as they are, so the user can
    // still pick another frame by hand.
    DialogRoute::open(this,
                      new DetailsDialog(textIn(language, "متاسفیم", "Sorry", "Sorry"),
                                        textIn(language, "ریموت شما در الگوهای ما یافت نشد",
                                               "Remote not found in our patterns",
                                               "Remote not found in our patterns"),
                                        {}, AppLocalizations(language), screens_.context.theme));
}

// The buttons are fetched only now, since testing needs just the test codes. A failed request
// leaves the dialog open, because getButtons() then does not call back.
void IRBrandTesterDialog::worked() {
    QPointer<IRBrandTesterDialog> self(this);
    getButtons([self] {
        if (!self || !self->selectedFrame_) return;
        // Buttons, frame and kind are copied into the closure, so the caller's callback does not
        // depend on the dialog that is closing.
        DialogRoute::closeThen(self, [onWorked = self->onWorked_, buttons = *self->buttons_,
                                      frame = *self->selectedFrame_, ac = self->isAC()] {
            if (onWorked) onWorked(buttons, frame, ac);
        });
    });
}

// Loads the frame's buttons before opening the editor, which works on the same shared list and not
// on a copy. Its callback loads the frames again after a save.
void IRBrandTesterDialog::edit() {
    QPointer<IRBrandTesterDialog> self(this);
    getButtons([self] {
        if (!self || !self->selectedFrame_) return;
        const auto frameId = irRecordId(*self->selectedFrame_);
        if (!frameId) return;
        openACBrandEditor(self, self->screens_, *frameId, self->remote_, self->buttons_, [self] {
            if (self) self->getFrames();
        });
    });
}

void IRBrandTesterDialog::pickFrame() {
    QPointer<IRBrandTesterDialog> self(this);
    auto* picker = new PickerDialog<Json>(
        textIn(screens_.context.language, "ریموت را انتخاب کنید", "Select remote", "Select remote"),
        frames_, [](const Json& frame) { return irRecordName(frame); },
        [self](const Json& frame) {
            if (!self) return;
            self->selectedFrame_ = frame;
            // The picker hands back a record, not a position, so the number shown is found by
            // comparing whole records: a match at index 2 gives 3.
            const auto at = std::find(self->frames_.begin(), self->frames_.end(), frame);
            self->frameNumber_ = std::distance(self->frames_.begin(), at) + 1;
            self->redraw();
        });
    openDialog(this, picker, screens_.context.theme);
}

// With `rename` false the id stays empty, and setFrame() receives a name without a frame, as for
// "Add". With it true, a selected frame with an id is required, otherwise no dialog opens.
void IRBrandTesterDialog::askFrameName(bool rename) {
    std::optional<std::int64_t> frameId;
    if (rename) {
        if (!selectedFrame_ || !(frameId = irRecordId(*selectedFrame_))) return;
    }
    QPointer<IRBrandTesterDialog> self(this);
    // The id is captured when the name is asked for, so the rename goes to that frame even if the
    // selection changes meanwhile. The frames are loaded again only once the change was delivered.
    const auto submit = [self, frameId](const QString& text) {
        if (!self) return;
        self->screens_.irDatabase.setFrame(self->brandId(), frameId, text.toStdString(),
                                           [self](bool delivered) {
                                               if (self && delivered) self->getFrames();
                                           });
    };
    DialogRoute::open(
        this, new RenameDialog({.text = rename ? irRecordName(*selectedFrame_) : QString(),
                                .title = textIn(screens_.context.language, "نام ریموت را وارد کنید",
                                                "Enter remote name", "أدخل الاسم البعيد"),
                                .minLength = 0,
                                .onSubmit = submit},
                               screens_.context.snackbar, screens_.context.theme));
}

// The view is not changed directly: the reload brings the frame's new access end, from which
// editingEnabled() sets the buttons.
void IRBrandTesterDialog::setAccess(bool active) {
    if (!selectedFrame_) return;
    const auto frameId = irRecordId(*selectedFrame_);
    if (!frameId) return;
    QPointer<IRBrandTesterDialog> self(this);
    screens_.irDatabase.setEditingAccess(*frameId, active, [self](bool delivered) {
        if (self && delivered) self->getFrames();
    });
}

void IRBrandTesterDialog::redraw() {
    // The press that asked for the redraw may come from a button of what goes.
    if (shown_) {
        shown_->hide();
        shown_->deleteLater();
    }
    // frameView() makes some of these buttons only under conditions, and the other two screens
    // make none, so whatever is not built must read as null and not point at a widget about to be
    // deleted.
    counter_ = nullptr;
    frameButton_ = edit_ = activeAccess_ = disabledAccess_ = power_ = worked_ = notWorked_ =
        nullptr;
    const ThemeColors& theme = screens_.context.theme;
    // Loading comes first, so a reload hides the frame view even though frames are still held. The
    // second test guards frameView(), which reads selectedFrame_ without checking it.
    if (loading_)
        shown_ = irDbProgress(theme);
    else if (frames_.empty() || !selectedFrame_)
        shown_ = irDbNotice(textIn(screens_.context.language, "ریموتی برای این برند تعریف نشده",
                                   "Remote not defined for this brand",
                                   "Remote not defined for this brand"),
                            theme);
    else
        shown_ = frameView();
    body_->layout()->addWidget(shown_);
}

// Returns a widget without a parent; redraw() must put it into the layout, which gives it its
// owner.
QWidget* IRBrandTesterDialog::frameView() {
    const ThemeColors& theme = screens_.context.theme;
    const Language language = screens_.context.language;
    auto* view = new QWidget;
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    // The Persian word for "of" in every language, read from the right whatever the language.
    counter_ = new QLabel(inOwnDirection(
        QStringLiteral("%1 از %2").arg(frameNumber_).arg(static_cast<qint64>(frames_.size()))));
    counter_->setAlignment(Qt::AlignCenter);
    counter_->setStyleSheet(
        QStringLiteral("color: %1; font-size: 16px;").arg(cssColor(theme.textColor)));
    column->addWidget(counter_);

    auto* frameRow = new QHBoxLayout;
    frameButton_ = irDbButton(irRecordName(*selectedFrame_), theme);
    frameButton_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A tap opens the list of frames for everyone; the long press for renaming is passed on only
    // for admins, others get an empty function.
    onTapOrLongPress(
        *frameButton_, [this] { pickFrame(); },
        admin() ? std::function<void()>([this] { askFrameName(true); }) : std::function<void()>());
    frameRow->addWidget(frameButton_, 1);
    // Two conditions apply: the button exists only if the item grants the right to edit, and it
    // can be pressed only while the frame's access has not run out.
    if (remote_ && remote_->hasAccessToEdit()) {
        edit_ = irDbButton(textIn(language, "ویرایش", "Edit", "يحرر"), theme);
        edit_->setEnabled(editingEnabled());
        connect(edit_, &QPushButton::clicked, this, [this] { edit(); });
        frameRow->addWidget(edit_);
    }
    column->addLayout(frameRow);

    if (admin()) {
        auto* accessRow = new QHBoxLayout;
        activeAccess_ = irDbButton(
            textIn(language, "دسترسی فعال", "Active access", "Active access"), theme, kWorkedGreen);
        disabledAccess_ =
            irDbButton(textIn(language, "دسترسی غیرفعال", "Disabled access", "Disabled access"),
                       theme, kNotWorkedRed);
        // The two are opposites, so just the switch that would change something can be pressed.
        activeAccess_->setEnabled(!editingEnabled());
        disabledAccess_->setEnabled(editingEnabled());
        connect(activeAccess_, &QPushButton::clicked, this, [this] { setAccess(true); });
        connect(disabledAccess_, &QPushButton::clicked, this, [this] { setAccess(false); });
        accessRow->addWidget(activeAccess_);
        accessRow->addWidget(disabledAccess_);
        column->addLayout(accessRow);
    }

    // This stretch and the one after the power button share the spare height, which keeps the
    // middle part centred above the answers.
    column->addStretch();
    // The button appears only when the selected frame has a test code; otherwise a notice takes
    // its place, and the answers below remain.
    if (!selectedTestButtons().empty()) {
        power_ = new QPushButton;
        power_->setFixedSize(96, 96);
        power_->setIcon(QIcon(imagePath(ImagesList::Power)));
        power_->setIconSize(QSize(56, 56));
        // The radius of 48 is half the fixed side of 96, which makes the button a circle; change
        // the two together.
        power_->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border-radius: "
                                             "48px; border: 2px solid %2; }")
                                  .arg(cssColor(theme.fieldBackground), cssColor(theme.outline)));
        connect(power_, &QPushButton::clicked, this, [this] { sendPower(); });
        column->addWidget(power_, 0, Qt::AlignCenter);
    } else {
        column->addWidget(irDbNotice(
            textIn(language, "پاور یافت نشد", "Power not found", "Power not found"), theme));
    }
    column->addStretch();

    auto* answerRow = new QHBoxLayout;
    worked_ = irDbButton(QStringLiteral("✔ ") + textIn(language, "عمل کرد", "Worked", "Worked"),
                         theme, kWorkedGreen);
    notWorked_ =
        irDbButton(QStringLiteral("✘ ") + textIn(language, "عمل نکرد", "Not Worked", "Not Worked"),
                   theme, kNotWorkedRed);
    connect(worked_, &QPushButton::clicked, this, [this] { worked(); });
    connect(notWorked_, &QPushButton::clicked, this, [this] { notWorked(); });
    answerRow->addWidget(worked_);
    answerRow->addWidget(notWorked_);
    column->addLayout(answerRow);
    return view;
}

} // namespace halvoro
