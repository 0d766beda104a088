/*
 * Turns one dark-or-light flag into the look of the whole application. `ThemeColors::forMode`
 * picks the set of colours, and the palette, the style sheet and the button rules are built from
 * it. `initTheme` swaps the set and then emits `themeChanged`; `install` applies the look once and
 * reapplies it on that signal. Single buttons are tied to their rule by a `buttonStyle` property,
 * which `applyTo` sets and the selectors in the style sheet match.
 */
#include "ui/shell/ThemeManager.h"

#include "core/model/store/StorageManager.h"
#include "core/model/store/StoreKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QStyle>
#include <QTimer>

namespace halvoro {
namespace {

// The toolkit's standard blue accent.
const QColor kBlueAccent(0x44, 0x8A, 0xFF);

// `fromRgb` ignores any alpha in the number, so colours can be written as plain RRGGBB and the
// opacity given apart, from 0 to 255.
QColor rgba(QRgb rgb, int alpha = 255) {
    QColor colour = QColor::fromRgb(rgb);
    colour.setAlpha(alpha);
    return colour;
}

// A combo box's list opens as a window of its own, which would take the application's reading
// direction: a right-to-left form in an English window listed its entries from the left.
class ComboListDirection : public QObject {
public:
    using QObject::QObject;

protected:
    // Installed on the application, this sees the events of every object, so it checks the type
    // before any cast. It returns false in each case: it only adjusts the list and never swallows
    // the event.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show) return false;
        auto* popup = qobject_cast<QWidget*>(watched);
        if (!popup || !popup->isWindow()) return false;
        if (auto* combo = qobject_cast<QComboBox*>(popup->parentWidget()))
            popup->setLayoutDirection(combo->layoutDirection());
        return false;
    }
};

} // namespace

// Alpha is written on the 0 to 255 scale that Qt style sheets accept: 0x151515 at 192 becomes
// "rgba(21, 21, 21, 192)".
QString cssColor(const QColor& colour) {
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(colour.alpha());
}

// All placeholders are filled by one `arg` call, so text already inserted is not searched again
// for markers. The disabled colour is the foreground with its alpha replaced by 97, about 38%:
// white becomes "rgba(255, 255, 255, 97)".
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
    // Qt does not re-evaluate property selectors when a dynamic property changes, so the button is
    // unpolished and polished again; without this, one already styled would keep its old look.
    button.style()->unpolish(&button);
    button.style()->polish(&button);
}

ThemeColors ThemeColors::forMode(bool isDark) {
    ThemeColors c;
    c.dark = isDark;
    c.dialogBackground = rgba(isDark ? 0x2C2C2C : 0xE8E8E8);
    c.buildingBackground = rgba(isDark ? 0x171717 : 0xF4F4F2);
    c.textColor = isDark ? rgba(0xF5F5F5) : rgba(0x151515, 192);
    c.textColor36 = isDark ? rgba(0xFFFFFF, 54) : rgba(0x171717, 54);
    c.appBarColor = rgba(isDark ? 0x202020 : 0xE8E8E8);
    c.flowMenuColor = rgba(isDark ? 0x252525 : 0xD3D3D3);
    // Each at least 4.5:1 on every background of its mode.
    c.secondaryText = isDark ? rgba(0xFFFFFF, 179) : rgba(0x171717, 179);
    c.errorText = rgba(isDark ? 0xFF8A80 : 0xA31515);
    c.window = rgba(isDark ? 0x303030 : 0xF4F4F2);
    c.base = rgba(isDark ? 0x212121 : 0xFFFFFF);
    // Copies the value assigned just above, as the button styles below copy `textColor`; these
    // lines must stay after their sources.
    c.fieldBackground = c.base;
    c.outline = isDark ? rgba(0xFFFFFF, 97) : rgba(0x000000, 97);
    c.accent = isDark ? rgba(0x9FA8DA) : kIndigo;

    // Shared by the simple and info buttons, which differ in text colour alone.
    const QColor simpleBackground = isDark ? rgba(0x212121, 232) : rgba(0xE2E2E2, 220);
    c.simpleButtonStyle = {"simple", simpleBackground, c.textColor};
    c.zeroPaddingButtonStyle = {"zeroPadding", isDark ? rgba(0x242424, 193) : rgba(0xD8D8D8, 154),
                                c.textColor, false};
    c.groupButtonStyle = {"group", isDark ? kIndigo : rgba(0x000000, 66), c.textColor, false, true};
    // The toolkit's reds and blue one shade deeper where white (or a light fill) under them would
    // read below 4.5:1.
    c.accentButtonStyle = {"accent", rgba(0xD32F2F), Qt::white};
    c.deleteButtonStyle = {"delete", rgba(0xD50000), Qt::white};
    c.infoButtonStyle = {"info", simpleBackground, isDark ? kBlueAccent : rgba(0x0D47A1)};
    return c;
}

ThemeManager::ThemeManager(const StorageManager& store, QObject* parent)
    : QObject(parent), store_(store) {
    // Colours are set at once, so that they can be used before the stored choice has been read.
    // The queued second call replaces them when the event loop runs, and its signal restyles the
    // application if `install` was called in the meantime.
    initTheme();
    // The store is opened at start-up, after the application object is made.
    QTimer::singleShot(0, this, [this] { initTheme(loadTheme()); });
}

// State first, signal last: listeners read the new colours while handling it. The signal goes out
// even when the mode stays the same.
void ThemeManager::initTheme(bool isDark) {
    isDark_ = isDark;
    colors_ = ThemeColors::forMode(isDark);
    Q_EMIT themeChanged();
}

// Only the exact text "false" selects the light theme; any other result means dark.
bool ThemeManager::loadTheme() const {
    return store_.readString(storeKeys::isDark) != "false";
}

QPalette ThemeManager::palette(const ThemeColors& colors) {
    QPalette palette;
    const QColor disabled = colors.dark ? rgba(0xFFFFFF, 97) : rgba(0x000000, 97);
    palette.setColor(QPalette::Window, colors.window);
    palette.setColor(QPalette::WindowText, colors.textColor);
    palette.setColor(QPalette::Base, colors.base);
    palette.setColor(QPalette::AlternateBase, colors.window);
    palette.setColor(QPalette::Text, colors.textColor);
    palette.setColor(QPalette::Button, colors.window);
    palette.setColor(QPalette::ButtonText, colors.textColor);
    palette.setColor(QPalette::BrightText, colors.dark ? QColor(Qt::white) : QColor(Qt::black));
    palette.setColor(QPalette::ToolTipBase, colors.dialogBackground);
    palette.setColor(QPalette::ToolTipText, colors.textColor);
    palette.setColor(QPalette::PlaceholderText, colors.secondaryText);
    palette.setColor(QPalette::Highlight, kIndigo);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, colors.dark ? kBlueAccent : kIndigo);
    // `setColor` without a group writes all groups, so these overrides must follow the general
    // lines or they would be lost.
    palette.setColor(QPalette::Disabled, QPalette::Text, disabled);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, disabled);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, disabled);
    return palette;
}

// Each fragment numbers its placeholders from %1 on its own, so a new value has to be added to the
// `arg` call of the same fragment.
QString ThemeManager::styleSheet(const ThemeColors& colors) {
    const QString text = cssColor(colors.textColor);
    const QString secondary = cssColor(colors.secondaryText);
    const QString field = cssColor(colors.fieldBackground);
    const QString outline = cssColor(colors.outline);
    const QString accent = cssColor(colors.accent);
    const QString surface = cssColor(colors.dialogBackground);
    // The scroll bar handle is about 35% opaque (90 of 255) and rises to about 59% (150) when
    // hovered or pressed.
    const QString handle = cssColor(colors.dark ? rgba(0xFFFFFF, 90) : rgba(0x000000, 90));
    const QString handleHover = cssColor(colors.dark ? rgba(0xFFFFFF, 150) : rgba(0x000000, 150));
    QString sheet = QStringLiteral("QLabel { color: %1; }\n").arg(text);
    // Slim scroll bars without arrow buttons, over the page rather than beside a grey gutter.
    sheet += QStringLiteral(
                 "QScrollBar:vertical { background: transparent; width: 8px; margin: 2px; }\n"
                 "QScrollBar:horizontal { background: transparent; height: 8px; margin: 2px; }\n"
                 "QScrollBar::handle { background: %1; border-radius: 2px; }\n"
                 "QScrollBar::handle:vertical { min-height: 32px; }\n"
                 "QScrollBar::handle:horizontal { min-width: 32px; }\n"
                 "QScrollBar::handle:hover, QScrollBar::handle:pressed { background: %2; }\n"
                 "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none;"
                 " background: none; }\n"
                 "QScrollBar::add-page, QScrollBar::sub-page { background: none; }\n")
                 .arg(handle, handleHover);
    // Flat fields and combo boxes: one fill, one outline, rounded.
    sheet += QStringLiteral(
                 "QLineEdit, QPlainTextEdit, QTextEdit { background: %1; color: %2;"
                 " border: 1px solid %3; border-radius: 12px; padding: 4px 8px;"
                 " selection-background-color: #3F51B5; selection-color: white; }\n"
                 "QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus { border-color: %4; }\n"
                 "QComboBox { background: %1; color: %2; border: 1px solid %3;"
                 " border-radius: 10px; padding: 4px 10px; }\n"
                 "QComboBox:focus, QComboBox:on { border-color: %4; }\n"
                 "QComboBox QAbstractItemView { background: %5; color: %2; border: 1px solid %3;"
                 " outline: 0; selection-background-color: #3F51B5; selection-color: white; }\n")
                 .arg(field, text, outline, accent, surface);
    // Tabs: the chosen one underlined in the accent, the others in readable secondary text.
    sheet += QStringLiteral("QTabWidget::pane { border: none; }\n"
                            "QTabBar::tab { background: transparent; color: %1; padding: 8px 16px;"
                            " border: none; border-bottom: 2px solid transparent; }\n"
                            "QTabBar::tab:selected { color: %2; border-bottom-color: %3; }\n"
                            "QTabBar::tab:hover { color: %2; }\n")
                 .arg(secondary, text, accent);
    // A check box's empty square outlined in the text colour, ticked in the accent.
    sheet +=
        QStringLiteral("QCheckBox { color: %1; spacing: 8px; }\n"
                       "QCheckBox::indicator { width: 16px; height: 16px; border: 2px solid %1;"
                       " border-radius: 4px; background: transparent; }\n"
                       "QCheckBox::indicator:checked { background: %2; border-color: %2;"
                       " image: url(:/assets/icons/tick.svg); }\n"
                       "QCheckBox::indicator:disabled { border-color: %3; }\n")
            .arg(text, cssColor(kIndigo), outline);
    // The outline colour serves twice, as the track of the progress bar and as the border of
    // tooltips and menus, so it is passed as both %1 and %5.
    sheet += QStringLiteral(
                 "QProgressBar { background: %1; border: none; border-radius: 5px; }\n"
                 "QProgressBar::chunk { background: %2; border-radius: 5px; }\n"
                 "QListView, QListWidget { background: transparent; color: %3; border: none; }\n"
                 "QToolTip { background: %4; color: %3; border: 1px solid %5; padding: 4px; }\n"
                 "QMenu { background: %4; color: %3; border: 1px solid %5; }\n"
                 "QMenu::item:selected { background: #3F51B5; color: white; }\n")
                 .arg(outline, accent, text, surface, outline);
    // A new button style must be added to this list; otherwise `applyTo` would set a name that no
    // rule matches.
    for (const ButtonStyle* style :
         {&colors.simpleButtonStyle, &colors.zeroPaddingButtonStyle, &colors.groupButtonStyle,
          &colors.accentButtonStyle, &colors.deleteButtonStyle, &colors.infoButtonStyle})
        sheet += style->styleSheet();
    return sheet;
}

QFont ThemeManager::applicationFont(Language language) {
    QFont font;
    // Families are tried in order: Qt turns to the next one where a family is not installed or
    // lacks a character. Any language but English takes the second name.
    font.setFamilies({language == Language::English ? QStringLiteral("IranYekanEnglish")
                                                    : QStringLiteral("IranYekan"),
                      QStringLiteral("Noto Sans Arabic")});
    return font;
}

// Meant to be called once for an application, since each call adds another event filter and
// another connection.
void ThemeManager::install(QApplication& app, Language language) {
    QApplication::setPalette(palette(colors_));
    QApplication::setFont(applicationFont(language));
    app.setStyleSheet(styleSheet());
    app.installEventFilter(new ComboListDirection(&app));
    // Runs at each theme change, with the colours `initTheme` has just stored. The application is
    // the context object, so the connection ends with either side. The font is left alone, as it
    // depends only on the language.
    connect(this, &ThemeManager::themeChanged, &app, [this, &app] {
        QApplication::setPalette(palette(colors_));
        app.setStyleSheet(styleSheet());
    });
}

} // namespace halvoro
