/*
 * Lays out the phone sign-in and keeps it in step with its controller. The constructor builds the
 * widgets of both steps once; afterwards redraw alone decides what is shown, enabled and focused.
 * Edits and clicks go to the controller, whose changed signal comes back to redraw, so the
 * handlers here don't set the look of a step themselves. The typed number lives in mobile_, the
 * filtered copy of the field's text, and it is this copy that is sent.
 */
#include "ui/entry/CheckPhonePage.h"

#include "core/model/session/Auth.h"
#include "core/services/session/AuthFlows.h"
#include "ui/entry/CodeBoxes.h"
#include "ui/shell/ApplicationSettingsDialog.h"
#include "ui/shell/LocaleController.h"
#include "ui/shell/SnackbarToast.h"
#include "ui/shell/StatusIndicators.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/ReservedSpace.h"
#include "ui/toolkit/controls/ClearScrollArea.h"
#include "ui/toolkit/controls/VersionWidget.h"
#include "ui/toolkit/pictures/ImageAssets.h"

#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace halvoro {

namespace {

constexpr int kFieldWidth = 320;
// The length of "09" and nine more digits; the button beside the field appears only at this
// length.
constexpr int kMobileLength = 11;

QLineEdit* field(const QString& placeholder, int width) {
    auto* edit = new QLineEdit;
    edit->setPlaceholderText(placeholder);
    edit->setFixedWidth(width);
    edit->setAlignment(Qt::AlignCenter);
    // Keeps digits running left to right in a right-to-left window; the name field turns this back
    // for itself.
    edit->setLayoutDirection(Qt::LeftToRight);
    return edit;
}

} // namespace

// The texts are copied because a language change replaces them. auth, flows and clock are kept by
// reference, and the language button's handler keeps theme, locale and store the same way, so they
// must outlive the page.
CheckPhonePage::CheckPhonePage(const AppLocalizations& texts, const ThemeColors& theme,
                               const Auth& auth, AuthFlows& flows, Clock& clock,
                               const QString& version, LocaleController* locale,
                               StorageManager* store, QWidget* parent)
    : QWidget(parent), texts_(texts), auth_(auth), controller_(flows, clock) {
    // The page scrolls where the window is shorter than its steps.
    auto* body = new QWidget;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(clearScrollArea(body));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(12);
    countdown_ = new QProgressBar;
    countdown_->setRange(0, CheckPhoneController::kCodeValidSeconds);
    countdown_->setTextVisible(false);
    countdown_->setFixedHeight(6);
    keepPlaceWhenHidden(*countdown_);
    column->addWidget(countdown_);
    if (locale && store) {
        // At the start corner: the language can be changed before signing in.
        languageButton_ = new QPushButton;
        languageButton_->setFlat(true);
        // A painted globe: an emoji needs a colour-emoji font that many systems lack.
        GlyphView globe(StatusGlyph::globe, theme.textColor, theme.textColor, 18);
        // grab() paints the widget into a pixmap without showing it, and the icon keeps that
        // pixmap after the local globe is gone.
        languageButton_->setIcon(QIcon(globe.grab()));
        column->addWidget(languageButton_, 0, Qt::AlignLeading | Qt::AlignTop);
        connect(languageButton_, &QPushButton::clicked, this, [this, locale, store, &theme] {
            ApplicationSettingsDialog::open(this, *locale, *store, theme, false);
        });
        // Only the language button's text and the e-mail line depend on texts_; the other labels
        // are fixed, so a redraw is enough.
        connect(locale, &LocaleController::languageChanged, this, [this](Language language) {
            texts_ = AppLocalizations(language);
            redraw();
        });
    }
    column->addStretch(1);

    // The logo block, with a margin of 10 and two gaps of 20 below it.
    auto* logo = new QVBoxLayout;
    logo->setContentsMargins(10, 10, 10, 10);
    logo->addWidget(new AssetImage(ImagesList::Logo, {150, 150}), 0, Qt::AlignHCenter);
    auto* name = new QLabel(QStringLiteral("Halvoro"));
    name->setAlignment(Qt::AlignCenter);
    name->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 18px;"));
    logo->addWidget(name);
    logo->addWidget(new VersionWidget(version), 0, Qt::AlignHCenter);
    column->addLayout(logo);
    // The layout adds its own spacing of 12 between the logo and the next label, so a spacer of 28
    // makes the gap 40.
    column->addSpacing(40 - column->spacing());

    column->addWidget(new QLabel(QStringLiteral("شماره موبایل")), 0, Qt::AlignHCenter);
    auto* mobileRow = new QHBoxLayout;
    mobileField_ = field(QStringLiteral("09xxxxxxxxx"), kFieldWidth);
    mobileField_->setInputMethodHints(Qt::ImhDigitsOnly);
    mobileButton_ = new QPushButton;
    theme.simpleButtonStyle.applyTo(*mobileButton_);
    // The field and its button stay within the code boxes' width: the page fits a narrow window.
    mobileRow->setSpacing(8);
    // Reads the row's spacing, so that must be set first: the button gets what the field's 320 and
    // the gap of 8 leave of the row.
    mobileButton_->setMaximumWidth(CodeBoxes::kRowWidth - kFieldWidth - mobileRow->spacing());
    mobileRow->addStretch(1);
    mobileRow->addWidget(mobileField_);
    mobileRow->addWidget(mobileButton_);
    mobileRow->addStretch(1);
    column->addLayout(mobileRow);

    codeStep_ = new QWidget;
    auto* code = new QVBoxLayout(codeStep_);
    // The code boxes take the page's whole width between its margins of 10.
    code->setContentsMargins(0, 0, 0, 0);
    nameField_ = field(QStringLiteral("نام و نام خانوادگی"), kFieldWidth);
    nameField_->setLayoutDirection(Qt::RightToLeft);
    code->addWidget(nameField_, 0, Qt::AlignHCenter);
    auto* enter = new QLabel(QStringLiteral("کد تایید پیامک شده را وارد کنید"));
    enter->setAlignment(Qt::AlignCenter);
    code->addWidget(enter);
    emailLine_ = new QLabel;
    emailLine_->setAlignment(Qt::AlignCenter);
    emailLine_->setWordWrap(true);
    code->addWidget(emailLine_);
    codeBoxes_ = new CodeBoxes(CheckPhoneController::kCodeLength);
    codeBoxes_->setStyleSheet(
        QStringLiteral(
            "QLineEdit { font-size: 20px; border: 1px solid #BDBDBD; border-radius: 12px; "
            "background: %1; color: %2; }"
            "QLineEdit:focus { border: 2px solid %3; }"
            "QLineEdit:disabled { border-color: #757575; }")
            .arg(cssColor(theme.dialogBackground), cssColor(theme.textColor),
                 cssColor(kIndigo.lighter(160))));
    code->addWidget(codeBoxes_, 0, Qt::AlignHCenter);
    rejected_ = new QLabel(QStringLiteral("کد وارد شده معتبر نمی باشد. لطفا دوباره تلاش کنید."));
    rejected_->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(theme.errorText)));
    rejected_->setAlignment(Qt::AlignCenter);
    rejected_->setWordWrap(true);
    keepPlaceWhenHidden(*rejected_);
    code->addWidget(rejected_);
    notSynchronised_ = new QWidget;
    auto* failure = new QVBoxLayout(notSynchronised_);
    auto* failed = new QLabel(QStringLiteral("کد پذیرفته شد اما دریافت اطلاعات حساب انجام نشد. "
                                             "اتصال اینترنت را بررسی کنید و دوباره تلاش کنید."));
    failed->setObjectName(QStringLiteral("notSynchronised"));
    failed->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(theme.errorText)));
    failed->setAlignment(Qt::AlignCenter);
    failed->setWordWrap(true);
    failure->addWidget(failed);
    auto* retry = new QPushButton(QStringLiteral("تلاش دوباره"));
    retry->setObjectName(QStringLiteral("retrySignIn"));
    connect(retry, &QPushButton::clicked, this, [this] { controller_.retry(); });
    failure->addWidget(retry, 0, Qt::AlignHCenter);
    code->addWidget(notSynchronised_);
    column->addWidget(codeStep_);
    // With the stretch of 1 above the logo, spare height is shared one to two: of 300 spare
    // pixels, 100 go above and 200 below.
    column->addStretch(2);
    // A message toast floats over the window's bottom band; the page's lines stay above it.
    column->addSpacing(SnackbarToast::kClearBand);

    // textEdited reports only the user's own edits, so the setText in mobileEdited does not call
    // it again.
    connect(mobileField_, &QLineEdit::textEdited, this, &CheckPhonePage::mobileEdited);
    // The button is hidden or disabled when it must not be used, but Return in the field has no
    // such guard, so the step and the busy state are checked here.
    connect(mobileField_, &QLineEdit::returnPressed, this, [this] {
        if (CheckPhoneController::isMobile(mobile_) &&
            controller_.step() == LoginStates::checkAuth && !controller_.busy())
            controller_.checkAuth(mobile_);
    });
    connect(mobileButton_, &QPushButton::clicked, this, [this] {
        if (controller_.step() == LoginStates::checkAuth)
            controller_.checkAuth(mobile_);
        else
            controller_.backToCheckAuth();
    });
    connect(codeBoxes_, &CodeBoxes::textEdited, this, &CheckPhonePage::codeEdited);
    // The first letter of a new user's name unlocks the code boxes, and deleting the last one
    // locks them again.
    connect(nameField_, &QLineEdit::textEdited, this, &CheckPhonePage::redraw);
    connect(&controller_, &CheckPhoneController::changed, this, &CheckPhonePage::redraw);
    connect(&controller_, &CheckPhoneController::codeCleared, codeBoxes_, &CodeBoxes::clear);
    // Clearing the field from code emits no textEdited; the redraw comes from the changed that the
    // controller emits afterwards.
    connect(&controller_, &CheckPhoneController::nameCleared, nameField_, &QLineEdit::clear);
    redraw();
}

void CheckPhonePage::mobileEdited(const QString& text) {
    // mobile_ still holds the text before this edit, which the filter needs to tell how much may
    // be kept.
    mobile_ = filterMobileInput(mobile_, text);
    // Written back only when the filter changed something, because setText moves the cursor to the
    // end and would disturb an edit in the middle.
    if (mobileField_->text() != mobile_) mobileField_->setText(mobile_);
    redraw();
}

void CheckPhonePage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Focus given before the page was in its window is lost on the way.
    if (!mobileField_->isReadOnly()) mobileField_->setFocus();
}

void CheckPhonePage::codeEdited(const QString& text) {
    // There is no submit button: the fifth character sends the code, and shorter texts wait.
    if (text.size() == CheckPhoneController::kCodeLength)
        controller_.authenticate(text, nameField_->text());
}

void CheckPhonePage::redraw() {
    if (languageButton_)
        languageButton_->setText(ApplicationSettingsDialog::languageName(texts_.language()));
    const bool codeStep = controller_.step() == LoginStates::authenticate;
    const bool busy = controller_.busy();
    // The keyboard goes where the next thing is typed: a new user's name, the code, the number.
    const bool codeStepShown = !codeStep_->isHidden();
    // Both old states must be read before the calls below change them; the choice of focus at the
    // end compares them with the new ones.
    const bool codeWasReady = codeStepShown && codeBoxes_->isEnabled();
    countdown_->setVisible(controller_.secondsLeft() > 0);
    countdown_->setValue(controller_.secondsLeft());
    // In the code step the number is locked, and changing it goes through the button, which
    // returns to the number step.
    mobileField_->setReadOnly(codeStep || busy);
    mobileButton_->setVisible(mobile_.size() == kMobileLength);
    mobileButton_->setText(codeStep ? QStringLiteral("تغییر") : QStringLiteral("ادامه"));
    // A running request blocks the button only in the number step, where it would send a second
    // one; in the code step the user can still go back.
    mobileButton_->setEnabled(codeStep || !busy);
    codeStep_->setVisible(codeStep);
    nameField_->setVisible(controller_.newUser());
    emailLine_->setVisible(!controller_.newUser());
    emailLine_->setText(QString::fromStdString(
        texts_.verificationCodeAlsoSentTo(AuthFlows::minifiedEmail(auth_.email))));
    // A new user's code stays locked until a name is typed, since a full code is sent at once.
    // After a failed account download only the retry is left.
    codeBoxes_->setEnabled(!busy && !controller_.notSynchronised() &&
                           (!controller_.newUser() || !nameField_->text().isEmpty()));
    rejected_->setVisible(controller_.codeRejected());
    notSynchronised_->setVisible(controller_.notSynchronised());
    // Disabling the container also disables the retry button in it, so a running retry cannot be
    // started twice.
    notSynchronised_->setEnabled(!busy);
    // Runs last because a hidden or disabled widget cannot take the focus. The boxes get it when
    // they become ready, as after a refused code, when the busy redraw had disabled them. The
    // check on the name field keeps the first letter of a name, which also enables the boxes, from
    // pulling the cursor away.
    if (codeStep && !codeStepShown && controller_.newUser())
        nameField_->setFocus();
    else if (codeStep && codeBoxes_->isEnabled() && !codeWasReady && !nameField_->hasFocus())
        codeBoxes_->focusNext();
    else if (!codeStep && codeStepShown)
        mobileField_->setFocus();
}

} // namespace halvoro
