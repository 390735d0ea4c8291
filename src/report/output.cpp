#include "report/output.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QTemporaryFile>
#include <stdexcept>

namespace report {

namespace {

constexpr double kTwipsPerInch = 1440.0;

int textFlags(const Item& it) {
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
bool drawNarrowedBlanks(QPainter& painter, const Item& it) {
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

// Pages first..last (1-based, 0 = to the end).
void paintPages(const Document& doc, QPagedPaintDevice& device, QPainter& painter, double dpi, int first = 1,
                int last = 0) {
    const int from = qMax(1, first) - 1;
    const int to = last > 0 ? qMin(last, int(doc.pages.size())) : int(doc.pages.size());
    for (int i = from; i < to; ++i) {
        if (i > from) {
            device.setPageLayout(layoutOf(doc.pages[i]));
            device.newPage();
        }
        painter.save();
        painter.scale(dpi / kTwipsPerInch, dpi / kTwipsPerInch);
        paintPage(painter, doc.pages[i]);
        painter.restore();
    }
}

} // namespace

void paintPage(QPainter& painter, const Page& page) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setBrush(Qt::NoBrush);
    Font current;
    bool fontSet = false;
    for (const Item& it : page.items) {
        switch (it.type) {
        case Item::Text:
            if (!fontSet || !(it.font == current)) {
                painter.setFont(qfont(it.font));
                current = it.font;
                fontSet = true;
            }
            painter.setPen(Qt::black);
            if (!drawNarrowedBlanks(painter, it))
                painter.drawText(QRectF(it.x, it.y, it.w, it.h), textFlags(it), it.text);
            break;
        case Item::Line:
            painter.setPen(pen(it.weight));
            painter.drawLine(QLineF(it.x, it.y, it.x + it.w, it.y + it.h));
            break;
        case Item::Box: {
            painter.setPen(pen(it.weight));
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
            painter.drawImage(QRectF(it.x, it.y, it.w, it.h), it.image);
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
    // Written beside the target and renamed in at the end: a failure leaves the old file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error(
            QStringLiteral("無法寫入 %1：%2").arg(path, file.errorString()).toStdString());
    {
        QPdfWriter writer(&file);
        writer.setResolution(int(kTwipsPerInch));
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Zanthe"));
        writer.setPageLayout(layoutOf(doc.pages.first()));
        QPainter painter(&writer);
        if (!painter.isActive()) throw std::runtime_error("PDF 無法開始");
        paintPages(doc, writer, painter, kTwipsPerInch);
        painter.end();
    }
    if (!file.commit())
        throw std::runtime_error(
            QStringLiteral("無法寫入 %1：%2").arg(path, file.errorString()).toStdString());
}

bool printDocument(const Document& doc, QPrinter& printer) {
    if (doc.pages.isEmpty()) return false;
    printer.setFullPage(true); // the layouts place everything from the paper's edge
    const bool range = printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0;
    const int first = range ? printer.fromPage() : 1;
    if (first > doc.pages.size()) return false;
    printer.setPageLayout(layoutOf(doc.pages[first - 1]));
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    paintPages(doc, printer, painter, printer.resolution(), first, range ? printer.toPage() : 0);
    return painter.end();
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

} // namespace report
