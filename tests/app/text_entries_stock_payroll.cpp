// The entries of stock, payables, payroll and production.

#include "text_entries.h"

#include "core/rocdate.h"
#include "orders/order_details_store.h"
#include "payables/payment_print_store.h"
#include "payables/payment_store.h"
#include "payroll/attendance_store.h"
#include "payroll/employee_store.h"
#include "payroll/employee_subrecords.h"
#include "payroll/pay_item_store.h"
#include "payroll/pay_store.h"
#include "payroll/payslip_store.h"
#include "production/ink_register_store.h"
#include "production/press_report_rules.h"
#include "production/press_report_store.h"
#include "production/receiving_store.h"
#include "production/schedule_store.h"
#include "stock/material_issue_store.h"
#include "stock/material_store.h"
#include "stock/paper_movement_store.h"
#include "stock/paper_store.h"
#include "stock/purchase_store.h"

namespace textentries {

namespace {

// Turns the two UTF-16 literals into QStrings for firstValue. The savers below call it inside
// their bodies, so the value is read from the table when a save runs, not when its Entry is built.
QString firstOf(const char16_t* table, const char16_t* column) {
    return firstValue(QString::fromUtf16(table), QString::fromUtf16(column));
}

// Builds a complete one-line issue from defaults and overwrites the single field that belongs to
// `column`. The issue entry and the issue line entry share it, which works because the header and
// line columns have different names. A column without a branch here would save the defaults
// unchanged.
void saveIssue(const QString& column, const QString& text) {
    stock::materials::MaterialIssue issue;
    issue.date = QStringLiteral("1140105");
    issue.remark = QStringLiteral("備註");
    // The code comes from the first row of 材料資料, so the line refers to a material that is there.
    // Name and quantity are plain fillers until a branch below replaces one of them.
    issue.lines = {{firstOf(u"材料資料", u"材料代號"), QStringLiteral("材料"), QStringLiteral("1")}};
    if (column == u"出庫單號") issue.number = text;
    if (column == u"日期") issue.date = text;
    if (column == u"備註") issue.remark = text;
    if (column == u"材料代號") issue.lines[0].code = text;
    if (column == u"材料名稱") issue.lines[0].name = text;
    if (column == u"數量") issue.lines[0].quantity = text;
    // The third option is true while the issue has no number. With column 備註 the number stays
    // empty and the flag is true; with column 出庫單號 and a non-empty text the issue carries that
    // number and the flag is false.
    stock::materials::SaveIssue(issue, {QString(), nullptr, issue.number.isEmpty()});
}

// Edits an existing purchase instead of making one: it loads the first in the table, changes one
// field of a copy, and saves the copy along with the state it was loaded in. The header entry and
// the line entry both use it, and a column without a branch saves the purchase as loaded.
void savePurchase(const QString& column, const QString& text) {
    const QString number = firstOf(u"材料入庫資料", u"入庫單號");
    const QString what = QStringLiteral("材料入庫資料 %1").arg(number);
    const stock::purchases::Purchase loaded = foundAgain(stock::purchases::LoadPurchase(number), what);
    // `loaded` must stay as it was read, because it is passed on as the before-image. Changes
    // therefore go into this copy.
    stock::purchases::Purchase p = loaded;
    if (column == u"聯絡電話") p.phone = text;
    if (column == u"業務員名稱") p.staffName = text;
    if (column == u"發票號碼") p.invoiceNo = text;
    if (column == u"備註") p.remark = text;
    if (column == u"借方科目名稱") p.debitName = text;
    if (column == u"貸方科目名稱") p.creditName = text;
    // 材料名稱 and 單位 belong to a line, not to the header, so they go into the first line of the copy.
    // `what` names the purchase by table and number for the helper.
    if (column == u"材料名稱") firstLine(p.lines, what).name = text;
    if (column == u"單位") firstLine(p.lines, what).unit = text;
    stock::purchases::PurchaseSave how;
    how.kind = stock::purchases::SaveKind::Edit;
    how.oldNumber = number;
    // This is a pointer to a local, so `loaded` has to outlive the SavePurchase call, as it does
    // here.
    how.asLoaded = &loaded;
    stock::purchases::SavePurchase(p, how);
}

// Handles receipts and issues alike: the movement `m` selects the table and the code column, and
// the rest of the path is the same. Like savePurchase it edits a copy of an existing record and
// passes the untouched one along.
void saveMovement(stock::Movement m, const QString& column, const QString& text) {
    const QString table = stock::MovementTable(m);
    const QString code = firstValue(table, stock::MovementCodeColumn(m));
    const stock::PaperMovement loaded = foundAgain(stock::ReadMovement(m, code), table + u' ' + code);
    stock::PaperMovement r = loaded;
    // 備註 is the one column the movement entries list as text, so it is the one with a branch. For
    // another column the record goes back as it was loaded.
    if (column == u"備註") r.remark = text;
    // SaveMovement reports through its return value, which is handed to refuse so that the outcome
    // is not dropped. The code is passed separately from the record, next to the record as loaded.
    refuse(stock::SaveMovement(m, r, code, nullptr, &loaded));
}

// Loads the first payment, changes one field of a copy and saves it under the number it was found
// by. The line entry of the payment uses this too, though its columns have no branch here, so for
// them the payment is saved as loaded.
void savePayment(const QString& column, const QString& text) {
    const QString number = firstOf(u"付款銷帳資料", u"付款單號");
    const payables::Payment loaded =
        foundAgain(payables::LoadPayment(number), QStringLiteral("付款銷帳資料 %1").arg(number));
    payables::Payment p = loaded;
    if (column == u"支票號碼") p.chequeNumber = text;
    if (column == u"付款銀行") p.bank = text;
    if (column == u"備註") p.remark = text;
    payables::SavePayment({p, number, {}, loaded});
}

// A record of `kind` for the first employee, dated today, with its counts at 1.
Entry attendanceEntry(const payroll::AttendanceKind& k) {
    // Takes the column names out of the kind's count pairs. The list serves twice: to sort the
    // columns below, and inside the saver to fill the counts.
    QStringList counts;
    for (const auto& c : k.counts)
        counts << c.first;
    // What remains of the kind's own columns is text once the counts and 特休年度 are taken out. For
    // example, own columns A, B and 特休年度 with a count on B leave just A.
    QStringList texts;
    for (const QString& c : k.ownColumns)
        if (!counts.contains(c) && c != u"特休年度") texts << c;
    // The key, the employee, the date and the pay month are columns the record has besides its
    // own, so they are listed by hand. The counts join them on the next step.
    QStringList others{k.keyColumn, QStringLiteral("員工代號"), QStringLiteral("員工姓名"), k.dateColumn,
                       QStringLiteral("發薪月份")};
    others += counts;
    // The year an annual leave counts under is the save's own.
    if (k.table == u"請假資料") others << QStringLiteral("特休年度");
    // The saver captures `k` by reference, so the AttendanceKind must live as long as the Entry
    // does. `counts` is a local of this function and is therefore captured by value.
    return Entry{k.table + QStringLiteral(" SaveAttendance"),
                 k.table,
                 texts,
                 others,
                 {},
                 [&k, counts](const QString& column, const QString& text) {
                     const QString today = core::TodayRoc();
                     payroll::AttendanceRecord r;
                     // Code and name are both read from 員工資料, so the record refers to an employee
                     // who is in the table.
                     r.insert(QStringLiteral("員工代號"), firstOf(u"員工資料", u"員工代號"));
                     r.insert(QStringLiteral("員工姓名"), firstOf(u"員工資料", u"員工姓名"));
                     r.insert(k.dateColumn, today);
                     // The pay month is derived from the same `today` as the date, so the two
                     // agree even if the day changes while the saver runs.
                     r.insert(QStringLiteral("發薪月份"), payroll::DefaultPayDate(today));
                     // Every count gets 1, so the record is filled in whichever count columns the
                     // kind has.
                     for (const QString& c : counts)
                         r.insert(c, QStringLiteral("1"));
                     // Must follow the defaults: the column may already hold one, such as 員工姓名 or
                     // a count, and this insert has to be the last to set it.
                     r.insert(column, text);
                     payroll::SaveAttendance(k, r);
                 }};
}

// Derives the entry from the column table of `kind`: columns of type Text go to the texts, the
// rest join 員工代號 in the others. A column added to that table is picked up here without a change.
Entry subRecordEntry(payroll::SubRecordKind kind) {
    const payroll::SubRecordTable& t = payroll::subRecordTable(kind);
    QStringList texts, others{QStringLiteral("員工代號")};
    for (const payroll::SubRecordColumn& c : t.columns)
        (c.kind == payroll::SubRecordColumn::Text ? texts : others) << c.field;
    return Entry{t.table + QStringLiteral(" SaveSubRecords"),
                 t.table,
                 texts,
                 others,
                 {},
                 [kind](const QString& column, const QString& text) {
                     // The saver captures the kind and looks the table up again, so it does not
                     // depend on the reference `t` of the enclosing function.
                     const payroll::SubRecordTable& t = payroll::subRecordTable(kind);
                     const QString code = firstOf(u"員工資料", u"員工代號");
                     QStringList row;
                     // Builds the row in the order of the table's columns, one cell per column,
                     // with a filler that suits the column's type.
                     for (const payroll::SubRecordColumn& c : t.columns) {
                         switch (c.kind) {
                         case payroll::SubRecordColumn::Text:
                             row << QStringLiteral("文");
                             break;
                         case payroll::SubRecordColumn::Date:
                             row << QStringLiteral("1130305");
                             break;
                         case payroll::SubRecordColumn::Year:
                             row << QStringLiteral("199");
                             break;
                         case payroll::SubRecordColumn::Mark:
                             row << QStringLiteral("V");
                             break;
                         // A computed column still needs its cell, or the cells after it would
                         // shift one place to the left. It stays empty.
                         case payroll::SubRecordColumn::Computed:
                             row << QString();
                             break;
                         // Column types not named above get 1.
                         default:
                             row << QStringLiteral("1");
                         }
                         // The cell just appended is the last one, so the replacement has to
                         // happen inside the loop, before the next column adds its own.
                         if (c.field == column) row.last() = text;
                     }
                     // The rows are read again right before the save and passed as the earlier
                     // state. The new list holds the single row built here.
                     payroll::SaveSubRecords(kind, code, payroll::LoadSubRecords(kind, code), {row});
                 }};
}

} // namespace

// Adds the material and paper masters, then a header and a line entry for issues and for
// purchases, then the two paper movements. Paired entries share a saver, which tells header from
// line by the column name.
void addStock(QList<Entry>& out) {
    // The vendor's code must name a vendor; the stock is posted to, not typed over.
    Entry material = masterEntry(
        stock::materials::MaterialTable(), {QStringLiteral("庫存數量"), QStringLiteral("廠商代號")},
        {{QStringLiteral("單價"), QStringLiteral("7")}, {QStringLiteral("安全存量"), QStringLiteral("7")}});
    // These two were given the value 7 above and are added to the texts as well, after masterEntry
    // has built its own list.
    material.texts << QStringLiteral("單價") << QStringLiteral("安全存量");
    out << material;
    out << masterEntry(
        stock::PaperTable(),
        // The stock figures are read whole before anything else; company paper
        // has no customer.
        {QStringLiteral("庫存令數"), QStringLiteral("庫存張數"), QStringLiteral("庫存數量"),
         QStringLiteral("客戶代號")},
        {}, [](const masters::MasterRecord& r, const QString& code) { return stock::SavePaper(r, code); });
    // 出庫單號 appears in this entry and in the next one. In both cases saveIssue puts the text into
    // the issue's number, since a line has no number of its own.
    out << Entry{QStringLiteral("材料出庫資料 SaveIssue"),
                 QStringLiteral("材料出庫資料"),
                 {QStringLiteral("備註")},
                 {QStringLiteral("出庫單號"), QStringLiteral("日期")},
                 {},
                 saveIssue};
    out << Entry{QStringLiteral("材料出庫明細 SaveIssue"),
                 QStringLiteral("材料出庫明細"),
                 {QStringLiteral("材料名稱")},
                 {QStringLiteral("材料代號"), QStringLiteral("數量"), QStringLiteral("出庫單號")},
                 {},
                 saveIssue};
    out << Entry{QStringLiteral("材料入庫資料 SavePurchase"),
                 QStringLiteral("材料入庫資料"),
                 {QStringLiteral("聯絡電話"), QStringLiteral("業務員名稱"), QStringLiteral("發票號碼"),
                  QStringLiteral("備註"), QStringLiteral("借方科目名稱"), QStringLiteral("貸方科目名稱")},
                 {QStringLiteral("入庫單號"), QStringLiteral("日期"), QStringLiteral("廠商代號"),
                  QStringLiteral("業務員代號"), QStringLiteral("請款年月"), QStringLiteral("借方會計科目"),
                  QStringLiteral("貸方會計科目")},
                 {},
                 savePurchase};
    // The first line of the loaded purchase receives 材料名稱 or 單位, so the purchase found first has
    // to have a line.
    out << Entry{QStringLiteral("材料入庫明細 SavePurchase"),
                 QStringLiteral("材料入庫明細"),
                 {QStringLiteral("材料名稱"), QStringLiteral("單位")},
                 {QStringLiteral("材料代號"), QStringLiteral("數量"), QStringLiteral("單價"),
                  QStringLiteral("小計"), QStringLiteral("入庫單號")},
                 {},
                 savePurchase};
    // A movement's paper kind must be a kind of 紙品資料; its date and code are read whole.
    const QStringList kind{QStringLiteral("日期"),     QStringLiteral("類別"), QStringLiteral("紙品名稱"),
                           QStringLiteral("紙品尺寸"), QStringLiteral("磅數"), QStringLiteral("客戶代號")};
    // `kind` holds the columns that both movements have; the code and the three amounts are added
    // because their names differ between receipt and issue.
    out << Entry{QStringLiteral("紙品入庫 SaveMovement"),
                 QStringLiteral("紙品入庫"),
                 {QStringLiteral("備註")},
                 kind + QStringList{QStringLiteral("入庫代號"), QStringLiteral("入庫令數"),
                                    QStringLiteral("入庫張數"), QStringLiteral("入庫數量")},
                 {},
                 [](const QString& column, const QString& text) {
                     // Fixes the movement, because saveMovement takes three arguments and an
                     // Entry's saver is called with two.
                     saveMovement(stock::Movement::Receipt, column, text);
                 }};
    // An issue has one column more than a receipt, 訂單單號, which is added to the shared list here.
    out << Entry{QStringLiteral("紙品出庫 SaveMovement"),
                 QStringLiteral("紙品出庫"),
                 {QStringLiteral("備註")},
                 kind + QStringList{QStringLiteral("出庫代號"), QStringLiteral("出庫令數"),
                                    QStringLiteral("出庫張數"), QStringLiteral("出庫數量"),
                                    QStringLiteral("訂單單號")},
                 {},
                 [](const QString& column, const QString& text) {
                     saveMovement(stock::Movement::Issue, column, text);
                 }};
}

// Adds the payment header, the payment lines and the cheque settings. The two payment entries
// share savePayment; the settings have short savers of their own.
void addPayables(QList<Entry>& out) {
    out << Entry{QStringLiteral("付款銷帳資料 SavePayment"),
                 QStringLiteral("付款銷帳資料"),
                 {QStringLiteral("支票號碼"), QStringLiteral("付款銀行"), QStringLiteral("備註")},
                 {QStringLiteral("付款單號"), QStringLiteral("廠商代號"), QStringLiteral("日期"),
                  QStringLiteral("到期日"), QStringLiteral("請款年月"), QStringLiteral("已兌現"),
                  QStringLiteral("會計科目代號")},
                 {},
                 savePayment};
    // The texts are empty here: the columns of a payment line are all listed among the others.
    out << Entry{QStringLiteral("付款銷帳明細 SavePayment"),
                 QStringLiteral("付款銷帳明細"),
                 {},
                 {QStringLiteral("請款年月"), QStringLiteral("原資料"), QStringLiteral("付款單號")},
                 {},
                 savePayment};
    out << Entry{QStringLiteral("支票設定 SaveChequeMargins"),
                 QStringLiteral("支票設定"),
                 {QStringLiteral("上邊界"), QStringLiteral("左邊界")},
                 {},
                 {},
                 [](const QString& column, const QString& text) {
                     // Both margins start at 200 and one is replaced. A text for 上邊界 gives top =
                     // text and left = 200; another column name puts it into left, which suffices
                     // because the entry lists just these two.
                     payables::ChequeMargins m{QStringLiteral("200"), QStringLiteral("200")};
                     (column == u"上邊界" ? m.top : m.left) = text;
                     payables::SaveChequeMargins(m);
                 }};
    // The cheque options are two choices of the dialog, written as their codes.
    out << Entry{QStringLiteral("支票種類 SaveChequeOptions"),
                 QStringLiteral("支票種類"),
                 {},
                 {QStringLiteral("數字型態"), QStringLiteral("支票種類")},
                 {},
                 [](const QString&, const QString&) {
                     // The column and the text are ignored, as no free text reaches these fields;
                     // the save writes one fixed pair of choices.
                     payables::SaveChequeOptions(payables::ChequeStyle::Figures,
                                                 payables::ChequeForm::Cathay);
                 }};
}

// Adds the employee master and its insurance, the attendance and sub-record kinds, the pay record,
// the payslip margins and the names of the custom pay items. Several of them take their column
// lists from the payroll module, so they follow changes made there.
void addPayroll(QList<Entry>& out) {
    // The pay figures are texts too: the rule judges them before they are read as numbers.
    const QStringList figures{
        QStringLiteral("月薪"),      QStringLiteral("日薪"),      QStringLiteral("其他加項1"),
        QStringLiteral("其他加項2"), QStringLiteral("全勤獎金"),  QStringLiteral("加班費1"),
        QStringLiteral("加班費2"),   QStringLiteral("職務加給"),  QStringLiteral("扣勞保費"),
        QStringLiteral("扣健保費"),  QStringLiteral("所得稅"),    QStringLiteral("事假"),
        QStringLiteral("病假"),      QStringLiteral("曠職"),      QStringLiteral("遲到扣款"),
        QStringLiteral("其他減項1"), QStringLiteral("其他減項2"), QStringLiteral("特休天數"),
        QStringLiteral("已休天數")};
    // SaveEmployee's call gives no refusal to pass on here, so the lambda returns an empty
    // optional to match the kind of result SavePaper's lambda gives in addStock.
    Entry employee = masterEntry(payroll::employeeMaster(), {}, {},
                                 [](const masters::MasterRecord& r, const QString& code) {
                                     payroll::SaveEmployee(r, code);
                                     return std::optional<masters::Refusal>();
                                 });
    // The figures are appended to the texts masterEntry found, so they do not replace that list.
    employee.texts += figures;
    out << employee;
    // A second entry for 員工資料, since the insurance columns are saved through a function of their
    // own.
    out << Entry{QStringLiteral("員工資料 SaveInsurance"),
                 QStringLiteral("員工資料"),
                 {},
                 payroll::InsuranceColumns(),
                 {},
                 [](const QString& column, const QString& text) {
                     const QString code = firstOf(u"員工資料", u"員工代號");
                     // The optional is kept as it was read, because SaveInsurance takes it as the
                     // earlier state. foundAgain yields the list that is changed.
                     const std::optional<QStringList> loaded = payroll::ReadInsurance(code);
                     QStringList values = foundAgain(loaded, QStringLiteral("員工資料 %1").arg(code));
                     // Values are matched to columns by position, so ReadInsurance must return
                     // them in the order of InsuranceColumns. indexOf gives -1 for an unknown
                     // name; the entry's columns come from the same list, which rules that out for
                     // them.
                     values[payroll::InsuranceColumns().indexOf(column)] = text;
                     payroll::SaveInsurance(code, values, loaded);
                 }};
    // attendanceEntry keeps a reference to the kind it is given, so these functions must return
    // objects that outlive `out`, not temporaries or short-lived ones.
    for (const payroll::AttendanceKind* k :
         {&payroll::overtimeKind(), &payroll::latenessKind(), &payroll::leaveKind()})
        out << attendanceEntry(*k);
    for (payroll::SubRecordKind kind :
         {payroll::SubRecordKind::Family, payroll::SubRecordKind::Education,
          payroll::SubRecordKind::Experience, payroll::SubRecordKind::SalaryChanges,
          payroll::SubRecordKind::AnnualLeave})
        out << subRecordEntry(kind);
    // Splits the pay record's fields in two and leaves the number fields out of both lists. Three
    // named fields are texts; whatever else is not a number counts as other, including a field
    // added later.
    QStringList payTexts, payOthers;
    for (const QString& f : payroll::PayRecordFields()) {
        if (payroll::IsPayNumberField(f)) continue;
        if (f == u"備註" || f == u"借方科目名稱" || f == u"貸方科目名稱")
            payTexts << f;
        else
            payOthers << f;
    }
    out << Entry{QStringLiteral("發薪資料 SavePayRecord"),
                 QStringLiteral("發薪資料"),
                 payTexts,
                 payOthers,
                 {},
                 [](const QString& column, const QString& text) {
                     const QString number = firstOf(u"發薪資料", u"薪資單號");
                     const payroll::PayRecord loaded = foundAgain(payroll::ReadPayRecord(number),
                                                                  QStringLiteral("發薪資料 %1").arg(number));
                     payroll::PayRecord r = loaded;
                     // The record is addressed by column name, so no branch per column is needed.
                     // `loaded` keeps the earlier value for the save.
                     r[column] = text;
                     payroll::SavePayRecord(r, firstOf(u"員工資料", u"員工姓名"), number, &loaded);
                 }};
    out << Entry{QStringLiteral("發薪設定 SavePayslipMargins"),
                 QStringLiteral("發薪設定"),
                 {QStringLiteral("上邊界"), QStringLiteral("左邊界")},
                 {},
                 {},
                 [](const QString& column, const QString& text) {
                     // The stored margins are read just before the save and passed as its first
                     // argument. A text for 上邊界 gives (text, 400), one for 左邊界 gives (400, text).
                     payroll::SavePayslipMargins(payroll::LoadPayslipMargins(),
                                                 column == u"上邊界" ? text : QStringLiteral("400"),
                                                 column == u"左邊界" ? text : QStringLiteral("400"));
                 }};
    // The two sides differ in table and column names but are saved by the same functions, so one
    // loop builds both entries.
    for (payroll::PayItemSide side : {payroll::PayItemSide::Additions, payroll::PayItemSide::Deductions}) {
        const bool add = side == payroll::PayItemSide::Additions;
        const QString table = add ? QStringLiteral("自訂加項") : QStringLiteral("自訂減項");
        // The name of the first column is kept so that the saver can tell the two names apart. It
        // is captured by value along with `side`, because both end with the loop iteration.
        const QString first = add ? QStringLiteral("加項1") : QStringLiteral("減項1");
        out << Entry{table + QStringLiteral(" SavePayItemNames"),
                     table,
                     {first, add ? QStringLiteral("加項2") : QStringLiteral("減項2")},
                     {},
                     {},
                     [side, first](const QString& column, const QString& text) {
                         const payroll::PayItemPair loaded = payroll::LoadPayItemNames(side);
                         // Both names start with fillers and one is replaced. For additions, a
                         // text for 加項1 gives (text, 獎金) and one for 加項2 gives (津貼, text).
                         payroll::PayItemPair names{QStringLiteral("津貼"), QStringLiteral("獎金")};
                         (column == first ? names.first : names.second) = text;
                         payroll::SavePayItemNames(side, names, loaded);
                     }};
    }
}

void addProduction(QList<Entry>& out) {
    out << Entry{QStringLiteral("墨控檔案 SaveInkEntry"),
                 QStringLiteral("墨控檔案"),
                 {QStringLiteral("印件名稱")},
                 {QStringLiteral("單號"), QStringLiteral("客戶代號")},
                 {},
                 [](const QString& column, const QString& text) {
                     // Static, so the count runs on across calls for the life of the process and
                     // successive saves get different numbers.
                     static int serial = 0;
                     production::InkEntrySave s;
                     // The count is padded to four digits: the first call gives 114010001, the
                     // twelfth 114010012. Past 9999 the number would grow by a digit, because the
                     // width is a minimum.
                     s.entry.單號 = QStringLiteral("11401%1").arg(++serial, 4, 10, QLatin1Char('0'));
                     s.entry.客戶代號 = firstOf(u"客戶資料", u"客戶代號");
                     s.entry.印件名稱 = QStringLiteral("型錄");
                     if (column == u"客戶代號") s.entry.客戶代號 = text;
                     if (column == u"印件名稱") s.entry.印件名稱 = text;
                     production::SaveInkEntry(s);
                 }};
    // Shared by the report entry and its line entry: it edits the first press report, in the
    // header or in its first line depending on the column. 工作單號 and the other columns without a
    // branch save the report as loaded.
    const auto pressReport = [](const QString& column, const QString& text) {
        const QString number = firstOf(u"工作日報資料", u"工作單號");
        const QString what = QStringLiteral("工作日報資料 %1").arg(number);
        const production::PressReport loaded = foundAgain(production::readPressReport(number), what);
        production::PressReport r = loaded;
        if (column == u"車別") r.車別 = text;
        if (column == u"班別") r.班別 = text;
        if (column == u"機長") r.機長 = text;
        if (column == u"機器保養1") r.機器保養1 = text;
        if (column == u"機器保養2") r.機器保養2 = text;
        if (column == u"機器保養3") r.機器保養3 = text;
        // The kCol constants count from 1 while the cells of a line are indexed from 0, hence the
        // - 1 here and below.
        if (column == u"單位") firstLine(r.lines, what)[production::kCol單位 - 1] = text;
        if (column == u"上機時間") firstLine(r.lines, what)[production::kCol上機時間 - 1] = text;
        if (column == u"下機時間") firstLine(r.lines, what)[production::kCol下機時間 - 1] = text;
        if (column == u"備註") firstLine(r.lines, what)[production::kCol備註 - 1] = text;
        production::savePressReport(r, &loaded);
    };
    out << Entry{QStringLiteral("工作日報資料 savePressReport"),
                 QStringLiteral("工作日報資料"),
                 {QStringLiteral("車別"), QStringLiteral("班別"), QStringLiteral("機長"),
                  QStringLiteral("機器保養1"), QStringLiteral("機器保養2"), QStringLiteral("機器保養3")},
                 {QStringLiteral("工作單號"), QStringLiteral("日期"), QStringLiteral("機長代號")},
                 {},
                 pressReport};
    out << Entry{QStringLiteral("工作日報明細 savePressReport"),
                 QStringLiteral("工作日報明細"),
                 {QStringLiteral("單位"), QStringLiteral("備註")},
                 {QStringLiteral("工作單號"), QStringLiteral("訂單單號"), QStringLiteral("上機時間"),
                  QStringLiteral("下機時間")},
                 {},
                 pressReport};
    // A receiving of one free line (no order), a column of it holding the text.
    const auto receiving = [](const QString& column, const QString& text) {
        production::ReceivingSave s;
        // Both dates start equal. When column 日期 is chosen further down, `date` alone takes the
        // text and `today` keeps this value.
        s.date = s.today = QStringLiteral("1140105");
        s.decimalFormat = QStringLiteral("0.00");
        // Sized to rc::Count, so a cell numbered from 1 to Count is found at its number less one.
        production::ReceivingRow row(production::rc::Count);
        row[production::rc::客戶 - 1] = QStringLiteral("客戶");
        row[production::rc::印件名稱 - 1] = QStringLiteral("型錄");
        row[production::rc::紙品名稱 - 1] = QStringLiteral("道林");
        row[production::rc::令數 - 1] = QStringLiteral("1");
        // The position of a name in this list is used directly as the index of its cell, so the
        // order must follow the row layout of rc. 訂單單號 is index 0 and 備註 index 14; inserting a
        // name in the middle would send later texts to the wrong cells.
        const QStringList columns{
            QStringLiteral("訂單單號"), QStringLiteral("客戶代號"), QStringLiteral("客戶簡稱"),
            QStringLiteral("客戶單號"), QStringLiteral("印件名稱"), QStringLiteral("紙品名稱"),
            QStringLiteral("磅數"),     QStringLiteral("來紙尺寸"), QStringLiteral("令數"),
            QStringLiteral("張數"),     QStringLiteral("紙到"),     QStringLiteral("版到"),
            QStringLiteral("看印"),     QStringLiteral("不合"),     QStringLiteral("備註")};
        // A name outside the list, such as 單號 or 日期, gives -1 and leaves the row with its fillers;
        // without the check it would be used as an index.
        if (const qsizetype at = columns.indexOf(column); at >= 0) row[at] = text;
        if (column == u"日期") s.date = text;
        s.rows = {row};
        production::SaveReceiving(s);
    };
    out << Entry{QStringLiteral("收紙收版明細 SaveReceiving"),
                 QStringLiteral("收紙收版明細"),
                 {QStringLiteral("客戶簡稱"), QStringLiteral("客戶單號"), QStringLiteral("印件名稱"),
                  QStringLiteral("紙品名稱"), QStringLiteral("磅數"), QStringLiteral("來紙尺寸"),
                  QStringLiteral("備註")},
                 // A free line has no order; its marks and figures are read whole.
                 {QStringLiteral("訂單單號"), QStringLiteral("客戶代號"), QStringLiteral("令數"),
                  QStringLiteral("張數"), QStringLiteral("紙到"), QStringLiteral("版到"),
                  QStringLiteral("看印"), QStringLiteral("不合"), QStringLiteral("單號")},
                 {},
                 receiving,
                 firstRowRefusal({{QStringLiteral("客戶簡稱"), QStringLiteral("客戶")},
                                  {QStringLiteral("備註"), QStringLiteral("單號備註")}})};
    out << Entry{QStringLiteral("收紙收版資料 SaveReceiving"),
                 QStringLiteral("收紙收版資料"),
                 {},
                 {QStringLiteral("單號"), QStringLiteral("日期")},
                 {},
                 receiving};
    // A schedule of the first unfinished order, a cell of its line holding the text.
    const auto schedule = [](const QString& column, const QString& text) {
        // The orders are listed anew on each call, since an earlier save may have changed which of
        // them are unfinished.
        QVector<production::ScheduleRow> open =
            production::ListOpenOrders(production::ScheduleSort::Sequence);
        if (open.isEmpty()) {
            // With no open order there is no line to schedule, so the completion date of the first
            // order is emptied and the list is read again.
            orders::WriteOrderColumns(firstOf(u"訂單作業", u"訂單單號"), {QStringLiteral("完工日期")},
                                      {QString()}, {});
            open = production::ListOpenOrders(production::ScheduleSort::Sequence);
        }
        production::ScheduleSave s;
        s.date = s.today = QStringLiteral("1140105");
        // A copy of the first open order. `open` keeps the row as it was listed, which is needed
        // again for filledWith.
        production::ScheduleRow row = firstLine(open, QStringLiteral("the unfinished orders (排程)"));
        row[production::sc::序 - 1] = QStringLiteral("1");
        if (column == u"說明") row[production::sc::說明 - 1] = text;
        // The table's column 廠商簡稱 is the cell 載貨廠商 in the row, so the two names differ here and in
        // the entry's refusal pair below.
        if (column == u"廠商簡稱") row[production::sc::載貨廠商 - 1] = text;
        if (column == u"車別") row[production::sc::車別 - 1] = text;
        if (column == u"完工") row[production::sc::完工 - 1] = text;
        if (column == u"預交日期") row[production::sc::預交日期 - 1] = text;
        if (column == u"廠商代號") row[production::sc::廠商代號 - 1] = text;
        // Changes the schedule's date and leaves `today` at the fixed value above.
        if (column == u"排程日期") s.date = text;
        s.rows = {row};
        // The key is the first cell of the edited row, the value the same order before the edits,
        // so the save receives both states.
        s.filledWith.insert(row.value(0), open.first());
        s.locks = {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("admin"), QString()};
        production::SaveSchedule(s);
    };
    out << Entry{QStringLiteral("排程明細 SaveSchedule"),
                 QStringLiteral("排程明細"),
                 {QStringLiteral("說明"), QStringLiteral("廠商簡稱"), QStringLiteral("車別")},
                 {QStringLiteral("排程單號"), QStringLiteral("訂單單號"), QStringLiteral("完工"),
                  QStringLiteral("廠商代號"), QStringLiteral("預交日期")},
                 {},
                 schedule,
                 firstRowRefusal({{QStringLiteral("廠商簡稱"), QStringLiteral("載貨廠商")}})};
    // The header entry uses the same saver. 排程日期 changes the date; 排程單號 has no branch, so the
    // schedule is saved with its defaults.
    out << Entry{QStringLiteral("排程資料 SaveSchedule"),
                 QStringLiteral("排程資料"),
                 {},
                 {QStringLiteral("排程單號"), QStringLiteral("排程日期")},
                 {},
                 schedule};
}

} // namespace textentries
