#pragma once

#include <QString>

#include <cstdint>

class QFrame;
class QLabel;

namespace halvoro {

struct ThemeColors;

// What the wallet's dialogs share of their look. Their words are Persian in every language.
// An amount with its currency, no digit grouping.
QString walletMoney(std::int64_t amount);
// A bold line of `pixelSize`.
QLabel* walletBold(const QString& text, int pixelSize);
// A line at the start of the line in the window's direction, whatever the direction of its own
// text (a date is all digits).
QLabel* walletLine(const QString& text);
// The outlined card that holds a balance or a transaction.
QFrame* walletCard(const ThemeColors& theme);

} // namespace halvoro
