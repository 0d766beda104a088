#pragma once

#include "DemoAccount.h"
#include "DemoProcess.h"

#include <QObject>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

namespace halvoro::demo {

// The programs the demo runs.
struct DemoTools {
    QString fakeapi;
    QString boardsim;
    QString mosquitto;
};

// The local demo on loopback: a TLS broker, the API stand-in serving the demo account (its
// settings naming the broker), and one simulated board per board of the account, each on an
// address of its own (127.0.0.2, 127.0.0.3, ...) at one shared board port and on the broker;
// and the settings file that points a client at all of them. What a run needs only while it
// runs lives in a temporary folder, removed when it goes; what an installed application keeps
// (its configuration and data, and the sessions the server gave out) lives in `home`, so that a
// later run finds the user signed in, in the language chosen, and so do the boards' files and
// items, as real boards keep theirs. A board that stops is started again a few seconds later,
// alone.
class Demo : public QObject {
    Q_OBJECT
public:
    // `say` prints one line for the user.
    static constexpr int kBoardRestartMs = 3000;

    Demo(DemoTools tools, const QByteArray& fixture, QString home,
         std::function<void(const QString&)> say);
    ~Demo() override;

    // Starts every process in turn and writes the settings. Throws std::runtime_error naming
    // what failed; what started is stopped by `stop` or the destructor.
    void start();
    // Stops every process, the last started first.
    void stop();

    QString settingsPath() const;

    // A WAV file the client hears in place of the microphone; empty: the microphone. Set before
    // `start`.
    QString microphoneFile;
    // The environment of a client of the demo: the settings, and configuration and data folders
    // inside the demo's home, so that it neither reads nor changes the user's own.
    QProcessEnvironment clientEnvironment() const;

Q_SIGNALS:
    // A process of the demo ended by itself.
    void failed(const QString& reason);

private:
    // `restarted`: when it ends by itself it is started again after kBoardRestartMs instead of
    // failing the demo.
    DemoProcess& launch(const QString& name, const QString& program, const QStringList& arguments,
                        bool restarted = false);
    void startBroker();
    void startApi();
    void startBoards();
    void writeSettings() const;
    // The account's sign-in code as an SMS would carry it, and, for the demo account, the codes
    // of its alarm panels.
    void saySignIn(const QString& mobile, const QString& code) const;
    QString path(const QString& name) const;
    QString homePath(const QString& name) const;

    DemoTools tools_;
    QByteArray fixture_;
    DemoAccount account_;
    QString home_;
    std::function<void(const QString&)> say_;
    QTemporaryDir dir_;
    std::vector<std::unique_ptr<DemoProcess>> processes_;
    QString brokerCaFile_;
    quint16 brokerPort_ = 0;
    QString apiCaFile_;
    quint16 apiPort_ = 0;
    quint16 boardPort_ = 0;
};

} // namespace halvoro::demo
