#pragma once

#include "core/support/Snackbar.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

class QLabel;

namespace halvoro {

// The short messages of the core's `Snackbar`: a floating dark card 10 from the window's left
// and right edges and 20 above its bottom, white text at the reading start, shown for
// `Snackbar::kShownMs`. A newer message replaces the one shown and starts the time again. It
// floats above the dialogs over the window and takes no input.
class SnackbarToast : public QWidget {
    Q_OBJECT
public:
    // The band at the window's bottom that a toast of one line covers; a page keeps what must
    // stay readable (an error line under a field) above it.
    static constexpr int kClearBand = 72;

    explicit SnackbarToast(QWidget& window);

    // Shows `text` once the current event is done (a caller may be making a page).
    void showMessage(const QString& text);
    // Shows every message of `snackbar` from now on, while both exist.
    void follow(const Snackbar& snackbar);

    QString text() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void place();

    QPointer<QWidget> window_;
    QLabel* label_;
    QTimer hideTimer_;
};

} // namespace halvoro
