#pragma once

#include "core/support/Json.h"
#include "ui/guests/GuestScreens.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

class QAbstractButton;
class QButtonGroup;

namespace halvoro {

// One guest's status, QR type and longest session, edited in the guest's own record (the
// manager's list holds the same record); nothing is sent before the done button.
class GuestSettingsDialog : public QWidget {
    Q_OBJECT
public:
    GuestSettingsDialog(std::shared_ptr<Building> building, std::shared_ptr<Json> guest,
                        GuestScreensParts parts, std::function<void()> onSaved);

    static GuestSettingsDialog* open(QWidget* from, std::shared_ptr<Building> building,
                                     std::shared_ptr<Json> guest, GuestScreensParts parts,
                                     std::function<void()> onSaved);

    QString title() const;
    // The segment of a status ("active", "deactive", "with_confirm") or of a QR type (0, 1).
    QAbstractButton* statusSegment(int index) const;
    QAbstractButton* qrTypeSegment(int index) const;
    QAbstractButton* timeoutButton() const { return timeout_; }
    QAbstractButton* doneButton() const { return done_; }
    // The chosen segments; -1 when none is.
    int statusChosen() const;
    int qrTypeChosen() const;
    // Takes a picked duration, in milliseconds, as the longest session in whole minutes.
    void setMaximumActivity(std::int64_t milliseconds);
    void saveGuest();

private:
    void drawTimeout();

    std::shared_ptr<Building> building_;
    std::shared_ptr<Json> guest_;
    GuestScreensParts parts_;
    std::function<void()> onSaved_;
    QButtonGroup* status_;
    QButtonGroup* qrType_;
    QAbstractButton* timeout_;
    QAbstractButton* done_;
    bool saving_ = false;
};

} // namespace halvoro
