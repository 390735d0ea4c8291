// The transfer-voucher journal every money-carrying document posts into, and
// the work table its prints are laid out from.

#include "accounting/schema.h"

namespace accounting {

void registerVoucherTables(db::SchemaRegistry& registry) {
    // Two stations drawing the same voucher ID meet the primary key. 單號 is the
    // posting key by which a document finds and replaces its automatic voucher.
    registry.table(QStringLiteral("轉帳傳票作業"), QStringLiteral(R"sql(CREATE TABLE "轉帳傳票作業" (
        "ID" TEXT PRIMARY KEY,
        "DATE" TEXT,
        "單號" TEXT,
        "審單" TEXT
    ))sql"));
    registry.index(QStringLiteral(R"sql(CREATE INDEX "ix_轉帳傳票作業_DATE" ON "轉帳傳票作業" ("DATE"))sql"));
    registry.index(QStringLiteral(R"sql(CREATE INDEX "ix_轉帳傳票作業_單號" ON "轉帳傳票作業" ("單號"))sql"));
    registry.notCarrier({}, QStringLiteral("轉帳傳票作業"),
                        QStringLiteral("the posting key: the number of whichever document posted it"),
                        QStringLiteral("單號"));

    // Lines: the entry form loads the first ten columns straight into its grid,
    // so they stay first and in this order. Amounts are decimal texts.
    registry.table(QStringLiteral("轉帳傳票作業明細"), QStringLiteral(R"sql(CREATE TABLE "轉帳傳票作業明細" (
        "借方代號" TEXT,
        "借方科目" TEXT,
        "借方金額" TEXT,
        "借方單號" TEXT,
        "說明" TEXT,
        "貸方代號" TEXT,
        "貸方科目" TEXT,
        "貸方金額" TEXT,
        "貸方單號" TEXT,
        "貸方說明" TEXT,
        "ID" TEXT,
        "NO" INTEGER
    ))sql"));
    registry.index(QStringLiteral(
        R"sql(CREATE INDEX "ix_轉帳傳票作業明細_ID_NO" ON "轉帳傳票作業明細" ("ID", "NO"))sql"));
    registry.documentKey(QStringLiteral("轉帳傳票作業"), QStringLiteral("ID"), QStringLiteral("傳票"),
                         {QStringLiteral("轉帳傳票作業明細")});
    // Ledgers and account code changes look lines up by account.
    registry.index(QStringLiteral(
        R"sql(CREATE INDEX "ix_轉帳傳票作業明細_借方代號" ON "轉帳傳票作業明細" ("借方代號"))sql"));
    registry.index(QStringLiteral(
        R"sql(CREATE INDEX "ix_轉帳傳票作業明細_貸方代號" ON "轉帳傳票作業明細" ("貸方代號"))sql"));
    // A document's renumbering finds its lines by the key they refer to (version 7;
    // IF NOT EXISTS, as an upgrade may meet them made already).
    registry.index(
        QStringLiteral(
            R"sql(CREATE INDEX IF NOT EXISTS "ix_轉帳傳票作業明細_借方單號" ON "轉帳傳票作業明細" ("借方單號"))sql"),
        7);
    registry.index(
        QStringLiteral(
            R"sql(CREATE INDEX IF NOT EXISTS "ix_轉帳傳票作業明細_貸方單號" ON "轉帳傳票作業明細" ("貸方單號"))sql"),
        7);

    // Voucher print rows, emptied and refilled by every voucher print (the cash
    // vouchers' too); one per station so two prints never mix.
    registry.workTable(QStringLiteral("傳票報表"), QStringLiteral(R"sql(CREATE TABLE "傳票報表" (
        "傳票號碼" TEXT,
        "序" INTEGER,
        "會計科目" TEXT,
        "科目名稱" TEXT,
        "摘要" TEXT,
        "借方金額" TEXT,
        "貸方金額" TEXT
    ))sql"));
}

} // namespace accounting
