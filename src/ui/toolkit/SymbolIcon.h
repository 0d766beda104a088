#pragma once

#include <QColor>
#include <QIcon>

#include <functional>

class QToolButton;

namespace halvoro {

// The toolkit's line symbols, drawn in one colour at any size.
enum class Symbol { Edit, Assignment, Share, Refresh, Add, Delete, Help, Backup, Apps };

QIcon symbolIcon(Symbol symbol, const QColor& colour, int size);

// A flat header button showing `symbol` at `size` that runs `action` when pressed.
QToolButton* symbolButton(Symbol symbol, const QColor& colour, int size,
                          std::function<void()> action);

} // namespace halvoro
