#include "core/support/AppLogger.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cstdio>
#include <mutex>

namespace halvoro {
namespace {

struct LogState {
    std::mutex mutex;
    AppLogger::Level level = AppLogger::Level::Info;
    bool toStderr = true;
    QFile file;
    QString path;
    qint64 fileBytes = 1 << 20;
    int fileCount = 5;
};

LogState& state() {
    static LogState s;
    return s;
}

char letter(AppLogger::Level level) {
    switch (level) {
    case AppLogger::Level::Trace:
        return 't';
    case AppLogger::Level::Debug:
        return 'd';
    case AppLogger::Level::Info:
        return 'i';
    case AppLogger::Level::Error:
        return 'e';
    case AppLogger::Level::Fatal:
        return 'f';
    }
    return '?';
}

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Opens the log file for appending, readable by the user alone: log lines name boards and
// buildings.
void openPrivately(QFile& file) {
    if (file.open(QIODevice::WriteOnly | QIODevice::Append, kOwnerOnly))
        file.setPermissions(kOwnerOnly); // also when it was there before
}

// Shifts halvoro.log.(n-1) -> .n ... halvoro.log -> .1 and reopens an empty file.
void rotate(LogState& s) {
    s.file.close();
    QFile::remove(s.path + QLatin1Char('.') + QString::number(s.fileCount - 1));
    for (int n = s.fileCount - 2; n >= 1; --n)
        QFile::rename(s.path + QLatin1Char('.') + QString::number(n),
                      s.path + QLatin1Char('.') + QString::number(n + 1));
    if (s.fileCount > 1)
        QFile::rename(s.path, s.path + QStringLiteral(".1"));
    else
        QFile::remove(s.path);
    s.file.setFileName(s.path);
    openPrivately(s.file);
}

void qtHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
    switch (type) {
    case QtDebugMsg:
        AppLogger::d(message);
        break;
    case QtInfoMsg:
        AppLogger::i(message);
        break;
    case QtWarningMsg:
    case QtCriticalMsg:
        AppLogger::e(message);
        break;
    case QtFatalMsg:
        AppLogger::f(message);
        break;
    }
}

} // namespace

bool AppLogger::enabled(Level level) {
    return level >= state().level;
}

void AppLogger::setLevel(Level level) {
    state().level = level;
}

AppLogger::Level AppLogger::levelFromLetter(char letter) {
    switch (letter) {
    case 't':
        return Level::Trace;
    case 'd':
        return Level::Debug;
    case 'e':
        return Level::Error;
    case 'f':
        return Level::Fatal;
    default:
        return Level::Info;
    }
}

void AppLogger::write(Level level, std::string_view message) {
    if (!enabled(level)) return;
    write(level, QString::fromUtf8(message.data(), qsizetype(message.size())));
}

void AppLogger::write(Level level, const QString& message) {
    LogState& s = state();
    if (level < s.level) return;
    const QString line = QDateTime::currentDateTime().toString(Qt::ISODateWithMs) +
                         QLatin1Char(' ') + QLatin1Char(letter(level)) + QLatin1Char(' ') +
                         redact(message) + QLatin1Char('\n');
    const QByteArray bytes = line.toUtf8();

    std::lock_guard lock(s.mutex);
    if (s.toStderr) {
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
        std::fflush(stderr);
    }
    if (s.file.isOpen()) {
        if (s.file.size() + bytes.size() > s.fileBytes) rotate(s);
        s.file.write(bytes);
        s.file.flush();
    }
}

void AppLogger::openFile(const QString& directory, qint64 fileBytes, int fileCount) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.file.close();
    if (directory.isEmpty()) return;
    QDir().mkpath(directory);
    QFile::setPermissions(directory, kOwnerOnly | QFileDevice::ExeOwner);
    s.path = directory + QStringLiteral("/halvoro.log");
    s.fileBytes = qMax<qint64>(fileBytes, 1024);
    s.fileCount = qMax(fileCount, 1);
    s.file.setFileName(s.path);
    openPrivately(s.file);
}

void AppLogger::closeFile() {
    std::lock_guard lock(state().mutex);
    state().file.close();
}

void AppLogger::setStderrEnabled(bool enabled) {
    state().toStderr = enabled;
}

void AppLogger::installQtMessageHandler() {
    qInstallMessageHandler(qtHandler);
}

QString AppLogger::redact(const QString& message) {
    // The names whose values are secret, in any letter case: keys, tokens, codes and pass
    // phrases, what a key is made of (a board's uid is the first part of its fallback key) or
    // derived with (a session's info), and the user's mobile number.
    static const QString names = QStringLiteral(
        R"re((?:[a-z_]*(?:token|password|secret|passphrase|private_?key|api_?key)[a-z_]*)re"
        R"re(|pk|key|commonKey|sessionKey|userKey|staticKey|pass|uid|deviceUid|boardId)re"
        R"re(|mobile|sessionInfo|code|verification))re");
    constexpr auto caseless = QRegularExpression::CaseInsensitiveOption;
    // As a JSON key, then its value (a string or a bare scalar)...
    static const QRegularExpression jsonValue(
        QStringLiteral(R"re(("(?:)re") + names +
            QStringLiteral(R"re()"\s*:\s*)("(?:[^"\\]|\\.)*"|[^,}\]\s]+))re"),
        caseless);
    // ...or as name=value, as the packet layer writes its fields...
    static const QRegularExpression pairValue(
        QStringLiteral(R"re((\b(?:)re") + names + QStringLiteral(R"re()=)[^\s,;]+)re"), caseless);
    // ...or as a header line ("X-Api-Key: ..."), whose words may be joined by hyphens.
    static const QRegularExpression headerLine(
        QStringLiteral(R"re(^([ \t]*([A-Za-z][A-Za-z0-9_-]*)[ \t]*:[ \t]*)[^\r\n]+)re"),
        QRegularExpression::MultilineOption);
    static const QRegularExpression secretName(
        QStringLiteral("^(?:") + names + QStringLiteral(")$"), caseless);
    static const QRegularExpression bearer(QStringLiteral(R"re((Bearer\s+)\S+)re"));
    // A private key in PEM, also where its line breaks are written as \n; one whose END line is
    // missing (a message cut short) is masked to the end.
    static const QRegularExpression pemKey(
        QStringLiteral(
            R"re(-----BEGIN ([A-Z ]*PRIVATE KEY)-----.*?-----END [A-Z ]*PRIVATE KEY-----)re"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression openPemKey(
        QStringLiteral(R"re(-----BEGIN ([A-Z ]*PRIVATE KEY)-----(?!\*\*\*-----END ).*)re"),
        QRegularExpression::DotMatchesEverythingOption);
    if (!message.contains(QLatin1Char('"')) && !message.contains(QLatin1Char('=')) &&
        !message.contains(QLatin1Char(':')) && !message.contains(QLatin1String("Bearer")) &&
        !message.contains(QLatin1String("-----BEGIN")))
        return message;
    QString out = message;
    out.replace(pemKey, QStringLiteral("-----BEGIN \\1-----***-----END \\1-----"));
    out.replace(openPemKey, QStringLiteral("-----BEGIN \\1-----***"));
    out.replace(jsonValue, QStringLiteral(R"(\1"***")"));
    out.replace(pairValue, QStringLiteral(R"(\1***)"));
    out.replace(bearer, QStringLiteral(R"(\1***)"));
    QString masked;
    qsizetype copied = 0;
    for (auto lines = headerLine.globalMatch(out); lines.hasNext();) {
        const QRegularExpressionMatch line = lines.next();
        QString name = line.captured(2);
        if (!secretName.match(name.replace(QLatin1Char('-'), QLatin1Char('_'))).hasMatch())
            continue;
        masked += QStringView(out).sliced(copied, line.capturedEnd(1) - copied);
        masked += QLatin1String("***");
        copied = line.capturedEnd(0);
    }
    if (copied == 0) return out;
    masked += QStringView(out).sliced(copied);
    return masked;
}

} // namespace halvoro
