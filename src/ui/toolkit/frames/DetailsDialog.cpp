/*
 * Shows a notice with one button that closes the dialog and then runs an optional callback.
 * `detailsBody` builds the text and the button, `detailsFrame` sets the header, and `placement`
 * applies this dialog's own size rule in place of the base class's. A failing callback ends in the
 * log, since by then the dialog has done its work.
 */
#include "ui/toolkit/frames/DetailsDialog.h"

#include "core/support/AppLogger.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/frames/MessageBoxParts.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace halvoro {
namespace {

QWidget* detailsBody(const QString& text, const std::function<void()>& onClose,
                     const AppLocalizations& texts, const ThemeColors& theme) {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 0, 16, 16);
    column->addWidget(messageBox::message(text, theme.textColor), 1);
    QPushButton* understand =
        messageBox::button(uiText(texts.understand()), theme.simpleButtonStyle);
    column->addWidget(understand, 0, Qt::AlignHCenter);
    QObject::connect(understand, &QPushButton::clicked, body, [body, onClose] {
        DialogRoute::closeThen(body, [onClose] {
            if (!onClose) return;
            // This runs from a button's click, and Qt does not support exceptions passing through
            // its event loop, so none may leave here. The second handler catches what is not a
            // `std::exception` and has no message to log.
            try {
                onClose();
            } catch (const std::exception& error) {
                AppLogger::d(QStringLiteral("details dialog: onClose failed: ") +
                             QString::fromUtf8(error.what()));
            } catch (...) {
                AppLogger::d(QStringLiteral("details dialog: onClose failed"));
            }
        });
    });
    return body;
}

BaseDialogStructure::Options detailsFrame(const QString& title) {
    BaseDialogStructure::Options options;
    options.title = title;
    // With no cross in the header, the button below is the one control here that leads to
    // `onClose`.
    options.closeButton = false;
    return options;
}

} // namespace

DetailsDialog::DetailsDialog(const QString& title, const QString& text,
                             std::function<void()> onClose, const AppLocalizations& texts,
                             const ThemeColors& theme)
    : BaseDialogStructure(detailsBody(text, onClose, texts, theme), detailsFrame(title), theme) {}

QSizeF DetailsDialog::dialogSize(QSizeF window) {
    // A window 400 wide gives 360; one 1000 wide would give 900 and is held to 500.
    return QSizeF(qMin(0.9 * window.width(), 500.0), 200);
}

QRect DetailsDialog::placement(QSize area) const {
    return placed(area, dialogSize(area));
}

} // namespace halvoro
