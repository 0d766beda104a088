#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

namespace halvoro {

// One running copy of the application per user: the first start holds a lock file and listens
// on a local socket; a later start finds the lock taken, asks the first copy to show its window
// and stands down.
class SingleTabGuardImpl : public QObject {
    Q_OBJECT

public:
    // `name`: what this user's copies share (the lock file's and the local socket's name).
    explicit SingleTabGuardImpl(QString name = defaultName());
    ~SingleTabGuardImpl() override;

    // The name of the signed-in system user's copies: that of their home folder.
    static QString defaultName();
    static QString nameFor(const QString& homeFolder);

    // True when this process may run the application; false when another copy runs, which has
    // then been asked to come to the front. A lock left by a copy that died is taken over.
    bool checkAndClaim();

Q_SIGNALS:
    // A later start asked this copy to show itself.
    void activationRequested();

private:
    QString name_;
    QLockFile lock_;
    QLocalServer server_;
};

} // namespace halvoro
