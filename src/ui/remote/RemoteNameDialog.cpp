/*
 * Builds a dialog around a single line of text and passes that text on when the tick is pressed.
 * The public constructor makes the line and the tick, and the private one places them in the body
 * and the left bar and connects them. The text is not checked or trimmed on the way.
 */
#include "ui/remote/RemoteNameDialog.h"

#include "ui/remote/RemoteDialogParts.h"
#include "ui/shell/ThemeManager.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace halvoro {

namespace {

constexpr int kRemoteNameFontSize = 30;

QLineEdit* remoteNameField(const QString& name) {
    auto* field = new QLineEdit(name);
    field->setLayoutDirection(Qt::RightToLeft);
    QFont font = field->font();
    font.setPixelSize(kRemoteNameFontSize);
    field->setFont(font);
    return field;
}

QWidget* remoteNameBody(QLineEdit* field) {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(12, 0, 12, 8);
    column->addWidget(field);
    column->addStretch(1);
    return body;
}

BaseDialogStructure::Options remoteNameFrame(const QString& title, QAbstractButton* done) {
    BaseDialogStructure::Options options;
    options.title = title;
    options.leftBar = {done};
    return options;
}

} // namespace

// Delegates so that the field and the tick exist before the base class is built: the private
// constructor needs the same two pointers for the base class's arguments and for its own members.
RemoteNameDialog::RemoteNameDialog(const QString& name, const QString& title,
                                   std::function<void(const QString&)> onDone,
                                   const ThemeColors& theme)
    : RemoteNameDialog(title, std::move(onDone), theme, remoteNameField(name), tickButton(theme)) {}

RemoteNameDialog::RemoteNameDialog(const QString& title, std::function<void(const QString&)> onDone,
                                   const ThemeColors& theme, QLineEdit* field,
                                   QAbstractButton* done)
    : BaseDialogStructure(remoteNameBody(field), remoteNameFrame(title, done), theme),
      field_(field), done_(done) {
    connect(done_, &QAbstractButton::clicked, this, [this, onDone = std::move(onDone)] {
        // The text is copied at the press, while the field still exists; the callback then works
        // from that copy after the dialog has closed.
        DialogRoute::closeThen(this, [onDone, name = field_->text()] {
            if (onDone) onDone(name);
        });
    });
}

QSizeF RemoteNameDialog::dialogSize(QSizeF window) {
    // A window 400 wide gives 360; one 1000 wide would give 900 and is held to 500. The height
    // stays 200 whatever the window's.
    return {std::min(0.9 * window.width(), 500.0), 200};
}

QRect RemoteNameDialog::placement(QSize area) const {
    return placed(area, dialogSize(area));
}

} // namespace halvoro
