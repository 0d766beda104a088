#pragma once

#include "core/model/item/LogTag.h"
#include "core/support/Json.h"
#include "core/support/l10n/Language.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <memory>
#include <vector>

class QListWidget;

namespace halvoro {

class Item;

// The history of one item's logged values: one line per entry of the item's logs, newest first,
// with the entry's time and each logged quantity by its caption.
class LogDialog : public BaseDialogStructure {
    Q_OBJECT
public:
    LogDialog(const std::shared_ptr<Item>& item, const ThemeColors& theme,
              const Language& language);

    // "<t>  <caption>: <label or value>  ..." of one log entry.
    static QString entryLine(const Json& entry, const std::vector<LogTag>& tags);

    QListWidget* list() const { return list_; }

private:
    QListWidget* list_;
};

} // namespace halvoro
