/*
 * Builds the dashboard's drawer in one pass and wires its entries to the services and dialogs held
 * in `parts_`. The constructor fills a scrolling column through mainList(), which calls
 * headerList() for the top part, and the buttons and labels are kept in entries_ and texts_ for
 * later lookup. Which entries exist is settled from the account and the mode at construction;
 * afterwards only label texts change, through setEntryText(). Dialogs open over page_, and their
 * answers can arrive after the menu is gone, so the callbacks handed to them hold guarded pointers
 * or the services, not a bare `this`.
 */
#include "ui/dashboard/SideMenu.h"

#include "core/model/User.h"
#include "core/model/session/Auth.h"
#include "core/services/session/AuthFlows.h"
#include "core/services/session/ProfileService.h"
#include "core/support/AppVersion.h"
#include "core/support/Snackbar.h"
#include "ui/dashboard/InboxDialog.h"
#include "ui/dashboard/WalletBalanceTile.h"
#include "ui/shell/ApplicationSettingsDialog.h"
#include "ui/shell/LocaleController.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/ClearScrollArea.h"
#include "ui/toolkit/controls/VersionWidget.h"
#include "ui/toolkit/frames/CodePads.h"
#include "ui/toolkit/frames/ConfirmationDialog.h"
#include "ui/toolkit/frames/DialogRoute.h"
#include "ui/toolkit/frames/RenameDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace halvoro {

namespace {

constexpr int kIconSide = 24;
constexpr int kEmailCodeLength = 5;
// Between the version's word and its number: a blank at the text's size.
constexpr int kVersionGap = 6;

// Plain text keeps a user name or address that contains markup from being rendered as rich text.
QLabel* entryLabel(const QString& text, const QColor& colour) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: %1; font-size: 15px;").arg(cssColor(colour)));
    return label;
}

// The list is optional and so is each message in it: a list of empty slots alone counts as no
// messages, and the inbox entry is then left out.
bool hasMessages(const User& user) {
    if (!user.messages) return false;
    return std::any_of(user.messages->begin(), user.messages->end(),
                       [](const auto& message) { return message.has_value(); });
}

} // namespace

MenuEntry::MenuEntry(const QPixmap& icon, QWidget* text, QWidget* parent)
    : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    // Hover makes Qt repaint the entry when the pointer enters or leaves, which paintEvent() needs
    // for its underMouse() shade.
    setAttribute(Qt::WA_Hover);
    setMinimumHeight(48);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 6, 16, 6);
    row->setSpacing(20);
    auto* picture = new QLabel;
    picture->setPixmap(icon);
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(picture);
    // Icon and text let the mouse through, so presses on them reach the button. The attribute
    // covers nested widgets too, such as the labels inside the version row.
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(text, 1);
    hold_.setSingleShot(true);
    hold_.setInterval(kLongPressMs);
    // Fires while the button is still held. The flag is set before the signal goes out, so the
    // release that follows is swallowed whatever the receiver does; setDown(false) drops the
    // pressed shade at once.
    connect(&hold_, &QTimer::timeout, this, [this] {
        heldLong_ = true;
        setDown(false);
        Q_EMIT longPressed();
    });
}

void MenuEntry::mousePressEvent(QMouseEvent* event) {
    // Cleared on every press, in case the release after an earlier long press never reached this
    // entry.
    heldLong_ = false;
    // The timer runs only when something is connected to longPressed, so an entry without a
    // long-press action still gives a normal click however long it is held.
    if (event->button() == Qt::LeftButton && receivers(SIGNAL(longPressed())) > 0) hold_.start();
    QAbstractButton::mousePressEvent(event);
}

void MenuEntry::mouseReleaseEvent(QMouseEvent* event) {
    // Stopped before anything else, so a press shorter than kLongPressMs cannot turn into a long
    // press later. On the settings entry a release after 300 ms is a click, while one after 700 ms
    // is swallowed below.
    hold_.stop();
    // A long press has had its answer; the release is no click.
    if (heldLong_) {
        heldLong_ = false;
        event->accept();
        return;
    }
    QAbstractButton::mouseReleaseEvent(event);
}

void MenuEntry::paintEvent(QPaintEvent*) {
    // Only a translucent white shade is drawn here, stronger when pressed (40) than when hovered
    // (20); the child labels paint themselves above it.
    if (!isEnabled() || (!isDown() && !underMouse())) return;
    QPainter painter(this);
    painter.fillRect(rect(), QColor(255, 255, 255, isDown() ? 40 : 20));
}

SideMenu::SideMenu(const DashboardParts& parts, QWidget* page, QWidget* parent)
    : QWidget(parent), parts_(parts), page_(page) {
    // The panel belongs to no layout of the menu; placePanel() sets its geometry on each resize.
    panel_ = new QWidget(this);
    panel_->setObjectName(QStringLiteral("sideMenuPanel"));
    // A plain QWidget paints a style sheet background only with this attribute. The rule below
    // selects by object name, so the background does not spread to the widgets inside.
    panel_->setAttribute(Qt::WA_StyledBackground);
    panel_->setStyleSheet(QStringLiteral("QWidget#sideMenuPanel { background: %1; }")
                              .arg(cssColor(parts_.theme.dialogBackground)));
    auto* outer = new QVBoxLayout(panel_);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 8);
    column->setSpacing(0);
    mainList(column);
    // Takes the spare height, which pushes sign-out to the bottom. When the column is taller than
    // the panel, sign-out scrolls with the rest.
    column->addStretch(1);
    // Sign-out, below the list: outside wall-panel mode, unless the settings hide it.
    if (!parts_.auth.touchPanelMode && ApplicationSettingsDialog::showLogout(parts_.store)) {
        MenuEntry* logout = add(column, Entry::logout, DashboardIcon::logout,
                                uiText(parts_.locale.texts().logout()), kRed);
        connect(logout, &QAbstractButton::clicked, this, &SideMenu::logout);
    }
    outer->addWidget(clearScrollArea(body));
}

// Shared end of both overloads: the button's layout adopts `text`, and the button is recorded in
// entries_. Nothing is put in texts_ here, so a caller with its own widget has to register a label
// itself. The icon's colour is picked from the entry, so the other overload's `colour` affects
// only the text.
MenuEntry* SideMenu::add(QVBoxLayout* list, Entry entry, DashboardIcon icon, QWidget* text) {
    const QColor colour = entry == Entry::logout ? kRed : parts_.theme.textColor;
    auto* button = new MenuEntry(dashboardPixmap(icon, colour, kIconSide), text);
    list->addWidget(button);
    entries_[entry] = button;
    return button;
}

MenuEntry* SideMenu::add(QVBoxLayout* list, Entry entry, DashboardIcon icon, const QString& text,
                         const QColor& colour) {
    QLabel* label = entryLabel(text, colour);
    texts_[entry] = label;
    return add(list, entry, icon, label);
}

// Three cases: wall-panel mode shows a fixed caption whoever is signed in; a guest, or no user at
// all, gets a name entry without an action; a signed-in user gets the rename action and the
// wallet. In the first two cases wallet_ stays null, and so does what walletTile() returns.
void SideMenu::headerList(QVBoxLayout* header) {
    const auto texts = parts_.locale.texts();
    const QColor& colour = parts_.theme.textColor;
    const bool panelMode = parts_.auth.touchPanelMode;
    const auto& user = parts_.auth.user;
    const bool guest = !user || user->guest;
    if (panelMode) {
        add(header, Entry::name, DashboardIcon::tablet, uiText(texts.touchPanel()), colour);
        return;
    }
    MenuEntry* name = add(header, Entry::name, DashboardIcon::person,
                          user ? QString::fromStdString(user->name) : QString(), colour);
    if (guest) return;
    connect(name, &QAbstractButton::clicked, this, &SideMenu::changeName);
    wallet_ = new WalletBalanceTile(parts_, page_);
    header->addWidget(wallet_);
    // The tile does not pass through add(), so it is recorded by hand; otherwise entries() and
    // entry() would miss it.
    entries_[Entry::wallet] = wallet_;
}

void SideMenu::mainList(QVBoxLayout* list) {
    const auto texts = parts_.locale.texts();
    const QColor& colour = parts_.theme.textColor;
    const bool panelMode = parts_.auth.touchPanelMode;
    const auto& user = parts_.auth.user;
    const bool guest = !user || user->guest;
    // `guest` is also true when there is no user, so `member` implies a user. The `user->`
    // accesses under `member` rely on that.
    const bool member = !panelMode && !guest;

    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("sideMenuHeader"));
    header->setAttribute(Qt::WA_StyledBackground);
    header->setStyleSheet(QStringLiteral("QWidget#sideMenuHeader { background: %1; }")
                              .arg(cssColor(parts_.theme.appBarColor)));
    auto* headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(0, 16, 0, 8);
    headerColumn->setSpacing(0);
    headerList(headerColumn);
    list->addWidget(header);

    if (member) {
        add(list, Entry::mobile, DashboardIcon::phone, QString::fromStdString(user->mobile),
            colour);
        MenuEntry* email = add(list, Entry::email, DashboardIcon::mail, emailText(), colour);
        connect(email, &QAbstractButton::clicked, this, &SideMenu::changeEmail);
    }
    // Unlike the `member` entries, this one is offered in wall-panel mode too: a signed-in wall
    // panel gets it, but no mobile, e-mail or device search.
    if (!guest) {
        MenuEntry* sync = add(list, Entry::synchronize, DashboardIcon::cloudDownload,
                              uiText(texts.synchronize()), colour);
        connect(sync, &QAbstractButton::clicked, this, &SideMenu::synchronize);
    }
    if (member) {
        MenuEntry* find =
            add(list, Entry::addDevice, DashboardIcon::search, uiText(texts.addDevice()), colour);
        connect(find, &QAbstractButton::clicked, this, [this] {
            // Checked at click time: without a callback, or once the page is gone, the click does
            // nothing.
            if (parts_.openFindDevice && page_) parts_.openFindDevice(page_);
        });
        if (user->isEmployeeDevices() || user->isAdminRole()) {
            MenuEntry* packages = add(list, Entry::packageManager, DashboardIcon::archive,
                                      uiText(texts.packageManager()), colour);
            connect(packages, &QAbstractButton::clicked, this, [this] {
                if (parts_.openPackageManager && page_) parts_.openPackageManager(page_);
            });
        }
    }

    // The version: its word, a gap and the number, which reads left to right. The gap is the
    // layout's: a trailing blank in the label is dropped in right-to-left text.
    auto* versionRow = new QWidget;
    auto* versionLayout = new QHBoxLayout(versionRow);
    versionLayout->setContentsMargins(0, 0, 0, 0);
    versionLayout->setSpacing(0);
    versionLayout->addStretch(1);
    QLabel* versionWord = entryLabel(uiText(texts.version()), colour);
    versionWord->setWordWrap(false);
    versionLayout->addWidget(versionWord);
    versionLayout->addSpacing(kVersionGap);
    auto* number = new VersionWidget(QString::fromStdString(parts_.statics.appVersion.text), 15);
    number->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(colour)));
    versionLayout->addWidget(number);
    versionLayout->addStretch(1);
    // The widget overload registers no text, so the word is registered here.
    // entryText(Entry::version) therefore gives the word without the number.
    texts_[Entry::version] = versionWord;
    add(list, Entry::version, DashboardIcon::blocks, versionRow);

    if (parts_.statics.serverVersion.biggerThan(parts_.statics.appVersion)) {
        MenuEntry* download = add(list, Entry::downloadVersion, DashboardIcon::download,
                                  uiText(texts.downloadVersion()) + QLatin1Char(' ') +
                                      QString::fromStdString(parts_.statics.serverVersion.text),
                                  colour);
        connect(download, &QAbstractButton::clicked, this, [this] {
            if (parts_.openLink) parts_.openLink(QUrl(parts_.webSite));
        });
    }

    MenuEntry* settings =
        add(list, Entry::settings, DashboardIcon::settings, uiText(texts.settings()), colour);
    // Copied into both connections, so it outlives this method. It holds `this`, which is why the
    // connections use the menu as context and end with it. A click passes false, a long press
    // true.
    const auto openSettings = [this](bool advanced) {
        if (!page_) return;
        ApplicationSettingsDialog::open(page_, parts_.locale, parts_.store, parts_.theme, advanced);
    };
    connect(settings, &QAbstractButton::clicked, this, [openSettings] { openSettings(false); });
    connect(settings, &MenuEntry::longPressed, this, [openSettings] { openSettings(true); });

    if (user && hasMessages(*user)) {
        MenuEntry* inbox =
            add(list, Entry::inbox, DashboardIcon::inbox, uiText(texts.inbox()), colour);
        connect(inbox, &QAbstractButton::clicked, this, [this] {
            if (page_) InboxDialog::open(page_, parts_);
        });
    }
}

// The label doubles as a status: without a user or address it asks to register one, with an
// address whose emailVerified is not 1 it asks to confirm, and otherwise it is the address. It
// reads the account on every call, which lets changeEmail() refresh the entry by calling it again.
QString SideMenu::emailText() const {
    const auto texts = parts_.locale.texts();
    const auto& user = parts_.auth.user;
    if (!user || user->email.empty()) return uiText(texts.registerEmail());
    if (user->emailVerified != 1) return uiText(texts.confirmEmail());
    return QString::fromStdString(user->email);
}

// The map is sorted by enum value, not by place, so the order comes from each button's y in the
// menu's coordinates; equal y values fall back to enum order. The layouts must have run first, or
// the positions say nothing.
std::vector<SideMenu::Entry> SideMenu::entries() const {
    std::vector<std::pair<int, Entry>> shown;
    for (const auto& [entry, button] : entries_)
        shown.emplace_back(button->mapTo(this, QPoint()).y(), entry);
    std::sort(shown.begin(), shown.end());
    std::vector<Entry> order;
    for (const auto& each : shown)
        order.push_back(each.second);
    return order;
}

QAbstractButton* SideMenu::entry(Entry entry) const {
    const auto found = entries_.find(entry);
    return found == entries_.end() ? nullptr : found->second;
}

// Empty both for an entry that is not shown and for one without a registered label, such as the
// wallet.
QString SideMenu::entryText(Entry entry) const {
    const auto found = texts_.find(entry);
    return found == texts_.end() ? QString() : found->second->text();
}

void SideMenu::setEntryText(Entry entry, const QString& text) {
    if (const auto found = texts_.find(entry); found != texts_.end()) found->second->setText(text);
}

void SideMenu::changeName() {
    const auto& user = parts_.auth.user;
    if (!user || user->guest || !page_) return;
    // The service may answer after the drawer has been discarded; the guarded pointer then reads
    // null and the label update is skipped.
    const QPointer<SideMenu> menu(this);
    ProfileService& profile = parts_.profile;
    auto* rename =
        new RenameDialog({.text = QString::fromStdString(user->name),
                          .title = uiText(parts_.locale.texts().changeUserName()),
                          .minLength = 0,
                          .onSubmit =
                              [menu, &profile](const QString& name) {
                                  // `profile` is captured through a reference, so it names the
                                  // service itself and not this method's local; the service has to
                                  // outlive the dialog. The label changes only on success and
                                  // takes the submitted name.
                                  profile.editName(name.toStdString(), [menu, name](bool ok) {
                                      if (ok && menu) menu->setEntryText(Entry::name, name);
                                  });
                              },
                          .unchangedNotice = uiText(parts_.locale.texts().nothingChanged())},
                         parts_.snackbar, parts_.theme);
    DialogRoute::open(page_, rename);
}

// Runs in two dialogs: the address goes to editEmail(), and on success the code pad opens and
// sends its code to verifyEmail(). A failure at either step leaves the entry's label as it was.
void SideMenu::changeEmail() {
    const auto& user = parts_.auth.user;
    if (!user || user->guest || !page_) return;
    const QPointer<SideMenu> menu(this);
    const QPointer<QWidget> page = page_;
    // A copy, because the code pad may be built after the menu and its parts_ are gone.
    const DashboardParts parts = parts_;
    const auto refresh = [menu] {
        if (menu) menu->setEntryText(Entry::email, menu->emailText());
    };
    // The code sent to the new address, then its check.
    const auto askCode = [page, parts, refresh] {
        if (!page) return;
        ProfileService& profile = parts.profile;
        auto* pad = new CodePadDialog(
            [&profile, refresh](const QString& code) {
                profile.verifyEmail(code.toStdString(), [refresh](bool ok) {
                    if (ok) refresh();
                });
            },
            kEmailCodeLength, QStringLiteral("کد ارسال شده به ایمیل را وارد نمایید"),
            parts.locale.texts(), parts.theme);
        DialogRoute::open(page, pad);
    };
    ProfileService& profile = parts_.profile;
    auto* dialog = new RenameDialog({.text = QString::fromStdString(user->email),
                                     .title = uiText(parts_.locale.texts().enterYourEmail()),
                                     .minLength = 0,
                                     .onSubmit =
                                         [&profile, refresh, askCode](const QString& email) {
                                             profile.editEmail(email.toStdString(),
                                                               [refresh, askCode](bool ok) {
                                                                   if (!ok) return;
                                                                   // Refreshed before the code is asked for, so the
                                                                   // entry is up to date even if the code pad is
                                                                   // dismissed.
                                                                   refresh();
                                                                   askCode();
                                                               });
                                         },
                                     .textDirection = Qt::LeftToRight},
                                    parts_.snackbar, parts_.theme);
    DialogRoute::open(page_, dialog);
}

void SideMenu::synchronize() {
    const auto texts = parts_.locale.texts();
    parts_.snackbar.displaySnackbar(std::string(texts.pleaseWait()),
                                    std::string(texts.deviceIsDownloadingFromServer()));
    AuthFlows& flows = parts_.flows;
    // Only the service is captured, not the menu, so the step to the dashboard still works after
    // the drawer has closed.
    flows.synchronize([&flows] { flows.navigateToDashboard(); });
}

void SideMenu::logout() {
    if (!page_) return;
    Auth& auth = parts_.auth;
    auto* confirm = new ConfirmationDialog(
        uiText(parts_.locale.texts().logout()),
        [&auth](bool confirmed) {
            if (confirmed) auth.logout();
        },
        parts_.locale.texts(), parts_.theme);
    DialogRoute::open(page_, confirm);
}

void SideMenu::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placePanel();
}

// Leaves at least 56 pixels of shade to tap, as long as the menu is that wide. At a width of 800
// the panel gets its full 304, at 320 it gets 264, and below 56 it shrinks to 0. In right-to-left
// layout at 800 it starts at x = 496.
void SideMenu::placePanel() {
    const int panelWidth = std::min(kPanelWidth, std::max(0, width() - 56));
    // The drawer lies at the reading start: the right in Persian and Arabic.
    const int x = layoutDirection() == Qt::RightToLeft ? width() - panelWidth : 0;
    panel_->setGeometry(x, 0, panelWidth, height());
}

// Covers the whole menu in black at 138 of 255, about 54%. The panel is a child painted on top, so
// the shade is seen only beside it.
void SideMenu::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 138));
}

// A press on the shade only asks to be closed; whoever listens to closeRequested has to remove the
// menu. Accepting the event keeps the press from passing on to the parent widget.
void SideMenu::mousePressEvent(QMouseEvent* event) {
    if (!panel_->geometry().contains(event->position().toPoint())) {
        event->accept();
        Q_EMIT closeRequested();
        return;
    }
    QWidget::mousePressEvent(event);
}

} // namespace halvoro
