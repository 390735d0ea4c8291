#pragma once
// Vendors and staff are kept alike: one table keyed by a code, boxes stored as
// trimmed texts, a code (and name) carried into the tables that copy it, deletes
// refused while those tables use the code. A MasterDescription holds what differs
// (tables, fields, texts); the functions below are the one store for both.

#include "db/db.h"
#include "masters/codes.h"
#include "masters/field_kind.h"
#include "db/list_rows.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>
#include <span>
#include <vector>

namespace masters {

struct MasterField {
    const char* name;    // column
    const char* box;     // objectName of its box
    const char* caption; // label beside the box ("" when the box has none of its own)
    int maxLength = 0;   // 0: no limit
    FieldKind kind = FieldKind::Text;
    bool upper = false; // letters typed upper case
};

// A query-panel condition: the option, its maximum length and the column it matches.
struct MasterQueryCondition {
    const char* option;
    int maxLength;
    const char* column;
    bool prefix = false; // begins with the text, else contains it
};

struct MasterListColumn {
    const char* column;
    const char* header;
    int width; // twips; 0 hides
};

// A table whose refusal names it: label shown before "中".
struct CarrierLabel {
    const char* table;
    const char* label;
};

struct MasterDescription {
    const char* table;
    const char* keyColumn;
    const char* keyCaption; // "廠商代號": "…重複!", "確定修改…?"
    const char* nameColumn; // carried into the carriers with the code
    std::vector<MasterField> fields;
    QStringList required;
    QString requiredMessage;
    QStringList checkedDates;          // in the order they are checked
    const char* uniqueOnAdd = nullptr; // a column no second record may repeat when one is added
    QString uniqueOnAddMessage;
    std::span<const CodeCarrier> carriers;
    int carriersSearchedOnDelete = 0;        // the first n carriers refuse a delete
    std::vector<CarrierLabel> refusalLabels; // empty: refusalText alone
    QString refusalText;
    std::vector<CodeCarrier> deletedWith; // rows removed together with the record
    std::vector<MasterQueryCondition> conditions;
    std::vector<MasterListColumn> listColumns;

    const MasterField* field(const QString& name) const;
};

// field name -> trimmed text
using MasterRecord = QMap<QString, QString>;

// A save or check refused with a message titled "錯誤"; `field` gets the focus.
struct MasterProblem {
    QString field;
    QString message;
    bool warning = false; // warning icon, else error icon
};

// A delete refused because other records use the code.
class MasterInUse : public db::Error {
public:
    using db::Error::Error;
};

QStringList masterCodes(const MasterDescription& d);
QString newestMasterCode(const MasterDescription& d);
// The next code after the highest one: the letters before its first digit stay,
// the serial after them counts on by number. Empty for an empty table.
QString proposeMasterCode(const MasterDescription& d);
std::optional<MasterRecord> readMaster(const MasterDescription& d, const QString& code);

// Six-digit dates gain their leading zero; then the required fields and the dates.
void padMasterDates(const MasterDescription& d, MasterRecord& r);
std::optional<MasterProblem> checkMaster(const MasterDescription& d, const MasterRecord& r);

// The refusal of a record that would repeat the field unique on add.
std::optional<MasterProblem> repeatsOnAdd(const MasterDescription& d, const MasterRecord& r);

// Adds (oldCode empty) or updates in place, carrying code and name into every
// carrier first; one transaction. Returns the refusal of a repeated unique
// field on add; throws db::Error (a duplicate code is db::isDuplicateKey).
std::optional<MasterProblem> saveMaster(const MasterDescription& d, const MasterRecord& r,
                                        const QString& oldCode);

// The refusal text while a carrier uses the code, else empty.
QString masterInUse(const MasterDescription& d, const QString& code);
// Deletes the record and the rows that go with it; throws MasterInUse when refused.
void removeMaster(const MasterDescription& d, const QString& code);

// The list of the query panel: rows whose condition column contains (or begins
// with) the text, by code. A missing value counts as an empty text.
db::ListRows queryMasters(const MasterDescription& d, int condition, const QString& text);

} // namespace masters
