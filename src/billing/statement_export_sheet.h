#pragma once
// The billing statement written to a worksheet in printed pages: blocks of 41 rows, a
// 7-row head on every page of a statement (page number restarting per statement), at most
// 34 lines, and a 3-row foot after the last line or on a new page when it does not fit.
// Table 1, table 2, table 2-1 and the finishing-work statement are one writer; what differs
// between them is the layout below.
//
//   office::Workbook book(path);
//   StatementSheetWriter w(book.addSheet("Sheet1"), StatementSheetKind::Table2, request);
//   for (…) w.add(line);
//   w.finish();  book.save();

#include "billing/statement_request.h"
#include "core/exact.h"
#include "office/workbook.h"

#include <QString>
#include <QVector>

namespace billing {

enum class StatementSheetKind { Table1, Table2, Table2_1, Finishing };

// One statement line with the texts as stored; the writer trims and reads numbers itself.
struct StatementSheetLine {
    QString customerCode, billingMonth, orderNo;
    QString date; // the date the run shows: 接單日期 or 完工日期
    QString size, customerOrderNo, itemName, itemName2, remark;
    QString quantity, unit, unitPrice, colours, plates, amount;
    QString customerName, zipCode, address, contact, phone, fax, company, taxRate;
    QString paymentMethod, taxId;
};

inline constexpr int kStatementPageRows = 41;
inline constexpr int kStatementHeadRows = 7;
inline constexpr int kStatementFootRows = 3;

class StatementSheetWriter {
public:
    // Sets the columns, the default row height and the page set-up. The request gives the
    // options, letterheads, remark and system text; it must outlive the writer.
    StatementSheetWriter(office::Sheet& sheet, StatementSheetKind kind, const StatementRequest& request);
    void add(const StatementSheetLine& line);
    // Closes the last statement. Without a line nothing was written.
    void finish();

    int statements() const { return statements_; }
    int lines() const { return lines_; }
    int lastColumn() const; // 0-based: K, or L for table 2

private:
    struct Group {
        QString code, name, address, contact, phone, fax, monthText, company;
        double taxRate = 0;
        core::Exact total; // the lines' amounts summed on their digits
        QString paymentMethod, taxId;
        int page = 1;
    };
    void beginStatement(const StatementSheetLine& line);
    void newBlock();
    void writeHead();
    void writeLine(const StatementSheetLine& line, bool orderFirstLine);
    void closeStatement();
    office::Style& cell(int row, int col); // 1-based row

    office::Sheet& sheet_;
    StatementSheetKind kind_;
    const StatementRequest& request_;
    Group group_;
    bool open_ = false;
    int blockStart_ = 0; // 1-based first row of the current block; 0 before the first
    int position_ = 0;   // last used row within the block, 1 … 41
    QString prevCode_, prevMonth_, prevOrder_;
    int statements_ = 0, lines_ = 0;
};

} // namespace billing
