#pragma once

#include "core/support/AppLogger.h"

#include <QFile>
#include <QTemporaryDir>

// Writes every log line of its lifetime, at every level, to a file of its own, and reads them
// back; restores the quiet test log afterwards.
class CapturedLog {
public:
    CapturedLog() {
        halvoro::AppLogger::setStderrEnabled(false);
        halvoro::AppLogger::setLevel(halvoro::AppLogger::Level::Trace);
        halvoro::AppLogger::openFile(dir_.path(), qint64(64) << 20, 1);
    }
    ~CapturedLog() {
        halvoro::AppLogger::closeFile();
        halvoro::AppLogger::setLevel(halvoro::AppLogger::Level::Fatal);
        halvoro::AppLogger::setStderrEnabled(true);
    }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    QString text() const {
        QFile file(dir_.path() + QStringLiteral("/halvoro.log"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // Forgets what was written so far.
    void clear() {
        halvoro::AppLogger::closeFile();
        QFile::remove(dir_.path() + QStringLiteral("/halvoro.log"));
        halvoro::AppLogger::openFile(dir_.path(), qint64(64) << 20, 1);
    }

private:
    QTemporaryDir dir_;
};
