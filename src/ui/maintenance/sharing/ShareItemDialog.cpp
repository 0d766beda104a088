/*
 * Finds the share code of a building's offer once, when the dialog is built, and shows it as a
 * picture and as the label of a copy button. The dialog listens to no change of the offers, so it
 * keeps the code it started with.
 */
#include "ui/maintenance/sharing/ShareItemDialog.h"

#include "core/services/sharing/ItemShareController.h"
#include "ui/maintenance/sharing/SharingWidgets.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/IconTextButton.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"
#include "ui/toolkit/pictures/QrCodeView.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QLabel>
#include <QVBoxLayout>

namespace halvoro {

ShareItemDialog::ShareItemDialog(std::int64_t buildingId, SharingScreensParts parts)
    : parts_(parts) {
    // The code is copied out of the offer, so nothing here points into the controller's list
    // afterwards. It has to be known before the QR view and the button are made, as both take it
    // when constructed. Without an offer for the building it stays empty.
    for (const ShareOffer& offer : parts_.sharing.offers)
        if (offer.buildingId == buildingId) code_ = QString::fromStdString(offer.code);
    const ThemeColors& theme = parts_.theme;
    // Square modules on white, readable by any scanner whatever the theme.
    qr_ = new QrCodeView(code_, 220);
    auto* copy = new IconTextButton(symbolIcon(Symbol::Copy, theme.textColor, 22), code_);
    copy->setObjectName(QStringLiteral("copyCode"));
    copy->setIconSize(QSize(22, 22));
    copy->setCursor(Qt::PointingHandCursor);
    copy->setStyleSheet(QStringLiteral("QPushButton { font-size: 18px; }"));
    theme.simpleButtonStyle.applyTo(*copy);
    connect(copy, &QPushButton::clicked, this, [this] { copyShareCode(code_, parts_); });
    copy_ = copy;
    QLabel* hint = sharingLabel(
        QStringLiteral("جهت به اشتراک گذاشتن آیتم ها ، QR کد را در ساختمان مقصد اسکن نمایید یا کد "
                       "فوق را در ساختمان مقصد کپی کنید"),
        theme, 14);
    hint->setAlignment(Qt::AlignCenter);

    // The widgets above are made without a parent; adding them to this layout makes them children
    // of the dialog, which then deletes them.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 4, 12, 12);
    column->setSpacing(12);
    column->addWidget(qr_, 0, Qt::AlignHCenter);
    column->addWidget(copy_);
    column->addWidget(hint);
}

ShareItemDialog* ShareItemDialog::open(QWidget* from, std::int64_t buildingId,
                                       SharingScreensParts parts) {
    auto* dialog = new ShareItemDialog(buildingId, parts);
    DialogRoute::open(
        from, new AutoHeightDialog(
                  dialog, textIn(parts.language, "اشتراک گذاری وضعیت آیتم ها", "Share Item State"),
                  300, {}, parts.theme));
    return dialog;
}

} // namespace halvoro
