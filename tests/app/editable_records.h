#pragma once
// A record for a record window's 修改 page to open on, where the small shop has none the
// window would edit: an empty table, or only rows the window keeps locked (audited cash
// vouchers, printed invoices), or a first row it keeps so (a fixed account). Each is written through the
// area's own save routine, so it is a row the window itself would write, and every code it names is a row of
// its master. The record is the first in the window's order, as the walks open the first.

#include "accounting/cash_voucher_store.h"
#include "accounting/ledger_store.h"
#include "billing/receipt_store.h"
#include "billing/statement_store.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "db/db.h"
#include "invoices/invoice_store.h"
#include "invoices/register_store.h"
#include "masters/bank_store.h"
#include "masters/customer_store.h"
#include "masters/master_table.h"
#include "masters/phrase_store.h"
#include "masters/price_store.h"
#include "masters/product_store.h"
#include "orders/contract_job_store.h"
#include "orders/extra_charges_store.h"
#include "orders/ink_control_store.h"
#include "orders/order_hours_store.h"
#include "orders/order_locks.h"
#include "orders/order_save.h"
#include "orders/pricing_store.h"
#include "payroll/attendance_store.h"
#include "payroll/employee_store.h"
#include "production/ink_register_store.h"
#include "production/receiving_store.h"
#include "production/schedule_store.h"
#include "stock/material_issue_store.h"

#include <QDate>
#include <QString>

namespace editable {

// The first row's columns of a master, in key order.
inline QStringList firstOf(const QString& table, const QStringList& columns) {
    QStringList quoted;
    for (const QString& c : columns)
        quoted << db::ident(c);
    QSqlQuery q = db::exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                               .arg(quoted.join(u','), db::ident(table), quoted.first()));
    QStringList values;
    if (q.next())
        for (int i = 0; i < columns.size(); ++i)
            values << q.value(i).toString().trimmed();
    return values;
}

inline void master(const masters::MasterDescription& d, const masters::MasterRecord& r) {
    if (const auto refused = masters::saveMaster(d, r, QString()))
        throw db::Error(QStringLiteral("%1: %2").arg(d.objectName, refused->message));
}

// An unaudited voucher dated the day before the kind's first, on that voucher's lines.
inline void cashVoucher(accounting::CashKind kind) {
    const auto first = accounting::ReadCashVoucher(kind, db::firstKey(accounting::CashVoucherRecordOrder(kind)));
    if (!first) throw db::Error(QStringLiteral("no cash voucher to follow"));
    accounting::CashVoucherSave s;
    s.date = core::RocOf(core::DateOfRoc(first->date).addDays(-1));
    s.lines = first->lines;
    accounting::SaveCashVoucher(kind, s);
}

// A record of `kind` for the first employee, dated today, with `fields` besides.
inline void attendance(const payroll::AttendanceKind& kind, payroll::AttendanceRecord fields) {
    const QString today = core::TodayRoc();
    const QStringList employee = firstOf(QStringLiteral("員工資料"), {QStringLiteral("員工代號"), QStringLiteral("員工姓名")});
    fields.insert(QStringLiteral("員工代號"), employee.value(0));
    fields.insert(QStringLiteral("員工姓名"), employee.value(1));
    fields.insert(kind.dateColumn, today);
    fields.insert(QStringLiteral("發薪月份"), payroll::DefaultPayDate(today));
    payroll::SaveAttendance(kind, fields);
}

// An order as a clerk enters one with only what the job needs (no 開數, no paper kind, no
// remarks: the boxes left empty), priced by hand in its pricing window: 4 台 of 2,000 令 at
// 1234.56 for the first customer, each figure what the windows work out from the others. Numbered in the month before the shop's first order, it is
// the first order a walk opens, the order form's and its dialogs'. Returns its number.
inline QString bareOrder() {
    const QStringList customer = firstOf(QStringLiteral("客戶資料"), {QStringLiteral("客戶代號"), QStringLiteral("結帳日")});
    const QString first = db::scalar(QStringLiteral(R"(SELECT MIN("訂單單號") FROM "訂單作業")")).toString();
    const QString month = core::RocOf(core::DateOfRoc(first.left(5) + QStringLiteral("01")).addMonths(-1)).left(5);
    orders::OrderSaveRequest order;
    orders::OrderFields& f = order.write.fields;
    f.訂單單號 = month + QStringLiteral("0001");
    f.接單日期 = month + QStringLiteral("15");
    f.客戶代號 = customer.value(0);
    f.印件名稱1 = QStringLiteral("型錄");
    f.項目 = QStringLiteral("印工"); // the new record's proposals
    f.車別 = QStringLiteral("A");
    f.開數2 = QStringLiteral("1");
    f.用紙數量1 = QStringLiteral("4000000"); // 2,000 令 a plate set, as the window converts it
    f.色數正 = QStringLiteral("4");
    f.色數反 = QStringLiteral("0");
    f.台數 = QStringLiteral("4");
    f.完工數量1 = QStringLiteral("令") + QChar(0x3000) + QStringLiteral("數");
    f.完工數量2 = QStringLiteral("2000");
    f.單位 = QStringLiteral("令");
    order.locks = orders::CurrentLockInputs();
    const QString number = orders::SaveOrderRecord(order);
    const QString today = core::TodayRoc();
    orders::PricingFields p;
    p.正色 = QStringLiteral("4");
    p.反色 = QStringLiteral("0");
    p.台數 = p.原台數 = QStringLiteral("4");
    p.計價數量1 = QStringLiteral("2000");
    p.計價數量2 = QStringLiteral("令");
    p.單價 = QStringLiteral("1234.56");
    p.印工小計 = QStringLiteral("39505920");
    p.請款年月 = core::BillingMonthOf(customer.value(1), today);
    p.發票號碼 = QString();
    p.顯示原台數 = QStringLiteral("0");
    orders::SaveOrderPricing({number, p, today, true, orders::CurrentLockInputs()});
    return number;
}

// The shop's orders are all finished, and a schedule lists unfinished ones: its newest order
// is still on the press.
inline void orderOnThePress() {
    const QString order = db::scalar(QStringLiteral(R"(SELECT MAX("訂單單號") FROM "訂單作業")")).toString();
    db::exec(QStringLiteral(R"(UPDATE "訂單作業" SET "完工日期" = '' WHERE "訂單單號" = ?)"), {order});
}

// What a new record of the window `name` is made of, where the small shop holds none: an
// order on the press to schedule, an employee not paid yet on the day the pay window proposes
// (the shop's one employee is paid every month).
inline void roomForNew(const QString& name) {
    if (name == u"frm排程作業系統") {
        orderOnThePress();
    } else if (name == u"frm薪資發放系統") {
        payroll::EmployeeRecord e =
            payroll::ReadEmployee(payroll::HighestEmployeeCode()).value_or(payroll::EmployeeRecord{});
        e[QStringLiteral("員工代號")] = payroll::NextEmployeeCode();
        e[QStringLiteral("員工姓名")] = QStringLiteral("新進員工");
        payroll::SaveEmployee(e, QString());
    }
}

// The record window `name`'s 修改 page has a record to open; false when it needs none here.
inline bool seedFor(const QString& name) {
    const QString today = core::TodayRoc();
    const QStringList customer = firstOf(QStringLiteral("客戶資料"), {QStringLiteral("客戶代號"), QStringLiteral("客戶簡稱")});
    if (name == u"frm銀行基本資料") {
        master(masters::BankTable(), {{QStringLiteral("銀行代號"), QStringLiteral("0001")},
                                      {QStringLiteral("銀行名稱"), QStringLiteral("台灣銀行")},
                                      {QStringLiteral("帳號"), QStringLiteral("012345678901")}});
    } else if (name == u"frm品名基本資料") {
        master(masters::ProductTable(), {{QStringLiteral("品名代號"), QStringLiteral("P001")},
                                         {QStringLiteral("建檔日期"), today},
                                         {QStringLiteral("發票品名"), QStringLiteral("印刷品")},
                                         {QStringLiteral("單價"), QStringLiteral("120")},
                                         {QStringLiteral("備註"), QStringLiteral("常用")}});
    } else if (name == u"frm片語基本資料") {
        const QString category = masters::PhraseCategories().first();
        master(masters::PhraseTable(), {{QStringLiteral("類別"), category},
                                        {QStringLiteral("代號"), masters::NextPhraseCode(category)},
                                        {QStringLiteral("內容"), QStringLiteral("彩色印刷")},
                                        {QStringLiteral("備註"), QStringLiteral("常用")}});
    } else if (name == u"frm摘要基本資料") {
        master(accounting::SummaryTable(), {{QStringLiteral("代號"), QStringLiteral("00001")},
                                            {QStringLiteral("摘要說明"), QStringLiteral("文具用品")},
                                            {QStringLiteral("備註"), QStringLiteral("常用")}});
    } else if (name == u"frm單價基本資料") {
        masters::PriceList list;
        list.客戶代號 = customer.value(0);
        list.客戶簡稱 = customer.value(1);
        list.lines << masters::PriceLine{QStringLiteral("A4"), QStringLiteral("彩色"), QStringLiteral("1"),
                                         QStringLiteral("1000"), QStringLiteral("2.5"), QStringLiteral("單面")};
        masters::savePriceList(list);
    } else if (name == u"frm墨控檔案儲存資料表") {
        production::InkEntrySave s;
        s.entry = {production::NewInkEntryNumber(today.left(5)), customer.value(0), customer.value(1),
                   QStringLiteral("型錄")};
        production::SaveInkEntry(s);
    } else if (name == u"frm廠商發票登錄") {
        const QStringList vendor = firstOf(QStringLiteral("廠商資料"), {QStringLiteral("廠商代號"), QStringLiteral("廠商簡稱")});
        invoices::RegisterEntry e;
        e.number = QStringLiteral("AB12345678");
        e.date = today;
        e.partyCode = vendor.value(0);
        e.partyName = vendor.value(1);
        e.amount = 1000;
        e.tax = 50;
        e.total = 1050;
        invoices::saveEntry(invoices::vendorRegister(), e);
    } else if (name == u"frm遲到扣款作業") {
        attendance(payroll::latenessKind(), {{QStringLiteral("遲到時間"), QStringLiteral("15")},
                                             {QStringLiteral("備註"), QStringLiteral("塞車")}});
    } else if (name == u"frm請假作業系統") {
        attendance(payroll::leaveKind(), {{QStringLiteral("請假類別"), QStringLiteral("事假")},
                                          {QStringLiteral("請假工時1"), QStringLiteral("1")},
                                          {QStringLiteral("請假工時2"), QStringLiteral("4")},
                                          {QStringLiteral("請假原因"), QStringLiteral("家事")}});
    } else if (name == u"frm材料出庫作業") {
        const QStringList material = firstOf(QStringLiteral("材料資料"), {QStringLiteral("材料代號"), QStringLiteral("材料名稱")});
        stock::materials::MaterialIssue issue;
        issue.date = today;
        issue.remark = QStringLiteral("領用");
        issue.lines << stock::materials::IssueLine{material.value(0), material.value(1), QStringLiteral("2")};
        stock::materials::IssueSave how;
        how.drawNumber = true;
        stock::materials::SaveIssue(issue, how);
    } else if (name == u"frm會計科目資料") {
        // The chart's first account is one the window keeps as it is (現金): one before it.
        const QStringList kind =
            firstOf(QStringLiteral("科目分類資料"), {QStringLiteral("分類代號"), QStringLiteral("分類說明")});
        accounting::SaveAccount({{QStringLiteral("會計科目"), QStringLiteral("1100")},
                                 {QStringLiteral("科目名稱"), QStringLiteral("零用金")},
                                 {QStringLiteral("分類代號"), kind.value(0)},
                                 {QStringLiteral("科目分類"), kind.value(1)},
                                 {QStringLiteral("借貸"), QStringLiteral("借方")}},
                                QString());
    } else if (name == u"frm排程作業系統") {
        orderOnThePress();
        production::ScheduleSave s;
        s.date = s.today = today;
        s.rows = production::ListOpenOrders(production::ScheduleSort::OrderNumber);
        if (s.rows.size() > 2) s.rows.resize(2);
        for (production::ScheduleRow& r : s.rows) {
            s.filledWith.insert(r.value(production::sc::訂單單號 - 1), r);
            r[production::sc::序 - 1] = QStringLiteral("1"); // a line the clerk placed
        }
        s.writeCompletion = false;
        s.locks = orders::CurrentLockInputs();
        production::SaveSchedule(s);
    } else if (name == u"frm收紙收版作業") {
        // A free line: paper received for a customer without an order.
        production::ReceivingRow row(production::rc::Count);
        row[production::rc::客戶代號 - 1] = customer.value(0);
        row[production::rc::客戶 - 1] = customer.value(1);
        row[production::rc::印件名稱 - 1] = QStringLiteral("型錄");
        row[production::rc::紙品名稱 - 1] = QStringLiteral("銅版紙");
        row[production::rc::令數 - 1] = QStringLiteral("2");
        production::ReceivingSave s;
        s.date = s.today = today;
        s.rows << row;
        s.decimalFormat = QStringLiteral("0.00");
        production::SaveReceiving(s);
    } else if (name == u"frm發票列印作業") {
        // The shop's invoices are printed, and a printed one keeps all but 作廢: an unprinted
        // copy of the first, ahead of it (the year's first day, before the day's hours).
        const QString number = db::firstKey(invoices::InvoiceRecordOrder());
        invoices::Invoice inv;
        if (!invoices::LoadInvoice(number, inv)) throw db::Error(QStringLiteral("no invoice to follow"));
        inv.number = inv.number.left(2) + QStringLiteral("00000249");
        inv.date = inv.date.left(4) + QStringLiteral("01-01");
        inv.time = QStringLiteral("00:00");
        inv.voided = QStringLiteral("N");
        inv.printed = QStringLiteral("N");
        invoices::SaveNewInvoice(inv, QString());
    } else if (name == u"frm現金支出傳票") {
        cashVoucher(accounting::CashKind::Expense);
    } else if (name == u"frm現金收入傳票") {
        cashVoucher(accounting::CashKind::Receipt);
    } else {
        return false;
    }
    return true;
}

// Two lines for the sheet of the dialog `name` as the walks open it (opened_dialogs.h: the shop's
// first order and customer, the receipt line "T1" 1, the banks of the customer the customer window
// hands on), each stored by the dialog's own store; false when it needs none here.
inline bool linesFor(const QString& name) {
    const QString today = core::TodayRoc();
    const QString order = firstOf(QStringLiteral("訂單作業"), {QStringLiteral("訂單單號")}).value(0);
    const QString customer = firstOf(QStringLiteral("客戶資料"), {QStringLiteral("客戶代號")}).value(0);
    const orders::OrderLockInputs locks = orders::CurrentLockInputs();
    if (name == u"另收") {
        orders::SaveExtraCharges(orders::ExtraCharges::Receipts, order,
                                 {{QStringLiteral("紙袋"), QStringLiteral("2"), QStringLiteral("個"),
                                   QStringLiteral("10"), QStringLiteral("20")},
                                  {QStringLiteral("運費"), QStringLiteral("1"), QStringLiteral("趟"),
                                   QStringLiteral("300"), QStringLiteral("300")}},
                                 today, locks);
    } else if (name == u"加工") {
        const QStringList vendor =
            firstOf(QStringLiteral("廠商資料"), {QStringLiteral("廠商代號"), QStringLiteral("廠商簡稱")});
        const orders::ContractJob job = orders::LoadContractJob(order);
        orders::ContractJobLine line{QStringLiteral("上光"), QStringLiteral("單面"), QStringLiteral("2"),
                                     QStringLiteral("令"),   QStringLiteral("100"),  QStringLiteral("200"),
                                     vendor.value(0),        vendor.value(1),        QString()};
        orders::ContractJobLine second = line;
        second.item = QStringLiteral("裁切");
        orders::SaveContractJob(order, job.header, {line, second}, locks);
    } else if (name == u"墨控") {
        orders::SaveInkPlates(order, {{QStringLiteral("P1"), today}, {QStringLiteral("P2"), today}});
    } else if (name == u"耗時") {
        const auto run = [&](const QString& press) {
            return orders::PressRow{press,
                                    today,
                                    QStringLiteral("08:00"),
                                    QStringLiteral("09:00"),
                                    QStringLiteral("60"),
                                    QString(),
                                    QStringLiteral("10"),
                                    QString(),
                                    QString(),
                                    QString()};
        };
        orders::SavePressTimes(order, {QString(), QString(), QString()},
                               {run(QStringLiteral("A")), run(QStringLiteral("B"))});
    } else if (name == u"折讓") {
        billing::SaveAllowanceRows(QStringLiteral("T1"), 1,
                                   {{QStringLiteral("A1"), QStringLiteral("折讓"), 100},
                                    {QStringLiteral("A2"), QStringLiteral("退貨"), 50}});
    } else if (name == u"客戶備註") {
        const QString month = today.left(5);
        const QString before =
            core::RocOf(core::DateOfRoc(month + QStringLiteral("01")).addMonths(-1)).left(5);
        billing::SaveStatementNotes(
            customer, {{before, QStringLiteral("上月備註")}, {month, QStringLiteral("本月備註")}},
            billing::ReadStatementNotes(customer));
    } else if (name == u"客戶銀行資料") {
        app::state().SubFormKeys.SubFormKey = customer;
        masters::SaveCustomerBanks(customer, {QStringLiteral("台灣銀行"), QStringLiteral("土地銀行")});
    } else {
        return false;
    }
    return true;
}

} // namespace editable
