#pragma once

#include "core/model/ServerMessage.h"
#include "ui/dashboard/DashboardParts.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <vector>

class QCheckBox;
class QLabel;
class QNetworkReply;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace halvoro {

class DialogRoute;
class User;

// The server's messages one at a time: an optional picture, the text, a download button for an
// update notice, and a box to stop showing the message, remembered across runs. Its texts are
// Persian in every language. Closing it marks the run's messages as shown.
class MessageDialog : public QWidget {
    Q_OBJECT
public:
    // Every message of the user that is not hidden.
    static constexpr std::int64_t kAllMessages = -1;
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 600;
    static constexpr int kPictureSide = 300;

    // With `kAllMessages` those of `user` that are not hidden, else those with `messageId`.
    static std::vector<ServerMessage> messagesFor(const User* user, std::int64_t messageId);
    // The address of a message picture on `webSite`: the name stays one segment of the path.
    static QUrl pictureUrl(const QString& webSite, const std::string& image);

    MessageDialog(const DashboardParts& parts, std::int64_t messageId, QWidget* parent = nullptr);
    ~MessageDialog() override;

    // In its frame over `from`'s window; a tap outside closes it only when `barrierDismissible`.
    static DialogRoute* open(QWidget* from, const DashboardParts& parts, std::int64_t messageId,
                             bool barrierDismissible);

    const std::vector<ServerMessage>& messages() const { return messages_; }
    int index() const { return index_; }
    QPushButton* nextButton() const { return next_; }
    QCheckBox* onceShowBox() const { return onceShow_; }
    QPushButton* downloadButton() const { return download_; }
    QLabel* textLabel() const { return text_; }
    QWidget* picture() const { return picture_; }

    // Remembers the message on screen as hidden when its box is ticked.
    void hideMessage();

private:
    void showCurrent();
    void next();
    void closed();
    void setOnceShow(bool onceShow);

    DashboardParts parts_;
    std::vector<ServerMessage> messages_;
    int index_ = 0;
    QPushButton* next_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    QWidget* picture_ = nullptr;
    QLabel* text_ = nullptr;
    QPushButton* download_ = nullptr;
    QCheckBox* onceShow_ = nullptr;
};

// A message picture fetched from the web site: a progress indicator of its size while it loads
// (its fraction when the size is known), then the picture with corners rounded by 12.
class MessagePicture : public QWidget {
    Q_OBJECT
public:
    MessagePicture(QNetworkReply* reply, int side, QWidget* parent = nullptr);
    ~MessagePicture() override;

    bool loaded() const { return !picture_.isNull(); }
    QProgressBar* progress() const { return progress_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<QNetworkReply> reply_;
    QProgressBar* progress_;
    QPixmap picture_;
};

} // namespace halvoro
