#pragma once
// The one-time data fixes that the order data check runs, numbered 1 to 5. The
// marker 公司基本資料.選項 records how far they have come: fix n writes n+1 "1"
// characters in the same transaction as its changes. Each fix is one transaction
// of its own; a failure takes back the fix and its marker, and the chain goes on.

#include "admin/installation_settings.h"

#include <QString>
#include <functional>
#include <vector>

namespace maintenance {

// What went wrong in one step, under the title its message box carries.
struct StepFailure {
    QString title;
    QString text;
};

// The first fix the trimmed marker leaves pending (1 … 5), or 0 for none.
int FirstPendingFix(const QString& marker);

// The fixes, each in a transaction of its own; they throw db::Error and write
// nothing then. A fix that the stored marker already shows as done (another
// station ran it meanwhile) does nothing and returns false.
bool NormalizeLegacyValues();                                                      // 1
bool ConvertFormerCountyAddresses();                                               // 2
bool FixHideUnreceivedInPricing();                                                 // 3
bool FixStatementMargins(const QString& companyName, const admin::SiteKeys& keys); // 4
bool FixInvoiceTaxIds();                                                           // 5

// Runs fix `first` and every later one, going on after a failure. `ran` gets the
// number of each fix that did its work, `failures` each failure ("修正資料n錯誤").
void RunDataFixChain(int first, const QString& companyName, const admin::SiteKeys& keys,
                     std::vector<int>* ran, std::vector<StepFailure>* failures);

// Tests make a step fail: the hook is called with the step's name ("修正資料1",
// "檢核訂單資料", "紙品重整" …) just before its transaction commits, and may throw.
void SetMaintenanceFaultForTests(std::function<void(const QString& step)> hook);

namespace detail {
void maintenanceStep(const QString& step);
// Fix `n` in a transaction of its own: under the fixes' lock, when still pending,
// `work` and the marker; false when the marker showed it done.
bool runFix(int n, const std::function<void()>& work);
// Under the fixes' lock: whether the stored marker still leaves fix `n` pending.
bool lockFixAndCheckPending(int n);
// Writes the marker of fix `n` into the profile, adding an empty profile when
// there is none so that the marker sticks.
void writeFixMarker(int n);
} // namespace detail

} // namespace maintenance
