/*
 * Turns a filter into SQL text with its bound values and into a report layout that runs that SQL.
 * The invoice list has four layouts, chosen by the item and remark switches; one column table
 * drives both the controls placed at construction and the texts filled in while printing. The
 * turnover report works in two steps: FillTurnover loads a work table on this connection, and the
 * summary query then groups what it finds there, so the fill has to come before the summary is
 * read. Both layouts keep running totals that reportStart clears, detail rows feed and the footer
 * prints.
 */
#include "invoices/invoice_lists.h"

#include "core/exact.h"
#include "core/rocdate.h"
#include "core/selection.h"
#include "core/text.h"
#include "db/db.h"
#include "db/schema.h"
#include "invoices/invoice_numbers.h"
#include "report/format.h"

#include <QSqlQuery>

using namespace report;

namespace invoices {

namespace {

// Stands in for an empty upper invoice number or customer code, so the BETWEEN conditions and
// their number of arguments stay the same for open ranges. It leaves a range open only while the
// real codes sort before it in the database's collation.
const QString kOpenNumber = QStringLiteral("zzzzzzzzzz");

// One column of the four list layouts: its left and width in each (0: absent).
struct ListColumnDef {
    // Both the result column to read and the stem of control names: "lbl" plus this is the
    // caption, "ul" plus this its underline. The text is UTF-8, hence the fromUtf8 calls wherever
    // it is used.
    const char* field;
    const char* control;
    const char* caption;
    Align align;
    // Indexed by listVariant. A zero width means no control is created at all, so later code must
    // not assume the column's control exists.
    int left[4], width[4];
    bool invoiceColumn; // printed on an invoice's first line only
};

// Columns move to fill the space of absent ones. With the remark and no items (index 1), 統一編號 has
// width 0, 合計 shifts from 5985 to 4860 and 備註1 appears at 9495. A column added here also has to be
// selected by InvoiceListQuery under the same name.
const ListColumnDef kListColumns[] = {
    {"發票號碼", "txt發票號碼", "發 票 號 碼", Left, {90, 90, 90, 90}, {1350, 1350, 1350, 1350}, true},
    {"建檔日期", "txt建檔日期", "建檔日期", Center, {1485, 1485, 1485, 1485}, {990, 990, 990, 990}, true},
    {"發票月份", "txt發票月份", "發票月份", Center, {2520, 2520, 2520, 2520}, {990, 990, 990, 990}, true},
    {"客戶簡稱", "txt客戶簡稱", "客　　戶", Left, {3555, 3555, 3555, 3555}, {1260, 1260, 1260, 1260}, true},
    {"統一編號", "txt統一編號", "統一編號", Center, {4860, 0, 4860, 0}, {1080, 0, 1080, 0}, true},
    {"發票品名", "txt發票品名", "品　　　　　　　　名", Left, {0, 0, 5985, 4860}, {0, 0, 3735, 3735}, false},
    {"合計", "txt合計", "合　計", Right, {5985, 4860, 9765, 8640}, {1170, 1080, 1170, 1080}, true},
    {"稅額", "txt稅額", "稅　額", Right, {7200, 5985, 10980, 9765}, {1170, 990, 1170, 990}, true},
    {"總計", "txt總計", "總　計", Right, {8415, 7020, 12195, 10800}, {1170, 1080, 1170, 1080}, true},
    {"課稅別", "txt課稅別", "課稅別", Center, {9630, 8145, 13410, 11925}, {720, 720, 720, 720}, true},
    {"作廢", "txt作廢", "作廢", Center, {10395, 8910, 14175, 12690}, {585, 540, 585, 540}, true},
    {"備註1", "txt備註1", "備　　註", Left, {0, 9495, 0, 13275}, {0, 1485, 0, 1485}, true},
};

// Gives the index into left and width: 0 plain, 1 with remark, 2 with items, 3 with both.
// InvoiceListLayoutName uses the same number as its suffix, so changing the weights changes layout
// names as well as positions.
int listVariant(const InvoiceListFilter& f) {
    return (f.withItems ? 2 : 0) + (f.withRemark ? 1 : 0);
}

Control makeControl(const QString& name, Kind kind, int left, int top, int width, int height,
                    const QString& font, Align align, const QString& text = {}) {
    Control c;
    c.name = name;
    c.kind = kind;
    c.left = left, c.top = top, c.width = width, c.height = height;
    c.font = Font::parse(font);
    c.align = align;
    c.text = text;
    return c;
}

Control rule(const QString& name, int left, int top, int right) {
    return makeControl(name, Line, left, top, right - left, 0, QStringLiteral("新細明體 11"), Left);
}

// A template because the list passes both db::val results and core::Exact sums. Thousands are
// grouped and no decimals shown, so 12345 prints as 12,345.
template <typename Figure> QString wholeNumber(const Figure& v) {
    return formatNumber(v, QStringLiteral("#,##0"));
}

// The invoice list in all four variants. The constructor fixes sections and controls once;
// format() then finds them again by section and control name, so a name changed in one place must
// change in the other.
class InvoiceListLayout : public Report {
public:
    InvoiceListLayout(const InvoiceListFilter& filter, QString companyName)
        : variant_(listVariant(filter)), lines_(filter.withItems), title_(InvoiceListTitle(filter)),
          company_(std::move(companyName)), from_(filter.from.trimmed()), to_(filter.upperDate()) {
        const QString font = QStringLiteral("新細明體 11");
        // Where the full-width rules end. The item variants need 14760, which is why reportStart
        // turns their page to landscape.
        const int right = lines_ ? 14760 : (variant_ == 1 ? 10980 : 10890);
        const int captionTop = lines_ ? 1080 : 1890;
        // Subtracted from the tops of the heading's lower controls. The date row, for instance,
        // sits at 1530 without items and at 720 with them, in step with the caption top (1890 to
        // 1080) and the section height (2175 to 1365).
        const int band = lines_ ? 810 : 0; // the line layouts' heading is 810 shorter
        Section head;
        head.name = QStringLiteral("GroupHeader1");
        head.band = GroupHeader;
        head.height = lines_ ? 1365 : 2175;
        head.repeatOnEveryPage = true;
        head.controls << makeControl(QStringLiteral("txt公司名稱"), Field, 90, 0, lines_ ? 14670 : 10890, 540,
                                     QStringLiteral("標楷體 20"), Center);
        // Only the plain layouts have a title line of their own. With items, format() puts the
        // title behind the company name instead, and must not touch this label because it was
        // never created.
        if (!lines_)
            head.controls << makeControl(QStringLiteral("lbl表名"), Label, 4230, 540, 2610, 540,
                                         QStringLiteral("標楷體 18"), Center);
        const int pageLeft = lines_ ? 12600 : 8820, pageTop = lines_ ? 450 : 1260;
        head.controls
            << makeControl(QStringLiteral("lbl頁次"), Label, pageLeft, pageTop, 1170, 270, font, Left,
                           QStringLiteral("頁　　次："))
            << makeControl(QStringLiteral("txt頁次"), Field, pageLeft + 1170, pageTop, 900, 270, font, Left)
            << makeControl(QStringLiteral("lbl印表日期"), Label, pageLeft, pageTop + 270, 1170, 270, font,
                           Left, QStringLiteral("印表日期："))
            << makeControl(QStringLiteral("txt印表日期"), Field, pageLeft + 1170, pageTop + 270, 1200, 270,
                           font, Left)
            << makeControl(QStringLiteral("lbl發票月份"), Label, 90, 1530 - band, 1170, 270, font, Left,
                           QStringLiteral("發票月份："))
            << makeControl(QStringLiteral("txt日期1"), Field, 1260, 1530 - band, 1080, 270, font, Center)
            << makeControl(QStringLiteral("lbl至"), Label, 2340, 1530 - band, 360, 270, font, Center,
                           QStringLiteral("～"))
            << makeControl(QStringLiteral("txt日期2"), Field, 2700, 1530 - band, 1080, 270, font, Center)
            << rule(QStringLiteral("Line1"), 90, 1800 - band, right);
        Section detail;
        detail.name = QStringLiteral("Detail");
        detail.band = Detail;
        detail.height = lines_ ? 360 : 420;
        Section foot;
        foot.name = QStringLiteral("GroupFooter1");
        foot.band = GroupFooter;
        foot.height = 480;
        foot.controls << makeControl(QStringLiteral("lbl合計"), Label, 90, 90, 1170, 270, font, Left,
                                     QStringLiteral("合　　計："))
                      << makeControl(QStringLiteral("txt筆數"), Field, 1260, 90, 630, 270, font, Center)
                      << makeControl(QStringLiteral("lbl件"), Label, 1890, 90, 300, 270, font, Left,
                                     QStringLiteral("件"))
                      << rule(QStringLiteral("Line9"), 90, 450, right);
        // Builds caption, underline and detail field for each column present in this variant.
        // Right-aligned invoice columns, which are the three amounts, also get a footer field
        // named with a trailing 1, such as txt合計1, for format() to put the sums in.
        for (const ListColumnDef& c : kListColumns) {
            const int left = c.left[variant_], width = c.width[variant_];
            if (!width) continue;
            head.controls << makeControl(QStringLiteral("lbl") + QString::fromUtf8(c.field), Label, left,
                                         captionTop, width, 270, font, Center, QString::fromUtf8(c.caption))
                          << rule(QStringLiteral("ul") + QString::fromUtf8(c.field), left, captionTop + 270,
                                  left + width);
            detail.controls << makeControl(QString::fromUtf8(c.control), Field, left, 75, width, 270, font,
                                           c.align);
            if (c.align == Right && c.invoiceColumn)
                foot.controls << makeControl(QString::fromUtf8(c.control) + u'1', Field, left, 90, width, 270,
                                             font, Right);
        }
        if (!lines_) detail.controls << rule(QStringLiteral("Line2"), 90, 405, right);
        // The order nests the groups: the outer heading, then the invoice group around the detail,
        // and the grand-total footer last. Without items every row is already a whole invoice, so
        // the inner group is left out.
        sections() << head;
        if (lines_) {
            Section group;
            group.name = QStringLiteral("GroupHeader2");
            group.band = GroupHeader;
            // Groups by the invoice number so that GroupFooter2 closes each invoice. This needs an
            // invoice's lines to be adjacent, which the ORDER BY of InvoiceListQuery provides.
            group.groupBy = QStringLiteral("發票號碼");
            sections() << group;
        }
        sections() << detail;
        if (lines_) {
            Section end;
            end.name = QStringLiteral("GroupFooter2");
            end.band = GroupFooter;
            end.height = 15;
            end.controls << rule(QStringLiteral("Line3"), 90, 0, 14760);
            sections() << end;
        }
        sections() << foot;
        const BoundQuery q = InvoiceListQuery(filter);
        setQuery(q.sql, q.args);
    }

protected:
    // Puts all running state back to zero, so that one layout object can be run more than once
    // without carrying over sums, page numbers or the last invoice number.
    void reportStart() override {
        page.landscape = lines_;
        page.setMargins(400, 400, 200, lines_ ? 500 : 1000);
        net_ = tax_ = total_ = core::Exact();
        count_ = pageNumber_ = 0;
        lastNumber_.clear();
    }

    void format(Section& s) override {
        if (s.name == u"GroupHeader1") {
            s[QStringLiteral("txt公司名稱")].text = lines_ ? company_ + u' ' + title_ : company_;
            if (!lines_) s[QStringLiteral("lbl表名")].text = title_;
            s[QStringLiteral("lbl發票月份")].text =
                title_ == u"發票日報明細" ? QStringLiteral("建檔日期：") : QStringLiteral("發票月份：");
            s[QStringLiteral("txt日期1")].text = from_;
            s[QStringLiteral("txt日期2")].text = to_;
            s[QStringLiteral("txt印表日期")].text = core::TodayRocSlashed();
            // The page number is the count of heading formats, which works because the heading
            // repeats on every page. Formatting it a second time for the same page would skip a
            // number.
            s[QStringLiteral("txt頁次")].text = QString::number(++pageNumber_);
        } else if (s.name == u"Detail") {
            // One loop serves all variants: find() yields null for columns this variant does not
            // have, and those are passed over. The amounts are formatted as whole numbers, the
            // rest as trimmed text.
            for (const ListColumnDef& c : kListColumns)
                if (Control* f = s.find(QString::fromUtf8(c.control))) {
                    const QVariant v = value(QString::fromUtf8(c.field));
                    f->text =
                        c.align == Right && c.invoiceColumn ? wholeNumber(db::val(v)) : core::TrimmedText(v);
                }
            // Only a trimmed "Y" counts as void. Any other mark is blanked, so the column stays
            // empty for ordinary invoices instead of showing an "N".
            const bool voided = value(QStringLiteral("作廢")).toString().trimmed() == u"Y";
            if (!voided) s[QStringLiteral("txt作廢")].text.clear();
            if (!lines_) {
                addInvoice(voided, core::Exact::stored(value(QStringLiteral("合計"))),
                           core::Exact::stored(value(QStringLiteral("稅額"))),
                           core::Exact::stored(value(QStringLiteral("總計"))));
                return;
            }
            // An invoice's own columns on its first line only; its amounts enter the totals at its footer.
            const QString number = value(QStringLiteral("發票號碼")).toString().trimmed();
            // The join with the lines repeats the invoice's amounts on every row. An invoice of
            // 105 with three lines would add 315 if each row were summed; keeping the amounts at
            // the first row and adding them in GroupFooter2 adds 105 once.
            const bool first = number != lastNumber_;
            if (first) {
                lastNumber_ = number;
                current_ = {voided, core::Exact::stored(value(QStringLiteral("合計"))),
                            core::Exact::stored(value(QStringLiteral("稅額"))),
                            core::Exact::stored(value(QStringLiteral("總計")))};
            }
            // The same controls are reused for each row, so visible has to be set both ways:
            // hidden on an invoice's second line, shown again on the next invoice's first. The
            // item name is no invoice column and prints on every line.
            for (const ListColumnDef& c : kListColumns)
                if (Control* f = s.find(QString::fromUtf8(c.control)); f && c.invoiceColumn)
                    f->visible = first;
        } else if (s.name == u"GroupFooter2") {
            addInvoice(current_.voided, current_.net, current_.tax, current_.total);
        } else if (s.name == u"GroupFooter1") {
            s[QStringLiteral("txt合計1")].text = wholeNumber(net_);
            s[QStringLiteral("txt稅額1")].text = wholeNumber(tax_);
            s[QStringLiteral("txt總計1")].text = wholeNumber(total_);
            s[QStringLiteral("txt筆數")].text = QString::number(count_);
        }
    }

private:
    // Must run once per invoice: from the detail row without items, from GroupFooter2 with them.
    // Three invoices, one of them void, give a count of 3 and sums over two.
    void addInvoice(bool voided, const core::Exact& net, const core::Exact& tax, const core::Exact& total) {
        ++count_;
        if (voided) return; // listed and counted, never totalled
        net_ += net, tax_ += tax, total_ += total;
    }

    // The invoice whose lines are being printed, held from its first row until its group footer,
    // so that the footer does not depend on which row is current by then.
    struct InvoiceAmounts {
        bool voided = false;
        core::Exact net, tax, total;
    };
    int variant_;
    bool lines_;
    QString title_, company_, from_, to_;
    core::Exact net_, tax_, total_; // on the digits
    int count_ = 0, pageNumber_ = 0;
    QString lastNumber_;
    InvoiceAmounts current_;
};

// The turnover totals, one row per line of TurnoverSummaryQuery. It reads the work table, so
// FillTurnover must have run on the same connection with the same filter before the report does.
class TurnoverLayout : public Report {
public:
    TurnoverLayout(const TurnoverFilter& filter, QString companyName)
        : perPeriod_(filter.perPeriod), company_(std::move(companyName)), from_(filter.from.trimmed()),
          to_(filter.to.trimmed()) {
        const QString font = QStringLiteral("新細明體 11");
        Section head;
        head.name = QStringLiteral("GroupHeader1");
        head.band = GroupHeader;
        head.height = 2265;
        head.repeatOnEveryPage = true;
        // With a section per period, the heading and GroupFooter1 belong to one 發票月份 and the
        // footer ends the page. Without it no group key is set, and one footer closes the whole
        // list.
        if (perPeriod_) head.groupBy = QStringLiteral("發票月份");
        head.controls << makeControl(QStringLiteral("txt公司名稱"), Field, 90, 0, 10890, 540,
                                     QStringLiteral("標楷體 20"), Center)
                      << makeControl(QStringLiteral("lbl表名"), Label, 3780, 540, 3420, 540,
                                     QStringLiteral("標楷體 18"), Center, QStringLiteral("發票營業額總表"))
                      << makeControl(QStringLiteral("lbl頁次"), Label, 8820, 1260, 1170, 270, font, Left,
                                     QStringLiteral("頁　　次："))
                      << makeControl(QStringLiteral("txt頁次"), Field, 9990, 1260, 900, 270, font, Left)
                      << makeControl(QStringLiteral("lbl印表日期"), Label, 8820, 1530, 1170, 270, font, Left,
                                     QStringLiteral("印表日期："))
                      << makeControl(QStringLiteral("txt印表日期"), Field, 9990, 1530, 1200, 270, font, Left)
                      << makeControl(QStringLiteral("lbl建檔日期"), Label, 90, 1530, 1170, 270, font, Left,
                                     QStringLiteral("建檔日期："))
                      << makeControl(QStringLiteral("txt日期1"), Field, 1260, 1530, 1080, 270, font, Center)
                      << makeControl(QStringLiteral("lbl至"), Label, 2340, 1530, 360, 270, font, Center,
                                     QStringLiteral("～"))
                      << makeControl(QStringLiteral("txt日期2"), Field, 2700, 1530, 1080, 270, font, Center)
                      << rule(QStringLiteral("Line1"), 90, 1890, 10890);
        if (perPeriod_)
            head.controls << makeControl(QStringLiteral("lbl發票月份"), Label, 90, 1260, 1170, 270, font,
                                         Left, QStringLiteral("發票月份："))
                          << makeControl(QStringLiteral("txt發票月份"), Field, 1260, 1260, 1080, 270, font,
                                         Center);
        struct Col {
            const char *caption, *field;
            int left, width;
            Align align;
        };
        // The field is the result column as well as the stem of the "lbl" and "txt" control names
        // that format() looks up. 客戶統編 is the tax number copied from the invoice, not the one in
        // the customer record. Right-aligned entries also get a total in the footer.
        static const Col cols[] = {
            {"客戶代號", "客戶代號", 90, 1100, Left},   {"客 戶 簡 稱", "客戶簡稱", 1215, 1640, Left},
            {"統一編號", "客戶統編", 2880, 1280, Left}, {"聯 絡 電 話", "電話1", 4185, 2180, Left},
            {"合     計", "合計", 6390, 1460, Right},   {"稅     額", "稅額", 7875, 1370, Right},
            {"總　　　計", "總計", 9270, 1620, Right}};
        Section detail;
        detail.name = QStringLiteral("Detail");
        detail.band = Detail;
        detail.height = 420;
        Section foot;
        foot.name = QStringLiteral("GroupFooter1");
        foot.band = GroupFooter;
        foot.height = 495;
        foot.newPageAfter = perPeriod_;
        foot.controls << makeControl(QStringLiteral("lbl合計"), Label, 90, 90, 1170, 270, font, Left,
                                     QStringLiteral("合　　計："))
                      << makeControl(QStringLiteral("txt筆數"), Field, 1260, 90, 900, 270, font, Left);
        for (const Col& c : cols) {
            head.controls << makeControl(QStringLiteral("lbl") + QString::fromUtf8(c.field), Label, c.left,
                                         1980, c.width, 270, font, Center, QString::fromUtf8(c.caption));
            detail.controls << makeControl(QStringLiteral("txt") + QString::fromUtf8(c.field), Field, c.left,
                                           75, c.width, 270, font, c.align);
            if (c.align == Right)
                foot.controls << makeControl(QStringLiteral("txt") + QString::fromUtf8(c.field) + u'1', Field,
                                             c.left, 90, c.width, 270, font, Right);
        }
        sections() << head << detail << foot;
        const BoundQuery q = TurnoverSummaryQuery(filter);
        setQuery(q.sql, q.args);
    }

protected:
    void reportStart() override {
        page.landscape = false;
        page.setMargins(400, 400, 200, 500);
        pageNumber_ = rows_ = 0;
        net_ = tax_ = total_ = core::Exact();
    }

    // Detail adds to the totals, and GroupFooter1 prints and then clears them, so the footer has
    // to be formatted after all rows of its section.
    void format(Section& s) override {
        if (s.name == u"GroupHeader1") {
            s[QStringLiteral("txt公司名稱")].text = company_;
            s[QStringLiteral("txt頁次")].text = QString::number(++pageNumber_);
            s[QStringLiteral("txt印表日期")].text = core::TodayRocSlashed();
            s[QStringLiteral("txt日期1")].text = from_;
            s[QStringLiteral("txt日期2")].text = to_;
            if (perPeriod_)
                s[QStringLiteral("txt發票月份")].text = value(QStringLiteral("發票月份")).toString();
        } else if (s.name == u"Detail") {
            for (const char* f : {"客戶代號", "客戶簡稱", "客戶統編", "電話1"})
                s[QStringLiteral("txt") + QString::fromUtf8(f)].text =
                    value(QString::fromUtf8(f)).toString().trimmed();
            const core::Exact net = core::Exact::stored(value(QStringLiteral("合計"))),
                              tax = core::Exact::stored(value(QStringLiteral("稅額"))),
                              total = core::Exact::stored(value(QStringLiteral("總計")));
            s[QStringLiteral("txt合計")].text = wholeNumber(net);
            s[QStringLiteral("txt稅額")].text = wholeNumber(tax);
            s[QStringLiteral("txt總計")].text = wholeNumber(total);
            ++rows_;
            net_ += net, tax_ += tax, total_ += total;
        } else if (s.name == u"GroupFooter1") {
            s[QStringLiteral("txt筆數")].text = QString::number(rows_) + QStringLiteral("件");
            s[QStringLiteral("txt合計1")].text = wholeNumber(net_);
            s[QStringLiteral("txt稅額1")].text = wholeNumber(tax_);
            s[QStringLiteral("txt總計1")].text = wholeNumber(total_);
            // The page number is left alone here and so runs on through all sections, while the
            // count and sums start again.
            rows_ = 0; // each section counts its own lines
            net_ = tax_ = total_ = core::Exact();
        }
    }

private:
    bool perPeriod_;
    QString company_, from_, to_;
    int pageNumber_ = 0, rows_ = 0;
    core::Exact net_, tax_, total_; // on the digits
};

} // namespace

// An empty upper date becomes a value of nines in the shape of the column compared: without dashes
// for periods, with dashes for dates. The list layout prints this result too, so an open range
// shows the nines in its heading.
QString InvoiceListFilter::upperDate() const {
    const QString t = to.trimmed();
    return !t.isEmpty() ? t : monthly ? QStringLiteral("9999999") : QStringLiteral("999-99-99");
}
QString InvoiceListFilter::upperNumber() const {
    return numberTo.trimmed().isEmpty() ? kOpenNumber : numberTo.trimmed();
}
QString InvoiceListFilter::upperCustomer() const {
    return customerTo.trimmed().isEmpty() ? kOpenNumber : customerTo.trimmed();
}

// Builds the selection shared by the list and its row count. The SQL text is put together from
// fixed pieces only; everything entered by the user travels in args, whose order (dates, numbers,
// customers) must match the question marks.
BoundQuery InvoiceListQuery(const InvoiceListFilter& f) {
    const QString dateColumn =
        f.monthly ? QStringLiteral(R"(i."發票月份")") : QStringLiteral(R"(i."建檔日期")");
    QString sql = QStringLiteral(
        R"(SELECT i."發票號碼", i."建檔日期", i."發票月份", c."客戶簡稱", i."統一編號", i."合計",
                                           i."稅額", i."總計", i."課稅別", i."作廢", i."備註1")");
    if (f.withItems) sql += QStringLiteral(R"(, d."發票品名")");
    // Inner joins: an invoice appears only if its customer record exists and, with items, only if
    // it has at least one line.
    sql += QStringLiteral(R"( FROM "發票列印作業" i JOIN "客戶資料" c ON c."客戶代號" = i."客戶代號")");
    if (f.withItems) sql += QStringLiteral(R"( JOIN "發票明細" d ON d."發票號碼" = i."發票號碼")");
    sql +=
        QStringLiteral(
            R"( WHERE %1 BETWEEN ? AND ? AND i."發票號碼" BETWEEN ? AND ? AND i."客戶代號" BETWEEN ? AND ?)")
            .arg(dateColumn);
    // Keeps only rows marked exactly N, which also drops a null mark. With includeVoid there is no
    // condition on the mark.
    if (!f.includeVoid) sql += QStringLiteral(R"( AND i."作廢" = 'N')");
    // The invoice number comes last in both orders, and the line sequence is appended after it.
    // The item layouts rely on this: they compare a number only with the one before, so an invoice
    // whose rows were split up would be counted twice.
    sql += f.byCustomer ? QStringLiteral(R"( ORDER BY i."客戶代號", i."發票月份", i."發票號碼")")
                        : QStringLiteral(R"( ORDER BY i."發票月份", i."發票號碼")");
    if (f.withItems) sql += QStringLiteral(R"(, d."序")");
    return {sql,
            {core::BoundText(f.from), f.upperDate(), core::BoundText(f.numberFrom), f.upperNumber(),
             core::BoundText(f.customerFrom), f.upperCustomer()}};
}

// Counts the rows the list would print by wrapping its own query, so the two cannot drift apart.
// With items this is the number of invoice lines, not of invoices.
int InvoiceListRowCount(const InvoiceListFilter& filter) {
    const BoundQuery q = InvoiceListQuery(filter);
    return db::scalar(QStringLiteral("SELECT COUNT(*) FROM (%1) n").arg(q.sql), q.args).toInt();
}

// Variant 0 has no suffix; the others append their number, so items and remark together give
// rpt依單號排發票明細3.
QString InvoiceListLayoutName(const InvoiceListFilter& filter) {
    const int v = listVariant(filter);
    return QStringLiteral("rpt依單號排發票明細") + (v ? QString::number(v) : QString());
}

QString InvoiceListTitle(const InvoiceListFilter& filter) {
    return filter.monthly ? QStringLiteral("發票月報明細") : QStringLiteral("發票日報明細");
}

std::unique_ptr<report::Report> MakeInvoiceListLayout(const InvoiceListFilter& filter,
                                                      const QString& companyName) {
    return std::make_unique<InvoiceListLayout>(filter, companyName);
}

// Replaces the work table's contents with the non-void invoices of the date range, then merges
// sub-customers if asked. Emptying, loading and merging share one transaction. The dates are bound
// without the nines the lists use for an empty upper bound.
int FillTurnover(const TurnoverFilter& filter) {
    db::Transaction tx;
    const QString work = db::workTable(QStringLiteral("發票列印作業_tmp"));
    db::exec(QStringLiteral("DELETE FROM %1").arg(work));
    db::exec(QStringLiteral(R"(INSERT INTO %1 ("客戶代號", "客戶統編", "合計", "稅額", "總計", "發票月份")
                               SELECT "客戶代號", "統一編號", "合計", "稅額", "總計", "發票月份" FROM "發票列印作業"
                               WHERE "作廢" = 'N' AND "建檔日期" >= ? AND "建檔日期" <= ?)")
                 .arg(work),
             {core::BoundText(filter.from), core::BoundText(filter.to)});
    if (filter.rollUp) {
        // The codes are collected before any update, because the updates change the very column
        // this query selects on. In the pattern no digit follows a percent sign, so QString::arg
        // replaces only %1.
        QStringList subCodes;
        QSqlQuery q = db::exec(
            QStringLiteral(
                R"(SELECT DISTINCT "客戶代號" FROM %1 WHERE "客戶代號" LIKE '%-%' ORDER BY "客戶代號")")
                .arg(work));
        while (q.next())
            subCodes << db::text(q, 0);
        for (const QString& sub : std::as_const(subCodes)) {
            // Everything before the first dash: "C01-2" and "C01-2-3" both give "C01".
            const QString main = sub.section(u'-', 0, 0);
            // A sub-customer is merged only if its main code already has rows in the work table
            // and a customer record. If C01-2 has invoices in the range but C01 has none, C01-2
            // keeps its own line. Since a merge never introduces a new main code, the order of the
            // loop does not affect the result.
            const bool mainInRange =
                db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM %1 WHERE "客戶代號" = ?)").arg(work),
                           {main})
                    .toInt() > 0;
            const bool mainKnown =
                db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "客戶資料" WHERE "客戶代號" = ?)"), {main})
                    .toInt() > 0;
            if (mainInRange && mainKnown)
                db::exec(QStringLiteral(R"(UPDATE %1 SET "客戶代號" = ? WHERE "客戶代號" = ?)").arg(work),
                         {main, sub});
        }
    }
    tx.commit();
    // Counts the grouped rows after merging, so the result is the number of lines on the report
    // and 0 when nothing falls in the range.
    const BoundQuery s = TurnoverSummaryQuery(filter);
    return db::scalar(QStringLiteral("SELECT COUNT(*) FROM (%1) n").arg(s.sql), s.args).toInt();
}

// Sums the work table per customer and, if asked, per period. It has no arguments because the date
// range was already applied by FillTurnover. Only the customer code is changed by a merge, so
// invoices with different 客戶統編 values remain separate rows under one code.
BoundQuery TurnoverSummaryQuery(const TurnoverFilter& filter) {
    const QString work = db::workTable(QStringLiteral("發票列印作業_tmp"));
    const QString period = filter.perPeriod ? QStringLiteral(R"(, t."發票月份")") : QString();
    // The period has to lead the order so that each section's rows are adjacent; sorting by total
    // then ranks customers within their period. The customer code settles equal totals, which
    // keeps the order stable between runs.
    const QString order = (filter.perPeriod ? QStringLiteral(R"(t."發票月份", )") : QString()) +
                          (filter.byTotal ? QStringLiteral(R"(SUM(t."總計") DESC, t."客戶代號")")
                                          : QStringLiteral(R"(t."客戶代號")"));
    // The period goes into both the column list and the GROUP BY through the same %2, as SQL
    // requires a plain selected column to be grouped. When it is empty, a customer's invoices from
    // several periods fall into one row.
    return {QStringLiteral(R"(SELECT t."客戶代號", t."客戶統編", c."客戶簡稱", c."統一編號", c."電話1",
                                     SUM(t."合計") AS "合計", SUM(t."稅額") AS "稅額", SUM(t."總計") AS "總計"%2
                              FROM %1 t JOIN "客戶資料" c ON c."客戶代號" = t."客戶代號"
                              GROUP BY t."客戶代號", t."客戶統編", c."客戶簡稱", c."統一編號", c."電話1"%2
                              ORDER BY %3)")
                .arg(work, period, order),
            {}};
}

std::unique_ptr<report::Report> MakeTurnoverLayout(const TurnoverFilter& filter, const QString& companyName) {
    return std::make_unique<TurnoverLayout>(filter, companyName);
}

} // namespace invoices
