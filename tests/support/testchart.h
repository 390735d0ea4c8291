#pragma once
// A small chart of accounts for tests that post vouchers: the account classes
// and every account the automatic postings name (orders, receipts, payments,
// purchases, pay runs, cheque cashing), plus the two equity accounts the
// statements print under. Header only, so any test area can load it.

#include "db/db.h"

namespace testsupport {

inline void loadTestChart() {
    struct Row {
        const char *code, *name, *classCode, *side;
    };
    static const Row classes[] = {
        {"11", "流動資產", nullptr, nullptr}, {"21", "流動負債", nullptr, nullptr},
        {"32", "保留盈餘", nullptr, nullptr}, {"41", "營業收入", nullptr, nullptr},
        {"51", "營業成本", nullptr, nullptr}, {"61", "營業費用", nullptr, nullptr},
    };
    static const Row accounts[] = {
        {"1101", "現金", "11", "借方"},     {"1102", "銀行存款", "11", "借方"},
        {"1201", "應收帳款", "11", "借方"}, {"1202", "應收票據", "11", "借方"},
        {"1301", "進項稅額", "11", "借方"}, {"2201", "應付帳款", "21", "貸方"},
        {"2203", "應付票據", "21", "貸方"}, {"2301", "銷項稅額", "21", "貸方"},
        {"3211", "累積盈虧", "32", "貸方"}, {"3213", "本期損益", "32", "貸方"},
        {"4101", "銷貨收入", "41", "貸方"}, {"4102", "銷貨退回折讓", "41", "借方"},
        {"5201", "進貨", "51", "借方"},     {"5202", "進貨退出折讓", "51", "貸方"},
        {"6201", "薪資", "61", "借方"},
    };
    // A new database holds the default chart; tests post against this one alone.
    db::Transaction tx;
    db::exec(QStringLiteral(R"(DELETE FROM "會計科目資料")"));
    db::exec(QStringLiteral(R"(DELETE FROM "科目分類資料")"));
    for (const Row& c : classes)
        db::exec(QStringLiteral(R"(INSERT INTO "科目分類資料" ("分類代號", "分類說明") VALUES (?, ?))"),
                 {QString::fromUtf8(c.code), QString::fromUtf8(c.name)});
    for (const Row& a : accounts) {
        const QString classCode = QString::fromUtf8(a.classCode);
        const QVariant className = db::scalar(
            QStringLiteral(R"(SELECT "分類說明" FROM "科目分類資料" WHERE "分類代號" = ?)"), {classCode});
        db::exec(QStringLiteral(
                     R"(INSERT INTO "會計科目資料" ("會計科目", "科目名稱", "分類代號", "科目分類", "借貸")
                                   VALUES (?, ?, ?, ?, ?))"),
                 {QString::fromUtf8(a.code), QString::fromUtf8(a.name), classCode, className,
                  QString::fromUtf8(a.side)});
    }
    tx.commit();
}

} // namespace testsupport
