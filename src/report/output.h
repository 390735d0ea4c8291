#pragma once
// Output of a laid-out document: QPainter rendering, PDF files, printers, page images.

#include "report/page.h"

#include <QString>

class QPainter;
class QPrinter;
class QWidget;

namespace report {

// Paints one page with the painter already scaled so that one unit is one twip.
void paintPage(QPainter& painter, const Page& page);
// A page as an image at `dpi` (white paper), for the preview and for checks.
QImage pageImage(const Page& page, double dpi);

// Writes the document to a PDF file (each page on its own paper). Throws std::runtime_error
// with a message when the file cannot be written; an existing file is replaced only on success.
void writePdf(const Document& doc, const QString& path, const QString& title = {});

// Prints on a configured printer, applying each page's paper and orientation.
// Returns false when the printer could not start.
bool printDocument(const Document& doc, QPrinter& printer);
// Offers the printer dialog, then prints; false when cancelled or the printer failed.
bool printWithDialog(const Document& doc, QWidget* parent, const QString& title = {});

} // namespace report
