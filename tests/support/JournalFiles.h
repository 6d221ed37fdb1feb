// What the journal tests do to a journal file behind the program's back:
// raw SQL as another program or a damaged disk would write it, and a query's
// rows as text to compare before and after.
#pragma once

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

// Raw SQL on the file, as another program (or a damaged disk) would write it.
inline bool RawSql(const QString& path, const QStringList& statements)
{
    bool ok = true;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        db.setDatabaseName(path);
        ok = db.open();
        QSqlQuery query(db);
        for (const QString& statement : statements)
            if (ok && !query.exec(statement)) {
                qWarning() << statement << query.lastError().text();
                ok = false;
            }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
    return ok;
}

// Every row of a query on the file, fields joined by '|', NULL as "NULL". A
// file without its log beside it must be opened to be written (readOnly
// false), so that SQLite can make a log of its own.
inline QStringList Select(const QString& path, const QString& sql, bool readOnly = true)
{
    QStringList rows;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("select"));
        db.setDatabaseName(path);
        if (readOnly)
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open())
            rows << QStringLiteral("cannot open: ") + db.lastError().text();
        QSqlQuery query(db);
        if (!query.exec(sql))
            rows << QStringLiteral("error: ") + query.lastError().text();
        while (query.next()) {
            QStringList fields;
            for (int c = 0; c < query.record().count(); ++c)
                fields << (query.value(c).isNull() ? QStringLiteral("NULL")
                                                   : query.value(c).toString());
            rows << fields.join(u'|');
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("select"));
    return rows;
}
