/*
 * Draws widgets and dialogs in each language of kLanguages, saves the pictures as PNG files and
 * holds them to what a user must be able to see. shootIn() and shootDialogIn() do the work behind
 * the public calls: they put the application into one language and theme, show the widget, let it
 * come to rest, run the caller's check and then grab the picture. That order matters, because the
 * check and the picture must both see the finished layout. The expect functions are meant for such
 * a check and need widgets that are shown. expectReadable() judges the pixels of a grab, not the
 * properties of widgets.
 */
#include "ui/uikit/ScreenshotGallery.h"

#include "ui/building/GenericItemView.h"
#include "ui/shell/Contrast.h"
#include "ui/shell/LocaleController.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/ElidedLabel.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/controls/SlideToConfirm.h"
#include "ui/toolkit/controls/ToggleSwitch.h"
#include "ui/toolkit/frames/DialogHeader.h"
#include "ui/toolkit/frames/DialogRoute.h"
#include "ui/uikit/AnimationClock.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QGlyphRun>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QSignalBlocker>
#include <QTextLayout>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace halvoro::test {
namespace {

// The paths returned by a shoot follow this order, and an entry added here adds a picture to each
// call.
constexpr Language kLanguages[] = {Language::Persian, Language::English, Language::Arabic};

// The application in one language and one theme for the life of the object.
class InLanguage {
public:
    // The initialiser list saves the application's settings before the body replaces them, so the
    // destructor can put back what was there. Without `colors` the theme is forMode(true), the one
    // shootThemes() names dark.
    explicit InLanguage(Language language, const ThemeColors& colors = ThemeColors::forMode(true))
        : font_(QApplication::font()), palette_(QApplication::palette()),
          direction_(QApplication::layoutDirection()), sheet_(app().styleSheet()) {
        QApplication::setFont(ThemeManager::applicationFont(language));
        QApplication::setPalette(ThemeManager::palette(colors));
        app().setStyleSheet(ThemeManager::styleSheet(colors));
        QApplication::setLayoutDirection(LocaleController::layoutDirection(language));
    }
    // In shootIn() and shootDialogIn() the widget is declared after this object and so is
    // destroyed first, while its language and theme still hold.
    ~InLanguage() {
        QApplication::setFont(font_);
        QApplication::setPalette(palette_);
        app().setStyleSheet(sheet_);
        QApplication::setLayoutDirection(direction_);
    }
    // A copy would restore the saved settings a second time, at the end of its own life.
    InLanguage(const InLanguage&) = delete;
    InLanguage& operator=(const InLanguage&) = delete;

private:
    // The result is dereferenced unchecked, so the running application must be a QApplication, not
    // a bare QCoreApplication.
    static QApplication& app() {
        return *qobject_cast<QApplication*>(QCoreApplication::instance());
    }

    QFont font_;
    QPalette palette_;
    Qt::LayoutDirection direction_;
    QString sheet_;
};

// The name "lamp" in English becomes lamp-en.png in folder(). A second picture of the same name
// and language replaces the first.
QString save(const QString& name, Language language, const QPixmap& picture) {
    const QString path = ScreenshotGallery::folder() + QLatin1Char('/') + name + QLatin1Char('-') +
                         QString::fromLatin1(languageCode(language)) + QStringLiteral(".png");
    picture.save(path);
    return path;
}

// A page with some text and colour, so that the blur behind a dialog shows.
QWidget* backdrop(QSize size) {
    // The page has no parent, so the caller owns it; shootDialogIn() keeps it in a unique_ptr.
    auto* page = new QWidget;
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, QColor(0x17, 0x17, 0x17));
    page->setPalette(palette);
    auto* column = new QVBoxLayout(page);
    for (const char* line : {"Halvoro", "Living room", "Kitchen", "Bedroom"}) {
        // Made without a parent: addWidget() hands the label to the page, which then deletes it.
        auto* label = new QLabel(QString::fromLatin1(line));
        label->setStyleSheet(QStringLiteral("QLabel { color: #F5A623; font-size: 28px; }"));
        column->addWidget(label);
    }
    page->resize(size);
    return page;
}

bool rightToLeft(Language language) {
    return LocaleController::layoutDirection(language) == Qt::RightToLeft;
}

// A null picture counts as one colour, so expectPicture() fails on it too. The scan stops at the
// first pixel that differs from the top left one.
bool ofOneColour(const QPixmap& picture) {
    const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    if (image.isNull()) return true;
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != first) return false;
    return true;
}

// What every picture must be, whatever the screen.
void expectPicture(const QPixmap& picture, QSize size) {
    // Compared in device independent pixels: at a pixel ratio of 2 a widget of 400 by 300 grabs as
    // 800 by 600 and still matches.
    EXPECT_EQ(picture.deviceIndependentSize().toSize(), size);
    EXPECT_FALSE(ofOneColour(picture)) << "a blank picture";
}

std::string traceOf(const QString& name, Language language) {
    return name.toStdString() + "-" + std::string(languageCode(language));
}

// The text a widget draws, if it draws one.
std::optional<QString> textOf(const QWidget* widget) {
    // None means a kind of widget not listed here, while an empty string means a listed kind with
    // nothing written on it, such as a label that shows a picture. Callers have to handle both.
    if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
    // An empty field shows its placeholder, so that is what the user reads.
    if (const auto* line = qobject_cast<const QLineEdit*>(widget))
        return line->text().isEmpty() ? line->placeholderText() : line->text();
    if (const auto* fitted = qobject_cast<const FittedLabel*>(widget)) return fitted->text();
    if (const auto* elided = qobject_cast<const ElidedLabel*>(widget)) return elided->text();
    return std::nullopt;
}

// Where a one-line text is narrower than it needs, the user sees it cut.
bool cutOff(const QWidget* widget, const QString& text) {
    // Wrapped text may take several lines, and rich text is not drawn as its source reads, so a
    // one-line width says nothing about either. size() takes line breaks into account and gives
    // the width of the widest line.
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->wordWrap() || Qt::mightBeRichText(text)) return false;
        return label->contentsRect().width() < label->fontMetrics().size(0, text).width();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->contentsRect().width() < button->fontMetrics().horizontalAdvance(text);
    // Fields, fitted labels and elided labels are not judged here.
    return false;
}

// Global coordinates let widgets with different parents be compared.
QPoint centreOnScreen(const QWidget* widget) {
    return widget->mapToGlobal(widget->rect().center());
}

} // namespace

// Collects the matches with `root` first. The match is by containing, so "Kitchen" also finds
// "Kitchen lights".
QList<QWidget*> widgetsShowing(QWidget* root, const QString& text) {
    QList<QWidget*> candidates = root->findChildren<QWidget*>();
    candidates.prepend(root);
    QList<QWidget*> found;
    for (QWidget* widget : candidates) {
        const std::optional<QString> shown = textOf(widget);
        if (!shown || !shown->contains(text)) continue;
        // isVisibleTo() drops what is hidden somewhere between the widget and `root`.
        if (widget != root && !widget->isVisibleTo(root)) continue;
        // A widget scrolled wholly out of its list still counts as visible, but its visible region
        // is empty. The region is also empty while the window is not shown, so `root` must be on
        // show.
        if (widget->visibleRegion().isEmpty()) continue;
        found.append(widget);
    }
    return found;
}

// One match is enough to pass the first check, but each match must then be whole: a second widget
// that cuts the same text fails.
void expectShows(QWidget* root, const QString& text) {
    const QList<QWidget*> found = widgetsShowing(root, text);
    EXPECT_FALSE(found.isEmpty()) << "not shown: " << text.toStdString();
    for (const QWidget* widget : found)
        EXPECT_FALSE(cutOff(widget, text))
            << "cut off: " << text.toStdString() << " in " << widget->width() << " px";
}

void expectShows(QWidget* root, std::string_view text) {
    expectShows(root, uiText(text));
}

// The null that follows the failure may be passed straight on: expectLeading(), expectBefore() and
// expectDrawnLeftOf() stop at a null widget with an assertion of their own.
QWidget* shownWith(QWidget* root, const QString& text) {
    const QList<QWidget*> found = widgetsShowing(root, text);
    EXPECT_EQ(found.size(), 1) << "widgets showing " << text.toStdString();
    return found.size() == 1 ? found.front() : nullptr;
}

QWidget* shownWith(QWidget* root, std::string_view text) {
    return shownWith(root, uiText(text));
}

// Judged by the centre of `element`: in a root 400 wide, a centre at x = 30 is leading in English
// and one at x = 370 in Persian. A centre exactly at 200 fails in both.
void expectLeading(QWidget* root, const QWidget* element, const AppLocalizations& texts) {
    ASSERT_TRUE(element);
    const int x = root->mapFromGlobal(centreOnScreen(element)).x();
    if (rightToLeft(texts.language()))
        EXPECT_GT(x, root->width() / 2)
            << element->metaObject()->className() << " not on the right";
    else
        EXPECT_LT(x, root->width() / 2) << element->metaObject()->className() << " not on the left";
}

void expectMirrored(const QWidget* shown, const AppLocalizations& texts) {
    EXPECT_EQ(shown->layoutDirection(), LocaleController::layoutDirection(texts.language()))
        << shown->metaObject()->className();
}

// The header is looked for among the descendants of `shown`, so passing the header itself does not
// find it.
void expectHeader(QWidget* shown, const AppLocalizations& texts, const QString& title) {
    auto* header = shown->findChild<DialogHeader*>();
    ASSERT_TRUE(header) << "no dialog header";
    expectMirrored(header, texts);
    // Null and empty differ here: the default argument is a null string and skips the title, while
    // an empty string that is not null is compared.
    if (!title.isNull()) {
        // The exact comparison comes on top of expectShows(), which would accept a longer title
        // containing this one but also tells whether it is visible and whole.
        EXPECT_EQ(header->title()->text(), title);
        expectShows(header, title);
    }
    if (header->closeButton()) {
        EXPECT_TRUE(header->closeButton()->isVisibleTo(shown));
        // Measured against the header's own width, not that of the whole dialog.
        expectLeading(header, header->closeButton(), texts);
    }
}

// Compares centres, so widgets that overlap still pass when their centres are in the right order.
void expectBefore(const QWidget* first, const QWidget* second, const AppLocalizations& texts) {
    ASSERT_TRUE(first && second);
    const int from = centreOnScreen(first).x();
    const int to = centreOnScreen(second).x();
    if (rightToLeft(texts.language()))
        EXPECT_GT(from, to) << "not right of what follows it";
    else
        EXPECT_LT(from, to) << "not left of what follows it";
}

// Works on its own copy of the text. The Unicode category removed is wider than direction marks:
// it also holds the zero width non-joiner of Persian spelling, so the string compared with the
// result must be written without that as well.
QString withoutMarks(QString text) {
    text.removeIf([](QChar c) { return c.category() == QChar::Other_Format; });
    return text;
}

// Lays out the whole line and not just `part`, because the text around a part decides where
// bidirectional ordering puts it. Spans can be compared when they come from the same line, font
// and direction.
std::optional<std::pair<qreal, qreal>> drawnSpan(const QString& line, const QString& part,
                                                 const QFont& font, Qt::LayoutDirection direction) {
    // The first occurrence counts; a repeated part is not looked for further on.
    const qsizetype from = line.indexOf(part);
    if (from < 0 || part.isEmpty()) return std::nullopt;
    QTextLayout layout(line, font);
    QTextOption option;
    option.setTextDirection(direction);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine row = layout.createLine();
    // Wide enough that the line does not break, which would leave the end of the text out of this
    // one row.
    row.setLineWidth(1e6);
    layout.endLayout();
    std::optional<std::pair<qreal, qreal>> span;
    for (qsizetype i = from; i < from + part.size(); ++i) {
        // Direction marks draw nothing; their empty glyphs sit where the isolate ends.
        if (line.at(i).category() == QChar::Other_Format) continue;
        // One character at a time, since neighbours in the text may be drawn far apart. A
        // character can give several glyphs or none.
        for (const QGlyphRun& run : layout.glyphRuns(int(i), 1))
            for (const QPointF& at : run.positions()) {
                // The first glyph sets both ends and later ones widen them. The positions are
                // glyph origins, so the right end is where the rightmost glyph starts, not where
                // its ink stops.
                if (!span) span = std::pair(at.x(), at.x());
                span->first = std::min(span->first, at.x());
                span->second = std::max(span->second, at.x());
            }
    }
    return span;
}

void expectDrawnLeftOf(const QWidget* widget, const QString& left, const QString& right) {
    ASSERT_TRUE(widget);
    const std::optional<QString> line = textOf(widget);
    ASSERT_TRUE(line) << widget->metaObject()->className() << " shows no text";
    const auto* fitted = qobject_cast<const FittedLabel*>(widget);
    // A fitted label may draw in another font than the one set on it, and the positions must come
    // from the font in use.
    const QFont font = fitted ? fitted->shownFont() : widget->font();
    const auto first = drawnSpan(*line, left, font, widget->layoutDirection());
    const auto second = drawnSpan(*line, right, font, widget->layoutDirection());
    ASSERT_TRUE(first && second) << "not in the line: " << left.toStdString() << " or "
                                 << right.toStdString();
    // With `left` at 0 to 30 and `right` at 45 to 80, 30 < 45 passes. Parts whose glyphs
    // interleave fail, even if `left` starts first.
    EXPECT_LT(first->second, second->first)
        << left.toStdString() << " is not drawn left of " << right.toStdString() << " in "
        << (widget->layoutDirection() == Qt::RightToLeft ? "right to left" : "left to right");
}

// Creates the folder when it is missing; mkpath() also succeeds when it is already there, so each
// save can call this.
QString ScreenshotGallery::folder() {
    // ui_tests lives in <build>/tests.
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(path);
    return QDir(path).absolutePath();
}

namespace {

// What a redraw replaced goes at the event loop's next turn in the program; the gallery has no
// such turn before it looks, so the replaced widgets would still be counted and drawn.
void dropDeferredDeletes() {
    // The null receiver means the pending deletes of all objects. They are asked for by type
    // because processEvents() outside a running event loop leaves them waiting.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Makes, settles, checks and saves the widget once per language, and returns the paths.
QStringList shootIn(const QString& name, QSize size, const ThemeColors& colors,
                    const ScreenshotGallery::ThemedMaker& make,
                    const ScreenshotGallery::Check& check) {
    QStringList paths;
    for (const Language language : kLanguages) {
        SCOPED_TRACE(traceOf(name, language));
        // Locals die in reverse order: the widget first, then the texts it may refer to, then this
        // scope, which restores the application. Keep the declarations in this order.
        const InLanguage scope(language, colors);
        const AppLocalizations texts(language);
        // Takes ownership, so the maker must return a widget that nothing else deletes.
        std::unique_ptr<QWidget> widget(make(texts, colors));
        // Sized before it is shown, so the first layout is already the one that is wanted.
        widget->resize(size);
        widget->show();
        QCoreApplication::processEvents();
        AnimationClock::installed().settle(widget.get());
        dropDeferredDeletes();
        if (check) check(widget.get(), texts);
        const QPixmap picture = widget->grab();
        // These expectations do not end the function, so a picture that fails is still saved for a
        // person to look at.
        expectPicture(picture, size);
        paths.append(save(name, language, picture));
    }
    return paths;
}

// As shootIn(), but the maker's place is taken by an opener that puts a dialog over a backdrop
// window.
QStringList shootDialogIn(const QString& name, QSize size, const ThemeColors& colors,
                          const ScreenshotGallery::ThemedOpener& open,
                          const ScreenshotGallery::Check& check) {
    QStringList paths;
    for (const Language language : kLanguages) {
        SCOPED_TRACE(traceOf(name, language));
        const InLanguage scope(language, colors);
        const AppLocalizations texts(language);
        std::unique_ptr<QWidget> window(backdrop(size));
        window->show();
        // The backdrop gets its layout and paint events before the dialog opens over it.
        QCoreApplication::processEvents();
        open(texts, colors, window.get());
        // A QPointer turns null if the route is deleted while events are processed, where a plain
        // pointer would dangle.
        QPointer<DialogRoute> route = DialogRoute::topmostOver(window.get());
        if (!route) {
            ADD_FAILURE() << "no dialog opened";
            // The other languages are still tried, so after this failure the returned list is
            // shorter than kLanguages.
            continue;
        }
        AnimationClock::installed().settle(window.get());
        QCoreApplication::processEvents();
        dropDeferredDeletes();
        // The check gets the dialog's content, while the picture below is of the whole route. As
        // expectPicture() wants the window's size, the route must cover the window.
        if (check) check(route->content(), texts);
        const QPixmap picture = route->grab();
        expectPicture(picture, size);
        paths.append(save(name, language, picture));
        // Closed while its window and the language scope still exist.
        route->close();
    }
    return paths;
}

} // namespace

QStringList ScreenshotGallery::shoot(const QString& name, QSize size, const WidgetMaker& make,
                                     const Check& check) {
    // The lambda drops the colours the maker does not ask for. Capturing `make` by reference is
    // enough, as shootIn() is done with it before it returns.
    return shootIn(
        name, size, ThemeColors::forMode(true),
        [&make](const AppLocalizations& texts, const ThemeColors&) { return make(texts); }, check);
}

QStringList ScreenshotGallery::shootDialog(const QString& name, QSize size,
                                           const DialogOpener& open, const Check& check) {
    return shootDialogIn(
        name, size, ThemeColors::forMode(true),
        [&open](const AppLocalizations& texts, const ThemeColors&, QWidget* window) {
            open(texts, window);
        },
        check);
}

// Runs the three languages in dark and then in light: "lamp" gives lamp-dark-fa, lamp-dark-en and
// lamp-dark-ar, then the same three with light, six paths in that order.
QStringList ScreenshotGallery::shootThemes(const QString& name, QSize size, const ThemedMaker& make,
                                           const Check& check) {
    QStringList paths;
    for (const bool dark : {true, false})
        paths += shootIn(name + (dark ? QStringLiteral("-dark") : QStringLiteral("-light")), size,
                         ThemeColors::forMode(dark), make, check);
    return paths;
}

// The dialog twin of shootThemes(), with the same names and order.
QStringList ScreenshotGallery::shootDialogThemes(const QString& name, QSize size,
                                                 const ThemedOpener& open, const Check& check) {
    QStringList paths;
    for (const bool dark : {true, false})
        paths += shootDialogIn(name + (dark ? QStringLiteral("-dark") : QStringLiteral("-light")),
                               size, ThemeColors::forMode(dark), open, check);
    return paths;
}

namespace {

constexpr double kReadable = 4.5;
// Around an icon, what it is drawn on.
constexpr int kSurrounding = 8;

// The commonest colour of `box` in `picture`: what is drawn behind.
QColor commonestIn(const QImage& picture, const QRect& box) {
    // Counts exact colours, so text wins over its background only if more pixels share one ink
    // colour. `box` must lie inside the picture; the callers clip it and skip an empty one.
    QHash<QRgb, int> counts;
    // QRect's bottom() and right() are the last row and column inside the box, hence <=.
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            ++counts[picture.pixel(x, y)];
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    return QColor(background);
}

// The strongest ink in `box` against `background`.
double strongestIn(const QImage& picture, const QRect& box, const QColor& background) {
    // A colour against itself has the ratio 1, the lowest there is. Taking the maximum means the
    // blended pixels at the edges of letters do not count against the text.
    double strongest = 1;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            strongest = std::max(strongest, contrastRatio(QColor(picture.pixel(x, y)), background));
    return strongest;
}

// What `widget` draws in `area` (its own coordinates) reads at 4.5:1 against what lies around
// it in `picture`, a grab of `root`.
void expectSeen(const QImage& picture, QWidget* root, const QWidget* widget, const QRectF& area,
                const std::string& what) {
    // Clipped to the picture, since pixels outside it cannot be read.
    const QRect box = QRect(widget->mapTo(root, area.topLeft().toPoint()), area.size().toSize())
                          .intersected(picture.rect());
    if (box.isEmpty()) return;
    // An icon may fill its own box, so the background is taken from a larger one. An icon of 24 by
    // 24 gives a box of 40 by 40: 1600 pixels, of which 1024 lie around the icon and outvote it.
    const QRect around = box.adjusted(-kSurrounding, -kSurrounding, kSurrounding, kSurrounding)
                             .intersected(picture.rect());
    EXPECT_GE(strongestIn(picture, box, commonestIn(picture, around)), kReadable)
        << "hard to see: " << what << " (" << widget->metaObject()->className() << ")";
}

// A widget that tells something by a picture alone: an icon button, a label's picture, an item's
// generic picture.
bool drawsAnIcon(const QWidget* widget) {
    // An icon button with a caption is judged by its text instead. Switches are buttons too but
    // have expectSwitchSeen().
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return !qobject_cast<const ToggleSwitch*>(widget) && !button->icon().isNull() &&
               button->text().trimmed().isEmpty();
    if (const auto* label = qobject_cast<const QLabel*>(widget)) return !label->pixmap().isNull();
    return qobject_cast<const GenericItemView*>(widget) != nullptr;
}

QString widgetName(const QWidget* widget) {
    if (!widget->accessibleName().isEmpty()) return widget->accessibleName();
    return widget->objectName();
}

// A switch is seen in both states, and its states differ in more than the thumb's place: on
// against off mirrored (thumb over thumb), some part reads at 4.5:1.
void expectSwitchSeen(QWidget* root, ToggleSwitch* toggle) {
    // Remembered so that the check leaves the switch as it found it.
    const bool was = toggle->isChecked();
    const QRect box(toggle->mapTo(root, QPoint()), toggle->size());
    const QRect around = box.adjusted(-kSurrounding, -kSurrounding, kSurrounding, kSurrounding)
                             .intersected(root->rect());
    QImage states[2];
    for (const bool on : {false, true}) {
        {
            // With signals blocked, flipping the switch does not run the handlers connected to it,
            // which could change the screen under test.
            const QSignalBlocker quiet(toggle);
            toggle->setChecked(on);
        }
        const QImage picture = root->grab(around).toImage().convertToFormat(QImage::Format_RGB32);
        // The grab starts at `around`, so the box moves into its coordinates: a switch at (100,
        // 50) with its surroundings from (92, 42) begins at (8, 8).
        const QRect inside(box.topLeft() - around.topLeft(), box.size());
        EXPECT_GE(strongestIn(picture, inside, commonestIn(picture, picture.rect())), kReadable)
            << "hard to see: a switch " << (on ? "on" : "off") << " "
            << widgetName(toggle).toStdString();
        // `on` serves as the index: 0 holds the off picture and 1 the on picture.
        states[on] = picture.copy(inside);
    }
    {
        const QSignalBlocker quiet(toggle);
        toggle->setChecked(was);
    }
    const QImage& off = states[0];
    const QImage& on = states[1];
    double apart = 1;
    // Off is read from right to left: in a switch 40 wide, x = 30 of on meets x = 9 of off. The
    // thumbs then lie over each other and cancel out, leaving the difference in colour or marks.
    for (int y = 0; y < on.height(); ++y)
        for (int x = 0; x < on.width(); ++x)
            apart = std::max(apart, contrastRatio(QColor(on.pixel(x, y)),
                                                  QColor(off.pixel(off.width() - 1 - x, y))));
    EXPECT_GE(apart, kReadable) << "a switch's on and off differ only in the thumb's place "
                                << widgetName(toggle).toStdString();
}

} // namespace

// Sorts each visible widget into one kind and judges it once: switch, slide, icon, then text. The
// order of the tests matters, as a switch is also a button and a label with a picture would
// otherwise be passed over as a label without text.
void expectReadable(QWidget* root) {
    const QImage picture = root->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* widget : widgets) {
        if (!widget->isVisibleTo(root) || (widget != root && !widget->isVisible())) continue;
        // What a scrolled list cuts at its edge is not judged; what it shows whole is.
        if (widget != root && widget->visibleRegion().boundingRect() != widget->rect()) continue;
        if (auto* toggle = qobject_cast<ToggleSwitch*>(widget)) {
            expectSwitchSeen(root, toggle);
            continue;
        }
        if (const auto* slide = qobject_cast<const SlideToConfirm*>(widget)) {
            // A slide in another phase is passed over, its label and knob being judged at rest.
            if (slide->phase() != SlideToConfirm::Phase::Resting) continue;
            expectSeen(picture, root, slide, slide->labelRect(),
                       "the label " + slide->label().toStdString());
            expectSeen(picture, root, slide, slide->knobRect(), "the knob");
            continue;
        }
        if (drawsAnIcon(widget)) {
            expectSeen(picture, root, widget, QRectF(widget->rect()),
                       "the icon " + widgetName(widget).toStdString());
            continue;
        }
        const std::optional<QString> text = textOf(widget);
        // Containers and blank labels have nothing to read.
        if (!text || text->trimmed().isEmpty()) continue;
        const QRect box =
            QRect(widget->mapTo(root, QPoint()), widget->size()).intersected(picture.rect());
        if (box.isEmpty()) continue;
        // The commonest colour is what the text sits on; its strongest ink is the text itself.
        EXPECT_GE(strongestIn(picture, box, commonestIn(picture, box)), kReadable)
            << "hard to read: " << text->toStdString() << " (" << widget->metaObject()->className()
            << ")";
    }
}

} // namespace halvoro::test
