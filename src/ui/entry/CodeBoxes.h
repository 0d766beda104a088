#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QLineEdit;

namespace halvoro {

// A one-time code typed into a row of boxes, one digit each, always read left to right. The
// digits fill from the first box: a typed digit lands in the next empty box and the focus moves
// on, backspace takes the last digit back, a paste fills from the next empty box; anything but a
// digit is dropped. Focus given to any box goes to the box that takes the next digit.
class CodeBoxes : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBoxSide = 56;
    static constexpr int kRowWidth = 400;

    explicit CodeBoxes(int length, QWidget* parent = nullptr)
        : CodeBoxes(length, kRowWidth, parent) {}
    // The boxes spread over `rowWidth` instead.
    CodeBoxes(int length, int rowWidth, QWidget* parent = nullptr);

    QString text() const { return digits_; }
    int length() const { return int(boxes_.size()); }
    const QList<QLineEdit*>& boxes() const { return boxes_; }
    // Empties every box; the focus, when in the row, goes back to the first.
    void clear();
    // Shows the digits of `text`, up to the number of boxes, as the code; tells nothing.
    void setText(const QString& text);
    // Gives the focus to the box that takes the next digit.
    void focusNext();

Q_SIGNALS:
    // The user changed the code.
    void textEdited(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void append(const QString& typed);
    void removeLast();
    void display(const QString& digits);
    QLineEdit* nextBox() const;

    QList<QLineEdit*> boxes_;
    QString digits_;
};

} // namespace halvoro
