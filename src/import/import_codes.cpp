/*
 * Works out the code for an imported row that has none. The numbering lock is taken first, then
 * customers and vendors are looked up by telephone and fax, and a hit ends the search. Otherwise
 * the code that sorts last is read and stepped up by one, and the result is raised to the next
 * numeric serial when that is higher. A last check refuses a code already held.
 */
#include "import/import_codes.h"

#include "core/money.h"
#include "db/db.h"
#include "db/numbering.h"

#include <cmath>

namespace import_ {

namespace {

struct CodeTable {
    QString table, column;
    bool looksUpNumbers;
};

// Staff codes are assigned without the telephone and fax lookup.
CodeTable codeTableOf(Master m) {
    switch (m) {
    case Master::Customer:
        return {QStringLiteral("客戶資料"), QStringLiteral("客戶代號"), true};
    case Master::Vendor:
        return {QStringLiteral("廠商資料"), QStringLiteral("廠商代號"), true};
    case Master::Staff:
        break;
    }
    return {QStringLiteral("業務資料"), QStringLiteral("業務員代號"), false};
}

// Counts ASCII digits alone, so a full-width digit stays part of the prefix.
qsizetype firstDigit(const QString& code) {
    for (qsizetype i = 0; i < code.size(); ++i)
        if (code[i] >= u'0' && code[i] <= u'9') return i;
    return -1;
}

// Compares two digit strings as numbers.
bool numericallyBelow(const QString& a, const QString& b) {
    auto stripped = [](const QString& s) {
        qsizetype i = 0;
        while (i + 1 < s.size() && s[i] == u'0') ++i;
        return s.mid(i);
    };
    // With leading zeros gone, the longer string is the larger number, and equal lengths compare
    // as text. So 0099 is below 100 (two digits against three), and no length can overflow.
    const QString x = stripped(a), y = stripped(b);
    return x.size() != y.size() ? x.size() < y.size() : x < y;
}

bool held(const CodeTable& t, const QString& column, const QString& value) {
    return db::scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1").arg(db::ident(t.table), db::ident(column)),
                      {value})
        .isValid();
}

} // namespace

QString CodeSuccessor(const QString& last) {
    const qsizetype at = firstDigit(last);
    if (at < 0) return {};
    const QString tail = last.mid(at);
    const double next = std::round(core::LeadingNumber(tail) + 1);
    // The padding never cuts: A099 gives A100, and A99 grows to A100. The width is that of the
    // whole tail, so A12B gives A013.
    return last.left(at) + QString::number(next, 'f', 0).rightJustified(tail.size(), u'0');
}

AssignedCode AssignImportCode(Master master, const QString& phone, const QString& fax) {
    const CodeTable t = codeTableOf(master);
    // The prefix is known only after the last code is read.
    db::LockSerials(t.table, t.column);
    if (t.looksUpNumbers) {
        // Blank numbers are not looked up, or one stored blank would match every row without a
        // telephone.
        const QString p = phone.trimmed(), f = fax.trimmed();
        if ((!p.isEmpty() && held(t, QStringLiteral("電話1"), p)) ||
            (!f.isEmpty() && held(t, QStringLiteral("傳真號碼"), f)))
            return {{}, {}, true};
    }
    const QVariant lastCode = db::scalar(
        QStringLiteral("SELECT %2 FROM %1 ORDER BY %2 DESC LIMIT 1").arg(db::ident(t.table), db::ident(t.column)));
    // An empty master starts its numbering here.
    if (!lastCode.isValid()) return {QStringLiteral("00001"), {}, false};
    const QString last = lastCode.toString();
    QString code = CodeSuccessor(last);
    if (code.isEmpty()) return {{}, QStringLiteral("最後的代號 %1 沒有數字, 無法編號").arg(last), false};

    // A numeric serial above the text-order last one (100 after 99) wins.
    const qsizetype at = firstDigit(last);
    // With 99 and 100 on file, text order puts 99 last and the successor is 100, which is taken. A
    // serial of 101 is numerically above it and replaces it.
    db::SerialRule rule;
    rule.table = t.table;
    rule.column = t.column;
    rule.prefix = last.left(at);
    rule.width = int(last.size() - at);
    rule.grows = true;
    const QString serial = db::NextSerial(rule);
    if (numericallyBelow(code.mid(at), serial.mid(at))) {
        // The serial's number, at the last code's width.
        QString digits = serial.mid(at);
        while (digits.size() > 1 && digits.startsWith(u'0'))
            digits.remove(0, 1);
        code = rule.prefix + digits.rightJustified(rule.width, u'0');
    }
    if (held(t, t.column, code)) return {{}, QStringLiteral("新代號 %1 已存在").arg(code), false};
    return {code, {}, false};
}

} // namespace import_
