#include "ui/uikit/ScreenshotGallery.h"

#include "testkit/EventLoopWait.h"
#include "ui/shell/LocaleController.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/DialogRoute.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>

namespace halvoro::test {
namespace {

constexpr Language kLanguages[] = {Language::Persian, Language::English, Language::Arabic};

// The application in one language and the dark theme for the life of the object.
class InLanguage {
public:
    explicit InLanguage(Language language)
        : font_(QApplication::font()), palette_(QApplication::palette()),
          direction_(QApplication::layoutDirection()), sheet_(app().styleSheet()) {
        QApplication::setFont(ThemeManager::applicationFont(language));
        QApplication::setPalette(ThemeManager::darkPalette());
        app().setStyleSheet(ThemeManager::styleSheet(ThemeColors::forMode(true)));
        QApplication::setLayoutDirection(LocaleController::layoutDirection(language));
    }
    ~InLanguage() {
        QApplication::setFont(font_);
        QApplication::setPalette(palette_);
        app().setStyleSheet(sheet_);
        QApplication::setLayoutDirection(direction_);
    }
    InLanguage(const InLanguage&) = delete;
    InLanguage& operator=(const InLanguage&) = delete;

private:
    static QApplication& app() {
        return *qobject_cast<QApplication*>(QCoreApplication::instance());
    }

    QFont font_;
    QPalette palette_;
    Qt::LayoutDirection direction_;
    QString sheet_;
};

QString save(const QString& name, Language language, const QPixmap& picture) {
    const QString path = ScreenshotGallery::folder() + QLatin1Char('/') + name + QLatin1Char('-') +
                         QString::fromLatin1(languageCode(language)) + QStringLiteral(".png");
    picture.save(path);
    return path;
}

// A page with some text and colour, so that the blur behind a dialog shows.
QWidget* backdrop(QSize size) {
    auto* page = new QWidget;
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, QColor(0x17, 0x17, 0x17));
    page->setPalette(palette);
    auto* column = new QVBoxLayout(page);
    for (const char* line : {"Halvoro", "Living room", "Kitchen", "Bedroom"}) {
        auto* label = new QLabel(QString::fromLatin1(line));
        label->setStyleSheet(QStringLiteral("QLabel { color: #F5A623; font-size: 28px; }"));
        column->addWidget(label);
    }
    page->resize(size);
    return page;
}

} // namespace

QString ScreenshotGallery::folder() {
    // ui_tests lives in <build>/tests.
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(path);
    return QDir(path).absolutePath();
}

QStringList ScreenshotGallery::shoot(const QString& name, QSize size, const WidgetMaker& make) {
    QStringList paths;
    for (const Language language : kLanguages) {
        const InLanguage scope(language);
        std::unique_ptr<QWidget> widget(make(AppLocalizations(language)));
        widget->resize(size);
        widget->show();
        QCoreApplication::processEvents();
        paths.append(save(name, language, widget->grab()));
    }
    return paths;
}

QStringList ScreenshotGallery::shootDialog(const QString& name, QSize size,
                                           const DialogOpener& open) {
    QStringList paths;
    for (const Language language : kLanguages) {
        const InLanguage scope(language);
        std::unique_ptr<QWidget> window(backdrop(size));
        window->show();
        QCoreApplication::processEvents();
        open(AppLocalizations(language), window.get());
        QPointer<DialogRoute> route = DialogRoute::topmostOver(window.get());
        if (!route) continue;
        runEventsUntil([&] { return !route->transitionRunning(); }, 3000);
        QCoreApplication::processEvents();
        paths.append(save(name, language, route->grab()));
        route->close();
    }
    return paths;
}

} // namespace halvoro::test
