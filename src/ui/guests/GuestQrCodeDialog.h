#pragma once

#include "core/support/Json.h"
#include "ui/guests/GuestScreens.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QAbstractButton;
class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace halvoro {

class QrCodeView;

// One guest's entry link as a QR code, and the guest's active sessions to end one by one or all
// at once. A dynamic code is asked anew every 170 s while the dialog is open and follows the
// codes the server pushes; a static one changes only when the user asks.
class GuestQrCodeDialog : public QWidget {
    Q_OBJECT
public:
    enum class Page { Code, Sessions };

    GuestQrCodeDialog(std::shared_ptr<Building> building, std::shared_ptr<Json> guest,
                      GuestScreensParts parts);

    static GuestQrCodeDialog* open(QWidget* from, std::shared_ptr<Building> building,
                                   std::shared_ptr<Json> guest, GuestScreensParts parts);

    bool dynamicCode() const;
    const QString& link() const { return link_; }
    const Json& sessions() const { return sessions_; }
    Page page() const;
    void showPage(Page page);
    // The header's buttons.
    QAbstractButton* refreshButton() const { return refresh_; }
    QAbstractButton* shareButton() const { return share_; }
    // The page indicator's dot that shows `page`.
    QAbstractButton* pageDot(Page page) const { return dots_.at(page == Page::Code ? 0 : 1); }
    // The code drawn; none until the first code arrives.
    QrCodeView* code() const { return code_; }
    // A session card's delete button by its index, and "delete all"; none when not shown.
    QAbstractButton* sessionDeleteButton(int index) const;
    QAbstractButton* deleteAllButton() const { return deleteAll_; }

    void getCode(bool fresh);
    void getActiveSessions();

Q_SIGNALS:
    void redrawn();

private:
    void refresh();
    void copyLink();
    void armRefreshTimer();
    void drawCode();
    void drawSessions();

    std::shared_ptr<Building> building_;
    std::shared_ptr<Json> guest_;
    GuestScreensParts parts_;
    QString link_;
    Json sessions_ = Json::array();
    QStackedWidget* pages_;
    QVBoxLayout* codeBox_;
    QVBoxLayout* sessionsBox_;
    QWidget* codeSlot_ = nullptr;
    QrCodeView* code_ = nullptr;
    QList<QAbstractButton*> sessionDeletes_;
    QAbstractButton* deleteAll_ = nullptr;
    QAbstractButton* refresh_;
    QAbstractButton* share_;
    QList<QAbstractButton*> dots_;
};

} // namespace halvoro
