#include "report/report.h"

// The banded report engine: rows read one at a time, groups opened and closed,
// each band built from its controls (sub-reports, growing fields), placed on the
// page or broken across pages, page headers and footers, pages kept or streamed.

#include "db/db.h"
#include "report/format.h"

#include <QFontMetricsF>
#include <QScopeGuard>
#include <QSqlRecord>
#include <climits>
#include <cmath>
#include <optional>

namespace report {

namespace {

struct Built {
    QVector<Item> items; // relative to the band's top left
    int height = 0;
};

int itemTop(const Item& it) {
    return it.type == Item::Line ? qMin(it.y, it.y + it.h) : it.y;
}
int itemBottom(const Item& it) {
    return it.type == Item::Line ? qMax(it.y, it.y + it.h) : it.y + it.h;
}

int textFlags(Align a) {
    return a == Align::Center ? Qt::AlignHCenter : a == Align::Right ? Qt::AlignRight : Qt::AlignLeft;
}

} // namespace

// Two texts of a band on one line whose boxes meet or stand closer than their gap: printed to
// their boxes' edges they would read as one ("4" "9,850,000"), so each keeps half of what the
// boxes leave short of the gap clear on the side where they meet (a wrapping text keeps none:
// the one-line text beside it keeps it all). Where figures meet the gap is figureGap, where a
// Chinese character stands textGap.
struct Meeting {
    int left, right;            // the controls, the left one first
    int apart;                  // twips from the left box's right edge to the right box's left one
    int textGap, figureGap;     // of the larger type of the two
    bool leftKeeps, rightKeeps; // one-line texts keep room; a wrapping one leaves it to the other
};

static bool oneLine(const Control& c) {
    return !c.wordWrap && !c.font.name.startsWith(u'@');
}

// The meetings of a band's texts, hidden ones too (a row prints only those of texts it shows),
// found again only when a handler moved or resized one.
class Meetings {
public:
    const QVector<Meeting>& of(const Section& s) {
        size_t shape = qHash(s.controls.size());
        for (const Control& c : s.controls)
            shape = qHashMulti(shape, c.left, c.top, c.width, c.height, int(c.kind), c.wordWrap, c.font.size);
        Known& k = known_[&s];
        if (!k.valid || k.shape != shape) k = {shape, find(s), true};
        return k.meetings;
    }

    // What the two texts of a meeting keep clear on this row, by the characters where they meet.
    static void keep(const Meeting& m, Item& left, Item& right) {
        const QStringView l = QStringView(left.text).trimmed(), r = QStringView(right.text).trimmed();
        if (l.isEmpty() || r.isEmpty()) return;
        const bool figures = !readsApart(l.back()) && !readsApart(r.front());
        const int need = (figures ? m.figureGap : m.textGap) - m.apart;
        if (need <= 0) return;
        const int half = (need + 1) / 2;
        const int leftNeed = m.leftKeeps ? (m.rightKeeps ? half : need) : 0;
        const int rightNeed = m.rightKeeps ? (m.leftKeeps ? half : need) : 0;
        left.padRight = quint8(qMax<int>(left.padRight, qMin(leftNeed, 255)));
        right.padLeft = quint8(qMax<int>(right.padLeft, qMin(rightNeed, 255)));
    }

private:
    static QVector<Meeting> find(const Section& s) {
        QVector<Meeting> out;
        const auto text = [](const Control& c) { return c.kind == Label || c.kind == Field; };
        for (int a = 0; a < s.controls.size(); ++a) {
            const Control& ca = s.controls[a];
            if (!text(ca)) continue;
            for (int b = 0; b < s.controls.size(); ++b) {
                const Control& cb = s.controls[b];
                if (a == b || !text(cb)) continue;
                if (!(ca.left < cb.left && ca.left + ca.width < cb.left + cb.width)) continue;
                const int down = qMin(ca.top + ca.height, cb.top + cb.height) - qMax(ca.top, cb.top);
                if (2 * down < qMin(ca.height, cb.height)) continue;
                const double size = qMax(ca.font.size, cb.font.size);
                const Meeting m{
                    a,           b,          cb.left - (ca.left + ca.width), textGap(size), figureGap(size),
                    oneLine(ca), oneLine(cb)};
                // Far apart, laid one over the other by the layout, or both wrapping: none kept.
                if (m.apart < -m.textGap || m.apart >= m.figureGap || !(m.leftKeeps || m.rightKeeps))
                    continue;
                out.append(m);
            }
        }
        return out;
    }
    struct Known {
        size_t shape = 0;
        QVector<Meeting> meetings;
        bool valid = false;
    };
    QHash<const Section*, Known> known_;
};

// The rows one at a time: from the query as the database hands them over (a long report
// never holds them all), or from the array a window handed over.
class RowCursor {
public:
    explicit RowCursor(Report& r) : r_(r) {
        if (!r_.fromQuery_) return;
        query_.emplace(db::exec(r_.sql_, r_.args_));
        const QSqlRecord rec = query_->record();
        auto index = std::make_shared<QHash<QString, int>>();
        for (int i = 0; i < rec.count(); ++i)
            index->insert(rec.fieldName(i), i);
        r_.columns_ = index;
        width_ = rec.count();
    }
    bool next(QVariantList& row) {
        if (!query_) {
            if (at_ >= r_.rows_.size()) return false;
            row = r_.rows_[at_++];
            return true;
        }
        if (!query_->next()) return false;
        row.clear();
        row.reserve(width_);
        for (int i = 0; i < width_; ++i)
            row << query_->value(i);
        return true;
    }

private:
    Report& r_;
    std::optional<QSqlQuery> query_;
    int width_ = 0;
    qsizetype at_ = 0;
};

namespace {
// Thrown out of a run streamed uncounted at the first page that needs the count.
struct Uncounted {};
} // namespace

class Engine {
public:
    Engine(Report& r, bool embedded, int embeddedWidth = 0)
        : r_(r), embedded_(embedded), width_(embeddedWidth) {}

    // Pages go to `sink` as they are finished and are not kept; `pageCount` resolves "{pages}".
    // A null sink that is set counts pages only.
    void streamTo(const Report::PageSink* sink, int pageCount) {
        streaming_ = true;
        sink_ = sink;
        pageCount_ = pageCount;
    }
    int pagesLaid() const { return pagesLaid_; }

    Document run(int* embeddedHeight = nullptr) {
        if (!r_.initialized_) {
            r_.initialized_ = true;
            r_.initialize();
        }
        // A run leaves the layout as it found it: what its handlers change on the way (texts,
        // what shows, heights, places, the paper) is put back when it ends, so a layout laid
        // out again (counted, then streamed to the printer) starts as it did the first time.
        // The sections the run changes are copies made here, before a handler takes a pointer.
        QVector<Section> kept = r_.sections_;
        for (Section& s : r_.sections_)
            s.controls.detach();
        const PageSetup keptPage = r_.page;
        const auto putBack = qScopeGuard([&] {
            r_.sections_ = std::move(kept);
            r_.page = keptPage;
        });
        r_.pageNumber_ = 0;
        r_.record_ = Record();
        r_.reportStart();
        RowCursor rows(r_);
        collectSections();

        // The first row is read before anything is formatted, so headers can show it.
        QVariantList values;
        auto fetch = [&] {
            Record rec(r_.columns_, values);
            r_.fetchData(rec);
            return rec;
        };
        bool more = rows.next(values);
        const bool any = more;
        if (!any && r_.hideWhenEmpty) reportHeader_ = pageHeader_ = pageFooter_ = reportFooter_ = nullptr;
        Record first = any ? fetch() : Record();
        r_.record_ = first;
        if (reportHeader_) {
            prepare(*reportHeader_);
            if (reportHeader_->visible) {
                Built b = build(*reportHeader_);
                beginPage(&b);
                if (reportHeader_->newPageAfter) pendingBreak_ = true;
            }
        }

        const int G = int(groups_.size());
        QVariantList prevKeys;
        Record prev;
        for (int i = 0; more; ++i, more = rows.next(values)) {
            const Record rec = i == 0 ? first : fetch();
            QVariantList keys;
            for (const Group& g : groups_)
                keys << keyOf(*g.header, rec);
            int changed = 0;
            if (i > 0) {
                changed = G;
                for (int k = 0; k < G; ++k)
                    if (keys[k] != prevKeys[k]) {
                        changed = k;
                        break;
                    }
                r_.record_ = prev;
                for (int k = G - 1; k >= changed; --k)
                    closeGroup(k);
            }
            r_.record_ = rec;
            for (int k = changed; k < G; ++k) {
                open_ = k;
                print(*groups_[k].header);
                open_ = k + 1;
            }
            if (detail_) print(*detail_);
            ++doc_.rows;
            prev = rec;
            prevKeys = keys;
        }
        if (any)
            for (int k = G - 1; k >= 0; --k)
                closeGroup(k);
        if (reportFooter_) print(*reportFooter_);
        if (!page_ && pagesLaid_ == 0) beginPage();
        finishPage();
        if (embeddedHeight) *embeddedHeight = y_;
        if (!streaming_)
            for (int p = 0; p < doc_.pages.size(); ++p)
                resolveTokens(doc_.pages[p], p + 1, int(doc_.pages.size()));
        r_.reportEnd();
        return std::move(doc_);
    }

private:
    struct Group {
        Section* header = nullptr;
        Section* footer = nullptr;
    };

    void collectSections() {
        QVector<Section*> headers, footers;
        for (Section& s : r_.sections_) {
            switch (s.band) {
            case ReportHeader:
                reportHeader_ = &s;
                break;
            case PageHeader:
                pageHeader_ = embedded_ ? nullptr : &s;
                break;
            case GroupHeader:
                headers << &s;
                break;
            case Detail:
                detail_ = &s;
                break;
            case GroupFooter:
                footers << &s;
                break;
            case PageFooter:
                pageFooter_ = embedded_ ? nullptr : &s;
                break;
            case ReportFooter:
                reportFooter_ = &s;
                break;
            }
        }
        // GroupHeaderN pairs with GroupFooterN; otherwise footers close in reverse order.
        for (int i = 0; i < headers.size(); ++i) {
            Group g{headers[i], nullptr};
            QString twin = headers[i]->name;
            twin.replace(QStringLiteral("Header"), QStringLiteral("Footer"));
            for (Section* f : footers)
                if (f->name == twin) g.footer = f;
            if (!g.footer && footers.size() == headers.size()) g.footer = footers[headers.size() - 1 - i];
            groups_.append(g);
        }
    }

    static QVariant keyOf(const Section& header, const Record& rec) {
        if (header.groupKey) return header.groupKey(rec);
        return header.groupBy.isEmpty() ? QVariant() : rec.value(header.groupBy);
    }

    void closeGroup(int k) {
        if (groups_[k].footer) print(*groups_[k].footer);
        open_ = k;
    }

    // Bound fields take the row's values, then the layout's handler has its say.
    void prepare(Section& s) {
        QVector<Bound>& bound = bound_[&s];
        if (bound.size() != s.controls.size()) bound = QVector<Bound>(s.controls.size());
        const QVariantList& values = r_.record_.values();
        for (qsizetype i = 0; i < s.controls.size(); ++i) {
            Control& c = s.controls[i];
            if (c.kind != Field || c.field.isEmpty()) continue;
            Bound& b = bound[i];
            if (!b.field.isSharedWith(c.field)) { // first row, or a handler bound it anew
                b.field = c.field;
                const auto it =
                    r_.columns_ ? r_.columns_->constFind(c.field) : QHash<QString, int>::const_iterator();
                b.column = r_.columns_ && it != r_.columns_->cend() ? *it : -1;
            }
            const QVariant value =
                b.column >= 0 && b.column < values.size() ? values.at(b.column) : QVariant();
            // A text equal to the last row's is kept: the pages share it rather than hold a copy each.
            QString text = formatValue(value, c.format);
            if (text != c.text) c.text = std::move(text);
        }
        r_.format(s);
    }

    // A sub-report laid out for its frame: its items and how much taller (or shorter) than the frame.
    struct Embedded {
        const Control* frame;
        QVector<Item> items;
        int delta = 0;
    };

    // `spare`: an emptied array to build in, so that a detail band does not allocate one a row.
    Built build(Section& s, QVector<Item>&& spare = {}) {
        Built b;
        b.items = std::move(spare);
        b.items.clear();
        b.items.reserve(s.controls.size());
        // Sub-reports first: what they take moves the controls under their frames.
        QVector<Embedded> embedded;
        for (const Control& c : s.controls) {
            if (!c.visible || c.kind != SubReport || !c.subReport) continue;
            int height = 0;
            c.subReport->traceControls = r_.traceControls;
            Engine sub(*c.subReport, true, c.width);
            const Document d = sub.run(&height);
            Embedded e{&c, {}, 0};
            for (const Page& p : d.pages)
                for (qsizetype k = 0; k < p.items.size(); ++k) {
                    Item si = p.items[k];
                    si.x += c.left;
                    si.y += c.top;
                    if (r_.traceControls) si.control = c.name + u'/' + p.controls.value(k);
                    e.items << si;
                }
            if (height > c.height || c.canShrink) e.delta = height - c.height;
            embedded << std::move(e);
        }
        // How far a control starting at `top` moves: each nearest frame above it (no other
        // frame between) moves it by its own change plus how far it was moved; frames side
        // by side move it by the most.
        const auto shiftOf = [&embedded](auto&& self, const Control* c, int top) -> int {
            int dy = 0;
            bool any = false;
            for (const Embedded& e : embedded) {
                const int bottom = e.frame->top + e.frame->height;
                if (e.frame == c || top < bottom) continue;
                bool between = false;
                for (const Embedded& f : embedded)
                    between = between || (f.frame != e.frame && f.frame != c && f.frame->top >= bottom &&
                                          top >= f.frame->top + f.frame->height);
                if (between) continue;
                const int d = self(self, e.frame, e.frame->top) + e.delta;
                dy = any ? qMax(dy, d) : d;
                any = true;
            }
            return dy;
        };
        const auto shift = [&](const Control& c, int top) { return shiftOf(shiftOf, &c, top); };
        int bandBottom = s.height;
        for (const Embedded& e : embedded)
            bandBottom = qMax(bandBottom, e.frame->top + e.frame->height);
        const int moved = embedded.isEmpty() ? 0 : shiftOf(shiftOf, nullptr, bandBottom);
        b.height = qMax(0, s.height + moved);
        const QVector<Meeting>& meetings = meetings_.of(s);
        if (!meetings.isEmpty()) textItem_.fill(-1, s.controls.size());
        for (qsizetype ci = 0; ci < s.controls.size(); ++ci) {
            const Control& c = s.controls[ci];
            if (!c.visible) continue;
            Item it;
            it.x = c.left, it.y = c.top, it.w = c.width, it.h = c.height;
            it.weight = c.weight;
            if (r_.traceControls) it.control = c.name;
            if (!embedded.isEmpty()) it.y += shift(c, c.kind == Line ? qMin(c.top, c.top + c.height) : c.top);
            switch (c.kind) {
            case Label:
            case Field: {
                if (c.canGrow && !c.text.isEmpty()) {
                    const QFontMetricsF fm(qfont(c.font));
                    const int flags = textFlags(c.align) | (c.wordWrap ? Qt::TextWordWrap : 0);
                    const int need =
                        int(std::ceil(fm.boundingRect(QRectF(0, 0, c.width, 1e7), flags, c.text).height()));
                    if (need > it.h) {
                        b.height = qMax(b.height, s.height + moved + need - it.h);
                        it.h = need;
                    }
                }
                if (c.borders) {
                    Item box = it;
                    box.type = Item::Box;
                    box.sides = c.borders;
                    b.items << box;
                }
                if (c.text.isEmpty()) break;
                it.type = Item::Text;
                it.text = c.text;
                it.font = c.font;
                if (it.font.name.startsWith(u'@')) { // the face's vertical-writing form
                    it.font.name.remove(0, 1);
                    it.vertical = true;
                }
                it.align = c.align;
                it.wrap = c.wordWrap;
                it.partyName = c.partyName;
                it.codeAndName = c.codeAndName;
                it.tokens = c.text.contains(u'{');
                if (!meetings.isEmpty()) textItem_[ci] = int(b.items.size());
                b.items << std::move(it);
                break;
            }
            case Line:
                it.type = Item::Line;
                b.items << std::move(it);
                break;
            case Box:
                it.type = Item::Box;
                it.sides = c.borders ? c.borders : 0xF;
                b.items << std::move(it);
                break;
            case Picture:
                if (c.picture.isNull()) break;
                it.type = Item::Picture;
                it.image = c.picture;
                b.items << std::move(it);
                break;
            case SubReport:
                for (Embedded& e : embedded)
                    if (e.frame == &c) {
                        const int dy = it.y - c.top;
                        for (Item& si : e.items) {
                            si.y += dy;
                            b.items << std::move(si);
                        }
                    }
                break;
            }
        }
        for (const Meeting& m : meetings) {
            const int l = textItem_[m.left], r = textItem_[m.right];
            if (l >= 0 && r >= 0) Meetings::keep(m, b.items[l], b.items[r]); // both print on this row
        }
        if (s.fixedHeight) b.height = s.height;
        return b;
    }

    void print(Section& s) {
        // A page asked for by an earlier section starts (and formats its header) first.
        if (!page_ || pendingBreak_) beginPage();
        prepare(s);
        if (!s.visible) return;
        Built b = build(s, std::move(spare_));
        placeBand(s, b);
        spare_ = std::move(b.items); // emptied, for the next band
    }

    void placeBand(Section& s, Built& b) {
        if (s.band == Detail && s.columns > 1) {
            if (column_ > 0) { // beside the band before it, on its row
                const int width = bandWidth() / s.columns;
                for (Item& it : b.items)
                    it.x += column_ * width;
                place(b.items, columnTop_, 0);
                column_ = (column_ + 1) % s.columns;
                if (s.newPageAfter) pendingBreak_ = true;
                return;
            }
            if (s.newPageBefore && bodyUsed_) beginPage();
            put(b, s.keepTogether);
            bodyUsed_ = true;
            columnTop_ = y_ - b.height;
            column_ = 1;
            if (s.newPageAfter) pendingBreak_ = true;
            return;
        }
        column_ = 0;
        if (s.newPageBefore && bodyUsed_) beginPage();
        put(b, s.keepTogether);
        bodyUsed_ = true;
        if (s.newPageAfter) pendingBreak_ = true;
    }

    // The width the bands print in: the layout's, or what the paper leaves between the margins.
    int bandWidth() const {
        if (embedded_) return width_;
        return r_.page.printWidth > 0 ? r_.page.printWidth
                                      : r_.page.size().width() - r_.page.leftMargin - r_.page.rightMargin;
    }

    void beginPage(Built* lead = nullptr) {
        column_ = 0;
        if (embedded_ && page_) { // a sub-report runs on in one strip
            pendingBreak_ = false;
            return;
        }
        finishPage();
        pendingBreak_ = false;
        bodyUsed_ = false;
        Page p;
        if (embedded_) {
            p.width = width_;
            p.height = INT_MAX / 4;
            left_ = 0;
            y_ = 0;
            bodyBottom_ = p.height;
        } else {
            ++r_.pageNumber_;
            r_.pageStart();
            // Laid out on the page; the paper it prints on is given when the page is finished,
            // from all it draws (a half sheet on the paper its setting names).
            laidOn_ = r_.page;
            laidOn_.putOnPaper(p);
            laidHeight_ = r_.page.size().height();
            left_ = r_.page.leftMargin;
            y_ = r_.page.topMargin;
            bodyBottom_ = laidHeight_ - r_.page.bottomMargin;
            if (pageFooter_ && pageFooter_->visible) bodyBottom_ -= pageFooter_->height;
        }
        // Room for as many items as the fullest page so far: growing a page's array item by
        // item copied it over and over.
        p.items.shareStore(store_);
        p.items.reserve(itemsPerPage_);
        doc_.pages.append(std::move(p));
        page_ = &doc_.pages.last();
        ++pagesLaid_;
        inPageStart_ = true;
        if (lead) {
            put(*lead, false);
            bodyUsed_ = true;
        }
        if (pageHeader_) placeHeader(*pageHeader_);
        for (int k = 0; k < open_; ++k)
            if (groups_[k].header->repeatOnEveryPage) placeHeader(*groups_[k].header);
        inPageStart_ = false;
        contentTop_ = y_;
    }

    void placeHeader(Section& s) {
        prepare(s);
        if (!s.visible) return;
        Built b = build(s);
        put(b, false);
    }

    void finishPage() {
        if (!page_) return;
        if (pageFooter_) {
            prepare(*pageFooter_);
            if (pageFooter_->visible) {
                const Built b = build(*pageFooter_);
                place(b.items, laidHeight_ - r_.page.bottomMargin - b.height, 0);
            }
        }
        itemsPerPage_ = qMax(itemsPerPage_, page_->items.size());
        if (!embedded_) laidOn_.putOnPaper(*page_);
        if (streaming_) {
            // Nothing is added to a page once it is finished: hand it on and drop it.
            resolveTokens(*page_, pagesLaid_, pageCount_);
            if (sink_) (*sink_)(*page_, pagesLaid_);
            doc_.pages.clear();
            store_.recycleStore();
        }
        page_ = nullptr;
    }

    // A band placed whole gives its items to the page: a long report places millions of them.
    void placeWhole(QVector<Item>& items, int top) {
        for (Item& it : items) {
            it.x += left_;
            it.y += top;
            if (r_.traceControls) page_->controls.append(it.control);
            page_->items.append(std::move(it));
        }
        items.clear();
    }

    // Places the band's items whose top lies in [from, to); band offset `shift` lands at page `top`.
    void place(const QVector<Item>& items, int top, int shift, int from = INT_MIN, int to = INT_MAX) {
        for (const Item& it : items) {
            const int t = itemTop(it);
            if (t < from || t >= to) continue;
            Item placed = it;
            placed.x += left_;
            placed.y += top - shift;
            if (r_.traceControls) page_->controls.append(placed.control);
            page_->items.append(std::move(placed));
        }
    }

    void put(Built& b, bool keepTogether) {
        if (b.height <= bodyBottom_ - y_ || inPageStart_) {
            placeWhole(b.items, y_);
            y_ += b.height;
            return;
        }
        if (bodyUsed_ && (keepTogether || b.height <= bodyBottom_ - contentTop_)) {
            beginPage();
            if (b.height <= bodyBottom_ - y_) {
                placeWhole(b.items, y_);
                y_ += b.height;
                return;
            }
        }
        // Taller than a page: break between controls and go on at the top of the next pages.
        int offset = 0;
        for (;;) {
            const int room = bodyBottom_ - y_;
            if (b.height - offset <= room || room <= 0) {
                place(b.items, y_, offset, offset == 0 ? INT_MIN : offset);
                y_ += b.height - offset;
                return;
            }
            int cut = offset + room;
            for (bool moved = true; moved;) {
                moved = false;
                for (const Item& it : b.items) {
                    const int t = itemTop(it), bottom = itemBottom(it);
                    if (t > offset && t < cut && bottom > cut && bottom - t <= room) {
                        cut = t;
                        moved = true;
                    }
                }
            }
            place(b.items, y_, offset, offset == 0 ? INT_MIN : offset, cut);
            offset = cut;
            beginPage();
        }
    }

    static void resolveTokens(Page& page, int number, int count) {
        const QString n = QString::number(number), c = QString::number(count);
        page.items.fillTokens([&](QString& text) {
            if (count == Report::kUncounted && text.contains(QLatin1String(kPages))) throw Uncounted{};
            text.replace(QLatin1String(kPage), n);
            text.replace(QLatin1String(kPages), c);
        });
    }

    // A bound field's column in the rows, looked up by name once a run rather than once a row.
    struct Bound {
        QString field; // the name it was looked up by
        int column = -1;
    };
    QHash<const Section*, QVector<Bound>> bound_;
    QVector<Item> spare_;
    Meetings meetings_;
    QVector<int> textItem_; // by control of the band being built: its text's item, or -1

    Report& r_;
    bool embedded_;
    int width_;
    Document doc_; // streaming: only the page being laid out
    Page* page_ = nullptr;
    int pagesLaid_ = 0;
    qsizetype itemsPerPage_ = 0;
    ItemList store_; // holds nothing: the pages' items are kept in its blocks
    bool streaming_ = false;
    const Report::PageSink* sink_ = nullptr;
    int pageCount_ = 0;
    int y_ = 0, left_ = 0, bodyBottom_ = 0, contentTop_ = 0;
    int laidHeight_ = 0; // of the page the one being laid out is laid out on
    PageSetup laidOn_;   // the setup it is laid out on, as the page began
    bool pendingBreak_ = false, bodyUsed_ = false, inPageStart_ = false;
    int open_ = 0;                   // group headers printed and not yet closed
    int column_ = 0, columnTop_ = 0; // detail in columns: the next column, the top of its row
    Section *reportHeader_ = nullptr, *pageHeader_ = nullptr, *detail_ = nullptr, *pageFooter_ = nullptr,
            *reportFooter_ = nullptr;
    QVector<Group> groups_;
};

Document Report::run() {
    return Engine(*this, false).run();
}

Report::Tally Report::count() {
    Engine engine(*this, false);
    engine.streamTo(nullptr, 0);
    const Document d = engine.run();
    return {engine.pagesLaid(), d.rows};
}

Report::Tally Report::stream(const PageSink& sink, int pageCount) {
    Engine engine(*this, false);
    engine.streamTo(&sink, pageCount);
    try {
        const Document d = engine.run();
        return {engine.pagesLaid(), d.rows};
    } catch (const Uncounted&) {
        return {0, 0, true};
    }
}

} // namespace report
