/*
 * Collects a number digit by digit from drawn keys or the computer's keyboard. Both ways end in
 * the same three methods, for adding a digit, erasing one and confirming, so the rules on length
 * and prefix hold for either. A digit or an erasure changes text_ and then calls refresh(), which
 * derives from it the completeness, the display line and whether the check key shows. The real
 * digits stay in text_ even when the display shows dots.
 */
#include "ui/toolkit/controls/Keypad.h"

#include "ui/toolkit/controls/FittedLabel.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace halvoro {

namespace {

// The placeholder that keeps an empty display line from collapsing.
const QString kBlank = QStringLiteral(" ");

// The points are fractions of the icon's square, so the mark scales with the key; pen and brush
// are the caller's.
void paintCheck(QPainter& painter, const QRectF& icon) {
    QPainterPath path;
    path.moveTo(icon.left() + icon.width() * 0.18, icon.top() + icon.height() * 0.52);
    path.lineTo(icon.left() + icon.width() * 0.40, icon.top() + icon.height() * 0.74);
    path.lineTo(icon.left() + icon.width() * 0.84, icon.top() + icon.height() * 0.28);
    painter.drawPath(path);
}

void paintBackspace(QPainter& painter, const QRectF& icon) {
    const double w = icon.width();
    const double h = icon.height();
    const double x = icon.left();
    const double y = icon.top();
    QPainterPath outline;
    outline.moveTo(x + w * 0.08, y + h * 0.5);
    outline.lineTo(x + w * 0.32, y + h * 0.22);
    outline.lineTo(x + w * 0.92, y + h * 0.22);
    outline.lineTo(x + w * 0.92, y + h * 0.78);
    outline.lineTo(x + w * 0.32, y + h * 0.78);
    outline.closeSubpath();
    painter.drawPath(outline);
    painter.drawLine(QPointF(x + w * 0.48, y + h * 0.36), QPointF(x + w * 0.74, y + h * 0.64));
    painter.drawLine(QPointF(x + w * 0.74, y + h * 0.36), QPointF(x + w * 0.48, y + h * 0.64));
}

} // namespace

KeypadButton::KeypadButton(Kind kind, const QString& label,
                           std::function<void(const QString&)> onClick, QWidget* parent)
    : QAbstractButton(parent), kind_(kind) {
    setText(label);
    // Keys take no focus, so after a click typing still reaches the keypad.
    setFocusPolicy(Qt::NoFocus);
    setMinimumSize(36, 36);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The label is the argument: a digit key hands over its digit, while the icon keys hand over
    // an empty text that their handlers ignore.
    connect(this, &QAbstractButton::clicked, this, [this, onClick] { onClick(text()); });
}

void KeypadButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The circle is at most 72 across and everything in it scales along: at 36 the digit is 14
    // pixels high, the icon 17 and its stroke 1.5.
    const double side = std::min({72.0, double(width()), double(height())});
    const QRectF circle(QPointF((width() - side) / 2, (height() - side) / 2), QSizeF(side, side));
    const QColor ink = palette().color(QPalette::WindowText);
    if (isDown()) painter.setBrush(QColor(ink.red(), ink.green(), ink.blue(), 40));
    painter.setPen(QPen(ink, 1.5));
    // Drawn one pixel inside, so the outline's 1.5 wide stroke is not cut at the widget's edge.
    painter.drawEllipse(circle.adjusted(1, 1, -1, -1));
    if (kind_ == Kind::Digit) {
        QFont digitFont = font();
        digitFont.setPixelSize(static_cast<int>(28 * side / 72));
        digitFont.setWeight(QFont::DemiBold);
        painter.setFont(digitFont);
        painter.drawText(circle, Qt::AlignCenter, text());
        return;
    }
    const double iconSide = 34 * side / 72;
    const QRectF icon(circle.center() - QPointF(iconSide / 2, iconSide / 2),
                      QSizeF(iconSide, iconSide));
    // Without this a key held down would fill its icon's path with the pressed tint as well.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ink, 3 * side / 72, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (kind_ == Kind::Check)
        paintCheck(painter, icon);
    else
        paintBackspace(painter, icon);
}

// options_ is declared before text_ in the class and so is set first; text_ is built from the
// moved-in options, not from the emptied parameter.
Keypad::Keypad(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)),
      text_(options_.prefix.isEmpty() ? kBlank : options_.prefix) {
    // Keys read as on a phone in every language.
    setLayoutDirection(Qt::LeftToRight);
    setFocusPolicy(Qt::StrongFocus);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addStretch(5);
    display_ = new FittedLabel(text_, 20, this);
    column->addWidget(display_);
    column->addStretch(5);
    column->addStretch(5);
    auto* keys = new QGridLayout;
    keys->setSpacing(0);
    column->addLayout(keys, 100);
    column->addStretch(5);

    const auto onDigit = [this](const QString& digit) { setOnClickListener(digit); };
    // Keys stand in rows 0, 2, 4 and 6 of the grid. The odd rows stay empty and, with stretch 5
    // against 30, make the gaps.
    const QString rows[3][3] = {{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            keys->addWidget(
                new KeypadButton(KeypadButton::Kind::Digit, rows[row][col], onDigit, this), row * 2,
                col);
    check_ = new KeypadButton(
        KeypadButton::Kind::Check, {}, [this](const QString&) { confirm(); }, this);
    backspace_ = new KeypadButton(
        KeypadButton::Kind::Backspace, {}, [this](const QString&) { setOnDeleteListener(); }, this);
    keys->addWidget(check_, 6, 0);
    keys->addWidget(new KeypadButton(KeypadButton::Kind::Digit, "0", onDigit, this), 6, 1);
    keys->addWidget(backspace_, 6, 2);
    for (int row = 0; row < 7; ++row)
        keys->setRowStretch(row, row % 2 == 0 ? 30 : 5);
    // The check key keeps its cell while hidden, so the grid does not move.
    QSizePolicy keepSpace = check_->sizePolicy();
    keepSpace.setRetainSizeWhenHidden(true);
    check_->setSizePolicy(keepSpace);
    // Last, because it uses both display_ and check_; it also hides the check key unless the
    // prefix alone is complete.
    refresh();
}

KeypadButton* Keypad::key(const QString& label) const {
    // Only digit keys are compared, so an empty label does not find an icon key; an unknown label
    // gives null.
    for (auto* button : findChildren<KeypadButton*>())
        if (button->kind() == KeypadButton::Kind::Digit && button->text() == label) return button;
    return nullptr;
}

void Keypad::setOnClickListener(const QString& digit) {
    // The length counts the prefix: with "09" and a maxLength of 11, nine more digits fit and a
    // further one is ignored.
    if (text_.size() < options_.maxLength) {
        // Drops the placeholder, so the first digit turns " " into "1" and not " 1".
        text_.remove(QLatin1Char(' '));
        text_ += digit;
    }
    refresh();
}

void Keypad::setOnDeleteListener() {
    // With the prefix "09", "0912" shrinks to "091" and "09" and then stays.
    if (text_.isEmpty() || text_.size() <= options_.prefix.size()) return;
    text_.chop(1);
    refresh();
}

void Keypad::confirm() {
    // The Enter key gets here at any time, also while the check key is hidden, so completeness is
    // tested again. The result includes the prefix and is never masked, and text_ is kept
    // afterwards.
    if (complete_ && options_.onResult) options_.onResult(text_);
}

void Keypad::refresh() {
    // The placeholder blank is not an entry, even when one character would complete the text.
    const bool placeholder = options_.prefix.isEmpty() && text_ == kBlank;
    complete_ = text_.size() == options_.maxLength && !placeholder;
    // A masked prefix turns into dots too, one for each character; the placeholder stays a blank,
    // or it would look like an entered digit.
    display_->setText(options_.masked && !placeholder ? QString(text_.size(), QChar(0x2022))
                                                      : text_);
    check_->setVisible(complete_);
}

QString Keypad::displayed() const {
    return display_->text();
}

void Keypad::keyPressEvent(QKeyEvent* event) {
    // A key held down counts once; its repeats go to the base class.
    if (event->isAutoRepeat()) return QWidget::keyPressEvent(event);
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        setOnDeleteListener();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // An early Enter is consumed all the same and does not travel on to the parent.
        confirm();
        return;
    default:
        break;
    }
    const QString typed = event->text();
    // Compares the typed character, so the number row and the number pad both work. Digits of
    // other scripts are not taken and go to the base class.
    if (typed.size() == 1 && typed[0] >= QLatin1Char('0') && typed[0] <= QLatin1Char('9')) {
        setOnClickListener(typed);
        return;
    }
    QWidget::keyPressEvent(event);
}

void Keypad::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Lets the user type at once, without clicking the keypad first.
    setFocus(Qt::OtherFocusReason);
}

} // namespace halvoro
