/*
 * Shows a panel's registration data and redraws it whenever the protocol reports a change. The
 * constructor opens the protocol with a callback that calls redraw and, once the panel has a
 * positive device id, onRegistered_. redraw rebuilds everything below the title from
 * registration_, which is a reference and not a copy, so the object behind it must outlive the
 * page. A resize leads to redraw too, but only when the page turns between landscape and portrait.
 */
#include "ui/entry/TouchPanelRegistrationPage.h"

#include "core/model/session/Auth.h"
#include "core/model/session/TouchPanelRegistration.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/pictures/QrCodeView.h"

#include <QBoxLayout>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QResizeEvent>

namespace halvoro {

namespace {

constexpr int kCardWidth = 400;

// A label on one side and its value on the other.
QFrame* card(const QString& label, const QString& value) {
    auto* frame = new QFrame;
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setMaximumWidth(kCardWidth);
    auto* row = new QHBoxLayout(frame);
    row->addWidget(new QLabel(label));
    row->addStretch(1);
    auto* shown = new QLabel(value);
    // Lets the user select the value, such as the device ID, and copy it.
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(shown);
    return frame;
}

} // namespace

TouchPanelRegistrationPage::TouchPanelRegistrationPage(const AppLocalizations& texts,
                                                       TouchPanelRegistrationProtocol::Parts parts,
                                                       QString registrationHost,
                                                       std::function<void()> onRegistered,
                                                       QWidget* parent)
    : QWidget(parent), texts_(texts), protocol_(parts), registration_(parts.auth.registration),
      registrationHost_(std::move(registrationHost)), onRegistered_(std::move(onRegistered)) {
    auto* column = new QVBoxLayout(this);
    // The alignment below is absolute because Qt mirrors left and right in a right-to-left layout:
    // the AlignRight chosen for such a language would otherwise end up on the left.
    auto* title = new QLabel(textIn(texts_.language(), "تاچ پنل", "Touch Panel", "Touch Panel"));
    title->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: bold;"));
    // At the language's reading start, whatever script the title is written in.
    title->setAlignment(
        Qt::AlignAbsolute | Qt::AlignVCenter |
        (QGuiApplication::layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft));
    column->addWidget(title);
    content_ = new QWidget;
    column->addWidget(content_, 1);
    protocol_.open([this] {
        // Redrawn first, so that nothing of the page is touched after onRegistered_, which moves
        // the start-up on. The test looks at the present id, not at whether this message changed
        // it.
        redraw();
        if (registration_.deviceId > 0 && onRegistered_) onRegistered_();
    });
    // Draws what is already known without waiting for a first message.
    redraw();
}

TouchPanelRegistrationPage::~TouchPanelRegistrationPage() {
    // The callback given to open holds a bare `this`, so the protocol is closed before the members
    // it uses are destroyed.
    protocol_.close();
}

void TouchPanelRegistrationPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool landscape = event->size().width() > event->size().height();
    const bool wasLandscape = event->oldSize().width() > event->oldSize().height();
    // The first resize carries no valid old size and always redraws, since the constructor drew
    // before the page had its real size. After that, 800 by 480 to 480 by 800 redraws, while 800
    // by 480 to 900 by 500 does not. A square counts as portrait.
    if (event->oldSize().isValid() && landscape == wasLandscape) return;
    redraw();
}

void TouchPanelRegistrationPage::redraw() {
    // A widget takes one layout at a time, so the old one must go before the new one is made.
    // Deleting it leaves its widgets alive, which is why they are removed one by one.
    delete content_->layout();
    for (QWidget* old : content_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Deletion waits for the event loop, so the old widgets are hidden now to keep them from
        // showing among the new ones.
        old->hide();
        old->deleteLater();
    }
    // Side by side in landscape, one under the other in portrait.
    auto* parts = new QBoxLayout(
        width() > height() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, content_);
    parts->setAlignment(Qt::AlignCenter);
    parts->setSpacing(24);
    if (!registration_.qrCode.empty()) {
        const QString link =
            QString::fromStdString(registration_.generateQr(registrationHost_.toStdString()));
        parts->addWidget(new QrCodeView(link), 0, Qt::AlignCenter);
    }
    auto* details = new QVBoxLayout;
    details->setAlignment(Qt::AlignCenter);
    if (!registration_.uid.empty()) {
        details->addWidget(
            card(textIn(texts_.language(), "شناسه دستگاه", "Device ID", "معرف الجهاز"),
                 QString::fromStdString(registration_.uid)));
        details->addWidget(
            card(textIn(texts_.language(), "نوع دستگاه", "Device Type", "Device Type"),
                 QString::fromLatin1(TouchPanelRegistration::type.data(),
                                     qsizetype(TouchPanelRegistration::type.size()))));
        details->addWidget(
            card(textIn(texts_.language(), "نسخه", "Version", "روشتة"), QStringLiteral("1")));
    } else {
        auto* waiting = new QLabel(textIn(texts_.language(), "منتظر دریافت اطلاعات",
                                          "waiting for data", "waiting for data"));
        waiting->setAlignment(Qt::AlignCenter);
        details->addWidget(waiting);
        auto* busy = new QProgressBar;
        busy->setRange(0, 0);
        busy->setTextVisible(false);
        busy->setFixedSize(120, 6);
        details->addWidget(busy, 0, Qt::AlignCenter);
    }
    // This gives the cards and the waiting widgets content_ as their parent, which is how the next
    // redraw finds and removes them.
    parts->addLayout(details);
}

} // namespace halvoro
