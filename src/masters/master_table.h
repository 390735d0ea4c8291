#pragma once
// One description for every master kept as one table keyed by a code (banks,
// phrases, products, vendors, staff; customers for what they share): fields with
// kinds and lengths, key, checks, query list, code rule; the carriers of its code
// are registered with the schema registry. The functions below are the one store
// for all of them; MasterWindow is the one window.

#include "db/db.h"
#include "db/list_rows.h"
#include "db/record_order.h"
#include "masters/codes.h"
#include "masters/field_kind.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

namespace masters {

struct MasterField {
    QString column;
    QString label = {}; // beside the box ("銀行名稱:"); empty: the box has none of its own
    int maxLength = 0; // 0: no limit
    FieldKind kind = FieldKind::Text;
    // Where the box stands on a grid page: row (-1: one box a line, in field order),
    // column 0-2 and columns spanned (3 = across).
    int row = -1, col = 0, span = 1;
    QString initial = {};     // a new record's value; "today" for a date field: today
    QString choicesFrom = {}; // a choice filled from this phrase category, typed freely
    QString unit = {};        // shown after the box ("%")
    // Enter in this box fills an empty `fills` box from `fillText`, where {column}
    // stands for that box's text ("{廠商簡稱}有限公司").
    QString fills = {}, fillText = {};
    int keys = -1; // the typing filter's mode (FilterKeyAscii); 0: any key; -1: by the kind
    // LookupCode: the Shown column its label fills, the master looked up ("廠商") and the
    // button's caption. The code is stored only together with a name found for it.
    QString shows = {}, lookup = {}, buttonCaption = {};
    // A running total other documents post to (a stock): left out of the "changed
    // meanwhile" comparison; an edit adds what was typed over the loaded value to the
    // stored one, so postings made meanwhile stay and a locked box keeps the stored value.
    bool keptOnEdit = false;
    bool hidden = false; // the box is there for the window's rules but never shown
    // Placed with its label, both hidden until the window shows them (an item named elsewhere).
    bool shownLater = false;
    int group = -1;          // the framed group (MasterDescription::groups) it stands in
    QStringList items = {};  // a Choice's fixed list, refilled at each emptying; `initial` is shown
    QString name = {};       // the box's objectName when not "txt"/"cbo" + column
    QString labelName = {};  // the label's objectName, where a window names it

    // `name`, else "txt" + column, or "cbo" + column for a choice.
    QString boxName() const;
    // The typing filter's mode as the box has it: `keys`, or by the kind (dates and
    // digits 1, numbers 4, others 0).
    int keyMode() const;
};

// A framed group of fields on the record page; its boxes take its colour.
struct MasterGroup {
    QString objectName;
    QString title = {};
    int background = -1; // 0xRRGGBB of its boxes; -1: white
};

enum class Match { Contains, Prefix };

struct MasterCondition {
    QString column;
    QString caption; // option text
    int maxLength = 0;
    Match match = Match::Contains;
};

struct MasterListColumn {
    QString column;
    int width = 0;       // twips; 0 hides
    QString header = {}; // empty: the column's name
    bool right = false;
};

// column -> trimmed text, as the window shows it
using MasterRecord = QMap<QString, QString>;

// A save or check refused with a message titled "錯誤" (or `title`); `field` (a column) gets the focus.
struct Refusal {
    QString field;
    QString message;
    bool warning = false; // warning icon, else error icon
    QString title = {};
};

struct MasterDescription {
    QString objectName; // frm銀行基本資料
    QString caption;    // 銀行基本資料
    QString table;
    QString keyColumn;
    QString keyCaption;        // "…重複!", "取得所有…錯誤"
    QString nameColumn;        // carried with the code into carriers keeping the name
    QList<MasterField> fields; // in tab order, which Enter follows too
    QStringList required;      // columns that may not be blank
    QString requiredMessage;   // 「銀行代號」、「銀行名稱」欄位不可為空白!
    QStringList checkedDates;  // in the order they are checked
    QString dateMessage;       // a refused date, %1 its column; empty: 「%1」日期輸入錯誤!
    QString uniqueOnAdd;       // a column no second record may repeat when one is added
    QString uniqueOnAddMessage;
    QString refusalText;       // a delete refused by a carrier: its caption, then this
    QString firstField;        // focused after a load; empty: the name, else the box after the key
    QString newCodeErrorTitle; // 取得代號流水號錯誤
    CodeRule code;
    QString codePrefixColumn; // the proposal continues the prefix this field begins with
    int codePrefixLength = 0;
    QList<MasterCondition> conditions;
    bool conditionUpper = false;         // the condition box types capitals
    bool emptyConditionSkipsNull = false; // an empty text lists the rows whose column has a value
    QList<MasterListColumn> listColumns; // the last one is the key again as "H" + key, hidden
    QString rosterName;                  // rpt銀行名冊資料表
    QString rosterTitle;                 // 銀行名冊資料表: printed at its head; its preview's name
    // The record order of navigation and of the newest record; empty: by the key.
    QStringList recordOrder;
    QList<MasterGroup> groups; // fields with a group stand in its frame, one frame a line

    // Rules a field list cannot say; each may be left empty.
    // After the required fields: a check on the record as typed.
    std::function<std::optional<Refusal>(const MasterRecord&)> check;
    // A new record with an empty key gets this code inside the saving transaction; a
    // code another station took meanwhile is drawn again (db::retryOnCollision).
    std::function<QString()> drawCode;
    // Inside the saving transaction, before anything is written: `stored` is the row
    // being edited as it is stored now (nullopt when adding).
    std::function<std::optional<Refusal>(const MasterRecord& r, const std::optional<MasterRecord>& stored)>
        checkInSave;
    // Inside an edit's transaction when the code changes, before the carriers follow:
    // what they cannot carry themselves (numbers made of the code, their vouchers).
    std::function<void(const QString& oldCode, const QString& newCode)> carryCode;
    // Inside the delete's transaction: the refusal text, or empty to go on.
    std::function<QString(const MasterRecord& stored)> deleteRefusal;

    const MasterField* field(const QString& column) const;
    const MasterField& key() const { return *field(keyColumn); }
    int indexOf(const QString& column) const;
    // A record from values in field order, and back (tables of cases write rows so).
    QMap<QString, QString> record(const QStringList& valuesInFieldOrder) const;
    QStringList values(const QMap<QString, QString>& record) const;
};

// A delete refused because other records use the code.
class MasterInUse : public db::Error {
public:
    using db::Error::Error;
};

// The master's records in their order (d.recordOrder, then the code), which the window's moves follow.
db::RecordOrder masterRecordOrder(const MasterDescription& d);
// Every key in record order.
QStringList masterCodes(const MasterDescription& d);
// The code proposed for a new record (by d.code; a prefix column takes its prefix from `r`).
QString proposeMasterCode(const MasterDescription& d, const MasterRecord& r = {});
// Numbers without trailing zeros, texts trimmed; nothing when no row has that key.
// `locked`: read for update inside the caller's transaction.
std::optional<MasterRecord> readMaster(const MasterDescription& d, const QString& code, bool locked = false);

// Six-digit dates gain their leading zero; then the required fields, the dates and
// the numbers (the save refuses those too).
void padMasterDates(const MasterDescription& d, MasterRecord& r);
std::optional<Refusal> checkMaster(const MasterDescription& d, const MasterRecord& r);
// The refusal of a record that would repeat the field unique on add.
std::optional<Refusal> repeatsOnAdd(const MasterDescription& d, const MasterRecord& r);

struct SaveOptions {
    // An edit compares the stored row with the record as the window loaded it:
    // changed meanwhile, db::StaleRecord and nothing written.
    const MasterRecord* asLoaded = nullptr;
    // An add draws its code anew inside the transaction (the proposal left unchanged).
    bool drawCode = false;
    MasterRecord* saved = nullptr; // receives the record as stored
};
// Adds (oldCode empty) or updates in place, carrying code and name into every
// carrier first; one transaction. Returns the refusal of a number field that holds
// no number (or a negative where its box takes no minus) and of a repeated unique
// field on add; throws db::Error (a taken code is db::isDuplicateKey; a row gone since it was
// read db::StaleRecord with RowGoneMessage()).
std::optional<Refusal> saveMaster(const MasterDescription& d, const MasterRecord& r, const QString& oldCode,
                                  const SaveOptions& options = {});
QString RowGoneMessage();
// Inserts a new record inside the caller's transaction, without the window's checks (the
// legacy import's append); a column `r` lacks gets a new record's value. A taken code
// throws db::Error recognised by db::isDuplicateKey.
void appendMaster(const MasterDescription& d, const MasterRecord& r);

// The refusal text while a carrier uses the code, else empty.
QString masterInUse(const MasterDescription& d, const QString& code);
// Deletes the record and the carrier rows that go with it; throws MasterInUse when refused.
void removeMaster(const MasterDescription& d, const QString& code);

// The list of the query panel: rows whose condition column contains (or begins with)
// the text, by code; an empty text lists every row. A missing value counts as empty.
// `orderBy` (columns) replaces the order by code.
db::ListRows queryMasters(const MasterDescription& d, int condition, const QString& text,
                          const QStringList& orderBy = {});

// The roster's selection by the print range: from "-8" the row `to`, "-9" every row,
// else the keys from..to (text order, both included).
struct RosterSelect {
    QString sql;
    QVariantList args;
};
RosterSelect TableRosterSelect(const MasterDescription& d, const QString& from, const QString& to);
int TableRosterCount(const MasterDescription& d, const QString& from, const QString& to);

} // namespace masters
