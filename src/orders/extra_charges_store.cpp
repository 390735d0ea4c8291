/*
 * Reads, prices and saves an order's two kinds of extra charge lines through one code path, with
 * the differences held in a descriptor per kind. Cells travel as text in the descriptor's column
 * order, so grid, SQL column lists and pricing all depend on that order. Reading also takes a
 * snapshot, which the caller hands back on saving so that changes made in between are noticed. A
 * save checks and totals the lines first, then replaces lines, billing rows, subtotal and voucher
 * in one transaction.
 */
#include "orders/extra_charges_store.h"

#include "core/money.h"
#include "core/text.h"
#include "db/numbering.h"
#include "orders/pricing_store.h"

namespace orders {

namespace {

QString extraNumberText(const QString& typed) {
    return core::AmountText(core::LeadingNumber(typed));
}

// Spaces alone count as blank, a typed "0" does not; a line without cells is blank too.
bool extraLineBlank(const ExtraLine& line) {
    for (const QString& cell : line)
        if (!cell.trimmed().isEmpty()) return false;
    return true;
}

// An unknown heading (index -1) or a line shorter than the grid gives an empty string, since
// value() tolerates an index out of range.
QString extraCell(const ExtraChargesKind& k, const ExtraLine& line, const char* heading) {
    return line.value(ExtraColumnIndex(k, QString::fromUtf8(heading)));
}

} // namespace

// Both descriptors are built once and live until the program ends, so callers may keep the
// reference. Reordering columns changes the meaning of each ExtraLine already built.
const ExtraChargesKind& ExtraChargesOf(ExtraCharges kind) {
    static const ExtraChargesKind receipts{ExtraCharges::Receipts,
                                           QStringLiteral("frm訂單另收1"),
                                           QStringLiteral("另收"),
                                           QStringLiteral("訂單收項"),
                                           QStringLiteral("品名"),
                                           QStringLiteral("另收小計1"),
                                           QStringLiteral("收項"),
                                           QStringLiteral("3"),
                                           QStringLiteral("另收"),
                                           QStringLiteral(",另收"),
                                           {{QStringLiteral("內容"), 100, -1, -1, false, false},
                                            {QStringLiteral("數量"), 10, -1, 2, false, true},
                                            {QStringLiteral("單位"), 4, -1, -1, false, false},
                                            {QStringLiteral("單價"), 10, 4, 3, false, true},
                                            {QStringLiteral("小計"), 10, 7, 0, false, false}}};
    // The names cross over: 另收 is this kind's billing category but the other kind's caption, and
    // the other kind's category is 收項. Billing rows must therefore be matched by category, not
    // caption.
    static const ExtraChargesKind rotary{ExtraCharges::Rotary,
                                         QStringLiteral("frm訂單另收2"),
                                         QStringLiteral("輪轉台.小數台"),
                                         QStringLiteral("訂單另收"),
                                         QStringLiteral("內容"),
                                         QStringLiteral("另收小計2"),
                                         QStringLiteral("另收"),
                                         QStringLiteral("2"),
                                         QStringLiteral("輪轉"),
                                         QStringLiteral(",輪轉台"),
                                         {{QStringLiteral("內容"), 100, -1, -1, false, false},
                                          {QStringLiteral("正色"), 3, 4, 1, true, true},
                                          {QStringLiteral("反色"), 3, 4, 1, true, true},
                                          {QStringLiteral("台數"), 6, 4, 2, false, true},
                                          {QStringLiteral("數量"), 10, -1, 2, false, true},
                                          {QStringLiteral("單位"), 4, -1, -1, false, true},
                                          {QStringLiteral("單價"), 10, 4, 3, false, true},
                                          {QStringLiteral("小計"), 10, 1, 0, false, false}}};
    return kind == ExtraCharges::Receipts ? receipts : rotary;
}

int ExtraColumnIndex(const ExtraChargesKind& k, const QString& heading) {
    for (int i = 0; i < k.columns.size(); ++i)
        if (k.columns[i].heading == heading) return i;
    return -1;
}

// Places and zeros come from the column: 數量 "12.346" becomes "12.35", while a colour count "2"
// becomes "2.0". Text columns leave first, as their content must not be read as a number.
QString ExtraCellText(const ExtraColumn& c, const QString& figure) {
    if (c.decimals < 0) return figure;
    if (c.keepZeros) return core::RoundHalfAwayText(figure, c.decimals);
    return core::AmountText(core::RoundHalfAway(core::LeadingNumber(figure), c.decimals)); // old data too
}

QString ExtraLineAmount(ExtraCharges kind, const ExtraLine& line, double pricePercent) {
    const ExtraChargesKind& k = ExtraChargesOf(kind);
    const auto n = [&](const char* h) { return core::Exact::leading(extraCell(k, line, h)); };
    const core::Exact percent = core::Exact(pricePercent) * core::Exact(db::Decimal{1, 2}); // ÷ 100
    // 數量 3 × 單價 12.5 at 90 percent is 33.75, stored as 34; the percentage is applied before the
    // only rounding.
    if (kind == ExtraCharges::Receipts) return core::AmountText((n("數量") * n("單價") * percent).rounded(0));
    const core::Exact one(1.0);
    core::Exact base = n("單價");
    const core::Exact colours = n("正色") + n("反色");
    if (!colours.isZero()) base = base * colours;
    // A count below 1 is left out instead of multiplied, so 台數 0.5 does not halve the price.
    if (n("台數") >= one) base = base * n("台數");
    if (n("數量") >= one) base = base * n("數量");
    // Two roundings, in this order: 0.35 × 8 colours × 1001 is 2802.8, rounded to 2803, and 95
    // percent of that is 2662.85. Rounding only at the end would give 2662.66.
    return core::AmountText((base.rounded(0) * percent).rounded(2));
}

// Adds the 小計 cells as they stand and does not reprice, so an amount typed by hand counts.
core::Exact ExtraTotal(ExtraCharges kind, const QVector<ExtraLine>& lines) {
    const ExtraChargesKind& k = ExtraChargesOf(kind);
    core::Exact total;
    for (const ExtraLine& l : lines)
        total += core::Exact::leading(extraCell(k, l, "小計"));
    return total.rounded(2);
}

namespace {
// Reading, comparing and retaking the snapshot share this scope; with differing scopes the
// comparison would not be like for like.
OrderScope extraChargesScope(const ExtraChargesKind& k) {
    return {{k.subtotalColumn}, {{k.linesTable, {}}}};
}
} // namespace

StoredExtraCharges ReadExtraCharges(ExtraCharges kind, const QString& orderNo) {
    const ExtraChargesKind& k = ExtraChargesOf(kind);
    StoredExtraCharges s;
    // Taken before the subtotal and lines are read: a change by another station after this point
    // then differs from the snapshot when the save compares.
    s.asLoaded = ReadOrderSnapshot(orderNo, extraChargesScope(k));
    s.subtotal = core::AmountText(db::val(db::scalar(
        QStringLiteral(R"(SELECT %1 FROM "訂單作業" WHERE "訂單單號" = ?)").arg(db::ident(k.subtotalColumn)),
        {orderNo})));
    QStringList columns;
    // Selected in grid order, so that result column i belongs to columns[i] below.
    for (const ExtraColumn& c : k.columns)
        columns << db::ident(c.heading == u"內容" ? k.textColumn : c.heading);
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT %1 FROM %2 WHERE "訂單單號" = ? ORDER BY "序")")
                               .arg(columns.join(QStringLiteral(", ")), db::ident(k.linesTable)),
                           {orderNo});
    while (q.next()) {
        ExtraLine line;
        for (int i = 0; i < k.columns.size(); ++i) {
            // An empty cell stays empty and is not turned into a zero.
            const QString text = core::TrimmedText(q.value(i));
            // Stored numbers show as the grid writes them (2.0 stays 2.0 for colours).
            line << (k.columns[i].decimals < 0 || text.isEmpty() ? text : ExtraCellText(k.columns[i], text));
        }
        s.lines << line;
    }
    return s;
}

QVector<ExtraLine> ReadContractLinesAsExtra(const QString& orderNo) {
    QVector<ExtraLine> lines;
    // The five columns must follow the order of the 另收1 grid, because the cells are placed by
    // position; 金額 lands in 小計.
    QSqlQuery q = db::exec(QStringLiteral(R"(SELECT "內容", "數量", "單位", "單價", "金額" FROM "訂單明細"
                                             WHERE "訂單單號" = ? ORDER BY "序")"),
                           {orderNo});
    while (q.next()) {
        ExtraLine line;
        for (int i = 0; i < 5; ++i)
            line << core::TrimmedText(q.value(i));
        lines << line;
    }
    return lines;
}

QStringList ReadUnitPhrases() {
    QStringList units;
    QSqlQuery q =
        db::exec(QStringLiteral(R"(SELECT "內容" FROM "片語資料" WHERE "類別" = ? ORDER BY "代號")"),
                 {QStringLiteral("G-單位")});
    while (q.next())
        units << q.value(0).toString().trimmed();
    return units;
}

void SaveExtraCharges(ExtraCharges kind, const QString& orderNo, const QVector<ExtraLine>& lines,
                      const QString& workDate, const OrderLockInputs& locks, OrderSnapshot* asLoaded) {
    const ExtraChargesKind& k = ExtraChargesOf(kind);
    const QString no = orderNo.trimmed();
    QVector<ExtraLine> kept = lines;
    // Only the tail is trimmed: a blank row between two filled ones is kept and takes its own 序.
    while (!kept.isEmpty() && extraLineBlank(kept.last()))
        kept.removeLast();
    for (int i = 0; i < kept.size(); ++i) {
        ExtraLine& l = kept[i];
        // Short lines are padded first, because l[c] below needs the cell to exist.
        while (l.size() < k.columns.size())
            l << QString();
        for (int c = 0; c < k.columns.size(); ++c) {
            const ExtraColumn& column = k.columns[c];
            if (column.decimals < 0) continue;
            l[c] = core::StrictNumberText(l[c], QStringLiteral("第 %1 列的%2").arg(i + 1).arg(column.heading),
                                          core::NegativeUnderKeyMode(column.keyMode));
        }
    }
    const core::Exact total = ExtraTotal(kind, kept);

    OrderSnapshot stored;
    // The body may run more than once, so it leaves `kept`, `total` and the caller's snapshot
    // unchanged.
    db::retryOnCollision([&] {
        db::Transaction tx;
        // The lock and the checks come before the first write, so a refusal leaves the order as it
        // was.
        LockOrderCustomers(no).requireRow(k.caption);
        CheckPricingLocks(no, locks);
        GuardOrderSnapshot(no, extraChargesScope(k), asLoaded);
        const double before =
            db::val(db::scalar(QStringLiteral(R"(SELECT %1 FROM "訂單作業" WHERE "訂單單號" = ?)")
                                   .arg(db::ident(k.subtotalColumn)),
                               {no}));
        // Only a different total is refused here; rewording a line or moving an amount between
        // lines passes.
        if (core::Exact(before) != total) RefuseSettledOrder(no, SettledAction::ChangeBilling);
        // Billing and order head are read before the writes below, since StoreOrderBilling and the
        // voucher need the state from before this change.
        const OrderBilling billed = ReadOrderBilling(no);
        const StoredOrderHead head = ReadOrderHead(no);
        db::exec(QStringLiteral(R"(DELETE FROM %1 WHERE "訂單單號" = ?)").arg(db::ident(k.linesTable)), {no});
        // Limited to the kind's category, which leaves the other kind's billing rows in place.
        db::exec(QStringLiteral(R"(DELETE FROM "請款明細表" WHERE "訂單單號" = ? AND "類別" = ?)"),
                 {no, k.category});
        db::exec(QStringLiteral(R"(UPDATE "訂單作業" SET %1 = ? WHERE "訂單單號" = ?)")
                     .arg(db::ident(k.subtotalColumn)),
                 {total.toDouble(), no});
        QStringList columns;
        for (const ExtraColumn& c : k.columns)
            columns << db::ident(c.heading == u"內容" ? k.textColumn : c.heading);
        // One placeholder per grid column, then 序 and the order number: five columns give seven,
        // and `args` is filled in that same order.
        const QString insertLine = QStringLiteral(R"(INSERT INTO %1 (%2, "序", "訂單單號") VALUES (%3?, ?))")
                                       .arg(db::ident(k.linesTable), columns.join(QStringLiteral(", ")),
                                            QStringLiteral("?, ").repeated(columns.size()));
        const bool rotary = kind == ExtraCharges::Rotary;
        for (int i = 0; i < kept.size(); ++i) {
            const ExtraLine& l = kept[i];
            QVariantList args;
            for (int c = 0; c < k.columns.size(); ++c) {
                const bool text = k.columns[c].decimals < 0;
                args << (text ? QVariant(l.value(c).trimmed()) : QVariant(core::LeadingNumber(l.value(c))));
            }
            args << i + 1 << no;
            db::exec(insertLine, args);
            // The billing row mirrors the line under the same 序. Both colour counts share one
            // text, 4 and 1 giving "4+1"; 另收1 has neither colours nor 台數 and stores null there.
            db::exec(QStringLiteral(
                         R"(INSERT INTO "請款明細表" ("訂單單號", "類別", "列印順序", "序", "品名", "數量",
                                           "單位", "單價", "正反色", "台數", "小計")
                                       VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))"),
                     {no, k.category, k.printOrder, i + 1, extraCell(k, l, "內容").trimmed(),
                      extraNumberText(extraCell(k, l, "數量")), extraCell(k, l, "單位").trimmed(),
                      extraNumberText(extraCell(k, l, "單價")),
                      rotary ? QVariant(extraNumberText(extraCell(k, l, "正色")) + u'+' +
                                        extraNumberText(extraCell(k, l, "反色")))
                             : QVariant(),
                      rotary ? QVariant(extraNumberText(extraCell(k, l, "台數"))) : QVariant(),
                      extraNumberText(extraCell(k, l, "小計"))});
        }
        StoreOrderBilling(billed, SettledAction::ChangeBilling);
        accounting::PostVoucher(
            OrderSalesPosting(k.voucherPrefix, k.voucherText, no, head, workDate, total.toDouble()));
        // Retaken inside the transaction, so the copy shows what this save wrote and not a later
        // change by another station.
        if (asLoaded) RetakeOrderSnapshot(no, extraChargesScope(k), &stored);
        tx.commit();
    });
    // Handed over only after the commit; a failed or repeated attempt still compares with the
    // snapshot the caller loaded.
    if (asLoaded) *asLoaded = stored;
}

} // namespace orders
