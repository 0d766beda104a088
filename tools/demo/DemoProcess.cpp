/*
 * Runs one child program, hands on its output as lines and reports an end nobody asked for. Each
 * complete line is both signalled and queued, so `waitForLine` can still find one that came before
 * the call. Lines and the end are noticed in Qt's event loop or inside the blocking waits here.
 */
#include "DemoProcess.h"

#include "StopSignals.h"

#include <QDeadlineTimer>

#include <csignal>
#include <stdexcept>
#include <sys/prctl.h>
#include <unistd.h>

namespace halvoro::demo {
namespace {

constexpr int kProcessStartMs = 10000;
constexpr int kStopMs = 3000;

} // namespace

DemoProcess::DemoProcess(QString name, QString program, QStringList arguments)
    : name_(std::move(name)) {
    process_.setProgram(program);
    process_.setArguments(arguments);
    connect(&process_, &QProcess::readyReadStandardOutput, this, &DemoProcess::readLines);
    connect(&process_, &QProcess::finished, this,
            [this](int exitCode, QProcess::ExitStatus status) {
                if (!stopping_) Q_EMIT ended(exitCode, status == QProcess::CrashExit);
            });
}

DemoProcess::~DemoProcess() {
    stop();
}

void DemoProcess::start(Output output, const QProcessEnvironment& environment) {
    const bool ownGroup = output == Output::Lines;
    // Runs in the child between fork and exec, so it has to be set before the start and must stay
    // with plain system calls: no allocation, no locks.
    process_.setChildProcessModifier([ownGroup] {
        // Should the launcher die, even by SIGKILL, its children die with it.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The launcher reads its stop signals blocked; the child must not inherit that.
        unblockAllSignals();
        // Ctrl-C reaches the launcher (and the application), which then stops the demo's
        // processes in order, instead of reaching each of them at once.
        if (ownGroup) ::setpgid(0, 0);
    });
    process_.setProcessEnvironment(environment);
    if (output == Output::Forwarded) {
        process_.setProcessChannelMode(QProcess::ForwardedChannels);
        process_.setInputChannelMode(QProcess::ForwardedInputChannel);
    } else {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }
    process_.start();
    if (!process_.waitForStarted(kProcessStartMs))
        throw std::runtime_error(name_.toStdString() +
                                 " did not start: " + process_.errorString().toStdString());
}

void DemoProcess::readLines() {
    pending_ += process_.readAllStandardOutput();
    qsizetype end = 0;
    while ((end = pending_.indexOf('\n')) >= 0) {
        // Decoded only once the newline is there, so a UTF-8 character split between two reads
        // stays whole. After "rea" and "dy 80\nx", the line is "ready 80" and "x" waits.
        const QString line = QString::fromUtf8(pending_.left(end));
        pending_.remove(0, end + 1);
        unread_.append(line);
        Q_EMIT lineRead(line);
    }
}

QString DemoProcess::waitForLine(const QString& prefix, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        for (qsizetype i = 0; i < unread_.size(); ++i) {
            if (!unread_[i].startsWith(prefix)) continue;
            const QString rest = unread_[i].mid(prefix.size());
            // Earlier lines go with the match: from "a", "ready 80", "b", the prefix "ready "
            // gives "80" and leaves "b".
            unread_.remove(0, i + 1);
            return rest;
        }
        if (!running() || deadline.hasExpired()) break;
        // While this waits, QProcess signals new output and readLines fills the queue, with no
        // event loop needed.
        process_.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
    }
    throw std::runtime_error(name_.toStdString() + " did not say \"" + prefix.toStdString() + "\"" +
                             (running() ? " in time" : " before it ended"));
}

void DemoProcess::stop() {
    if (!running()) return;
    // Set before the waits below, since `finished` is emitted inside them and would otherwise
    // raise `ended`.
    stopping_ = true;
    process_.terminate();
    if (!process_.waitForFinished(kStopMs)) {
        process_.kill();
        process_.waitForFinished(kStopMs);
    }
}

} // namespace halvoro::demo
