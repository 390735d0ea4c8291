#pragma once
// The paper master 紙品資料: one row per kind of paper with its running stock.
// The description the paper window runs, the code of a new kind, the kind rule,
// and the guards that keep kinds and their receipts and issues together.

#include "masters/master_table.h"

#include <QString>

namespace stock {

const QString& CompanyPaper();  // "公司紙"
const QString& CustomerPaper(); // "客戶紙"

// The table description of 紙品資料: hidden code, kind order, stock kept on edit,
// required fields by category, the kind test and the movement guards.
const masters::MasterDescription& PaperTable();

// The next 紙品代號: ROC year and month of today and a four-digit serial counted
// by value from the month's highest, read inside the caller's transaction.
// Throws db::SerialOverflow when the month's serials are used up.
QString NewPaperCode();

// Required fields by category (title "錯誤", focus on the category).
std::optional<masters::Refusal> CheckPaper(const masters::MasterRecord& r);

// Adds (oldCode empty: a new code is drawn) or updates the kind; one transaction.
// An edit keeps the stored stock and compares the rest with `asLoaded` (when given):
// changed meanwhile throws db::StaleRecord. Returns the refusal of a stock box that
// holds no number, the kind test's or the guards'; throws db::Error.
std::optional<masters::Refusal> SavePaper(const masters::MasterRecord& r, const QString& oldCode,
                                          const masters::MasterRecord* asLoaded = nullptr,
                                          masters::MasterRecord* saved = nullptr);
// Deletes the kind; throws masters::MasterInUse while receipts or issues name it or
// its stock is not 0.
void DeletePaper(const QString& code);

// The list of the query panel: 0 paper name, 1 paper size, 2 customer code or
// short name contains the text; in kind order, the key again as the last column.
db::ListRows QueryPapers(int condition, const QString& text);

} // namespace stock
