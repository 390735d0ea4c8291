#pragma once
// The field rules the work tickets and labels share, each written once: a
// layout calls them with the row it formats and sets what they return both
// ways on every row.

#include <QString>

namespace orders::tickets {

// A 7-digit ROC date in words, "104 年 8 月 15 日"; an empty date gives 0 for each part.
QString DateInWords(const QString& rocDate);
// The job name broken with one blank after its longest prefix of at most 30 Big5 bytes.
QString BreakJobName(const QString& name);

struct ReamsSheets {
    QString reams, sheets; // "###,###,##0"
};
// Paper quantity and spare, in sheets, as whole reams of 500 and sheets left over.
ReamsSheets PaperInReams(const QString& quantity, const QString& spare);

struct Counts {
    QString actual, spare; // 實數, 放數, "###,###,##0"
};
// Sheets × pieces per sheet, divided by the forms when there is at least one.
Counts ActualAndSpare(const QString& quantity, const QString& spare, const QString& pieces,
                      const QString& forms);

// 紙到 / 版到 / 看印: exactly "V" prints the word, anything else as stored.
QString MarkText(const QString& mark, const QString& word);

// Whether the downstream vendor's captions print.
bool ShowsDownstream(const QString& downstreamVendor);

// The finished quantity: 成品數量, else the outsourced quantity with its unit, else nothing.
QString FinishedQuantity(const QString& finished, const QString& contractQty, const QString& contractUnit);
// "成品數量" when a quantity prints, else "完工數量" (the layouts whose caption follows the value).
QString FinishedQuantityCaption(const QString& finished, const QString& contractQty);

struct Phone {
    bool visible = false;
    QString text;
};
// The customer's telephone line: hidden unless the print asked for phones.
Phone CustomerPhone(bool printPhones, const QString& phone, const QString& mobile);

// "裁切: " and the size, or empty (the layout then moves the printing size).
QString CutSizeText(const QString& cutSize);
// "版號：" and the number, or empty.
QString PlateText(const QString& plate);
QString TicketHeading(const QString& companyName);
// The run unit; a blank one is "車".
QString RunUnit(const QString& unit);

// The paper master's stock of the order's paper: "12 令", "250 張", "3令 100張" or
// empty. Company paper is found without the customer; only customer paper needs it.
QString PaperStockText(const QString& category, const QString& name, const QString& size,
                       const QString& weight, const QString& customer);

// Telephone of the first vendor with this short name, or empty. A database error
// also gives empty, with its text in `error` (the print goes on without phones).
QString GetVendorPhone(const QString& shortName, QString* error = nullptr);

// The record sheet (1…9) printed under the ticket for this many forms: bands that
// meet, ≤ 5, ≤ 10, ≤ 20 … ≤ 70, above 70.
int RecordSheetFor(const QString& forms);

// Paper labels.
enum class LabelRuns { WholeJob, PerForm }; // options 3 and 8, option 4
struct LabelRunCounts {
    QString runs, spare;
};
LabelRunCounts LabelPressRuns(LabelRuns kind, const QString& quantity, const QString& spare,
                              const QString& pieces, const QString& forms);
// 台數 as the label prints it: "#,##0.000", except exactly one form prints "1".
QString LabelForms(const QString& forms);
// The finishing shop, with its telephone in brackets when asked for and known.
QString LabelFinisher(bool printPhones, const QString& finisher, const QString& phone);
// Whether the printing size takes the large type (at most 11 Big5 bytes).
bool LabelSizeInLargeType(const QString& size);

} // namespace orders::tickets
