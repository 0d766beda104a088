#pragma once

#include <QIcon>
#include <QString>

class QColor;
class QToolButton;
class QVariantAnimation;

namespace halvoro::settings {

class BuildingSettingsDialog;

// A header control of a settings tab: a flat 30-pixel icon button.
QToolButton* settingsBarButton(const QIcon& icon, const QString& name, int side = 30);
// A tab's refresh button: its icon turns once on `turn` at each press.
QToolButton* settingsRefreshButton(QVariantAnimation* turn, const QColor& ink, const QString& name);
// The help button of a tab, opening the help pages of `tag`.
QToolButton* settingsHelpButton(BuildingSettingsDialog& dialog, const char* tag);

} // namespace halvoro::settings
