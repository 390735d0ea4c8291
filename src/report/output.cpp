#include "report/output.h"

#include "core/whole_file.h"
#include "report/report.h"
#include "report/text_drawing.h"
#include "ui/messages.h"
#include "ui/modal.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QThread>
#include <QVarLengthArray>
#include <condition_variable>
#include <deque>
#include <functional>
#include <malloc.h>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>

namespace report {

namespace {

using drawing::Run;
using drawing::TextLayouts;
using drawing::Widest;

constexpr double kTwipsPerInch = 1440.0;

QPen pen(int weight) {
    QPen p(Qt::black);
    p.setWidthF(qMax(1, weight) * 15.0); // weight 1 = one screen pixel = 15 twips
    p.setCapStyle(Qt::FlatCap);
    return p;
}

QPageLayout layoutOf(const Page& page) {
    const bool landscape = page.width > page.height;
    const QSizeF portrait = landscape ? QSizeF(page.height, page.width) : QSizeF(page.width, page.height);
    // A page on a standard paper asks for it by name, so that a printer takes it from the tray
    // that holds it; a paper of its own size (a custom sheet, a form) by its measures.
    QPageSize size(QPageSize::id(page.paper));
    const QSizeF standard = size.size(QPageSize::Inch) * kTwipsPerInch;
    if (page.paper == 0 || size.id() == QPageSize::Custom || qAbs(standard.width() - portrait.width()) > 30 ||
        qAbs(standard.height() - portrait.height()) > 30)
        size = QPageSize(portrait / kTwipsPerInch, QPageSize::Inch, QString(), QPageSize::ExactMatch);
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

// `itemStarts`, when given, hears the number of each item before it is painted.
using ItemStarts = std::function<void(qsizetype)>;
void paintItems(QPainter& painter, const Page& page, TextLayouts* texts,
                const ItemStarts* itemStarts = nullptr);

// How a print is made: `Quick` keeps texts laid out between pages and the PDF engine's page
// buffers between pages, and paints a streamed report's PDF on a thread of its own; `Plain`
// does none of it (the same output, for comparisons).
enum class Way { Quick, Plain };

// Paints pages one after another on a paged device; the painter begins on the first page,
// with that page's paper.
class PagedOutput {
public:
    PagedOutput(QPagedPaintDevice& device, double dpi, Way way = Way::Quick) : device_(device), dpi_(dpi) {
        if (way == Way::Quick) texts_ = std::make_unique<TextLayouts>();
    }
    bool add(const Page& page) {
        device_.setPageLayout(layoutOf(page));
        if (!painter_.isActive()) {
            if (!painter_.begin(&device_)) return false;
        } else {
            device_.newPage();
        }
        painter_.save();
        painter_.scale(dpi_ / kTwipsPerInch, dpi_ / kTwipsPerInch);
        paintItems(painter_, page, texts_.get());
        painter_.restore();
        return true;
    }
    bool started() const { return painter_.isActive(); }
    bool end() { return painter_.end(); }

private:
    QPagedPaintDevice& device_;
    double dpi_;
    std::unique_ptr<TextLayouts> texts_; // before the painter: its layouts outlive no painter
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

// The PDF engine takes two buffers of about ten megabytes for each page it closes and frees
// them again; the allocator handed that top of the heap back to the system after every
// page and faulted fresh memory in for the next. While a PDF is written, freed memory is
// kept up to a size that holds them; at the end it goes back to the system.
class KeptPageBuffers {
public:
    KeptPageBuffers() {
        static const bool set = [] {
            mallopt(M_MMAP_THRESHOLD, 32 << 20);
            mallopt(M_TRIM_THRESHOLD, 64 << 20);
            return true;
        }();
        Q_UNUSED(set);
    }
    ~KeptPageBuffers() { malloc_trim(0); }
};

using PageAdder = std::function<void(const Page&)>;
// Hands the pages to the adder it is given; false: the file is not wanted after all.
using PageProducer = std::function<bool(const PageAdder&)>;

// Pages handed from the thread that lays a report out to the one that paints them, a few
// at a time so a long report still holds only a few pages.
class PageQueue {
public:
    // False once either side has stopped: nothing more is taken.
    bool push(Page page) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return pages_.size() < kAhead || stopped_; });
        if (stopped_) return false;
        pages_.push_back(std::move(page));
        changed_.notify_all();
        return true;
    }
    // The next page, or none when all are taken or either side has stopped.
    std::optional<Page> pop() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return !pages_.empty() || done_ || stopped_; });
        if (pages_.empty() || stopped_) return std::nullopt;
        std::optional<Page> page(std::move(pages_.front()));
        pages_.pop_front();
        changed_.notify_all();
        return page;
    }
    void finish() { set(done_); }
    void stop() { set(stopped_); }
    bool stopped() {
        const std::lock_guard lock(mutex_);
        return stopped_;
    }

private:
    void set(bool& flag) {
        const std::lock_guard lock(mutex_);
        flag = true;
        changed_.notify_all();
    }
    static constexpr size_t kAhead = 4;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Page> pages_;
    bool done_ = false, stopped_ = false;
};

void addPage(PagedOutput& out, const Page& p) {
    if (!out.add(p)) throw std::runtime_error("PDF 無法開始");
}

// The PDF writer on `file`; `paint` adds the pages and says whether the file is wanted.
void writePdfOn(QIODevice& file, const QString& title, Way way,
                const std::function<bool(PagedOutput&)>& paint) {
    QPdfWriter writer(&file);
    writer.setResolution(int(kTwipsPerInch));
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Zanthe"));
    PagedOutput out(writer, kTwipsPerInch, way);
    if (!paint(out)) return;
    if (!out.started() || !out.end()) throw std::runtime_error("PDF 無法開始");
}

// Pages painted on a thread of their own while `produce` lays out the next ones (a report
// streamed from its query): the same painter calls in the same order. False: not wanted.
bool paintApart(QIODevice& file, const QString& title, Way way, const PageProducer& produce) {
    PageQueue queue;
    std::exception_ptr failed; // the painting's own
    std::unique_ptr<QThread> painter(QThread::create([&] {
        try {
            writePdfOn(file, title, way, [&](PagedOutput& out) {
                while (std::optional<Page> p = queue.pop())
                    addPage(out, *p);
                return !queue.stopped();
            });
        } catch (...) {
            failed = std::current_exception();
        }
        queue.stop();
    }));
    painter->start();
    bool painterStopped = false, wanted = false;
    try {
        wanted = produce([&](const Page& p) {
            if (queue.push(Page{p.width, p.height, p.paper, p.items.detached()})) return;
            painterStopped = true;
            throw std::runtime_error("PDF 無法開始");
        });
    } catch (...) {
        queue.stop();
        painter->wait();
        if (painterStopped && failed) std::rethrow_exception(failed);
        throw;
    }
    if (wanted)
        queue.finish();
    else
        queue.stop();
    painter->wait();
    if (wanted && failed) std::rethrow_exception(failed);
    return wanted;
}

// The PDF written whole or not at all (core::WriteWholeFile): a failure leaves the old file.
// `apart`: painted on a thread of its own (paintApart). False: not wanted, not written.
bool writePdfFile(const QString& path, const QString& title, Way way, bool apart,
                  const PageProducer& produce) {
    std::optional<KeptPageBuffers> kept;
    if (way == Way::Quick) kept.emplace();
    return core::WriteWholeFile(path, [&](QIODevice& file) {
        if (apart) return paintApart(file, title, way, produce);
        bool wanted = true;
        writePdfOn(file, title, way, [&](PagedOutput& out) {
            return wanted = produce([&](const Page& p) { addPage(out, p); });
        });
        return wanted;
    });
}

void writeDocument(const Document& doc, const QString& path, const QString& title, Way way) {
    if (doc.pages.isEmpty()) throw std::runtime_error("沒有可輸出的頁面");
    // Laid out already: nothing to do beside the painting.
    writePdfFile(path, title, way, false, [&](const PageAdder& add) {
        for (const Page& p : doc.pages)
            add(p);
        return true;
    });
}

int writeReport(Report& report, const QString& path, const QString& title, Way way) {
    const auto stream = [&](int pages, Report::Tally& tally) {
        return [&, pages](const PageAdder& add) {
            tally = report.stream([&](const Page& p, int) { add(p); }, pages);
            return !tally.uncounted && tally.rows > 0;
        };
    };
    Report::Tally tally;
    if (way == Way::Quick) {
        // Laid out once unless a page needs the page count: then counted first after all.
        if (writePdfFile(path, title, way, true, stream(Report::kUncounted, tally))) return tally.rows;
        if (!tally.uncounted) return 0;
    }
    const Report::Tally counted = report.count();
    if (counted.rows == 0) return 0;
    writePdfFile(path, title, way, way == Way::Quick, stream(counted.pages, tally));
    return counted.rows;
}

void paintItems(QPainter& painter, const Page& page, TextLayouts* texts, const ItemStarts* itemStarts) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setBrush(Qt::NoBrush);
    const ItemList& items = page.items;
    int font = -1;                           // the page's font the painter has
    int penWeight = -1;                      // the line weight the painter's pen has; 0 = the text pen
    Widest widest;                           // of the painter's font
    QVarLengthArray<Widest, 8> widestOfFont; // by the page's font number; 0 = not yet known
    for (qsizetype i = 0; i < items.size(); ++i) {
        const ItemList::Packed& it = items.packed(i);
        if (itemStarts) (*itemStarts)(i);
        switch (it.type) {
        case Item::Text: {
            if (it.table != font) {
                painter.setFont(qfont(items.font(it)));
                font = it.table;
                while (widestOfFont.size() <= it.table)
                    widestOfFont.append(Widest{});
                if (widestOfFont[it.table].latin == 0)
                    widestOfFont[it.table] = drawing::widestOf(painter.font());
                widest = widestOfFont[it.table];
            }
            if (penWeight != 0) {
                painter.setPen(Qt::black);
                penWeight = 0;
            }
            const QStringView chars = items.text(it);
            // What the text may fill: its box less what it keeps clear beside its neighbours.
            const Run run{it.x + it.padLeft(),
                          it.y,
                          qMax(0, it.w - it.padLeft() - it.padRight()),
                          it.h,
                          it.align,
                          bool(it.flags & ItemList::kWrap),
                          bool(it.flags & ItemList::kVertical),
                          bool(it.flags & ItemList::kPartyName),
                          bool(it.flags & ItemList::kCodeAndName),
                          QString::fromRawData(chars.data(), chars.size())};
            drawing::drawRun(painter, items.font(it), run, widest, texts);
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

// A device that paints nothing and notes where each text goes across it.
class TextExtents : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return &engine_; }
    // The extents noted, by item, from where the page's painting said each item starts.
    QVector<PaintedText> painted;
    qsizetype item = -1;

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth:
        case PdmHeight:
            return 1 << 24;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return int(kTwipsPerInch);
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(TextExtents& device) : QPaintEngine(AllFeatures), device_(device) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
        void drawLines(const QLineF*, int) override {}
        void drawRects(const QRectF*, int) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        Type type() const override { return User; }
        void drawTextItem(const QPointF& p, const QTextItem& text) override {
            // The ink, not the advance: a caption's closing colon leaves the end of its cell blank.
            const QRectF ink = QFontMetricsF(text.font()).tightBoundingRect(text.text());
            if (ink.isEmpty() || device_.item < 0) return;
            const QTransform& to = painter()->combinedTransform();
            const QRectF whole = to.mapRect(ink.translated(p));
            QRectF r = whole;
            if (painter()->hasClipping()) r &= to.mapRect(painter()->clipBoundingRect());
            const bool cut = r.width() < whole.width() - 0.5 || r.height() < whole.height() - 0.5;
            QVector<PaintedText>& out = device_.painted;
            const bool known = !out.isEmpty() && out.last().item == device_.item;
            if (r.width() <= 0) {
                if (known) out.last().cut = true;
                return;
            }
            QString drawn = text.text();
            drawn.removeIf([](QChar c) { return c.isSpace(); });
            const double size = text.font().pixelSize() / 20.0;
            if (!known) {
                out.append({device_.item, r.left(), r.right(), r.top(), r.bottom(), drawn, size, cut});
                return;
            }
            PaintedText& t = out.last();
            t.left = qMin(t.left, r.left()), t.right = qMax(t.right, r.right());
            t.top = qMin(t.top, r.top()), t.bottom = qMax(t.bottom, r.bottom());
            t.drawn += drawn;
            t.size = qMin(t.size, size);
            t.cut = t.cut || cut;
        }

    private:
        TextExtents& device_;
    };
    mutable Engine engine_{*this};
};

} // namespace

void paintPage(QPainter& painter, const Page& page) {
    paintItems(painter, page, nullptr);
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

QVector<PaintedText> paintedTexts(const Page& page) {
    TextExtents device;
    {
        QPainter painter(&device);
        TextLayouts texts;
        const ItemStarts starts = [&](qsizetype i) { device.item = i; };
        paintItems(painter, page, &texts, &starts);
    }
    return device.painted;
}

void writePdf(const Document& doc, const QString& path, const QString& title) {
    writeDocument(doc, path, title, Way::Quick);
}

int writePdf(Report& report, const QString& path, const QString& title) {
    return writeReport(report, path, title, Way::Quick);
}

void writePdfPlain(const Document& doc, const QString& path, const QString& title) {
    writeDocument(doc, path, title, Way::Plain);
}

int writePdfPlain(Report& report, const QString& path, const QString& title) {
    return writeReport(report, path, title, Way::Plain);
}

namespace {
// A printer told to print into a file (the print dialog's print to file): the file is
// written as a PDF saved from the preview is, whole or not at all.
bool printsToFile(const QPrinter& printer) {
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
}
} // namespace

bool printDocument(const Document& doc, QPrinter& printer) {
    if (doc.pages.isEmpty()) return false;
    printer.setFullPage(true); // the layouts place everything from the paper's edge
    const bool range = printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0;
    const int first = range ? printer.fromPage() : 1;
    if (first > doc.pages.size()) return false;
    if (printsToFile(printer)) {
        const int last = range && printer.toPage() > 0 ? qMin(printer.toPage(), int(doc.pages.size()))
                                                       : int(doc.pages.size());
        return writePdfFile(printer.outputFileName(), printer.docName(), Way::Quick, false,
                            [&](const PageAdder& add) {
                                for (int i = first - 1; i < last; ++i)
                                    add(doc.pages[i]);
                                return true;
                            });
    }
    return paintPages(doc, printer, printer.resolution(), first, range ? printer.toPage() : 0);
}

bool printReport(Report& report, QPrinter& printer, int pageCount) {
    if (pageCount <= 0) pageCount = report.count().pages;
    printer.setFullPage(true);
    const bool range = printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0;
    const int first = range ? printer.fromPage() : 1;
    const int last = range && printer.toPage() > 0 ? printer.toPage() : pageCount;
    if (first > pageCount) return false;
    if (printsToFile(printer))
        return writePdfFile(printer.outputFileName(), printer.docName(), Way::Quick, false,
                            [&](const PageAdder& add) {
                                report.stream(
                                    [&](const Page& p, int number) {
                                        if (number >= first && number <= last) add(p);
                                    },
                                    pageCount);
                                return true;
                            });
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
    if (ui::runModal(dialog) != QDialog::Accepted) return false;
    try {
        return printDocument(doc, printer);
    } catch (const std::exception& e) {
        ui::error(QString::fromUtf8(e.what()), QStringLiteral("錯誤"), parent);
        return false;
    }
}

bool printWithDialog(Report& report, QWidget* parent, const QString& title) {
    const Report::Tally tally = report.count();
    if (tally.rows == 0) return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, tally.pages);
    if (ui::runModal(dialog) != QDialog::Accepted) return false;
    try {
        return printReport(report, printer, tally.pages);
    } catch (const std::exception& e) {
        ui::error(QString::fromUtf8(e.what()), QStringLiteral("錯誤"), parent);
        return false;
    }
}

} // namespace report
