/*
 * Stores, checks, looks up and prepares for printing the allowance certificates, each a header row
 * with numbered line rows under the same 流水單號. A save checks the lines, locks the customers
 * concerned, then writes header and lines in one transaction and returns the certificate as read
 * back. Changing an existing one also compares the stored state with the copy the caller loaded,
 * so that two stations cannot overwrite each other unnoticed. Printing goes through a work table:
 * fillCertificatePrintRows pads the chosen certificates to full forms there, and the print queries
 * read it back joined to the headers. The rules for single cells and line tax serve the entry grid
 * too.
 */
#include "billing/allowance_store.h"

#include "core/big5.h"
#include "core/money.h"
#include "core/rocdate.h"
#include "core/text.h"
#include "db/db.h"
#include "db/numbering.h"
#include "db/schema.h"
#include "db/text_rule.h"
#include "masters/codes.h"
#include "masters/customer_lock.h"

#include <QSqlQuery>

namespace billing {

namespace {

const QString kHeaderTable = QStringLiteral("折讓證明單資料");
const QString kLineTable = QStringLiteral("折讓證明單明細");
const QString kPrintTable = QStringLiteral("折讓證明單明細_tmp");

// Line columns in table order, as the sheet shows them; 稅額 is headed 營業稅額.
constexpr const char* kCertificateLineColumns =
    R"("聯式", "年", "月", "日", "字軌", "號碼", "品名", "數量", "單價", "金額", "稅額", "應稅", "零稅率", "免稅")";

QString allowanceText(const QVariant& v) {
    return core::TrimmedText(v);
}

// A line from the fourteen columns starting at `first`.
CertificateLine allowanceLineAt(const QSqlQuery& q, int first) {
    // Fields are taken by position in the order of kCertificateLineColumns. `first` skips what a
    // query selects before them: 0 for the plain line query, 2 where number and 序 lead.
    CertificateLine l;
    l.聯式 = allowanceText(q.value(first));
    l.年 = allowanceText(q.value(first + 1));
    l.月 = allowanceText(q.value(first + 2));
    l.日 = allowanceText(q.value(first + 3));
    l.字軌 = allowanceText(q.value(first + 4));
    l.號碼 = allowanceText(q.value(first + 5));
    l.品名 = allowanceText(q.value(first + 6));
    l.數量 = db::val(q.value(first + 7));
    l.單價 = db::val(q.value(first + 8));
    l.金額 = db::val(q.value(first + 9));
    l.稅額 = db::val(q.value(first + 10));
    l.應稅 = allowanceText(q.value(first + 11));
    l.零稅率 = allowanceText(q.value(first + 12));
    l.免稅 = allowanceText(q.value(first + 13));
    return l;
}

// Must keep the order of kCertificateLineColumns, as the values are bound by position. Callers
// append the certificate number and 序 as the fifteenth and sixteenth value.
QVariantList allowanceLineValues(const CertificateLine& l) {
    auto t = [](const QString& s) { return QVariant(s.trimmed()); };
    return {t(l.聯式), t(l.年), t(l.月), t(l.日), t(l.字軌), t(l.號碼),   t(l.品名),
            l.數量,    l.單價,  l.金額,  l.稅額,  t(l.應稅), t(l.零稅率), t(l.免稅)};
}

void insertAllowanceLines(const QString& number, const QVector<CertificateLine>& lines) {
    const QString sql = QStringLiteral(R"(INSERT INTO "折讓證明單明細" (%1, "流水單號", "序")
                                          VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))")
                            .arg(QString::fromUtf8(kCertificateLineColumns));
    // 序 is given afresh from 1 in list order, and it is what readCertificate sorts by, so the
    // order of the vector is the order of the lines.
    int seq = 0;
    for (const CertificateLine& l : lines)
        db::exec(sql, allowanceLineValues(l) << number << ++seq);
}

// Sixteen values in the order of kHeaderColumns: number, date, five for each party, two for the
// clerk, two totals. The UPDATE in saveCertificate lists its columns in the same order, so a
// change here has to be made in all three places.
QVariantList allowanceHeaderValues(const Certificate& c, const QString& number) {
    QVariantList v{number, c.日期.trimmed()};
    for (const CertificateParty& p : c.party)
        v << p.code.trimmed() << p.shortName.trimmed() << p.fullName.trimmed() << p.address.trimmed()
          << p.taxId.trimmed();
    v << c.作業人員代號.trimmed() << c.作業人員.trimmed();
    // As the window shows them; their boxes hold any length, a double whole up to 15 digits.
    const CertificateTotals t = TotalsOfCertificate(c.lines);
    v << t.amount.toDouble() << t.tax.toDouble();
    return v;
}

constexpr const char* kHeaderColumns =
    R"("流水單號", "日期", "客戶代號", "客戶簡稱", "客戶全銜", "客戶地址", "統一編號",
       "客戶代號1", "客戶簡稱1", "客戶全銜1", "客戶地址1", "統一編號1", "作業人員代號", "作業人員", "合計", "稅額合計")";

// Opens no transaction of its own; callers hold one, so that a header is not left without its
// lines when a later insert fails.
void insertAllowance(const Certificate& c, const QString& number) {
    db::exec(QStringLiteral(R"(INSERT INTO "折讓證明單資料" (%1)
                               VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))")
                 .arg(QString::fromUtf8(kHeaderColumns)),
             allowanceHeaderValues(c, number));
    insertAllowanceLines(number, c.lines);
}

// The range condition on a 流水單號 column, its values appended to `args`.
QString allowanceRangeWhere(const QString& column, const CertificateRange& r, QVariantList& args) {
    // `from` doubles as a switch: "-8" picks the single number in `to`, "-9" picks every
    // certificate, and anything else is the lower end of a range that includes both ends.
    if (r.from == QStringLiteral("-8")) {
        args << r.to.trimmed();
        return column + QStringLiteral(" = ?");
    }
    if (r.from == QStringLiteral("-9")) return QStringLiteral("1 = 1");
    // The values must be appended in the order of the placeholders in the returned text, because
    // the callers hand `args` to the query as it is.
    args << r.from.trimmed() << r.to.trimmed();
    return QStringLiteral("%1 >= ? AND %1 <= ?").arg(column);
}

} // namespace

QString CertificatePrefix(const QDate& day) {
    return core::RocOf(day);
}

QString NewCertificateNumber() {
    db::SerialRule rule;
    // The next number is sought among the stored headers under today's prefix, so it belongs to
    // the caller only once its header is inserted; saveCertificate therefore draws and inserts in
    // one transaction.
    rule.table = kHeaderTable;
    rule.column = QStringLiteral("流水單號");
    rule.prefix = CertificatePrefix(core::pcToday());
    rule.width = 3;
    rule.maxLength = 10;
    rule.caption = QStringLiteral("流水單號");
    return db::NextSerial(rule);
}

QStringList certificateNumbers() {
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "流水單號" FROM "折讓證明單資料" ORDER BY "流水單號")"));
    QStringList out;
    while (q.next())
        out << allowanceText(q.value(0));
    return out;
}

db::RecordOrder CertificateRecordOrder() {
    return {QStringLiteral("折讓證明單資料"), QStringLiteral("流水單號")};
}

std::optional<Certificate> readCertificate(const QString& number) {
    const QString key = number.trimmed();
    QSqlQuery h = db::exec(QStringLiteral(R"(SELECT %1 FROM "折讓證明單資料" WHERE "流水單號" = ?)")
                               .arg(QString::fromUtf8(kHeaderColumns)),
                           {key});
    // Only a missing header gives nullopt; a header without lines comes back as a certificate with
    // an empty list.
    if (!h.next()) return std::nullopt;
    Certificate c;
    c.流水單號 = allowanceText(h.value(0));
    c.日期 = allowanceText(h.value(1));
    for (int side = 0; side < 2; ++side) {
        // The first party starts at column 2 and the second at 2 + 5 = 7, which leaves 12 and 13
        // for the clerk and 14 and 15 for the totals.
        const int f = 2 + side * 5;
        c.party[side] = {allowanceText(h.value(f)), allowanceText(h.value(f + 1)),
                         allowanceText(h.value(f + 2)), allowanceText(h.value(f + 3)),
                         allowanceText(h.value(f + 4))};
    }
    c.作業人員代號 = allowanceText(h.value(12));
    c.作業人員 = allowanceText(h.value(13));
    c.合計 = db::val(h.value(14));
    c.稅額合計 = db::val(h.value(15));
    QSqlQuery q =
        db::exec(QStringLiteral(R"(SELECT %1 FROM "折讓證明單明細" WHERE "流水單號" = ? ORDER BY "序")")
                     .arg(QString::fromUtf8(kCertificateLineColumns)),
                 {key});
    while (q.next())
        c.lines << allowanceLineAt(q, 0);
    return c;
}

QString CertificateGoneMessage() {
    return QStringLiteral("此筆折讓單已被其他使用者刪除或更改單號, 請重新讀取!");
}

// A certificate naming an invoice keeps the invoice's orders' billing (the order road
// reads them under the customer's lock): the customers of the certificate stored
// under `number` and of `c`.
// With `c`, its seller and buyer must be there: a code that names no customer (nor a
// vendor, which the lookup offers too) stops the save. A party typed by hand has none.
// So must its clerk, a staff member. The sides' short names and the clerk's name are the
// masters' as the window shows them: one the rule refuses names the master's field.
void lockCertificateCustomers(const QString& number, const Certificate* c) {
    // Without `c`, as in a deletion, the list is empty: the customers of the stored row are still
    // locked, but no code or name is checked.
    const QStringList parties = c ? QStringList{c->party[0].code, c->party[1].code} : QStringList{};
    masters::LockCustomersOfRow(kHeaderTable, QStringLiteral("流水單號"), number, parties,
                                {QStringLiteral("客戶代號"), QStringLiteral("客戶代號1")})
        .require(parties, QStringLiteral("折讓單"), masters::OrVendor::Yes);
    if (!c) return;
    masters::RequireCodes(QStringLiteral("業務資料"), {c->作業人員代號}, QStringLiteral("折讓單"));
    // A party's code may come from either master, so each side is checked against both: four
    // checks in all, the second side under 客戶簡稱1.
    for (int i = 0; i < 2; ++i)
        for (const auto& [master, field] :
             {std::pair{"客戶資料", "客戶簡稱"}, std::pair{"廠商資料", "廠商簡稱"}})
            db::checkMasterCopy(kHeaderTable, i ? QStringLiteral("客戶簡稱1") : QStringLiteral("客戶簡稱"),
                                c->party[i].shortName, QString::fromUtf8(master), c->party[i].code,
                                QString::fromUtf8(field));
    db::checkMasterCopy(kHeaderTable, QStringLiteral("作業人員"), c->作業人員, QStringLiteral("業務資料"),
                        c->作業人員代號, QStringLiteral("業務員名稱"));
}

// `asLoaded` decides the road: null stores a new certificate, otherwise it is the state the caller
// read before editing, and the row under its number is changed. The line checks come first, so bad
// input is turned away before a transaction is open or a lock is held.
Certificate saveCertificate(const Certificate& c, const Certificate* asLoaded) {
    if (c.lines.size() > kCertificateLines)
        throw db::Error(QStringLiteral("折讓單最多只可有%1筆明細!").arg(kCertificateLines));
    // The figure cells take digits, and a point for the price: never a minus.
    for (int i = 0; i < c.lines.size(); ++i) {
        const CertificateLine& l = c.lines[i];
        const QString row = QStringLiteral("第 %1 列的").arg(i + 1);
        for (auto [value, heading] : {std::pair{l.數量, "數量"}, std::pair{l.單價, "單價"},
                                      std::pair{l.金額, "金額"}, std::pair{l.稅額, "營業稅額"}})
            core::RefuseNonFinite(value, row + QString::fromUtf8(heading), core::Negative::Refused);
    }
    // Upper case is applied before storing and reading back, so " a12 " is kept and found as
    // "A12".
    QString number = c.流水單號.trimmed().toUpper();
    if (!asLoaded) {
        if (number.isEmpty()) {
            // Drawn inside the transaction; another station taking it first draws again.
            db::retryOnCollision([&] {
                // Each attempt needs its own transaction, with the locks and the number drawn anew
                // inside it. `number` lives outside the lambda so that the one finally stored can
                // be read back.
                db::Transaction tx;
                lockCertificateCustomers({}, &c);
                number = NewCertificateNumber();
                insertAllowance(c, number);
                tx.commit();
            });
        } else {
            // A number typed by the user is tried once and never replaced by a drawn one.
            db::Transaction tx;
            lockCertificateCustomers({}, &c);
            insertAllowance(c, number);
            tx.commit();
        }
        return readCertificate(number).value_or(Certificate{});
    }

    if (number.isEmpty()) throw db::Error(QStringLiteral("「流水單號」欄位不可為空白!"));
    // The certificate may be renumbered in the same save: everything up to the UPDATE goes by the
    // old number, the new lines and the reading back by the new one.
    const QString old = asLoaded->流水單號.trimmed();
    db::Transaction tx;
    lockCertificateCustomers(old, &c);
    // The header row is locked next: a second station saving the same certificate waits
    // here and then compares with what the first one stored.
    QSqlQuery lock = db::exec(
        QStringLiteral(R"(UPDATE "折讓證明單資料" SET "流水單號" = "流水單號" WHERE "流水單號" = ?)"), {old});
    // Assigning the column to itself changes no data but takes the row lock, and the affected
    // count tells whether the certificate still exists under its old number.
    if (lock.numRowsAffected() == 0) throw db::StaleRecord(CertificateGoneMessage());
    // This comparison only holds because the header is already locked; made earlier, another save
    // could slip in between it and the writes below.
    if (readCertificate(old) != *asLoaded) throw db::StaleRecord();
    // The lines are replaced as a whole rather than matched one by one, which also covers removed
    // lines and a changed number.
    db::exec(QStringLiteral(R"(DELETE FROM "折讓證明單明細" WHERE "流水單號" = ?)"), {old});
    QVariantList values = allowanceHeaderValues(c, number);
    // The old number is the seventeenth value and fills the WHERE after the sixteen columns being
    // set.
    values << old;
    db::exec(QStringLiteral(R"(UPDATE "折讓證明單資料" SET "流水單號" = ?, "日期" = ?,
                               "客戶代號" = ?, "客戶簡稱" = ?, "客戶全銜" = ?, "客戶地址" = ?, "統一編號" = ?,
                               "客戶代號1" = ?, "客戶簡稱1" = ?, "客戶全銜1" = ?, "客戶地址1" = ?, "統一編號1" = ?,
                               "作業人員代號" = ?, "作業人員" = ?, "合計" = ?, "稅額合計" = ?
                               WHERE "流水單號" = ?)"),
             values);
    insertAllowanceLines(number, c.lines);
    // Read before the commit, while the row is still locked, so the caller gets its own version as
    // the next `asLoaded` and not that of a later save.
    Certificate stored = readCertificate(number).value_or(Certificate{});
    tx.commit();
    return stored;
}

void deleteCertificate(const QString& number) {
    db::Transaction tx;
    // The customers are locked before the rows go, the same order as in saveCertificate. Header
    // and lines are removed in one transaction, so neither stays behind alone.
    lockCertificateCustomers(number.trimmed(), nullptr);
    db::exec(QStringLiteral(R"(DELETE FROM "折讓證明單資料" WHERE "流水單號" = ?)"), {number.trimmed()});
    db::exec(QStringLiteral(R"(DELETE FROM "折讓證明單明細" WHERE "流水單號" = ?)"), {number.trimmed()});
    tx.commit();
}

// Normalises the date in `c` itself, so the caller goes on with the padded form. An empty result
// means nothing to report; a refusal or warning is returned alone at once, and only the questions
// about the two tax numbers can come together.
QVector<CertificateCheck> PrepareCertificate(Certificate& c, bool editing) {
    c.日期 = c.日期.trimmed();
    core::PadRocDate(c.日期, 0);

    QVector<CertificateCheck> out;
    const QString wrong = QStringLiteral("錯誤");
    // A blank number matters only when editing, since a new certificate without one has it drawn
    // on saving.
    if (editing && c.流水單號.trimmed().isEmpty())
        return {{CertificateCheck::Refusal, QStringLiteral("「流水單號」欄位不可為空白!"), wrong,
                 QStringLiteral("txt流水單號")}};
    if (c.日期.trimmed().isEmpty() || c.作業人員代號.trimmed().isEmpty())
        return {{CertificateCheck::Refusal, QStringLiteral("「日期」、「開票人員」欄位不可為空白!"), wrong,
                 QStringLiteral("txt作業人員代號")}};
    if (core::CheckRocDate(c.日期.trimmed()) == 9)
        return {{CertificateCheck::Warning, QStringLiteral("「日期」日期輸入錯誤!"), wrong,
                 QStringLiteral("txt日期")}};
    const char16_t* sides[] = {u"賣方", u"買方"};
    for (int i = 0; i < 2; ++i) {
        const QString& tax = c.party[i].taxId;
        // A blank tax number passes, while one of seven characters raises a question and not a
        // refusal. The index in the field name is 0 for 賣方 and 1 for 買方.
        if (!tax.trimmed().isEmpty() && tax.size() != 8)
            out.append({CertificateCheck::Question,
                        QString::fromUtf16(sides[i]) + QStringLiteral("統一編號不是8碼,是否繼續?"),
                        QStringLiteral("詢問"), QStringLiteral("txt統一編號(%1)").arg(i)});
    }
    return out;
}

core::Exact CertificateLineTax(const core::Exact& amount, const QString& taxable) {
    // Only a capital "V", spaces aside, makes a line taxable; an empty mark or any other text
    // gives zero.
    return taxable.trimmed() == QStringLiteral("V") ? core::TaxOf(amount, kCertificateTaxRate)
                                                    : core::Exact();
}

// Left unrounded on purpose of the line tax, which is taken from this figure: 3 times 12.35 stays
// 37.05.
core::Exact CertificateLineAmount(const core::Exact& quantity, const core::Exact& unitPrice) {
    return quantity * unitPrice;
}

CertificateTotals TotalsOfCertificate(const QVector<CertificateLine>& lines) {
    CertificateTotals t;
    for (const CertificateLine& l : lines) {
        // Adds the figures held in the lines and works out no tax again, so a total agrees with
        // the sum of what the lines show. The sums run in core::Exact, and an empty list keeps the
        // starting values.
        t.amount += core::Exact(l.金額);
        t.tax += core::Exact(l.稅額);
    }
    return t;
}

const QStringList& certificateHeadings() {
    // The position in this list is the column number less one: 品名 at index 6 is column 7. The
    // widths, the sheet's load() and lines(), and the database column list all follow this order.
    static const QStringList headings{
        QStringLiteral("聯式"),   QStringLiteral("年"),   QStringLiteral("月"),       QStringLiteral("日"),
        QStringLiteral("字軌"),   QStringLiteral("號碼"), QStringLiteral("品名"),     QStringLiteral("數量"),
        QStringLiteral("單價"),   QStringLiteral("金額"), QStringLiteral("營業稅額"), QStringLiteral("應稅"),
        QStringLiteral("零稅率"), QStringLiteral("免稅")};
    return headings;
}

namespace {
// `places` also selects the kind of check: from 0 up the text must be a number and is rounded to
// that many decimals. `maxBytes` counts Big5 bytes, where a Chinese character takes two, so 20
// holds ten of them.
struct CertificateRule {
    const char16_t* heading;
    int maxBytes;
    const char16_t* message;
    int places; // -1: text
};
// The three tax-class columns have no entry, so CertificateCellBytes gives -1 for them and
// CheckCertificateCell passes their text unchanged.
const CertificateRule kCertificateRules[] = {
    {u"聯式", 2, u"最多只可輸入2個字元!", -1},      {u"年", 3, u"最多只可輸入3個字元!", -1},
    {u"月", 2, u"最多只可輸入2個字元!", -1},        {u"日", 2, u"最多只可輸入2個字元!", -1},
    {u"字軌", 2, u"最多只可輸入2個字元!", -1},      {u"號碼", 8, u"最多只可輸入8個字!", -1},
    {u"品名", 20, u"最多只可輸入20個字元!", -1},    {u"數量", 10, u"最多只可輸入10個字元!", 0},
    {u"單價", 10, u"最多只可輸入10個字元!", 2},     {u"金額", 10, u"最多只可輸入10個字元!", 0},
    {u"營業稅額", 10, u"最多只可輸入10個字元!", 0},
};
} // namespace

int CertificateCellBytes(const QString& heading) {
    for (const CertificateRule& r : kCertificateRules)
        if (heading == QStringView(r.heading)) return r.maxBytes;
    return -1;
}

CertificateCellResult CheckCertificateCell(const QString& heading, const QString& typed, int row) {
    for (const CertificateRule& r : kCertificateRules) {
        if (heading != QStringView(r.heading)) continue;
        CertificateCellResult out{typed, {}};
        // Length comes before the number check, so an overlong figure is refused without being
        // parsed.
        if (core::big5Length(typed) > r.maxBytes) {
            out.message = QString::fromUtf16(r.message);
            // Only a name is taken cut; a code or a number cut would be another one.
            out.refused = heading != u"品名" || core::IsFigureText(typed);
            // A 品名 of eleven Chinese characters, 22 bytes, is cut to ten and accepted with the
            // message; one that reads as a figure is refused and handed back as typed.
            out.text = out.refused ? typed : core::CutToByteLength(typed, r.maxBytes);
            return out;
        }
        if (r.places >= 0) {
            try {
                // Throws for text that is no acceptable number, a negative one included; the catch
                // turns that into a refusal whose text can name the row and column.
                const double n = core::StrictNumber(
                    typed, QStringLiteral("第 %1 列的%2").arg(row).arg(heading), core::Negative::Refused);
                // The cell takes the rounded figure, not the typed one: a quantity of 2.5 becomes
                // 3, a price of 12.346 becomes 12.35.
                out.text = core::AmountText(core::RoundHalfAway(n, r.places));
            } catch (const core::AmountRefused& e) {
                return {typed, e.text(), true};
            }
        }
        return out;
    }
    return {typed, {}};
}

namespace {
// A party of 客戶資料 or 廠商資料 (`kind` 客戶 or 廠商) whose code or short name is the text.
QStringList lookupParty(const QString& kind, const QString& text) {
    // Table and column names cannot be bound as values, so they are built from `kind` and quoted,
    // while the search text is bound twice. If several parties match, the one with the lowest code
    // wins; no match gives an empty list.
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT %1, %2, %3, "電話1", "統一編號", "郵遞區號", "通訊地址"
                                             FROM %4 WHERE %1 = ? OR %2 = ? ORDER BY %1)")
                               .arg(db::ident(kind + QStringLiteral("代號")), db::ident(kind + QStringLiteral("簡稱")),
                                    db::ident(kind + QStringLiteral("全銜")), db::ident(kind + QStringLiteral("資料"))),
                           {text, text});
    QStringList row;
    if (q.next())
        for (int i = 0; i < 7; ++i)
            row << allowanceText(q.value(i));
    return row;
}
} // namespace

QStringList LookupCustomer(const QString& text) {
    return lookupParty(QStringLiteral("客戶"), text);
}

QStringList LookupVendor(const QString& text) {
    return lookupParty(QStringLiteral("廠商"), text);
}

QStringList LookupStaff(const QString& text) {
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "業務員代號", "業務員名稱" FROM "業務資料"
                                             WHERE "業務員代號" = ? OR "業務員名稱" = ? ORDER BY "業務員代號")"),
                           {text, text});
    QStringList row;
    if (q.next()) row << allowanceText(q.value(0)) << allowanceText(q.value(1));
    return row;
}

// Takes the seven fields in lookupParty's order and skips the telephone at index 3.
// QStringList::value gives an empty string past the end, so an empty lookup result turns into a
// blank party.
CertificateParty partyFromRow(const QStringList& row) {
    CertificateParty p;
    p.code = row.value(0).trimmed();
    p.shortName = row.value(1).trimmed();
    p.fullName = row.value(2).trimmed();
    p.taxId = row.value(4).trimmed();
    // The outer trim removes the joining space when postcode or address is missing.
    p.address = (row.value(5).trimmed() + QStringLiteral(" ") + row.value(6)).trimmed();
    return p;
}

db::ListRows queryCertificateLines(int condition, const QString& text, const QString& from,
                                   const QString& to) {
    QString where;
    QVariantList args;
    const QString pattern = db::likeContains(text.trimmed());
    // 0 searches the number, 1 the buyer, 2 the seller and 3 the 品名. Any other value leaves
    // `where` empty, and then the dates do not restrict the list either.
    switch (condition) {
    case 0:
        where = db::like(QStringLiteral(R"(h."流水單號")"));
        args << pattern;
        break;
    case 1:
        where = QStringLiteral("(%1 OR %2)")
                    .arg(db::like(QStringLiteral(R"(h."客戶代號1")")),
                         db::like(QStringLiteral(R"(h."客戶簡稱1")")));
        args << pattern << pattern;
        break;
    case 2:
        where = QStringLiteral("(%1 OR %2)")
                    .arg(db::like(QStringLiteral(R"(h."客戶代號")")),
                         db::like(QStringLiteral(R"(h."客戶簡稱")")));
        args << pattern << pattern;
        break;
    case 3:
        where = db::like(QStringLiteral(R"(d."品名")"));
        args << pattern;
        break;
    default:
        break;
    }
    if (!where.isEmpty()) {
        where = QStringLiteral("WHERE ") + where + QStringLiteral(R"( AND h."日期" >= ? AND h."日期" <= ?)");
        // The dates go in after the patterns because their placeholders stand last in the
        // condition.
        args << from.trimmed() << to.trimmed();
    }
    QSqlQuery q = db::exec(
        QStringLiteral(R"(SELECT h."流水單號", h."日期", h."客戶簡稱" AS "賣方", h."客戶簡稱1" AS "買方",
                                 d."聯式", d."年", d."月", d."日", d."品名", d."金額", d."稅額" AS "營業稅",
                                 d."應稅", d."零稅率", d."免稅", h."流水單號" AS "H單號"
                          FROM "折讓證明單資料" h JOIN "折讓證明單明細" d ON d."流水單號" = h."流水單號"
                          %1 ORDER BY h."流水單號" DESC)")
            .arg(where),
        args);
    return db::ListRows::fromQuery(q);
}

int fillCertificatePrintRows(const CertificateRange& range) {
    db::Transaction tx;
    const QString tmp = db::workTable(kPrintTable);
    // The work table is emptied first, so it holds just the certificates of this run.
    db::exec(QStringLiteral("DELETE FROM %1").arg(tmp));
    QVariantList args;
    const QString where = allowanceRangeWhere(QStringLiteral(R"(h."流水單號")"), range, args);
    // Every chosen certificate with its lines, certificates without lines as one empty row.
    QSqlQuery q =
        db::exec(QStringLiteral(R"(SELECT h."流水單號", d."序", %1
                                             FROM "折讓證明單資料" h
                                             LEFT JOIN "折讓證明單明細" d ON d."流水單號" = h."流水單號"
                                             WHERE %2 ORDER BY h."流水單號", d."序")")
                     .arg(QStringLiteral(R"(d."聯式", d."年", d."月", d."日", d."字軌", d."號碼", d."品名",
                                                      d."數量", d."單價", d."金額", d."稅額", d."應稅", d."零稅率", d."免稅")"),
                          where),
                 args);
    struct Slots {
        QString number;
        QVector<CertificateLine> lines;
    };
    QVector<Slots> chosen;
    // A new group starts when the number differs from the last one, which works only because the
    // query sorts by number.
    while (q.next()) {
        const QString number = q.value(0).toString();
        if (chosen.isEmpty() || chosen.last().number != number) chosen.append({number, {}});
        // 序 is null when the LEFT JOIN found no line; the certificate then stays in the list with
        // no lines and is still given a blank form.
        if (!q.value(1).isNull()) chosen.last().lines << allowanceLineAt(q, 2);
    }
    const QString insert = QStringLiteral(R"(INSERT INTO %1 (%2, "流水單號", "序")
                                             VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))")
                               .arg(tmp, QString::fromUtf8(kCertificateLineColumns));
    for (const Slots& s : chosen) {
        // Rounds up to whole forms, at least one. With five lines to a form, none or three lines
        // fill 5 rows and six fill (6 + 4) / 5 * 5 = 10.
        const qsizetype filled =
            qMax<qsizetype>(kCertificateLines,
                            (s.lines.size() + kCertificateLines - 1) / kCertificateLines * kCertificateLines);
        for (qsizetype n = 0; n < filled; ++n) {
            const CertificateLine blank;
            // Filler rows carry the number and a running 序 as well, so they join to the header and
            // sort behind the real lines.
            db::exec(insert, allowanceLineValues(n < s.lines.size() ? s.lines[n] : blank)
                                 << s.number << int(n + 1));
        }
    }
    tx.commit();

    const CertificatePrintQuery pq = certificatePrintQuery(range);
    // Counts through the print query itself, so the result is the number of rows a print will get,
    // filler rows included.
    return db::scalar(QStringLiteral("SELECT COUNT(*) FROM (%1) AS n").arg(pq.sql), pq.args).toInt();
}

namespace {
// The work table is made on this connection by the print run (db::workTable) before it is read.
CertificatePrintQuery allowancePrintQueryOn(const QString& tmp, const CertificateRange& range) {
    CertificatePrintQuery pq;
    const QString where = allowanceRangeWhere(QStringLiteral(R"(t."流水單號")"), range, pq.args);
    // Number and 序 lead, so the line fields start at index 2, as certificatePrintLines expects.
    // The placeholders stand only in the WHERE, matching `args`.
    pq.sql =
        QStringLiteral(R"(SELECT t."流水單號", t."序", t."聯式", t."年", t."月", t."日", t."字軌", t."號碼",
                                      t."品名", t."數量", t."單價", t."金額", t."稅額", t."應稅", t."零稅率", t."免稅",
                                      h."日期", h."客戶全銜", h."統一編號", h."客戶地址", h."客戶全銜1",
                                      h."統一編號1", h."客戶地址1", h."合計", h."稅額合計"
                               FROM %1 t JOIN "折讓證明單資料" h ON h."流水單號" = t."流水單號"
                               WHERE %2 ORDER BY t."流水單號", t."序")")
            .arg(tmp, where);
    return pq;
}
} // namespace

CertificatePrintQuery certificatePrintQuery(const CertificateRange& range) {
    return allowancePrintQueryOn(db::workTable(kPrintTable), range);
}

// Reads what the work table holds at the time, so fillCertificatePrintRows has to run first.
db::ListRows certificatePrintRows(const CertificateRange& range) {
    const CertificatePrintQuery pq = certificatePrintQuery(range);
    QSqlQuery q = db::exec(pq.sql, pq.args);
    return db::ListRows::fromQuery(q);
}

QVector<CertificateLine> certificatePrintLines(const QString& number) {
    // Addresses the table by its plain quoted name without calling db::workTable, and uses the
    // "-8" form of the range to pick one certificate. The filler rows come back as lines too.
    const CertificatePrintQuery pq =
        allowancePrintQueryOn(db::ident(kPrintTable), {QStringLiteral("-8"), number});
    QSqlQuery q = db::exec(pq.sql, pq.args);
    QVector<CertificateLine> lines;
    while (q.next())
        lines << allowanceLineAt(q, 2);
    return lines;
}

} // namespace billing
