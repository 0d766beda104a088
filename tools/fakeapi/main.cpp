// fakeapi: a local HTTPS stand-in for the maker's API server, for tests and the local demo.
#include "ApiData.h"
#include "ApiRoutes.h"
#include "FakeApiServer.h"
#include "TestControl.h"
#include "TlsSetup.h"
#include "core/support/JsonCodec.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHostAddress>

#include <cstdio>
#include <exception>
#include <optional>
#include <vector>

using namespace halvoro;
using namespace halvoro::fakeapi;

namespace {

// Ends the process at once with exit status 2. std::exit() does not unwind the stack, so a call
// inside a try block never reaches its catch, and main()'s local objects are not destroyed.
[[noreturn]] void fail(const QString& message) {
    std::fprintf(stderr, "fakeapi: %s\n", qPrintable(message));
    std::exit(2);
}

// Reads the whole file into memory. A file that does not open ends the process through fail()
// instead of throwing, so callers need no error path.
QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) fail("cannot read " + path);
    return file.readAll();
}

// Flushes after each line because stdout is fully buffered when it is a pipe. Without it, a
// process waiting for the "ready" line would get nothing while the server runs on.
void printLine(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

} // namespace

// Checks options and builds the data first, then makes the certificates, opens both listeners and
// enters the event loop. A failure that reaches fail() ends the start with status 2 before "ready"
// is printed.
int main(int argc, char** argv) {
    // The music covers are drawn with a font, which only a GUI application has; the server has
    // no screen, so it runs on the offscreen platform whatever the environment names.
    std::vector<char*> arguments(argv, argv + argc);
    // Writable arrays, since QGuiApplication takes a char** it may rearrange. They, `arguments`
    // and `count` have to outlive `app`, which keeps referring to them, so they are declared
    // before it.
    char platformOption[] = "-platform";
    char offscreen[] = "offscreen";
    // Goes right after the program name: {fakeapi, --dir, x} becomes {fakeapi, -platform,
    // offscreen, --dir, x}. QGuiApplication removes the pair again, so the parser below does not
    // meet an option it has not declared.
    arguments.insert(arguments.begin() + 1, {platformOption, offscreen});
    int count = int(arguments.size());
    QGuiApplication app(count, arguments.data());
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A local HTTPS stand-in for the API server."));
    parser.addHelpOption();
    const QCommandLineOption dir("dir", "Folder for the certificates (ca.pem).", "DIR");
    const QCommandLineOption accounts("accounts", "JSON fixture of accounts (default: built in).",
                                      "FILE");
    const QCommandLineOption port("port", "Port on 127.0.0.1 (0 picks a free one).", "N", "0");
    const QCommandLineOption brokerHost("broker-host", "The MQTT broker the settings name.", "H");
    const QCommandLineOption brokerPort("broker-port", "The broker's port.", "P");
    const QCommandLineOption brokerCa("broker-ca", "The CA file of the broker's certificate.",
                                      "FILE");
    const QCommandLineOption tokens(
        "tokens", "Keep the tokens given out in FILE, for a server started again on it.", "FILE");
    const QCommandLineOption musicSongs("music-songs", "How many songs the music library has.", "N",
                                        QString::number(MusicLibrary::kDefaultSongs));
    const QCommandLineOption musicNewSongs("music-new-songs",
                                           "How many of the songs added last are new.", "N",
                                           QString::number(MusicLibrary::kDefaultNewSongs));
    parser.addOptions(
        {dir, accounts, port, brokerHost, brokerPort, brokerCa, tokens, musicSongs, musicNewSongs});
    // Ends the process itself for --help or an unknown option, so the lines below see only
    // declared options.
    parser.process(app);

    if (!parser.isSet(dir)) fail("--dir is required");
    if (!QDir().mkpath(parser.value(dir))) fail("cannot make " + parser.value(dir));
    bool ok = true;
    const auto listenPort = quint16(parser.value(port).toUInt(&ok));
    if (!ok) fail("bad --port");

    // Optional so that it can be built inside the try block and still live until main() returns.
    std::optional<ApiData> data;
    try {
        // The ":/" path is a Qt resource built into the program, so the default fixture needs no
        // file on disk.
        const QByteArray fixture = parser.isSet(accounts)
                                       ? readFile(parser.value(accounts))
                                       : readFile(QStringLiteral(":/fakeapi/accounts.json"));
        // A benchmark's account may hold tens of thousands of records.
        data.emplace(parseJson(fixture.toStdString(), JsonLimits{128, 1'000'000}));
    } catch (const std::exception& error) {
        fail(QStringLiteral("unusable accounts fixture: %1").arg(error.what()));
    }
    data->announce = printLine;
    // `ok` is reused for each number and has to be tested before the next conversion overwrites
    // it. Text that is not a number, or a negative one, clears it; 0 passes.
    const std::size_t songCount = parser.value(musicSongs).toULongLong(&ok);
    if (!ok || songCount > 100'000) fail("bad --music-songs");
    const std::size_t newSongs = parser.value(musicNewSongs).toULongLong(&ok);
    if (!ok || newSongs > 100'000) fail("bad --music-new-songs");
    // Rebuilds only when the numbers differ from what the library already holds, so a plain start
    // skips the work. Giving --music-new-songs alone is enough to rebuild.
    if (songCount != data->music.songCount() || newSongs != MusicLibrary::kDefaultNewSongs)
        data->music.rebuild(songCount, newSongs);
    if (parser.isSet(tokens)) {
        try {
            data->accounts.keepTokensIn(parser.value(tokens));
        } catch (const std::exception& error) {
            fail(QString::fromUtf8(error.what()));
        }
    }
    // True when exactly one of the two is given; both or neither pass.
    if (parser.isSet(brokerHost) != parser.isSet(brokerPort))
        fail("--broker-host and --broker-port go together");
    if (parser.isSet(brokerHost)) {
        data->addresses.brokerHost = parser.value(brokerHost).toStdString();
        data->addresses.brokerPort = quint16(parser.value(brokerPort).toUInt(&ok));
        if (!ok || data->addresses.brokerPort == 0) fail("bad --broker-port");
    }
    // The settings name no CA; the file is checked so that a wrong path shows at once.
    if (parser.isSet(brokerCa) && !QFile(parser.value(brokerCa)).open(QIODevice::ReadOnly))
        fail("cannot read " + parser.value(brokerCa));

    // Locals are destroyed in reverse order, so the servers go before the control and routes they
    // were given, and `data` goes last.
    const ApiRoutes routes(*data);
    // The mutual-TLS endpoints live on a listener of their own (on a free port), whose
    // handshake asks every client for a certificate of the test CA.
    const ApiRoutes mutualRoutes(*data, ApiRoutes::Listener::mutualTls);
    TestControl control(data->accounts);
    FakeApiServer server(routes, control);
    FakeApiServer mutualServer(mutualRoutes, control);
    try {
        // One call supplies both listeners and the signing authority, so a client certificate
        // issued through data->certificates comes from the CA that the mutual listener asks for.
        const ServerTls tls = makeServerTls(parser.value(dir));
        server.sslSetup(tls.plain);
        mutualServer.sslSetup(tls.mutual);
        data->certificates.setAuthority(tls.files.caFile, tls.files.caKeyFile);
    } catch (const std::exception& error) {
        fail(QString::fromUtf8(error.what()));
    }
    const quint16 mutualPort = mutualServer.listen(QHostAddress::LocalHost, 0);
    if (mutualPort == 0) fail(QStringLiteral("cannot listen for mutual TLS"));
    const quint16 listening = server.listen(QHostAddress::LocalHost, listenPort);
    if (listening == 0) fail(QStringLiteral("cannot listen on port %1").arg(listenPort));
    // With --port 0 the real port is known only after listen(), so it is stored here, before the
    // event loop starts.
    data->addresses.apiPort = listening;
    // Both listeners are already open when these lines appear, so a reader may connect at once.
    // "ready" comes first, so a reader that needs the mutual port has to read one line more.
    printLine("ready " + std::to_string(listening));
    printLine("mtls " + std::to_string(mutualPort));
    return app.exec();
}
