#pragma once
// The paper labels (紙品標示單, with or without the finished quantity) and the
// plate-keeping labels (留版標示單 large, small, and the full-page one).

#include "orders/work_ticket_layouts.h"
#include "orders/work_ticket_rules.h"

namespace orders::tickets {

struct PaperLabelOptions {
    bool finishedQuantity = false; // rpt紙品標示單_完工數
    LabelRuns runs = LabelRuns::WholeJob;
    // Under 列印單筆 the label prints the name typed in the print panel; empty = each order's own.
    bool useTypedName = false;
    QString typedName;
};

class PaperLabel : public report::Report {
public:
    PaperLabel(TicketContext context, PaperLabelOptions options);

protected:
    void format(report::Section& s) override;

private:
    TicketContext context_;
    PaperLabelOptions options_;
};

enum class PlateLabelKind { Large, Small, FullPage }; // rpt留版標示單, _小, rpt留版標示單1

class PlateLabel : public report::Report {
public:
    // `dotMatrix`: the half-letter page (OpenMode "點陣"); the full-page label ignores it.
    PlateLabel(PlateLabelKind kind, TicketContext context, bool dotMatrix);

protected:
    void format(report::Section& s) override;

private:
    PlateLabelKind kind_;
};

} // namespace orders::tickets
