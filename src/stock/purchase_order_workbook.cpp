// The purchase-order workbook: each block of lines on a 41-row page under an eight-row
// header block, a four-row footer block under the block's last line.

#include "stock/purchase_print_reports.h"

#include "core/money.h"
#include "core/text.h"
#include "db/db.h"
#include "office/workbook.h"
#include "report/format.h"

#include <QRegularExpression>

namespace stock::purchases {

namespace {

// Rows that one printed page takes up on the sheet. newPage() steps by exactly this much, so
// headers start at rows 1, 42, 83 and so on, and 33 rows remain under each for lines and footer.
constexpr int kPageRows = 41;
constexpr int kHeaderRows = 8;

// The fields of the purchase whose page is being written.
struct PageFields {
    QString number, date, vendorLine, taxId, contact, phone, fax, address, invoice, buyer;
    QString amount, tax, total, remark;
};

// QStringList::value gives an empty string for a column past the end, so a short row yields empty
// fields.
PageFields fieldsOf(const QStringList& row) {
    PageFields f;
    f.number = row.value(kPoNumber);
    f.date = row.value(kPoDate);
    f.vendorLine = (row.value(kPoVendor) + QStringLiteral("  ") + row.value(kPoVendorName)).trimmed();
    f.taxId = row.value(kPoTaxId);
    f.contact = row.value(kPoContact);
    f.phone = row.value(kPoPhone);
    f.fax = row.value(kPoFax);
    const QString postcode = row.value(kPoPostcode).trimmed();
    const QString address = row.value(kPoAddress).trimmed();
    // Without a postcode the address gets no leading space; a postcode without an address stands
    // alone.
    f.address = postcode.isEmpty() ? address : (postcode + u' ' + address).trimmed();
    f.invoice = row.value(kPoInvoice);
    f.buyer = row.value(kPoBuyer);
    f.amount = row.value(kPoTotal);
    f.tax = row.value(kPoTax);
    f.total = row.value(kPoGrandTotal);
    f.remark = row.value(kPoRemark);
    return f;
}

// Decides whether a row counts towards the footer's item count and quantity. The unit is not
// looked at, so a row holding only a unit is still blank.
bool isBlankLine(const QStringList& row) {
    for (int c : {kPoCode, kPoName, kPoQuantity, kPoPrice, kPoAmount})
        if (!row.value(c).trimmed().isEmpty()) return false;
    return true;
}

class OrderSheet {
    enum Column { A, B, C, D, E, F, G, H, I };

public:
    explicit OrderSheet(office::Sheet& s, const PurchaseLetterhead& l) : s_(s), l_(l) {
        // One width for each column from A to I. The loop indexes this array with the enum, so a
        // column added there needs a width here.
        const double widths[] = {10, 6, 11, 11, 11, 10, 10, 10, 10};
        office::Style look;
        look.valign = office::VAlign::Center;
        for (int c = A; c <= I; ++c)
            s_.setColumnWidth(c, c, widths[c], look);
        s_.setDefaultRowHeight(20);
    }

    // Rows are 1-based as the page model counts them.
    void header(int top, const PageFields& f) {
        // Callers count rows from 1, the sheet from 0: on the second page top is 42, h0 is 41 and
        // h7 is 48.
        const int h0 = top - 1; // 0-based
        struct Title {
            double height;
            const char* font;
            double size;
            QString text;
        } titles[] = {
            {23, "標楷體", 20, l_.name},
            {16.5, "新細明體", 10,
             l_.address + QStringLiteral("　TEL：") + l_.phone + QStringLiteral("　FAX：") + l_.fax},
            {21, "標楷體", 18, QStringLiteral("採  購  單")},
        };
        for (int i = 0; i < 3; ++i) {
            const int r = h0 + i;
            office::FormatMergeCenter(s_, {r, A, r, I});
            s_.setRowHeight(r, titles[i].height);
            s_.format({r, A, r, I}, [&](office::Style& st) {
                st.fontName = QString::fromUtf8(titles[i].font);
                st.fontSize = titles[i].size;
                st.bold = i != 1;
            });
            text(r, A, titles[i].text);
        }
        const int h3 = h0 + 3, h4 = h0 + 4, h5 = h0 + 5, h6 = h0 + 6, h7 = h0 + 7;
        text(h3, A, QStringLiteral("採購日期："));
        text(h3, B, report::formatValue(f.date, QStringLiteral("###/##/##")));
        // Without a buyer the caption is left out too, unlike the invoice caption below, which is
        // written even when the number is empty.
        if (!f.buyer.isEmpty()) text(h3, D, QStringLiteral("採購人員：") + f.buyer);
        text(h3, G, QStringLiteral("入庫單號："));
        text(h3, H, f.number);
        text(h4, A, QStringLiteral("廠商名稱："));
        text(h4, B, f.vendorLine);
        text(h4, G, QStringLiteral("統一編號："));
        text(h4, H, f.taxId);
        text(h5, A, QStringLiteral("廠商地址："));
        text(h5, B, f.address);
        text(h5, G, QStringLiteral("聯絡電話："));
        text(h5, H, f.phone);
        text(h6, A, QStringLiteral("聯  絡  人："));
        text(h6, B, f.contact);
        text(h6, D, QStringLiteral("發票號碼：") + f.invoice);
        text(h6, G, QStringLiteral("傳真號碼："));
        text(h6, H, f.fax);

        office::FormatMergeCenter(s_, {h7, A, h7, B});
        office::FormatMergeCenter(s_, {h7, C, h7, E});
        office::FormatCenter(s_, {h7, A, h7, I});
        const std::pair<int, const char*> captions[] = {
            {A, "物 料 代 號"}, {C, "物 料 名 稱"}, {F, "數　量"}, {G, "單位"}, {H, "單　價"}, {I, "金　額"}};
        for (const auto& [col, caption] : captions)
            text(h7, col, QString::fromUtf8(caption));
        // B, D and E get no rule, because the code caption spans A to B and the name caption C to
        // E. line() rules the same columns, so the two must change together.
        for (int col : {C, F, G, H, I})
            style(h7, col).left = office::Thin;

        // This medium line is the top edge of the frame. sides() carries the frame down, and
        // footer() closes it under its third row.
        bottom(h3, office::Medium);
        for (int r : {h4, h5, h6, h7})
            sides(r);
        bottom(h6, office::Thin);
        bottom(h7, office::Thin);
    }

    // One line row (1-based sheet row); `closesBlock` draws the line under it.
    void line(int row, const QStringList& r, bool closesBlock) {
        const int n = row - 1;
        // Code and name are not merged over their columns here, so B, D and E must stay empty for
        // a long text to run on into them.
        text(n, A, r.value(kPoCode));
        text(n, C, r.value(kPoName));
        amount(n, F, r.value(kPoQuantity));
        text(n, G, r.value(kPoUnit));
        amount(n, H, r.value(kPoPrice));
        amount(n, I, r.value(kPoAmount));
        if (closesBlock) bottom(n, office::Thin);
        sides(n);
        for (int col : {C, F, G, H, I})
            style(n, col).left = office::Thin;
    }

    // The footer block from `top` (1-based), continuing or closing the purchase.
    void footer(int top, const PageFields& f, bool continues, qint64 lineCount, double quantity) {
        // A top of 19 gives f0 to f3 as 18 to 21, which are sheet rows 19 to 22.
        const int f0 = top - 1, f1 = top, f2 = top + 1, f3 = top + 2;
        s_.format({f0, B, f1, G}, [](office::Style& st) {
            st.align = office::HAlign::Left;
            st.valign = office::VAlign::Top;
            st.wrap = false;
            st.rotation = 0;
            st.shrink = false;
        });
        s_.merge({f0, B, f1, G});
        text(f0, A, QStringLiteral("備　　註："));
        text(f0, B, f.remark);
        sides(f0);
        sides(f1);
        const char* labels[] = {"合　　計", "營  業  稅", "總　　計"};
        const char* marks[] = {"續", "下", "頁"};
        const QString values[] = {f.amount, f.tax, f.total};
        for (int i = 0; i < 3; ++i) {
            const int r = f0 + i;
            office::FormatCenter(s_, {r, H, r, H});
            style(r, H).left = office::Thin;
            text(r, H, QString::fromUtf8(labels[i]));
            style(r, I).left = office::Thin;
            if (continues) {
                text(r, I, QString::fromUtf8(marks[i]));
                office::FormatCenter(s_, {r, I, r, I});
            } else {
                amount(r, I, values[i]);
                office::FormatRight(s_, {r, I, r, I});
            }
        }
        // A continued block leaves both figures open: the counters run on into the next block and
        // are complete only at the closing footer.
        if (continues) {
            text(f2, B, QStringLiteral("產品項次："));
            text(f2, D, QStringLiteral("數量合計："));
        } else {
            text(f2, B, QStringLiteral("產品項次：") + QString::number(lineCount));
            text(f2, D, QStringLiteral("數量合計：") + core::AmountText(quantity));
        }
        for (int r : {f0, f1, f2})
            for (int col : {H, I})
                style(r, col).bottom = office::Thin;
        bottom(f2, office::Medium);
        sides(f2);
        const std::pair<int, const char*> signs[] = {{A, "主　管："}, {D, "複　核："}, {G, "經　辦："}};
        for (const auto& [col, caption] : signs) {
            // The signature row lies below the frame, so it gets no side borders.
            text(f3, col, QString::fromUtf8(caption));
            office::FormatCenter(s_, {f3, col, f3, col});
        }
    }

    void pageSetup() {
        // One centimetre in inches, 1 / 2.54.
        const double cm = 0.393700787401575;
        s_.setMargins(cm, cm, cm, cm);
        s_.setHeaderFooterMargins(0, 0);
    }

private:
    // A touched cell keeps the sheet's vertical centring.
    office::Style& style(int r, int c) {
        office::Style& st = s_.style(r, c);
        // Only Bottom is replaced, so the Top alignment that footer() gives the remark survives
        // when text() and sides() touch those cells.
        if (st.valign == office::VAlign::Bottom) st.valign = office::VAlign::Center;
        return st;
    }
    void text(int r, int c, const QString& t) {
        s_.setText(r, c, t);
        style(r, c);
    }
    // A number shown as FormatAmountText shows it; a text that is no number stays text.
    void amount(int r, int c, const QString& value) {
        const QString shown = core::FormatAmountText(value.trimmed());
        if (shown.isEmpty()) return;
        static const QRegularExpression number(QStringLiteral("^-?[0-9,]+(\\.[0-9]+)?$"));
        // The test is on the formatted text: 1,234.50 and -5 go in as numbers, while 12-A is
        // written as text.
        if (!number.match(shown).hasMatch()) {
            text(r, c, shown);
            return;
        }
        style(r, c);
        s_.setAmountAsShown(r, c, core::LeadingNumber(value));
    }
    void bottom(int r, office::Weight w) {
        for (int c = A; c <= I; ++c)
            style(r, c).bottom = w;
    }
    void sides(int r) {
        style(r, A).left = office::Medium;
        style(r, I).right = office::Medium;
    }

    // Held by reference, so the workbook behind the sheet must outlive this object.
    office::Sheet& s_;
    PurchaseLetterhead l_;
};

} // namespace

// Walks the rows once and returns their number, blank ones included; empty input returns 0 before
// a workbook is set up. The fields change only between blocks, so each purchase has to fill whole
// blocks of linesPerPage rows.
int WritePurchaseOrderWorkbook(const QString& path, const QVector<QStringList>& rows,
                               const PurchasePrintOptions& options) {
    if (rows.isEmpty()) return 0;
    // At least 1, because the block test divides by it.
    const int perBlock = qMax(1, options.linesPerPage);
    office::Workbook book(path);
    OrderSheet sheet(book.addSheet(QStringLiteral("Sheet1")), options.letterhead);

    // Counters as wide as the rows: a long export never stops on an overflow.
    qint64 headerTop = 1; // first row of the current page's header block
    // The last row used on the whole sheet and on the current page. Both start at the end of the
    // header, so the first line lands on row 9.
    qint64 sheetRow = kHeaderRows, pageRow = kHeaderRows;
    PageFields fields = fieldsOf(rows.first());
    qint64 lineCount = 0;
    double quantity = 0;
    QString previous = rows.first().value(kPoNumber);
    sheet.header(int(headerTop), fields);

    auto newPage = [&] {
        headerTop += kPageRows;
        sheet.header(int(headerTop), fields);
        // The difference is the rows of all earlier pages. Leaving page one after ten lines gives
        // 18 - 18 + 41 + 8 = 49, so the next line goes to row 50. pageRow may be reset only after
        // this.
        sheetRow = (sheetRow - pageRow) + kPageRows + kHeaderRows;
        pageRow = kHeaderRows;
    };
    auto footer = [&](bool continues) {
        sheet.footer(int(sheetRow + 1), fields, continues, lineCount, quantity);
        if (!continues) lineCount = 0, quantity = 0;
    };

    for (qint64 record = 1; record <= rows.size(); ++record) {
        const QStringList& row = rows[record - 1];
        // A block that outgrows its page goes on under a repeated header, with no footer in
        // between.
        if (pageRow == kPageRows) newPage();
        // The first test holds back record 1, where the remainder is 0 as well. With ten lines to
        // a block this fires at records 11, 21 and 31.
        if (record > perBlock && (record - 1) % perBlock == 0) {
            // The footer needs the old fields and counters, the header in newPage() the new
            // fields, so this order must stay. The same number on both sides of the boundary means
            // that the purchase continues.
            footer(row.value(kPoNumber) == previous);
            fields = fieldsOf(row);
            newPage();
        }
        ++sheetRow;
        ++pageRow;
        sheet.line(int(sheetRow), row, record % perBlock == 0);
        if (!isBlankLine(row)) {
            ++lineCount;
            quantity += db::val(row.value(kPoQuantity));
        }
        previous = row.value(kPoNumber);
    }
    if (pageRow + 2 > kPageRows) {
        headerTop += kPageRows;
        sheet.header(int(headerTop), fields);
        sheetRow = (sheetRow - pageRow) + kPageRows + kHeaderRows;
    }
    // The loop writes a footer only when another block begins, so the last block gets its closing
    // footer here.
    footer(false);
    sheet.pageSetup();
    book.save();
    return int(rows.size());
}

} // namespace stock::purchases
