// The catalogue's books, production, stock, payables, payroll and mailing layouts.

#include "accounting/cash_voucher_lists.h"
#include "accounting/ledger_reports.h"
#include "layout_catalogue_parts.h"
#include "longest_values.h"
#include "mailing/bulk_mail_reports.h"
#include "mailing/memo_reports.h"
#include "payables/payables_reports.h"
#include "payables/payment_reports.h"
#include "payroll/attendance_layouts.h"
#include "payroll/attendance_store.h"
#include "payroll/employee_reports.h"
#include "payroll/payslip_layouts.h"
#include "production/arrived_list.h"
#include "production/capacity_reports.h"
#include "production/cost_reports.h"
#include "production/daily_reports.h"
#include "production/ink_register_sheet.h"
#include "production/ink_register_store.h"
#include "production/order_list_reports.h"
#include "production/press_report_layouts.h"
#include "production/press_report_print_store.h"
#include "production/press_totals_reports.h"
#include "production/schedule_reports.h"
#include "production/unfinished_reports.h"
#include "stock/material_reports.h"
#include "stock/paper_movement_reports.h"
#include "stock/paper_reports.h"
#include "stock/purchase_print_reports.h"

namespace testsupport {

// Adds the second half of the table through the caller's adders. These write into a list that is
// local to the caller, so they may be used only during this call and must not be captured by a
// factory. The factories copy company and the other locals they use, since they run long after
// this function has returned.
void addBookLayouts(const AddLayout& add, const AddLayout& addOwn) {
    const QString company = longestCompanyName();

    // The books: journal, cash book, trial balance, ledgers, cash voucher lists.
    const accounting::LedgerRange range{
        QStringLiteral("1881201"), QStringLiteral("1881231"), {}, {}, company};
    // The ledgers here are made with an empty ListRows. As they are registered through add, rows
    // of column values are set on them before they are measured; the range still supplies the
    // dates and the company name for the headings.
    add(QStringLiteral("普通日記帳"),
        [=] { return std::make_unique<accounting::JournalReport>(db::ListRows{}, range); });
    add(QStringLiteral("現金帳"), [=] {
        // This amount is handed over at construction and not through a row, so the column values
        // cannot supply it. A ten-digit figure is given here instead.
        return std::make_unique<accounting::CashBookReport>(db::ListRows{}, range, core::Exact(8888888888.0));
    });
    add(QStringLiteral("試算表"),
        [=] { return std::make_unique<accounting::TrialBalanceReport>(db::ListRows{}, range); });
    add(QStringLiteral("總分類帳"),
        [=] { return std::make_unique<accounting::GeneralLedgerReport>(db::ListRows{}, range); });
    // The plain name 明細分類帳 belongs to opening true and 明細分類帳1 to false.
    for (bool opening : {true, false})
        add(QStringLiteral("明細分類帳%1").arg(opening ? "" : "1"), [=] {
            return std::make_unique<accounting::SubsidiaryLedgerReport>(db::ListRows{}, range, opening);
        });
    // Two kinds in two orders give four entries. The title depends on the kind alone, so the
    // suffix for the order by date is what keeps the names apart.
    for (auto kind : {accounting::CashKind::Expense, accounting::CashKind::Receipt})
        for (auto order : {accounting::CashListOrder::ByNumber, accounting::CashListOrder::ByDate})
            add(accounting::CashVoucherListTitle(kind) +
                    (order == accounting::CashListOrder::ByDate ? QStringLiteral(" 依日期") : QString()),
                [=] {
                    return std::make_unique<accounting::CashVoucherListReport>(
                        kind, order, accounting::CashPrintSelection{}, db::ListRows{}, company);
                });

    // Production: schedules, daily reports, lists.
    for (const production::ScheduleSheetLayout& l : production::ScheduleSheetLayouts())
        add(l.name, [=] {
            return std::make_unique<production::ScheduleSheetReport>(
                l, production::SchedulePrintRows{}, company, false, longestValue(QStringLiteral("印表日期")));
        });
    add(QStringLiteral("墨控檔案儲存資料表"), [] {
        // The rows are fetched inside the factory, so each sheet made asks for them again and sees
        // the database as it is then.
        return std::make_unique<production::InkRegisterSheet>(
            production::InkSheetRows(QStringLiteral("-9"), {}));
    });
    add(QStringLiteral("到紙明細表"), [=] {
        return std::make_unique<production::ArrivedListReport>(production::ArrivedListFilter{}, company);
    });
    // The plain name stands for the totals by month; the other entry carries 依接單日期 after it.
    for (bool byMonth : {true, false})
        add(QStringLiteral("車別統計總表%1").arg(byMonth ? "" : " 依接單日期"), [=] {
            production::PressTotalsFilter f;
            f.byMonth = byMonth;
            return std::make_unique<production::PressTotalsReport>(f, company);
        });
    // The enum value picks the layout and the text beside it only names the entry, so a new layout
    // needs a pair of both.
    for (auto [layout, name] : {std::pair{production::UnfinishedLayout::Portrait, "未完工明細 直印"},
                                std::pair{production::UnfinishedLayout::PlateWork, "未完工明細 版務"},
                                std::pair{production::UnfinishedLayout::Landscape, "未完工明細 橫印"}})
        add(QString::fromUtf8(name), [=] {
            return std::make_unique<production::UnfinishedReport>(layout, production::UnfinishedFilter{},
                                                                  company);
        });
    for (bool times : {false, true})
        add(QStringLiteral("產能產量明細%1").arg(times ? "_耗時" : ""), [=] {
            production::CapacityFilter f;
            f.withTimes = times;
            return std::make_unique<production::CapacityReport>(f, company);
        });
    for (bool noAmounts : {false, true})
        add(QStringLiteral("每日完工明細%1").arg(noAmounts ? " 無金額" : ""), [=] {
            production::DailyFilter f;
            f.noAmounts = noAmounts;
            return std::make_unique<production::DailyReport>(f, company);
        });
    for (bool landscape : {false, true})
        addOwn(QStringLiteral("工作日報表%1").arg(landscape ? "_橫印" : ""), [=] {
            // The rows of the query are not used, only its column names in their order. Taking
            // them from the query keeps the cells in step with the layout, which gets its rows
            // from the factory, when a column is added there.
            const db::ListRows shape = production::dailySheetRows(production::DailySheetChoice{});
            const int lines = landscape ? production::kLandscapeLines : production::kPortraitLines;
            // The same line count sets the number of rows and is passed to the layout, so the rows
            // fill one sheet of either orientation exactly.
            return std::make_unique<production::DailySheetLayout>(longestRows(shape.columns, lines),
                                                                  landscape, lines, company);
        });
    add(QStringLiteral("工作日報明細表"), [=] {
        return std::make_unique<production::DetailListLayout>(production::DetailListFilter{}, company);
    });
    add(QStringLiteral("訂單歷史明細"), [=] {
        return std::make_unique<production::OrderHistoryReport>(orders::OrderHistoryFilter{}, company);
    });
    add(QStringLiteral("印件統計表"), [=] {
        return std::make_unique<production::PrintItemSummaryReport>(orders::OrderHistoryFilter{}, company);
    });
    add(QStringLiteral("留版明細表"), [=] {
        return std::make_unique<production::PlateKeepingReport>(orders::PlateKeepingFilter{}, company);
    });
    add(QStringLiteral("審單明細表"),
        [=] { return std::make_unique<production::OrderAuditReport>(orders::OrderAuditFilter{}, company); });
    add(QStringLiteral("未批價明細表"),
        [=] { return std::make_unique<production::UnpricedAuditReport>(orders::UnpricedFilter{}, company); });
    add(QStringLiteral("成本分析表"), [=] {
        return std::make_unique<production::CostAnalysisReport>(production::CostAnalysisFilter{}, company);
    });
    add(QStringLiteral("成本異常明細"), [=] {
        return std::make_unique<production::CostExceptionReport>(production::CostExceptionFilter{}, company);
    });
    add(QStringLiteral("印工收項統計表"), [=] {
        // The report is made for one month, given as the longest value of 請款年月, the same text the
        // rows hold in a column of that name.
        return std::make_unique<production::IncomeReport>(longestValue(QStringLiteral("請款年月")), company);
    });

    // Stock: purchases, paper and materials.
    for (bool half : {true, false})
        addOwn(QStringLiteral("採購單%1").arg(half ? " 中一刀" : " A4"), [=] {
            stock::purchases::PurchasePrintOptions o;
            o.halfSheet = half;
            o.halfSheetPaper = halfSheetPaper();
            o.letterhead = longestPurchaseLetterhead();
            const QStringList columns{"採購單號", "送貨日期", "廠商代號", "廠商簡稱", "聯絡人",   "聯絡電話",
                                      "傳真號碼", "統一編號", "通訊地址", "採購人員", "發票號碼", "材料代號",
                                      "材料名稱", "數量",     "單位",     "單價",     "金額",     "備註",
                                      "合計",     "稅額",     "總計",     "未用",     "郵遞區號"};
            // One full form: as many rows as linesPerPage says, each with the 23 cells listed
            // above. The layout reads them by position, so each name, 未用 included, holds a place,
            // and dropping one would shift the cells behind it. As the rows are plain longest
            // texts, setColumnValues does not reach this order.
            return stock::purchases::PurchaseOrderReport(longestTexts(columns, o.linesPerPage), o);
        });
    add(QStringLiteral("材料入庫明細表"), [=] {
        return stock::purchases::PurchaseDetailListReport(db::ListRows{},
                                                          stock::purchases::PurchasePrintOptions{});
    });
    add(QStringLiteral("材料入庫彙總表"), [=] {
        return stock::purchases::PurchaseSummaryReport(db::ListRows{},
                                                       stock::purchases::PurchasePrintOptions{});
    });
    add(QStringLiteral("紙品庫存明細表"), [=] { return stock::StockListReport(db::ListRows{}, company); });
    // False gives 紙品異動表 and true 紙品異動表_令數. The flag is the first item of the braced options below,
    // ahead of the two dates and the company, so their order must follow the struct.
    for (bool reams : {false, true})
        add(QStringLiteral("紙品異動表%1").arg(reams ? "_令數" : ""), [=] {
            return stock::MovementReport(
                db::ListRows{}, {}, {reams, QStringLiteral("1881201"), QStringLiteral("1881231"), company});
        });
    for (auto m : {stock::Movement::Receipt, stock::Movement::Issue})
        add(m == stock::Movement::Receipt ? QStringLiteral("紙品入庫明細表")
                                          : QStringLiteral("紙品出庫明細表"),
            [=] {
                return stock::MovementListReport(
                    m, db::ListRows{}, {QStringLiteral("1881201"), QStringLiteral("1881231"), company});
            });
    add(QStringLiteral("材料庫存明細表"),
        [=] { return stock::materials::StockListReport(stock::materials::StockListFilter{}, company); });
    add(QStringLiteral("材料出庫明細表"),
        [=] { return stock::materials::IssueDetailReport(stock::materials::IssueReportFilter{}, company); });
    add(QStringLiteral("材料出庫彙總表"),
        [=] { return stock::materials::IssueSummaryReport(stock::materials::IssueReportFilter{}, company); });

    // Payables: the payment list, slips, cheques, payables by month, notes payable.
    payables::PaymentPrintOptions payment;
    // Filled once and copied into each factory that follows. The slips and the cheques then work
    // on a copy of their own, because the captured one is const and the document kind differs
    // between them.
    payment.letterhead = longestLetterhead();
    add(QStringLiteral("付款銷帳明細表"),
        [=] { return std::make_unique<payables::PaymentListReport>(payment); });
    for (bool half : {true, false})
        add(QStringLiteral("應付帳款簽回條%1").arg(half ? " 中一刀" : ""), [=] {
            payables::PaymentPrintOptions o = payment;
            // The document kind has to agree with the report class made below; the payment list
            // above keeps the default one.
            o.document = payables::PaymentDocument::Slips;
            o.halfSheet = half;
            return std::make_unique<payables::PayablesSlipReport>(o);
        });
    // Four forms in two styles give eight entries. The caption names only the form, so the style
    // in capitals adds 大寫 and the style in figures keeps the bare caption.
    for (auto form : {payables::ChequeForm::Plain, payables::ChequeForm::Cathay, payables::ChequeForm::Sme,
                      payables::ChequeForm::Esun})
        for (auto style : {payables::ChequeStyle::Figures, payables::ChequeStyle::Capitals})
            add(payables::ChequeReport::caption(form) +
                    (style == payables::ChequeStyle::Capitals ? QStringLiteral(" 大寫") : QString()),
                [=] {
                    payables::PaymentPrintOptions o = payment;
                    o.document = payables::PaymentDocument::Cheques;
                    o.form = form;
                    o.style = style;
                    return std::make_unique<payables::ChequeReport>(o);
                });
    for (int layout : {1, 2})
        add(QStringLiteral("應付帳齡分析_%1").arg(layout), [=]() -> std::unique_ptr<report::Report> {
            return payables::PayablesAgeReport(layout, db::ListRows{}, QStringLiteral("全部"), company);
        });
    add(QStringLiteral("應付票據明細"), [=] {
        return std::make_unique<payables::NotesPayableReport>(payables::NotesPayableFilter{}, db::ListRows{},
                                                              company);
    });

    // Payroll: payslips, attendance, employee lists.
    for (auto kind : {payroll::PayslipLayout::Plain, payroll::PayslipLayout::PlainMoved,
                      payroll::PayslipLayout::Sheet, payroll::PayslipLayout::SheetMoved})
        add(payroll::PayslipLayoutName(kind), [=] {
            payroll::PayslipParams p;
            p.companyName = company;
            p.halfSheetPaper = halfSheetPaper();
            return payroll::MakePayslipLayout(kind, p);
        });
    for (const payroll::AttendanceKind* k :
         {&payroll::overtimeKind(), &payroll::latenessKind(), &payroll::leaveKind()})
        for (int choice = 0; choice < payroll::AttendanceReportCaptions(*k).size(); ++choice)
            for (bool half : {false, true}) {
                // The name depends on both the kind and the caption chosen. The loop above runs
                // over as many choices as the kind has captions, so a caption added there brings
                // its own entry.
                const QString name = payroll::AttendanceLayoutName(*k, choice);
                // Only rpt請假單 is also laid out on the half sheet. For it the loop gives two
                // entries, rpt請假單 and rpt請假單 點陣; for other names the second pass is skipped.
                if (half && name != u"rpt請假單") continue;
                add(name + (half ? QStringLiteral(" 點陣") : QString()), [=] {
                    payroll::AttendanceLayoutParams p;
                    p.companyName = company;
                    p.halfSheet = half;
                    // The kind is reached through a copied pointer, so the objects that
                    // overtimeKind(), latenessKind() and leaveKind() return must live as long as
                    // the catalogue.
                    return payroll::MakeAttendanceLayout(*k, choice, p);
                });
            }
    add(QStringLiteral("人事名冊資料表"),
        [=] { return std::make_unique<payroll::EmployeeRosterReport>(payroll::RosterRange{}, company); });
    add(QStringLiteral("特休明細表"), [=] {
        return std::make_unique<payroll::LeaveStatementReport>(payroll::LeaveStatementFilter{}, company);
    });
    add(QStringLiteral("壽星明細表"),
        [=] { return std::make_unique<payroll::BirthdayReport>(QString(), QString(), company); });

    // Mailing: envelopes, labels, the post-office list, memos.
    for (int layout = int(mailing::MailLayout::VerticalEnvelope); layout <= int(mailing::MailLayout::List);
         ++layout)
        for (const char* labels : {"1", "3"}) {
            // The loop counts through the enum as integers from VerticalEnvelope to List, so the
            // values between them must have no gaps. A layout added between the two is taken up by
            // itself; one added after List is not.
            const auto kind = mailing::MailLayout(layout);
            // Tells labels by their place in the enum: everything from VerticalLabel to
            // HorizontalLabelXp counts as one. Moving an enumerator into or out of that stretch
            // changes which layouts get both label settings.
            const bool label =
                kind >= mailing::MailLayout::VerticalLabel && kind <= mailing::MailLayout::HorizontalLabelXp;
            // The label setting matters for labels only, so the other layouts are added once, on
            // the pass for "1". Going through string_view compares the characters; comparing two
            // char pointers would compare addresses.
            if (!label && labels != std::string_view("1")) continue;
            // The number in the name is the enum value. A label layout of value n gives 郵寄 n 標籤1
            // and 郵寄 n 標籤3, any other just 郵寄 n.
            add(QStringLiteral("郵寄 %1%2")
                    .arg(layout)
                    .arg(label ? QStringLiteral(" 標籤%1").arg(QLatin1String(labels)) : QString()),
                [=] {
                    mailing::MailPrintParams p;
                    p.companyName = company;
                    p.companyAddress = longestValue(QStringLiteral("通訊地址"));
                    p.companyPhone = longestValue(QStringLiteral("電話1"));
                    p.firstNumber = longestValue(QStringLiteral("掛號號碼"));
                    // The captured labels is a pointer to a string literal, which lives as long as
                    // the program, so it is still valid when the factory runs.
                    p.labelLayout = QString::fromLatin1(labels);
                    p.halfSheetPaper = halfSheetPaper();
                    return mailing::CreateMailLayout(kind, p);
                });
        }
    // The entry names are chosen here by the layout, so a third memo layout added to the list
    // would be named 公告 as well unless this choice is extended.
    for (auto layout : {mailing::MemoLayout::Sheet, mailing::MemoLayout::Announcement})
        add(layout == mailing::MemoLayout::Sheet ? QStringLiteral("備忘錄資料表") : QStringLiteral("公告"),
            [=] {
                return mailing::CreateMemoLayout(layout, {QStringLiteral("-9"), QString()}, company);
            });
}

} // namespace testsupport
