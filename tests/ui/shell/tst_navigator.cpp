/*
 * Checks that page changes are queued and applied in order, and that dialogs over a window stack,
 * animate, blur and close. Requests to the navigator take effect only when events run, so a test
 * gives its steps, calls `settle()` and then compares the route list with the stacked widget.
 * Dialogs are not in the route list but share the way back: `back()` closes the topmost one before
 * it pops a page, and `replaceAll()` closes them as well. Dropped widgets may be deleted later
 * than the call, so guarded pointers are watched until they turn null.
 */
#include "testkit/EventLoopWait.h"
#include "ui/shell/Navigator.h"
#include "ui/toolkit/frames/DialogRoute.h"
#include "ui/uikit/AnimationClock.h"

#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

// A window of pages named by their routes, each made afresh when asked.
struct Window {
    QStackedWidget stack;
    std::map<QString, int> made;
    // Comes after the stack it works on. The route table's lambdas hold this object's address, so
    // a Window must stay where it was made and not be copied or moved.
    Navigator navigator{stack, table()};

    Window() {
        stack.resize(400, 300);
        stack.show();
    }

    // Each lambda keeps a copy of the name pointer, which stays valid because it points to a
    // string literal. Calling it counts the making, and the page carries its route as object name
    // so that `shown()` can tell which page is up.
    Navigator::RouteTable table() {
        Navigator::RouteTable routes;
        for (const char* name : {"/", "/checkPhone", "/dashboard", "/building", "/update"})
            routes[QString::fromLatin1(name)] = [this, name] {
                ++made[QString::fromLatin1(name)];
                auto* page = new QLabel(QString::fromLatin1(name));
                page->setObjectName(QString::fromLatin1(name));
                return page;
            };
        return routes;
    }

    QString shown() const {
        return stack.currentWidget() ? stack.currentWidget()->objectName() : QString();
    }
    // Runs the deferred navigation.
    void settle() { test::runPending(); }
};

TEST(Navigator, ChangesWaitForTheCurrentEventAndRunInOrder) {
    Window w;
    w.navigator.replaceAll(QStringLiteral("/"));
    w.navigator.push(QStringLiteral("/dashboard"));
    // Both requests are pending but nothing has been made yet. A handler on the current page can
    // thus navigate without its page vanishing under it.
    EXPECT_TRUE(w.navigator.currentRoute().isEmpty());
    EXPECT_EQ(w.stack.count(), 0);
    w.settle();
    EXPECT_EQ(w.navigator.routes(), QStringList({"/", "/dashboard"}));
    EXPECT_EQ(w.shown(), QStringLiteral("/dashboard"));
}

TEST(Navigator, ReplaceAllPushAndBack) {
    // The steps of a case are queued together and settled once. In "replace clears the stack"
    // three pages are asked for and then replaced, leaving one route and one widget.
    const struct {
        const char* name;
        std::function<void(Navigator&)> steps;
        QStringList routes;
    } cases[] = {
        {"push over replace",
         [](Navigator& n) {
             n.replaceAll("/dashboard");
             n.push("/building");
         },
         {"/dashboard", "/building"}},
        {"replace clears the stack",
         [](Navigator& n) {
             n.replaceAll("/");
             n.push("/dashboard");
             n.push("/building");
             n.replaceAll("/update");
         },
         {"/update"}},
        {"back pops the top",
         [](Navigator& n) {
             n.replaceAll("/dashboard");
             n.push("/building");
             n.back();
         },
         {"/dashboard"}},
        {"back keeps the last page",
         [](Navigator& n) {
             n.replaceAll("/checkPhone");
             n.back();
         },
         {"/checkPhone"}},
        {"an unknown route changes nothing",
         [](Navigator& n) {
             n.replaceAll("/dashboard");
             n.push("/nowhere");
             n.replaceAll("/nowhere");
         },
         {"/dashboard"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Window w;
        c.steps(w.navigator);
        w.settle();
        EXPECT_EQ(w.navigator.routes(), c.routes);
        EXPECT_EQ(w.navigator.currentRoute(), c.routes.back());
        EXPECT_EQ(w.shown(), c.routes.back());
        // The widget count must match the route count, otherwise a page that was left would still
        // sit in the stack unseen.
        EXPECT_EQ(w.stack.count(), c.routes.size());
    }
}

TEST(Navigator, APageIsMadeAfreshEachTimeAndDroppedWhenLeft) {
    Window w;
    w.navigator.replaceAll("/dashboard");
    w.navigator.push("/building");
    w.settle();
    // A guarded pointer, which turns null when the page is deleted, so the test can ask about it
    // without touching freed memory.
    QPointer<QWidget> building = w.stack.currentWidget();
    w.navigator.back();
    w.navigator.push("/building");
    w.settle();
    // The first push made the page once and the push after `back()` made it again, which gives 2.
    // A page kept for reuse would leave the count at 1.
    EXPECT_EQ(w.made["/building"], 2);
    EXPECT_TRUE(test::waitUntil([&] { return building.isNull(); }));
}

TEST(Navigator, BackClosesADialogFirstAndReplaceAllClosesEvery) {
    Window w;
    w.navigator.replaceAll("/dashboard");
    w.navigator.push("/building");
    w.settle();
    QPointer<DialogRoute> first = DialogRoute::open(&w.stack, new QLabel("first"));
    // Opened over the first dialog, not over the stack, which makes a chain. `topmostOver` follows
    // it from the stack to its end.
    QPointer<DialogRoute> second = DialogRoute::open(first, new QLabel("second"));
    EXPECT_EQ(DialogRoute::topmostOver(&w.stack), second.data());
    w.navigator.back();
    w.settle();
    EXPECT_TRUE(test::waitUntil([&] { return second.isNull(); }));
    // The step back was used up by the dialog, so the page below stays.
    EXPECT_EQ(w.navigator.currentRoute(), QStringLiteral("/building"));
    // Goes over the first dialog again, so two are open once more and `replaceAll` has to close
    // the whole chain and not just its top.
    QPointer<DialogRoute> third = DialogRoute::open(first, new QLabel("third"));
    w.navigator.replaceAll("/");
    w.settle();
    EXPECT_TRUE(test::waitUntil([&] { return first.isNull() && third.isNull(); }));
    EXPECT_EQ(w.navigator.routes(), QStringList({"/"}));
}

TEST(DialogRoute, TheHeroGrowsItsContentThenShowsIt) {
    QWidget window;
    window.resize(400, 300);
    window.show();
    auto* content = new QLabel("hero");
    content->setMinimumSize(100, 60);
    DialogRoute::Options options;
    options.hero = true;
    QPointer<DialogRoute> route = DialogRoute::open(&window, content, options);
    EXPECT_TRUE(route->transitionRunning());
    EXPECT_FALSE(content->isVisible());
    // Steps the animation clock by the full growing time, so the end state is reached without
    // waiting for it.
    test::AnimationClock::installed().step(DialogRoute::kHeroMs);
    ASSERT_FALSE(route->transitionRunning()) << "grown in its time";
    EXPECT_TRUE(content->isVisible());
    // The route covers the whole window while its content keeps to the middle.
    EXPECT_EQ(route->geometry().size(), window.size());
    EXPECT_EQ(content->geometry().center(), route->rect().center());
    route->close();
}

TEST(DialogRoute, ATapBesideTheContentClosesOnlyWhereAllowed) {
    for (const bool dismissible : {true, false}) {
        SCOPED_TRACE(dismissible);
        QWidget window;
        window.resize(400, 300);
        window.show();
        DialogRoute::Options options;
        options.barrierDismissible = dismissible;
        QPointer<DialogRoute> route = DialogRoute::open(&window, new QLabel("x"), options);
        // The point is near the corner of a 400 by 300 window, far from the small label in the
        // middle, so the tap lands on the barrier.
        QTest::mouseClick(route, Qt::LeftButton, {}, QPoint(5, 5));
        QCoreApplication::processEvents();
        // A closed route may already be deleted, so the pointer is tested before its visibility is
        // asked for.
        EXPECT_EQ(route && route->isVisible(), !dismissible);
        if (route) route->close();
    }
}

TEST(DialogRoute, TheWindowBehindIsBlurred) {
    // A hard edge: black up to x = 29 and white from x = 30, the same in every row.
    QImage sharp(60, 20, QImage::Format_ARGB32_Premultiplied);
    sharp.fill(Qt::black);
    for (int y = 0; y < 20; ++y)
        for (int x = 30; x < 60; ++x)
            sharp.setPixelColor(x, y, Qt::white);
    const QImage soft = DialogRoute::blurred(sharp, 5);
    // The edge is spread over several pixels on both sides, and far from it nothing changes.
    EXPECT_GT(soft.pixelColor(27, 10).lightness(), 20);
    // x = 32 lies just inside the white half and must have darkened, as x = 27 has lightened on
    // the other side. x = 5 is 25 pixels from the edge, beyond the reach of radius 5, and stays
    // black.
    EXPECT_LT(soft.pixelColor(32, 10).lightness(), 235);
    EXPECT_LT(soft.pixelColor(5, 10).lightness(), 10);
    // Radius 0 must give back the picture pixel for pixel.
    EXPECT_EQ(DialogRoute::blurred(sharp, 0), sharp);
}

} // namespace
} // namespace halvoro
