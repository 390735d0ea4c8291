#pragma once
// Posting lines for the book tests, written straight into the voucher tables.

#include "accounting/ledger_store.h"
#include "testdb.h"

#include <QStringList>
#include <tuple>

namespace booksfixture {

inline QString accountName(const QString& code) {
    return accounting::AccountByCode(code).value(1);
}

inline void transferVoucher(const QString& id, const QString& date) {
    testsupport::insertRow(QStringLiteral("轉帳傳票作業"), {"ID", "DATE", "單號"}, QStringList{id, date, QString()});
}

// One line of a transfer voucher; an empty code leaves that side empty.
inline void transferLine(const QString& id, int no, const QString& debitCode, const QString& debit,
                         const QString& text, const QString& creditCode, const QString& credit,
                         const QString& creditText) {
    const auto name = [](const QString& code) { return code.isEmpty() ? QString() : accountName(code); };
    testsupport::insertRow(QStringLiteral("轉帳傳票作業明細"),
                           {"ID", "NO", "借方代號", "借方科目", "借方金額", "說明", "貸方代號", "貸方科目",
                            "貸方金額", "貸方說明"},
                           QVariantList{id, no, debitCode, name(debitCode), debit, text, creditCode,
                                        name(creditCode), credit, creditText});
}

// A cash voucher: header and lines (code, amount, text) with 合計 their sum.
inline void cashVoucher(bool receipt, const QString& number, const QString& date,
                        const QList<std::tuple<QString, QString, QString>>& lines) {
    const QString header = receipt ? QStringLiteral("現金收入資料") : QStringLiteral("現金支出資料");
    const QString table = receipt ? QStringLiteral("現金收入明細") : QStringLiteral("現金支出明細");
    double total = 0;
    int seq = 0;
    for (const auto& [code, amount, text] : lines) {
        total += amount.toDouble();
        testsupport::insertRow(table, {"傳票單號", "序", "會計科目", "科目名稱", "金額", "說明"},
                               QVariantList{number, ++seq, code, accountName(code), amount, text});
    }
    testsupport::insertRow(header, {"傳票單號", "異動日期", "合計", "審單"},
                           QStringList{number, date, QString::number(total), QString()});
}

// A two-sided transfer voucher of one line.
inline void transfer(const QString& id, const QString& date, const QString& debitCode, const QString& creditCode,
                     const QString& amount) {
    transferVoucher(id, date);
    transferLine(id, 1, debitCode, amount, QStringLiteral("借"), creditCode, creditCode.isEmpty() ? QString() : amount,
                 QStringLiteral("貸"));
}

} // namespace booksfixture
