// A journal's lock left behind by a program that has ended, which cannot be
// cleared away: the lock its remover takes first cannot be made. What a lock
// on a read-only folder or a full disk looks like to korvalo-table, made
// where the tests can make it (they may run as root, whom no folder refuses).
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QString>

// Leaves it beside the journal at path; a lock taken in `scratch` shows the
// form a lock file has. False when the fixture could not be made.
[[nodiscard]] inline bool LeaveStuckLock(const QString& path, const QString& scratch)
{
    QByteArray contents;
    {
        QLockFile model(QDir(scratch).filePath(QStringLiteral("model.lock")));
        if (!model.tryLock())
            return false;
        QFile file(model.fileName());
        if (!file.open(QIODevice::ReadOnly))
            return false;
        contents = file.readAll();
    }
    // A process number no running program has.
    contents = "2147483646" + contents.mid(contents.indexOf('\n'));
    QFile lock(path + QStringLiteral(".lock"));
    if (!lock.open(QIODevice::WriteOnly) || lock.write(contents) != contents.size())
        return false;
    lock.close();
    return QDir().mkpath(path + QStringLiteral(".lock.rmlock/held"));
}
