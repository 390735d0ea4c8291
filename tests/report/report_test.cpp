/*
 * Checks the report engine from the outside: small layouts are run into a Document, and its pages
 * are searched for texts, positions, sizes and page counts worked out by hand in twips, 1440 to
 * the inch. The layouts in the unnamed namespace each provoke one behaviour, such as a sub-report,
 * a band taller than a page, grouping, or handlers that change the layout on the way. Each
 * data-driven test takes its cases from the _data method of the same name. Several tests run,
 * count and stream one report object in turn, since the passes must agree with each other. The
 * second test class does the same with rows read from a database table.
 */
#include "example_layouts.h"
#include "report/format.h"
#include "report/report.h"
#include "testdb.h"
#include "testmain.h"

#include <QTest>
#include <thread>

using namespace report;

namespace {

// Items of a page whose text is exactly `text`.
QVector<Item> find(const Document& doc, int page, const QString& text) {
    // The page number counts from 1, as printed. Callers take value(0) of the result, which is a
    // default Item when nothing matches, so a missing text fails the comparison that follows and
    // does not index past the end.
    QVector<Item> out;
    for (const Item& it : doc.pages.at(page - 1).items)
        if (it.type == Item::Text && it.text == text) out << it;
    // Matches keep the order in which the page stores its items; listPaging relies on this to get
    // the heading's page number ahead of an equal text further down.
    return out;
}

// The count is of whole texts: looking for "1" does not count "10" or "C0001".
int countOnPage(const Document& doc, int page, const QString& text) {
    return int(find(doc, page, text).size());
}

// Row i holds code C000i, a name, i × 1000.5 with one decimal, and a fixed ROC date; row 2 is
// "C0002", "客戶2", "2001.0", "1130101". Codes are padded to four digits, and listPaging recognises
// a detail line by its C and its five characters, so n must stay below 10000.
QVector<QVariantList> amountRows(int n) {
    QVector<QVariantList> rows;
    for (int i = 1; i <= n; ++i)
        rows << QVariantList{QStringLiteral("C%1").arg(i, 4, 10, QLatin1Char('0')),
                             QStringLiteral("客戶%1").arg(i), QString::number(i * 1000.5, 'f', 1),
                             QStringLiteral("1130101")};
    // The values stand in the order of kAmountColumns below; a column moved in one must be moved
    // in the other.
    return rows;
}
const QStringList kAmountColumns = {QStringLiteral("代號"), QStringLiteral("名稱"), QStringLiteral("金額"),
                                    QStringLiteral("日期")};

// A layout whose detail holds a sub-report of the host row's items.
class ItemsSub : public Report {
public:
    // The definition tables can be static because nothing in them depends on the items; only the
    // rows differ from one instance to the next. An empty list would give a sub-report with no
    // rows.
    explicit ItemsSub(const QStringList& items) {
        static const SectionDef sections[] = {{"Detail", Detail, 300}};
        static const ControlDef controls[] = {
            {"Detail", "txt品名", Field, 100, 0, 3000, 270, "", Left, "品名"}};
        define(sections, controls);
        QVector<QVariantList> rows;
        for (const QString& i : items)
            rows << QVariantList{i};
        // The column name has to be the one the control's last argument names, as that is how the
        // field finds its value.
        setRows({QStringLiteral("品名")}, rows);
    }
};

class OrdersWithItems : public Report {
public:
    // The host band is 600 high, with the sub-report in its lower 300. The first order has three
    // items and the second one, so the first must grow its band while the second fits as defined.
    OrdersWithItems() {
        static const SectionDef sections[] = {{"Detail", Detail, 600}};
        static const ControlDef controls[] = {
            {"Detail", "txt單號", Field, 0, 0, 2000, 270, "", Left, "單號"},
            {"Detail", "srpt明細", SubReport, 2000, 300, 5000, 300},
        };
        define(sections, controls);
        page.paper = A4;
        page.setMargins(500, 500, 500, 500);
        setRows({QStringLiteral("單號"), QStringLiteral("品項")},
                {{QStringLiteral("A001"), QStringLiteral("紙袋,名片,信封")},
                 {QStringLiteral("A002"), QStringLiteral("海報")}});
    }

protected:
    // Detail is the only section here, so the handler needs no test of s.name; in a layout with
    // more sections the lookup of srpt明細 would throw for those that lack it. A new sub-report is
    // made for each host row, so one order's items do not run into the next: "紙袋,名片,信封" splits
    // into three rows of 300, 900 in all.
    void format(Section& s) override {
        s[QStringLiteral("srpt明細")].subReport =
            std::make_shared<ItemsSub>(value(QStringLiteral("品項")).toString().split(u','));
    }
};

// Four copies of a form in one band taller than a page, a new page after each form.
class FourCopies : public Report {
public:
    // The paper leaves 16838 − 500 − 500 = 15838 per page for a band of 31545. The second box ends
    // at 9195 + 4560 = 13755 and the third starts at 16875, so the break falls in the empty strip
    // between them and cuts no box. The fourth ends at 29880, within the second page's share.
    FourCopies() {
        static const SectionDef sections[] = {{"GroupHeader1", GroupHeader, 31545, "", NewPageAfter}};
        static const ControlDef controls[] = {
            {"GroupHeader1", "lblA", Label, 9000, 735, 1000, 300, "", Left, "第一聯"},
            {"GroupHeader1", "boxA", Box, 135, 735, 10500, 4560},
            {"GroupHeader1", "lblB", Label, 9000, 9195, 1000, 300, "", Left, "第二聯"},
            {"GroupHeader1", "boxB", Box, 135, 9195, 10500, 4560},
            {"GroupHeader1", "lblC", Label, 9000, 16875, 1000, 300, "", Left, "第三聯"},
            {"GroupHeader1", "boxC", Box, 135, 16875, 10500, 4560},
            {"GroupHeader1", "lblD", Label, 9000, 25320, 1000, 300, "", Left, "第四聯"},
            {"GroupHeader1", "boxD", Box, 135, 25320, 10500, 4560},
        };
        define(sections, controls);
        // Grouping is set after define(), once the section can be looked up by name. The two rows
        // carry different numbers, so each becomes a group of its own and prints one whole form.
        section(QStringLiteral("GroupHeader1")).groupBy = QStringLiteral("號碼");
        page.paper = A4;
        page.setMargins(200, 500, 200, 500);
        setRows({QStringLiteral("號碼")}, {{1}, {2}});
    }
};

// Grouped by 類別: header, detail, footer with a subtotal, new page after each group.
class ByKind : public Report {
public:
    // Every handler appends here as it is called, so the list is the engine's order of work. It is
    // not emptied between runs; a test that runs twice clears it itself.
    QStringList calls;

    ByKind() {
        static const SectionDef sections[] = {
            {"PageHeader", PageHeader, 300},
            {"GroupHeader1", GroupHeader, 300, "類別"},
            {"Detail", Detail, 300},
            {"GroupFooter1", GroupFooter, 300, "", NewPageAfter},
            {"ReportFooter", ReportFooter, 300},
        };
        // The subtotal and total controls are labels without a text: format() fills them just
        // before their band is printed.
        static const ControlDef controls[] = {
            {"PageHeader", "lbl", Label, 0, 0, 3000, 270, "", Left, "類別清單"},
            {"GroupHeader1", "txt類別", Field, 0, 0, 3000, 270, "", Left, "類別"},
            {"Detail", "txt名稱", Field, 500, 0, 3000, 270, "", Left, "名稱"},
            {"GroupFooter1", "txt小計", Label, 500, 0, 3000, 270},
            {"ReportFooter", "txt總計", Label, 500, 0, 3000, 270},
        };
        define(sections, controls);
        page.paper = A4;
        page.setMargins(1000, 1000, 1000, 1000);
    }

protected:
    void initialize() override { calls << QStringLiteral("initialize"); }
    // Both counters start again here and not in initialize(), which runs once for the instance;
    // otherwise a second run would go on adding to the first run's total.
    void reportStart() override {
        calls << QStringLiteral("reportStart");
        subtotal = total = 0;
    }
    // The name is logged before it is changed, so the log shows the raw value while the page shows
    // the changed one: "fetch 銅版" in calls, "銅版*" in print.
    void fetchData(Record& r) override {
        calls << QStringLiteral("fetch ") + r[QStringLiteral("名稱")].toString();
        r.set(QStringLiteral("名稱"), r[QStringLiteral("名稱")].toString() + QStringLiteral("*"));
    }
    void format(Section& s) override {
        calls << s.name;
        // Counting here is right only as long as each row's Detail is formatted once; the expected
        // order of calls in the grouping test holds the engine to that.
        if (s.name == u"Detail") ++subtotal, ++total;
        if (s.name == u"GroupFooter1") {
            s[QStringLiteral("txt小計")].text = QStringLiteral("小計 %1").arg(subtotal);
            // The subtotal is cleared after its text is set, ready for the next group: 紙 prints 2
            // and 墨 prints 1, while total runs on to 3.
            subtotal = 0;
        }
        if (s.name == u"ReportFooter")
            s[QStringLiteral("txt總計")].text = QStringLiteral("總計 %1").arg(total);
    }
    void reportEnd() override { calls << QStringLiteral("reportEnd"); }

private:
    int subtotal = 0, total = 0;
};

// A list whose handlers change its sections or its paper as the pages go, and never change
// them back: the title on the first page only, the heading naming the code a page goes on
// from, the paper turned from the second page.
class ChangingList : public Report {
public:
    enum Change { TitleOnFirstPage, ContinuedFrom, TurnedFromPage2 };
    // Eighty rows are enough for a second page: upright, 16838 − 2000 of margins − 600 − 300
    // leaves 13938, or 46 lines of 300. Without a second page none of the three changes would
    // show.
    explicit ChangingList(Change change) : change_(change) {
        static const SectionDef sections[] = {
            {"PageHeader", PageHeader, 600},
            {"Detail", Detail, 300},
            {"PageFooter", PageFooter, 300},
        };
        static const ControlDef controls[] = {
            {"PageHeader", "lblTitle", Label, 0, 0, 3000, 270, "", Left, "金額明細表"},
            {"PageHeader", "txt承上", Label, 3000, 300, 3000, 270},
            {"Detail", "txt代號", Field, 0, 0, 1000, 270, "", Left, "代號"},
            {"Detail", "txt名稱", Field, 1100, 0, 3000, 270, "", Left, "名稱"},
            {"PageFooter", "txt頁", Label, 0, 0, 3000, 270, "", Left, "第 {page} 頁，共 {pages} 頁"},
        };
        define(sections, controls);
        page.paper = A4;
        page.setMargins(1000, 1000, 1000, 1000);
        setRows(kAmountColumns, amountRows(80));
    }

protected:
    // The paper is turned at page 2 only, but the setting stays on the report, so later pages are
    // turned too. A second pass that did not restore the paper would begin turned on page 1.
    void pageStart() override {
        if (change_ == TurnedFromPage2 && pageNumber() == 2) page.landscape = true;
    }
    void format(Section& s) override {
        // Nothing sets the title visible again, so a second pass over sections left as they are
        // would print page 1 without it.
        if (change_ == TitleOnFirstPage && s.name == u"PageHeader" && pageNumber() > 1)
            s[QStringLiteral("lblTitle")].visible = false;
        // Here one section's handler writes into another: each Detail leaves its code in the page
        // heading, for the next heading that is laid out. After the last row C0080 stands there,
        // and it would appear on page 1 of the next pass if the sections were not put back.
        if (change_ == ContinuedFrom && s.name == u"Detail")
            section(QStringLiteral("PageHeader"))[QStringLiteral("txt承上")].text =
                QStringLiteral("承上頁 ") + value(QStringLiteral("代號")).toString();
    }

private:
    Change change_;
};

} // namespace

// Lets the enum travel as a test data column through addColumn and QFETCH. The macro specialises a
// Qt template, so it must stand outside the unnamed namespace and ahead of the first use.
Q_DECLARE_METATYPE(ChangingList::Change)

class ReportEngineTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row is a value, a pattern and the text expected. The value column is a QVariant because
    // the type matters: the same figure may come as text, double, integer or null, and each has
    // its own limits of exactness.
    void formats_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("expected");
        QTest::newRow("thousands, two decimals") << QVariant(1234567.891) << "#,##0.00"
                                                 << "1,234,567.89";
        // An amount held as text formats like a number; the query tests below read theirs from
        // TEXT columns.
        QTest::newRow("text amount") << QVariant("1234.5") << "#,##0.00"
                                     << "1,234.50";
        QTest::newRow("zero keeps one digit") << QVariant(0) << "#,##0"
                                              << "0";
        QTest::newRow("negative") << QVariant(-1500) << "#,##0"
                                  << "-1,500";
        // 2.25 is exact in binary, so this is a true tie: rounding half to even would give 2.2.
        QTest::newRow("one decimal rounds half up") << QVariant(2.25) << "#,##0.0"
                                                    << "2.3";
        QTest::newRow("plain whole") << QVariant(12.6) << "0"
                                     << "13";
        // ROC years count from 1912 as year 1, so 1130506 is 6 May 2024. The date is formatted as
        // a plain number whose digits fill the placeholders from the right, two for the day, two
        // for the month and the rest for the year.
        QTest::newRow("ROC date") << QVariant("1130506") << "###/##/##"
                                  << "113/05/06";
        // As a number 0991231 has no leading zero, and # prints none in its place, so the year
        // comes out as 99 and not 099.
        QTest::newRow("ROC date year below 100") << QVariant("0991231") << "###/##/##"
                                                 << "99/12/31";
        QTest::newRow("empty date prints nothing") << QVariant("") << "###/##/##"
                                                   << "";
        // Commas in the text are taken as digit grouping and dropped before the pattern is
        // applied: 1,150,315 is read as 1150315.
        QTest::newRow("date with commas") << QVariant("1,150,315") << "###/##/##"
                                          << "115/03/15";
        QTest::newRow("zeros fill") << QVariant(42) << "0000"
                                    << "0042";
        // The two rightmost digits go after the dash; the five left over all go to the leftmost
        // placeholder and none is cut off.
        QTest::newRow("leftmost placeholder takes the rest") << QVariant(1234567) << "##-##"
                                                             << "12345-67";
        // One digit fills only the last placeholder, so the dash has no digit to its left and is
        // left out.
        QTest::newRow("literal before the first digit dropped") << QVariant(5) << "##-##"
                                                                << "5";
        // Seventeen digits are more than a double can be relied on to keep, so a numeric text has
        // to be formatted from its own characters.
        QTest::newRow("a text beyond a double's exact digits prints its own")
            << QVariant("12345678901234567") << "#"
            << "12345678901234567";
        // Rounded in decimal from the figure's own digits, never through a binary product.
        QTest::newRow("eight whole digits, every decimal") << QVariant(99999999.9) << report::kEveryDecimal
                                                           << "99,999,999.9";
        QTest::newRow("ten whole digits at six places") << QVariant(1234567890.1) << "#,##0.######"
                                                        << "1,234,567,890.1";
        // Zeros after the point are fixed places and # are optional ones: at least two decimals
        // print and up to six may, without trailing zeros.
        QTest::newRow("twelve whole digits at two to six") << QVariant(999999999999.99) << "#,##0.00####"
                                                           << "999,999,999,999.99";
        // The value is rounded once, straight to the wanted place. Rounding it first to nine
        // decimals would make it 0.5, and a second rounding would then print 1.
        QTest::newRow("just below a half stays down") << QVariant(0.4999999999) << "#,##0"
                                                      << "0";
        // Given as text, the tie is exact: .005 rounds up to .01. A double of this size moves in
        // steps of about two millionths and cannot hold the figure exactly.
        QTest::newRow("a half at the last place goes up") << QVariant("10000000000.005") << "#,##0.00"
                                                          << "10,000,000,000.01";
        QTest::newRow("a decimal far down, every decimal") << QVariant(".000000000001") << report::kEveryDecimal
                                                           << "0.000000000001";
        // A whole number a double holds exactly prints every digit, so a total is its rows.
        QTest::newRow("sixteen whole digits as a double") << QVariant(1000019999899799.0) << "#,##0"
                                                          << "1,000,019,999,899,799";
        // 2^53 − 1, 2^53 and 2^53 + 2 stand around the limit up to which a double holds every
        // whole number. Up to and including 2^53 all digits print; beyond it the double is cut to
        // 15 significant digits, so ...994 becomes ...990.
        QTest::newRow("2^53 - 1 every digit") << QVariant(9007199254740991.0) << "#,##0"
                                              << "9,007,199,254,740,991";
        QTest::newRow("2^53 every digit") << QVariant(9007199254740992.0) << "#,##0"
                                          << "9,007,199,254,740,992";
        QTest::newRow("2^53 + 2 by its 15 digits") << QVariant(9007199254740994.0) << "#,##0"
                                                   << "9,007,199,254,740,990";
        QTest::newRow("a negative 2^53") << QVariant(-9007199254740992.0) << "#,##0"
                                         << "-9,007,199,254,740,992";
        QTest::newRow("sixteen negative whole digits") << QVariant(-1000000000377999.0) << "#,##0.00"
                                                       << "-1,000,000,000,377,999.00";
        // 2^53 + 1 has no double of its own, so this passes only if integers are formatted without
        // going through one.
        QTest::newRow("a whole integer past what a double holds")
            << QVariant(qlonglong(9007199254740993)) << "#,##0"
            << "9,007,199,254,740,993";
        // The largest 64-bit unsigned value: read as a signed integer it would come out as −1.
        QTest::newRow("an unsigned integer") << QVariant(qulonglong(18446744073709551615ULL)) << "#"
                                             << "18446744073709551615";
        // Null, an empty text and blanks all print nothing, which keeps a missing amount apart
        // from a stored zero, printed as 0 by the same pattern.
        QTest::newRow("null prints nothing") << QVariant() << "#,##0"
                                             << "";
        QTest::newRow("blanks print nothing") << QVariant("   ") << "#,##0"
                                              << "";
        // A text that is no number comes back untouched, its trailing blank included; the pattern
        // neither trims it nor blanks it.
        QTest::newRow("not a number prints as it is") << QVariant("特別色 ") << "#,##0"
                                                      << "特別色 ";
        // An ordinary conversion to double would accept this text and print 100,000; a code such
        // as 1e5 must stay as it was typed.
        QTest::newRow("an exponent is not a plain number") << QVariant("1e5") << "#,##0"
                                                           << "1e5";
        QTest::newRow("a sign alone is not a number") << QVariant("-") << "#,##0"
                                                      << "-";
        // Every pattern the layouts use: an empty value, a stored zero, a number, the
        // colours of a print run ("4+0" = four colours front, none back).
        struct Case {
            const char* pattern;
            const char* zero;
            const char* number; // 1234567.891 as the pattern prints it
        };
        // The zero column shows what sets the patterns apart: a 0 placeholder forces a digit,
        // while a pattern made of # alone prints nothing for zero, separators included, so a
        // stored 0 in a date column leaves the field empty.
        static const Case layoutPatterns[] = {
            {"#,##0", "0", "1,234,568"},
            {"#,##0.0", "0.0", "1,234,567.9"},
            {"#,##0.00", "0.00", "1,234,567.89"},
            {"#,##0.000", "0.000", "1,234,567.891"},
            {"###,###,##0", "0", "1,234,568"},
            {"###,###,##0.00", "0.00", "1,234,567.89"},
            {"###,###,###,##0", "0", "1,234,568"},
            {"0", "0", "1234568"},
            {"0.00", "0.00", "1234567.89"},
            {"0000", "0000", "1234568"},
            {"#0", "0", "1234568"},
            {"#", "", "1234568"},
            {"###/##/##", "", "123/45/68"},
            {"###/##", "", "12345/68"},
        };
        // Fourteen patterns with four values each make 56 rows. The pattern is passed to addRow as
        // an argument of %s, so its own characters are not read as a format.
        for (const Case& c : layoutPatterns) {
            const QString pattern = QString::fromLatin1(c.pattern);
            QTest::addRow("%s: empty", c.pattern) << QVariant(QString()) << pattern << QString();
            QTest::addRow("%s: stored zero", c.pattern)
                << QVariant(QStringLiteral("0")) << pattern << QString::fromLatin1(c.zero);
            QTest::addRow("%s: number", c.pattern)
                << QVariant(QStringLiteral("1234567.891")) << pattern << QString::fromLatin1(c.number);
            // The plus sign in the middle makes "4+0" no number, so under every pattern it must
            // print as it is and not as 4 or 40.
            QTest::addRow("%s: colours", c.pattern)
                << QVariant(QStringLiteral("4+0")) << pattern << QStringLiteral("4+0");
        }
        QTest::newRow("no pattern") << QVariant("原文") << ""
                                    << "原文";
        // Semicolons split a pattern into parts for positive, negative and zero. In the negative
        // part the brackets take the place of the minus sign.
        QTest::newRow("sections: zero") << QVariant(0) << "#,##0;(#,##0);-"
                                        << "-";
        QTest::newRow("sections: negative") << QVariant(-5) << "#,##0;(#,##0);-"
                                            << "(5)";
    }
    void formats() {
        QFETCH(QVariant, value);
        QFETCH(QString, pattern);
        QFETCH(QString, expected);
        QCOMPARE(formatValue(value, pattern), expected);
    }

    // Patterns are kept after their first use, a bounded number per thread: more
    // patterns than are kept, used twice over and from a second thread, print alike.
    void formatsBeyondThePatternsKept() {
        // Mismatches are collected and returned because QCOMPARE leaves its function with a bare
        // return, which a lambda returning a list cannot do. The lambda captures nothing, so both
        // threads can run it at once.
        auto pass = [] {
            QStringList wrong;
            for (int round = 0; round < 2; ++round)
                for (int n = 0; n < 150; ++n) {
                    // 1 to 5 decimals, and trailing spaces that make each pattern new
                    const int decimals = n % 5 + 1;
                    // With n from 0 to 149, n % 5 + 1 gives the decimals and n / 5 gives 0 to 29
                    // trailing spaces, so all 150 patterns differ. For n = 7 that is two decimals
                    // and one space.
                    const QString tail = QString(n / 5, u' ');
                    const QString pattern = QStringLiteral("#,##0.%1 元").arg(QString(decimals, u'0')) + tail;
                    // 1234.5 has one decimal of its own and zeros fill the others: with three
                    // decimals the text is "1,234.500 元", followed by the same spaces as the
                    // pattern.
                    const QString want =
                        QStringLiteral("1,234.5%1 元").arg(QString(decimals - 1, u'0')) + tail;
                    const QString got = formatNumber(1234.5, pattern);
                    if (got != want) wrong << pattern + u'→' + got;
                }
            return wrong;
        };
        QStringList other;
        // The second thread alone writes to other until join(), and it is read only after that, so
        // no lock is needed.
        std::thread t([&] { other = pass(); });
        const QStringList here = pass();
        t.join();
        QCOMPARE(here, QStringList());
        QCOMPARE(other, QStringList());
    }

    // Layouts name the Windows faces; installedFamily turns them into the families used for
    // drawing. A parsed Font keeps the layout's own name, so the mapping can be left until the
    // real font is made.
    void fontNamesMapToInstalledFaces() {
        QCOMPARE(installedFamily(QStringLiteral("標楷體")), QStringLiteral("AR PL UKai TW"));
        QCOMPARE(installedFamily(QStringLiteral("新細明體")), QStringLiteral("AR PL UMing TW"));
        QCOMPARE(installedFamily(QStringLiteral("細明體")), QStringLiteral("AR PL UMing TW"));
        const Font f = Font::parse(QStringLiteral("標楷體 18 bold"));
        QCOMPARE(f.name, QStringLiteral("標楷體"));
        QCOMPARE(f.size, 18.0);
        QVERIFY(f.bold);
        // A point is 20 twips, and one pixel stands for one twip here: 18 × 20 = 360.
        QCOMPARE(qfont(f).pixelSize(), 360); // twips
    }

    // A control's place on the page is the margin, plus the top of its band, plus its offset in
    // the layout. The title sits at 180, 0 in the page header, which the left margin of 300 and
    // the top margin of 400 move to 480, 400.
    void positionsLandAfterMargins() {
        examples::CardRoster r;
        r.setRows(examples::CardRoster::columns(), {{QStringLiteral("S01"), QStringLiteral("王小明"),
                                                     QStringLiteral("0991231"), QStringLiteral("台北市")},
                                                    {QStringLiteral("S02"), QStringLiteral("李大同"),
                                                     QStringLiteral("1130506"), QStringLiteral("新竹市")}});
        const Document doc = r.run();
        QCOMPARE(doc.pages.size(), 1);
        QCOMPARE(doc.rows, 2);
        QCOMPARE(doc.pages[0].width, 11906);
        QCOMPARE(doc.pages[0].height, 16838);
        const Item title = find(doc, 1, QStringLiteral("範例名冊資料表")).value(0);
        QCOMPARE(title.rect(), QRect(300 + 180, 400, 10620, 540));
        QCOMPARE(title.font.name, QStringLiteral("標楷體"));
        QCOMPARE(title.align, Align::Center);
        // Second card: page header 1200, first card 2745, then 90 into the card.
        QCOMPARE(find(doc, 1, QStringLiteral("李大同")).value(0).rect().topLeft(),
                 QPoint(300 + 5040, 400 + 1200 + 2745 + 90));
        QCOMPARE(find(doc, 1, QStringLiteral("99/12/31")).value(0).x, 300 + 8550);
        QCOMPARE(countOnPage(doc, 1, QStringLiteral("1")), 1); // page number in the header
    }

    // Twelve cards at five a page give pages of 5, 5 and 2. The codes are gathered page by page,
    // so the count with the first and last code shows that rows neither vanish nor repeat across a
    // break.
    void arrayFedLayoutPrintsTheArray() {
        examples::CardRoster r;
        QVector<QVariantList> rows;
        for (int i = 0; i < 12; ++i)
            rows << QVariantList{QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0')),
                                 QStringLiteral("員工%1").arg(i), QString(), QString()};
        r.setRows(examples::CardRoster::columns(), rows);
        const Document doc = r.run();
        QCOMPARE(doc.rows, 12);
        QStringList codes;
        for (int p = 1; p <= doc.pages.size(); ++p)
            for (const QString& t : doc.texts(p))
                if (t.startsWith(u'S') && t.size() == 3) codes << t;
        QCOMPARE(codes.size(), 12);
        QCOMPARE(codes.first(), QStringLiteral("S00"));
        QCOMPARE(codes.last(), QStringLiteral("S11"));
        // Bottom margin 0, header 1200: (16838 − 400 − 1200) / 2745 = 5 cards a page.
        QCOMPARE(doc.pages.size(), 3);
        // The label stands once on each card, so five of them mean the middle page is full.
        QCOMPARE(doc.texts(2).count(QStringLiteral("業務代號：")), 5);
    }

    // The cases sit on the edges of the 35-line page. The count at the end needs more room than
    // one line: it fits after 33 rows but not after 34. Seventy rows fill two pages to the last
    // line and leave it a third page to itself.
    void listPaging_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("pages");
        // Body: 16838 − 400 − 1000 − 300 (page footer) = 15138; heading 1725 leaves 13413: 35 lines.
        QTest::newRow("1 row 1 page") << 1 << 1;
        QTest::newRow("33 rows and the count 1 page") << 33 << 1;
        QTest::newRow("34 rows push the count over") << 34 << 2;
        QTest::newRow("70 rows, count alone on page 3") << 70 << 3;
        QTest::newRow("100 rows 3 pages") << 100 << 3;
    }
    // The page break is checked from several sides at once: what repeats on every page, what
    // stands only on the last, that no line reaches the footer, and that the lines of all pages
    // add up to the rows given.
    void listPaging() {
        QFETCH(int, rows);
        QFETCH(int, pages);
        examples::AmountList r(QStringLiteral("大成印刷"));
        r.setRows(kAmountColumns, amountRows(rows));
        const Document doc = r.run();
        QCOMPARE(doc.pages.size(), pages);
        QCOMPARE(doc.rows, rows);
        int details = 0;
        for (int p = 1; p <= pages; ++p) {
            // The heading on every page, its page counter from the layout's own counter.
            QCOMPARE(countOnPage(doc, p, QStringLiteral("大成印刷 － 金額明細表")), 1);
            QCOMPARE(countOnPage(doc, p, QStringLiteral("代　號")), 1);
            const Item heading = find(doc, p, QStringLiteral("大成印刷 － 金額明細表")).value(0);
            QCOMPARE(heading.y, 400);
            // With one row the closing count is also the text "1"; the heading is laid out first,
            // so value(0) is the heading's counter.
            const Item pageNo = find(doc, p, QString::number(p)).value(0);
            QCOMPARE(QPoint(pageNo.x, pageNo.y), QPoint(300 + 9900, 400 + 720));
            // Page N of M at the foot: above the bottom margin.
            const QVector<Item> foot = find(doc, p, QStringLiteral("第 %1 頁，共 %2 頁").arg(p).arg(pages));
            QCOMPARE(foot.size(), 1);
            QCOMPARE(foot[0].y, 16838 - 1000 - 300);
            // The count once, at the end.
            QCOMPARE(countOnPage(doc, p, QStringLiteral("合　　計：")), p == pages ? 1 : 0);
            int onPage = 0;
            for (const Item& it : doc.pages[p - 1].items) {
                if (it.type == Item::Text && it.text.startsWith(u'C') && it.text.size() == 5) {
                    ++onPage;
                    // The lower edge is tested and not the top, since a line can start above the
                    // footer and still run into it. Touching the footer's top edge is allowed.
                    QVERIFY2(it.y + it.h <= 16838 - 1000 - 300, "a line runs into the page footer");
                }
            }
            QVERIFY(onPage <= 35);
            details += onPage;
        }
        QCOMPARE(details, rows);
        // The layout's own counter, read after the run, shows that the heading was handled once
        // for each page.
        QCOMPARE(r.headerCount, pages);
        QCOMPARE(countOnPage(doc, pages, QString::number(rows)), rows == 1 ? 2 : 1); // "1" is also page 1
        // First line right under the heading.
        QCOMPARE(find(doc, 1, QStringLiteral("C0001")).value(0).y, 400 + 1725 + 90);
        QCOMPARE(find(doc, 1, QStringLiteral("1,000.50")).value(0).align, Align::Right);
    }

    // The printed count of 3 is checked apart from the dumps, because equal dumps alone would not
    // show that it is right. A counter carried over would print 6 the second time.
    void runningTwiceCountsFromZero() {
        examples::AmountList r(QStringLiteral("大成印刷"));
        r.setRows(kAmountColumns, amountRows(3));
        const Document first = r.run();
        const Document second = r.run();
        QCOMPARE(first.dump(), second.dump());
        QCOMPARE(countOnPage(second, 1, QStringLiteral("3")), 1);
    }

    // Printing counts the pages for the dialog, then streams them to the printer, on one
    // layout: each pass starts from the sections and the paper the layout had before the first,
    // whatever its handlers changed on the way, and gives the preview's pages.
    void layoutLaidOutAgainStartsAsAtFirst_data() {
        QTest::addColumn<ChangingList::Change>("change");
        QTest::newRow("the title on the first page only") << ChangingList::TitleOnFirstPage;
        QTest::newRow("the heading naming the code a page goes on from") << ChangingList::ContinuedFrom;
        QTest::newRow("the paper turned from the second page") << ChangingList::TurnedFromPage2;
    }
    // The preview comes from an instance of its own that runs once, so it shows what a fresh
    // layout gives. The second instance then makes three passes, count, stream and run, and a
    // change left behind by one of them would show in a later dump.
    void layoutLaidOutAgainStartsAsAtFirst() {
        QFETCH(ChangingList::Change, change);
        const Document preview = ChangingList(change).run();
        // With one page, the handlers that act from page 2 would do nothing and the comparison
        // would prove nothing.
        QVERIFY(preview.pages.size() >= 2);
        ChangingList printed(change);
        const Report::Tally tally = printed.count();
        QCOMPARE(tally.pages, int(preview.pages.size()));
        Document streamed;
        // A streamed page is handed over before the later ones exist, so "{pages}" in the footer
        // can be filled only from the total counted beforehand.
        printed.stream([&](const Page& p, int) { streamed.pages << p; }, tally.pages);
        QCOMPARE(streamed.dump(), preview.dump());
        QCOMPARE(printed.run().dump(), preview.dump());
    }

    // isEmpty() goes by the rows and not the pages: the last check reads page 1, so a run without
    // rows must still leave a page, with no count line on it.
    void noRowsIsDetectableBeforePreview() {
        examples::AmountList r(QStringLiteral("大成印刷"));
        r.setRows(kAmountColumns, {});
        const Document doc = r.run();
        QVERIFY(doc.isEmpty());
        QCOMPARE(countOnPage(doc, 1, QStringLiteral("合　　計：")), 0);
    }

    // doc.rows is 2 because only the host's rows count; the four lines of the sub-reports do not.
    void subReportRowsStandInsideTheirHost() {
        OrdersWithItems r;
        const Document doc = r.run();
        QCOMPARE(doc.rows, 2);
        // Host row at 500; the sub-report at (2000, 300) in it; its rows 300 apart.
        QCOMPARE(find(doc, 1, QStringLiteral("A001")).value(0).y, 500);
        // Offsets add up through the nesting: margin 500, sub-report 2000 and field 100 across;
        // margin 500 and sub-report 300 down.
        QCOMPARE(find(doc, 1, QStringLiteral("紙袋")).value(0).rect().topLeft(),
                 QPoint(500 + 2000 + 100, 800));
        QCOMPARE(find(doc, 1, QStringLiteral("名片")).value(0).y, 1100);
        QCOMPARE(find(doc, 1, QStringLiteral("信封")).value(0).y, 1400);
        // The host band grew to hold three lines (300 + 900), so the next order starts below them.
        QCOMPARE(find(doc, 1, QStringLiteral("A002")).value(0).y, 500 + 1200);
        QCOMPARE(find(doc, 1, QStringLiteral("海報")).value(0).y, 500 + 1200 + 300);
        QCOMPARE(countOnPage(doc, 1, QStringLiteral("紙袋")), 1);
    }

    void bandTallerThanPageContinues() {
        FourCopies r;
        const Document doc = r.run();
        // Printable 16838 − 1000 = 15838: copies A and B on one page, C and D on the next.
        QCOMPARE(doc.pages.size(), 4);
        // Form 0 takes pages 1 and 2, form 1 takes pages 3 and 4. What continues on the second
        // page moves up by exactly one printable height, so the third copy lies at 500 + 16875 −
        // 15838 = 1537.
        for (int form = 0; form < 2; ++form) {
            const int p = form * 2 + 1;
            QCOMPARE(doc.texts(p), (QStringList{QStringLiteral("第一聯"), QStringLiteral("第二聯")}));
            QCOMPARE(doc.texts(p + 1), (QStringList{QStringLiteral("第三聯"), QStringLiteral("第四聯")}));
            QCOMPARE(find(doc, p, QStringLiteral("第二聯")).value(0).y, 500 + 9195);
            QCOMPARE(find(doc, p + 1, QStringLiteral("第三聯")).value(0).y, 500 + 16875 - 15838);
            QCOMPARE(find(doc, p + 1, QStringLiteral("第四聯")).value(0).y, 500 + 25320 - 15838);
        }
    }

    // A group ends where the value differs from the row before: 紙, 紙, 墨 make two groups. The rows
    // are given already together by kind.
    void groupsByFieldWithHandlersInOrder() {
        ByKind r;
        r.setRows({QStringLiteral("類別"), QStringLiteral("名稱")},
                  {{QStringLiteral("紙"), QStringLiteral("銅版")},
                   {QStringLiteral("紙"), QStringLiteral("道林")},
                   {QStringLiteral("墨"), QStringLiteral("黑")}});
        const Document doc = r.run();
        QCOMPARE(doc.pages.size(), 3); // new page after each group; the report footer follows on its own
        QCOMPARE(doc.texts(1),
                 (QStringList{QStringLiteral("類別清單"), QStringLiteral("紙"), QStringLiteral("銅版*"),
                              QStringLiteral("道林*"), QStringLiteral("小計 2")}));
        QCOMPARE(doc.texts(2), (QStringList{QStringLiteral("類別清單"), QStringLiteral("墨"),
                                            QStringLiteral("黑*"), QStringLiteral("小計 1")}));
        QCOMPARE(doc.texts(3), (QStringList{QStringLiteral("類別清單"), QStringLiteral("總計 3")}));
        // The order shows that the engine reads one row ahead: "fetch 黑" comes before the footer
        // of 紙, since only the next row tells that the group is over. The first row is likewise
        // fetched before the first page header, so headings can use its values.
        const QStringList expected = {
            "initialize", "reportStart",  "fetch 銅版", "PageHeader",   "GroupHeader1", "Detail",
            "fetch 道林", "Detail",       "fetch 黑",   "GroupFooter1", "PageHeader",   "GroupHeader1",
            "Detail",     "GroupFooter1", "PageHeader", "ReportFooter", "reportEnd"};
        QCOMPARE(r.calls, expected);
        r.calls.clear();
        r.run();
        QCOMPARE(r.calls.first(), QStringLiteral("reportStart")); // initialize runs once per instance
    }

    // At 12 points a full-width character is 240 twips wide, so a field of 1500 holds six of them,
    // and the 19 characters of the first note need at least three lines.
    void canGrowWrapsAndPushesTheNextRow() {
        class Notes : public Report {
        public:
            Notes() {
                static const SectionDef sections[] = {{"Detail", Detail, 300}};
                static const ControlDef controls[] = {{"Detail", "txt備註", Field, 0, 0, 1500, 270,
                                                       "新細明體 12", Left, "備註", "", 1,
                                                       WordWrap | CanGrow}};
                define(sections, controls);
                page.paper = A4;
                page.setMargins(1000, 1000, 1000, 1000);
                setRows({QStringLiteral("備註")},
                        {{QStringLiteral("這是一段很長的備註文字需要換行才能印完")}, {QStringLiteral("短")}});
            }
        } r;
        const Document doc = r.run();
        const Item longText = doc.pages[0].items[0];
        QVERIFY(longText.wrap);
        QVERIFY2(longText.h >= 3 * 240, qPrintable(QString::number(longText.h)));
        // The band grows by as much as the field does, from 300 to 300 + (h − 270), which keeps
        // the 30 twips left under the field. With h at 960 the next row would start at 1000 + 990.
        QCOMPARE(find(doc, 1, QStringLiteral("短")).value(0).y, 1000 + 300 + longText.h - 270);
    }

    // Three rows with a new page after each must give three pages and no blank fourth. The same
    // object is run three times, with its settings changed in between, so each run has to take up
    // the page settings as they stand when it starts.
    void pageSettings() {
        class Slip : public Report {
        public:
            bool halfLetterFromPage2 = false;
            Slip() {
                static const SectionDef sections[] = {{"Detail", Detail, 3000, "", NewPageAfter}};
                static const ControlDef controls[] = {
                    {"Detail", "txt", Field, 0, 0, 1000, 270, "", Left, "n"}};
                define(sections, controls);
                page.setMargins(400, 600, 200, 0);
                setRows({QStringLiteral("n")}, {{1}, {2}, {3}});
            }

        protected:
            void pageStart() override {
                if (halfLetterFromPage2 && pageNumber() >= 2) page.setHalfLetter();
            }
        };
        // Letter is 12240 × 15840 twips, unlike A4 in both directions, so a layout that ignored
        // the default would be noticed. The default lives outside the report and is put back to A4
        // at the end for the tests that follow.
        setDefaultPaper(Letter);
        Slip r;
        Document doc = r.run();
        QCOMPARE(doc.pages.size(), 3);
        QCOMPARE(QSize(doc.pages[0].width, doc.pages[0].height), QSize(12240, 15840)); // printer's default
        QCOMPARE(doc.pages[0].paper, 0);
        r.page.landscape = true;
        doc = r.run();
        QCOMPARE(QSize(doc.pages[0].width, doc.pages[0].height), QSize(15840, 12240));
        r.page.landscape = false;
        r.page.paper = PrinterDefault;
        // The handler changes the paper from page 2 on, which must leave page 1 at the size it
        // started with: a document can hold pages of different sizes.
        r.halfLetterFromPage2 = true;
        doc = r.run();
        QCOMPARE(QSize(doc.pages[0].width, doc.pages[0].height), QSize(12240, 15840));
        QCOMPARE(QSize(doc.pages[1].width, doc.pages[1].height), QSize(12240, 7920));
        QCOMPARE(doc.pages[1].paper, int(CustomPaper));
        setDefaultPaper(A4);
    }

    // A half sheet on the paper its setting names, page by page: upright where all the page
    // draws lies on the paper so (to its very edge), turned where only turned it does, else on
    // the half-letter sheet as with no setting; a text of blanks draws nothing. The pages a
    // printer streams lie as the preview's.
    void halfSheetOnItsPaper_data() {
        // The usual form reaches 11560 × 7520. A5 is 8391 wide upright, too narrow, and 11906 ×
        // 8391 turned, which holds it; B5 upright is 10318 wide and has to turn as well. DL is
        // about 6236 × 12472: too narrow upright, too low turned, so the half-letter sheet is
        // used.
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QList<QPoint>>("reach"); // page by page: how far right and down its text goes
        QTest::addColumn<bool>("blank");          // a text of blanks past every paper on each page
        QTest::addColumn<QList<QSize>>("sizes");
        QTest::addColumn<int>("paper"); // of every page
        const QSize halfLetter(12240, 7920);
        const QList<QPoint> form{{11560, 7520}};
        QTest::newRow("none") << QString() << form << false << QList<QSize>{halfLetter} << int(CustomPaper);
        QTest::newRow("A4 upright") << "9" << form << false << QList<QSize>{{11906, 16838}} << int(A4);
        QTest::newRow("A5 turned") << "11" << form << false << QList<QSize>{{11906, 8391}} << int(A5);
        QTest::newRow("A5 upright") << "11" << QList<QPoint>{{8000, 7520}} << false
                                    << QList<QSize>{{8391, 11906}} << int(A5);
        // A reach equal to the paper's width still counts as fitting; one that compared with "less
        // than" would turn this sheet.
        QTest::newRow("A5 upright to its edge")
            << "11" << QList<QPoint>{{8391, 7520}} << false << QList<QSize>{{8391, 11906}} << int(A5);
        // 11950 is 44 more than the turned A5 holds, yet still within the half-letter sheet's
        // 12240.
        QTest::newRow("A5 holds it neither way")
            << "11" << QList<QPoint>{{11950, 7520}} << false << QList<QSize>{halfLetter} << int(CustomPaper);
        QTest::newRow("A5 turned, a text of blanks past it")
            << "11" << form << true << QList<QSize>{{11906, 8391}} << int(A5);
        QTest::newRow("A5, a page each way") << "11" << QList<QPoint>{{8000, 7520}, {11560, 7520}} << false
                                             << QList<QSize>{{8391, 11906}, {11906, 8391}} << int(A5);
        QTest::newRow("B5 turned") << "13" << form << false << QList<QSize>{{14570, 10318}} << int(B5);
        QTest::newRow("DL holds it neither way")
            << "27" << form << false << QList<QSize>{halfLetter} << int(CustomPaper);
    }
    void halfSheetOnItsPaper() {
        QFETCH(QString, setting);
        QFETCH(QList<QPoint>, reach);
        QFETCH(bool, blank);
        class Slip : public Report {
        public:
            // Each row's value is an index into the reach list, and each row has a page to itself,
            // so page i is judged by the i-th point alone.
            Slip(const QString& setting, const QList<QPoint>& reach, bool blank) : reach_(reach) {
                static const SectionDef sections[] = {{"Detail", Detail, 7920, "", NewPageAfter}};
                static const ControlDef controls[] = {
                    {"Detail", "txt", Field, 0, 0, 1000, 270, "", Left, "n"},
                    {"Detail", "lblBlank", Label, 12000, 0, 5000, 270, "", Left, "　 "}};
                define(sections, controls);
                // The blank label spans 12000 to 17000, past the turned A5. If it counted as
                // drawn, the sheet would no longer fit, so the A5 case with it shown must end in
                // the same size as the one without.
                section(QStringLiteral("Detail"))[QStringLiteral("lblBlank")].visible = blank;
                page.setHalfSheet(setting);
                page.setMargins(0, 0, 0, 0);
                QVector<QVariantList> rows;
                for (int i = 0; i < reach.size(); ++i)
                    rows << QVariantList{i};
                setRows({QStringLiteral("n")}, rows);
            }

        protected:
            void format(Section& s) override {
                // The field is 1000 × 270, so moving it to the corner less its size puts its lower
                // right corner on the point: 11560, 7520 places it at 10560, 7250.
                const QPoint corner = reach_.value(value(QStringLiteral("n")).toInt());
                s[QStringLiteral("txt")].move(corner.x() - 1000, corner.y() - 270);
            }

        private:
            QList<QPoint> reach_;
        } r(setting, reach, blank);
        const Document doc = r.run();
        QList<QSize> sizes, streamed;
        for (const Page& p : doc.pages) {
            QTEST(p.paper, "paper");
            sizes << QSize(p.width, p.height);
        }
        QTEST(sizes, "sizes");
        // Streaming follows on the same object after run(), so the choice of sheet has to be made
        // anew for each page and come out the same.
        r.stream([&](const Page& p, int) { streamed << QSize(p.width, p.height); }, int(doc.pages.size()));
        QCOMPARE(streamed, sizes);
    }

    // The 40 rows take two pages and the card a third; the rows add up to 41. Page numbers printed
    // in the texts stay as each layout resolved them, while dump() numbers the pages of the joined
    // document, so the card's title is on page 3.
    void twoLayoutsBackToBack() {
        examples::AmountList a(QStringLiteral("甲"));
        a.setRows(kAmountColumns, amountRows(40));
        examples::CardRoster b;
        b.setRows(examples::CardRoster::columns(),
                  {{QStringLiteral("S01"), QStringLiteral("王"), QString(), QString()}});
        Document doc = a.run();
        doc.append(b.run());
        QCOMPARE(doc.pages.size(), 3);
        QCOMPARE(doc.rows, 41);
        QCOMPARE(countOnPage(doc, 2, QStringLiteral("第 2 頁，共 2 頁")),
                 1); // each layout counts its own pages
        QCOMPARE(countOnPage(doc, 3, QStringLiteral("範例名冊資料表")), 1);
        QVERIFY(doc.dump().contains(QStringLiteral("3 T 480,400 10620x540 範例名冊資料表\n")));
    }

    // Items kept packed read back whole: every field, fonts and pictures by their table,
    // a text changed in place after it was stored (same characters' address) reads as it
    // was, and a copied page grows apart from the one it came from.
    void pageItemsReadBackAsStored() {
        // The four kinds of item differ in the fields they fill, and the box has a negative x,
        // which a packed form without a sign would lose.
        QImage logo(8, 4, QImage::Format_RGB32);
        logo.fill(Qt::red);
        Item title;
        title.x = 90, title.y = 60, title.w = 4000, title.h = 540;
        title.align = Align::Center;
        title.font = Font::parse(QStringLiteral("標楷體 20 bold"));
        title.text = QStringLiteral("A") + u'B'; // characters of its own, changed below
        Item box;
        box.type = Item::Box;
        box.sides = 5;
        box.weight = 3;
        box.x = -10, box.y = 20, box.w = 300, box.h = 40;
        Item picture;
        picture.type = Item::Picture;
        picture.image = logo;
        // The copy starts with the title's place and alignment and changes the font, the text and
        // the flags, so two items with much in common must still come back distinct.
        Item wrapped = title;
        wrapped.font = Font::parse(QStringLiteral("新細明體 9 italic"));
        wrapped.text = QStringLiteral("第 {page} 頁");
        wrapped.wrap = wrapped.tokens = wrapped.vertical = true;

        Page page;
        page.items << title << box << picture << wrapped;
        title.text[0] = u'X'; // the same string, now other characters
        page.items << title;
        QCOMPARE(page.items.size(), 5);
        const Item t = page.items[0];
        QCOMPARE(t.text, QStringLiteral("AB"));
        QCOMPARE(t.font, Font::parse(QStringLiteral("標楷體 20 bold")));
        QCOMPARE(t.align, Align::Center);
        QCOMPARE(QRect(t.x, t.y, t.w, t.h), QRect(90, 60, 4000, 540));
        const Item b = page.items[1];
        QCOMPARE(b.type, Item::Box);
        QCOMPARE(b.sides, quint8(5));
        QCOMPARE(b.weight, 3);
        QCOMPARE(b.rect(), QRect(-10, 20, 300, 40));
        QCOMPARE(page.items[2].image, logo);
        const Item w = page.items[3];
        QVERIFY(w.wrap && w.tokens && w.vertical);
        QCOMPARE(w.font.size, 9.0);
        QVERIFY(w.font.italic && !w.font.bold);
        QCOMPARE(page.items[4].text, QStringLiteral("XB"));
        QCOMPARE(page.items[4].font, t.font);

        // Copying a page must not tie the two together: the box added to the copy leaves the first
        // page at five items.
        Page copy = page;
        copy.items << box;
        QCOMPARE(page.items.size(), 5);
        QCOMPARE(copy.items.size(), 6);
        QCOMPARE(copy.items[3].text, QStringLiteral("第 {page} 頁"));
    }

    // A document's pages keep their items in shared blocks: pages filled in turn past a
    // block's room, a copy resolving its tokens and growing apart from its original, and
    // blocks written over once no page holds them.
    void pagesShareOneStore() {
        Item label;
        label.text = QStringLiteral("第 {page} 頁");
        label.tokens = true;
        Item line;
        line.type = Item::Line;
        // The seed list holds no items itself; it is the handle through which the pages join one
        // store and through which that store is later recycled.
        ItemList seed;
        QVector<Page> pages(3);
        for (Page& p : pages)
            p.items.shareStore(seed);
        // The pages take turns, so neighbouring items in the store belong to different pages, and
        // 9000 items in all run over block ends. Even rounds add the label and odd ones the line,
        // hence a line at 2999 and a label at 2998.
        for (int round = 0; round < 3000; ++round)
            for (int i = 0; i < pages.size(); ++i) {
                Item& it = round % 2 ? line : label;
                it.x = i, it.y = round;
                pages[i].items << it;
            }
        for (int i = 0; i < pages.size(); ++i) {
            QCOMPARE(pages[i].items.size(), 3000);
            QCOMPARE(pages[i].items.packed(2999).type, Item::Line);
            QCOMPARE(QPoint(pages[i].items[2998].x, pages[i].items[2998].y), QPoint(i, 2998));
            QCOMPARE(pages[i].items[2998].text, label.text);
        }

        Page copy = pages[1];
        // Filling the tokens has to give the copy its own texts and clear their flag, while the
        // page it came from keeps "{page}" unresolved.
        copy.items.fillTokens([](QString& t) { t.replace(QLatin1String("{page}"), QStringLiteral("2")); });
        // Both lists now grow from the same 3000 items; each must see only its own last one,
        // although they began on the same blocks.
        pages[1].items << line;
        copy.items << label;
        QCOMPARE(copy.items[0].text, QStringLiteral("第 2 頁"));
        QVERIFY(!copy.items[0].tokens);
        QCOMPARE(pages[1].items[0].text, label.text);
        QVERIFY(pages[1].items[0].tokens);
        QCOMPARE(pages[1].items.size(), 3001);
        QCOMPARE(pages[1].items.last().type, Item::Line);
        QCOMPARE(copy.items.size(), 3001);
        QCOMPARE(copy.items.last().text, label.text);

        // Still held by the copy: nothing is written over.
        pages.clear();
        seed.recycleStore();
        Page next;
        next.items.shareStore(seed);
        next.items << label;
        QCOMPARE(copy.items[2998].text, QStringLiteral("第 2 頁"));
        // Both holders are let go before the store is recycled a second time; only then may its
        // blocks be used again. The fresh page has to join the store anew, and its 5000 items must
        // read back over what was there.
        copy = Page();
        next = Page();
        seed.recycleStore();
        next.items.shareStore(seed);
        for (int i = 0; i < 5000; ++i)
            next.items << label;
        QCOMPARE(next.items[4999].text, label.text);
    }

    // Looking up a control that does not exist throws and creates nothing, so a misspelt name in a
    // handler is noticed at once and not printed as an empty field.
    void unknownControlNameThrows() {
        examples::AmountList r(QStringLiteral("甲"));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range,
                                 r.section(QStringLiteral("Detail"))[QStringLiteral("nope")]);
    }
};

// A layout fed by its own query, its values bound.
class ReportQueryTest : public testsupport::DbTestCase {
    Q_OBJECT
private Q_SLOTS:
    // Three rows are stored and the query asks for codes from C0002 on, so two print and 甲 does
    // not. The name with an apostrophe goes in as a bound value and must come out unchanged on the
    // page.
    void queryWithBoundParameters() {
        db::execRaw(QStringLiteral(
            "CREATE TABLE \"報表測試\" (\"代號\" TEXT, \"名稱\" TEXT, \"金額\" TEXT, \"日期\" TEXT)"));
        const QStringList names = {QStringLiteral("甲"), QStringLiteral("乙's"), QStringLiteral("丙")};
        for (int i = 0; i < names.size(); ++i)
            db::exec(
                QStringLiteral(
                    "INSERT INTO \"報表測試\" (\"代號\", \"名稱\", \"金額\", \"日期\") VALUES (?, ?, ?, ?)"),
                {QStringLiteral("C%1").arg(i + 1, 4, 10, QLatin1Char('0')), names[i], QStringLiteral("12.5"),
                 QStringLiteral("1130101")});
        examples::AmountList r(QStringLiteral("大成"));
        // Bound as a parameter, this whole text is compared with 代號 and equals none of the codes,
        // so the report is empty. Written into the SQL text between quotes, it would make the
        // condition true for every row.
        const QString from = QStringLiteral("C0002' OR '1'='1");
        r.setQuery(QStringLiteral(
                       "SELECT \"代號\", \"名稱\", \"金額\", \"日期\" FROM \"報表測試\" WHERE \"代號\" >= ? "
                       "ORDER BY \"代號\""),
                   {QStringLiteral("C0002")});
        Document doc = r.run();
        QCOMPARE(doc.rows, 2);
        QVERIFY(doc.texts(1).contains(QStringLiteral("乙's")));
        QVERIFY(!doc.texts(1).contains(QStringLiteral("甲")));
        QVERIFY(doc.texts(1).contains(QStringLiteral("12.50")));
        // Setting a query again replaces the earlier one on the same report, parameters included.
        r.setQuery(QStringLiteral(
                       "SELECT \"代號\", \"名稱\", \"金額\", \"日期\" FROM \"報表測試\" WHERE \"代號\" = ?"),
                   {from});
        QVERIFY(r.run().isEmpty());
    }

    // Output that keeps no pages gets the same pages, one at a time, "{pages}" resolved.
    void streamedPagesMatchTheKeptOnes_data() {
        QTest::addColumn<int>("rows");
        QTest::newRow("no rows") << 0;
        QTest::newRow("1 row") << 1;
        QTest::newRow("70 rows, count alone on page 3") << 70;
        QTest::newRow("100 rows") << 100;
    }
    // One report object makes three passes over its query: run() keeps the pages, count() only
    // tallies them and stream() hands them over. Each pass must read the rows from the start, or
    // the later ones would come out short.
    void streamedPagesMatchTheKeptOnes() {
        QFETCH(int, rows);
        // The statement fails if the table exists, and it runs for every data row as well as in
        // the test above, so each needs a database without that table.
        db::execRaw(QStringLiteral(
            "CREATE TABLE \"報表測試\" (\"代號\" TEXT, \"名稱\" TEXT, \"金額\" TEXT, \"日期\" TEXT)"));
        for (int i = 1; i <= rows; ++i)
            db::exec(
                QStringLiteral(
                    "INSERT INTO \"報表測試\" (\"代號\", \"名稱\", \"金額\", \"日期\") VALUES (?, ?, ?, ?)"),
                {QStringLiteral("C%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("客戶%1").arg(i),
                 QString::number(i * 1.5), QStringLiteral("1130101")});
        examples::AmountList r(QStringLiteral("大成"));
        r.setQuery(QStringLiteral(
            "SELECT \"代號\", \"名稱\", \"金額\", \"日期\" FROM \"報表測試\" ORDER BY \"代號\""));
        const Document kept = r.run();
        const Report::Tally tally = r.count();
        QCOMPARE(tally.pages, int(kept.pages.size()));
        QCOMPARE(tally.rows, rows);
        Document streamed;
        QList<int> numbers;
        // The callback gets the pages in order, numbered from 1, and copies each one, as the
        // report keeps none. The total from count() is passed in so that the footer's number of
        // pages matches the kept document.
        const Report::Tally second = r.stream(
            [&](const Page& page, int number) {
                numbers << number;
                streamed.pages << page;
            },
            tally.pages);
        QCOMPARE(second.pages, tally.pages);
        QCOMPARE(numbers.size(), tally.pages);
        for (int i = 0; i < numbers.size(); ++i)
            QCOMPARE(numbers[i], i + 1);
        QCOMPARE(streamed.dump(), kept.dump());
        QCOMPARE(r.rowCount, rows); // the counters start again in every pass
    }
};

// The classes with Q_OBJECT are declared in this .cpp and not in a header, so the generated moc
// file has to be included below them, where their full definitions are known.
ZANTHE_TEST_CLASS(ReportEngineTest)
ZANTHE_TEST_CLASS(ReportQueryTest)
#include "report_test.moc"
