#pragma once

#include "core/support/l10n/Language.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPalette>
#include <QString>

class QAbstractButton;
class QApplication;

namespace halvoro {

class StorageManager;

// The toolkit's standard colours that screens name whatever the theme.
inline const QColor kIndigo(0x3F, 0x51, 0xB5);
inline const QColor kRed(0xF4, 0x43, 0x36);

// `colour` as a style sheet writes it: rgba(r, g, b, a).
QString cssColor(const QColor& colour);

// A raised button's look: corners of radius 10 and, unless `padded` is false, 10 inside on
// every side. A button takes it by name, so the application's style sheet restyles it when the
// theme changes.
struct ButtonStyle {
    const char* name = "";
    QColor background{};
    QColor foreground{};
    bool padded = true;
    bool outlined = false;

    // The rule of the application's style sheet for the buttons of this look.
    QString styleSheet() const;
    // Marks `button` with this look's name.
    void applyTo(QAbstractButton& button) const;
};

// The application's own colours and button styles for one mode.
struct ThemeColors {
    bool dark = true;
    QColor dialogBackground{};
    QColor buildingBackground{};
    QColor textColor{};
    QColor textColor36{};
    QColor appBarColor{};
    QColor flowMenuColor{};
    // Secondary text that must stay readable (inactive tabs, hints); `textColor36` is for
    // what is drawn dimmed but is not read (inactive signal bars, outlines).
    QColor secondaryText{};
    // An error line: red, readable on the mode's backgrounds.
    QColor errorText{};
    // What the user types into and its outline; the focus and the chosen mark.
    QColor fieldBackground{};
    QColor outline{};
    QColor accent{};
    // The window's own surfaces: behind pages and inside fields.
    QColor window{};
    QColor base{};

    ButtonStyle simpleButtonStyle{};
    ButtonStyle zeroPaddingButtonStyle{};
    ButtonStyle groupButtonStyle{};
    ButtonStyle accentButtonStyle{};
    ButtonStyle deleteButtonStyle{};
    ButtonStyle infoButtonStyle{};

    static ThemeColors forMode(bool isDark);
};

// The application's colours. The window is always dark (palette); "isDark" stored as exactly
// "false" switches only the application's own colours to their light set. It starts dark, so
// the colours are usable at once, and reads the store once the event loop runs.
class ThemeManager : public QObject {
    Q_OBJECT
public:
    explicit ThemeManager(const StorageManager& store, QObject* parent = nullptr);

    // Computes every colour and style for that mode and tells the screens.
    void initTheme(bool isDark = true);
    // True unless the store's "isDark" holds exactly "false".
    bool loadTheme() const;

    bool isDark() const { return isDark_; }
    const ThemeColors& colors() const { return colors_; }

    // The window's palette in `colors`' mode: text in `textColor` on surfaces of that mode.
    static QPalette palette(const ThemeColors& colors);
    // The style sheet of the application's own colours in the current mode: the button styles and
    // a look for every standard widget the screens use (scroll bars without arrows, flat
    // fields and combo boxes, tabs, check boxes, progress bars, lists, tool tips).
    QString styleSheet() const { return styleSheet(colors_); }
    static QString styleSheet(const ThemeColors& colors);
    // The font of a language: its family, then a family that holds every Persian and Arabic
    // letter for a machine without it.
    static QFont applicationFont(Language language);
    // Gives `app` the palette, the font of `language` (fixed until the next start) and the
    // current style sheet, which follows every later theme change.
    void install(QApplication& app, Language language);

Q_SIGNALS:
    void themeChanged();

private:
    const StorageManager& store_;
    bool isDark_ = true;
    ThemeColors colors_;
};

} // namespace halvoro
