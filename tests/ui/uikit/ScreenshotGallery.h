#pragma once

#include "core/support/l10n/AppLocalizations.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string_view>
#include <utility>

class QFont;
class QWidget;

namespace halvoro {
struct ThemeColors;
}

namespace halvoro::test {

// Pictures of widgets as each language lays them out, for a person to look at:
// <build>/screenshots/<name>-<fa|en|ar>.png. For each language the application takes its font
// and layout direction, the widget is made with that language's texts, shown offscreen at
// `size` and grabbed; the application's language is set back afterwards.
//
// Every picture must be as large as asked and not of one colour; a `Check` adds what that screen
// must show, before the picture is taken.
class ScreenshotGallery {
public:
    using WidgetMaker = std::function<QWidget*(const AppLocalizations& texts)>;
    // Opens a dialog over `window` (a plain page of the gallery's).
    using DialogOpener = std::function<void(const AppLocalizations& texts, QWidget* window)>;
    // `shown` is the widget made, or the content of the topmost dialog route; checks with gtest's
    // EXPECT_*, the language already traced.
    using Check = std::function<void(QWidget* shown, const AppLocalizations& texts)>;

    static QString folder();
    // The pictures written, fa, en and ar.
    static QStringList shoot(const QString& name, QSize size, const WidgetMaker& make,
                             const Check& check = {});
    // The topmost dialog route over a window of `size`, once it has settled.
    static QStringList shootDialog(const QString& name, QSize size, const DialogOpener& open,
                                   const Check& check = {});

    // The same in the dark and then the light theme (palette, style sheet and the application's
    // colours handed to the maker): <name>-<dark|light>-<fa|en|ar>.png.
    using ThemedMaker = std::function<QWidget*(const AppLocalizations&, const ThemeColors&)>;
    using ThemedOpener =
        std::function<void(const AppLocalizations&, const ThemeColors&, QWidget* window)>;
    static QStringList shootThemes(const QString& name, QSize size, const ThemedMaker& make,
                                   const Check& check = {});
    static QStringList shootDialogThemes(const QString& name, QSize size, const ThemedOpener& open,
                                         const Check& check = {});
};

// Every text shown under `root` (labels, buttons, fields) reads at 4.5:1 or more against what
// is drawn behind it: its darkest or lightest ink against the commonest colour of its box. So
// does every icon (an icon button, a label's picture, an item's generic picture, a slide's knob
// and label) against what lies around it, and every switch in each of its states, which must
// also differ by 4.5:1 somewhere, not only in the thumb's place.
void expectReadable(QWidget* root);

// What a user sees of a screen, for the gallery's checks.

// The shown widgets under `root` (or `root` itself) whose text (a label's, a button's, a line's,
// a fitted or elided label's) contains `text`.
QList<QWidget*> widgetsShowing(QWidget* root, const QString& text);
// `text` is on a widget shown inside `root`, and whole where the widget draws one line.
void expectShows(QWidget* root, const QString& text);
void expectShows(QWidget* root, std::string_view text);
// `element` sits where a line starts in the language: in the right half of `root` for a
// right-to-left language, in the left half otherwise.
void expectLeading(QWidget* root, const QWidget* element, const AppLocalizations& texts);
// `shown` is laid out in the language's direction.
void expectMirrored(const QWidget* shown, const AppLocalizations& texts);
// The dialog header under `shown` is laid out in the language's direction, with its close button
// (where it has one) leading and, when `title` is not null, that title shown whole.
void expectHeader(QWidget* shown, const AppLocalizations& texts, const QString& title = {});
// `first` comes before `second` in reading order: to its right in a right-to-left language.
void expectBefore(const QWidget* first, const QWidget* second, const AppLocalizations& texts);
// `text` without its direction marks and isolates, as a user reads it.
QString withoutMarks(QString text);
// Where `part` of `line` is drawn when `line` is laid out on one line in `font` and in
// `direction`: the left and right ends of its glyphs, or none when `line` does not hold it.
std::optional<std::pair<qreal, qreal>> drawnSpan(const QString& line, const QString& part,
                                                 const QFont& font, Qt::LayoutDirection direction);
// In the line `widget` shows, laid out as the widget lays it out (its font and direction),
// `left` is drawn wholly to the left of `right`.
void expectDrawnLeftOf(const QWidget* widget, const QString& left, const QString& right);

// The one shown widget under `root` showing `text`, for the checks of where it sits; null, with
// a failure, when none or several do.
QWidget* shownWith(QWidget* root, const QString& text);
QWidget* shownWith(QWidget* root, std::string_view text);

} // namespace halvoro::test
