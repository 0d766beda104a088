#include "Demo.h"

#include "core/support/JsonRead.h"
#include "testca/MosquittoConfiguration.h"
#include "testca/TestCertificates.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QUdpSocket>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <stdexcept>

namespace halvoro::demo {
namespace {

// A process that runs but has not said it is ready is slow, not broken (a loaded machine, a
// sanitized build): it is given a minute. One that ended is noticed at once.
constexpr int kStartMs = 60000;
constexpr int kPollMs = 50;

void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

// A UDP port free on every address, which the boards and the client then share.
quint16 freeUdpPort() {
    QUdpSocket socket;
    if (!socket.bind(QHostAddress::AnyIPv4, 0))
        throw std::runtime_error("no free UDP port: " + socket.errorString().toStdString());
    return socket.localPort();
}

// The port kept under `name` in `kept` while `usable` says it still is, else a `fresh` one,
// which is kept: a window left running finds the demo where it was.
quint16 keptPort(Json& kept, const char* name, quint16 (*fresh)(), bool (*usable)(quint16)) {
    const Json* port = json::find(kept, name);
    if (port && port->is_number_unsigned() && port->get<std::uint64_t>() <= 65535 &&
        usable(quint16(port->get<std::uint64_t>())))
        return quint16(port->get<std::uint64_t>());
    const quint16 chosen = fresh();
    kept[name] = chosen;
    return chosen;
}

bool tcpPortFree(quint16 port) {
    QTcpServer probe;
    return port != 0 && probe.listen(QHostAddress::LocalHost, port);
}

// The board port is shared by the boards and the client (a window left running holds it).
bool udpPortShareable(quint16 port) {
    QUdpSocket probe;
    return port != 0 &&
           probe.bind(QHostAddress::AnyIPv4, port,
                      QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint);
}

// The board's items as it left them when it last ran on this home (`kept`, its items file): an
// item the account still has, played by the same kind, starts from its kept entry, with its state
// and what is stored with it (a light's schedules).
Json keptItems(const Json& fresh, const Json& kept) {
    if (!kept.is_array()) return fresh;
    Json items = Json::array();
    for (const Json& item : fresh) {
        const auto same = std::ranges::find_if(kept, [&item](const Json& entry) {
            return entry.is_object() && entry.value("id", Json()) == item["id"] &&
                   entry.value("kind", Json()) == item.value("kind", Json());
        });
        items.push_back(same == kept.end() ? item : *same);
    }
    return items;
}

// How a process of the demo ended: a signal that stops a program (kill, Ctrl-C) is no crash.
QString howItEnded(int exitCode, bool crashed) {
    if (!crashed) return QStringLiteral("ended (exit code %1)").arg(exitCode);
    const bool stopped = exitCode == SIGTERM || exitCode == SIGKILL || exitCode == SIGINT ||
                         exitCode == SIGHUP || exitCode == SIGQUIT;
    return QStringLiteral("%1 (signal %2, %3)")
        .arg(stopped ? QStringLiteral("was stopped") : QStringLiteral("crashed"))
        .arg(exitCode)
        .arg(QString::fromLocal8Bit(::strsignal(exitCode)));
}

// Boards take 127.0.0.2 onwards: 127.0.0.1 is the client's, where the boards answer it.
QHostAddress boardAddress(std::size_t index) {
    return QHostAddress(QHostAddress(QHostAddress::LocalHost).toIPv4Address() + 1 + quint32(index));
}

} // namespace

Demo::Demo(DemoTools tools, const QByteArray& fixture, QString home,
           std::function<void(const QString&)> say)
    : tools_(std::move(tools)), fixture_(fixture), account_(parseJson(fixture.toStdString())),
      home_(std::move(home)), say_(std::move(say)),
      dir_(QDir::temp().filePath(QStringLiteral("halvoro-demo-XXXXXX"))) {}

Demo::~Demo() {
    stop();
}

QString Demo::path(const QString& name) const {
    return dir_.filePath(name);
}

QString Demo::homePath(const QString& name) const {
    return QDir(home_).filePath(name);
}

QString Demo::settingsPath() const {
    return path(QStringLiteral("settings.json"));
}

QProcessEnvironment Demo::clientEnvironment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HALVORO_SETTINGS"), settingsPath());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), homePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), homePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), homePath(QStringLiteral("cache")));
    return environment;
}

DemoProcess& Demo::launch(const QString& name, const QString& program, const QStringList& arguments,
                          bool restarted) {
    auto& process =
        *processes_.emplace_back(std::make_unique<DemoProcess>(name, program, arguments));
    connect(&process, &DemoProcess::ended, this,
            [this, &process, restarted](int exitCode, bool crashed) {
                const QString how = howItEnded(exitCode, crashed);
                if (!restarted) return Q_EMIT failed(process.name() + QLatin1Char(' ') + how);
                say_(QStringLiteral("demo: %1 %2; it starts again in %3 s")
                         .arg(process.name(), how)
                         .arg(kBoardRestartMs / 1000));
                QTimer::singleShot(kBoardRestartMs, &process, [this, &process] {
                    try {
                        process.start(DemoProcess::Output::Lines, clientEnvironment());
                        say_(QStringLiteral("demo: %1 started again").arg(process.name()));
                    } catch (const std::exception& error) {
                        Q_EMIT failed(QString::fromUtf8(error.what()));
                    }
                });
            });
    // The tools read the demo's settings too (the boards' key label), never the user's own.
    process.start(DemoProcess::Output::Lines, clientEnvironment());
    return process;
}

void Demo::start() {
    if (!dir_.isValid())
        throw std::runtime_error("no temporary folder: " + dir_.errorString().toStdString());
    for (const char* folder : {"broker", "api"})
        if (!QDir().mkpath(path(QString::fromLatin1(folder))))
            throw std::runtime_error(std::string("cannot make the folder ") + folder);
    for (const char* folder : {"config", "data", "cache", "broker", "api", "boards"})
        if (!QDir().mkpath(homePath(QString::fromLatin1(folder))))
            throw std::runtime_error(std::string("cannot make the folder ") + folder + " in " +
                                     home_.toStdString());
    // The ports and the servers' certificates stay from run to run while they can.
    const QString portsFile = homePath(QStringLiteral("ports.json"));
    QFile stored(portsFile);
    Json ports = stored.open(QIODevice::ReadOnly)
                     ? parseJsonOrDiscarded(stored.readAll().toStdString())
                     : Json::object();
    if (!ports.is_object()) ports = Json::object();
    boardPort_ = keptPort(ports, "board", &freeUdpPort, &udpPortShareable);
    brokerPort_ = keptPort(ports, "broker", &testca::freeLoopbackPort, &tcpPortFree);
    apiPort_ = keptPort(ports, "api", &testca::freeLoopbackPort, &tcpPortFree);
    writeFile(portsFile, QByteArray::fromStdString(ports.dump(1)));
    startBroker();
    startApi();
    startBoards();
    writeSettings();
    saySignIn(QString::fromStdString(account_.mobile()), QString::fromStdString(account_.code()));
}

void Demo::saySignIn(const QString& mobile, const QString& code) const {
    say_(QStringLiteral("demo sign-in: mobile %1, code %2").arg(mobile, code));
    if (mobile.toStdString() != account_.mobile()) return;
    for (const DemoPanel& panel : account_.panels())
        say_(QStringLiteral("demo alarm panel: %1 (%2), code %3")
                 .arg(QString::fromStdString(panel.name),
                      QString::fromStdString(panel.buildingName),
                      QString::fromStdString(panel.code)));
}

void Demo::startBroker() {
    const testca::ServerCertificateFiles certificates =
        testca::keepServerCertificates(homePath(QStringLiteral("broker")));
    brokerCaFile_ = certificates.caFile;
    testca::MosquittoListener listener;
    listener.port = brokerPort_;
    listener.certificates = certificates;
    listener.logFile = path(QStringLiteral("broker/broker.log"));
    const QString configuration = path(QStringLiteral("broker/mosquitto.conf"));
    writeFile(configuration, testca::mosquittoConfiguration(listener));
    DemoProcess& broker = launch(QStringLiteral("mosquitto"), tools_.mosquitto,
                                 {QStringLiteral("-c"), configuration});
    const QDeadlineTimer deadline(kStartMs);
    while (!deadline.hasExpired() && broker.running()) {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, brokerPort_);
        if (probe.waitForConnected(kPollMs)) return;
        QThread::msleep(kPollMs);
    }
    throw std::runtime_error("mosquitto did not listen on port " + std::to_string(brokerPort_) +
                             "; its log: " + listener.logFile.toStdString());
}

void Demo::startApi() {
    const QString accounts = path(QStringLiteral("api/demo-account.json"));
    writeFile(accounts, fixture_);
    DemoProcess& api =
        launch(QStringLiteral("fakeapi"), tools_.fakeapi,
               {QStringLiteral("--dir"), homePath(QStringLiteral("api")), QStringLiteral("--port"),
                QString::number(apiPort_), QStringLiteral("--accounts"), accounts,
                QStringLiteral("--broker-host"), QStringLiteral("localhost"),
                QStringLiteral("--broker-port"), QString::number(brokerPort_),
                QStringLiteral("--broker-ca"), brokerCaFile_, QStringLiteral("--tokens"),
                homePath(QStringLiteral("api-tokens.json"))});
    apiPort_ = quint16(api.waitForLine(QStringLiteral("ready "), kStartMs).toUInt());
    if (apiPort_ == 0) throw std::runtime_error("fakeapi named no port");
    apiCaFile_ = homePath(QStringLiteral("api/ca.pem"));
    // What an SMS would carry, where the user looks for it.
    connect(&api, &DemoProcess::lineRead, this, [this](const QString& line) {
        const QStringList parts = line.split(u' ');
        if (parts.size() == 3 && parts[0] == QStringLiteral("code")) saySignIn(parts[1], parts[2]);
    });
}

void Demo::startBoards() {
    const std::vector<DemoBoard>& boards = account_.boards();
    for (std::size_t i = 0; i < boards.size(); ++i) {
        const DemoBoard& board = boards[i];
        const QString uid = QString::fromStdString(board.uid);
        // The boards keep their files and items in the demo's home, as real boards keep theirs.
        const QString items = homePath(QStringLiteral("boards/%1.json").arg(uid));
        QFile kept(items);
        const Json keptEntries = kept.open(QIODevice::ReadOnly)
                                     ? parseJsonOrDiscarded(kept.readAll().toStdString())
                                     : Json();
        kept.close();
        writeFile(items, QByteArray::fromStdString(keptItems(board.items, keptEntries).dump(1)));
        const QHostAddress address = boardAddress(i);
        DemoProcess& process =
            launch(QStringLiteral("boardsim ") + uid, tools_.boardsim,
                   {QStringLiteral("--bind"),    address.toString(),
                    QStringLiteral("--port"),    QString::number(boardPort_),
                    QStringLiteral("--id"),      QString::number(board.id),
                    QStringLiteral("--uid"),     uid,
                    QStringLiteral("--key"),     QString::fromStdString(board.key),
                    QStringLiteral("--items"),   items,
                    QStringLiteral("--files"),   homePath(QStringLiteral("boards/") + uid),
                    QStringLiteral("--ping-ms"), QStringLiteral("5000"),
                    QStringLiteral("--mqtt"),    QStringLiteral("localhost:%1").arg(brokerPort_),
                    QStringLiteral("--mqtt-ca"), brokerCaFile_},
                   true);
        process.waitForLine(QStringLiteral("ready "), kStartMs);
        say_(QStringLiteral("demo board %1 %2 (%3) at %4 port %5")
                 .arg(board.id)
                 .arg(uid, QString::fromStdString(board.buildingName), address.toString())
                 .arg(boardPort_));
        say_(QStringLiteral("demo board %1 items: %2 (edit it to work the items at the board)")
                 .arg(board.id)
                 .arg(items));
        // The code the board sent a user asking for a player's Bluetooth, for the person at the
        // window to type.
        connect(&process, &DemoProcess::lineRead, this, [this, id = board.id](const QString& line) {
            if (line.startsWith(QStringLiteral("bluetooth request")))
                say_(QStringLiteral("demo board %1 %2").arg(id).arg(line));
        });
    }
}

void Demo::writeSettings() const {
    const std::string api = "https://localhost:" + std::to_string(apiPort_);
    Json settings = {{"apiServer", api},
                     {"crmServer", api},
                     {"apiCaFile", apiCaFile_.toStdString()},
                     {"mqttHost", "localhost"},
                     {"mqttPort", brokerPort_},
                     {"trustStorePath", brokerCaFile_.toStdString()},
                     {"boardPort", boardPort_},
                     {"mapTileServer", api},
                     {"mapTileApiKey", account_.mapTileKey()},
                     // The music library's file store, which fakeapi serves as well.
                     {"musicFilesBaseUrl", api + "/music/"}};
    if (!microphoneFile.isEmpty()) settings["microphoneFile"] = microphoneFile.toStdString();
    // No broadcast reaches a board bound to a loopback address of its own: the application seeks
    // the boards it has not reached yet (a package's main board, a new board) at each of theirs.
    Json searchAddresses = Json::array();
    for (std::size_t i = 0; i < account_.boards().size(); ++i)
        searchAddresses.push_back(boardAddress(i).toString().toStdString());
    settings["boardSearchAddresses"] = searchAddresses;
    writeFile(settingsPath(), QByteArray::fromStdString(settings.dump(2) + "\n"));
}

void Demo::stop() {
    for (auto process = processes_.rbegin(); process != processes_.rend(); ++process)
        (*process)->stop();
    processes_.clear();
}

} // namespace halvoro::demo
