#include "report/output.h"

#include "report/report.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <functional>
#include <stdexcept>

namespace report {

namespace {

constexpr double kTwipsPerInch = 1440.0;

// A text as painted: its box, how it sits there, and the page's characters (not copied).
struct Run {
    int x, y, w, h;
    Align align;
    bool wrap;
    QString text;
};

int textFlags(const Run& it) {
    int flags = it.align == Align::Center  ? Qt::AlignHCenter
                : it.align == Align::Right ? Qt::AlignRight
                                           : Qt::AlignLeft;
    flags |= Qt::AlignTop;
    if (it.wrap)
        flags |= Qt::TextWordWrap;
    else
        flags |= Qt::TextDontClip | Qt::TextSingleLine;
    return flags;
}

// A one-line text wider than its box, spread out with blanks (a heading like
// "客    戶    簡    稱"), is drawn with narrower blanks until it fits rather than
// running into its neighbour. False when the text fits as it is.
bool drawNarrowedBlanks(QPainter& painter, const Run& it) {
    if (it.wrap || it.w <= 0 || !it.text.contains(u' ')) return false;
    const QFontMetricsF fm(painter.font());
    const double full = fm.horizontalAdvance(it.text);
    if (full <= it.w) return false;
    const int blanks = int(it.text.count(u' '));
    const double blank = fm.horizontalAdvance(u' ');
    const double narrowed = qMax(blank * 0.1, blank - (full - it.w) / blanks);
    const double width = full - blanks * (blank - narrowed);
    double x = it.align == Align::Center  ? it.x + (it.w - width) / 2
               : it.align == Align::Right ? it.x + it.w - width
                                          : it.x;
    const double baseline = it.y + fm.ascent();
    qsizetype i = 0;
    while (i < it.text.size()) {
        if (it.text[i] == u' ') {
            x += narrowed;
            ++i;
            continue;
        }
        const qsizetype end = it.text.indexOf(u' ', i);
        const QString piece = it.text.mid(i, end < 0 ? -1 : end - i);
        painter.drawText(QPointF(x, baseline), piece);
        x += fm.horizontalAdvance(piece);
        i += piece.size();
    }
    return true;
}

// Vertical writing on its line: each full-width character turned a quarter turn
// counter-clockwise in its own cell, Latin letters and digits left as they are.
void drawVertical(QPainter& painter, const Run& it) {
    const QFontMetricsF fm(painter.font());
    const double width = fm.horizontalAdvance(it.text);
    double x = it.align == Align::Center  ? it.x + (it.w - width) / 2
               : it.align == Align::Right ? it.x + it.w - width
                                          : it.x;
    const double baseline = it.y + fm.ascent();
    for (const QChar c : it.text) {
        const double advance = fm.horizontalAdvance(c);
        if (c.unicode() < 0x2E80) {
            painter.drawText(QPointF(x, baseline), QString(c));
        } else {
            painter.save();
            painter.translate(x + advance / 2, it.y + fm.height() / 2);
            painter.rotate(-90);
            painter.drawText(QRectF(-advance / 2, -fm.height() / 2, advance, fm.height()), Qt::AlignCenter,
                             QString(c));
            painter.restore();
        }
        x += advance;
    }
}

QPen pen(int weight) {
    QPen p(Qt::black);
    p.setWidthF(qMax(1, weight) * 15.0); // weight 1 = one screen pixel = 15 twips
    p.setCapStyle(Qt::FlatCap);
    return p;
}

QPageLayout layoutOf(const Page& page) {
    const bool landscape = page.width > page.height;
    const QSizeF portrait = landscape ? QSizeF(page.height, page.width) : QSizeF(page.width, page.height);
    QPageSize size(portrait / kTwipsPerInch, QPageSize::Inch, QString(), QPageSize::ExactMatch);
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

// Paints pages one after another on a paged device; the painter begins on the first page,
// with that page's paper.
class PagedOutput {
public:
    PagedOutput(QPagedPaintDevice& device, double dpi) : device_(device), dpi_(dpi) {}
    bool add(const Page& page) {
        device_.setPageLayout(layoutOf(page));
        if (!painter_.isActive()) {
            if (!painter_.begin(&device_)) return false;
        } else {
            device_.newPage();
        }
        painter_.save();
        painter_.scale(dpi_ / kTwipsPerInch, dpi_ / kTwipsPerInch);
        paintPage(painter_, page);
        painter_.restore();
        return true;
    }
    bool started() const { return painter_.isActive(); }
    bool end() { return painter_.end(); }

private:
    QPagedPaintDevice& device_;
    double dpi_;
    QPainter painter_;
};

// Pages first..last (1-based, 0 = to the end).
bool paintPages(const Document& doc, QPagedPaintDevice& device, double dpi, int first = 1, int last = 0) {
    const int from = qMax(1, first) - 1;
    const int to = last > 0 ? qMin(last, int(doc.pages.size())) : int(doc.pages.size());
    PagedOutput out(device, dpi);
    for (int i = from; i < to; ++i)
        if (!out.add(doc.pages[i])) return false;
    return out.started() && out.end();
}

// The PDF writer on a file written beside the target and renamed in at the end, so a
// failure leaves the old file. `paint` adds the pages.
void writePdfFile(const QString& path, const QString& title, const std::function<void(PagedOutput&)>& paint) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error(
            QStringLiteral("無法寫入 %1：%2").arg(path, file.errorString()).toStdString());
    {
        QPdfWriter writer(&file);
        writer.setResolution(int(kTwipsPerInch));
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Zanthe"));
        PagedOutput out(writer, kTwipsPerInch);
        paint(out);
        if (!out.started() || !out.end()) throw std::runtime_error("PDF 無法開始");
    }
    if (!file.commit())
        throw std::runtime_error(
            QStringLiteral("無法寫入 %1：%2").arg(path, file.errorString()).toStdString());
}

} // namespace

void paintPage(QPainter& painter, const Page& page) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setBrush(Qt::NoBrush);
    const ItemList& items = page.items;
    int font = -1;       // the page's font the painter has
    int penWeight = -1;  // the line weight the painter's pen has; 0 = the text pen
    for (qsizetype i = 0; i < items.size(); ++i) {
        const ItemList::Packed& it = items.packed(i);
        switch (it.type) {
        case Item::Text: {
            if (it.table != font) {
                painter.setFont(qfont(items.font(it)));
                font = it.table;
            }
            if (penWeight != 0) {
                painter.setPen(Qt::black);
                penWeight = 0;
            }
            const QStringView chars = items.text(it);
            const Run run{it.x, it.y, it.w, it.h, it.align, bool(it.flags & ItemList::kWrap),
                          QString::fromRawData(chars.data(), chars.size())};
            if (it.flags & ItemList::kVertical)
                drawVertical(painter, run);
            else if (!drawNarrowedBlanks(painter, run))
                painter.drawText(QRectF(it.x, it.y, it.w, it.h), textFlags(run), run.text);
            break;
        }
        case Item::Line:
            if (penWeight != qMax<int>(1, it.weight)) {
                penWeight = qMax<int>(1, it.weight);
                painter.setPen(pen(penWeight));
            }
            painter.drawLine(QLineF(it.x, it.y, it.x + it.w, it.y + it.h));
            break;
        case Item::Box: {
            if (penWeight != qMax<int>(1, it.weight)) {
                penWeight = qMax<int>(1, it.weight);
                painter.setPen(pen(penWeight));
            }
            const QRectF r(it.x, it.y, it.w, it.h);
            if (it.sides == 0xF) {
                painter.drawRect(r);
                break;
            }
            if (it.sides & 1) painter.drawLine(r.topLeft(), r.bottomLeft());
            if (it.sides & 2) painter.drawLine(r.topLeft(), r.topRight());
            if (it.sides & 4) painter.drawLine(r.topRight(), r.bottomRight());
            if (it.sides & 8) painter.drawLine(r.bottomLeft(), r.bottomRight());
            break;
        }
        case Item::Picture:
            painter.drawImage(QRectF(it.x, it.y, it.w, it.h), items.image(it));
            break;
        }
    }
}

QImage pageImage(const Page& page, double dpi) {
    const double s = dpi / kTwipsPerInch;
    QImage img(qMax(1, qRound(page.width * s)), qMax(1, qRound(page.height * s)), QImage::Format_RGB32);
    img.setDotsPerMeterX(qRound(dpi / 0.0254));
    img.setDotsPerMeterY(qRound(dpi / 0.0254));
    img.fill(Qt::white);
    QPainter painter(&img);
    painter.scale(s, s);
    paintPage(painter, page);
    return img;
}

void writePdf(const Document& doc, const QString& path, const QString& title) {
    if (doc.pages.isEmpty()) throw std::runtime_error("沒有可輸出的頁面");
    writePdfFile(path, title, [&](PagedOutput& out) {
        for (const Page& p : doc.pages)
            if (!out.add(p)) throw std::runtime_error("PDF 無法開始");
    });
}

int writePdf(Report& report, const QString& path, const QString& title) {
    const Report::Tally tally = report.count();
    if (tally.rows == 0) return 0;
    writePdfFile(path, title, [&](PagedOutput& out) {
        report.stream(
            [&](const Page& p, int) {
                if (!out.add(p)) throw std::runtime_error("PDF 無法開始");
            },
            tally.pages);
    });
    return tally.rows;
}

bool printDocument(const Document& doc, QPrinter& printer) {
    if (doc.pages.isEmpty()) return false;
    printer.setFullPage(true); // the layouts place everything from the paper's edge
    const bool range = printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0;
    const int first = range ? printer.fromPage() : 1;
    if (first > doc.pages.size()) return false;
    return paintPages(doc, printer, printer.resolution(), first, range ? printer.toPage() : 0);
}

bool printReport(Report& report, QPrinter& printer, int pageCount) {
    if (pageCount <= 0) pageCount = report.count().pages;
    printer.setFullPage(true);
    const bool range = printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0;
    const int first = range ? printer.fromPage() : 1;
    const int last = range && printer.toPage() > 0 ? printer.toPage() : pageCount;
    if (first > pageCount) return false;
    PagedOutput out(printer, printer.resolution());
    bool ok = true;
    report.stream(
        [&](const Page& p, int number) {
            if (ok && number >= first && number <= last) ok = out.add(p);
        },
        pageCount);
    return ok && out.started() && out.end();
}

bool printWithDialog(const Document& doc, QWidget* parent, const QString& title) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    if (!doc.pages.isEmpty()) printer.setPageLayout(layoutOf(doc.pages.first()));
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, int(doc.pages.size()));
    if (dialog.exec() != QDialog::Accepted) return false;
    return printDocument(doc, printer);
}

bool printWithDialog(Report& report, QWidget* parent, const QString& title) {
    const Report::Tally tally = report.count();
    if (tally.rows == 0) return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, tally.pages);
    if (dialog.exec() != QDialog::Accepted) return false;
    return printReport(report, printer, tally.pages);
}

} // namespace report
