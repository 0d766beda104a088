/*
 * Checks an easing curve by sampling it, and the life cycle logging by feeding application states
 * straight to the manager and reading the captured log text back.
 */
#include "testkit/CapturedLog.h"
#include "ui/toolkit/LifeCycleManager.h"
#include "ui/toolkit/PeakQuadraticCurve.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

TEST(PeakQuadraticCurve, AHeroFliesAtFullSizeThroughout) {
    const QEasingCurve curve = PeakQuadraticCurve::easingCurve();
    // Both ends count: an ordinary easing curve gives 0 at progress 0, while this one must already
    // give 1.
    for (const qreal t : {0.0, 0.25, 0.5, 0.99, 1.0})
        EXPECT_DOUBLE_EQ(curve.valueForProgress(t), 1.0) << t;
}

TEST(LifeCycleManager, EachStateChangeIsLoggedExceptHidden) {
    CapturedLog log;
    QLabel* child = new QLabel(QStringLiteral("child"));
    IoLifeCycle wrapper(child);
    EXPECT_EQ(wrapper.child(), child);
    // As the label's Qt parent, the wrapper also deletes it, so the test does not.
    EXPECT_EQ(child->parentWidget(), &wrapper);
    LifeCycleManager manager;
    manager.stateChanged(Qt::ApplicationInactive);
    manager.stateChanged(Qt::ApplicationSuspended);
    manager.stateChanged(Qt::ApplicationHidden);
    manager.stateChanged(Qt::ApplicationActive);
    // Qt::ApplicationState has no value for this, hence the separate call.
    manager.detached();
    const QString text = log.text();
    const QStringList expected = {QStringLiteral("app in inactive"),
                                  QStringLiteral("app in paused"), QStringLiteral("app in resumed"),
                                  QStringLiteral("app in detached")};
    qsizetype at = 0;
    for (const QString& line : expected) {
        const qsizetype found = text.indexOf(line, at);
        // Each search starts at the previous match, so a line logged out of order is not found:
        // indexOf then gives -1, which is below `at`.
        EXPECT_GE(found, at) << line.toStdString();
        at = found;
    }
    EXPECT_FALSE(text.contains(QStringLiteral("hidden")));
}

} // namespace
} // namespace halvoro
