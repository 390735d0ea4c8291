#pragma once
// Output of a laid-out document: QPainter rendering, PDF files, printers, page images.

#include "report/page.h"

#include <QString>

class QPainter;
class QPrinter;
class QWidget;

namespace report {

class Report;

// Paints one page with the painter already scaled so that one unit is one twip.
void paintPage(QPainter& painter, const Page& page);
// A page as an image at `dpi` (white paper), for the preview and for checks.
QImage pageImage(const Page& page, double dpi);

// A text read as a figure: a number (a sign, digits with grouping, decimals, a per cent) or
// digits with their separators alone (a phone pair, a code, a date, "4+0"). One too wide for
// its box is never cut, which would print another figure: its blanks narrowed, its face
// condensed, then its size lowered down to kSmallestFigure; only where even that cannot hold
// it does the box show kNoFigure's marks, which nobody reads as a figure.
bool isFigureText(QStringView text);
inline constexpr double kSmallestFigure = 5; // points
inline constexpr QChar kNoFigure = u'#';
// A party's name (Item::partyName) too wide for its box is fitted as a figure is, down to
// this size: at 5 pt a Ming character still has some forty dots of a 600 dpi printer to its
// height, enough for the strokes of 體 to print apart, and the invoice's name box (3060
// twips, 9 pt) holds a full name of forty characters, condensed, at 5.4 pt. Only a name that
// not even this holds is cut, as any other text is: whole characters left out at its end.
inline constexpr double kSmallestName = 5; // points

// Where each text of a page leaves ink, as the PDF writer paints it (its blanks narrowed, its
// face condensed, its characters past its box dropped): the rectangle around its ink in twips,
// by the text's number among the page's items. A text that paints nothing is not listed. For
// checks of the layouts.
struct PaintedText {
    qsizetype item = 0;
    double left = 0, right = 0, top = 0, bottom = 0;
    QString drawn;    // its characters as drawn, blanks left out
    double size = 0;  // points: the smallest it was drawn at
    bool cut = false; // some of its ink fell outside what it may paint: a character cut
};
QVector<PaintedText> paintedTexts(const Page& page);

// Writes the document to a PDF file (each page on its own paper). Throws std::runtime_error
// with a message when the file cannot be written; an existing file is replaced only on success.
void writePdf(const Document& doc, const QString& path, const QString& title = {});

// Prints on a configured printer, applying each page's paper and orientation.
// Returns false when the printer could not start. A printer told to print into a file
// writes it as writePdf does, and throws as it does; printWithDialog shows that message.
bool printDocument(const Document& doc, QPrinter& printer);
// Offers the printer dialog, then prints; false when cancelled or the printer failed.
bool printWithDialog(const Document& doc, QWidget* parent, const QString& title = {});

// The same straight from a report, a page at a time: memory stays flat however long it is.
// printReport lays the report out twice (Report::count, Report::stream); writePdf lays it out
// once, on the calling thread while another paints the pages, and counts first only when a
// page needs "{pages}". writePdf returns the rows printed and writes no file when there are
// none; printReport counts the pages itself when `pageCount` is 0.
int writePdf(Report& report, const QString& path, const QString& title = {});
bool printReport(Report& report, QPrinter& printer, int pageCount = 0);

// The same PDF written the long way: a report counted first and painted on the calling
// thread, every text laid out anew where it is drawn, and the allocator left to return the
// PDF engine's page buffers after every page. The bytes are
// the same apart from the creation date; benchmarks and tests measure against it.
void writePdfPlain(const Document& doc, const QString& path, const QString& title = {});
int writePdfPlain(Report& report, const QString& path, const QString& title = {});
bool printWithDialog(Report& report, QWidget* parent, const QString& title = {});

} // namespace report
