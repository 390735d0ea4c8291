/*
 * Records in the SYSUSER table which stations are logged in, and reads that table back. A row is
 * found again by its ID text alone, so a logout has to pass the same station id as the login did.
 * RegisterLogin and CountLoggedInUsers turn a db::Error into a return code, while
 * LoadLoggedInStations lets it reach the caller.
 */
#include "core/stations.h"

#include "core/platform.h"
#include "core/rocdate.h"
#include "db/db.h"
#include "db/text_rule.h"

namespace core {

QString CurrentStationId() { return GetStationName() + QStringLiteral("\\") + loginUserName(); }

QString StationTimeText(const QTime& time) {
    // Hours 0 and 12 both leave remainder 0 and are written as 12: 00:05:00 becomes "AM 12:05:00"
    // and 13:05:00 becomes "PM 01:05:00".
    const int h = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return (time.hour() < 12 ? QStringLiteral("AM ") : QStringLiteral("PM ")) +
           QStringLiteral("%1:%2").arg(h, 2, 10, QLatin1Char('0')).arg(time.toString(QStringLiteral("mm:ss")));
}

int RegisterLogin(bool login, const QString& stationId, const QString& userName, QString* error) {
    try {
        // The station's name goes into a delete before it is written: judged first.
        if (login)
            db::checkTexts(QStringLiteral("SYSUSER"), {QStringLiteral("ID"), QStringLiteral("USER")},
                           {stationId, userName});
        db::Transaction tx;
        if (login) {
            // Read once, so the date and the time belong to the same moment even around midnight.
            const QDateTime now = db::now();
            const QString date = now.isValid() ? RocOf(now.date()) : QString();
            const QString time = now.isValid() ? StationTimeText(now.time()) : QString();
            // One statement, so a station that logged in a moment ago today is never swept away.
            db::exec(QStringLiteral("DELETE FROM \"SYSUSER\" WHERE NOT EXISTS "
                                    "(SELECT 1 FROM \"SYSUSER\" s WHERE s.\"IDATE\" = ?)"),
                     {date});
            // A row from an earlier login today survives the sweep above; removing it here keeps
            // one row per station.
            db::exec(QStringLiteral("DELETE FROM \"SYSUSER\" WHERE \"ID\" = ?"), {stationId});
            db::exec(QStringLiteral("INSERT INTO \"SYSUSER\" (\"ID\", \"IDATE\", \"ITIME\", \"USER\") VALUES (?, ?, ?, ?)"),
                     {stationId, date, time, userName});
        } else {
            db::exec(QStringLiteral("DELETE FROM \"SYSUSER\" WHERE \"ID\" = ?"), {stationId});
        }
        tx.commit();
        return 0;
    } catch (const db::Error& e) {
        // Written on failure only; after a success the caller's string is unchanged.
        if (error) *error = e.text();
        return 9;
    }
}

int CountLoggedInUsers() {
    try {
        return db::scalar(QStringLiteral("SELECT COUNT(*) FROM \"SYSUSER\"")).toInt();
    } catch (const db::Error&) {
        return -1;
    }
}

QVector<StationRow> LoadLoggedInStations() {
    QVector<StationRow> rows;
    // The column order here, the value indexes below and the member order of StationRow must
    // change together, since all four are strings and a mix-up would still compile.
    QSqlQuery q = db::exec(QStringLiteral("SELECT \"IDATE\", \"ITIME\", \"USER\", \"ID\" FROM \"SYSUSER\" "
                                          "ORDER BY \"IDATE\", \"ITIME\""));
    while (q.next())
        rows.push_back({q.value(0).toString().trimmed(), q.value(1).toString().trimmed(),
                        q.value(2).toString().trimmed(), q.value(3).toString().trimmed()});
    return rows;
}

} // namespace core
