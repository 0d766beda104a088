/*
 * Builds the window around a form: openDialog() asks the form for its size, frame, title and
 * header controls, and puts all of them under one QDialog. That dialog owns the form through its
 * layout and deletes it on closing.
 */
#include "ui/toolkit/DialogForm.h"

#include "ui/toolkit/FittedLabel.h"

#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace halvoro {

void DialogForm::closeDialog() {
    // window() is the topmost ancestor, which is the form itself when it has no parent.
    window()->close();
}

QDialog* openDialog(QWidget* parent, DialogForm* form) {
    auto* dialog = new QDialog(parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* column = new QVBoxLayout(dialog);
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QSizeF screenSize = screen ? QSizeF(screen->size()) : QSizeF(1280, 800);
    dialog->resize(form->dialogSize(screenSize).toSize());
    if (!form->framed()) {
        column->setContentsMargins(10, 10, 10, 10);
        column->addWidget(form);
        dialog->open();
        return dialog;
    }
    auto* header = new QHBoxLayout;
    auto* close = new QToolButton(dialog);
    close->setText(QStringLiteral("✕"));
    close->setAutoRaise(true);
    close->setFixedSize(30, 30);
    QObject::connect(close, &QToolButton::clicked, dialog, &QDialog::reject);
    header->addWidget(close);
    const QString title = form->title();
    auto* titleLabel = new FittedLabel(title.isEmpty() ? QStringLiteral(" ") : title, 20, dialog);
    titleLabel->setContentsMargins(15, 15, 15, 15);
    header->addWidget(titleLabel, 1);
    for (QWidget* control : form->leftBar())
        header->addWidget(control);
    // The header layout has no parent widget before this call, which makes the leftBar() controls
    // children of the dialog.
    column->addLayout(header);
    column->addWidget(form, 1);
    dialog->open();
    return dialog;
}

} // namespace halvoro
