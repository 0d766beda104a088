#pragma once

#include <QAbstractButton>
#include <QString>
#include <QWidget>

#include <functional>

namespace halvoro {

class FittedLabel;

// One round outlined key of the keypad: a digit, or the check or backspace icon.
class KeypadButton : public QAbstractButton {
public:
    enum class Kind { Digit, Check, Backspace };
    KeypadButton(Kind kind, const QString& label, std::function<void(const QString&)> onClick,
                 QWidget* parent = nullptr);

    Kind kind() const { return kind_; }
    QSize sizeHint() const override { return {72, 72}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind kind_;
};

// A numeric keypad with a display line, for a code or number of fixed length. It takes the
// computer's keyboard too. `prefix` (e.g. "09" of a mobile number) can never be erased; without
// one the display holds a single blank until the first digit, so the line keeps its height.
class Keypad : public QWidget {
public:
    struct Options {
        std::function<void(const QString&)> onResult = {};
        int maxLength = 4;
        QString prefix = {};
        // A secret (a panel code): the display shows a dot per digit, never the digits.
        bool masked = false;
    };
    explicit Keypad(Options options, QWidget* parent = nullptr);

    const QString& text() const { return text_; }
    // What the display line shows.
    QString displayed() const;
    // The text has reached its length; the check key shows only then.
    bool complete() const { return complete_; }

    // A key of the pad: `digit` is appended while the text is short of its length.
    void setOnClickListener(const QString& digit);
    // Erases the last character, never into the prefix.
    void setOnDeleteListener();
    // Hands a complete text to `onResult`; does nothing before.
    void confirm();

    KeypadButton* key(const QString& label) const;
    KeypadButton* checkKey() const { return check_; }
    KeypadButton* backspaceKey() const { return backspace_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void refresh();

    Options options_;
    QString text_;
    bool complete_ = false;
    FittedLabel* display_;
    KeypadButton* check_;
    KeypadButton* backspace_;
};

} // namespace halvoro
