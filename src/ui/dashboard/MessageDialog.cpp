/*
 * Shows server messages one at a time, with an optional picture, a download button and a "do not
 * show again" box. The constructor copies the chosen messages, and index_ walks through that copy:
 * next() settles the current message with hideMessage(), advances and calls showCurrent(), while
 * closed() settles the last one shown. MessagePicture looks after its network reply, from the
 * progress bar to the painted image, and drops the request when it is destroyed early.
 */
#include "ui/dashboard/MessageDialog.h"

#include "core/model/User.h"
#include "core/model/session/Auth.h"
#include "core/services/session/MainService.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/controls/ClearScrollArea.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"
#include "ui/toolkit/frames/DialogForm.h"

#include <QCheckBox>
#include <QLabel>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace halvoro {

namespace {

constexpr int kPictureRadius = 12;

QPushButton* textButton(const QString& text, const ButtonStyle& style, int minimumWidth) {
    auto* button = new QPushButton(text);
    style.applyTo(*button);
    button->setMinimumSize(minimumWidth, 40);
    button->setStyleSheet(QStringLiteral("font-size: 15px;"));
    return button;
}

} // namespace

// Returns copies, so the caller's list stays valid when the account's messages are replaced. No
// user or no list gives an empty result.
std::vector<ServerMessage> MessageDialog::messagesFor(const User* user, std::int64_t messageId) {
    std::vector<ServerMessage> chosen;
    if (!user || !user->messages) return chosen;
    for (const auto& message : *user->messages) {
        if (!message) continue;
        // Hidden messages are left out only when all are asked for; a message asked for by its id
        // is found even when hidden, as the inbox needs.
        if (messageId == kAllMessages ? !message->hide : message->id == messageId)
            chosen.push_back(*message);
    }
    return chosen;
}

QUrl MessageDialog::pictureUrl(const QString& webSite, const std::string& image) {
    QString site = webSite;
    // All trailing slashes go, so the folder is joined with exactly one, whether the setting ends
    // in none or in several.
    while (site.endsWith(QLatin1Char('/')))
        site.chop(1);
    // Encoded whole, so that a name with "/", "..", "?" or "#" cannot leave the folder.
    return QUrl(site + QStringLiteral("/images/messages/") +
                QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(image))));
}

MessageDialog::MessageDialog(const DashboardParts& parts, std::int64_t messageId, QWidget* parent)
    : QWidget(parent), parts_(parts), messages_(messagesFor(parts.auth.user.get(), messageId)) {
    const ThemeColors& theme = parts_.theme;
    // This button is not added to the dialog's own layout; open() places it in the frame's bar
    // through nextButton().
    next_ = textButton(QStringLiteral("بعدی"), theme.simpleButtonStyle, 70);
    connect(next_, &QPushButton::clicked, this, &MessageDialog::next);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 0, 10, 10);
    auto* body = new QWidget;
    column_ = new QVBoxLayout(body);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    text_ = new QLabel;
    // The server's text as it is: no markup of it is read, so it can load or link nothing.
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignCenter);
    text_->setContentsMargins(0, 20, 0, 20);
    QFont font = text_->font();
    font.setPixelSize(16);
    text_->setFont(font);
    column_->addWidget(text_);
    download_ = textButton(QStringLiteral("دانلود"), theme.simpleButtonStyle, 140);
    connect(download_, &QPushButton::clicked, this, [this] {
        if (parts_.openLink) parts_.openLink(QUrl(parts_.webSite));
    });
    column_->addWidget(download_, 0, Qt::AlignHCenter);
    column_->addStretch(1);
    outer->addWidget(clearScrollArea(body), 1);

    onceShow_ = new QCheckBox(QStringLiteral("دیگر این پیام را نشان نده"));
    connect(onceShow_, &QCheckBox::toggled, this, &MessageDialog::setOnceShow);
    outer->addWidget(onceShow_);
    // Comes last, because it touches the button, text, download and check box made above.
    showCurrent();
}

MessageDialog::~MessageDialog() = default;

void MessageDialog::showCurrent() {
    // Deleting the old picture also aborts a download still running, so a late reply cannot draw
    // over the next message.
    delete picture_;
    picture_ = nullptr;
    const bool any = index_ < int(messages_.size());
    // With three messages the button shows at index 0 and 1 and is hidden at 2.
    next_->setVisible(any && index_ + 1 < int(messages_.size()));
    onceShow_->setVisible(any);
    if (!any) {
        // Nothing matched (a status poll replaced the messages): an empty dialog.
        text_->clear();
        download_->hide();
        return;
    }
    const ServerMessage& message = messages_[std::size_t(index_)];
    if (!message.image.empty()) {
        QNetworkReply* reply = parts_.fetchPicture
                                   ? parts_.fetchPicture(pictureUrl(parts_.webSite, message.image))
                                   : nullptr;
        picture_ = new MessagePicture(reply, kPictureSide);
        // Position 0 puts the picture above the text, which stays in the column between messages.
        column_->insertWidget(0, picture_, 0, Qt::AlignHCenter);
    }
    const QString text = QString::fromStdString(message.text);
    // The text reads in its own direction, whatever the language of the window.
    text_->setLayoutDirection(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    text_->setText(text);
    download_->setVisible(message.messageType == ServerMessageType::update);
    // Without the blocker, setChecked() could emit toggled and run setOnceShow() as if the user
    // had changed the box.
    const QSignalBlocker quiet(onceShow_);
    onceShow_->setChecked(message.onceShow);
}

void MessageDialog::setOnceShow(bool onceShow) {
    if (index_ >= int(messages_.size())) return;
    ServerMessage& message = messages_[std::size_t(index_)];
    message.onceShow = onceShow;
    // The account's own copy too, so that the inbox opens it as it was left in this run.
    if (const auto& user = parts_.auth.user; user && user->messages)
        for (auto& kept : *user->messages)
            if (kept && kept->id == message.id) kept->onceShow = onceShow;
}

// Runs when a message is left, not when the box is ticked, so a tick can still be taken back while
// the message is on screen.
void MessageDialog::hideMessage() {
    if (index_ >= int(messages_.size())) return;
    const ServerMessage& message = messages_[std::size_t(index_)];
    if (message.onceShow) parts_.mainService.hideMessage(message.id);
}

void MessageDialog::next() {
    if (index_ + 1 >= int(messages_.size())) return;
    // Must come before the index moves, since hideMessage() reads the message at index_.
    hideMessage();
    ++index_;
    showCurrent();
}

void MessageDialog::closed() {
    hideMessage();
    // Set for a single message opened from the inbox too, so closing that one also stops the
    // dashboard from offering the messages.
    parts_.mainService.messagesShown = true;
}

DialogRoute* MessageDialog::open(QWidget* from, const DashboardParts& parts, std::int64_t messageId,
                                 bool barrierDismissible) {
    // The dialog is made before its frame, because the frame's options take the dialog's button.
    auto* dialog = new MessageDialog(parts, messageId);
    const QSizeF size(kWidth, kHeight);
    auto* frame = new BaseDialogStructure(dialog,
                                          {.title = QStringLiteral("پیام ها"),
                                           .leftBar = {withTrailingGap(dialog->nextButton())},
                                           .portraitSize = size,
                                           .landscapeSize = size},
                                          parts.theme);
    DialogRoute* route = DialogRoute::open(from, frame, {.barrierDismissible = barrierDismissible});
    // Every way the user closes it (the close button, Escape, a tap outside where allowed);
    // not when a change of page sweeps every dialog away.
    QObject::connect(route, &QDialog::finished, dialog, &MessageDialog::closed);
    return route;
}

MessagePicture::MessagePicture(QNetworkReply* reply, int side, QWidget* parent)
    : QWidget(parent), reply_(reply) {
    setFixedSize(side, side);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    progress_ = new QProgressBar;
    progress_->setTextVisible(false);
    // An empty range shows a busy bar until the total size is known.
    progress_->setRange(0, 0);
    progress_->setFixedSize(side, side);
    layout->addWidget(progress_);
    if (!reply) return;
    connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        // Qt reports a total of -1 when the size is unknown; the bar then stays busy and the
        // division below is avoided.
        if (total <= 0) return;
        progress_->setRange(0, 1000);
        // Progress is scaled to thousandths, so 250000 of 1000000 bytes gives 250 and the value
        // fits an int however large the file is.
        progress_->setValue(int(received * 1000 / total));
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        QImage image;
        if (reply->error() == QNetworkReply::NoError) image.loadFromData(reply->readAll());
        progress_->hide();
        // A failed request and data that is no readable image end alike: the widget hides and the
        // layout closes the gap.
        if (image.isNull()) {
            hide();
            return;
        }
        picture_ = QPixmap::fromImage(image);
        update();
    });
}

MessagePicture::~MessagePicture() {
    if (!reply_) return;
    // The order matters: abort() emits finished, and the handler above would then run on a widget
    // that is being destroyed.
    reply_->disconnect(this);
    reply_->abort();
    reply_->deleteLater();
}

void MessagePicture::paintEvent(QPaintEvent*) {
    // Until the picture arrives only the progress bar, a child widget, is seen.
    if (picture_.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath corners;
    corners.addRoundedRect(QRectF(rect()), kPictureRadius, kPictureRadius);
    painter.setClipPath(corners);
    // The picture covers the square, cut evenly where it is longer.
    const QSize target = size() * devicePixelRatioF();
    // Scaled in device pixels to stay sharp. For a target of 200 by 200, a picture of 600 by 400
    // becomes 300 by 200, and the source starts at x = 50, cutting 50 from each side.
    const QPixmap scaled =
        picture_.scaled(target, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    const QRect source(
        QPoint((scaled.width() - target.width()) / 2, (scaled.height() - target.height()) / 2),
        target);
    painter.drawPixmap(rect(), scaled, source);
}

} // namespace halvoro
