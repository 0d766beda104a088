/*
 * Builds the icon buttons that settings tabs put in their header, each returned without a parent
 * for the caller to place. The help button goes through settingsBarButton(), while the refresh
 * button is a TurningIconButton driven by the caller's animation.
 */
#include "ui/buildingsettings/SettingsBarButtons.h"

#include "ui/buildingsettings/BuildingSettingsDialog.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/controls/TurningIconButton.h"
#include "ui/toolkit/pictures/ToolIcons.h"

#include <QToolButton>

namespace halvoro::settings {

QToolButton* settingsBarButton(const QIcon& icon, const QString& name, int side) {
    auto* button = new QToolButton;
    button->setAutoRaise(true);
    button->setIcon(icon);
    button->setIconSize(QSize(side, side));
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QToolButton* settingsRefreshButton(QVariantAnimation* turn, const QColor& ink,
                                   const QString& name) {
    auto* button = new TurningIconButton(toolIcon(ToolIcons::refresh, ink, 30), 30, turn);
    button->setObjectName(name);
    return button;
}

QToolButton* settingsHelpButton(BuildingSettingsDialog& dialog, const char* tag) {
    auto* help = settingsBarButton(toolIcon(ToolIcons::help, dialog.parts().theme.textColor, 30),
                                   QStringLiteral("help"));
    // `tag` is captured as a bare pointer, so it must outlive the button, as a string literal
    // does. With `dialog` as context the connection ends with the dialog.
    QObject::connect(help, &QToolButton::clicked, &dialog, [&dialog, tag] {
        if (dialog.parts().showHelp) dialog.parts().showHelp(tag);
    });
    return help;
}

} // namespace halvoro::settings
