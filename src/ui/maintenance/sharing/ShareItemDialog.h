#pragma once

#include "ui/maintenance/sharing/SharingScreens.h"

#include <QWidget>

#include <cstdint>

class QAbstractButton;

namespace halvoro {

class QrCodeView;

// A building's pending offer as a QR code of its share code, with a button that copies the code
// and a line saying how the destination building takes it.
class ShareItemDialog : public QWidget {
    Q_OBJECT
public:
    // Opened only while the building has an offer.
    ShareItemDialog(std::int64_t buildingId, SharingScreensParts parts);
    static ShareItemDialog* open(QWidget* from, std::int64_t buildingId, SharingScreensParts parts);

    const QString& code() const { return code_; }
    QrCodeView* qrCode() const { return qr_; }
    QAbstractButton* copyButton() const { return copy_; }

private:
    SharingScreensParts parts_;
    QString code_;
    QrCodeView* qr_;
    QAbstractButton* copy_;
};

} // namespace halvoro
