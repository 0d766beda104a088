#pragma once

#include "core/support/l10n/Language.h"

#include <QApplication>
#include <QDir>
#include <QPalette>
#include <QWidget>

#include <functional>
#include <memory>

namespace halvoro::test {

// Renders a control as each language shows it, on the application's dark colours, into
// "<build>/screenshots/<name>-<fa|en|ar>.png", for a person to look at.
inline void saveScreenshots(const QString& name, QSize size,
                            const std::function<std::unique_ptr<QWidget>(Language)>& make) {
    const QString folder =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(folder);
    for (Language language : {Language::Persian, Language::English, Language::Arabic}) {
        // Set before the widget is made, so that parts that keep their own direction keep it.
        QApplication::setLayoutDirection(language == Language::English ? Qt::LeftToRight
                                                                       : Qt::RightToLeft);
        std::unique_ptr<QWidget> widget = make(language);
        QPalette dark = widget->palette();
        dark.setColor(QPalette::Window, QColor(0xFF303030));
        dark.setColor(QPalette::WindowText, Qt::white);
        dark.setColor(QPalette::Button, QColor(0xFF424242));
        dark.setColor(QPalette::ButtonText, Qt::white);
        dark.setColor(QPalette::Base, QColor(0xFF262626));
        dark.setColor(QPalette::Text, Qt::white);
        widget->setPalette(dark);
        widget->setAutoFillBackground(true);
        widget->resize(size);
        widget->show();
        QApplication::processEvents();
        widget->grab().save(folder + QLatin1Char('/') + name + QLatin1Char('-') +
                            QString::fromUtf8(languageCode(language).data()) +
                            QStringLiteral(".png"));
    }
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

} // namespace halvoro::test
