/*
 * Lists received checks grouped by deposit bank, with a page count, a check count and a total for
 * each bank. The date a user filters by, receipt or due date, also decides the title. A shared
 * condition builder serves the report query and the check for rows. The running figures live in
 * the report object: Detail adds to them, and the bank's footer prints and then clears them, so
 * the rows must arrive sorted by bank.
 */
#include "billing/ar_notes_receivable.h"

#include "core/rocdate.h"
#include "core/selection.h"
#include "db/db.h"
#include "report/format.h"

using namespace report;

namespace billing {

namespace {

// Appends lower date, upper date and bank pattern to args in the order of their placeholders. The
// clause refers to the receipts table as r, so a query using it must declare that alias. An empty
// upper date becomes 9999999 to leave the range open.
QString notesConditions(const NotesReceivableFilter& f, QVariantList& args) {
    args << core::BoundText(f.dateFrom)
         << (core::BoundText(f.dateTo).isEmpty() ? QStringLiteral("9999999") : core::BoundText(f.dateTo))
         << db::likeContains(f.bank.trimmed());
    // The amount condition also drops rows whose 支票金額 is NULL, since NULL > 0 is not true in SQL.
    return QStringLiteral(R"( WHERE r.%1 BETWEEN ? AND ? AND %2 AND r."支票金額" > 0)")
        .arg(f.byDueDate ? QStringLiteral("\"到期日\"") : QStringLiteral("\"日期\""),
             db::like(QStringLiteral(R"(r."入帳銀行")")));
}

const SectionDef kNotesSections[] = {
    {"PageHeader", PageHeader, 0}, {"GroupHeader1", GroupHeader, 2280, "", RepeatOnEveryPage},
    {"Detail", Detail, 420},       {"GroupFooter1", GroupFooter, 480, "", NewPageAfter},
    {"PageFooter", PageFooter, 0},
};

// 代收日期 and 經辦人 have headings but no control in Detail, so those columns print empty.
const ControlDef kNotesControls[] = {
    {"GroupHeader1", "txt公司名稱", Label, 90, 0, 10620, 540, "標楷體 20", Center},
    {"GroupHeader1", "lblTitle", Label, 3870, 570, 3060, 450, "標楷體 18", Center},
    {"GroupHeader1", "lbl頁次", Label, 8370, 1080, 1260, 300, "", Left, "頁　　次："},
    {"GroupHeader1", "txt頁次", Label, 9630, 1080, 1080, 300, "", Left},
    {"GroupHeader1", "lbl入帳銀行", Label, 90, 1440, 1260, 300, "", Left, "入帳銀行："},
    {"GroupHeader1", "txt入帳銀行", Label, 1350, 1440, 7020, 300, "", Left},
    {"GroupHeader1", "lbl印表日期", Label, 8370, 1440, 1260, 300, "", Left, "印表日期："},
    {"GroupHeader1", "txt印表日期", Label, 9630, 1440, 1080, 300, "", Left},
    {"GroupHeader1", "Line1", Line, 90, 1800, 10620, 0},
    {"GroupHeader1", "lbl代收日期", Label, 90, 1905, 1080, 300, "", Center, "代收日期"},
    {"GroupHeader1", "lbl客戶", Label, 1215, 1905, 1350, 300, "", Center, "客　戶"},
    {"GroupHeader1", "lbl支票號碼", Label, 2610, 1905, 1530, 300, "", Center, "支 票 號 碼"},
    {"GroupHeader1", "lbl到期日", Label, 4185, 1905, 990, 300, "", Center, "到期日"},
    {"GroupHeader1", "lbl金額", Label, 5220, 1905, 1170, 300, "", Center, "金　額"},
    {"GroupHeader1", "lbl請款月", Label, 6435, 1905, 810, 300, "", Center, "請款月"},
    {"GroupHeader1", "lbl經辦人", Label, 7290, 1905, 900, 300, "", Center, "經辦人"},
    {"GroupHeader1", "lbl票面銀行", Label, 8235, 1905, 2475, 300, "", Center, "票  面  銀  行"},
    {"GroupHeader1", "LineH1", Line, 135, 2220, 990, 0},
    {"GroupHeader1", "LineH2", Line, 1260, 2220, 1260, 0},
    {"GroupHeader1", "LineH3", Line, 2655, 2220, 1440, 0},
    {"GroupHeader1", "LineH4", Line, 4230, 2220, 900, 0},
    {"GroupHeader1", "LineH5", Line, 5265, 2220, 1080, 0},
    {"GroupHeader1", "LineH6", Line, 6480, 2220, 720, 0},
    {"GroupHeader1", "LineH7", Line, 7335, 2220, 810, 0},
    {"GroupHeader1", "LineH8", Line, 8280, 2220, 2385, 0},
    {"Detail", "txt客戶簡稱", Field, 1215, 60, 1350, 300, "", Left, "客戶簡稱"},
    {"Detail", "txt支票號碼", Field, 2610, 60, 1530, 300, "", Left, "支票號碼"},
    {"Detail", "txt到期日", Field, 4185, 60, 990, 300, "", Center, "到期日", "###/##/##"},
    {"Detail", "txt支票金額", Field, 5220, 60, 1170, 300, "", Right, "支票金額", "#,##0"},
    {"Detail", "txt請款年月", Field, 6435, 60, 810, 300, "", Center, "請款月", "###/##"},
    {"Detail", "txt票面銀行", Field, 8235, 60, 2475, 300, "", Left, "票面銀行"},
    {"Detail", "txt銷帳單號", Field, 0, 0, 0, 0, "", Left, "銷帳單號", "", 1, Hidden},
    {"Detail", "Line3", Line, 90, 405, 10620, 0},
    {"GroupFooter1", "lbl合計", Label, 90, 60, 1260, 355, "", Left, "合　　計："},
    {"GroupFooter1", "txt筆數", Label, 1350, 60, 720, 355, "", Center},
    {"GroupFooter1", "lbl件", Label, 2070, 60, 360, 355, "", Left, "件"},
    {"GroupFooter1", "txt金額合計", Label, 2790, 30, 3600, 400, "新細明體 14", Right},
    {"GroupFooter1", "Line4", Line, 90, 465, 10620, 0},
};

} // namespace

QString NotesReceivableTitle(const NotesReceivableFilter& f) {
    return f.byDueDate ? QStringLiteral("支票到期明細表") : QStringLiteral("收款票據明細表");
}

// 請款月 is the latest billing month that the receipt was really applied to: lines of 11212 with 300,
// 11302 with 500 and 11303 with 0 give 11302. COALESCE treats a NULL offset as 0, and a receipt
// without a non-zero line gets NULL. The inner join leaves out receipts whose customer code has no
// customer row.
QString NotesReceivableSql(const NotesReceivableFilter& f, QVariantList& args) {
    return QStringLiteral(
               R"(SELECT r."日期", r."到期日", r."支票金額", r."支票號碼", r."銷帳單號", r."入帳銀行",
               r."票面銀行", r."請款年月", c."客戶簡稱",
               (SELECT l."請款年月" FROM "收款銷帳明細" l
                WHERE l."銷帳單號" = r."銷帳單號" AND COALESCE(l."本次沖帳", 0) <> 0
                ORDER BY l."請款年月" DESC LIMIT 1) AS "請款月"
        FROM "收款銷帳資料" r JOIN "客戶資料" c ON c."客戶代號" = r."客戶代號"%1
        ORDER BY r."入帳銀行", r."到期日", r."客戶代號")")
        .arg(notesConditions(f, args));
}

// Keeps the customer join although no customer column is read; without it, receipts that the
// report leaves out would count as rows.
bool NotesReceivableHasRows(const NotesReceivableFilter& f) {
    QVariantList args;
    const QString where = notesConditions(f, args);
    return db::
        exec(QStringLiteral(
                 R"(SELECT 1 FROM "收款銷帳資料" r JOIN "客戶資料" c ON c."客戶代號" = r."客戶代號"%1 LIMIT 1)")
                 .arg(where),
             args)
            .next();
}

NotesReceivableReport::NotesReceivableReport(const NotesReceivableFilter& filter, const QString& companyName)
    : filter_(filter), company_(companyName) {
    // define comes first, because the group key is attached to a section it creates. The key is
    // trimmed just as format trims the bank, so groups and page numbers change at the same row.
    define(kNotesSections, kNotesControls);
    // A group per deposit bank, compared trimmed.
    section(QStringLiteral("GroupHeader1")).groupKey = [](const Record& r) {
        return QVariant(r.value(QStringLiteral("入帳銀行")).toString().trimmed());
    };
    page.setMargins(400, 400, 200, 1000);
    QVariantList args;
    const QString sql = NotesReceivableSql(filter_, args);
    setQuery(sql, args);
}

void NotesReceivableReport::reportStart() {
    CurrentBank.clear();
    BankPage = 0;
    BankCount = 0;
    bankTotal_ = core::Exact();
    started_ = false;
}

void NotesReceivableReport::format(Section& s) {
    if (s.name == QLatin1String("GroupHeader1")) {
        const QString bank = value(QStringLiteral("入帳銀行")).toString().trimmed();
        // The heading repeats on every page, so the same bank again means a further page. Bank A
        // on two pages followed by bank B numbers them 1, 2, 1.
        if (!started_ || bank != CurrentBank) {
            started_ = true;
            CurrentBank = bank;
            BankPage = 1;
        } else {
            ++BankPage;
        }
        s[QStringLiteral("txt公司名稱")].text = company_;
        s[QStringLiteral("txt印表日期")].text = core::TodayRocSlashed();
        s[QStringLiteral("txt頁次")].text = QString::number(BankPage);
        s[QStringLiteral("txt入帳銀行")].text = bank;
        s[QStringLiteral("lblTitle")].text = NotesReceivableTitle(filter_);
    } else if (s.name == QLatin1String("Detail")) {
        ++BankCount;
        // Summed as exact decimals, so a long list of checks gathers no floating-point error.
        bankTotal_ += core::Exact::stored(value(QStringLiteral("支票金額")));
    } else if (s.name == QLatin1String("GroupFooter1")) {
        s[QStringLiteral("txt筆數")].text = QString::number(BankCount);
        s[QStringLiteral("txt金額合計")].text = formatNumber(bankTotal_, QStringLiteral("#,##0"));
        // Cleared after printing, so the next bank starts from zero; clearing any earlier would
        // print an empty total.
        BankCount = 0;
        bankTotal_ = core::Exact();
    }
}

} // namespace billing
