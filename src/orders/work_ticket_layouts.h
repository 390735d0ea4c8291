#pragma once
// The work-ticket layouts on the report engine. Each reads its rows from the
// source the print chose (work_ticket_source.h) and fills its fields by the
// shared rules (work_ticket_rules.h); nothing reads the order window.

#include "orders/order_detail_report.h"
#include "report/report.h"

#include <QStringList>
#include <span>
#include <vector>

namespace orders::tickets {

// What every ticket and label is told for one print.
struct TicketContext {
    PrintRange range;
    bool phones = false; // PrintOption1 is 1
    QString companyName; // 請款名稱
    QString companyPhone, companyFax;
    QString halfSheetPaper;          // HalfSheetPaper: the paper the half-sheet forms print on
    QStringList* warnings = nullptr; // vendor look-ups that failed (shown once, after the print)
};

enum class FullSheet { WithLines, WithoutLines, WithNotes }; // 全張1, 全張2, 全張3

class FullSheetTicket : public report::Report {
public:
    FullSheetTicket(FullSheet kind, TicketContext context);

protected:
    void format(report::Section& s) override;

private:
    FullSheet kind_;
    TicketContext context_;
};

// 半張點陣1 (the half-letter dot-matrix ticket), 半張點陣2 (the same sheet with the
// paper stock, delivery date and fixed quantity captions) and 全張2 (the ink-jet
// ticket on the printer's own paper): one order a page, the same rules.
enum class HalfSheet { DotMatrix, DotMatrixStock, InkJet };

class HalfSheetTicket : public report::Report {
public:
    HalfSheetTicket(HalfSheet kind, TicketContext context);

protected:
    void format(report::Section& s) override;

private:
    HalfSheet kind_;
    TicketContext context_;
};

// What every work ticket fills alike, each order both ways: heading, order date,
// reams and sheets, actual and spare counts, marks, customer phone, downstream
// captions. True when the downstream vendor prints (the remark lines narrow).
bool FillCommonTicketFields(const report::Report& layout, report::Section& s, const TicketContext& context);

// Where the four outsourcing steps of a ticket stand: steps 1 and 3 at the left,
// 2 and 4 at the right; `lineAt` is the top of their underlines.
struct TicketStepPlace {
    int left, top, lineAt;
};
// The ticket's controls followed by its four steps (process, colon, vendor, phone, underlines).
std::vector<report::ControlDef> TicketWithSteps(std::span<const report::ControlDef> base,
                                                const TicketStepPlace (&steps)[4]);

// The four outsourcing steps of the half-sheet tickets: hidden when empty, the
// vendor's phone looked up, the vendor field wide when there is no phone.
void FillOutsourcingSteps(report::Report& layout, report::Section& s, const TicketContext& context);

} // namespace orders::tickets
