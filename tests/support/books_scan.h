#pragma once
// The books balance: one scan over the journal for the tests that write documents (key runs,
// grid walks that save, the stored-as-shown walk, two stations' rounds) to prove it after them,
// beside the code scan.

#include <QStringList>

namespace testsupport {

// What keeps the books from balancing, one line each:
// - a journal line naming no account of the chart ("line without an account" / "account X
//   not in the chart", with its kind, voucher and line);
// - a voucher whose debits and credits differ (its kind, number and the two sums);
// - the trial balance over the whole journal (the program's own computation, as it prints)
//   whose debit and credit totals differ, or whose period totals are not the journal's.
QStringList booksOutOfBalance();
// The same as one message for a failed check ("books out of balance: …"), empty when they balance.
QString booksOutOfBalanceMessage();

// What a two-station test left out of balance on purpose, as older data left it: the scan of
// DbTestCase::cleanup fails the function on what it finds beyond these lines. Taken (and
// cleared) by takeBooksExpected.
void expectBooksOutOfBalance(const QStringList& expected);
QStringList takeBooksExpected();

} // namespace testsupport
