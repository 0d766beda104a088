#include "ui/shell/ThemeManager.h"

#include "core/model/store/StorageManager.h"
#include "core/model/store/StoreKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QStyle>
#include <QTimer>

namespace halvoro {
namespace {

// The toolkit's standard colours the button styles name (indigo and red are public).
const QColor kRedAccent(0xFF, 0x52, 0x52);
const QColor kBlueAccent(0x44, 0x8A, 0xFF);

QColor rgba(QRgb rgb, int alpha = 255) {
    QColor colour = QColor::fromRgb(rgb);
    colour.setAlpha(alpha);
    return colour;
}

} // namespace

QString cssColor(const QColor& colour) {
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(colour.alpha());
}

QString ButtonStyle::styleSheet() const {
    return QStringLiteral("QPushButton[buttonStyle=\"%1\"] { background-color: %2; color: %3; "
                          "border-radius: 10px; padding: %4px; border: %5; }\n"
                          "QPushButton[buttonStyle=\"%1\"]:disabled { color: %6; }\n")
        .arg(QLatin1String(name), cssColor(background), cssColor(foreground), padded ? "10" : "0",
             outlined ? QStringLiteral("1px solid white") : QStringLiteral("none"),
             cssColor(rgba(foreground.rgb(), 97)));
}

void ButtonStyle::applyTo(QAbstractButton& button) const {
    button.setProperty("buttonStyle", QLatin1String(name));
    button.style()->unpolish(&button);
    button.style()->polish(&button);
}

ThemeColors ThemeColors::forMode(bool isDark) {
    ThemeColors c;
    c.dialogBackground = rgba(isDark ? 0x2C2C2C : 0xE8E8E8);
    c.buildingBackground = rgba(isDark ? 0x171717 : 0xF4F4F2);
    c.textColor = isDark ? rgba(0xF5F5F5) : rgba(0x151515, 192);
    c.textColor36 = isDark ? rgba(0xFFFFFF, 54) : rgba(0x171717, 54);
    c.appBarColor = rgba(isDark ? 0x202020 : 0xE8E8E8);
    c.flowMenuColor = rgba(isDark ? 0x252525 : 0xD3D3D3);

    const QColor simpleBackground = isDark ? rgba(0x212121, 232) : rgba(0xE2E2E2, 220);
    c.simpleButtonStyle = {"simple", simpleBackground, c.textColor};
    c.zeroPaddingButtonStyle = {"zeroPadding", isDark ? rgba(0x242424, 193) : rgba(0xD8D8D8, 154),
                                c.textColor, false};
    c.groupButtonStyle = {"group", isDark ? kIndigo : rgba(0x000000, 66), c.textColor, false, true};
    c.accentButtonStyle = {"accent", kRed, Qt::white};
    c.deleteButtonStyle = {"delete", kRedAccent, Qt::white};
    c.infoButtonStyle = {"info", simpleBackground, kBlueAccent};
    return c;
}

ThemeManager::ThemeManager(const StorageManager& store, QObject* parent)
    : QObject(parent), store_(store) {
    initTheme();
    // The store is opened at start-up, after the application object is made.
    QTimer::singleShot(0, this, [this] { initTheme(loadTheme()); });
}

void ThemeManager::initTheme(bool isDark) {
    isDark_ = isDark;
    colors_ = ThemeColors::forMode(isDark);
    Q_EMIT themeChanged();
}

bool ThemeManager::loadTheme() const {
    return store_.readString(storeKeys::isDark) != "false";
}

QPalette ThemeManager::darkPalette() {
    QPalette palette;
    const QColor window(0x30, 0x30, 0x30);
    const QColor base(0x21, 0x21, 0x21);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, base);
    palette.setColor(QPalette::ToolTipText, Qt::white);
    palette.setColor(QPalette::PlaceholderText, rgba(0xFFFFFF, 138));
    palette.setColor(QPalette::Highlight, kIndigo);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, kBlueAccent);
    palette.setColor(QPalette::Disabled, QPalette::Text, rgba(0xFFFFFF, 97));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, rgba(0xFFFFFF, 97));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, rgba(0xFFFFFF, 97));
    return palette;
}

QString ThemeManager::styleSheet(const ThemeColors& colors) {
    QString sheet = QStringLiteral("QLabel { color: %1; }\n").arg(cssColor(colors.textColor));
    for (const ButtonStyle* style :
         {&colors.simpleButtonStyle, &colors.zeroPaddingButtonStyle, &colors.groupButtonStyle,
          &colors.accentButtonStyle, &colors.deleteButtonStyle, &colors.infoButtonStyle})
        sheet += style->styleSheet();
    return sheet;
}

QFont ThemeManager::applicationFont(Language language) {
    QFont font;
    font.setFamilies({language == Language::English ? QStringLiteral("IranYekanEnglish")
                                                    : QStringLiteral("IranYekan"),
                      QStringLiteral("Noto Sans Arabic")});
    return font;
}

void ThemeManager::install(QApplication& app, Language language) {
    QApplication::setPalette(darkPalette());
    QApplication::setFont(applicationFont(language));
    app.setStyleSheet(styleSheet());
    connect(this, &ThemeManager::themeChanged, &app,
            [this, &app] { app.setStyleSheet(styleSheet()); });
}

} // namespace halvoro
