#pragma once
// The work ticket with records: the ticket of one order with, under it on the same
// page, a blank record sheet whose number of entries follows the order's 台數.

#include "orders/work_ticket_layouts.h"

namespace orders::tickets {

// One blank record sheet (1…9, RecordSheetFor): numbered entries "1.", "2." … with
// "台：" and a line to write on, running down each column in turn. No data.
class RecordSheet : public report::Report {
public:
    explicit RecordSheet(int sheet);
    int sheet() const { return sheet_; }
    int entries() const;

private:
    int sheet_;
};

class TicketWithRecords : public report::Report {
public:
    explicit TicketWithRecords(TicketContext context);

protected:
    void format(report::Section& s) override;

private:
    TicketContext context_;
};

} // namespace orders::tickets
