#pragma once
// The logged-in stations (table SYSUSER): one row per station while a user is
// logged in there; emptied at the first login of a day by the database's clock.

#include <QString>
#include <QTime>
#include <QVector>

namespace core {

struct StationRow {
    QString IDATE, ITIME, USER, ID;
};

// "PC name\login name" of this station.
QString CurrentStationId();
// A login time as stations store it: "AM 09:05:00" / "PM 09:05:00".
QString StationTimeText(const QTime& time);

// Registers (login = true) or removes the station. 0 when done, 9 on failure
// with the database's description in `error` (the caller shows it under
// "處理登入人數錯誤"). Emptying a new day, removing the station's old row and
// adding the new one are one transaction.
int RegisterLogin(bool login, const QString& stationId, const QString& userName, QString* error = nullptr);

// Rows in SYSUSER, or -1 when it cannot be read.
int CountLoggedInUsers();

// Every row ordered by IDATE then ITIME, trimmed. Throws db::Error.
QVector<StationRow> LoadLoggedInStations();

} // namespace core
