/*
 * Lists the numbers of a period's ranges, whether issued or not, and prints them on A4 sheets with
 * totals. BuildInvoiceNumberList finds the first number of each range, and appendRange looks up
 * the invoices and adds 250 rows and one tally to the list. MakeNumberListLayout copies the
 * finished list into a report whose own rows hold just an index into it. Position ties the two
 * halves together: row i belongs to range i / 250, so rows and ranges must be appended in the same
 * order. Range totals come from the build, while sheet totals grow as rows are formatted and
 * restart at a page header.
 */
#include "invoices/invoice_number_list.h"

#include "core/money.h"
#include "core/rocdate.h"
#include "db/db.h"
#include "invoices/invoice_numbers.h"
#include "report/format.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>

using namespace report;

namespace invoices {

namespace {

// kRangeSize must stay a multiple of this: 250 / 25 gives 10 sheets a range, so no sheet mixes two
// ranges and each range ends with a totals block. The label lbl10 carries that 10 as fixed text
// and has to change with either constant.
inline constexpr int kSheetRows = 25;
// Also the dividing line inside the Detail band: the printed fields of a row start at top 0, the
// totals block at 360.
inline constexpr int kListRowHeight = 360;

// Pads on the left and does not shorten: prefix "AB" and serial 123 give "AB00000123". The query
// bounds need this form to compare as text with stored eight-digit numbers.
QString eightDigitNumber(const QString& prefix, qulonglong serial) {
    return prefix + QString::number(serial).rightJustified(8, u'0');
}

// One range's 250 numbers and the invoices that carry them, read by one query.
void appendRange(InvoiceNumberList& list, const QString& first) {
    // The first number is kept as stored, while those after it come out in eight-digit form:
    // "AB123" is followed by "AB00000124". The loop starts at 1 because the first is already in
    // the list.
    QStringList numbers{first};
    for (int i = 1; i < kRangeSize; ++i)
        numbers << NumberAfter(numbers.last());
    const QString prefix = first.left(2);
    // Keyed by number, so the loop below can walk the whole range and pick out its invoices
    // whatever order the query returns them in.
    QHash<QString, NumberListRow> issued;
    // Text comparison follows serial order just for numbers of equal length, hence the padded
    // bounds. The last condition fetches a first number stored in a shorter form: "AB123" lies
    // outside "AB00000123" to "AB00000372" and would otherwise be listed as blank.
    QSqlQuery q = db::exec(
        QStringLiteral(
            R"(SELECT "發票號碼", "發票月份", "統一編號", "作廢", "課稅別", "合計", "稅額", "總計", "建檔日期"
                          FROM "發票列印作業" WHERE ("發票號碼" >= ? AND "發票號碼" <= ?) OR "發票號碼" = ?)"),
        {eightDigitNumber(prefix, SerialOf(first)),
         eightDigitNumber(prefix, SerialOf(first) + kRangeSize - 1), first});
    while (q.next()) {
        NumberListRow r;
        r.number = db::text(q, 0);
        r.period = db::text(q, 1);
        r.buyerTaxId = db::text(q, 2);
        r.voided = db::text(q, 3);
        r.taxClass = db::text(q, 4);
        // Rounded before anything is summed, so that totals equal the sum of the printed rows: two
        // amounts of 10.6 print as 11 each and add up to 22, not 21.
        r.net = core::RoundHalfAway(db::val(q.value(5)), 0);
        r.tax = core::RoundHalfAway(db::val(q.value(6)), 0);
        r.total = core::RoundHalfAway(db::val(q.value(7)), 0);
        r.date = db::text(q, 8);
        if (r.date == u"9999999") r.date.clear(); // never mistaken for a blank number
        issued.insert(r.number, r);
    }
    NumberListRange range{first, {}};
    for (const QString& n : numbers) {
        // QHash::value returns a default row for a number without an invoice, and its empty number
        // is the sign of that. A row that was found carries n itself.
        NumberListRow row = issued.value(n);
        if (row.number.isEmpty()) {
            row.number = n;
            row.period = list.period;
            // The mark blank() tests. Both NumberTally::add and the layout rely on it, as a blank
            // row's 作廢 and 課稅別 stay empty.
            row.date = QStringLiteral("9999999");
        }
        // Tallied once the row is complete, since add reads the date set just above.
        range.tally.add(row);
        list.rows << row;
    }
    list.ranges << range;
}

// A stored figure, or a sum worked out on its digits.
template <typename Figure> QString wholeAmount(const Figure& v) {
    return formatNumber(v, QStringLiteral("###,###,###,##0"));
}

} // namespace

// Blank is tested first because a blank row has no 作廢 value to go by. A row whose 作廢 is neither
// "Y" nor "N", or whose 課稅別 is none of the three classes, raises no count.
void NumberTally::add(const NumberListRow& row) {
    if (row.blank()) {
        ++blank;
    } else if (row.voided == u"Y") {
        ++voided;
    } else if (row.voided == u"N") {
        if (row.taxClass == u"應稅") {
            ++taxable;
            // The taxable class keeps all three sums. Zero-rated and exempt sales have one amount
            // column each in the layout, filled from net.
            taxableTotal += core::Exact(row.total);
            taxableNet += core::Exact(row.net);
            taxableTax += core::Exact(row.tax);
        } else if (row.taxClass == u"零稅率") {
            ++zeroRated;
            zeroRatedNet += core::Exact(row.net);
        } else if (row.taxClass == u"免稅") {
            ++exempt;
            exemptNet += core::Exact(row.net);
        }
    }
}

// Both arguments are trimmed before they are compared. A `first` that is not a first number of the
// period matches nothing, and the list comes back with its period set but without rows.
InvoiceNumberList BuildInvoiceNumberList(const QString& period, const QString& first) {
    InvoiceNumberList list;
    list.period = period.trimmed();
    // DISTINCT keeps a first number stored twice for the period from being listed as two ranges.
    // Ranges that overlap are each listed in full, so a number they share appears and is counted
    // in both.
    QString sql = QStringLiteral(R"(SELECT DISTINCT "發票號碼" FROM "發票月份資料" WHERE "發票月份" = ?)");
    QVariantList args{list.period};
    // The added placeholder comes after the period's, and args has to grow in the same order.
    if (!first.trimmed().isEmpty()) {
        sql += QStringLiteral(R"( AND "發票號碼" = ?)");
        args << first.trimmed();
    }
    // The first numbers are read out in full before appendRange runs queries of its own.
    QStringList firsts;
    QSqlQuery q = db::exec(sql + QStringLiteral(R"( ORDER BY "發票號碼")"), args);
    while (q.next())
        firsts << db::text(q, 0);
    for (const QString& f : std::as_const(firsts))
        appendRange(list, f);
    return list;
}

// The ROC year is the Gregorian year less 1911, and month and day get no leading zero: 2024-03-05
// becomes "113年3月5日".
QString RocLongDate(const QDate& date) {
    return QStringLiteral("%1年%2月%3日").arg(date.year() - 1911).arg(date.month()).arg(date.day());
}

namespace {

// The header is 9 × 360 = 3240 high, which is where its lowest box ends (2160 + 1080). Detail
// starts as a plain row; format raises it to 3240 for every 25th number, where the totals box ends
// too (360 + 2880). A full sheet takes 3240 + 24 × 360 + 3240 = 15120, so a taller row or header
// must be weighed against the paper.
const SectionDef kNumberListSections[] = {
    {"PageHeader", PageHeader, 9 * kListRowHeight},
    {"Detail", Detail, kListRowHeight},
    {"PageFooter", PageFooter, 0},
};

// Columns: number 0–1700, buyer 1700–3500, sales 3500–5300, the three classes
// 5300–6800, tax 6800–8400, remark 8400–11100.
const ControlDef kNumberListControls[] = {
    {"PageHeader", "lbl標題", Label, 0, 0, 11100, 360, "標楷體 16 bold", Center,
     "營業人使用收銀機專用統一發票明細表"},
    {"PageHeader", "lbl中華民國", Label, 3300, 420, 1500, 300, "", Left, "中  華  民  國"},
    {"PageHeader", "fld年", Field, 4800, 420, 600, 300, "", Center},
    {"PageHeader", "lbl年", Label, 5400, 420, 300, 300, "", Left, "年"},
    {"PageHeader", "fld月份", Field, 5700, 420, 900, 300, "", Center},
    {"PageHeader", "lbl月份", Label, 6600, 420, 600, 300, "", Left, "月份"},
    {"PageHeader", "box營業人", Box, 0, 800, 7200, 1080},
    {"PageHeader", "lbl統一編號", Label, 90, 860, 1400, 300, "", Left, "統 一 編 號"},
    {"PageHeader", "fld統一編號", Field, 1600, 860, 5400, 300},
    {"PageHeader", "lbl營業人名稱", Label, 90, 1220, 1400, 300, "", Left, "營業人名稱"},
    {"PageHeader", "fld營業人名稱", Field, 1600, 1220, 5400, 300},
    {"PageHeader", "lbl稅籍編號", Label, 90, 1580, 1400, 300, "", Left, "稅 籍 編 號"},
    {"PageHeader", "fld稅籍編號", Field, 1600, 1580, 5400, 300},
    {"PageHeader", "lbl印表日期", Label, 7800, 1580, 1100, 300, "", Left, "印表日期:"},
    {"PageHeader", "fld印表日期", Field, 8900, 1580, 2200, 300},
    {"PageHeader", "box欄名", Box, 0, 2160, 11100, 1080},
    {"PageHeader", "lbl發票號碼", Label, 0, 2520, 1700, 300, "", Center, "發票號碼"},
    {"PageHeader", "lbl買受人", Label, 1700, 2220, 1800, 300, "", Center, "買       受       人"},
    {"PageHeader", "lbl買受人統編", Label, 1700, 2520, 1800, 300, "", Center, "統   一   編   號"},
    {"PageHeader", "lbl二聯式", Label, 1700, 2840, 1800, 300, "新細明體 9", Center, "(二聯式免填)"},
    {"PageHeader", "lbl銷售額", Label, 3500, 2520, 1800, 300, "", Center, "銷        售        額"},
    {"PageHeader", "lbl課稅別", Label, 5300, 2220, 1500, 300, "", Center, "課       稅       別"},
    {"PageHeader", "lbl應1", Label, 5300, 2580, 500, 300, "", Center, "應"},
    {"PageHeader", "lbl應2", Label, 5300, 2880, 500, 300, "", Center, "稅"},
    {"PageHeader", "lbl零1", Label, 5800, 2520, 500, 240, "", Center, "零"},
    {"PageHeader", "lbl零2", Label, 5800, 2760, 500, 240, "", Center, "稅"},
    {"PageHeader", "lbl零3", Label, 5800, 3000, 500, 240, "", Center, "率"},
    {"PageHeader", "lbl免1", Label, 6300, 2580, 500, 300, "", Center, "免"},
    {"PageHeader", "lbl免2", Label, 6300, 2880, 500, 300, "", Center, "稅"},
    {"PageHeader", "lbl稅額", Label, 6800, 2520, 1600, 300, "", Center, "稅                 額"},
    {"PageHeader", "lbl備註", Label, 8400, 2520, 2700, 300, "", Center, "備                註"},
    {"Detail", "lbl高1", Label, 0, 0, 0, kListRowHeight, "", Left, "", "", 1, Hidden},
    {"Detail", "lbl高2", Label, 0, 0, 0, 9 * kListRowHeight, "", Left, "", "", 1, Hidden},
    {"Detail", "fld發票號碼", Field, 0, 0, 1700, 360, "", Center, "", "", 1, Border},
    {"Detail", "fld買受人", Field, 1700, 0, 1800, 360, "", Center, "", "", 1, Border},
    {"Detail", "fld銷售額", Field, 3500, 0, 1800, 360, "", Right, "", "", 1, Border},
    {"Detail", "fld應稅", Field, 5300, 0, 500, 360, "", Center, "", "", 1, Border},
    {"Detail", "fld零稅率", Field, 5800, 0, 500, 360, "", Center, "", "", 1, Border},
    {"Detail", "fld免稅", Field, 6300, 0, 500, 360, "", Center, "", "", 1, Border},
    {"Detail", "fld稅額", Field, 6800, 0, 1600, 360, "", Right, "", "", 1, Border},
    {"Detail", "fld備註", Field, 8400, 0, 2700, 360, "", Center, "", "", 1, Border},
    // The totals block under every 25th number.
    {"Detail", "box總計", Box, 0, 360, 11100, 2880},
    {"Detail", "lbl申", Label, 0, 420, 300, 300, "", Center, "申"},
    {"Detail", "lbl報", Label, 0, 780, 300, 300, "", Center, "報"},
    {"Detail", "lbl單", Label, 0, 1140, 300, 300, "", Center, "單"},
    {"Detail", "lbl位", Label, 0, 1500, 300, 300, "", Center, "位"},
    {"Detail", "lbl專用章", Label, 300, 420, 1200, 600, "新細明體 8", Center, "(請蓋統一發票專用章)", "", 1,
     WordWrap},
    {"Detail", "lbl申報日期", Label, 0, 2100, 1500, 300, "新細明體 8", Left, "申報日期:   年   月   日"},
    {"Detail", "lbl區分項目", Label, 1500, 1140, 800, 300, "", Center, "區分項目"},
    {"Detail", "lbl本表合計", Label, 1500, 1500, 800, 300, "", Center, "本表合計"},
    {"Detail", "lbl本月總計", Label, 1500, 1860, 800, 300, "", Center, "本月總計"},
    {"Detail", "lbl發票使用情形", Label, 2300, 420, 3000, 300, "", Center, "發  票  使  用  情  形"},
    {"Detail", "lbl使用分數", Label, 2300, 780, 3000, 300, "", Center, "使 用 分 數"},
    {"Detail", "lbl計數應稅", Label, 2300, 1140, 600, 300, "", Center, "應稅"},
    {"Detail", "lbl計數零稅率", Label, 2900, 1140, 600, 300, "", Center, "零稅率"},
    {"Detail", "lbl計數免稅", Label, 3500, 1140, 600, 300, "", Center, "免稅"},
    {"Detail", "lbl計數作廢", Label, 4100, 1140, 600, 300, "", Center, "作廢"},
    {"Detail", "lbl計數空白", Label, 4700, 1140, 600, 300, "", Center, "空白"},
    {"Detail", "lbl銷售額及稅額計算", Label, 5300, 420, 5800, 300, "", Center,
     "銷  售  額  及  稅  額  計  算"},
    {"Detail", "lbl應稅區", Label, 5300, 780, 3700, 300, "", Center, "應                    稅"},
    {"Detail", "lbl發票總金額", Label, 5300, 1080, 1300, 420, "新細明體 8", Center, "發票總金額 (1)", "", 1,
     WordWrap},
    {"Detail", "lbl銷售額2", Label, 6600, 1080, 1300, 420, "新細明體 8", Center, "銷售額 (2)=(1)100/105", "",
     1, WordWrap},
    {"Detail", "lbl稅額3", Label, 7900, 1080, 1100, 420, "新細明體 8", Center, "稅額 (3)=(2)5%", "", 1,
     WordWrap},
    {"Detail", "lbl零稅率銷售額", Label, 9000, 1080, 1050, 420, "新細明體 8", Center, "零稅率 銷售額", "", 1,
     WordWrap},
    {"Detail", "lbl免稅銷售額", Label, 10050, 1080, 1050, 420, "新細明體 8", Center, "免    稅 銷售額", "", 1,
     WordWrap},
    {"Detail", "fld應稅_本表", Field, 2300, 1500, 600, 300, "", Center},
    {"Detail", "fld零稅率_本表", Field, 2900, 1500, 600, 300, "", Center},
    {"Detail", "fld免稅_本表", Field, 3500, 1500, 600, 300, "", Center},
    {"Detail", "fld作廢_本表", Field, 4100, 1500, 600, 300, "", Center},
    {"Detail", "fld空白_本表", Field, 4700, 1500, 600, 300, "", Center},
    {"Detail", "fld發票總金額_本表", Field, 5300, 1500, 1300, 300, "", Right},
    {"Detail", "fld銷售額_本表", Field, 6600, 1500, 1300, 300, "", Right},
    {"Detail", "fld稅額_本表", Field, 7900, 1500, 1100, 300, "", Right},
    {"Detail", "fld零稅率銷售額_本表", Field, 9000, 1500, 1050, 300, "", Right},
    {"Detail", "fld免稅銷售額_本表", Field, 10050, 1500, 1050, 300, "", Right},
    {"Detail", "fld應稅_本月", Field, 2300, 1860, 600, 300, "", Center},
    {"Detail", "fld零稅率_本月", Field, 2900, 1860, 600, 300, "", Center},
    {"Detail", "fld免稅_本月", Field, 3500, 1860, 600, 300, "", Center},
    {"Detail", "fld作廢_本月", Field, 4100, 1860, 600, 300, "", Center},
    {"Detail", "fld空白_本月", Field, 4700, 1860, 600, 300, "", Center},
    {"Detail", "fld發票總金額_本月", Field, 5300, 1860, 1300, 300, "", Right},
    {"Detail", "fld銷售額_本月", Field, 6600, 1860, 1300, 300, "", Right},
    {"Detail", "fld稅額_本月", Field, 7900, 1860, 1100, 300, "", Right},
    {"Detail", "fld零稅率銷售額_本月", Field, 9000, 1860, 1050, 300, "", Right},
    {"Detail", "fld免稅銷售額_本月", Field, 10050, 1860, 1050, 300, "", Right},
    {"Detail", "lbl籍徵機關", Label, 0, 2760, 1900, 300, "新細明體 9", Left, "籍徵機關編號頁次:"},
    {"Detail", "box頁次1", Box, 1900, 2760, 300, 300},
    {"Detail", "box頁次2", Box, 2200, 2760, 300, 300},
    {"Detail", "lbl本表為", Label, 2600, 2760, 1500, 300, "新細明體 9", Left, "本表為本期(月)"},
    {"Detail", "lbl3", Label, 4100, 2760, 200, 300, "新細明體 9", Center, "3"},
    {"Detail", "lbl聯式", Label, 4300, 2760, 1800, 300, "新細明體 9", Left, "聯式發票明細表共"},
    {"Detail", "lbl10", Label, 6100, 2760, 300, 300, "新細明體 9", Center, "10"},
    {"Detail", "lbl張之第", Label, 6400, 2760, 700, 300, "新細明體 9", Left, "張之第"},
    {"Detail", "fld頁數", Field, 7100, 2760, 400, 300, "新細明體 9", Center},
    {"Detail", "lbl張", Label, 7500, 2760, 300, 300, "新細明體 9", Left, "張"},
};

// Prints a list that is already built. A report row carries just its position under 序, and format
// derives the number, the range and the sheet from it.
class NumberListLayout : public Report {
public:
    // The list is copied, so the report does not depend on the caller keeping it. The control
    // names in the table are the ones format looks up and must match it letter for letter.
    NumberListLayout(const InvoiceNumberList& list, Letterhead company)
        : list_(list), company_(std::move(company)) {
        define(kNumberListSections, kNumberListControls, "新細明體 10");
        QStringList columns{QStringLiteral("序")};
        QVector<QVariantList> rows;
        rows.reserve(list.rows.size());
        for (int i = 0; i < list.rows.size(); ++i)
            rows << QVariantList{i};
        setRows(columns, rows);
    }

protected:
    void reportStart() override {
        page.paper = A4;
        page.landscape = false;
        page.setMargins(500, 400, 200, 400);
        // The tally is a member and outlasts one run of the report, so a new run must clear what
        // the last one left.
        sheet_ = {};
    }

    // The sheet tally relies on the order of calls: a page's header first, then each of its rows
    // exactly once, because formatting a row also adds it to sheet_.
    void format(Section& s) override {
        if (s.band == PageHeader) {
            // A new page is a new sheet; the totals of the one before were printed with its 25th
            // row.
            sheet_ = {};
            // Period "1150102" gives year "115" and months "01-02". toInt drops a leading zero, so
            // "099" prints as "99".
            s[QStringLiteral("fld年")].text = QString::number(list_.period.left(3).toInt());
            s[QStringLiteral("fld月份")].text = list_.period.mid(3, 2) + u'-' + list_.period.right(2);
            s[QStringLiteral("fld統一編號")].text = company_.taxId;
            s[QStringLiteral("fld營業人名稱")].text = company_.name;
            s[QStringLiteral("fld稅籍編號")].text = company_.taxRegistration;
            s[QStringLiteral("fld印表日期")].text = RocLongDate(core::pcToday());
            return;
        }
        if (s.band != Detail) return;
        // Index 274, for example, is position 24 of the second range (274 % 250) and the last row
        // of that range's first sheet.
        const int index = value(QStringLiteral("序")).toInt();
        const NumberListRow& row = list_.rows[index];
        const int inRange = index % kRangeSize;
        // Rows come 250 to a range, so division finds the range. qMin holds the result at the last
        // range if a list has more rows than that.
        const NumberListRange& range =
            list_.ranges[qMin<qsizetype>(index / kRangeSize, list_.ranges.size() - 1)];
        const bool sheetEnd = (inRange + 1) % kSheetRows == 0;
        // Set for both kinds of row, like the visibility below, so a plain row does not depend on
        // what the 25th row before it left in the section.
        s.height = sheetEnd ? 9 * kListRowHeight : kListRowHeight;
        // The break comes after the totals block, and the header of the page it starts resets
        // sheet_.
        s.newPageAfter = sheetEnd;
        // Position alone decides what belongs to the totals block: a Detail control placed at 360
        // or lower down shows on every 25th row and on no other.
        for (Control& c : s.controls)
            if (c.top >= kListRowHeight) c.visible = sheetEnd;

        // Added before the totals are filled in, so that the 25th row is part of its own sheet's
        // sums.
        sheet_.add(row);
        s[QStringLiteral("fld發票號碼")].text = row.number;
        // Amounts are prepared for any row and cleared again for blank and void ones. The tally
        // leaves those rows out of its sums as well, so the printed columns agree with the totals.
        QString buyer = row.buyerTaxId, sales = wholeAmount(row.net), tax = wholeAmount(row.tax), remark;
        QString taxable, zeroRated, exempt;
        if (row.blank()) {
            remark = QStringLiteral("空白");
            buyer = sales = tax = QString();
        } else if (row.voided == u"Y") {
            remark = QStringLiteral("作廢");
            buyer = sales = tax = QString();
        } else if (row.voided == u"N") {
            if (row.taxClass == u"應稅") taxable = QStringLiteral("V");
            if (row.taxClass == u"零稅率") zeroRated = QStringLiteral("V");
            if (row.taxClass == u"免稅") exempt = QStringLiteral("V");
        }
        s[QStringLiteral("fld買受人")].text = buyer;
        s[QStringLiteral("fld銷售額")].text = sales;
        s[QStringLiteral("fld稅額")].text = tax;
        s[QStringLiteral("fld應稅")].text = taxable;
        s[QStringLiteral("fld零稅率")].text = zeroRated;
        s[QStringLiteral("fld免稅")].text = exempt;
        s[QStringLiteral("fld備註")].text = remark;
        // Filled on each row, though just the 25th shows them. _本表 takes the running sheet tally;
        // _本月 takes the finished tally of this one range, so all ten sheets of a range print the
        // same figures there.
        fillTally(s, QStringLiteral("_本表"), sheet_);
        fillTally(s, QStringLiteral("_本月"), range.tally);
        // Positions 0 to 24 give sheet 1 and 225 to 249 give sheet 10.
        s[QStringLiteral("fld頁數")].text = QString::number(inRange / kSheetRows + 1);
    }

private:
    // Control names are put together from a base and the suffix, such as fld應稅 and _本表, so the two
    // lines of total fields in kNumberListControls must keep parallel names.
    static void fillTally(Section& s, const QString& suffix, const NumberTally& t) {
        s[QStringLiteral("fld應稅") + suffix].text = QString::number(t.taxable);
        s[QStringLiteral("fld零稅率") + suffix].text = QString::number(t.zeroRated);
        s[QStringLiteral("fld免稅") + suffix].text = QString::number(t.exempt);
        s[QStringLiteral("fld作廢") + suffix].text = QString::number(t.voided);
        s[QStringLiteral("fld空白") + suffix].text = QString::number(t.blank);
        s[QStringLiteral("fld發票總金額") + suffix].text = wholeAmount(t.taxableTotal);
        s[QStringLiteral("fld銷售額") + suffix].text = wholeAmount(t.taxableNet);
        s[QStringLiteral("fld稅額") + suffix].text = wholeAmount(t.taxableTax);
        s[QStringLiteral("fld零稅率銷售額") + suffix].text = wholeAmount(t.zeroRatedNet);
        s[QStringLiteral("fld免稅銷售額") + suffix].text = wholeAmount(t.exemptNet);
    }

    InvoiceNumberList list_;
    Letterhead company_;
    NumberTally sheet_;
};

} // namespace

std::unique_ptr<report::Report> MakeNumberListLayout(const InvoiceNumberList& list,
                                                     const Letterhead& company) {
    return std::make_unique<NumberListLayout>(list, company);
}

} // namespace invoices
