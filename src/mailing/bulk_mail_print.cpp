/*
 * Supplies the mailing reports with their layout, their SQL text and their registration numbers.
 * The settings' codes and the pressed button decide the layout, and the SQL joins this station's
 * work table to the customer or vendor master. The count wraps that same SQL, so it agrees with
 * the rows a report reads.
 */
#include "mailing/bulk_mail_print.h"

#include "db/db.h"
#include "db/schema.h"

namespace mailing {

QString MailLayoutName(MailLayout layout) {
    switch (layout) {
    case MailLayout::VerticalEnvelope: return QStringLiteral("rpt直式信封");
    case MailLayout::HorizontalEnvelope: return QStringLiteral("rpt橫式信封");
    case MailLayout::VerticalEnvelopeXp: return QStringLiteral("rpt直式信封_xp");
    case MailLayout::HorizontalEnvelopeXp: return QStringLiteral("rpt橫式信封_xp");
    case MailLayout::VerticalLabel: return QStringLiteral("rpt標籤_直印");
    case MailLayout::HorizontalLabel: return QStringLiteral("rpt標籤_橫印");
    case MailLayout::VerticalLabelA4: return QStringLiteral("rpt標籤_直印A4");
    case MailLayout::HorizontalLabelA4: return QStringLiteral("rpt標籤_橫印A4");
    case MailLayout::VerticalLabelXp: return QStringLiteral("rpt標籤_直印xp");
    case MailLayout::HorizontalLabelXp: return QStringLiteral("rpt標籤_橫印xp");
    case MailLayout::ListXp: return QStringLiteral("rpt大宗郵件明細_xp");
    case MailLayout::List: return QStringLiteral("rpt大宗郵件明細");
    }
    return {};
}

// For labels the A4 code is tested before the system code: 印表機型號 "4" with 作業系統 "3" gives the A4
// form, not the _xp one. Envelopes look at 信封 alone, and the list ignores the settings.
MailLayout ChooseMailLayout(MailPrintKind kind, const MailPrintSettings& s) {
    const bool cutEnvelope = s.信封 == u"2", a4 = s.印表機型號 == u"4", xp = s.作業系統 == u"3";
    switch (kind) {
    case MailPrintKind::VerticalEnvelope:
        return cutEnvelope ? MailLayout::VerticalEnvelopeXp : MailLayout::VerticalEnvelope;
    case MailPrintKind::HorizontalEnvelope:
        return cutEnvelope ? MailLayout::HorizontalEnvelopeXp : MailLayout::HorizontalEnvelope;
    case MailPrintKind::VerticalLabel:
        return a4 ? MailLayout::VerticalLabelA4 : xp ? MailLayout::VerticalLabelXp : MailLayout::VerticalLabel;
    case MailPrintKind::HorizontalLabel:
        return a4 ? MailLayout::HorizontalLabelA4 : xp ? MailLayout::HorizontalLabelXp : MailLayout::HorizontalLabel;
    case MailPrintKind::List: return MailLayout::ListXp;
    }
    return MailLayout::ListXp;
}

MailPrintSettings PrintSettingsOrDefaults() {
    // The three texts fill MailPrintSettings in the order of its members, so reordering those
    // members changes the defaults.
    return ReadMailPrintSettings().value_or(MailPrintSettings{QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("1")});
}

// The inner join drops list codes that have no master record. 聯絡人 comes from the saved list, the
// other addressee columns from the master.
QString MailingRecordSql(MailParty party, bool addressOrder) {
    const QString list = db::workTable(QStringLiteral("大宗郵件"));
    if (party == MailParty::Customer)
        return QStringLiteral(R"(
            SELECT l."客戶代號", c."客戶簡稱", c."客戶全銜", c."郵遞區號", c."通訊地址", l."聯絡人"
            FROM "客戶資料" c JOIN %1 l ON c."客戶代號" = l."客戶代號"
            ORDER BY %2)")
            .arg(list, addressOrder ? QStringLiteral(R"(c."郵遞區號", c."通訊地址")") : QStringLiteral(R"(l."客戶代號")"));
    // For vendors the list's 客戶代號 column holds the vendor code. The aliases let the reports bind
    // the same column names for either party.
    return QStringLiteral(R"(
        SELECT l."客戶代號", v."廠商簡稱" AS "客戶簡稱", v."廠商全銜" AS "客戶全銜", v."郵遞區號", v."通訊地址",
               l."聯絡人"
        FROM "廠商資料" v JOIN %1 l ON v."廠商代號" = l."客戶代號"
        ORDER BY %2)")
        .arg(list, addressOrder ? QStringLiteral(R"(v."通訊地址")") : QStringLiteral(R"(l."客戶代號")"));
}

int CountMailingRecords(MailParty party) {
    // Order cannot change a count, so the simpler code order is asked for.
    return db::scalar(QStringLiteral("SELECT COUNT(*) FROM (%1) m").arg(MailingRecordSql(party, false))).toInt();
}

// Example: start "0998", row 5 adds 4 and gives "1002"; start "98", row 5 outgrows its width and
// gives "102".
QString RegistrationNumber(const QString& start, qint64 row) {
    if (start.isEmpty()) return {};
    QString digits;
    for (QChar c : start) {
        // isDigit() also accepts digits outside ASCII, such as full-width ones; the second test
        // ends the number there.
        if (!c.isDigit() || c.unicode() > 0x7f) break;
        digits += c;
    }
    // Decimal addition on the digits, so that no length of number loses its tail.
    QString sum = digits.isEmpty() ? QStringLiteral("0") : digits;
    // carry starts as the whole amount to add, not one digit. Each step keeps the last digit of
    // the sum and passes the rest left: 8 + 4 writes 2 and carries 1.
    qint64 carry = row - 1;
    for (int i = sum.size() - 1; i >= 0 && carry > 0; --i) {
        const qint64 d = sum[i].digitValue() + carry;
        sum[i] = QChar(u'0' + int(d % 10));
        carry = d / 10;
    }
    // What is left after the first digit goes in front, however many digits it has.
    if (carry > 0) sum.prepend(QString::number(carry));
    while (sum.size() > 1 && sum.startsWith(u'0') && sum.size() > start.size())
        sum.remove(0, 1);
    return sum.rightJustified(start.size(), u'0');
}

} // namespace mailing
