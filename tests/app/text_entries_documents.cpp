// The entries of the documents that go to customers: allowances, receipts, statements,
// invoices and their registers, quotations.

#include "text_entries.h"

#include "billing/allowance_store.h"
#include "billing/receipt_store.h"
#include "billing/statement_store.h"
#include "invoices/invoice_numbers.h"
#include "invoices/invoice_print.h"
#include "invoices/invoice_store.h"
#include "invoices/register_store.h"
#include "quotes/quote_store.h"

namespace textentries {

namespace {

// Takes the code from the customer table itself, so the invoices and statement notes saved below
// refer to a customer that is there and only the column under test is out of the ordinary.
QString firstCustomer() {
    return firstValue(QStringLiteral("客戶資料"), QStringLiteral("客戶代號"));
}

using Line = billing::CertificateLine;
// Maps a column's name to the line member that holds it, as a pointer to member, so setMember can
// pick the member at run time. The table is static: it is built at the first call and the returned
// reference stays valid. The names here must stay distinct from the header's columns, because
// saveCertificate offers each column to both.
const Members<Line>& certificateLineMembers() {
    static const Members<Line> m{{u"聯式", &Line::聯式}, {u"年", &Line::年},     {u"月", &Line::月},
                                 {u"日", &Line::日},     {u"字軌", &Line::字軌}, {u"號碼", &Line::號碼},
                                 {u"品名", &Line::品名}, {u"應稅", &Line::應稅}, {u"零稅率", &Line::零稅率},
                                 {u"免稅", &Line::免稅}};
    return m;
}

// The small shop's certificate saved again with a column holding the text.
void saveCertificate(const QString& column, const QString& text) {
    const QString number = firstValue(QStringLiteral("折讓證明單資料"), QStringLiteral("流水單號"));
    const QString what = QStringLiteral("折讓證明單資料 %1").arg(number);
    // The record as read stays const and goes to the save beside the edited copy, so the copy has
    // to be made before any member is set. Editing the loaded record itself would leave the save
    // with no earlier state to be given.
    const billing::Certificate loaded = foundAgain(billing::readCertificate(number), what);
    billing::Certificate c = loaded;
    // firstLine is asked for whatever the column is, so a header column also depends on the
    // certificate having a line.
    setMember(firstLine(c.lines, what), certificateLineMembers(), column, text);
    static const QStringList sides{QStringLiteral("客戶簡稱"), QStringLiteral("客戶全銜"),
                                   QStringLiteral("客戶地址"), QStringLiteral("統一編號")};
    for (int p = 0; p < 2; ++p) {
        // The first party's columns carry the bare names and the second party's the same names
        // with 1 at the end. For p = 1, sides[2] becomes 客戶地址1 and the text goes to
        // party[1].address, while 客戶地址 matches only when p = 0. The order of the names in sides
        // must therefore agree with the four assignments.
        const QString suffix = p == 0 ? QString() : QStringLiteral("1");
        billing::CertificateParty& party = c.party[size_t(p)];
        if (column == sides[0] + suffix) party.shortName = text;
        if (column == sides[1] + suffix) party.fullName = text;
        if (column == sides[2] + suffix) party.address = text;
        if (column == sides[3] + suffix) party.taxId = text;
    }
    if (column == u"作業人員") c.作業人員 = text;
    if (column == u"日期") c.日期 = text;
    billing::saveCertificate(c, &loaded);
}

// The small shop's receipt saved again, its header or first line holding the text.
void saveReceipt(const QString& column, const QString& text) {
    const QString number = firstValue(QStringLiteral("收款銷帳資料"), QStringLiteral("銷帳單號"));
    const QString what = QStringLiteral("收款銷帳資料 %1").arg(number);
    const billing::Receipt loaded = foundAgain(billing::LoadReceipt(number), what);
    billing::Receipt r = loaded;
    if (column == u"支票號碼") r.chequeNumber = text;
    if (column == u"入帳銀行") r.depositBank = text;
    if (column == u"票面銀行") r.chequeBank = text;
    if (column == u"備註") r.remark = text;
    if (column == u"到期日") r.dueDate = text;
    // The first line is fetched only for this column, so the header columns can be saved even for
    // a receipt without lines.
    if (column == u"折讓理由") firstLine(r.lines, what).reason = text;
    // The number is passed apart from the edited receipt, so the save is told which stored receipt
    // is meant whatever the copy now holds.
    billing::ReceiptSave s{r, number, {}, loaded};
    billing::SaveReceipt(s);
}

using Quote = quotes::Quote;
// Holds the plain texts as well as the number, date, deal mark and customer code. addQuotes names
// those four to namesOf to separate them, so a member added here counts as a free text there
// unless it is named too.
const Members<Quote>& quoteMembers() {
    static const Members<Quote> m{{u"報價單號", &Quote::報價單號}, {u"報價日期", &Quote::報價日期},
                                  {u"成交", &Quote::成交},         {u"客戶代號", &Quote::客戶代號},
                                  {u"聯絡電話", &Quote::聯絡電話}, {u"傳真電話", &Quote::傳真電話},
                                  {u"聯絡人", &Quote::聯絡人},     {u"印件名稱", &Quote::印件名稱},
                                  {u"成品規格", &Quote::成品規格}, {u"備註", &Quote::備註}};
    return m;
}
using QuoteLine = quotes::QuoteLine;
const Members<QuoteLine>& quoteLineMembers() {
    static const Members<QuoteLine> m{
        {u"內容", &QuoteLine::內容}, {u"規格", &QuoteLine::規格}, {u"單位", &QuoteLine::單位}};
    return m;
}

// Sets the column in the header and in the first line without asking which table it belongs to.
// That works because quoteMembers and quoteLineMembers share no name: 規格 is the line's, 成品規格 the
// header's. A name put in both tables would change both places in one save.
void saveQuote(const QString& column, const QString& text) {
    const QString number = firstValue(QStringLiteral("報價作業"), QStringLiteral("報價單號"));
    const QString what = QStringLiteral("報價作業 %1").arg(number);
    const Quote loaded = foundAgain(quotes::readQuote(number), what);
    // The request holds its own copy of the quote, which is edited next, and a pointer to the
    // untouched one. That pointer is good only while loaded is in scope, so the save has to happen
    // in this function.
    quotes::SaveRequest s{loaded, number, {}, &loaded, false};
    setMember(s.quote, quoteMembers(), column, text);
    setMember(firstLine(s.quote.lines, what), quoteLineMembers(), column, text);
    quotes::SaveQuote(s);
}

using Invoice = invoices::Invoice;
// Column names and member names differ here, so this table is the one place that ties them, for
// example 建檔日期 to date and 請款年月 to billingMonth. The columns of the invoice's lines are not in it;
// saveInvoice sets those by hand.
const Members<Invoice>& invoiceMembers() {
    static const Members<Invoice> m{
        {u"發票號碼", &Invoice::number},       {u"建檔日期", &Invoice::date},
        {u"發票月份", &Invoice::period},       {u"建檔時間", &Invoice::time},
        {u"客戶代號", &Invoice::customerCode}, {u"統一編號", &Invoice::taxId},
        {u"課稅別", &Invoice::taxClass},       {u"作廢", &Invoice::voided},
        {u"備註1", &Invoice::remark1},         {u"備註2", &Invoice::remark2},
        {u"備註3", &Invoice::remark3},         {u"請款年月", &Invoice::billingMonth},
        {u"列印", &Invoice::printed}};
    return m;
}

// A new invoice of the first customer with one line, a column holding the text.
void saveInvoice(const QString& column, const QString& text) {
    // Counts on for the life of the program, so repeated calls do not reuse a number: the first
    // gives ZZ00000001, the second ZZ00000002. The number is padded to eight digits after the two
    // letters.
    static int serial = 0;
    Invoice inv;
    inv.number = QStringLiteral("ZZ%1").arg(++serial, 8, 10, QLatin1Char('0'));
    // The date begins with the same digits, 11401, as the period and the billing month, so the
    // three agree until one of them is the column under test.
    inv.date = QStringLiteral("1140105");
    inv.period = QStringLiteral("11401");
    inv.time = QStringLiteral("09:00:00");
    inv.customerCode = firstCustomer();
    inv.billingMonth = QStringLiteral("11401");
    // The figures are consistent with one another: 2 at 50 make the line's 100, which is the net,
    // and a tax of 5 brings the total to 105. Changing one of them means changing the others.
    inv.lines = {{QStringLiteral("P001"), QStringLiteral("印刷品"), 2, 50, 100}};
    inv.net = 100;
    inv.tax = 5;
    inv.total = 105;
    // Runs after the defaults so that the text replaces one of them. For 發票號碼 it also replaces the
    // number just drawn from the counter.
    setMember(inv, invoiceMembers(), column, text);
    if (column == u"品名代號") inv.lines[0].productCode = text;
    if (column == u"發票品名") inv.lines[0].name = text;
    invoices::SaveNewInvoice(inv, QString());
}

} // namespace

// Appends one entry for each pairing of a table and the function that saves it. An entry gives a
// label, the table, the columns that take free text, the columns that do not, and the call that
// stores a text in a named column. The two certificate tables share saveCertificate, and the two
// receipt tables share saveReceipt.
void addBilling(QList<Entry>& out) {
    out << Entry{QStringLiteral("折讓證明單明細 saveCertificate"),
                 QStringLiteral("折讓證明單明細"),
                 {QStringLiteral("字軌"), QStringLiteral("品名")},
                 {QStringLiteral("聯式"), QStringLiteral("年"), QStringLiteral("月"), QStringLiteral("日"),
                  QStringLiteral("號碼"), QStringLiteral("應稅"), QStringLiteral("零稅率"),
                  QStringLiteral("免稅"), QStringLiteral("流水單號")},
                 {},
                 saveCertificate};
    out << Entry{QStringLiteral("折讓證明單資料 saveCertificate"),
                 QStringLiteral("折讓證明單資料"),
                 {QStringLiteral("客戶簡稱"), QStringLiteral("客戶全銜"), QStringLiteral("客戶地址"),
                  QStringLiteral("統一編號"), QStringLiteral("客戶簡稱1"), QStringLiteral("客戶全銜1"),
                  QStringLiteral("客戶地址1"), QStringLiteral("統一編號1"), QStringLiteral("作業人員")},
                 // The parties' and the clerk's codes name rows of their masters.
                 {QStringLiteral("流水單號"), QStringLiteral("日期"), QStringLiteral("客戶代號"),
                  QStringLiteral("客戶代號1"), QStringLiteral("作業人員代號")},
                 {},
                 saveCertificate};
    // 到期日 stands in the second list although saveReceipt can place a text in it, so being listed
    // there does not mean that the saver ignores the column.
    out << Entry{QStringLiteral("收款銷帳資料 SaveReceipt"),
                 QStringLiteral("收款銷帳資料"),
                 {QStringLiteral("支票號碼"), QStringLiteral("入帳銀行"), QStringLiteral("票面銀行"),
                  QStringLiteral("備註")},
                 {QStringLiteral("銷帳單號"), QStringLiteral("客戶代號"), QStringLiteral("日期"),
                  QStringLiteral("到期日"), QStringLiteral("請款年月"), QStringLiteral("已兌現"),
                  QStringLiteral("會計科目代號")},
                 {},
                 saveReceipt};
    out << Entry{QStringLiteral("收款銷帳明細 SaveReceipt"),
                 QStringLiteral("收款銷帳明細"),
                 {QStringLiteral("折讓理由")},
                 {QStringLiteral("請款年月"), QStringLiteral("原資料"), QStringLiteral("銷帳單號"),
                  QStringLiteral("折讓表")},
                 {},
                 saveReceipt};
    out << Entry{QStringLiteral("收款銷帳折讓明細 SaveAllowanceRows"),
                 QStringLiteral("收款銷帳折讓明細"),
                 {QStringLiteral("單號"), QStringLiteral("說明")},
                 {QStringLiteral("銷帳單號")},
                 {},
                 [](const QString& column, const QString& text) {
                     const QString number =
                         firstValue(QStringLiteral("收款銷帳資料"), QStringLiteral("銷帳單號"));
                     // A complete row with ordinary values, so that the text replaces just one of
                     // them.
                     billing::AllowanceRow row{QStringLiteral("A001"), QStringLiteral("折讓"), 10};
                     if (column == u"單號") row.document = text;
                     if (column == u"說明") row.text = text;
                     // 銷帳單號 is not a member of the row but the key the rows are saved under. For
                     // that column the text takes the place of the first receipt's number, and the
                     // row keeps its defaults.
                     billing::SaveAllowanceRows(column == u"銷帳單號" ? text : number, 1, {row});
                 }};
    out << Entry{
        QStringLiteral("請款單設定 SaveStatementSettings"),
        QStringLiteral("請款單設定"),
        {},
        // The margins are read whole as numbers, the two settings are boxes.
        {QStringLiteral("設定"), QStringLiteral("設定1"), QStringLiteral("上邊界"), QStringLiteral("下邊界")},
        {},
        [](const QString& column, const QString& text) {
            // The margins are strings in the row, so a text reaches the save unconverted. The two
            // settings are booleans and cannot hold one, which is why no comparison below deals
            // with them.
            billing::StatementSettingsRow row{true, false, QStringLiteral("100"), QStringLiteral("100")};
            if (column == u"上邊界") row.marginTop = text;
            if (column == u"下邊界") row.marginBottom = text;
            billing::SaveStatementSettings(row);
        }};
    out << Entry{QStringLiteral("請款備註預設 SaveStatementRemark"),
                 QStringLiteral("請款備註預設"),
                 {QStringLiteral("備註")},
                 {},
                 {},
                 [](const QString&, const QString& text) { billing::SaveStatementRemark(text); }};
    out << Entry{QStringLiteral("客戶請款說明 SaveStatementNotes"),
                 QStringLiteral("客戶請款說明"),
                 {QStringLiteral("說明")},
                 {QStringLiteral("請款年月"), QStringLiteral("客戶代號")},
                 {},
                 [](const QString& column, const QString& text) {
                     // The month and the text are members of the note, while the customer code is
                     // an argument of the save; the three columns are therefore replaced in two
                     // different places.
                     billing::StatementNote note{QStringLiteral("11401"), QStringLiteral("說明")};
                     if (column == u"說明") note.text = text;
                     if (column == u"請款年月") note.month = text;
                     try {
                         billing::SaveStatementNotes(column == u"客戶代號" ? text : firstCustomer(), {note});
                     } catch (const billing::NoteRefused& r) {
                         // Turns the store's own refusal into a db::Error with the same message,
                         // so the caller meets a refused note as the same type of exception as a
                         // database error.
                         throw db::Error(r.message);
                     }
                 }};
}

// The invoice's header and lines both go through saveInvoice, which creates a new invoice at each
// call. The other savers here build their row from fixed values and need no stored record of their
// own table.
void addInvoices(QList<Entry>& out) {
    out << Entry{QStringLiteral("發票列印作業 SaveNewInvoice"),
                 QStringLiteral("發票列印作業"),
                 {QStringLiteral("統一編號"), QStringLiteral("備註1"), QStringLiteral("備註2"),
                  QStringLiteral("備註3")},
                 {QStringLiteral("發票號碼"), QStringLiteral("建檔日期"), QStringLiteral("發票月份"),
                  QStringLiteral("建檔時間"), QStringLiteral("客戶代號"), QStringLiteral("課稅別"),
                  QStringLiteral("作廢"), QStringLiteral("請款年月"), QStringLiteral("內稅"),
                  QStringLiteral("列印")},
                 {},
                 saveInvoice};
    out << Entry{QStringLiteral("發票明細 SaveNewInvoice"),
                 QStringLiteral("發票明細"),
                 {QStringLiteral("品名代號"), QStringLiteral("發票品名")},
                 {QStringLiteral("發票號碼")},
                 {},
                 saveInvoice};
    out << Entry{QStringLiteral("發票月份資料 SaveRanges"),
                 QStringLiteral("發票月份資料"),
                 {},
                 // A period and a first number are read whole.
                 {QStringLiteral("發票月份"), QStringLiteral("發票號碼")},
                 {},
                 [](const QString& column, const QString& text) {
                     // One ordinary range, of which the column under test replaces the period or
                     // the first number; the list given to the save holds this range alone.
                     invoices::InvoiceRange r{QStringLiteral("11401"), QStringLiteral("AB00000001")};
                     if (column == u"發票月份") r.period = text;
                     if (column == u"發票號碼") r.first = text;
                     invoices::SaveRanges({r});
                 }};
    out << Entry{QStringLiteral("發票設定 SaveInvoiceMargins"),
                 QStringLiteral("發票設定"),
                 {QStringLiteral("上邊界"), QStringLiteral("左邊界"), QStringLiteral("工作站")},
                 {QStringLiteral("作業系統")},
                 {},
                 [](const QString& column, const QString& text) {
                     invoices::InvoiceMargins m;
                     if (column == u"上邊界") m.top = text;
                     if (column == u"左邊界") m.left = text;
                     if (column == u"作業系統") m.family = text;
                     // The workstation is the key of the margins and not one of their members. The
                     // text stands in for PC1 when 工作站 is tested, and the margins then keep the
                     // values they are constructed with.
                     invoices::SaveInvoiceMargins(column == u"工作站" ? text : QStringLiteral("PC1"), m);
                 }};
    // Both registers have the same shape and differ in their table and party columns, so one body
    // serves the two, with the names taken from the kind.
    for (const invoices::RegisterKind* k : {&invoices::customerRegister(), &invoices::vendorRegister()}) {
        out << Entry{k->table + QStringLiteral(" saveEntry"),
                     k->table,
                     {QStringLiteral("發票號碼"), k->partyName, QStringLiteral("說明")},
                     {QStringLiteral("發票日期"), k->partyCode},
                     {},
                     [k](const QString& column, const QString& text) {
                         // The two registers share this counter, since both entries are made from
                         // the same lambda. If the customers' register used RG00000001, the next
                         // save in the vendors' register gets RG00000002.
                         static int serial = 0;
                         invoices::RegisterEntry e;
                         e.number = QStringLiteral("RG%1").arg(++serial, 8, 10, QLatin1Char('0'));
                         e.date = QStringLiteral("1140105");
                         // Read from the party table of this register, so the entry names a
                         // customer or vendor that is there unless the code is the column under
                         // test.
                         e.partyCode = firstValue(k->partyTable, k->partyCode);
                         e.partyName = QStringLiteral("對方");
                         e.amount = 100;
                         e.tax = 5;
                         e.total = 105;
                         if (column == u"發票號碼") e.number = text;
                         if (column == u"發票日期") e.date = text;
                         // Compared with the kind's names and not with literals, because the
                         // party's columns are named differently from one register to the other.
                         if (column == k->partyCode) e.partyCode = text;
                         if (column == k->partyName) e.partyName = text;
                         if (column == u"說明") e.remark = text;
                         invoices::saveEntry(*k, e);
                     }};
    }
}

void addQuotes(QList<Entry>& out) {
    out << Entry{QStringLiteral("報價作業 SaveQuote"),
                 QStringLiteral("報價作業"),
                 namesOf(quoteMembers(), {QStringLiteral("報價單號"), QStringLiteral("報價日期"),
                                          QStringLiteral("成交"), QStringLiteral("客戶代號")}),
                 {QStringLiteral("報價單號"), QStringLiteral("報價日期"), QStringLiteral("成交"),
                  QStringLiteral("客戶代號")},
                 {},
                 saveQuote};
    out << Entry{QStringLiteral("報價明細 SaveQuote"),
                 QStringLiteral("報價明細"),
                 namesOf(quoteLineMembers()),
                 {QStringLiteral("報價單號")},
                 {},
                 saveQuote};
}

} // namespace textentries
