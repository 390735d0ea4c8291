#include "office/workbook.h"

#include "core/money.h"
#include "core/text.h"
#include "core/whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <string_view>
#include <xlsxwriter.h>
#include <zlib.h>

// libxlsxwriter zips every part at zlib's default level and has no setting for it. A long
// list's sheet is a hundred megabytes of repetitive XML, which the fastest level packs
// three times as fast into a file a third larger. The library's calls that open, write and
// close a part in the zip come here and go on to minizip: every part at that level, and a
// sheet whose rows were packed as they were written (Sheet::Packed) spliced in as it is.
namespace office::packing {
int open(void* zip, const char* name, bool& raw);
int write(void* zip, const void* data, unsigned size, bool& handled);
int close(void* zip, bool& handled);
} // namespace office::packing

namespace {
template <typename F> F minizip(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}
constexpr int kZipInternalError = -104; // ZIP_INTERNALERROR: the save fails with the library's message
} // namespace

extern "C" int zipOpenNewFileInZip4_64(void* file, const char* filename, const void* fileInfo,
                                       const void* extraLocal, unsigned extraLocalSize,
                                       const void* extraGlobal, unsigned extraGlobalSize, const char* comment,
                                       int method, int level, int raw, int windowBits, int memLevel,
                                       int strategy, const char* password, unsigned long crcForCrypting,
                                       unsigned long versionMadeBy, unsigned long flagBase, int zip64) {
    using Open =
        int (*)(void*, const char*, const void*, const void*, unsigned, const void*, unsigned, const char*,
                int, int, int, int, int, int, const char*, unsigned long, unsigned long, unsigned long, int);
    static const Open next = minizip<Open>("zipOpenNewFileInZip4_64");
    if (!next) return kZipInternalError;
    bool packed = false;
    if (const int e = office::packing::open(file, filename, packed)) return e;
    return next(file, filename, fileInfo, extraLocal, extraLocalSize, extraGlobal, extraGlobalSize, comment,
                method, level == Z_DEFAULT_COMPRESSION ? Z_BEST_SPEED : level, packed ? 1 : raw, windowBits,
                memLevel, strategy, password, crcForCrypting, versionMadeBy, flagBase, zip64);
}

extern "C" int zipWriteInFileInZip(void* file, const void* data, unsigned size) {
    static const auto next = minizip<int (*)(void*, const void*, unsigned)>("zipWriteInFileInZip");
    if (!next) return kZipInternalError;
    bool handled = false;
    const int e = office::packing::write(file, data, size, handled);
    return handled ? e : next(file, data, size);
}

extern "C" int zipCloseFileInZip(void* file) {
    static const auto next = minizip<int (*)(void*)>("zipCloseFileInZip");
    if (!next) return kZipInternalError;
    bool handled = false;
    const int e = office::packing::close(file, handled);
    return handled ? e : next(file);
}

namespace office {

namespace {

// A full disk is said as such; any other failure in the library's own words.
int fullDisk(int error) {
    return error == ENOSPC || error == EDQUOT ? error : 0;
}

QString lxwText(lxw_error e) {
    return QString::fromUtf8(lxw_strerror(e));
}

void putNumber(std::string& out, long long n) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    out.append(digits, end);
}

void putDouble(std::string& out, double v) {
    // Whole numbers (row heights, counts, whole amounts to 16 digits) as digits.
    if (std::fabs(v) < 1e16 && v == std::trunc(v) && !(v == 0 && std::signbit(v)))
        return putNumber(out, static_cast<long long>(v));
    // The shortest text that reads back as this double: a figure of 15 digits as its digits
    // (98765432.1, where %.16g writes 98765432.09999999), a total past them whole
    // (1000000000000000.5, where %.16g writes 1000000000000000).
    char digits[40];
    const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
    out.append(digits, end);
}

// "A1" for row 0, column 0.
void putReference(std::string& out, int row, size_t col) {
    char letters[4];
    int n = 0;
    for (size_t c = col + 1; c; c = (c - 1) / 26)
        letters[n++] = char('A' + (c - 1) % 26);
    while (n)
        out += letters[--n];
    putNumber(out, row + 1);
}

// Text as the sheet keeps it, in UTF-8: &, < and > as entities, and every UTF-16 unit XML
// cannot carry (control characters other than tab and line feed, NUL among them, U+FFFE,
// U+FFFF, a half of a surrogate pair alone) as Excel's _xHHHH_ escape, so a reader gets the
// text back as stored and the rest of the sheet whole. An underscore that would read as the
// start of such an escape is itself escaped (_x005F_). Encoded and escaped in one pass: a
// long sheet has a million texts.
void putEscaped(std::string& out, const QString& text) {
    static const char hex[] = "0123456789ABCDEF";
    const char16_t* p = reinterpret_cast<const char16_t*>(text.constData());
    const char16_t* const end = p + text.size();
    // Written into a buffer of the longest it can be (_xHHHH_ for one unit) and appended
    // once: a check of the string's room for every byte was most of the cost.
    char small[512];
    std::unique_ptr<char[]> large;
    const size_t most = size_t(text.size()) * 7;
    char* const start = most <= sizeof small ? small : (large.reset(new char[most]), large.get());
    char* w = start;
    const auto escaped = [&w](char16_t u) {
        std::memcpy(w, "_x", 2), w += 2;
        *w++ = hex[u >> 12];
        *w++ = hex[(u >> 8) & 15];
        *w++ = hex[(u >> 4) & 15];
        *w++ = hex[u & 15];
        *w++ = '_';
    };
    const auto isHex = [](char16_t c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
    };
    while (p < end) {
        const char16_t c = *p++;
        if (c < 0x80) {
            if (c >= ' ' ? c != '&' && c != '<' && c != '>' && c != '_' : c == '\t' || c == '\n') {
                *w++ = char(c);
            } else if (c == '&') {
                std::memcpy(w, "&amp;", 5), w += 5;
            } else if (c == '<') {
                std::memcpy(w, "&lt;", 4), w += 4;
            } else if (c == '>') {
                std::memcpy(w, "&gt;", 4), w += 4;
            } else if (c == '_') {
                if (end - p >= 6 && p[0] == 'x' && isHex(p[1]) && isHex(p[2]) && isHex(p[3]) && isHex(p[4]) &&
                    p[5] == '_')
                    escaped(c);
                else
                    *w++ = '_';
            } else {
                escaped(c);
            }
        } else if (c < 0x800) {
            *w++ = char(0xC0 | (c >> 6));
            *w++ = char(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c) && p < end && QChar::isLowSurrogate(*p)) {
            const char32_t u = QChar::surrogateToUcs4(c, *p++);
            *w++ = char(0xF0 | (u >> 18));
            *w++ = char(0x80 | ((u >> 12) & 0x3F));
            *w++ = char(0x80 | ((u >> 6) & 0x3F));
            *w++ = char(0x80 | (u & 0x3F));
        } else if (QChar::isSurrogate(c) || c >= 0xFFFE) {
            escaped(c);
        } else {
            *w++ = char(0xE0 | (c >> 12));
            *w++ = char(0x80 | ((c >> 6) & 0x3F));
            *w++ = char(0x80 | (c & 0x3F));
        }
    }
    out.append(start, size_t(w - start));
}

constexpr qsizetype kMaxTextChars = 32767; // a cell's limit in Excel

qsizetype characters(const QString& text) {
    qsizetype n = 0;
    for (const QChar c : text)
        n += c.isLowSurrogate() ? 0 : 1;
    return n;
}

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n';
}

int columnOf(const QString& letters) {
    int col = 0;
    for (QChar c : letters)
        col = col * 26 + (c.toUpper().unicode() - 'A' + 1);
    return col - 1;
}

} // namespace

// ---------------------------------------------------------------- packing

namespace {
constexpr size_t kPackedPiece = 256 * 1024;

// Packs `n` bytes into `z`, handing each packed piece to `put`; false when either fails.
template <typename Put>
bool deflateInto(z_stream& z, const char* data, size_t n, int flush, std::vector<Bytef>& out, Put put) {
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    z.avail_in = uInt(n);
    do {
        z.next_out = out.data();
        z.avail_out = uInt(out.size());
        if (deflate(&z, flush) == Z_STREAM_ERROR) return false;
        const size_t packed = out.size() - z.avail_out;
        if (packed && !put(out.data(), packed)) return false;
    } while (z.avail_out == 0);
    return z.avail_in == 0;
}

bool rawDeflate(z_stream& z) {
    return deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK;
}
} // namespace

// A sheet's rows packed as they are written, so that closing the book has only the sheet's
// head and tail left to pack. A raw deflate stream taken to a byte boundary but not ended:
// the head, packed at close, goes before it and the tail after, each a stream of its own,
// and deflate blocks from separate streams read on as one.
struct PackedRows {
    z_stream z{};
    bool started = false;
    FILE* file = nullptr; // in the book's folder, removed by the system once closed
    uLong crc = crc32(0L, Z_NULL, 0);
    uint64_t size = 0; // before packing
    std::vector<Bytef> out = std::vector<Bytef>(kPackedPiece);

    explicit PackedRows(char* folder) : started(rawDeflate(z)), file(lxw_tmpfile(folder)) {}
    ~PackedRows() {
        if (started) deflateEnd(&z);
        if (file) std::fclose(file);
    }
    bool add(const std::string& xml, int flush = Z_NO_FLUSH) {
        if (!started || !file) return false;
        crc = crc32_z(crc, reinterpret_cast<const Bytef*>(xml.data()), xml.size());
        size += xml.size();
        return deflateInto(z, xml.data(), xml.size(), flush, out,
                           [this](const Bytef* p, size_t n) { return std::fwrite(p, 1, n, file) == n; });
    }
    bool finish() { return add(std::string(), Z_SYNC_FLUSH) && std::fflush(file) == 0; }
};

namespace packing {
// The book being closed on this thread, while the library writes its parts.
struct Closing {
    std::vector<PackedRows*> sheets; // by sheet part number - 1; null: the library's own
    void* zip = nullptr;
    PackedRows* part = nullptr; // the sheet part open now
    std::string held;           // what the library writes of it: the sheet's head and tail
};
thread_local Closing* closing = nullptr;

int open(void* zip, const char* name, bool& raw) {
    Closing* c = closing;
    if (!c) return 0;
    c->part = nullptr;
    for (size_t i = 0; i < c->sheets.size(); ++i)
        if (c->sheets[i] && std::string(name) == "xl/worksheets/sheet" + std::to_string(i + 1) + ".xml") {
            raw = true;
            c->zip = zip;
            c->part = c->sheets[i];
            c->held.clear();
        }
    return 0;
}

int write(void* zip, const void* data, unsigned size, bool& handled) {
    Closing* c = closing;
    if (!c || !c->part || zip != c->zip) return 0;
    handled = true;
    c->held.append(static_cast<const char*>(data), size);
    return 0;
}

// The library's sheet has empty sheet data, where the packed rows go.
int close(void* zip, bool& handled) {
    Closing* c = closing;
    if (!c || !c->part || zip != c->zip) return 0;
    handled = true;
    PackedRows& rows = *c->part;
    c->part = nullptr;
    static const auto put = minizip<int (*)(void*, const void*, unsigned)>("zipWriteInFileInZip");
    static const auto end =
        minizip<int (*)(void*, unsigned long long, unsigned long)>("zipCloseFileInZipRaw64");
    static constexpr std::string_view open = "<sheetData>", shut = "</sheetData>";
    const size_t at = c->held.find(open);
    if (!put || !end || at == std::string::npos || c->held.compare(at + open.size(), shut.size(), shut) != 0)
        return kZipInternalError;
    const std::string_view head = std::string_view(c->held).substr(0, at + open.size());
    const std::string_view tail = std::string_view(c->held).substr(head.size());
    const auto toZip = [&](const Bytef* p, size_t n) { return put(zip, p, unsigned(n)) >= 0; };
    z_stream z{};
    if (!rawDeflate(z)) return kZipInternalError;
    bool ok = deflateInto(z, head.data(), head.size(), Z_SYNC_FLUSH, rows.out, toZip);
    std::rewind(rows.file);
    for (size_t n; ok && (n = std::fread(rows.out.data(), 1, rows.out.size(), rows.file)) > 0;)
        ok = toZip(rows.out.data(), n);
    ok = ok && !std::ferror(rows.file) && deflateReset(&z) == Z_OK &&
         deflateInto(z, tail.data(), tail.size(), Z_FINISH, rows.out, toZip);
    deflateEnd(&z);
    if (!ok) return kZipInternalError;
    const auto crcOf = [](std::string_view v) {
        return crc32_z(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(v.data()), v.size());
    };
    uLong crc = crc32_combine64(crcOf(head), rows.crc, z_off64_t(rows.size));
    crc = crc32_combine64(crc, crcOf(tail), z_off64_t(tail.size()));
    return end(zip, head.size() + rows.size + tail.size(), crc);
}
} // namespace packing

// ---------------------------------------------------------------- sheet

Range Sheet::range(const QString& a1) {
    auto cellOf = [&](const QString& ref, int& row, int& col) {
        int i = 0;
        while (i < ref.size() && ref[i].isLetter())
            ++i;
        bool ok = false;
        row = ref.mid(i).toInt(&ok) - 1;
        if (i == 0 || !ok || row < 0) throw Error(QStringLiteral("儲存格位置不正確：%1").arg(a1));
        col = columnOf(ref.left(i));
    };
    const QStringList parts = a1.trimmed().remove(u'$').split(u':');
    Range r;
    cellOf(parts.value(0), r.row1, r.col1);
    if (parts.size() > 1)
        cellOf(parts[1], r.row2, r.col2);
    else
        r.row2 = r.row1, r.col2 = r.col1;
    if (r.row2 < r.row1) std::swap(r.row1, r.row2);
    if (r.col2 < r.col1) std::swap(r.col1, r.col2);
    return r;
}

Sheet::Sheet(Workbook& book, lxw_worksheet* ws, char* folder)
    : book_(book), ws_(ws), packed_(new PackedRows(folder)) {}

Sheet::~Sheet() = default;

Sheet::Row& Sheet::rowFor(int row, int col) {
    if (row < 0 || col < 0 || row >= LXW_ROW_MAX || col >= LXW_COL_MAX)
        throw Error(QStringLiteral("儲存格超出範圍：%1, %2").arg(row).arg(col));
    if (row < writtenBefore_) throw Error(QStringLiteral("第 %1 列已寫出，不能再改").arg(row + 1));
    if (row - kRowWindow > writtenBefore_) flushBefore(row - kRowWindow);
    const size_t at = size_t(row - writtenBefore_);
    if (rows_.size() <= at) rows_.resize(at + 1); // a deque keeps the rows already there in place
    return rows_[at];
}

Sheet::Cell& Sheet::cell(int row, int col) {
    Row& r = rowFor(row, col);
    if (r.cells.size() <= size_t(col)) r.cells.resize(size_t(col) + 1);
    return r.cells[size_t(col)];
}

void Sheet::setText(int row, int col, const QString& text) {
    Cell& c = cell(row, col);
    c.type = Cell::Text;
    c.text = text;
}

void Sheet::setText(int row, int col, const QString& text, const Style& look) {
    Cell& c = cell(row, col);
    c.type = Cell::Text;
    c.text = text;
    c.style = look;
    c.styled = true;
}

void Sheet::setNumber(int row, int col, double value) {
    Cell& c = cell(row, col);
    c.type = Cell::Number;
    c.number = value;
    c.text.clear();
}

namespace {
// An amount's format at 0 … 4 places.
const QString& amountFormat(int places) {
    static const QString formats[] = {QStringLiteral("#,##0"), QStringLiteral("#,##0.0"),
                                      QStringLiteral("#,##0.00"), QStringLiteral("#,##0.000"),
                                      QStringLiteral("#,##0.0000")};
    return formats[places];
}
} // namespace

void Sheet::setAmount(int row, int col, double value, int places) {
    places = qBound(0, places, 4);
    const double shown = core::RoundHalfAway(value, places);
    setNumber(row, col, shown == 0 ? 0 : shown); // no "-0" for a small negative
    style(row, col).numberFormat = amountFormat(places);
}

void Sheet::setAmountAsShown(int row, int col, double value) {
    setAmount(row, col, value, core::AmountTextPlaces(value));
}

void Sheet::setAmount(int row, int col, const core::Exact& value, int places) {
    places = qBound(0, places, 4);
    const double shown = value.rounded(places).toDouble();
    setNumber(row, col, shown == 0 ? 0 : shown);
    style(row, col).numberFormat = amountFormat(places);
}

void Sheet::setAmountAsShown(int row, int col, const core::Exact& value) {
    setAmount(row, col, value, core::AmountTextPlaces(value));
}

void Sheet::setBlank(int row, int col) {
    Cell& c = cell(row, col);
    c.type = Cell::Empty;
    c.text.clear();
}

Style& Sheet::style(int row, int col) {
    Cell& c = cell(row, col);
    c.styled = true;
    return c.style;
}

void Sheet::format(const Range& r, const std::function<void(Style&)>& change) {
    for (int row = r.row1; row <= r.row2; ++row)
        for (int col = r.col1; col <= r.col2; ++col)
            change(style(row, col));
}

void Sheet::setBorders(const Range& r, Weight outline, Weight inner) {
    for (int row = r.row1; row <= r.row2; ++row)
        for (int col = r.col1; col <= r.col2; ++col) {
            Style& s = style(row, col);
            s.left = col == r.col1 ? outline : inner;
            s.right = col == r.col2 ? outline : inner;
            s.top = row == r.row1 ? outline : inner;
            s.bottom = row == r.row2 ? outline : inner;
        }
}

void Sheet::merge(const Range& r) {
    if (r.row1 == r.row2 && r.col1 == r.col2) return;
    if (r.row1 < writtenBefore_) throw Error(QStringLiteral("第 %1 列已寫出，不能再合併").arg(r.row1 + 1));
    // Kept with the range's first row, written out with it.
    QVector<Range>& merges = rowFor(r.row1, r.col1).merges;
    for (const Range& m : merges)
        if (m.row1 == r.row1 && m.col1 == r.col1 && m.row2 == r.row2 && m.col2 == r.col2) return;
    merges << r;
    for (int row = r.row1; row <= r.row2; ++row)
        for (int col = r.col1; col <= r.col2; ++col)
            style(row, col); // every cell carries the range's look
}

void Sheet::setColumnWidth(int firstCol, int lastCol, double characters) {
    worksheet_set_column(ws_, lxw_col_t(firstCol), lxw_col_t(lastCol), characters, nullptr);
}

void Sheet::setColumnWidth(int firstCol, int lastCol, double characters, const Style& look) {
    worksheet_set_column(ws_, lxw_col_t(firstCol), lxw_col_t(lastCol), characters, book_.formatFor(look));
}

void Sheet::setDefaultRowHeight(double points) {
    worksheet_set_default_row(ws_, points, LXW_FALSE);
}

void Sheet::setRowHeight(int row, double points) {
    rowFor(row, 0).height = points;
}

void Sheet::setMargins(double left, double right, double top, double bottom) {
    worksheet_set_margins(ws_, left, right, top, bottom);
}

void Sheet::setHeaderFooterMargins(double header, double footer) {
    // The library's header options refuse 0, which the exports use; the fields are plain values.
    ws_->margin_header = qMax(0.0, header);
    ws_->margin_footer = qMax(0.0, footer);
}

void Sheet::setLandscape(bool landscape) {
    if (landscape)
        worksheet_set_landscape(ws_);
    else
        worksheet_set_portrait(ws_);
}

void Sheet::setPaper(int excelPaper) {
    worksheet_set_paper(ws_, uint8_t(excelPaper));
}

void Sheet::setPrintTitles(int firstRow, int lastRow) {
    worksheet_repeat_rows(ws_, lxw_row_t(firstRow), lxw_row_t(lastRow));
}

void Sheet::flushBefore(int row) {
    while (!rows_.empty() && writtenBefore_ < row) {
        // The rows written out were made long ago, and are no longer in the processor's
        // cache: ask for the next ones' cells and texts while this one is written.
        if (rows_.size() > 3) __builtin_prefetch(&rows_[3]);
        if (rows_.size() > 2)
            for (const Cell& c : rows_[2].cells) {
                __builtin_prefetch(&c);
                __builtin_prefetch(reinterpret_cast<const char*>(&c) + 64);
            }
        if (rows_.size() > 1)
            for (const Cell& c : rows_[1].cells)
                if (!c.text.isEmpty()) __builtin_prefetch(c.text.constData());
        flushRow(writtenBefore_, rows_.front());
        rows_.pop_front();
        ++writtenBefore_;
    }
    writtenBefore_ = qMax(writtenBefore_, row);
}

// A row goes into the library's sheet data file as the library would write it itself. Going
// through the library's cell calls costs an allocation, a copy and a formatted print per
// cell, which was most of a long list's export.
void Sheet::flushRow(int row, Row& r) {
    const size_t start = xml_.size();
    xml_ += "<row r=\"";
    putNumber(xml_, row + 1);
    xml_ += '"';
    if (r.height >= 0) {
        xml_ += " ht=\"";
        if (r.height == 0) {
            putDouble(xml_, ws_->default_row_height);
            xml_ += "\" hidden=\"1";
        } else {
            putDouble(xml_, r.height);
        }
        xml_ += "\" customHeight=\"1\"";
    }
    xml_ += '>';
    const size_t cells = xml_.size();
    lastCol_ = -1;
    for (size_t col = 0; col < r.cells.size(); ++col) {
        const Cell& c = r.cells[col];
        putCell(row, col, c, c.styled ? formatAt(col, c.style) : nullptr);
    }
    if (xml_.size() > cells) {
        xml_ += "</row>";
    } else if (r.height >= 0) {
        xml_.back() = '/';
        xml_ += '>';
    } else {
        xml_.resize(start); // nothing to say about this row
    }
    if (r.height >= 0 || xml_.size() > start) {
        ws_->dim_rowmin = std::min(ws_->dim_rowmin, lxw_row_t(row));
        ws_->dim_rowmax = std::max(ws_->dim_rowmax, lxw_row_t(row));
    }
    if (xml_.size() >= (1 << 20)) writeXml();
    // The merge record itself: the cells were written above, one row at a time, so the
    // library's own merge call (which writes cells across rows) is not used.
    for (const Range& m : r.merges) {
        auto* mr = static_cast<lxw_merged_range*>(calloc(1, sizeof(lxw_merged_range)));
        if (!mr) throw Error(QStringLiteral("記憶體不足"));
        mr->first_row = lxw_row_t(m.row1);
        mr->last_row = lxw_row_t(m.row2);
        mr->first_col = lxw_col_t(m.col1);
        mr->last_col = lxw_col_t(m.col2);
        STAILQ_INSERT_TAIL(ws_->merged_ranges, mr, list_pointers);
        ws_->merged_range_count++;
    }
}

void Sheet::putCell(int row, size_t col, const Cell& c, lxw_format* f) {
    // Empty text and empty cells are written only to carry a look of their own.
    const bool blank = c.type == Cell::Empty || (c.type == Cell::Text && c.text.isEmpty());
    if (blank && !f) return;
    if (c.type == Cell::Text && !blank) {
        // Excel's limit counts characters, not UTF-16 units.
        if (c.text.size() > kMaxTextChars && characters(c.text) > kMaxTextChars) {
            if (book_.error_.isEmpty())
                book_.error_ = QStringLiteral("第 %1 列：%2")
                                   .arg(row + 1)
                                   .arg(lxwText(LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED));
            return;
        }
    }
    int xf = 0;
    if (f)
        xf = lxw_format_get_xf_index(f);
    else if (col < ws_->col_formats_max && ws_->col_formats[col])
        xf = lxw_format_get_xf_index(ws_->col_formats[col]);
    const bool compact = book_.markup_ == CellMarkup::Compact;
    xml_ += "<c";
    if (!compact || int(col) != lastCol_ + 1) {
        xml_ += " r=\"";
        putReference(xml_, row, col);
        xml_ += '"';
    }
    lastCol_ = int(col);
    if (xf) {
        xml_ += " s=\"";
        putNumber(xml_, xf);
        xml_ += '"';
    }
    if (blank) {
        xml_ += "/>";
    } else if (c.type == Cell::Number) {
        xml_ += "><v>";
        putDouble(xml_, c.number);
        xml_ += "</v></c>";
    } else {
        const bool keepSpaces = isBlank(c.text.front()) || isBlank(c.text.back());
        xml_ += keepSpaces ? " t=\"inlineStr\"><is><t xml:space=\"preserve\">" : " t=\"inlineStr\"><is><t>";
        putEscaped(xml_, c.text);
        xml_ += "</t></is></c>";
    }
    ws_->dim_rowmin = std::min(ws_->dim_rowmin, lxw_row_t(row));
    ws_->dim_rowmax = std::max(ws_->dim_rowmax, lxw_row_t(row));
    ws_->dim_colmin = std::min(ws_->dim_colmin, lxw_col_t(col));
    ws_->dim_colmax = std::max(ws_->dim_colmax, lxw_col_t(col));
}

void Sheet::writeXml() {
    if (xml_.empty()) return;
    if (!packed_->add(xml_) && book_.error_.isEmpty()) book_.scratchFailed(errno);
    xml_.clear();
}

lxw_format* Sheet::formatAt(size_t col, const Style& style) {
    if (columnFormats_.size() <= col) columnFormats_.resize(col + 1, {Style(), nullptr});
    auto& [last, format] = columnFormats_[col];
    if (!format || !(last == style)) {
        format = book_.formatFor(style);
        last = style;
    }
    return format;
}

// ---------------------------------------------------------------- workbook

Workbook::Workbook(const QString& path, CellMarkup markup)
    : path_(QFileInfo(path).absoluteFilePath()), markup_(markup) {
    const QFileInfo target(path_);
    if (!target.dir().exists()) throw Error(QStringLiteral("資料夾不存在：%1").arg(target.absolutePath()));
    try {
        file_ = std::make_unique<core::PendingFile>(path_);
    } catch (const core::FileWriteError& e) {
        throw Error(e.message());
    }
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    folder_ = QFile::encodeName(target.absolutePath());
    options.tmpdir = folder_.data();
    wb_ = workbook_new_opt(QFile::encodeName(file_->writtenPath()).constData(), &options);
    if (!wb_) {
        file_.reset();
        throw Error(QStringLiteral("無法建立活頁簿：%1").arg(path_));
    }
}

Workbook::~Workbook() {
    discard();
}

void Workbook::scratchFailed(int error) {
    error_ = lxwText(LXW_ERROR_CREATING_TMPFILE);
    errno_ = fullDisk(error);
}

void Workbook::discard() {
    if (wb_) {
        lxw_workbook_free(wb_);
        wb_ = nullptr;
    }
    file_.reset();
}

Sheet& Workbook::addSheet(const QString& name) {
    if (!wb_) throw Error(QStringLiteral("活頁簿已關閉"));
    const QByteArray utf8 = name.toUtf8();
    if (workbook_validate_sheet_name(wb_, utf8.constData()) != LXW_NO_ERROR)
        throw Error(QStringLiteral("工作表名稱不正確：%1").arg(name));
    lxw_worksheet* ws = workbook_add_worksheet(wb_, utf8.constData());
    if (!ws) throw Error(QStringLiteral("工作表名稱不正確：%1").arg(name));
    sheets_.emplace_back(new Sheet(*this, ws, folder_.data()));
    return *sheets_.back();
}

size_t qHash(const Style& s, size_t seed) {
    return qHashMulti(seed, s.numberFormat, s.fontName, s.fontSize, s.bold, quint8(s.align), quint8(s.valign),
                      s.wrap, s.shrink, s.rotation, s.left, s.top, s.right, s.bottom);
}

lxw_format* Workbook::formatFor(const Style& s) {
    // Cells in a row mostly share a look: the last one found comes first.
    if (lastFormat_ && lastStyle_ == s) return lastFormat_;
    if (lxw_format* known = formats_.value(s)) {
        lastStyle_ = s;
        lastFormat_ = known;
        return known;
    }
    lxw_format* f = workbook_add_format(wb_);
    if (!s.numberFormat.isEmpty()) format_set_num_format(f, s.numberFormat.toUtf8().constData());
    if (!s.fontName.isEmpty()) format_set_font_name(f, s.fontName.toUtf8().constData());
    if (s.fontSize > 0) format_set_font_size(f, s.fontSize);
    if (s.bold) format_set_bold(f);
    switch (s.align) {
    case HAlign::General:
        break;
    case HAlign::Left:
        format_set_align(f, LXW_ALIGN_LEFT);
        break;
    case HAlign::Center:
        format_set_align(f, LXW_ALIGN_CENTER);
        break;
    case HAlign::Right:
        format_set_align(f, LXW_ALIGN_RIGHT);
        break;
    }
    if (s.valign == VAlign::Top)
        format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
    else if (s.valign == VAlign::Center)
        format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
    if (s.wrap) format_set_text_wrap(f);
    if (s.shrink) format_set_shrink(f);
    if (s.rotation) format_set_rotation(f, int16_t(s.rotation));
    if (s.left) format_set_left(f, s.left);
    if (s.top) format_set_top(f, s.top);
    if (s.right) format_set_right(f, s.right);
    if (s.bottom) format_set_bottom(f, s.bottom);
    formats_.insert(s, f);
    lastStyle_ = s;
    lastFormat_ = f;
    return f;
}

void Workbook::save() {
    if (!wb_) throw Error(QStringLiteral("活頁簿已關閉"));
    if (sheets_.empty()) addSheet(QStringLiteral("Sheet1"));
    packing::Closing closing;
    for (auto& s : sheets_) {
        s->flushBefore(INT_MAX);
        s->writeXml();
        const bool rows = s->packed_->size > 0;
        if (rows && !s->packed_->finish() && error_.isEmpty()) scratchFailed(errno);
        closing.sheets.push_back(rows ? s->packed_.get() : nullptr);
    }
    if (!error_.isEmpty()) {
        const QString e = error_;
        discard();
        throw Error(core::FileWriteMessage(path_, errno_, e));
    }
    packing::closing = &closing;
    const lxw_error e = workbook_close(wb_);
    const int written = errno; // the library keeps no errno of its own
    packing::closing = nullptr;
    wb_ = nullptr;
    if (e != LXW_NO_ERROR) {
        discard();
        throw Error(core::FileWriteMessage(path_, fullDisk(written), lxwText(e)));
    }
    try {
        file_->commit();
    } catch (const core::FileWriteError& failed) {
        discard();
        throw Error(failed.message());
    }
    file_.reset();
}

// ---------------------------------------------------------------- the alignment routines

namespace {
void alignAndMerge(Sheet& sheet, const Range& r, HAlign align) {
    sheet.format(r, [&](Style& s) {
        s.align = align;
        s.valign = VAlign::Center;
        s.wrap = false;
        s.rotation = 0;
        s.shrink = false;
    });
    sheet.merge(r);
}
void align(Sheet& sheet, const Range& r, HAlign align) {
    sheet.format(r, [&](Style& s) {
        s.align = align;
        s.valign = VAlign::Center;
    });
}
} // namespace

void FormatMergeCenter(Sheet& sheet, const Range& selection) {
    alignAndMerge(sheet, selection, HAlign::Center);
}
void FormatMergeLeft(Sheet& sheet, const Range& selection) {
    alignAndMerge(sheet, selection, HAlign::Left);
}
void FormatMergeRight(Sheet& sheet, const Range& selection) {
    alignAndMerge(sheet, selection, HAlign::Right);
}
void FormatCenter(Sheet& sheet, const Range& selection) {
    align(sheet, selection, HAlign::Center);
}
void FormatRight(Sheet& sheet, const Range& selection) {
    align(sheet, selection, HAlign::Right);
}
void FormatLeft(Sheet& sheet, const Range& selection) {
    align(sheet, selection, HAlign::Left);
}

} // namespace office
