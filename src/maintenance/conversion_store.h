#pragma once
// The conversion of an older database into the current one: every permanent table
// emptied and refilled from the older table of the same name (one transaction per
// table), then the users, the company profile, the one-row settings tables, the
// recompute of the orders' extra-charge totals and the order data check. The older
// database is only read.

#include "admin/installation_settings.h"
#include "maintenance/conversion_codes.h"
#include "maintenance/conversion_source.h"
#include "maintenance/order_data_check.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace maintenance {

// What the run shows while it works; any of them may be empty.
struct ConversionProgress {
    std::function<void(int position, int count)> table; // position from 1
    std::function<void(const QString&)> tableName;      // the second status panel
    std::function<void(int percent)> rows;              // the third status panel
};

// Texts of the company profile the run writes when the older database has none
// (zanthe.ini [conversion]; empty unless set).
struct ProfileDefaults {
    QString companyName, address, phone, fax, taxId, billingLine;
};
ProfileDefaults LoadProfileDefaults(const QString& iniPath = admin::installationSettingsPath());

struct ConversionOptions {
    ProfileDefaults profile;
    admin::SiteKeys siteKeys;
    // Asked when the run must add the administrator "admin": its password.
    // An empty answer stops the run before anything is emptied.
    std::function<QString()> askAdminPassword;
    QString currentAdminName; // AdminUserName as the run starts
};

// Rows and values the copy could not store as they were, per table; and the rows the order
// data check deleted after the copy, each named by its key ("「訂單單號」為「B9」：…").
struct RefusedRows {
    QString table;
    int rows = 0;
    // Values refused by their column, which kept its default, or stored with each control
    // character the column refuses as a space.
    int fields = 0;
    QString firstReason;
    QStringList rowReasons;   // each refused row by its place in the older table: "第 3 筆：…"
                              // (a row the check deleted by its key)
    QStringList fieldReasons; // each field whose control characters became spaces, so too
};

struct ConversionResult {
    bool done = false; // every step up to the closing steps ran
    QString error;     // why the run stopped ("資料庫轉檔錯誤")
    std::vector<RefusedRows> refused;
    bool rightsReset = false; // the administrator's detail rights were written
    bool recomputed = false;
    QString recomputeError; // under "重整訂單作業之另收金額錯誤"
    QString adminUserName;  // CurrentUserName / AdminUserName afterwards (empty: unchanged)
    QString companyName;    // CompanyName afterwards (unchanged when !companyNameRead)
    bool companyNameRead = false;
    QMap<QString, QString> settings; // 系統設定 field -> trimmed value, for SystemSettings
    QString decimalFormat;           // "0.00" or "0.000"
    OrderDataCheckReport check;
};

// Permanent tables the run empties and refills, in registry order.
QStringList ConvertedTables();

// The whole run. Refused (nothing changed) while another station is logged in.
// `companyName` is what the process holds as the run starts. Never throws db::Error.
ConversionResult ConvertOldDatabase(const ConversionSource& source, const ConversionOptions& options,
                                    const QString& companyName, const ConversionProgress& progress = {});

// Copies the older rows of one table into the emptied table, inside the caller's
// transaction: a control character a text column refuses (the older system kept what it
// was given) is stored as a space, and the field named; a code as `codes` reads it (made
// from the same source), a row whose code may not arrive refused by name. Returns the rows
// refused and the fields changed. Throws db::Error.
RefusedRows CopyTable(const QString& table, const ConversionSource& source, const OlderCodes& codes,
                      const std::function<void(int)>& rowPercent = {});

// Sets 另收小計1 / 另收小計2 of every order from its lines and 重整 = "Y", in one
// transaction. Throws db::Error (nothing written).
void RecomputeExtraChargeTotals(const ConversionProgress& progress = {});

// Tests only: called with a table's name and the number of rows written so far;
// a throw there fails the run as a database failure would.
void SetConversionFaultForTests(std::function<void(const QString& table, int row)> fault);

} // namespace maintenance
