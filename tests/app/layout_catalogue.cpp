/*
 * Keeps a table of named factories for printed layouts and the means to fill a layout with uniform
 * rows, so that it can be laid out whatever the database holds. A factory runs only when its make
 * is called, and a fresh report comes out of it. The columns a report binds are collected, more
 * are added as its handlers ask for them, and rows of one repeated value per column replace its
 * own source. Two process-wide settings steer this: the rule for column values and the half-sheet
 * paper code. Set them before a layout is made, since both are read while it is made and filled.
 */
#include "layout_catalogue.h"
#include "layout_catalogue_parts.h"

#include "accounting/balance_sheet.h"
#include "accounting/income_statement.h"
#include "accounting/ledger_rosters.h"
#include "accounting/profit_analysis_sheet.h"
#include "accounting/voucher_layouts.h"
#include "billing/allowance_form.h"
#include "billing/ar_daily_sales.h"
#include "billing/ar_monthly_summary.h"
#include "billing/ar_notes_receivable.h"
#include "billing/ar_receivables.h"
#include "billing/ar_sales_performance.h"
#include "billing/receipt_reports.h"
#include "billing/statement_layouts.h"
#include "invoices/invoice_form_layout.h"
#include "invoices/invoice_lists.h"
#include "invoices/invoice_number_list.h"
#include "invoices/register_reports.h"
#include "masters/code_rosters.h"
#include "masters/customer_rosters.h"
#include "masters/price_reports.h"
#include "masters/vendor_staff_reports.h"
#include "orders/delivery_note_reports.h"
#include "orders/outsourcing_reports.h"
#include "orders/paper_labels.h"
#include "orders/work_ticket_layouts.h"
#include "orders/work_ticket_records.h"
#include "payables/payment_detail_reports.h"
#include "payables/payment_totals_reports.h"
#include "payroll/salary_statement_layouts.h"
#include "quotes/quote_reports.h"

#include "longest_values.h"
#include "testdb.h"

#include <QHash>
#include <QSet>

namespace testsupport {

// Goes straight to longestValue, so a rule put in place by setColumnValues does not change the
// company name that the factories hand to their layouts.
QString longestCompanyName() {
    return longestValue(QStringLiteral("公司名稱"));
}

namespace {
// The one rule shared by setColumnValues and columnValue, created empty at the first call. Empty
// is a valid state and means that the longest values apply.
ColumnValue& columnValueRule() {
    static ColumnValue rule;
    return rule;
}

// Every bound field of the layout and of the sub-reports it holds, with its format.
void boundColumns(report::Report& r, QStringList& columns, QHash<QString, QString>& formats) {
    for (report::Section& s : r.sections())
        for (const report::Control& c : s.controls) {
            // The keys of formats double as the set of fields already seen, so a field bound twice
            // is listed once and keeps the format met first. A date bound with a format in the
            // header and without one in the detail keeps the header's.
            if (c.kind == report::Field && !c.field.isEmpty() && !formats.contains(c.field)) {
                columns << c.field;
                formats.insert(c.field, c.format);
            }
            // The sub-report adds to the same two lists, so one row can later serve the outer
            // layout and its sub-reports alike.
            if (c.subReport) boundColumns(*c.subReport, columns, formats);
        }
}

// Builds a single row, one cell per column in the order of columns, and repeats it count times.
// Sub-reports get the same columns and the same number of rows: with a count of 4, a sub-report
// also holds 4 rows, whichever outer row it is printed under.
void setValueRows(report::Report& r, const QStringList& columns, const QHash<QString, QString>& formats,
                  int count) {
    QVariantList row;
    for (const QString& c : columns)
        row << columnValue(c, formats.value(c));
    r.setRows(columns, QVector<QVariantList>(count, row));
    for (report::Section& s : r.sections())
        for (report::Control& c : s.controls)
            if (c.subReport) setValueRows(*c.subReport, columns, formats, count);
}

// The columns a layout binds (in it and in its sub-reports) and those its handlers ask for.
struct ValueColumns {
    // The order here is the order of the cells in each row. A name must be added here and to
    // formats together, because formats is what the code asks whether a column is known.
    QStringList columns;
    QHash<QString, QString> formats;
};

// Lays `r` out on `count` rows of the columns, adding each one its handlers ask for and lack,
// until they ask for none.
report::Document layOutAsking(report::Report& r, ValueColumns& v, int count) {
    // A set, because a handler may ask for the same column on each row, and one entry per name is
    // enough.
    QSet<QString> asked;
    const report::MissingColumnObserver observer = [&](const QString& c) { asked.insert(c); };
    report::Document doc;
    // A handler may reach its next request only once an earlier column is there, hence several
    // passes, six at most. If pass 1 reports column X as missing, X is added, pass 2 runs with it,
    // and if nothing new is asked for, the document of pass 2 is returned.
    for (int round = 0; round < 6; ++round) {
        // The rows are set anew on each pass so that columns added by the pass before are in them.
        setValueRows(r, v.columns, v.formats, count);
        asked.clear();
        // The observer is a local object handed over by address, so it has to be taken out again
        // on both ways out of run(). Left in place after an exception, it would point at a dead
        // stack frame.
        report::setMissingColumnObserver(&observer);
        try {
            doc = r.run();
        } catch (...) {
            report::setMissingColumnObserver(nullptr);
            throw;
        }
        report::setMissingColumnObserver(nullptr);
        bool more = false;
        // Only names not yet in formats count as new. A column that is reported although the rows
        // already hold it does not cause another pass.
        for (const QString& c : std::as_const(asked))
            if (!v.formats.contains(c)) {
                v.columns << c;
                // A request carries just a name, so the column gets an empty format and
                // columnValue picks its value by name alone.
                v.formats.insert(c, QString());
                more = true;
            }
        if (!more) break;
    }
    return doc;
}

// The layout's own source is set when it first runs; the rows replace it after.
void runOnItsOwnSource(report::Report& r) {
    try {
        // Called for its side effect, the first run that puts the layout's source in place; the
        // page tally is dropped. Whatever it throws is swallowed, since the rows set afterwards do
        // not depend on its result.
        r.count();
    } catch (...) { // its own source on an empty database
    }
}
} // namespace

void setColumnValues(ColumnValue rule) {
    // Takes effect for values asked for from now on. Rows already set on a report keep what they
    // were given. The rule stays for the rest of the process until another call replaces it, so a
    // check that sets one has to put the empty rule back.
    columnValueRule() = std::move(rule);
}

namespace {
QString& halfSheetPaperSetting() {
    static QString code;
    return code;
}
} // namespace

void setHalfSheetPaper(const QString& code) {
    // The factories in the catalogue ask for the code when they make a layout, not when the table
    // is built, so a change here reaches the next layout made even though the table already
    // exists.
    halfSheetPaperSetting() = code;
}

QString halfSheetPaper() {
    return halfSheetPaperSetting();
}

QVariant columnValue(const QString& column, const QString& format) {
    // A rule in place answers for every column asked for here, with no falling back to the longest
    // value if it returns an empty variant. Without a rule the value is a text, even for columns
    // that hold numbers.
    return columnValueRule() ? columnValueRule()(column, format) : QVariant(longestValue(column, format));
}

// Changes the report it is given. The order matters: the first run sets the layout's own source,
// then the bound fields are collected, then rows replace that source. Setting rows first would let
// the first run overwrite them. With ownRows the report is run once, untouched.
report::Document layOutOnColumnValues(report::Report& r, bool ownRows) {
    r.traceControls = true;
    if (ownRows) return r.run();
    runOnItsOwnSource(r);
    ValueColumns v;
    boundColumns(r, v.columns, v.formats);
    return layOutAsking(r, v, 4); // four: a form of four rows prints its foot
}

// Works in two stages. Throwaway reports first find the columns needed and whether the layout
// overwrites rows at its first run; then the preview and the print each get a new report, so that
// nothing left over from one run shows in the other. Exceptions from the measured runs reach the
// caller.
PreviewAndPrint previewAndPrint(const CatalogueLayout& layout, int pages) {
    ValueColumns v;
    bool ownSource = false;
    if (!layout.ownRows) {
        const std::unique_ptr<report::Report> scratch = layout.make();
        runOnItsOwnSource(*scratch);
        boundColumns(*scratch, v.columns, v.formats);
        // The document is dropped; what counts is that v now also holds the columns the handlers
        // asked for.
        layOutAsking(*scratch, v, 4);
        // A layout that sets its own source at its first run takes the rows from its second on.
        const std::unique_ptr<report::Report> first = layout.make();
        setValueRows(*first, v.columns, v.formats, 4);
        // Four rows were handed in, so any other number in the document means the first run put
        // the layout's own source in their place. On an empty table, for example, the document
        // reports 0 rows and ownSource becomes true.
        ownSource = first->run().rows != 4;
    }
    // Makes a report ready for its measured run. For a layout that sets its own source, the run on
    // that source has to come before setValueRows, or the rows would be lost. A layout with its
    // own rows is returned as made and the rows argument is ignored.
    const auto made = [&](int rows) {
        std::unique_ptr<report::Report> r = layout.make();
        r->traceControls = true;
        if (layout.ownRows) return r;
        if (ownSource) runOnItsOwnSource(*r);
        setValueRows(*r, v.columns, v.formats, rows);
        return r;
    };
    PreviewAndPrint out;
    out.rows = layout.ownRows ? 0 : 4;
    out.preview = made(out.rows)->run();
    // Doubles the rows, each time on a new report, until the preview has enough pages: 4, 8, 16
    // and so on to 512. At 512 it stops even if the pages are still too few, so a caller that
    // needs a page count must check the preview. Layouts with their own rows keep the length they
    // were made with.
    while (!layout.ownRows && out.preview.pages.size() < pages && out.rows < 512)
        out.preview = made(out.rows *= 2)->run();
    // Uses the row count the preview ended with, so both sides lay out the same data. Counting and
    // streaming share this one object on purpose: state that count() leaves behind and that alters
    // the stream shows up as a difference from the preview.
    const std::unique_ptr<report::Report> printed = made(out.rows);
    out.counted = printed->count();
    // The page total from the count is passed into the stream. The pages are gathered one by one
    // as they arrive, so out.printed has its pages filled in and nothing else.
    out.streamed =
        printed->stream([&](const report::Page& p, int) { out.printed.pages << p; }, out.counted.pages);
    return out;
}

// For layouts that take a ListRows. The cells go through columnValue without a format, so a rule
// set by setColumnValues reaches these rows too.
db::ListRows longestRows(const QStringList& columns, int count) {
    QVariantList row;
    for (const QString& c : columns)
        row << columnValue(c);
    return {columns, QVector<QVariantList>(count, row)};
}

// For layouts that read plain texts by position. Repeated names are kept, as each one stands for a
// position. The cells come from longestValue directly, so setColumnValues has no effect on them.
QVector<QStringList> longestTexts(const QStringList& columns, int count) {
    QStringList row;
    for (const QString& c : columns)
        row << longestValue(c);
    return QVector<QStringList>(count, row);
}

// The company and the billing variants get the same texts, so a layout is equally full whichever
// of the two it prints.
core::CompanyLetterheadChannel longestLetterhead() {
    core::CompanyLetterheadChannel l;
    l.CompanyName = l.BillingName = longestCompanyName();
    l.CompanyAddress = l.BillingAddress = longestValue(QStringLiteral("通訊地址"));
    l.CompanyPhone = l.BillingPhone = longestValue(QStringLiteral("電話1"));
    l.CompanyFax = l.BillingFax = longestValue(QStringLiteral("傳真號碼"));
    l.CompanyTaxId = longestValue(QStringLiteral("統一編號"));
    return l;
}

// Takes the billing variants, in the order name, address, phone, fax; the braces fill the struct
// by position, so the order must match its members.
stock::purchases::PurchaseLetterhead longestPurchaseLetterhead() {
    const core::CompanyLetterheadChannel l = longestLetterhead();
    return {l.BillingName, l.BillingAddress, l.BillingPhone, l.BillingFax};
}

namespace {

using Make = MakeLayout;

// Registers the layouts in print-area order, and that order is the order of the table. Values
// worked out here, such as the company name, are copied into the factories once and stay fixed;
// what must follow a later setting is read inside the factory instead. A name should stay unique,
// which is why variants in the loops add a suffix.
QVector<CatalogueLayout> makeCatalogue() {
    QVector<CatalogueLayout> out;
    // Both adders hold out by reference and are valid only while makeCatalogue runs. They differ
    // in the last member alone: addOwn marks layouts whose rows are made by the factory and must
    // not be replaced.
    const AddLayout add = [&out](const QString& name, Make make) {
        out.append({name, std::move(make), false});
    };
    const AddLayout addOwn = [&out](const QString& name, Make make) {
        out.append({name, std::move(make), true});
    };
    const QString company = longestCompanyName();

    // Orders: tickets, labels, delivery notes, outsourcing orders. The print hands every ticket
    // and label the half-sheet paper setting.
    const orders::tickets::TicketContext printed{orders::PrintRange::all(),
                                                 longestValue(QStringLiteral("電話1")).size() > 0,
                                                 company,
                                                 longestValue(QStringLiteral("電話1")),
                                                 longestValue(QStringLiteral("傳真號碼")),
                                                 QString(),
                                                 nullptr};
    // Copies the fixed context and fills in the paper code at the moment a ticket is made. Stored
    // in printed, the code would be frozen at the value it had when the table was built.
    const auto ticketOf = [printed] {
        orders::tickets::TicketContext c = printed;
        c.halfSheetPaper = halfSheetPaper();
        return c;
    };
    // The outsourcing steps look their vendors' phones up by the vendors' short names.
    const auto vendor = [] {
        // Adds one vendor only if the table has none, so making several layouts does not pile up
        // duplicates and rows a test put there are left alone. The short name stored is the
        // longest value of 廠商1, the value a row's 廠商1 column gets when no other rule is set.
        if (db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "廠商資料")")).toInt() > 0) return;
        insertRow(QStringLiteral("廠商資料"), QStringList{"廠商代號", "廠商簡稱", "電話1"},
                  QStringList{longestValue(QStringLiteral("廠商代號")), longestValue(QStringLiteral("廠商1")),
                              longestValue(QStringLiteral("電話1"))});
    };
    // The structured bindings are copied into each factory by [=], so every entry keeps its own
    // kind after the loop has moved on.
    for (auto [kind, name] : {std::pair{orders::tickets::FullSheet::WithLines, "全張1"},
                              std::pair{orders::tickets::FullSheet::WithoutLines, "全張2"},
                              std::pair{orders::tickets::FullSheet::WithNotes, "全張3"}})
        add(QString::fromUtf8(name),
            [=] { return std::make_unique<orders::tickets::FullSheetTicket>(kind, ticketOf()); });
    for (auto [kind, name] : {std::pair{orders::tickets::HalfSheet::DotMatrix, "半張點陣1"},
                              std::pair{orders::tickets::HalfSheet::DotMatrixStock, "半張點陣2"},
                              std::pair{orders::tickets::HalfSheet::InkJet, "半張噴墨"}})
        add(QString::fromUtf8(name), [=] {
            // Called inside the factory, so the row goes into the database that is open when the
            // layout is made, not when the table is built.
            vendor();
            return std::make_unique<orders::tickets::HalfSheetTicket>(kind, ticketOf());
        });
    for (int sheet = 1; sheet <= 9; ++sheet)
        add(QStringLiteral("台數記錄%1").arg(sheet),
            [=] { return std::make_unique<orders::tickets::RecordSheet>(sheet); });
    add(QStringLiteral("台數完工記錄"), [=] {
        vendor();
        return std::make_unique<orders::tickets::TicketWithRecords>(ticketOf());
    });
    for (bool finished : {false, true})
        add(QStringLiteral("紙品標示單%1").arg(finished ? "_完工數" : ""), [=] {
            orders::tickets::PaperLabelOptions o;
            o.finishedQuantity = finished;
            return std::make_unique<orders::tickets::PaperLabel>(ticketOf(), o);
        });
    // Three kinds, each with dot false and true, give six entries, such as 留版標示單_小 and 留版標示單_小 點陣.
    for (auto [kind, name] : {std::pair{orders::tickets::PlateLabelKind::Large, "留版標示單"},
                              std::pair{orders::tickets::PlateLabelKind::Small, "留版標示單_小"},
                              std::pair{orders::tickets::PlateLabelKind::FullPage, "留版標示單1"}})
        for (bool dot : {false, true})
            add(QString::fromUtf8(name) + (dot ? QStringLiteral(" 點陣") : QString()),
                [=] { return std::make_unique<orders::tickets::PlateLabel>(kind, ticketOf(), dot); });
    for (bool half : {false, true}) {
        const QString paper = half ? QStringLiteral(" 點陣") : QString();
        orders::DeliveryNoteOptions o;
        o.halfSheet = half;
        o.companyName = company;
        o.companyAddress = longestValue(QStringLiteral("通訊地址"));
        o.companyPhone = longestValue(QStringLiteral("電話1"));
        o.companyFax = longestValue(QStringLiteral("傳真號碼"));
        // As with ticketOf, the fixed options are copied and only the paper code is read when the
        // note is made.
        const auto noteOf = [o] {
            orders::DeliveryNoteOptions n = o;
            n.halfSheetPaper = halfSheetPaper();
            return n;
        };
        add(QStringLiteral("送貨單") + paper, [=] {
            return std::make_unique<orders::PrintingDeliveryNote>(QStringLiteral("A1"), false, noteOf());
        });
        add(QStringLiteral("送貨單金額") + paper, [=] {
            return std::make_unique<orders::PrintingDeliveryNote>(QStringLiteral("A1"), true, noteOf());
        });
        add(QStringLiteral("訂單送貨單") + paper,
            [=] { return std::make_unique<orders::OrderDeliveryNote>(QStringLiteral("A1"), noteOf()); });
        orders::OutsourcingOrderOptions oo;
        oo.halfSheet = half;
        oo.companyName = company;
        oo.companyAddress = longestValue(QStringLiteral("通訊地址"));
        oo.companyPhone = longestValue(QStringLiteral("電話1"));
        oo.companyFax = longestValue(QStringLiteral("傳真號碼"));
        // This layout reads its cells by position, so the order of the names below is binding, and
        // 訂單單號 stands twice because two positions hold it. Removing the second one would shift
        // every cell after it.
        addOwn(QStringLiteral("外包單") + paper, [=] {
            const QStringList columns{"訂單單號", "接單日期", "訂單單號", "序",       "印件名稱",
                                      "完成尺寸", "備註",     "項目",     "內容",     "數量",
                                      "單位",     "單價",     "金額",     "廠商代號", "廠商簡稱"};
            return std::make_unique<orders::OutsourcingOrder>(longestTexts(columns, 2), oo);
        });
    }

    // Quotations.
    for (bool prices : {false, true})
        addOwn(QStringLiteral("報價單%1").arg(prices ? "" : "_不印單價"), [=] {
            // A whole page of lines, the foot block on its last.
            auto sheet = std::make_unique<quotes::QuoteSheet>(prices);
            // The rows are handed over before the sheet is returned, as the callers run it without
            // setting any.
            sheet->取得欲列印陣列資料(longestRows({"公司名稱", "公司地址", "電話",     "傳真",     "客戶全銜",
                                                   "報價單號", "報價日期", "印件名稱", "訂購數量", "成品規格",
                                                   "成交單價", "聯絡電話", "傳真電話", "內容",     "規格",
                                                   "數量",     "單位",     "單價",     "金額",     "備註",
                                                   "合計",     "稅額",     "總計",     "聯絡人",   "序"},
                                                  15));
            return sheet;
        });
    add(QStringLiteral("報價明細表"), [=] {
        return std::make_unique<quotes::QuoteListReport>(QStringLiteral("已成交明細表"),
                                                         quotes::QuoteListRange{}, company);
    });

    // Billing: statements, receivable lists, receipts, allowances.
    billing::StatementRequest request;
    // One letterhead goes into both second and first, so the same texts print whichever of them a
    // layout uses.
    request.first =
        request.second = {company, longestValue(QStringLiteral("通訊地址")),
                          longestValue(QStringLiteral("電話1")), longestValue(QStringLiteral("傳真號碼"))};
    request.systemText = longestValue(QStringLiteral("系統設定"));
    request.remark = longestValue(QStringLiteral("備註"));
    request.printDate = QStringLiteral("188/12/28");
    billing::StatementExtras extras;
    // Built from the same longest values that the 客戶代號 and 請款年月 columns of the rows hold. The key
    // has to match those cells for the note and the earlier unpaid amount below to be found; under
    // another column rule it may not.
    const QString statementKey = billing::StatementKey(longestValue(QStringLiteral("客戶代號")),
                                                       longestValue(QStringLiteral("請款年月")));
    extras.notes.insert(statementKey, longestValue(QStringLiteral("請款說明")));
    extras.previousUnpaid.insert(statementKey, longestValue(QStringLiteral("前期未收")).toDouble());
    // Printing work on full sheets and on half sheets (半張), the finishing work on full sheets only.
    for (const billing::StatementLayoutDesc& d : billing::StatementLayouts())
        for (bool half : {false, true}) {
            // Skips the half sheet for other kinds of work: a layout for printing work gives two
            // entries, any other gives one.
            if (half && d.work != billing::StatementWork::Printing) continue;
            // The description is held by reference, not copied, so the table StatementLayouts()
            // hands out must live as long as the catalogue.
            add(QString::fromUtf8(d.name) + (half ? QStringLiteral(" 半張") : QString()),
                [&d, request, extras, half] {
                    // A copy is needed because what a lambda captures by value is const inside it,
                    // and the sheet size and paper differ per entry and per call.
                    billing::StatementRequest r = request;
                    r.halfSheet = half;
                    r.halfSheetPaper = halfSheetPaper();
                    return std::make_unique<billing::StatementLayout>(d, r, db::ListRows{}, extras);
                });
        }
    for (int layout : {1, 2})
        add(QStringLiteral("未收款明細表%1").arg(layout), [=] {
            billing::ReceivablesFilter f;
            f.layout = layout;
            return std::make_unique<billing::ReceivablesReport>(f, db::ListRows{}, company);
        });
    for (int layout : {1, 2, 3})
        add(QStringLiteral("月報表%1").arg(layout), [=] {
            return std::make_unique<billing::MonthlySummaryReport>(layout, billing::MonthlySummaryFilter{},
                                                                   company);
        });
    add(QStringLiteral("營業額排行"), [=] {
        return std::make_unique<billing::TurnoverRankingReport>(billing::MonthlySummaryFilter{}, company);
    });
    add(QStringLiteral("業績表"), [=] {
        return std::make_unique<billing::SalesPerformanceReport>(billing::SalesPerformanceFilter{}, company);
    });
    add(QStringLiteral("日報表"),
        [=] { return std::make_unique<billing::DailySalesReport>(billing::DailySalesOptions{}, company); });
    add(QStringLiteral("票據明細表"), [=] {
        return std::make_unique<billing::NotesReceivableReport>(billing::NotesReceivableFilter{}, company);
    });
    for (bool allowance : {false, true})
        add(QStringLiteral("收款%1").arg(allowance ? "折讓表" : "明細表"), [=] {
            billing::ReceiptListFilter f;
            f.allowanceList = allowance;
            return std::make_unique<billing::ReceiptListReport>(f, company);
        });
    add(QStringLiteral("折讓證明單"),
        [=] { return std::make_unique<billing::AllowanceForm>(billing::CertificateRange{}); });

    // Payables: the monthly payment totals and the cost ranking.
    for (int layout : {1, 2})
        add(QStringLiteral("每月付款總表%1").arg(layout), [=] {
            return std::make_unique<payables::MonthlyTotalsReport>(layout, payables::MonthlyTotalsOptions{});
        });
    add(QStringLiteral("成本排行榜"), [=] {
        return std::make_unique<payables::VendorCostRankingReport>(payables::MonthlyTotalsOptions{});
    });
    // The vendor payables detail: outsourcing, both kinds, material.
    for (const auto& [mode, both] :
         {std::pair{"加工", false}, std::pair{"採購", true}, std::pair{"採購", false}})
        add(QStringLiteral("廠商應付明細%1%2")
                .arg(QString::fromUtf8(mode), both ? QStringLiteral("含加工") : QString()),
            [mode, both] {
                payables::PayablesDetailOptions o;
                o.mode = QString::fromUtf8(mode);
                o.withProcessing = both;
                return std::make_unique<payables::PayablesDetailReport>(o);
            });

    // Invoices: the four forms, the lists, the registers.
    for (const char* family : {"1", "2"})
        for (int length : {19, 20}) // the company name on one line, on two
            add(QStringLiteral("發票 %1 %2").arg(QLatin1String(family), length >= 20 ? "兩行" : "一行"), [=] {
                invoices::InvoiceMargins m;
                m.family = QString::fromLatin1(family);
                invoices::Letterhead l;
                // Gives a name of exactly length characters: a longer one is cut, a shorter one is
                // filled up with its own first character. A name of 12 characters gets 7 more for
                // 19 and 8 more for 20. The company name must not be empty, as front() needs a
                // character.
                l.name = company.left(length).leftJustified(length, company.front());
                l.address = longestValue(QStringLiteral("通訊地址"));
                l.phone = longestValue(QStringLiteral("電話1"));
                l.fax = longestValue(QStringLiteral("傳真號碼"));
                l.taxId = longestValue(QStringLiteral("統一編號"));
                return invoices::MakeInvoiceFormLayout(invoices::InvoicePrintRun{}, m, l, halfSheetPaper());
            });
    addOwn(QStringLiteral("統一發票明細"), [=] {
        // One sheet of one range: every number issued, the longest amounts.
        invoices::InvoiceNumberList list;
        list.period = longestValue(QStringLiteral("發票月份"));
        invoices::NumberListRow row{longestValue(QStringLiteral("發票號碼")),
                                    list.period,
                                    longestValue(QStringLiteral("統一編號")),
                                    QStringLiteral("N"),
                                    QStringLiteral("應稅"),
                                    longestValue(QStringLiteral("發票日期"))};
        // The same figure in all three places, so each amount column is at its widest; net and tax
        // do not add up to the total here.
        row.net = row.tax = row.total = longestValue(QStringLiteral("發票總額")).toDouble();
        list.rows = QVector<invoices::NumberListRow>(25, row);
        invoices::NumberListRange range{row.number, {}};
        // The tally is fed from the same 25 rows that are printed. This must come before the range
        // is appended, because the list stores a copy and later additions would not reach it.
        for (const invoices::NumberListRow& r : list.rows)
            range.tally.add(r);
        list.ranges << range;
        invoices::Letterhead l;
        l.name = company;
        l.taxId = longestValue(QStringLiteral("統一編號"));
        l.taxRegistration = longestValue(QStringLiteral("稅籍編號"));
        return invoices::MakeNumberListLayout(list, l);
    });
    // Two by two by two choices give eight entries, from 發票明細 日 to 發票明細 月 品名 備註.
    for (bool monthly : {false, true})
        for (bool items : {false, true})
            for (bool remark : {false, true})
                add(QStringLiteral("發票明細 %1%2%3")
                        .arg(monthly ? "月" : "日", items ? " 品名" : "", remark ? " 備註" : ""),
                    [=] {
                        invoices::InvoiceListFilter f;
                        f.monthly = monthly;
                        f.withItems = items;
                        f.withRemark = remark;
                        return invoices::MakeInvoiceListLayout(f, company);
                    });
    for (bool perPeriod : {false, true})
        add(QStringLiteral("營業額%1").arg(perPeriod ? " 每期" : ""), [=] {
            invoices::TurnoverFilter f;
            f.perPeriod = perPeriod;
            return invoices::MakeTurnoverLayout(f, company);
        });
    // The registers are held by pointer and read again at each make, so the objects these two
    // functions return must outlive the catalogue.
    for (const invoices::RegisterKind* k : {&invoices::customerRegister(), &invoices::vendorRegister()})
        add(QStringLiteral("發票登錄 ") + k->caption, [k, company] {
            return invoices::makeRegisterReport(*k, invoices::RegisterFilter{}, company,
                                                QStringLiteral("115/01/01"));
        });

    // Payroll: the salary statements and the transfer list.
    for (int kind : {0, 1, 2})
        add(QStringLiteral("薪資狀況表%1").arg(kind), [=] {
            payroll::StatementOptions o;
            // The loop number is cast to the enum, so 0, 1 and 2 must remain the values of the
            // three statement kinds.
            o.kind = payroll::StatementKind(kind);
            return std::make_unique<payroll::SalaryStatementReport>(o);
        });
    add(QStringLiteral("薪資轉帳明細"), [=] {
        return std::make_unique<payroll::SalaryTransferReport>(QString(), payroll::TransferAccounts::All,
                                                               QString());
    });

    // Vouchers, masters and the ledger rosters.
    for (auto [sheet, name] : {std::pair{accounting::VoucherSheet::Format1, "傳票格式1"},
                               std::pair{accounting::VoucherSheet::Format2, "傳票格式2"}})
        for (bool half : {false, true})
            addOwn(QString::fromUtf8(name) + (half ? QStringLiteral(" 點陣") : QString()), [=] {
                accounting::VoucherSheetOptions o;
                o.halfSheet = half;
                o.halfSheetPaper = halfSheetPaper();
                // A voucher of a whole page of lines and one running on to a second page.
                const QStringList columns{"公司名稱", "",         "",         "",     "傳票單號",
                                          "日期",     "會計科目", "科目名稱", "說明", "借方金額",
                                          "貸方金額", "借方合計", "貸方合計"};
                // The rows are read by position. The three empty names hold places 1 to 3, so that
                // 傳票單號 is at index 4 and 日期 at 5. The row count follows linesPerPage: twice that
                // many rows, two pages' worth for either sheet size.
                return std::make_unique<accounting::VoucherSheetReport>(
                    sheet, longestTexts(columns, 2 * o.linesPerPage), o);
            });
    for (bool reduced : {false, true}) {
        add(QStringLiteral("損益表%1").arg(reduced ? "1" : ""), [=] {
            return std::make_unique<accounting::IncomeStatementReport>(accounting::IncomeStatementFigures{},
                                                                       company, reduced);
        });
        // The name comes from the report class itself, so the entry follows any change to it
        // there.
        add(accounting::IncomeSectionReport::layoutName(accounting::AccountClass::Revenue, reduced), [=] {
            return std::make_unique<accounting::IncomeSectionReport>(
                accounting::AccountClass::Revenue, reduced, QVector<accounting::SectionRow>{});
        });
    }
    add(QStringLiteral("每月損益分析表"), [=] {
        return std::make_unique<accounting::ProfitAnalysisSheet>(accounting::MonthlyProfitAnalysis{},
                                                                 company);
    });
    for (auto kind : {accounting::ProfitLineKind::OtherIncome, accounting::ProfitLineKind::IndirectExpenses})
        add(accounting::ProfitLinesReport::layoutName(kind), [=] {
            return std::make_unique<accounting::ProfitLinesReport>(kind, QVector<accounting::ProfitLine>{});
        });

    for (bool reduced : {false, true}) {
        for (bool accountForm : {false, true})
            add(QStringLiteral("資產負債表_%1%2").arg(accountForm ? "帳戶式" : "報告式", reduced ? "1" : ""),
                [=] {
                    return accounting::MakeBalanceSheet(accounting::BalanceSheetFigures{}, company,
                                                        accountForm, reduced);
                });
        for (auto cls : {accounting::AccountClass::Assets, accounting::AccountClass::Equity})
            for (auto width : {accounting::ScheduleWidth::Full, accounting::ScheduleWidth::Half})
                add(accounting::BalanceScheduleReport::layoutName(cls, width, reduced), [=] {
                    accounting::BalanceSchedule s;
                    s.cls = cls;
                    // The two branches make unique_ptrs of different classes, which have no common
                    // type. Turning the first into a pointer to the base class gives the
                    // conditional one type to which the second converts.
                    return cls == accounting::AccountClass::Equity
                               ? std::unique_ptr<report::Report>(
                                     std::make_unique<accounting::EquityScheduleReport>(s, width, reduced))
                               : std::make_unique<accounting::BalanceScheduleReport>(s, width, reduced);
                });
        add(QStringLiteral("負債及股東明細1%1").arg(reduced ? "_小" : ""), [=] {
            return std::make_unique<accounting::LiabilitiesEquityReport>(accounting::BalanceSheetFigures{},
                                                                         reduced);
        });
    }
    add(QStringLiteral("會計科目資料表"), [=] {
        return std::make_unique<accounting::AccountRoster>(accounting::AccountRosterFilters{}, company);
    });
    add(QStringLiteral("摘要說明資料表"),
        [=] { return std::make_unique<accounting::SummaryRoster>(QString(), QString(), company); });
    // Each name serves both as the entry's name and as the key that picks the roster, so it has to
    // be spelled just as CreateCodeRoster knows it.
    for (const char* name : {"rpt銀行名冊資料表", "rpt片語名冊資料表", "rpt品名名冊資料表"})
        add(QString::fromUtf8(name), [=] {
            return masters::CreateCodeRoster(QString::fromUtf8(name), QString(), QString(), company);
        });
    // Here too the name is the key makeRoster chooses by. All eight get the same request, address
    // option included.
    for (const char* name :
         {"rpt廠商名冊資料表", "rpt廠商名冊資料表_小字", "rpt廠商名冊資料表2", "rpt廠商名冊資料表3",
          "rpt廠商名冊資料表_地址", "rpt業務名冊資料表", "rpt業務名冊資料表2", "rpt業務名冊資料表3"})
        add(QString::fromUtf8(name), [=] {
            masters::RosterRequest r;
            r.addressOption = QStringLiteral("印地址");
            r.company = company;
            return masters::makeRoster(QString::fromUtf8(name), r);
        });
    for (auto [kind, name] : {std::pair{masters::CustomerRosterKind::List, "客戶名冊_代號"},
                              std::pair{masters::CustomerRosterKind::ListWithAddress, "客戶名冊_地址"},
                              std::pair{masters::CustomerRosterKind::ListLarge, "客戶名冊3"},
                              std::pair{masters::CustomerRosterKind::Block, "客戶名冊"},
                              std::pair{masters::CustomerRosterKind::BlockSmall, "客戶名冊_小字"}})
        add(QString::fromUtf8(name), [=]() -> std::unique_ptr<report::Report> {
            return masters::MakeCustomerRoster(kind, masters::RosterFilterTexts{}, report::RosterTexts{});
        });
    add(QStringLiteral("單價名冊"),
        [=] { return std::make_unique<masters::PriceRoster>(QString(), QString(), company); });

    // The books are added to the same list through the same two adders, after the entries above.
    // It has to happen before out is returned.
    addBookLayouts(add, addOwn);
    return out;
}

} // namespace

const QVector<CatalogueLayout>& layoutCatalogue() {
    // Built once, at the first call, and never changed after that, so references and pointers to
    // its entries stay valid until the program ends. This is what lets tests pass entries around
    // by pointer.
    static const QVector<CatalogueLayout> catalogue = makeCatalogue();
    return catalogue;
}

} // namespace testsupport
