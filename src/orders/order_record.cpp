/*
 * Assembles an order's columns and values from the window's fields and writes them as a new,
 * copied or changed row. OrderColumnValues collects the pairs, addOrderWindowFields adds those
 * common to the three cases, and WriteOrderRecord adds the rest and runs the INSERT or UPDATE in
 * one transaction. CheckOrderTexts builds a similar list to have its texts checked without saving.
 * The figures derived from the paper come from the quantity functions, whose refusal is thrown as
 * db::Error before they are computed.
 */
#include "orders/order_record.h"

#include "core/money.h"
#include "db/db.h"
#include "db/first_row.h"
#include "db/text_rule.h"
#include "orders/order_numbers.h"
#include "orders/order_quantities.h"

#include <QStringList>
#include <QVariantList>

namespace orders {

namespace {

// Remarks keep their leading blanks; only trailing ones go.
QString orderRemarkText(const QString& s) {
    qsizetype end = s.size();
    while (end > 0 && s[end - 1].isSpace())
        --end;
    return s.left(end);
}

// An empty text is stored as no value.
QVariant orderTextValue(const QString& s) {
    // A null of text type, so the column gets NULL rather than an empty string.
    return s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s);
}

// The two lists run in parallel: the value at i belongs to the column at i. SQL text and bound
// arguments are built from them separately, so a pair must go in through add.
struct OrderColumnValues {
    QStringList columns;
    QVariantList values;
    void add(const QString& column, const QVariant& value) {
        columns << column;
        values << value;
    }
    void text(const QString& column, const QString& value) { add(column, orderTextValue(value.trimmed())); }
};

// The fields written in every case, from the window.
void addOrderWindowFields(OrderColumnValues& v, const OrderFields& f) {
    const PaperInputs paper{f.用紙數量1, f.用紙數量2, f.開數2, f.台數};
    // Must precede ComputePaper, which narrows the reams to int without a check of its own.
    if (const std::optional<QString> unfit = UnfitComputedPaper(paper)) throw db::Error(*unfit);
    const ComputedPaper c = ComputePaper(paper);
    v.text(QStringLiteral("客戶代號"), f.客戶代號);
    v.text(QStringLiteral("印件名稱1"), f.印件名稱1);
    v.text(QStringLiteral("印件名稱2"), f.印件名稱2);
    v.text(QStringLiteral("項目"), f.項目);
    v.add(QStringLiteral("用紙數量1"), core::LeadingNumber(f.用紙數量1));
    v.add(QStringLiteral("用紙數量2"), core::LeadingNumber(f.用紙數量2));
    v.add(QStringLiteral("用紙令數"), c.reams);
    v.add(QStringLiteral("用紙張數"), c.sheetsLeft);
    v.text(QStringLiteral("用紙種類1"), f.用紙種類1);
    v.text(QStringLiteral("用紙種類2"), f.用紙種類2);
    v.text(QStringLiteral("開數1"), f.開數1);
    v.text(QStringLiteral("開數2"), f.開數2);
    v.add(QStringLiteral("色數正"), NumberText(f.色數正));
    v.add(QStringLiteral("色數反"), NumberText(f.色數反));
    v.text(QStringLiteral("顏色"), f.顏色);
    v.add(QStringLiteral("台數"), NumberText(f.台數));
    v.text(QStringLiteral("來紙尺寸"), f.來紙尺寸);
    v.text(QStringLiteral("版別說明"), f.版別說明);
    v.text(QStringLiteral("車別"), f.車別);
    v.text(QStringLiteral("完工數量1"), f.完工數量1);
    v.add(QStringLiteral("完工數量2"), core::LeadingNumber(f.完工數量2));
    v.text(QStringLiteral("單位"), f.單位);
    v.text(QStringLiteral("版務"), f.版務);
    // The remarks go through add, since text would trim the leading blanks that orderRemarkText
    // keeps.
    for (int i = 0; i < 5; ++i)
        v.add(QStringLiteral("備註%1").arg(i + 1), orderTextValue(orderRemarkText(f.備註[size_t(i)])));
    v.add(QStringLiteral("車數"), c.impressions);
    v.add(QStringLiteral("實數"), c.net);
    v.add(QStringLiteral("放數"), c.spare);
    v.text(QStringLiteral("廠商"), f.廠商);
    v.text(QStringLiteral("裁切尺寸"), f.裁切尺寸);
}

// What a new or copied order starts with; the sub-forms and pricing fill the rest later.
void addOrderCreationValues(OrderColumnValues& v, const QString& incomingUnit, const QString& plateNumber) {
    for (const char* c : {"印工小計", "另收小計1", "另收小計2", "頭手小計", "頭手數量", "明細合計",
                          "明細稅額", "明細總計", "已批數量", "下車數量", "下車數量1"})
        v.add(QString::fromUtf8(c), 0.0);
    v.add(QStringLiteral("印工批價"), QStringLiteral("N"));
    v.add(QStringLiteral("頭手批價"), QStringLiteral("N"));
    v.add(QStringLiteral("來紙單位"), incomingUnit);
    // A new order passes an empty plate number and so stores no value; a copy passes the one in
    // the window's fields.
    v.text(QStringLiteral("版號"), plateNumber);
    // The marks, amounts' texts, schedule and stock-issue fields stay without value.
}

QString orderInsertSql(const QStringList& columns) {
    QStringList quoted, marks;
    for (const QString& c : columns) {
        quoted << db::ident(c);
        marks << QStringLiteral("?");
    }
    return QStringLiteral(R"(INSERT INTO "訂單作業" (%1) VALUES (%2))")
        .arg(quoted.join(u','), marks.join(u','));
}

// Moves the incoming-paper rows of a new order from its temporary key; their unit
// (the first row's) is the order's.
QString takeIncomingPaper(const QString& tempKey, const QString& number) {
    QString unit;
    if (!tempKey.trimmed().isEmpty()) {
        // Read before the UPDATE, after which no row has the temporary key any longer. Empty units
        // are skipped, and the first row is the lowest unit in sort order, not the one entered
        // first.
        unit = db::firstValue(QStringLiteral(R"(SELECT "單位" FROM "訂單來紙" WHERE "訂單單號" = ?
                                                AND COALESCE("單位", '') <> '' ORDER BY "單位")"),
                              {tempKey.trimmed()})
                   .toString()
                   .trimmed();
        db::exec(QStringLiteral(R"(UPDATE "訂單來紙" SET "訂單單號" = ? WHERE "訂單單號" = ?)"),
                 {number, tempKey.trimmed()});
    }
    // 車 also serves when there is no temporary key or no row has a unit.
    return unit.isEmpty() ? QStringLiteral("車") : unit;
}

} // namespace

OrderFields WithStoredQuantities(OrderFields f) {
    using core::Negative;
    // The pointers reach into f, the function's own copy, so the loop below rewrites its texts in
    // place while the caller's fields stay as they were.
    const struct {
        QString* text;
        const char* caption;
        Negative negative; // as the window's box takes the minus key
    } quantities[] = {
        {&f.用紙數量1, "來紙張數", Negative::Refused}, {&f.用紙數量2, "來紙張數(放數)", Negative::Refused},
        {&f.完工數量2, "完工數量", Negative::Refused}, {&f.色數正, "色數(正)", Negative::Allowed},
        {&f.色數反, "色數(反)", Negative::Allowed},    {&f.台數, "台數", Negative::Allowed},
    };
    for (const auto& q : quantities)
        *q.text = core::StrictNumberText(*q.text, QString::fromUtf8(q.caption), q.negative);
    // Called for its check alone: 開數2 is stored as text and keeps what was typed, trimmed.
    core::StrictNumber(f.開數2, QStringLiteral("開數"), Negative::Refused);
    f.開數2 = f.開數2.trimmed();
    return f;
}

const OrderScope& OrderSaveScope() {
    // Compared with what an update writes, the list omits 訂單單號 and the derived 用紙令數, 用紙張數, 車數, 實數
    // and 放數, and adds 出庫代號, 紙品類別 and 紙品尺寸.
    static const OrderScope scope{
        QStringList{"接單日期",  "下單號碼",  "完工日期",  "前單單號",  "客戶代號",  "印件名稱1", "印件名稱2",
                    "項目",      "用紙數量1", "用紙數量2", "用紙種類1", "用紙種類2", "開數1",     "開數2",
                    "色數正",    "色數反",    "顏色",      "台數",      "來紙尺寸",  "版別說明",  "車別",
                    "完工數量1", "完工數量2", "單位",      "版務",      "備註1",     "備註2",     "備註3",
                    "備註4",     "備註5",     "廠商",      "裁切尺寸",  "出庫代號",  "紙品類別",  "紙品尺寸"},
        {}};
    return scope;
}

// True while the proposed number has been left as it was. WriteOrderRecord then draws a number
// afresh at saving; a different number typed over the proposal is taken as it stands, without
// outer blanks.
bool CopyDrawsProposal(const OrderWriteRequest& r) {
    return r.kind == OrderWrite::Copy && !r.copyProposal.trimmed().isEmpty() &&
           r.copyNumber.trimmed() == r.copyProposal.trimmed();
}

void CheckOrderTexts(const OrderFields& f) {
    OrderColumnValues v;
    v.text(QStringLiteral("訂單單號"), f.訂單單號);
    v.text(QStringLiteral("接單日期"), f.接單日期);
    v.text(QStringLiteral("下單號碼"), f.下單號碼);
    v.text(QStringLiteral("完工日期"), f.完工日期);
    v.text(QStringLiteral("前單單號"), f.前單單號);
    v.text(QStringLiteral("版號"), f.版號);
    // The fields come here without WithStoredQuantities, yet paper figures that do not fit their
    // columns are still refused.
    addOrderWindowFields(v, f);
    db::checkTexts(QStringLiteral("訂單作業"), v.columns, v.values);
}

QString WriteOrderRecord(const OrderWriteRequest& r) {
    // Done before the transaction opens, so a refused quantity leaves nothing to undo.
    const OrderFields f = WithStoredQuantities(r.fields);
    db::Transaction tx;
    OrderColumnValues v;
    QString number;
    if (r.kind == OrderWrite::Copy) {
        number = CopyDrawsProposal(r) ? NewOrderNumber() : r.copyNumber.trimmed();
        v.text(QStringLiteral("訂單單號"), number);
        v.text(QStringLiteral("接單日期"), r.copyDate);
        v.text(QStringLiteral("下單號碼"), r.setting12 == QStringLiteral("1") ? f.下單號碼 : QString());
        v.text(QStringLiteral("完工日期"), QString());
        addOrderCreationValues(v, QStringLiteral("車"), f.版號.trimmed());
        v.text(QStringLiteral("前單單號"), f.訂單單號);
    } else {
        number = f.訂單單號.trimmed();
        // A number typed for a new order is kept. It must be settled here, since takeIncomingPaper
        // below moves the paper rows to it.
        if (r.kind == OrderWrite::New && number.isEmpty()) number = NewOrderNumber();
        v.text(QStringLiteral("訂單單號"), number);
        v.text(QStringLiteral("接單日期"), f.接單日期);
        v.text(QStringLiteral("下單號碼"), f.下單號碼);
        v.text(QStringLiteral("完工日期"), f.完工日期);
        v.text(QStringLiteral("前單單號"), f.前單單號);
        if (r.kind == OrderWrite::New)
            addOrderCreationValues(v, takeIncomingPaper(r.tempKey, number), QString());
    }
    addOrderWindowFields(v, f);

    if (r.kind == OrderWrite::Update) {
        QStringList sets;
        for (const QString& c : v.columns)
            sets << db::ident(c) + QStringLiteral(" = ?");
        // 訂單單號 is among the columns set, so the row is found by shownOrderNumber, bound last, and
        // an order can be renumbered by the same statement.
        QSqlQuery q =
            db::exec(QStringLiteral(R"(UPDATE "訂單作業" SET %1 WHERE "訂單單號" = ?)").arg(sets.join(u',')),
                     QVariantList(v.values) << r.shownOrderNumber.trimmed());
        if (q.numRowsAffected() == 0)
            throw db::StaleRecord(QStringLiteral("此筆訂單已被其他使用者刪除, 無法更新!"));
    } else {
        db::exec(orderInsertSql(v.columns), v.values);
    }
    tx.commit();
    return number;
}

} // namespace orders
