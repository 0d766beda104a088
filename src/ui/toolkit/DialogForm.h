#pragma once

#include <QList>
#include <QSizeF>
#include <QString>
#include <QWidget>

class QDialog;

namespace halvoro {

// The body of a dialog that asks for something. It closes the dialog holding it before it hands
// its answer on, so a receiver may open the next dialog at once; closing the dialog any other way
// hands nothing on.
class DialogForm : public QWidget {
public:
    using QWidget::QWidget;

    virtual QString title() const = 0;
    // The frame's width and height on a screen of `screen`, in either orientation.
    virtual QSizeF dialogSize(const QSizeF& screen) const = 0;
    // Controls at the end of the frame's header; the frame takes them over.
    virtual QList<QWidget*> leftBar() { return {}; }
    // False for a form shown on a plain rounded surface without the header.
    virtual bool framed() const { return true; }

protected:
    // Closes the dialog holding this form, or the form itself when it is shown alone.
    void closeDialog();
};

// Shows `form` (framed with its title and a close button when it asks for the frame) in a
// window-modal dialog over `parent` and returns at once; the dialog and the form go when it closes.
QDialog* openDialog(QWidget* parent, DialogForm* form);

} // namespace halvoro
