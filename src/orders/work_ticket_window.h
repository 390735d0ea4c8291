#pragma once
// Where the order window's print panel sends a work ticket or label: the
// printer dialog and the modal preview, replaceable for tests.

#include "report/report.h"

#include <functional>

class QWidget;

namespace orders {

using TicketPrinter = std::function<bool(report::Report& layout, QWidget* parent)>;
using TicketPreviewer = std::function<void(const report::Document& doc, QWidget* parent)>;
TicketPrinter& ticketPrinter();
TicketPreviewer& ticketPreviewer();

} // namespace orders
