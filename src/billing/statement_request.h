#pragma once
// One billing-statement run as the selection windows hand it to the layouts and
// the workbook exports: range, options, settings and both letterheads. Nothing
// reads a window or a process-wide channel after the request is made.

#include <QString>

namespace billing {

// Which billing lines a statement lists.
enum class StatementWork {
    Printing,  // 代工請款明細: billing lines of print-job orders
    Finishing, // 頭手請款明細: finishing-work lines
};

// The fixed column positions of the two views (counted from 0): the layouts find
// the end of a customer's month by looking one row ahead at these two.
inline constexpr int kPrintingCustomerColumn = 2;  // 代工請款明細.客戶代號
inline constexpr int kPrintingMonthColumn = 14;    // 代工請款明細.請款年月
inline constexpr int kFinishingCustomerColumn = 1; // 頭手請款明細.客戶代號
inline constexpr int kFinishingMonthColumn = 16;   // 頭手請款明細.請款年月

struct Letterhead {
    QString name, address, phone, fax;
};

// The one row of 請款單設定 as a run uses it.
struct StatementSettings {
    QString arrangement;       // 設定: "2" = the alternative header arrangement (ReportTitle)
    bool noSystemText = false; // 設定1 is 1: no system-settings line at the foot
    int marginTop = 400;       // 上邊界, twips (ReportMarginA)
    int marginBottom = 1000;   // 下邊界, twips (ReportMarginB)
};

struct StatementRequest {
    StatementWork work = StatementWork::Printing;

    // Range. By billing month (5-digit ROC months) or, printing work only, by order
    // date (7-digit ROC dates). An empty upper bound is open; so is an empty lower one.
    bool byMonth = true;
    QString dateFrom, dateTo;         // PrintDateFrom, PrintDateTo
    QString customerFrom, customerTo; // PrintRangeFrom, PrintRangeTo, already resolved
    bool unbilledOnly = true;         // ReportFlagB: 請款 empty or null (printing work)
    bool byFinishDate = false;        // ReportDateField "完工日期", else "接單日期"
    bool byCustomerOrderNo = false;   // ReportSortField "客戶單號", else "日期"

    // Layout choice (printing work): 表1 … 表6, type size, without 客戶單號.
    int table = 1;
    bool largeType = false;
    bool withoutCustomerOrderNo = false; // schk列印備註

    // Options the layouts read.
    bool halfSheet = false;            // PrintOptionFlag
    bool noSmallName = false;          // PrintOption1 "不印"
    bool noSeparator = false;          // PrintAddressOption "不印"
    bool taxIdDown = false;            // ReportSortChoice 1 (only with Setting8 "1")
    bool finishedQtyForColour = false; // schk成品數量, table 4

    // System settings read at the run.
    bool noPreviousUnpaid = false;       // Setting8 "1": no 前期未收/本期總計, tax id may move down
    bool thousandRunsAtLeastOne = false; // Setting16 "1": 千車 below 1 prints as 1
    QString halfSheetPaper;              // HalfSheetPaper: the paper the half sheet prints on

    // Read from the database at the run (LoadStatementTexts).
    StatementSettings settings;
    Letterhead first;   // 公司基本資料: 請款名稱, 公司地址, 電話, 傳真
    Letterhead second;  // 公司基本資料1: the same fields
    QString systemText; // 公司基本資料.系統設定, empty when settings.noSystemText
    QString remark;     // 請款備註預設.備註

    QString printDate; // TodayRocSlashed() at the run, e.g. "104/08/15"

    // The bounds as the query binds them: an empty upper bound becomes the highest value.
    QString dateUpper() const;
    QString customerUpper() const;
    // ReportDateField / the view column the dates are printed and sorted by.
    QString dateColumn() const;
};

// The one letterhead rule for layouts and workbooks: the second profile only when
// the statement row's 公司 is "2".
const Letterhead& letterheadFor(const StatementRequest& request, const QString& company);

} // namespace billing
