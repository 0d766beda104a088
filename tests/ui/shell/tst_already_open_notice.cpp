// The notice a second start shows while the first copy comes to the front.
#include "ui/shell/AlreadyOpenNotice.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/pictures/SymbolIcon.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace halvoro;

TEST(AlreadyOpenNotice, ItsOwnButtonClosesIt) {
    AlreadyOpenNotice notice{AppLocalizations(Language::English)};
    notice.show();
    ASSERT_TRUE(notice.closeButton());
    EXPECT_TRUE(notice.closeButton()->isVisible());
    // The notice lives on the stack, so it can still be asked for its visibility after the click.
    QTest::mouseClick(notice.closeButton(), Qt::LeftButton);
    EXPECT_FALSE(notice.isVisible());
}

TEST(AlreadyOpenNotice, Screenshots) {
    test::ScreenshotGallery::shoot(
        "already-open-notice", {420, 300},
        [](const AppLocalizations& texts) {
            auto* notice = new AlreadyOpenNotice(texts);
            // Fixed to the height of the picture, 300, so that the notice fills it from top to
            // bottom.
            notice->setFixedHeight(300);
            return notice;
        },
        [](QWidget* shown, const AppLocalizations& texts) {
            auto* notice = qobject_cast<AlreadyOpenNotice*>(shown);
            ASSERT_TRUE(notice);
            // Exactly one sign is allowed, and the size is asserted before `front()` is used,
            // since an empty list has no first element.
            const auto signs = notice->findChildren<SymbolView*>();
            ASSERT_EQ(signs.size(), 1);
            EXPECT_EQ(signs.front()->symbol(), Symbol::OpenInNew);
            EXPECT_EQ(signs.front()->size(), QSize(64, 64));
            test::expectShows(shown, texts.alreadyOpenTitle());
            test::expectShows(shown, texts.alreadyOpenUseThatWindow());
            test::expectShows(shown, texts.close());
            // A desktop application has windows, not a browser's tabs.
            for (const QLabel* label : notice->findChildren<QLabel*>()) {
                // Both checks look for a part of the text, so a longer word that merely contains
                // these letters would fail as well.
                EXPECT_FALSE(label->text().contains(QStringLiteral("تب")));
                EXPECT_FALSE(label->text().contains(QStringLiteral("tab"), Qt::CaseInsensitive));
            }
            // The title's last row of pixels must lie above the button's first one, so the two
            // neither overlap nor swap places in any language.
            EXPECT_LT(notice->title()->geometry().bottom(), notice->closeButton()->y());
        });
}
