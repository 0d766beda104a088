// boardsim: one simulated controller board on a loopback UDP port, for tests and the local demo.
#include "BoardSimulator.h"
#include "ItemsFile.h"
#include "core/support/AppSettings.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <optional>

using namespace halvoro;

namespace {

// Ends the program with status 2, so the checks in `main` need no return or else branch after a
// call. `std::exit` does not destroy the local objects of `main`.
[[noreturn]] void fail(const QString& message) {
    std::fprintf(stderr, "boardsim: %s\n", qPrintable(message));
    std::exit(2);
}

} // namespace

int main(int argc, char** argv) {
    // Must exist before `parser.process(app)`, which takes the arguments from it, and before the
    // event loop at the end.
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A simulated controller board on UDP."));
    parser.addHelpOption();
    // The defaults are texts and go through the same conversions and checks below as typed values,
    // so an option left out needs no branch of its own.
    const QCommandLineOption port({"p", "port"}, "UDP port (0 picks a free one).", "P", "0");
    const QCommandLineOption bind("bind", "Address to listen on.", "ADDRESS", "127.0.0.1");
    const QCommandLineOption id("id", "The board's numeric id.", "N");
    const QCommandLineOption uid("uid", "The board's unique id.", "U");
    const QCommandLineOption key("key",
                                 "The board's key text (default: uid + the configured "
                                 "key suffix).",
                                 "TEXT");
    const QCommandLineOption label("info-label",
                                   "The 9-character key label (default: the "
                                   "settings').",
                                   "L");
    const QCommandLineOption session("common-session",
                                     "Speak encrypted packets, announcing "
                                     "this common session id.",
                                     "S");
    const QCommandLineOption items("items", "JSON file with a list of item states.", "FILE");
    const QCommandLineOption logs("logs",
                                  "JSON file with the items' history: an object from item id to "
                                  "its entries ({\"t\", values}).",
                                  "FILE");
    const QCommandLineOption ping("ping-ms", "Ping the client every N ms (0: never).", "N", "0");
    const QCommandLineOption broker(
        "mqtt", "Also speak through the MQTT broker at HOST:PORT (TLS).", "HOST:PORT");
    const QCommandLineOption brokerCa(
        "mqtt-ca", "The CA file the broker's certificate must chain to.", "FILE");
    const QCommandLineOption files(
        "files", "Keep the board's drives in DIR (DIR/0, DIR/1) instead of in memory.", "DIR");
    const QCommandLineOption fileWindow("file-window", "Chunks per file transfer window.", "N",
                                        "8");
    const QCommandLineOption listingPart("listing-part", "Entries per folder listing reply.", "N",
                                         "50");
    const QCommandLineOption chunkChecksums("chunk-checksums",
                                            "Send full read chunks with their STM32 checksum.");
    parser.addOptions({port, bind, id, uid, key, label, session, items, logs, ping, broker,
                       brokerCa, files, fileWindow, listingPart, chunkChecksums});
    // Handles --help and unknown options itself by ending the program, so the code below runs with
    // known options.
    parser.process(app);

    const AppSettings settings = AppSettings::load(AppSettings::defaultPath());
    // The parser has no notion of a required option, so this is checked by hand. The id and uid
    // have no default.
    if (!parser.isSet(id) || !parser.isSet(uid)) fail("--id and --uid are required");

    // Shared by all the number conversions: each one overwrites it, so it has to be tested before
    // the next conversion runs.
    bool ok = true;
    boardsim::BoardSimConfig config;
    config.bindAddress = QHostAddress(parser.value(bind));
    config.port = quint16(parser.value(port).toUInt(&ok));
    if (!ok) fail("bad --port");
    config.id = parser.value(id).toLongLong(&ok);
    if (!ok) fail("bad --id");
    config.uid = parser.value(uid).toStdString();
    // The settings supply the suffix when no key is given: uid "abc" and suffix "-k" give "abc-k".
    // A key given with --key is used as it stands, without the suffix.
    config.keyText =
        parser.isSet(key) ? parser.value(key).toStdString() : config.uid + settings.boardKeySuffix;
    config.infoLabel = parser.isSet(label) ? parser.value(label).toStdString() : settings.infoLabel;
    // Without the option the config keeps its own default for the session.
    if (parser.isSet(session)) {
        config.commonSession = parser.value(session).toUInt(&ok);
        if (!ok) fail("bad --common-session");
    }
    if (parser.isSet(items)) {
        QFile file(parser.value(items));
        if (!file.open(QIODevice::ReadOnly)) fail("cannot read " + parser.value(items));
        config.itemsJson = file.readAll();
    }
    if (parser.isSet(logs)) {
        QFile file(parser.value(logs));
        if (!file.open(QIODevice::ReadOnly)) fail("cannot read " + parser.value(logs));
        config.logs = parseJsonOrDiscarded(file.readAll().toStdString());
        // Text that does not parse comes back as a discarded value, which is no object either, so
        // this one test covers both broken JSON and the wrong kind of JSON.
        if (!config.logs.is_object()) fail("--logs wants an object from item id to entries");
    }
    config.pingIntervalMs = parser.value(ping).toInt(&ok);
    if (!ok) fail("bad --ping-ms");
    config.files.folder = parser.value(files);
    config.files.window = parser.value(fileWindow).toInt(&ok);
    // `ok` is tested as well as the range because a failed conversion yields 0. A window must hold
    // at least one chunk.
    if (!ok || config.files.window < 1) fail("bad --file-window");
    config.files.listingPartSize = parser.value(listingPart).toInt(&ok);
    if (!ok || config.files.listingPartSize < 1) fail("bad --listing-part");
    config.files.chunkChecksums = parser.isSet(chunkChecksums);

    if (parser.isSet(broker)) {
        const QStringList parts = parser.value(broker).split(u':');
        // With "host:8883" there are two parts and the port is 8883. With any other number of
        // parts no conversion runs and `ok` keeps its earlier true, so the next line has to test
        // the number of parts too. An IPv6 address splits into more than two parts and is refused.
        const quint16 brokerPort = parts.size() == 2 ? quint16(parts[1].toUInt(&ok)) : 0;
        if (parts.size() != 2 || !ok || brokerPort == 0) fail("bad --mqtt, want HOST:PORT");
        // The CA file has no default, so a broker without one stops the start here.
        if (!parser.isSet(brokerCa)) fail("--mqtt needs --mqtt-ca");
        config.broker =
            boardsim::BoardSimConfig::Broker{parts[0], brokerPort, parser.value(brokerCa)};
    }

    // The config is complete by now; the board is built from it and lives on the stack of `main`
    // until the event loop ends.
    boardsim::BoardSimulator board(config);
    if (!board.start()) fail("cannot bind: " + board.error());
    // Editing the items file works the items at the board: their new states are reported. What
    // the board changes itself is written back to it.
    std::optional<boardsim::ItemsFile> itemsFile;
    if (parser.isSet(items)) {
        // Built in place, after the board it refers to, and held outside this block so that it
        // lives through the event loop. Being declared later, it is also destroyed before the
        // board.
        itemsFile.emplace(parser.value(items), board);
        QObject::connect(&*itemsFile, &boardsim::ItemsFile::edited, [](int changed) {
            std::printf("changed %d\n", changed);
            // Output to a pipe is buffered in blocks, so without the flush a program reading these
            // lines would wait for them.
            std::fflush(stdout);
        });
        // The code the board sent the user, which the person at the application types.
        QObject::connect(&*itemsFile, &boardsim::ItemsFile::bluetoothRequested,
                         [](const QString& name, qint64 code) {
                             // Pads the code with zeros to six digits: 1234 prints as 001234.
                             std::printf("bluetooth request of %s: code %06lld\n", qPrintable(name),
                                         static_cast<long long>(code));
                             std::fflush(stdout);
                         });
    }
    // Printed once the board is bound and the items file is connected, so a reader can take this
    // line as the sign to begin. It gives the port from the board, not from the option, since with
    // port 0 the number is known only after binding.
    std::printf("ready %u\n", unsigned(board.port()));
    std::fflush(stdout);
    return app.exec();
}
