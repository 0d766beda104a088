/*
 * Builds the form that joins a board to a Wi-Fi network typed by hand, and runs one attempt at a
 * time. Edits lead to refresh(), which reads the form through entry() and sets the rows, the eye
 * and the button from it, so their state is decided in one place. confirm() checks the entry, asks
 * first when there is no pass phrase, and goes on to connectToWifi(), which passes the entry to
 * the Wi-Fi service and raises waiting_. The service's joined callback and a timer both act on
 * that flag: the one that comes first settles the attempt.
 */
#include "ui/buildingsettings/wifi/ManualConnectionDialog.h"

#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/support/Clock.h"
#include "core/support/Snackbar.h"
#include "core/support/l10n/AppLocalizations.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/CircularProgress.h"
#include "ui/toolkit/frames/ConfirmationDialog.h"
#include "ui/toolkit/frames/DialogRoute.h"
#include "ui/toolkit/pictures/ToolIcons.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

namespace halvoro {
namespace {

// The layout makes both widgets children of the returned row, so refresh() can hide an icon and
// its field together by hiding the row.
QWidget* manualRow(QWidget* icon, QWidget* field) {
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(icon);
    line->addWidget(field, 1);
    return row;
}

QLabel* manualIcon(ToolIcons icon, const QColor& colour) {
    auto* label = new QLabel;
    label->setPixmap(toolPixmap(icon, colour, 24));
    return label;
}

QLineEdit* manualField(const QString& text, const QString& hint, const QString& name) {
    auto* field = new QLineEdit(text);
    field->setObjectName(name);
    field->setPlaceholderText(hint);
    // Network names and pass phrases are typed left to right in every language.
    field->setLayoutDirection(Qt::LeftToRight);
    return field;
}

} // namespace

// Saves and restores the painter because callers go on using their own pen and brush. The body is
// filled without a pen, as an outline would spread beyond `body`.
void paintWifiPadlock(QPainter& painter, const QRect& body, const QColor& ink) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawRoundedRect(body, 2, 2);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ink, 2));
    // The shackle follows the body's width: for QRect(4, 10, 16, 12) it is 16 * 5 / 8 = 10 wide,
    // and its ellipse starts at y = 10 - 10 + 1 = 1 with height 15. drawArc counts in sixteenths
    // of a degree, so 180 * 16 draws the upper half.
    const int shackle = body.width() * 5 / 8;
    painter.drawArc(
        QRect(body.center().x() - shackle / 2, body.top() - shackle + 1, shackle, shackle * 3 / 2),
        0, 180 * 16);
    painter.restore();
}

// Creates the body and the button bar before the base class is initialised: the base needs both,
// and the private constructor must still know them to lay out their contents.
ManualConnectionDialog::ManualConnectionDialog(const QString& ssid, const QString& password,
                                               KnxDevice& board, KnxDevice* mainBoard,
                                               const ManualConnectionParts& parts)
    : ManualConnectionDialog(ssid, password, board, mainBoard, parts, new QWidget, new QWidget) {}

// Fills `body` and `bar`, then connects the signals, and calls refresh() last because that touches
// nearly every widget made here. The board and what `parts` refers to are held by reference, so
// they must outlive the dialog.
ManualConnectionDialog::ManualConnectionDialog(const QString& ssid, const QString& password,
                                               KnxDevice& board, KnxDevice* mainBoard,
                                               const ManualConnectionParts& parts, QWidget* body,
                                               QWidget* bar)
    : BaseDialogStructure(
          body,
          {.title = textIn(parts.language, "شبکه پیش فرض", "Default network", "الشبكة الافتراضية"),
           .leftBar = {bar},
           .portraitSize = QSizeF(360, 330),
           .landscapeSize = QSizeF(500, 330)},
          parts.theme),
      board_(board), mainBoard_(mainBoard), parts_(parts) {
    setObjectName(QStringLiteral("manualConnectionDialog"));
    const Language language = parts.language;
    const QColor ink = parts.theme.textColor;
    const Building* building = board.building;
    // Empty texts fall back to what was typed last for this building.
    const QString shownSsid =
        ssid.isEmpty() && building ? QString::fromStdString(building->lastWifiSsid) : ssid;
    // Name and pass phrase fall back separately, and a board without a building leaves empty texts
    // empty.
    const QString shownPassword = password.isEmpty() && building
                                      ? QString::fromStdString(building->lastWifiPassword)
                                      : password;
    // Taken from the text actually shown, so a remembered pass phrase is protected just like one
    // passed in.
    revealAllowed_ = shownPassword.isEmpty();

    ssid_ = manualField(shownSsid, textIn(language, "نام شبکه", "SSID", "اسم الشبكة"),
                        QStringLiteral("ssid"));
    password_ = manualField(shownPassword, textIn(language, "رمز عبور", "Password", "كلمة المرور"),
                            QStringLiteral("password"));
    password_->setEchoMode(QLineEdit::Password);
    password_->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText |
                                   Qt::ImhHiddenText);
    eye_ = new QToolButton;
    eye_->setObjectName(QStringLiteral("eye"));
    eye_->setAutoRaise(true);
    security_ = new QComboBox;
    security_->setObjectName(QStringLiteral("security"));
    // Items are added in the order of kWifiSecurities, since entry() uses the combo's index
    // directly as an index into that array. Sorting or filtering the list here would send the
    // wrong mode.
    for (const WifiSecurity mode : kWifiSecurities)
        security_->addItem(QString::fromLatin1(wifiSecurityLabel(mode)));
    security_->setLayoutDirection(Qt::LeftToRight);

    auto* column = new QVBoxLayout(body);
    ssidRow_ = manualRow(manualIcon(ToolIcons::wifi, ink), ssid_);
    passwordRow_ = manualRow(eye_, password_);
    QPixmap padlock(24, 24);
    // A new pixmap's contents are undefined, so it is cleared before the padlock is drawn.
    padlock.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is handed to the label.
        QPainter painter(&padlock);
        paintWifiPadlock(painter, QRect(4, 10, 16, 12), ink);
    }
    auto* lock = new QLabel;
    lock->setPixmap(padlock);
    securityRow_ = manualRow(lock, security_);
    column->addWidget(ssidRow_);
    column->addWidget(passwordRow_);
    column->addWidget(securityRow_);
    // The choice to copy the main board's settings makes sense just for another board. Without it
    // useMain_ stays null, which entry() reads as "not chosen".
    if (mainBoard_ && mainBoard_->id != board_.id) {
        useMain_ =
            new QCheckBox(textIn(language, "استفاده از تنظیمات دستگاه اصلی",
                                 "Use main device settings", "استخدام إعدادات الجهاز الرئيسي"));
        useMain_->setObjectName(QStringLiteral("useMainSettings"));
        useMain_->setStyleSheet(QStringLiteral("color: %1;").arg(ink.name()));
        column->addWidget(useMain_);
        connect(useMain_, &QCheckBox::toggled, this, &ManualConnectionDialog::refresh);
    }
    column->addStretch(1);

    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(0, 0, 0, 0);
    // The same word in every language.
    confirm_ = new QPushButton(QStringLiteral("تایید"));
    confirm_->setObjectName(QStringLiteral("confirm"));
    spinner_ = new CircularProgress(22, ink);
    barRow->addWidget(confirm_);
    barRow->addWidget(spinner_);

    connect(ssid_, &QLineEdit::textChanged, this, &ManualConnectionDialog::refresh);
    // Emptying the field once unlocks the eye for good. Opened with "abcd1234", deleting four
    // characters changes nothing; deleting all eight sets revealAllowed_, and what is typed
    // afterwards can be shown.
    connect(password_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.isEmpty()) revealAllowed_ = true;
        refresh();
    });
    connect(security_, &QComboBox::currentIndexChanged, this, &ManualConnectionDialog::refresh);
    connect(eye_, &QToolButton::clicked, this, &ManualConnectionDialog::toggleEye);
    connect(confirm_, &QPushButton::clicked, this, &ManualConnectionDialog::confirm);
    QPointer<ManualConnectionDialog> alive(this);
    // A join reported while no attempt is running, or after the wait has run out, is ignored.
    // Clearing waiting_ first keeps a second report from showing the message and closing again.
    parts_.wifi.onWifiConnected(this, [this] {
        if (!waiting_) return;
        waiting_ = false;
        parts_.snackbar.displaySnackbar(
            {}, textIn(parts_.language, "با موفقیت انجام شد", "done successfully", "تم بنجاح")
                    .toStdString());
        DialogRoute::closeEnclosing(this);
    });
    refresh();
}

ManualConnectionDialog* ManualConnectionDialog::open(QWidget* from, const QString& ssid,
                                                     const QString& password, KnxDevice& board,
                                                     KnxDevice* mainBoard,
                                                     const ManualConnectionParts& parts) {
    auto* dialog = new ManualConnectionDialog(ssid, password, board, mainBoard, parts);
    DialogRoute::open(from, dialog);
    return dialog;
}

// Reads the widgets whether or not their rows are visible, so text in a hidden row is still part
// of the entry. The index is valid because the combo box selects its first item as soon as one is
// added.
ManualWifiEntry ManualConnectionDialog::entry() const {
    return {.ssid = ssid_->text().toStdString(),
            .password = password_->text().toStdString(),
            .security = kWifiSecurities[static_cast<std::size_t>(security_->currentIndex())],
            .useMainSettings = useMain_ && useMain_->isChecked()};
}

// Safe to call repeatedly: it derives the view from the typed entry and the three flags and
// changes none of them. Code that changes obscured_, revealAllowed_ or waiting_ while the dialog
// stays open must call it afterwards.
void ManualConnectionDialog::refresh() {
    const ManualWifiEntry typed = entry();
    ssidRow_->setVisible(!typed.useMainSettings);
    passwordRow_->setVisible(!typed.useMainSettings &&
                             typed.security != WifiSecurity::WIFI_AUTH_OPEN);
    securityRow_->setVisible(!typed.useMainSettings);
    password_->setEchoMode(obscured_ ? QLineEdit::Password : QLineEdit::Normal);
    // An open eye while the text is hidden, crossed while shown.
    eye_->setText(obscured_ ? QStringLiteral("\U0001F441") : QStringLiteral("\u2298"));
    eye_->setEnabled(revealAllowed_);
    // Button and spinner swap places, so a second attempt can't be started from the button during
    // the wait.
    confirm_->setVisible(!waiting_);
    spinner_->setVisible(waiting_);
    confirm_->setEnabled(canContinue(typed));
}

void ManualConnectionDialog::toggleEye() {
    // A pass phrase the dialog was given is never shown: it must be cleared first.
    if (!revealAllowed_) return;
    obscured_ = !obscured_;
    refresh();
}

// Repeats the check that enables the button, so the rule holds however this slot is reached.
void ManualConnectionDialog::confirm() {
    const ManualWifiEntry typed = entry();
    if (!canContinue(typed)) return;
    // An empty pass phrase needs a yes first, unless the main board's settings are used, where the
    // field is hidden and its text has no bearing on the question.
    if (!typed.password.empty() || typed.useMainSettings) return connectToWifi();
    QPointer<ManualConnectionDialog> alive(this);
    DialogRoute::open(this, new ConfirmationDialog(
                                QStringLiteral("آیا از اتصال به شبکه ") + ssid_->text() +
                                    QStringLiteral(" بدون پسورد اطمینان دارید؟"),
                                [alive](bool ok) {
                                    // The dialog may be gone by the time the question is answered,
                                    // hence the guarded pointer.
                                    if (ok && alive) alive->connectToWifi();
                                },
                                AppLocalizations(parts_.language), parts_.theme));
}

void ManualConnectionDialog::connectToWifi() {
    // The form is read afresh here, after a possible question. When the service returns false no
    // wait begins and the form stays as it was.
    if (!parts_.wifi.connectBoard(board_, entry(), mainBoard_)) return;
    waiting_ = true;
    refresh();
    QPointer<ManualConnectionDialog> alive(this);
    // If the board answers after 500 ms, the callback has already closed the dialog, and the timer
    // finds a null pointer or merely refreshes. With no answer by kWaitMs it brings the button
    // back for another try.
    parts_.clock.singleShot(kWaitMs, [alive] {
        if (!alive) return;
        alive->waiting_ = false;
        alive->refresh();
    });
}

} // namespace halvoro
