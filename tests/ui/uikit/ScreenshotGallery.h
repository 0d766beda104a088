#pragma once

#include "core/support/l10n/AppLocalizations.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace halvoro::test {

// Pictures of widgets as each language lays them out, for a person to look at:
// <build>/screenshots/<name>-<fa|en|ar>.png. For each language the application takes its font
// and layout direction, the widget is made with that language's texts, shown offscreen at
// `size` and grabbed; the application's language is set back afterwards.
class ScreenshotGallery {
public:
    using WidgetMaker = std::function<QWidget*(const AppLocalizations& texts)>;
    // Opens a dialog over `window` (a plain page of the gallery's).
    using DialogOpener = std::function<void(const AppLocalizations& texts, QWidget* window)>;

    static QString folder();
    // The pictures written, fa, en and ar.
    static QStringList shoot(const QString& name, QSize size, const WidgetMaker& make);
    // The topmost dialog route over a window of `size`, once it has settled.
    static QStringList shootDialog(const QString& name, QSize size, const DialogOpener& open);
};

} // namespace halvoro::test
