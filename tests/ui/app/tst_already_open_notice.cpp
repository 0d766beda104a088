// The notice a second start shows while the first copy comes to the front.
#include "app/AppWindow.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace halvoro;

TEST(AlreadyOpenNotice, ItsOwnButtonClosesIt) {
    AlreadyOpenNotice notice;
    notice.show();
    ASSERT_TRUE(notice.closeButton());
    EXPECT_TRUE(notice.closeButton()->isVisible());
    QTest::mouseClick(notice.closeButton(), Qt::LeftButton);
    EXPECT_FALSE(notice.isVisible());
}
