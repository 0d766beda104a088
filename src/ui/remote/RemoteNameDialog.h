#pragma once

#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <functional>

class QAbstractButton;
class QLineEdit;

namespace halvoro {

// Asks for the name of a new remote: one line in a large right-to-left font holding the
// proposed name; the tick closes the dialog and hands on whatever the line holds, empty too.
class RemoteNameDialog : public BaseDialogStructure {
    Q_OBJECT
public:
    RemoteNameDialog(const QString& name, const QString& title,
                     std::function<void(const QString&)> onDone, const ThemeColors& theme);

    // 90 % of the window's width, at most 500, by 200.
    static QSizeF dialogSize(QSizeF window);
    QRect placement(QSize area) const override;

    QLineEdit* field() const { return field_; }
    QAbstractButton* doneButton() const { return done_; }

private:
    RemoteNameDialog(const QString& title, std::function<void(const QString&)> onDone,
                     const ThemeColors& theme, QLineEdit* field, QAbstractButton* done);

    QLineEdit* field_;
    QAbstractButton* done_;
};

} // namespace halvoro
