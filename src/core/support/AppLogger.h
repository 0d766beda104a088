#pragma once

#include <QString>

#include <string_view>

namespace halvoro {

// The application log: levels t(race), d(ebug), i(nfo), e(rror), f(atal), written to stderr and
// to a size-rotated file that only the user can read (0600, in a 0700 folder). Every message
// passes through `redact` first, so a token, password, key or what a key is made of that slips
// into a message is masked before it reaches any sink.
class AppLogger {
public:
    enum class Level { Trace, Debug, Info, Error, Fatal };

    static void t(const QString& message) { write(Level::Trace, message); }
    static void d(const QString& message) { write(Level::Debug, message); }
    static void i(const QString& message) { write(Level::Info, message); }
    static void e(const QString& message) { write(Level::Error, message); }
    static void f(const QString& message) { write(Level::Fatal, message); }
    static void write(Level level, const QString& message);
    static void write(Level level, std::string_view message);

    static bool enabled(Level level);
    static void setLevel(Level level);
    static Level levelFromLetter(char letter);

    // Starts writing to `directory`/halvoro.log, keeping `fileCount` files of at most
    // `fileBytes` each (halvoro.log, halvoro.log.1, ...). An empty directory stops file output.
    static void openFile(const QString& directory, qint64 fileBytes, int fileCount);
    static void closeFile();
    static void setStderrEnabled(bool enabled);

    // Routes qDebug/qWarning/qCritical/qFatal of Qt and of the program into this log.
    static void installQtMessageHandler();

    // Masks the values of secret names, in any letter case ("token", "password", "pass", "pk",
    // keys, API keys, private keys, "code", "verification", "uid", "mobile", "sessionInfo"...) as
    // JSON keys, as name=value and as header lines ("X-Api-Key: ..."), bearer tokens, and
    // private keys in PEM, to the end of the text when their END line is missing.
    static QString redact(const QString& message);
};

} // namespace halvoro
