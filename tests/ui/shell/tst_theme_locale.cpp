#include "core/model/store/StorageManager.h"
#include "core/model/store/StoreKeys.h"
#include "testkit/EventLoopWait.h"
#include "testkit/StoreTestFolder.h"
#include "ui/shell/LocaleController.h"
#include "ui/shell/ThemeManager.h"

#include <QApplication>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>

namespace halvoro {
namespace {

struct Store {
    test::StoreTestFolder folder;
    StorageManager store;
    Store() { store.init(folder.storeFolder()); }
};

TEST(ThemeManager, OnlyAStoredFalseSwitchesTheOwnColoursToLight) {
    const struct {
        std::optional<const char*> stored;
        bool dark;
    } cases[] = {
        {std::nullopt, true}, {"true", true}, {"False", true}, {"", true}, {"false", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.value_or("(none)"));
        Store s;
        if (c.stored) s.store.writeString(storeKeys::isDark, *c.stored);
        ThemeManager theme(s.store);
        // Dark at once, whatever the store says.
        EXPECT_EQ(theme.colors().dialogBackground, QColor(0x2C, 0x2C, 0x2C));
        QSignalSpy changed(&theme, &ThemeManager::themeChanged);
        ASSERT_TRUE(test::runEventsUntil([&] { return changed.count() > 0; }, 2000));
        EXPECT_EQ(theme.isDark(), c.dark);
        EXPECT_EQ(theme.colors().dialogBackground,
                  c.dark ? QColor(0x2C, 0x2C, 0x2C) : QColor(0xE8, 0xE8, 0xE8));
        EXPECT_EQ(theme.colors().textColor,
                  c.dark ? QColor(0xF5, 0xF5, 0xF5) : QColor(0x15, 0x15, 0x15, 192));
    }
}

TEST(ThemeManager, TheWindowStaysDarkAndTheButtonsFollowTheMode) {
    Store s;
    ThemeManager theme(s.store);
    auto& app = *qobject_cast<QApplication*>(QCoreApplication::instance());
    const QString sheetBefore = app.styleSheet();
    theme.install(app, Language::Persian);
    QPushButton button(QStringLiteral("Ok"));
    theme.colors().simpleButtonStyle.applyTo(button);
    button.resize(120, 50);
    // Beside the text, inside the rounded corners.
    const auto fill = [&] { return button.grab().toImage().pixelColor(6, 25); };
    const QColor darkFill = fill();
    theme.initTheme(false);
    const QColor lightFill = fill();
    EXPECT_LT(darkFill.lightness(), 80);
    EXPECT_GT(lightFill.lightness(), 180);
    EXPECT_LT(QApplication::palette().color(QPalette::Window).lightness(), 80);
    app.setStyleSheet(sheetBefore);
    theme.disconnect(&app);
}

TEST(ThemeManager, TheFontIsTheLanguagesFamilyThenOneWithArabicLetters) {
    EXPECT_EQ(ThemeManager::applicationFont(Language::Persian).families(),
              QStringList({QStringLiteral("IranYekan"), QStringLiteral("Noto Sans Arabic")}));
    EXPECT_EQ(ThemeManager::applicationFont(Language::English).families().first(),
              QStringLiteral("IranYekanEnglish"));
    EXPECT_EQ(ThemeManager::applicationFont(Language::Arabic).families().first(),
              QStringLiteral("IranYekan"));
}

TEST(LocaleController, ASwitchIsStoredAndTurnsOpenPagesAtOnce) {
    Store s;
    Language current = Language::Persian;
    LocaleController locale(s.store, current);
    locale.apply();
    QWidget page;
    auto* row = new QHBoxLayout(&page);
    auto* first = new QLabel(QStringLiteral("first"));
    row->addWidget(first);
    row->addWidget(new QLabel(QStringLiteral("second")));
    page.resize(300, 40);
    page.show();
    QString shownText;
    QObject::connect(&locale, &LocaleController::languageChanged, &page,
                     [&] { shownText = QString::fromUtf8(locale.texts().cancel().data()); });
    EXPECT_EQ(page.layoutDirection(), Qt::RightToLeft);
    const struct {
        Language language;
        const char* code;
        Qt::LayoutDirection direction;
        const char* cancel;
    } cases[] = {{Language::English, "en", Qt::LeftToRight, "Cancel"},
                 {Language::Arabic, "ar", Qt::RightToLeft, "إلغاء"},
                 {Language::Persian, "fa", Qt::RightToLeft, "انصراف"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        locale.setLanguage(c.language);
        EXPECT_EQ(current, c.language);
        EXPECT_EQ(s.store.readString(storeKeys::locale), c.code);
        EXPECT_EQ(page.layoutDirection(), c.direction);
        EXPECT_EQ(shownText, QString::fromUtf8(c.cancel));
        page.layout()->activate();
        // The first widget of the row sits at the reading start.
        EXPECT_EQ(first->geometry().center().x() < 150, c.direction == Qt::LeftToRight);
    }
}

} // namespace
} // namespace halvoro
