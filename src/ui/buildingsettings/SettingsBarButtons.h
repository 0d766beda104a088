#pragma once

#include <QIcon>
#include <QString>

class QToolButton;

namespace halvoro::settings {

class BuildingSettingsDialog;

// A header control of a settings tab: a flat 30-pixel icon button.
QToolButton* settingsBarButton(const QIcon& icon, const QString& name, int side = 30);
// The help button of a tab, opening the help pages of `tag`.
QToolButton* settingsHelpButton(BuildingSettingsDialog& dialog, const char* tag);

} // namespace halvoro::settings
