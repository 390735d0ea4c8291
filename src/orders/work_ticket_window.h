#pragma once
// Where the order window's print panel sends a work ticket or label: the
// printer dialog and the modal preview, replaceable for tests.

#include "report/report.h"

#include <QString>
#include <functional>

class QWidget;

namespace orders {

// `title` names the print where it is saved as a file (the preview's PDF, printing to a file).
using TicketPrinter = std::function<bool(report::Report& layout, const QString& title, QWidget* parent)>;
using TicketPreviewer =
    std::function<void(const report::Document& doc, const QString& title, QWidget* parent)>;
TicketPrinter& ticketPrinter();
TicketPreviewer& ticketPreviewer();

} // namespace orders
