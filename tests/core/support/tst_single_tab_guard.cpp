// One running copy per user: a second start stands down and brings the first to the front.
#include "core/support/SingleTabGuardImpl.h"
#include "testkit/EventLoopWait.h"

#include <QFile>
#include <QHostInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QUuid>

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

// Each test gets its own name, and so its own lock file, so that parallel runs or a copy in real
// use cannot disturb the claim.
QString uniqueName() {
    return QStringLiteral("halvoro-test-") + QUuid::createUuid().toString(QUuid::Id128).left(12);
}

} // namespace

TEST(SingleTabGuard, ASecondStartStandsDownAndAsksTheFirstToShowItself) {
    const QString name = uniqueName();
    SingleTabGuardImpl first(name);
    ASSERT_TRUE(first.checkAndClaim());
    // The spy must be listening before the second start makes its claim, or the request could be
    // missed.
    QSignalSpy raised(&first, &SingleTabGuardImpl::activationRequested);
    {
        SingleTabGuardImpl second(name);
        EXPECT_FALSE(second.checkAndClaim());
    }
    // The request is delivered while the event loop runs, so the test waits for it instead of
    // reading the count at once.
    EXPECT_TRUE(test::waitUntil([&] { return raised.count() == 1; }));
}

TEST(SingleTabGuard, TheNextStartRunsOnceTheFirstHasEndedOrDied) {
    const QString name = uniqueName();
    {
        // Leaving this scope destroys the guard, which must give up the claim for the next start
        // to succeed.
        SingleTabGuardImpl first(name);
        ASSERT_TRUE(first.checkAndClaim());
    }
    {
        SingleTabGuardImpl next(name);
        EXPECT_TRUE(next.checkAndClaim());
    }

    // A copy that died left its lock behind: the process it names is gone.
    QProcess gone;
    gone.start(QStringLiteral("true"));
    ASSERT_TRUE(gone.waitForStarted(test::hangDeadlineMs()));
    // Read before waiting for the end, because QProcess reports 0 once its process has finished.
    const qint64 deadPid = gone.processId();
    ASSERT_TRUE(gone.waitForFinished(test::hangDeadlineMs()));
    // This has to be the folder the guard itself uses; with another one the guard would meet no
    // stale lock and the test would prove nothing.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    QFile stale(folder + QLatin1Char('/') + name + QStringLiteral(".lock"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    // The lines are process id, application name and host name, as QLockFile writes them. The host
    // must be this one, since a process id can be checked only on its own machine.
    stale.write(QByteArray::number(deadPid) + "\nhalvoro\n" + QHostInfo::localHostName().toUtf8() +
                "\n");
    stale.close();
    SingleTabGuardImpl afterCrash(name);
    EXPECT_TRUE(afterCrash.checkAndClaim());
}
