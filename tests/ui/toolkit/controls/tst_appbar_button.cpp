// The app bar's button and the version text.
#include "ui/toolkit/controls/AppbarButton.h"
#include "ui/toolkit/controls/VersionWidget.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace halvoro;

// Runs the same checks with and without an action. An empty std::function stands for no action:
// the button is then disabled, and since Qt gives no mouse clicks to a disabled widget, the count
// stays 0.
TEST(AppbarButton, PressesRunTheActionAndWithoutOneItIsInactive) {
    for (const bool withAction : {true, false}) {
        SCOPED_TRACE(withAction ? "with an action" : "without an action");
        int presses = 0;
        std::function<void()> action;
        if (withAction) action = [&presses] { ++presses; };
        // Made without a parent; the button adopts it, as the parent check below shows, and
        // deletes it with itself.
        auto* content = new QLabel(QStringLiteral("A"));
        AppbarButton button(content, action, Qt::darkGray, 0);
        button.resize(button.sizeHint());
        button.show();
        EXPECT_EQ(content->parentWidget(), &button);
        EXPECT_EQ(button.isEnabled(), withAction);
        QTest::mouseClick(&button, Qt::LeftButton);
        EXPECT_EQ(presses, withAction ? 1 : 0);
        // Room for the 5 clear above and below, and never narrower than 10.
        EXPECT_EQ(button.sizeHint().height(),
                  content->sizeHint().height() + 2 * AppbarButton::kVerticalMargin);
        EXPECT_GE(button.sizeHint().width(), AppbarButton::kMinimumWidth);
    }
}

TEST(VersionWidget, ReadsLeftToRightInEveryLanguage) {
    QApplication::setLayoutDirection(Qt::RightToLeft);
    VersionWidget version(QStringLiteral("11.1.6"));
    // The layout direction belongs to the whole application, so it is put back straight after
    // construction and does not carry over into later tests.
    QApplication::setLayoutDirection(Qt::LeftToRight);
    EXPECT_EQ(version.layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(version.text(), QStringLiteral("11.1.6"));
    EXPECT_EQ(version.font().pixelSize(), VersionWidget::kFontSize);
}
