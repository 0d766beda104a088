/*
 * Keeps a run of digits in one string and mirrors it into a row of one-character line edits. An
 * event filter on every box takes its keys, pastes and committed input method text in place of the
 * box's own editing, and hands them to append or removeLast. Both of these rewrite the row through
 * display, move the focus and then emit textEdited. clear and setText go through display as well,
 * but emit nothing.
 */
#include "ui/entry/CodeBoxes.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>

namespace halvoro {

CodeBoxes::CodeBoxes(int length, int rowWidth, QWidget* parent) : QWidget(parent) {
    // Digits of a code read left to right in every language.
    setLayoutDirection(Qt::LeftToRight);
    setFixedSize(rowWidth, kBoxSide);
    setFocusPolicy(Qt::StrongFocus);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // The width the boxes leave over is shared among the gaps: six boxes of 56 in 400 leave 64, so
    // each of the five gaps gets 12 and the remainder is dropped. A single box has no gap, and the
    // test keeps the division from being by zero.
    row->setSpacing(length > 1 ? (rowWidth - length * kBoxSide) / (length - 1) : 0);
    for (int i = 0; i < length; ++i) {
        auto* box = new QLineEdit;
        box->setObjectName(QStringLiteral("codeBox"));
        box->setFixedSize(kBoxSide, kBoxSide);
        box->setAlignment(Qt::AlignCenter);
        box->setMaxLength(1);
        box->setInputMethodHints(Qt::ImhDigitsOnly);
        box->setContextMenuPolicy(Qt::NoContextMenu);
        box->installEventFilter(this);
        row->addWidget(box);
        boxes_.append(box);
    }
    setFocusProxy(boxes_.isEmpty() ? nullptr : boxes_.front());
}

void CodeBoxes::clear() {
    // A row without the focus does not take it from another widget when code clears it.
    const bool focused = isAncestorOf(QApplication::focusWidget());
    display({});
    if (focused) focusNext();
}

void CodeBoxes::setText(const QString& text) {
    QString digits;
    for (const QChar c : text)
        if (c >= u'0' && c <= u'9' && digits.size() < boxes_.size()) digits += c;
    if (digits != digits_) display(digits);
}

void CodeBoxes::focusNext() {
    if (QLineEdit* box = nextBox()) box->setFocus();
}

QLineEdit* CodeBoxes::nextBox() const {
    if (boxes_.isEmpty()) return nullptr;
    // With three digits in, index 3 is next; a full row stays on its last box.
    return boxes_[std::min(int(digits_.size()), int(boxes_.size()) - 1)];
}

void CodeBoxes::display(const QString& digits) {
    digits_ = digits;
    for (int i = 0; i < boxes_.size(); ++i)
        boxes_[i]->setText(i < digits_.size() ? QString(digits_[i]) : QString());
    // The proxy follows the digits, so focus given to the row as a whole lands on the right box
    // too.
    setFocusProxy(nextBox());
}

void CodeBoxes::append(const QString& typed) {
    QString digits = digits_;
    for (const QChar c : typed)
        if (c >= u'0' && c <= u'9' && digits.size() < boxes_.size()) digits += c;
    // Text without a usable digit, or a row already full, changes nothing and emits nothing.
    if (digits == digits_) return;
    display(digits);
    focusNext();
    Q_EMIT textEdited(digits_);
}

void CodeBoxes::removeLast() {
    if (digits_.isEmpty()) return;
    display(digits_.chopped(1));
    focusNext();
    Q_EMIT textEdited(digits_);
}

bool CodeBoxes::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box || !boxes_.contains(box)) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    // focusNext raises a second FocusIn, this time for the next box itself, so the test below
    // fails and the redirection ends there.
    case QEvent::FocusIn:
        // A click on any box types into the next one: the digits stay one run.
        if (box != nextBox()) focusNext();
        return false;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Paste)) {
            append(QApplication::clipboard()->text());
            return true;
        }
        if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete) {
            removeLast();
            return true;
        }
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ||
            key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
            key->key() == Qt::Key_Escape)
            return false;
        // Digits (Persian and Arabic ones too) are taken; any other key is dropped.
        QString typed;
        // A Persian ۴ becomes a plain 4 here, because append takes only the characters 0 to 9.
        for (const QChar c : key->text())
            if (c.isDigit()) typed += QChar(u'0' + c.digitValue());
        append(typed);
        return true;
    }
    case QEvent::InputMethod: {
        const auto* input = static_cast<QInputMethodEvent*>(event);
        append(input->commitString());
        return true;
    }
    default:
        return false;
    }
}

} // namespace halvoro
