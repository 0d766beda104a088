/*
 * Makes the amount text, the labels and the outlined card of the wallet's dialogs; the widgets
 * come without a parent, so the caller has to place them in a layout or own them.
 */
#include "ui/dashboard/wallet/WalletLook.h"

#include "ui/shell/ThemeManager.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>

namespace halvoro {

QString walletMoney(std::int64_t amount) {
    return QString::number(amount) + QStringLiteral(" تومان");
}

QLabel* walletBold(const QString& text, int pixelSize) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(true);
    label->setFont(font);
    return label;
}

QLabel* walletLine(const QString& text) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    // AlignAbsolute stops Qt from mirroring the side by the label's own direction.
    label->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter |
                        (QGuiApplication::isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft));
    return label;
}

QFrame* walletCard(const ThemeColors& theme) {
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("walletCard"));
    // The selector by object name keeps the border off the labels inside, since a QLabel is a
    // QFrame too.
    card->setStyleSheet(QStringLiteral("#walletCard { background: %1; border: 1px solid %2; "
                                       "border-radius: 10px; }")
                            .arg(cssColor(theme.fieldBackground), cssColor(theme.outline)));
    return card;
}

} // namespace halvoro
