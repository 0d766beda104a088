#pragma once

#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace halvoro::demo {

// One child process of the demo. It dies with the launcher, however the launcher ends, and is
// asked to stop (then killed) when this object stops it or goes.
class DemoProcess : public QObject {
    Q_OBJECT
public:
    // Lines: its standard output is read line by line (`lineRead`). Forwarded: it shares the
    // launcher's terminal (input and output), as the application does.
    enum class Output { Lines, Forwarded };

    DemoProcess(QString name, QString program, QStringList arguments);
    ~DemoProcess() override;
    DemoProcess(const DemoProcess&) = delete;
    DemoProcess& operator=(const DemoProcess&) = delete;

    // Throws std::runtime_error when it cannot be run.
    void start(Output output, const QProcessEnvironment& environment);
    // Waits for the first unread line that starts with `prefix` and gives the rest of it.
    // Throws std::runtime_error when the process ends or `timeoutMs` pass first.
    QString waitForLine(const QString& prefix, int timeoutMs);
    // Asks it to end (SIGTERM), kills it when it does not within a short while, and waits.
    void stop();

    bool running() const { return process_.state() != QProcess::NotRunning; }
    const QString& name() const { return name_; }
    qint64 processId() const { return process_.processId(); }

Q_SIGNALS:
    void lineRead(const QString& line);
    // It ended, unless `stop` ended it.
    void ended(int exitCode, bool crashed);

private:
    void readLines();

    QString name_;
    QProcess process_;
    QByteArray pending_;
    QStringList unread_;
    bool stopping_ = false;
};

} // namespace halvoro::demo
