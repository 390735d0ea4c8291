/*
 * Holds the text and number rules that tickets and labels share, so the layouts only place the
 * results. Most of these functions take the stored column texts, read numbers from them and return
 * text ready to print. Two of them query the database, for paper stock and a vendor's phone, and
 * turn a database error into an empty result so that printing goes on. RecordSheetFor returns a
 * sheet number for the record sheets instead of text.
 */
#include "orders/work_ticket_rules.h"

#include "core/big5.h"
#include "core/money.h"
#include "core/text.h"
#include "db/db.h"

#include <QLocale>
#include <QSqlQuery>
#include <cmath>

namespace orders::tickets {

namespace {

// The cast drops any fraction, so callers round first. English grouping is fixed whatever the
// system locale: 12345 gives "12,345".
QString ticketWholeNumber(double x) {
    return QLocale(QLocale::English).toString(qint64(x));
}

bool ticketBlank(const QString& s) {
    return s.trimmed().isEmpty();
}

} // namespace

// Reads fixed places: three digits of year, two of month, two of day. toInt drops the padding, so
// month "01" prints as 1, and a blank text prints 0 in all three places.
QString DateInWords(const QString& rocDate) {
    const QString d = rocDate.trimmed();
    return QStringLiteral("%1 年 %2 月 %3 日")
        .arg(d.mid(0, 3).toInt())
        .arg(d.mid(3, 2).toInt())
        .arg(d.mid(5, 2).toInt());
}

// Length is counted in Big5 bytes, two for a Chinese character. Twenty such characters count 40,
// so the name becomes 15 characters, a space and the other 5; the space gives the field a point to
// wrap at.
QString BreakJobName(const QString& name) {
    const QString t = name.trimmed();
    if (core::big5Length(t) <= 30) return t;
    const QString head = core::CutToByteLength(t, 30);
    return head + QStringLiteral(" ") + t.mid(head.size());
}

ReamsSheets PaperInReams(const QString& quantity, const QString& spare) {
    // Halves go to the even neighbour here, as the paper counts of the stock do.
    const double sum = std::nearbyint(core::LeadingNumber(quantity) + core::LeadingNumber(spare));
    // A ream is 500 sheets: 1000 plus 250 spare gives 2 reams and 250 sheets.
    const double reams = std::trunc(sum / 500);
    return {ticketWholeNumber(reams), ticketWholeNumber(sum - reams * 500)};
}

Counts ActualAndSpare(const QString& quantity, const QString& spare, const QString& pieces,
                      const QString& forms) {
    const double perSheet = core::LeadingNumber(pieces);
    const double f = core::LeadingNumber(forms);
    double actual = core::LeadingNumber(quantity) * perSheet;
    double extra = core::LeadingNumber(spare) * perSheet;
    // Quantity 1000 with 2 pieces and 4 forms gives 1000·2/4 = 500. Below 1 the forms are ignored,
    // which also keeps a zero from dividing.
    if (f >= 1) actual /= f, extra /= f;
    return {ticketWholeNumber(core::RoundHalfAway(actual, 0)),
            ticketWholeNumber(core::RoundHalfAway(extra, 0))};
}

// Only the exact text "V" is replaced; other marks print as stored.
QString MarkText(const QString& mark, const QString& word) {
    return mark == u"V" ? word : mark;
}

bool ShowsDownstream(const QString& downstreamVendor) {
    return !ticketBlank(downstreamVendor);
}

// The finished quantity wins over the contract quantity. FinishedQuantityCaption repeats these two
// tests, so change both together.
QString FinishedQuantity(const QString& finished, const QString& contractQty, const QString& contractUnit) {
    if (!finished.trimmed().isEmpty()) return finished.trimmed();
    if (core::LeadingNumber(contractQty) != 0)
        return core::FormatAmountText(contractQty.trimmed()) + QStringLiteral(" ") + contractUnit;
    return {};
}

QString FinishedQuantityCaption(const QString& finished, const QString& contractQty) {
    return !finished.trimmed().isEmpty() || core::LeadingNumber(contractQty) != 0
               ? QStringLiteral("成品數量")
               : QStringLiteral("完工數量");
}

// The first member is false only when phones are switched off; an order with no numbers still
// gives true, with the phone text as it stands.
Phone CustomerPhone(bool printPhones, const QString& phone, const QString& mobile) {
    if (!printPhones) return {false, {}};
    if (!ticketBlank(phone) && !ticketBlank(mobile))
        return {true, phone.trimmed() + QStringLiteral(" ( ") + mobile.trimmed() + QStringLiteral(" )")};
    if (!ticketBlank(mobile)) return {true, mobile.trimmed()};
    return {true, phone};
}

QString CutSizeText(const QString& cutSize) {
    return ticketBlank(cutSize) ? QString() : QStringLiteral("裁切: ") + cutSize.trimmed();
}

QString PlateText(const QString& plate) {
    return plate.isEmpty() ? QString() : QStringLiteral("版號：") + plate;
}

QString TicketHeading(const QString& companyName) {
    return companyName + QStringLiteral("－工作傳票");
}

QString RunUnit(const QString& unit) {
    return ticketBlank(unit) ? QStringLiteral("車") : unit;
}

QString PaperStockText(const QString& category, const QString& name, const QString& size,
                       const QString& weight, const QString& customer) {
    const bool customerPaper = category.trimmed() == u"客戶紙";
    QString sql = QStringLiteral(R"(SELECT "庫存令數", "庫存張數" FROM "紙品資料"
        WHERE "類別" = ? AND "紙品名稱" = ? AND "紙品尺寸" = ? AND "磅數" = ?)");
    QVariantList args{category.trimmed(), name.trimmed(), size.trimmed(), weight.trimmed()};
    if (customerPaper) {
        // Customer's own paper is matched by customer too. The extra argument goes last because
        // its placeholder does.
        sql += QStringLiteral(R"( AND "客戶代號" = ?)");
        args << customer.trimmed();
    }
    try {
        // Several rows may match; the one with the lowest customer code is taken.
        QSqlQuery q = db::exec(sql + QStringLiteral(R"( ORDER BY "客戶代號" LIMIT 1)"), args);
        if (!q.next()) return {};
        const double r = db::val(q.value(0)), s = db::val(q.value(1));
        const QString rt = core::AmountText(r), st = core::AmountText(s);
        // A zero part is left out: 0 and 350 give "350 張", 12 and 350 give "12令 350張", and two
        // zeros give nothing.
        if (r == 0 && s != 0) return st + QStringLiteral(" 張");
        if (r != 0 && s == 0) return rt + QStringLiteral(" 令");
        if (r != 0 && s != 0) return rt + QStringLiteral("令 ") + st + QStringLiteral("張");
        return {};
    } catch (const db::Error&) {
        return {}; // the stock is a hint; the ticket prints without it
    }
}

// An empty result can mean no such vendor, no phone or a failed query. `error`, which may be null,
// is written only on failure and not cleared on success.
QString GetVendorPhone(const QString& shortName, QString* error) {
    try {
        const QVariant v = db::scalar(QStringLiteral(R"(SELECT "電話1" FROM "廠商資料" WHERE "廠商簡稱" = ?
            ORDER BY "廠商代號" LIMIT 1)"),
                                      {shortName});
        return v.toString().trimmed();
    } catch (const db::Error& e) {
        if (error) *error = e.text();
        return {};
    }
}

int RecordSheetFor(const QString& forms) {
    const double t = core::LeadingNumber(forms);
    if (t <= 5) return 1;
    if (t <= 10) return 2;
    // Tested before the formula, which would give 10 for 85 forms, beyond the last sheet. Above 80
    // forms the sheet still has 80 entries.
    if (t > 70) return 9;
    // 25 forms give ceil(2.5) + 1 = 4, the sheet of 30 entries.
    return int(std::ceil(t / 10)) + 1; // (10, 20] → 3 … (60, 70] → 8
}

LabelRunCounts LabelPressRuns(LabelRuns kind, const QString& quantity, const QString& spare,
                              const QString& pieces, const QString& forms) {
    const double perSheet = core::LeadingNumber(pieces);
    double runs = core::LeadingNumber(quantity) * perSheet;
    double extra = core::LeadingNumber(spare) * perSheet;
    // Divided by the number of forms itself, not by its printed "#,##0.000" text.
    const double f = core::LeadingNumber(forms);
    // Quantity 1000 with 2 pieces and 4 forms prints 2,000 for the whole job and 500 per form.
    if (kind == LabelRuns::PerForm && f >= 1) runs /= f, extra /= f;
    return {ticketWholeNumber(core::RoundHalfAway(runs, 0)),
            ticketWholeNumber(core::RoundHalfAway(extra, 0))};
}

QString LabelForms(const QString& forms) {
    const QString shown = QLocale(QLocale::English).toString(core::LeadingNumber(forms), 'f', 3);
    // Compared after rounding to three places, so 1.0004 also prints "1", while 2.5 prints
    // "2.500".
    return shown == u"1.000" ? QStringLiteral("1") : shown;
}

QString LabelFinisher(bool printPhones, const QString& finisher, const QString& phone) {
    // The trim removes the leading space left when the finisher is empty and only the phone
    // prints.
    if (printPhones && !phone.isEmpty())
        return (finisher + QStringLiteral(" ( ") + phone + QStringLiteral(" )")).trimmed();
    return finisher;
}

// Eleven bytes are five Chinese characters and one Latin letter or digit.
bool LabelSizeInLargeType(const QString& size) {
    return core::big5Length(size.trimmed()) <= 11;
}

} // namespace orders::tickets
