#pragma once
// The seven schedule sheets: one layout family described as data (columns, name
// widths, quantity kind, vendor cut, footer captions, margins, section heights),
// laid out by one report class per press group on the report engine.

#include "production/schedule_store.h"
#include "report/report.h"

#include <QStringList>
#include <QVector>

namespace production {

// What a sheet column prints.
enum class ScheduleCell {
    RowNumber, Customer, OrderNumber, JobName, Paper, Size, Forms, PlateKind, PlateWork, Colours, Impressions,
    ReamsRun, ReamsSpare, PaperMark, PlateMark, ProofMark, Done, Vendor, Remark, DueDate, Hours, StackHeight
};

struct ScheduleSheetColumn {
    ScheduleCell cell;
    QString caption; // "\n" parts print one above the other
    int width;       // twips; the job name takes the layout's wide width
};

struct ScheduleSheetLayout {
    QString name;    // rpt工單排程表_直1 …
    bool landscape = false;
    int paper = report::PrinterDefault;
    int margins[4] = {300, 400, 200, 500}; // left, top, right, bottom
    bool reams = false;                    // 實數/放數 instead of impressions
    bool estimates = false;                // hours, stack height and press totals
    int nameWide = 0, nameNarrow = 0;      // txt印件名稱1 without / with a second name
    bool vendorCut = false;                // the vendor cut to 3 characters
    QStringList footerCaptions;            // the four sign-off boxes
    int headerHeight = 0, detailHeight = 0, footerHeight = 0;
    QVector<ScheduleSheetColumn> columns;
};

// The seven layouts by the chooser's option index: 0 直1, 1 直2, 2 橫1 … 6 橫5.
const QVector<ScheduleSheetLayout>& ScheduleSheetLayouts();

// Per-line numbers of the sheets.
struct ScheduleLineFigures {
    double forms = 0, impressions = 0, spoilage = 0, reamsRun = 0, reamsSpare = 0, hours = 0, stack = 0;
};
// From the line's 開數2, 用紙數量1/2, 台數, 色數正/反, 印件名稱2 and 用紙種類1.
ScheduleLineFigures ScheduleFigures(const report::Record& line);
// "###/##/##": 1040815 -> 104/08/15.
QString SlashedDueDate(const QString& date);

class ScheduleSheetReport : public report::Report {
public:
    // `footerOff`: "表尾不列印". `printDate`: today as TodayRocSlashed gives it.
    ScheduleSheetReport(const ScheduleSheetLayout& layout, const SchedulePrintRows& rows, const QString& companyName,
                        bool footerOff, const QString& printDate);

protected:
    void reportStart() override;
    void format(report::Section& s) override;

private:
    ScheduleSheetLayout layout_;
    QString company_, printDate_;
    bool footerOff_;
    qint16 rowNumber_ = 0;
    double pressHours_ = 0, pressHeight_ = 0;
    qint16 pressLines_ = 0;
};

// Reads the schedule and the company name and lays the chosen sheet out.
report::Document RunScheduleSheet(int option, const QString& number, bool footerOff);

} // namespace production
