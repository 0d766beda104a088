#include "ui/maintenance/LogDialog.h"

#include "core/model/item/Item.h"
#include "core/support/JsonRead.h"
#include "core/support/l10n/AppLocalizations.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/EmptyListHint.h"

#include <QListWidget>
#include <QVBoxLayout>

namespace halvoro {
namespace {

QString valueText(const Json& value) {
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(value.dump());
}

QListWidget* listOf(const std::shared_ptr<Item>& item, const ThemeColors& theme) {
    auto* list = new QListWidget;
    list->setFrameShape(QFrame::NoFrame);
    list->setStyleSheet(
        QStringLiteral("QListWidget { background: transparent; color: %1; font-size: 16px; }"
                       "QListWidget::item { padding: 6px; }")
            .arg(cssColor(theme.textColor)));
    const std::vector<LogTag> tags = item ? item->logTags() : std::vector<LogTag>();
    if (item)
        for (auto entry = item->logs.rbegin(); entry != item->logs.rend(); ++entry)
            list->addItem(LogDialog::entryLine(*entry, tags));
    return list;
}

// The entries, or what an empty log says instead, in the middle and clear of the frame.
QWidget* logBody(QListWidget* list, const ThemeColors& theme, const AppLocalizations& texts) {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(list);
    if (list->count() == 0) {
        list->hide();
        column->addWidget(emptyListHint(uiText(texts.noLogs()), theme), 1);
    }
    return body;
}

BaseDialogStructure::Options logDialogFrame(const std::shared_ptr<Item>& item,
                                            const AppLocalizations& texts) {
    BaseDialogStructure::Options options;
    options.title =
        uiText(texts.history()) +
        (item ? QStringLiteral(" - ") + QString::fromStdString(item->name()) : QString());
    options.portraitSize = QSizeF(500, 0);
    options.landscapeSize = QSizeF(500, 0);
    return options;
}

} // namespace

LogDialog::LogDialog(const std::shared_ptr<Item>& item, const ThemeColors& theme,
                     const Language& language)
    : BaseDialogStructure(logBody(listOf(item, theme), theme, AppLocalizations(language)),
                          logDialogFrame(item, AppLocalizations(language)), theme),
      list_(content()->findChild<QListWidget*>()) {}

QString LogDialog::entryLine(const Json& entry, const std::vector<LogTag>& tags) {
    QStringList parts;
    if (const Json* stamp = json::find(entry, "t")) parts << valueText(*stamp);
    for (const LogTag& tag : tags) {
        const Json* value = json::find(entry, tag.key);
        if (!value) continue;
        const auto label =
            tag.labels.find(value->is_string() ? value->get<std::string>() : value->dump());
        parts << QString::fromStdString(tag.title) + QStringLiteral(": ") +
                     (label != tag.labels.end() ? QString::fromStdString(label->second.text)
                                                : valueText(*value));
    }
    return parts.join(QStringLiteral("    "));
}

} // namespace halvoro
