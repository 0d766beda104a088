/*
 * Puts a form into a dialog and opens it over the window it was asked from. `openDialog` asks the
 * form for its size once, then wraps it either in the plain surface defined here or in the
 * standard frame with a header. The form later ends the dialog through `closeDialog`, which works
 * whether or not a route holds it.
 */
#include "ui/toolkit/frames/DialogForm.h"

#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"
#include "ui/toolkit/frames/DialogRoute.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace halvoro {

namespace {

// The plain dialog surface: the form's own size, centred, on a rounded panel of the theme's
// dialog background.
class PlainDialogSurface : public DialogFrame {
public:
    PlainDialogSurface(DialogForm* form, QSizeF size, QColor fill)
        : size_(size), fill_(std::move(fill)) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(10, 10, 10, 10);
        column->addWidget(form);
    }
    QRect placement(QSize area) const override {
        // Bounded by the whole window, with no margins taken off, so a large form may reach the
        // window's edges.
        const QSize own = size_.toSize().boundedTo(area);
        return centredIn(area, own);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill_);
        painter.drawRoundedRect(QRectF(rect()), 12, 12);
    }

private:
    QSizeF size_;
    QColor fill_;
};

} // namespace

QWidget* withTrailingGap(QWidget* control, int gap) {
    // The holder takes the control's present parent, and adding the control to the row then moves
    // it into the holder. The caller must place the holder, not the control.
    auto* holder = new QWidget(control->parentWidget());
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(control);
    row->addSpacing(gap);
    return holder;
}

void DialogForm::closeDialog() {
    // A false answer means no route was closed, so the form closes as a widget of its own.
    if (!DialogRoute::closeEnclosing(this)) close();
}

DialogRoute* openDialog(QWidget* from, DialogForm* form, const ThemeColors& theme,
                        bool closesOnTapOutside) {
    // Measured against the top-level window, not `from` itself, which may be a small button. The
    // size is fixed from here on: later window changes can cut it but do not ask the form again.
    const QSizeF size = form->dialogSize(QSizeF(from->window()->size()));
    const DialogRoute::Options route{.barrierDismissible = closesOnTapOutside};
    if (!form->framed())
        return DialogRoute::open(from, new PlainDialogSurface(form, size, theme.dialogBackground),
                                 route);
    BaseDialogStructure::Options options;
    options.title = form->title();
    options.leftBar = form->leftBar();
    options.portraitSize = size;
    options.landscapeSize = size;
    return DialogRoute::open(from, new BaseDialogStructure(form, options, theme), route);
}

} // namespace halvoro
