#pragma once

#include "ui/dashboard/DashboardParts.h"

#include <QList>
#include <QWidget>

class QPushButton;

namespace halvoro {

class DialogRoute;

// Every server message of the signed-in user, hidden ones too, as one column of buttons (each
// six times as wide as it is high); a button opens that message alone over the inbox. Its texts
// are Persian in every language.
class InboxDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 800;
    static constexpr int kSpacing = 10;

    explicit InboxDialog(const DashboardParts& parts, QWidget* parent = nullptr);
    static DialogRoute* open(QWidget* from, const DashboardParts& parts);

    const QList<QPushButton*>& buttons() const { return buttons_; }

private:
    DashboardParts parts_;
    QList<QPushButton*> buttons_;
};

} // namespace halvoro
