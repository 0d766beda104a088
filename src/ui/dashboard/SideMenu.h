#pragma once

#include "ui/dashboard/DashboardIcons.h"
#include "ui/dashboard/DashboardParts.h"

#include <QAbstractButton>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <map>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace halvoro {

class User;
class WalletBalanceTile;

// One entry of the side menu: an icon, a gap of 20 and the text. A press held for
// `kLongPressMs` is a long press, which `longPressed` reports in place of the click.
class MenuEntry : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kLongPressMs = 500;

    MenuEntry(const QPixmap& icon, QWidget* text, QWidget* parent = nullptr);

Q_SIGNALS:
    void longPressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QTimer hold_;
    bool heldLong_ = false;
};

// The dashboard's drawer: who is signed in, the wallet, the mobile number and e-mail, and the
// account's actions, each shown only to whom it serves (by wall-panel mode, guest and role),
// with sign-out below. Made when it opens, discarded when it closes; it lies over the page with
// a shade beside it, which closes it when tapped.
class SideMenu : public QWidget {
    Q_OBJECT
public:
    enum class Entry {
        name,
        wallet,
        mobile,
        email,
        synchronize,
        addDevice,
        packageManager,
        version,
        downloadVersion,
        settings,
        inbox,
        logout
    };
    static constexpr int kPanelWidth = 304;

    // `page`: where the menu's dialogs open; it outlives the menu.
    SideMenu(const DashboardParts& parts, QWidget* page, QWidget* parent = nullptr);

    // The entries shown, in order.
    std::vector<Entry> entries() const;
    QAbstractButton* entry(Entry entry) const;
    QString entryText(Entry entry) const;
    WalletBalanceTile* walletTile() const { return wallet_; }
    QWidget* panel() const { return panel_; }

Q_SIGNALS:
    void closeRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void mainList(QVBoxLayout* list);
    void headerList(QVBoxLayout* header);
    MenuEntry* add(QVBoxLayout* list, Entry entry, DashboardIcon icon, const QString& text,
                   const QColor& colour);
    MenuEntry* add(QVBoxLayout* list, Entry entry, DashboardIcon icon, QWidget* text);
    void placePanel();
    void setEntryText(Entry entry, const QString& text);
    QString emailText() const;

    void changeName();
    void changeEmail();
    void synchronize();
    void logout();

    DashboardParts parts_;
    QPointer<QWidget> page_;
    QWidget* panel_ = nullptr;
    WalletBalanceTile* wallet_ = nullptr;
    std::map<Entry, QAbstractButton*> entries_;
    std::map<Entry, QLabel*> texts_;
};

} // namespace halvoro
