#pragma once

#include <QList>
#include <QSizeF>
#include <QString>
#include <QWidget>

namespace halvoro {

class DialogRoute;
struct ThemeColors;

// The body of a dialog that asks for something. It closes the dialog holding it before it hands
// its answer on, so a receiver may open the next dialog at once; closing the dialog any other way
// hands nothing on.
class DialogForm : public QWidget {
public:
    using QWidget::QWidget;

    virtual QString title() const = 0;
    // The frame's width and height in a window of `window`, in either orientation.
    virtual QSizeF dialogSize(const QSizeF& window) const = 0;
    // Controls at the end of the frame's header; the frame takes them over.
    virtual QList<QWidget*> leftBar() { return {}; }
    // False for a form shown on a plain rounded surface without the header.
    virtual bool framed() const { return true; }

protected:
    // Closes the dialog holding this form, or the form itself when it is shown alone.
    void closeDialog();
};

// `control` followed by a gap of `gap`, for the end of a header, so it keeps off the outline.
QWidget* withTrailingGap(QWidget* control, int gap = 10);

// Opens `form` over the window of `from` and returns at once: in the dialog frame with its title,
// close button and left bar when it asks for the frame, else on a plain surface with corners of
// 12. The route owns the form and goes when it closes. Without `closesOnTapOutside` only the
// form's own controls and Escape close it.
DialogRoute* openDialog(QWidget* from, DialogForm* form, const ThemeColors& theme,
                        bool closesOnTapOutside = true);

} // namespace halvoro
