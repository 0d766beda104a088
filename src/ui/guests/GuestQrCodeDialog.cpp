/*
 * Shows one guest's entry link as a scannable code on one page and the guest's sessions on a
 * second. Requests go to the guest service, and their answers land in link_ or sessions_;
 * drawCode() or drawSessions() then empties its layout and builds it again from that stored state.
 * A dynamic code is renewed by a self-rearming timer and by pushed links, while a static one is
 * renewed only after the user confirms. Callbacks hold a QPointer to the dialog, so an answer that
 * arrives after it is gone is dropped.
 */
#include "ui/guests/GuestQrCodeDialog.h"

#include "core/model/building/Building.h"
#include "core/services/buildingsettings/GuestService.h"
#include "core/support/Clock.h"
#include "core/support/JsonRead.h"
#include "core/support/Snackbar.h"
#include "core/support/l10n/AppLocalizations.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/ClearScrollArea.h"
#include "ui/toolkit/controls/TurningIconButton.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"
#include "ui/toolkit/frames/ConfirmationDialog.h"
#include "ui/toolkit/pictures/QrCodeView.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace halvoro {
namespace {

QLabel* guestQrCaption(const QString& text, const ThemeColors& theme, int pixelSize) {
    auto* caption = new QLabel(text);
    caption->setAlignment(Qt::AlignCenter);
    caption->setWordWrap(true);
    caption->setStyleSheet(
        QStringLiteral("color: %1; font-size: %2px;").arg(theme.textColor.name()).arg(pixelSize));
    return caption;
}

// takeAt() hands the item over to the caller, so both the widget and its layout item are deleted
// here, and the loop ends when the layout is empty. A stretch has no widget, and deleting the null
// pointer does nothing. Members that point at the deleted widgets must be reset by the caller
// right after this.
void guestQrClear(QVBoxLayout* box) {
    while (QLayoutItem* item = box->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

} // namespace

GuestQrCodeDialog::GuestQrCodeDialog(std::shared_ptr<Building> building,
                                     std::shared_ptr<Json> guest, GuestScreensParts parts)
    : building_(std::move(building)), guest_(std::move(guest)), parts_(std::move(parts)),
      pages_(new QStackedWidget) {
    const ThemeColors& theme = parts_.theme;
    const Language language = parts_.language;
    refresh_ = new TurningIconButton(symbolIcon(Symbol::Refresh, theme.textColor, 30), 30);
    connect(refresh_, &QAbstractButton::clicked, this, &GuestQrCodeDialog::refresh);
    share_ = symbolButton(Symbol::Share, theme.textColor, 30, [this] { copyLink(); });

    auto* codePage = new QWidget;
    codeBox_ = new QVBoxLayout(codePage);
    auto* sessionsPage = new QWidget;
    auto* sessionsOuter = new QVBoxLayout(sessionsPage);
    sessionsOuter->addWidget(guestQrCaption(
        textIn(language, "نشست های فعال", "active sessions", "الجلسات النشطة"), theme, 18));
    auto* list = new QWidget;
    sessionsBox_ = new QVBoxLayout(list);
    sessionsOuter->addWidget(clearScrollArea(list), 1);
    // The order of these two calls fixes the indexes: 0 is the code, 1 the sessions. page(),
    // showPage() and the order of dots_ all rely on it.
    pages_->addWidget(codePage);
    pages_->addWidget(sessionsPage);

    // The page indicator: one dot per page, the shown one filled; a dot shows its page.
    auto* dots = new QHBoxLayout;
    dots->addStretch(1);
    for (const Page page : {Page::Code, Page::Sessions}) {
        auto* dot = new QToolButton;
        dot->setFixedSize(14, 14);
        dot->setCursor(Qt::PointingHandCursor);
        connect(dot, &QToolButton::clicked, this, [this, page] { showPage(page); });
        dots->addWidget(dot);
        dots_.push_back(dot);
    }
    dots->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_, 1);
    layout->addLayout(dots);
    // Both pages are drawn from the empty state before anything is asked, so the dialog shows its
    // waiting text until a link comes. showPage() also styles the dots, so it has to come after
    // dots_ is filled.
    drawCode();
    drawSessions();
    showPage(Page::Code);

    // Read once for the opening request and the timer; refresh() and the push handler below read
    // the record again each time. A static guest's first request passes false, so that merely
    // opening the dialog does not ask for a fresh code.
    const bool dynamic = dynamicCode();
    getCode(dynamic);
    getActiveSessions();
    if (dynamic) armRefreshTimer();
    // The signal carries links of other guests too, so the id is compared with this record's. With
    // the dialog as the context object, Qt drops the connection when the dialog is destroyed.
    connect(&parts_.service, &GuestService::linkPushed, this,
            [this](std::int64_t buildingUserId, const QString& link) {
                if (!dynamicCode() || buildingUserId != json::integer(*guest_, "building_user_id"))
                    return;
                link_ = link;
                drawCode();
            });
}

GuestQrCodeDialog* GuestQrCodeDialog::open(QWidget* from, std::shared_ptr<Building> building,
                                           std::shared_ptr<Json> guest, GuestScreensParts parts) {
    // Taken before `parts` is moved from. It refers to the colours themselves, which live outside
    // `parts`, so it stays valid after the move.
    const ThemeColors& theme = parts.theme;
    auto* dialog = new GuestQrCodeDialog(std::move(building), std::move(guest), std::move(parts));
    DialogRoute::open(from, new BaseDialogStructure(
                                dialog, {.leftBar = {dialog->refresh_, dialog->share_}}, theme));
    return dialog;
}

// Only the number 1 means dynamic; 0, the fallback, and other numbers count as static.
bool GuestQrCodeDialog::dynamicCode() const {
    return json::integer(*guest_, "dynamic_qr", 0) == 1;
}

GuestQrCodeDialog::Page GuestQrCodeDialog::page() const {
    return pages_->currentIndex() == 0 ? Page::Code : Page::Sessions;
}

void GuestQrCodeDialog::showPage(Page page) {
    const int index = page == Page::Code ? 0 : 1;
    pages_->setCurrentIndex(index);
    // Every dot is restyled, not just the new one, so exactly one is filled. The 7 px radius is
    // half of the dot's 14 px side, which makes it round.
    for (int i = 0; i < dots_.size(); ++i)
        dots_[i]->setStyleSheet(
            QStringLiteral(
                "QToolButton { border-radius: 7px; border: 1px solid %1; background: %2; }")
                .arg(parts_.theme.textColor.name(),
                     i == index ? parts_.theme.textColor.name() : QStringLiteral("transparent")));
}

QAbstractButton* GuestQrCodeDialog::sessionDeleteButton(int index) const {
    return index >= 0 && index < sessionDeletes_.size() ? sessionDeletes_[index] : nullptr;
}

// `fresh` is passed on to the service. Without a link in the answer, the old link and its drawing
// stay as they are.
void GuestQrCodeDialog::getCode(bool fresh) {
    QPointer<GuestQrCodeDialog> self(this);
    parts_.service.link(*building_, *guest_, fresh, [self](std::optional<QString> link) {
        if (!self || !link) return;
        self->link_ = *link;
        self->drawCode();
    });
}

// An answer without a value keeps the list already shown, while an empty list replaces it and
// clears the cards.
void GuestQrCodeDialog::getActiveSessions() {
    QPointer<GuestQrCodeDialog> self(this);
    parts_.service.sessions(*building_, *guest_, [self](std::optional<Json> sessions) {
        if (!self || !sessions) return;
        self->sessions_ = std::move(*sessions);
        self->drawSessions();
    });
}

// Call this once per dialog: each call starts its own chain of ticks, so a second one would double
// the requests. The next tick is armed without waiting for the link, so a failed request does not
// stop the renewal.
void GuestQrCodeDialog::armRefreshTimer() {
    // Each tick arms the next; a dialog that has closed arms nothing more.
    parts_.clock.singleShot(GuestService::kDynamicCodeRefreshMs,
                            [self = QPointer<GuestQrCodeDialog>(this)] {
                                if (!self) return;
                                self->getCode(true);
                                self->armRefreshTimer();
                            });
}

// The shown page decides first, then the kind of code. Only a static code needs the question,
// since a new one disables the code the guest may already hold.
void GuestQrCodeDialog::refresh() {
    if (page() == Page::Sessions) return getActiveSessions();
    if (dynamicCode()) return getCode(true);
    const Language language = parts_.language;
    DialogRoute::open(this,
                      new ConfirmationDialog(
                          textIn(language, "در صورت تایید، کد قبلی غیرفعال می شود. ادامه می دهید؟",
                                 "If confirmed, the previous code will be disabled. Do you "
                                 "continue?",
                                 "في حالة التأكيد، سيتم تعطيل الرمز السابق. هل تستمر؟"),
                          [self = QPointer<GuestQrCodeDialog>(this)](bool yes) {
                              if (yes && self) self->getCode(true);
                          },
                          AppLocalizations(language), parts_.theme));
}

void GuestQrCodeDialog::copyLink() {
    QGuiApplication::clipboard()->setText(link_);
    const AppLocalizations texts(parts_.language);
    parts_.snackbar.displaySnackbar(std::string(texts.linkShare()),
                                    std::string(texts.copiedInMemory()));
}

void GuestQrCodeDialog::drawCode() {
    guestQrClear(codeBox_);
    // The widget this pointed to has just been deleted, and code() hands the pointer out, so it
    // must be null until a new view is made.
    code_ = nullptr;
    const Language language = parts_.language;
    codeBox_->addWidget(guestQrCaption(
        textIn(language, "تصویر زیر را اسکن کنید", "Scan the image below", "امسح الصورة أدناه"),
        parts_.theme, 18));
    if (link_.isEmpty()) {
        codeBox_->addWidget(
            guestQrCaption(uiText(AppLocalizations(language).pleaseWait()), parts_.theme, 16), 1);
    } else {
        // Light modules on no ground of their own over the dark fill; over a light fill light
        // modules could not be seen, so they are dark there.
        code_ =
            new QrCodeView(link_,
                           {.modules = parts_.theme.dark ? QColor(Qt::white) : QColor(Qt::black),
                            .ground = Qt::transparent,
                            .lowCorrection = true},
                           320);
        codeBox_->addWidget(code_, 1, Qt::AlignCenter);
    }
    Q_EMIT redrawn();
}

void GuestQrCodeDialog::drawSessions() {
    guestQrClear(sessionsBox_);
    sessionDeletes_.clear();
    deleteAll_ = nullptr;
    const ThemeColors& theme = parts_.theme;
    for (const Json& session : sessions_) {
        // Skipped entries get no button, so an index into sessionDeletes_ counts cards, not
        // entries. With an object, a number and an object in the list, button 1 belongs to entry
        // 2.
        if (!session.is_object()) continue;
        const Json* id = json::find(session, "id");
        // The service takes the id as text. A numeric id 42 is dumped as 42, but a string is read
        // directly, because dump() would put quotation marks around it.
        const std::string sessionId = !id               ? std::string()
                                      : id->is_string() ? id->get<std::string>()
                                                        : id->dump();
        auto* card = new QWidget;
        card->setObjectName(QStringLiteral("guestSession"));
        // The object name keeps the border on the card alone; a rule without the selector would
        // also reach the button and the caption inside it.
        card->setStyleSheet(
            QStringLiteral("#guestSession { border: 1px solid %1; border-radius: 10px; }")
                .arg(theme.outline.name()));
        auto* row = new QHBoxLayout(card);
        // The id is captured by value, because `session` refers into sessions_, which the next
        // answer replaces. The card goes only when the list is loaded again after the service
        // reports the session ended; otherwise it stays for another try.
        auto* remove = symbolButton(Symbol::Delete, theme.textColor, 26, [this, sessionId] {
            QPointer<GuestQrCodeDialog> self(this);
            parts_.service.removeSession(*building_, sessionId, [self](bool ended) {
                if (self && ended) self->getActiveSessions();
            });
        });
        row->addWidget(remove);
        auto* name = guestQrCaption(QString::fromStdString(json::text(session, "name")), theme, 16);
        name->setAlignment(Qt::AlignVCenter | Qt::AlignLeading);
        row->addWidget(name, 1);
        sessionsBox_->addWidget(card);
        sessionDeletes_.push_back(remove);
    }
    // Tests the cards drawn rather than sessions_, so a list holding nothing drawable shows no
    // "delete all" and deleteAll_ stays null.
    if (!sessionDeletes_.isEmpty()) {
        auto* all = new QPushButton(textIn(parts_.language, "حذف همه", "delete all", "حذف الكل"));
        all->setCursor(Qt::PointingHandCursor);
        all->setStyleSheet(QStringLiteral("QPushButton { background: #E53935; color: white; "
                                          "border-radius: 8px; padding: 8px; }"));
        connect(all, &QPushButton::clicked, this, [this] {
            QPointer<GuestQrCodeDialog> self(this);
            parts_.service.clearSessions(*building_, *guest_, [self](bool ended) {
                if (self && ended) self->getActiveSessions();
            });
        });
        sessionsBox_->addWidget(all);
        deleteAll_ = all;
    }
    // Takes up the spare height so that the cards stay together at the top; the next redraw
    // removes it along with them.
    sessionsBox_->addStretch(1);
    Q_EMIT redrawn();
}

} // namespace halvoro
