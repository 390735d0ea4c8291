// The entries of the order and its dialogs.

#include "order_update.h"
#include "text_entries.h"

#include "orders/contract_job_store.h"
#include "orders/delivery_note_store.h"
#include "orders/extra_charges_store.h"
#include "orders/incoming_paper_store.h"
#include "orders/ink_control_store.h"
#include "orders/order_details_store.h"
#include "orders/order_hours_store.h"
#include "orders/order_load.h"
#include "orders/order_save.h"

namespace textentries {

namespace {

// Handed to the order, extra charge and contract job saves alike, so the three run under the same
// user and lock inputs. A change here alters what all of them are allowed to do.
const orders::OrderLockInputs kAdmin{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("admin"),
                                     QString()};

// Every saver below works on this one order, so the shop must hold at least one. Texts saved by
// one entry can still be in the order when the next one loads it.
QString firstOrder() {
    return firstValue(QStringLiteral("訂單作業"), QStringLiteral("訂單單號"));
}

using Fields = orders::OrderFields;
// The five 備註 columns are not in the table because they are elements of one array, and a pointer
// to member cannot name a single element. saveOrder and orderWindowTexts deal with them in loops
// of their own, which must be kept in step with each other.
const Members<Fields>& orderMembers() {
    static const Members<Fields> m{{u"訂單單號", &Fields::訂單單號},   {u"接單日期", &Fields::接單日期},
                                   {u"下單號碼", &Fields::下單號碼},   {u"完工日期", &Fields::完工日期},
                                   {u"前單單號", &Fields::前單單號},   {u"客戶代號", &Fields::客戶代號},
                                   {u"印件名稱1", &Fields::印件名稱1}, {u"印件名稱2", &Fields::印件名稱2},
                                   {u"項目", &Fields::項目},           {u"用紙種類1", &Fields::用紙種類1},
                                   {u"用紙種類2", &Fields::用紙種類2}, {u"開數1", &Fields::開數1},
                                   {u"開數2", &Fields::開數2},         {u"色數正", &Fields::色數正},
                                   {u"色數反", &Fields::色數反},       {u"顏色", &Fields::顏色},
                                   {u"台數", &Fields::台數},           {u"來紙尺寸", &Fields::來紙尺寸},
                                   {u"版別說明", &Fields::版別說明},   {u"車別", &Fields::車別},
                                   {u"完工數量1", &Fields::完工數量1}, {u"單位", &Fields::單位},
                                   {u"版務", &Fields::版務},           {u"廠商", &Fields::廠商},
                                   {u"裁切尺寸", &Fields::裁切尺寸},   {u"版號", &Fields::版號}};
    return m;
}

// The small shop's first order saved again from the order window.
void saveOrder(const QString& column, const QString& text) {
    const QString number = firstOrder();
    orders::LoadedOrder o =
        foundAgain(orders::LoadOrderRecord(number, {}), QStringLiteral("訂單作業 %1").arg(number));
    // The request is first filled from the loaded order and the column is set afterwards; in the
    // other order the loaded value would take the text's place.
    orders::OrderSaveRequest r = testsupport::orderUpdateFrom(o, kAdmin);
    setMember(r.write.fields, orderMembers(), column, text);
    // The columns count from 1 and the array from 0, so 備註1 goes to element 0 and 備註5 to element
    // 4. Other columns match no turn of the loop.
    for (int i = 0; i < 5; ++i)
        if (column == QStringLiteral("備註%1").arg(i + 1)) r.write.fields.備註[size_t(i)] = text;
    orders::SaveOrderRecord(r);
}

// What the order window's own save writes, and what the pricing, the paper, the press
// times and the flags keep.
// Numbers, dates and codes read whole (the paper kinds must be kinds of 紙品資料), and the
// plate, written by a copy alone.
const QStringList kOrderWindowNumbers{
    QStringLiteral("訂單單號"),  QStringLiteral("接單日期"),  QStringLiteral("完工日期"),
    QStringLiteral("客戶代號"),  QStringLiteral("開數1"),     QStringLiteral("開數2"),
    QStringLiteral("色數正"),    QStringLiteral("色數反"),    QStringLiteral("台數"),
    QStringLiteral("完工數量1"), QStringLiteral("用紙種類1"), QStringLiteral("用紙種類2"),
    QStringLiteral("版號")};
// The second list of the WriteOrderColumns entry. The three 下車量說明 columns are here because another
// entry on the same table, the one for SavePressTimes, has them as its texts.
const QStringList kKeptByOthers{
    QStringLiteral("序"),          QStringLiteral("排序"),        QStringLiteral("總耗時"),
    QStringLiteral("出庫代號"),    QStringLiteral("紙品尺寸"),    QStringLiteral("紙品類別"),
    QStringLiteral("來紙單位"),    QStringLiteral("印工批價"),    QStringLiteral("頭手批價"),
    QStringLiteral("下車量說明1"), QStringLiteral("下車量說明2"), QStringLiteral("下車量說明3")};

QStringList orderWindowTexts() {
    // The member table has 26 columns and 13 of them are named in kOrderWindowNumbers, which
    // leaves 13. With the five remarks added below, the order window has 18 text columns. A new
    // member becomes a text column unless it is named in that list.
    QStringList out = namesOf(orderMembers(), kOrderWindowNumbers);
    for (int i = 1; i <= 5; ++i)
        out << QStringLiteral("備註%1").arg(i);
    return out;
}

// The columns the order's small dialogs write (values, marks, pre-delivery).
const QStringList kDialogColumns{
    QStringLiteral("實數"),         QStringLiteral("放數"),      QStringLiteral("頭手單位"),
    QStringLiteral("頭手完成尺寸"), QStringLiteral("樣本"),      QStringLiteral("預交日期"),
    QStringLiteral("預交星期"),     QStringLiteral("下游加工"),  QStringLiteral("說明"),
    QStringLiteral("紙到"),         QStringLiteral("版到"),      QStringLiteral("看印"),
    QStringLiteral("審單"),         QStringLiteral("請款"),      QStringLiteral("成品數量"),
    QStringLiteral("加工製程1"),    QStringLiteral("加工製程2"), QStringLiteral("加工製程3"),
    QStringLiteral("加工製程4"),    QStringLiteral("廠商1"),     QStringLiteral("廠商2"),
    QStringLiteral("廠商3"),        QStringLiteral("廠商4")};

// Builds one line from the kind's own column headings, so the same code serves charges with
// different columns. The line is sized by those columns before any cell is written, and the cells
// must stay in the headings' order.
void saveExtra(orders::ExtraCharges kind, const QString& column, const QString& text) {
    const orders::ExtraChargesKind& k = orders::ExtraChargesOf(kind);
    orders::ExtraLine line(k.columns.size());
    // Both comparisons belong to the condition: a cell headed 內容 or 單位 gets the word 張, and the
    // remaining cells get 1, which can be read as a number.
    for (int i = 0; i < k.columns.size(); ++i)
        line[i] = k.columns[i].heading == u"內容" || k.columns[i].heading == u"單位" ? QStringLiteral("張")
                                                                                     : QStringLiteral("1");
    // The text column may have another name in the table than in the headings, so the table's name
    // is exchanged for 內容 before the lookup. Other names are looked up as they are.
    const int at = orders::ExtraColumnIndex(k, column == k.textColumn ? QStringLiteral("內容") : column);
    // A negative index means that the kind has no such column, and the line is then saved with its
    // ordinary values.
    if (at >= 0) line[at] = text;
    orders::SaveExtraCharges(kind, firstOrder(), {line}, QString(), kAdmin);
}

// Builds a whole job, header and one line, from fixed values, so it needs an order but no job
// saved earlier. It serves both tables, 訂單頭手 and 訂單明細. The header's figures agree: 100 at 2 make
// 200.
void saveContractJob(const QString& column, const QString& text) {
    orders::ContractJobHeader h;
    h.pieceName = QStringLiteral("型錄");
    h.quantity = QStringLiteral("100");
    h.unit = QStringLiteral("本");
    h.unitPrice = QStringLiteral("2");
    h.subtotal = QStringLiteral("200");
    h.finishedSize = QStringLiteral("A4");
    h.remark = QStringLiteral("備註");
    // The vendor code is read from the vendor table so that the line refers to a vendor that is
    // there. The members are filled by position, so their order here must follow the declaration.
    orders::ContractJobLine line{QStringLiteral("裝訂"),
                                 QStringLiteral("騎馬釘"),
                                 QStringLiteral("100"),
                                 QStringLiteral("本"),
                                 QStringLiteral("1"),
                                 QStringLiteral("100"),
                                 firstValue(QStringLiteral("廠商資料"), QStringLiteral("廠商代號")),
                                 QStringLiteral("廠商"),
                                 QString()};
    if (column == u"印件名稱") h.pieceName = text;
    // Both tables have a column of this name and the saver is not told which is meant, so the
    // header and the line get the text together. Either entry then finds it in its own table.
    if (column == u"單位") h.unit = line.unit = text;
    if (column == u"完成尺寸") h.finishedSize = text;
    if (column == u"備註") h.remark = text;
    if (column == u"項目") line.item = text;
    if (column == u"內容") line.content = text;
    if (column == u"廠商簡稱") line.vendorName = text;
    orders::SaveContractJob(firstOrder(), h, {line}, kAdmin);
}

} // namespace

// 訂單作業 appears in three entries because three saves write different columns of that table: the
// order window, the small dialogs and the press times. The label, which joins table and save, is
// what tells them apart.
void addOrders(QList<Entry>& out) {
    out << Entry{QStringLiteral("訂單作業 SaveOrderRecord"),
                 QStringLiteral("訂單作業"),
                 orderWindowTexts(),
                 kOrderWindowNumbers,
                 {},
                 saveOrder};
    out << Entry{QStringLiteral("訂單作業 WriteOrderColumns"),
                 QStringLiteral("訂單作業"),
                 kDialogColumns,
                 kKeptByOthers,
                 {},
                 [](const QString& column, const QString& text) {
                     // The column's name is passed straight to the save with the text beside it,
                     // so this entry needs no member table. The two lists must stay equally long,
                     // one value for each column.
                     orders::WriteOrderColumns(firstOrder(), {column}, {text}, {});
                 }};
    out << Entry{QStringLiteral("訂單耗時 SavePressTimes"),
                 QStringLiteral("訂單耗時"),
                 {QStringLiteral("車別"), QStringLiteral("經辦"), QStringLiteral("備註")},
                 // The times are read whole, the clerk's code names a staff member.
                 {QStringLiteral("上機日期"), QStringLiteral("上機時間"), QStringLiteral("下機時間"),
                  QStringLiteral("耗時"), QStringLiteral("經辦代號"), QStringLiteral("訂單單號")},
                 {},
                 [](const QString& column, const QString& text) {
                     const orders::PressTimes loaded = orders::LoadPressTimes(firstOrder());
                     std::array<QString, 3> notes = loaded.notes;
                     // The headings are copied only to get a row of the right length; the loop
                     // then overwrites each cell with 1, which the columns read as numbers can
                     // take.
                     orders::PressRow row = orders::PressHeadings();
                     for (QString& cell : row)
                         cell = QStringLiteral("1");
                     // The column constants count from 1 and the row from 0, hence the minus 1.
                     // The code has to name a real staff member, so the 1 put there by the loop is
                     // replaced.
                     row[orders::kPressCol經辦代號 - 1] =
                         firstValue(QStringLiteral("業務資料"), QStringLiteral("業務員代號"));
                     const qsizetype at = orders::PressHeadings().indexOf(column);
                     // Done after the defaults so that the text wins. indexOf gives -1 for a name
                     // that is no heading, and the row is then left as it is.
                     if (at >= 0) row[at] = text;
                     for (int i = 0; i < 3; ++i)
                         if (column == QStringLiteral("下車量說明%1").arg(i + 1)) notes[size_t(i)] = text;
                     // The loaded state is passed by address, so loaded must live until the save
                     // returns. The rows handed over are the single row built here, not those that
                     // were loaded.
                     orders::SavePressTimes(firstOrder(), notes, {row}, &loaded.asLoaded);
                 }};
    out << Entry{
        QStringLiteral("訂單作業 SavePressTimes"),
        QStringLiteral("訂單作業"),
        {QStringLiteral("下車量說明1"), QStringLiteral("下車量說明2"), QStringLiteral("下車量說明3")},
        {},
        {},
        [](const QString& column, const QString& text) {
            const orders::PressTimes loaded = orders::LoadPressTimes(firstOrder());
            std::array<QString, 3> notes = loaded.notes;
            // The last character of the name picks the note: 下車量說明2 gives 2 and so element 1. The
            // index is not checked, so the column must end in 1, 2 or 3.
            notes[size_t(column.right(1).toInt() - 1)] = text;
            // Unlike the entry before, this one hands the loaded rows back, so the note is the
            // only thing that differs from what was read.
            orders::SavePressTimes(firstOrder(), notes, loaded.rows, &loaded.asLoaded);
        }};
    out << Entry{QStringLiteral("訂單備註預設 SaveDefaultRemarks"),
                 QStringLiteral("訂單備註預設"),
                 {QStringLiteral("備註1"), QStringLiteral("備註2"), QStringLiteral("備註3"),
                  QStringLiteral("備註4"), QStringLiteral("備註5")},
                 {},
                 {},
                 [](const QString& column, const QString& text) {
                     // The other four lines stay empty strings and are saved as such, so each call
                     // passes a set with one remark in it. As above, the digit at the end of the
                     // name gives the place: 備註5 goes to element 4.
                     std::array<QString, 5> lines;
                     lines[size_t(column.right(1).toInt() - 1)] = text;
                     orders::SaveDefaultRemarks(lines);
                 }};
    out << Entry{QStringLiteral("訂單來紙 SaveIncomingPaper"),
                 QStringLiteral("訂單來紙"),
                 {QStringLiteral("單位")},
                 {QStringLiteral("訂單單號")},
                 {},
                 [](const QString&, const QString& text) {
                     orders::IncomingPaper p;
                     // The paper is given as two reams so that the record has a quantity beside
                     // its unit. The unit is the one text column, so the column's name is not
                     // looked at.
                     p.byReams = true;
                     p.reams = 2;
                     p.unit = text;
                     orders::SaveIncomingPaper(firstOrder(), p);
                 }};
    out << Entry{QStringLiteral("訂單墨控 SaveInkPlates"),
                 QStringLiteral("訂單墨控"),
                 {QStringLiteral("版號"), QStringLiteral("最後異動日期")},
                 {QStringLiteral("訂單單號")},
                 {},
                 [](const QString& column, const QString& text) {
                     orders::InkPlate plate{QStringLiteral("P1"), QStringLiteral("1140105")};
                     // The plate is a pair of cells, the number first and the date second. Any
                     // name other than 版號 goes to the second cell, so a further column would need
                     // a test of its own.
                     plate[column == u"版號" ? 0 : 1] = text;
                     orders::SaveInkPlates(firstOrder(), {plate});
                 }};
    out << Entry{
        QStringLiteral("訂單印工 StoreDeliveryFields"),
        QStringLiteral("訂單印工"),
        {QStringLiteral("送貨日期"), QStringLiteral("送貨名稱"), QStringLiteral("送貨地址"),
         QStringLiteral("送貨單位")},
        // The delivery's customer and quantity are read whole; the pricing's figures and
        // month are written by its save, the invoice number by the invoice.
        {QStringLiteral("送貨代號"), QStringLiteral("送貨數量"), QStringLiteral("計價數量1"),
         QStringLiteral("計價數量2"), QStringLiteral("單價"), QStringLiteral("請款年月"),
         QStringLiteral("發票號碼"), QStringLiteral("顯示原台數"), QStringLiteral("訂單單號")},
        {},
        [](const QString& column, const QString& text) {
            // Ordinary values for the six fields, with a customer code taken from the customer
            // table. The code and the quantity can be replaced too, although they stand in the
            // second list. The members are filled by position and must follow the declaration.
            orders::DeliveryFields f{
                QStringLiteral("1140105"), firstValue(QStringLiteral("客戶資料"), QStringLiteral("客戶代號")),
                QStringLiteral("收貨人"),  QStringLiteral("台北市"),
                QStringLiteral("10"),      QStringLiteral("箱")};
            if (column == u"送貨日期") f.date = text;
            if (column == u"送貨名稱") f.name = text;
            if (column == u"送貨地址") f.address = text;
            if (column == u"送貨單位") f.unit = text;
            if (column == u"送貨代號") f.code = text;
            if (column == u"送貨數量") f.quantity = text;
            orders::StoreDeliveryFields(firstOrder(), f);
        }};
    out << Entry{QStringLiteral("訂單收項 SaveExtraCharges"),
                 QStringLiteral("訂單收項"),
                 {QStringLiteral("品名"), QStringLiteral("單位")},
                 {QStringLiteral("訂單單號")},
                 {},
                 [](const QString& column, const QString& text) {
                     // The kind decides which headings saveExtra builds its line from, so it has
                     // to belong to the table named in the entry. The same holds for the entry
                     // that follows.
                     saveExtra(orders::ExtraCharges::Receipts, column, text);
                 }};
    out << Entry{QStringLiteral("訂單另收 SaveExtraCharges"),
                 QStringLiteral("訂單另收"),
                 {QStringLiteral("內容"), QStringLiteral("單位")},
                 {QStringLiteral("訂單單號")},
                 {},
                 [](const QString& column, const QString& text) {
                     saveExtra(orders::ExtraCharges::Rotary, column, text);
                 }};
    out << Entry{QStringLiteral("訂單頭手 SaveContractJob"),
                 QStringLiteral("訂單頭手"),
                 {QStringLiteral("印件名稱"), QStringLiteral("單位"), QStringLiteral("完成尺寸"),
                  QStringLiteral("備註")},
                 {QStringLiteral("訂單單號"), QStringLiteral("業務員代號"), QStringLiteral("請款年月")},
                 {},
                 saveContractJob};
    // Uses the same save as the header's entry above, with the columns of the job's line. 單位 is in
    // both entries, and saveContractJob fills it in both places.
    out << Entry{
        QStringLiteral("訂單明細 SaveContractJob"),
        QStringLiteral("訂單明細"),
        {QStringLiteral("項目"), QStringLiteral("內容"), QStringLiteral("單位"), QStringLiteral("廠商簡稱")},
        {QStringLiteral("訂單單號"), QStringLiteral("廠商代號"), QStringLiteral("請款年月")},
        {},
        saveContractJob};
}

} // namespace textentries
