#pragma once
// The material master (材料資料): its table description, code proposal, usage in
// purchase and issue lines, the copy, and the one stock routine that purchases and
// issues post through.

#include "core/exact.h"
#include "masters/master_table.h"

#include <QString>
#include <map>
#include <optional>

namespace stock::materials {

const masters::MasterDescription& MaterialTable();

// The code after the highest one: its prefix kept, the tail counted on by number
// (M9 and M10 stored give M11), the tail's width kept; a code without digits is
// proposed as it is; empty on an empty table. Throws db::Error.
QString NewMaterialCode();

// The stored form of a typed number: the number the text begins with, as plain
// decimal text as core::AmountText writes it ("12.50" -> "12.5", "3kg" -> "3", "abc" -> "0").
QString NumericText(const QString& typed);

// The functions whose lines hold the code: "『採購作業系統』、" and/or "『材料出庫作業』、",
// empty when none. Throws db::Error.
QString UsedInSystems(const QString& code);

// The material whose code or name equals the text as typed (the first found); nullopt
// when none. Throws db::Error.
struct MaterialName {
    QString code, name;
    QString unit;          // 單位
    double unitPrice = 0;  // 單價
};
std::optional<MaterialName> FindMaterial(const QString& text);

// The lookup list: materials of the vendor (code contains `vendor`) whose code or name
// contains the text; failing that, the vendor's materials; then every material whose
// code or name contains the text; then every material. By code. Throws db::Error.
db::ListRows FindMaterials(const QString& text, const QString& vendor);

// Stores the record as a new material under `newCode`, its stock starting at 0.
// A taken code throws db::Error (db::isDuplicateKey).
void CopyMaterial(const masters::MasterRecord& record, const QString& newCode);

// The stock routine: adds `quantity` (numeric text) to the stock of the material, or
// takes it off, on the row read locked inside the caller's transaction. No lower
// bound. False when no material has that code (nothing moves). A quantity that is not
// a number throws core::AmountRefused; a negative one moves the other way.
bool GiveBackMaterial(const QString& code, const QString& quantity);
bool TakeMaterial(const QString& code, const QString& quantity);
// The same with a signed amount (a document's net change of one material), worked out on
// the stored stock's digits: 98765432.1 less 98765432 is stored as 0.1.
bool AddToMaterialStock(const QString& code, const core::Exact& delta);

// The net change of each material one save or delete makes, posted through
// AddToMaterialStock in code order, so two saves lock the same rows in the same order
// and a material moved back and forth by one save is not touched at all. A quantity
// text is taken to its last digit.
class StockMovements {
public:
    void add(const QString& code, const core::Exact& delta) { net_[code.trimmed()] += delta; }
    void give(const QString& code, const QString& quantity) { add(code, core::Exact::leading(quantity)); }
    void take(const QString& code, const QString& quantity) { add(code, -core::Exact::leading(quantity)); }
    void post() const;

private:
    std::map<QString, core::Exact> net_;
};

// The stock list's choice. An empty filter sets no condition; `code` set prints that
// material alone, `allCodes` ignores the range.
struct StockListFilter {
    std::optional<QString> code;    // 列印單筆: that material alone (an empty code, none shown, is none)
    bool allCodes = false;          // 列印全部
    QString codeFrom, codeTo;       // codeTo is filled up with "z" to 15 characters
    QString name, vendor, category; // contained; the vendor in its code or short name
    bool stockAboveZero = false;    // val(庫存數量) > 0
    bool belowSafety = false;       // val(庫存數量) < val(安全存量)
    bool byCategory = false;        // else by code
};
struct Selection {
    QString sql;
    QVariantList args;
};
// Every column of 材料資料 for the chosen rows.
Selection StockListSelect(const StockListFilter& f);
// The to-code of a range: typed text filled up on the right with "z" to 15 characters.
QString CodeRangeTo(const QString& typed);
int CountRows(const Selection& s);

} // namespace stock::materials
