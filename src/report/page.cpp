/*
 * Stores the drawn items of a page in packed form and turns font descriptions into Qt fonts. Item
 * records and text characters lie in two separate stores of growing memory blocks. Appending an
 * item writes its characters, font and picture first and then a record that refers to them by
 * offset or number. Lists copied from one another show the same memory until one of them has to
 * change it, and lists that share a store draw on its blocks without any lock, so they belong on
 * one thread. Documents join such pages and list them as text.
 */
#include "report/page.h"

#include <QFont>
#include <QHash>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace report {

// Sorts the words by kind, not by position: a number is the size, the three style words set flags,
// and the remaining words are joined again as the name. "Times New Roman 10 bold" gives the name
// "Times New Roman", size 10, bold. A missing name or size comes from the fallback, but its styles
// do not, unless the text is blank and the whole fallback is returned. If several numbers occur,
// the last one wins.
Font Font::parse(const QString& text, const Font& fallback) {
    const QStringList parts = text.split(u' ', Qt::SkipEmptyParts);
    if (parts.isEmpty()) return fallback;
    Font f = fallback;
    f.bold = f.italic = f.underline = false;
    QStringList name;
    for (const QString& p : parts) {
        bool ok = false;
        const double size = p.toDouble(&ok);
        if (ok)
            f.size = size;
        else if (p == u"bold")
            f.bold = true;
        else if (p == u"italic")
            f.italic = true;
        else if (p == u"underline")
            f.underline = true;
        else
            name << p;
    }
    f.name = name.isEmpty() ? fallback.name : name.join(u' ');
    return f;
}

// Writes the form that parse reads, with the style words in lower case because parse compares them
// exactly.
QString Font::toString() const {
    QString s = name + u' ' + QString::number(size);
    if (bold) s += QStringLiteral(" bold");
    if (italic) s += QStringLiteral(" italic");
    if (underline) s += QStringLiteral(" underline");
    return s;
}

// The name must match exactly, case included. The table is built on the first call and only read
// afterwards, so a painting thread may ask too.
QString installedFamily(const QString& name) {
    static const QHash<QString, QString> map = {
        {QStringLiteral("標楷體"), QStringLiteral("AR PL UKai TW")},
        {QStringLiteral("DFKai-SB"), QStringLiteral("AR PL UKai TW")},
        {QStringLiteral("新細明體"), QStringLiteral("AR PL UMing TW")},
        {QStringLiteral("細明體"), QStringLiteral("AR PL UMing TW")},
        {QStringLiteral("PMingLiU"), QStringLiteral("AR PL UMing TW")},
        {QStringLiteral("MingLiU"), QStringLiteral("AR PL UMing TW")},
        {QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("Times New Roman"), QStringLiteral("DejaVu Serif")},
        {QStringLiteral("Courier New"), QStringLiteral("DejaVu Sans Mono")},
        {QStringLiteral("細黑體"), QStringLiteral("Noto Sans CJK TC")},
        {QStringLiteral("微軟正黑體"), QStringLiteral("Noto Sans CJK TC")},
    };
    // Anything else prints in Ming, the body face of the printed forms.
    return map.value(name, QStringLiteral("AR PL UMing TW"));
}

QFont qfont(const Font& font) {
    QFont f;
    // The second family supplies glyphs that the first one lacks, such as Chinese characters in a
    // Latin face.
    f.setFamilies({installedFamily(font.name), QStringLiteral("AR PL UMing TW")});
    // One unit of a page is a twip, a twentieth of a point, so 9 pt becomes 180 pixels. Qt refuses
    // a pixel size of zero, hence the minimum of 1.
    f.setPixelSize(qMax(1, qRound(font.size * 20)));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    // Same glyph advances at every scale: the preview and the PDF wrap alike.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

// ---------------------------------------------------------------- item list

namespace blocks {

// Memory handed out front to back in growing blocks; the slice handed out last may grow in
// place. A document's pages take their items from here one after another instead of one
// allocation (and fresh pages of memory) each.
class Blocks {
public:
    Blocks() = default;
    Blocks(const Blocks&) = delete;
    Blocks& operator=(const Blocks&) = delete;
    ~Blocks() {
        for (const Block& b : blocks_)
            release(b);
    }

    // Returns uninitialised memory. A slice never spans two blocks: when the current block is too
    // full, its tail stays unused until a rewind.
    char* take(size_t bytes) {
        bytes = rounded(bytes);
        while (current_ < blocks_.size()) {
            Block& b = blocks_[current_];
            if (used_ + bytes <= b.size) {
                char* p = b.data + used_;
                used_ += bytes;
                return p;
            }
            // Blocks after the current one exist only after a rewind, so they can be filled from
            // their start.
            ++current_, used_ = 0;
        }
        const size_t last = blocks_.empty() ? 0 : blocks_.back().size;
        // Each new block doubles the last, from 16 KB up to 8 MB, and a larger request gets a
        // block of its own size. After a first block of 16 KB, a request for 20000 bytes that does
        // not fit makes one of 32 KB.
        const size_t size = std::max(rounded(bytes), std::clamp(last * 2, kFirst, kLargest));
        blocks_.push_back(allocate(size));
        current_ = blocks_.size() - 1;
        used_ = bytes;
        return blocks_.back().data;
    }

    // The slice at `p` of `old` bytes made `bytes` long, when it was handed out last and the block has room.
    bool extend(char* p, size_t old, size_t bytes) {
        // True before the first block exists, and also after an allocation in take has thrown,
        // which leaves current_ past the end.
        if (current_ >= blocks_.size()) return false;
        const Block& b = blocks_[current_];
        // Only the slice that ends exactly where the used part ends can grow, otherwise it would
        // run into its neighbour. The caller must therefore pass the length it was last given, not
        // the part it has filled.
        if (p < b.data || p + rounded(old) != b.data + used_) return false;
        const size_t at = size_t(p - b.data);
        if (at + rounded(bytes) > b.size) return false;
        used_ = at + rounded(bytes);
        return true;
    }

    // Keeps the blocks for reuse, so slices handed out before will be overwritten. The caller must
    // know that nobody reads them any more.
    void rewind() { current_ = 0, used_ = 0; }

private:
    struct Block {
        char* data = nullptr;
        size_t size = 0;
        void* map = nullptr; // a large block is mapped on its own
        size_t mapSize = 0;
    };
    static constexpr size_t kFirst = 16 << 10, kLargest = 8 << 20, kHuge = 2 << 20;

    // Rounds up to a multiple of 16, for example 20 to 32, which keeps the start of every slice
    // aligned for the item records.
    static size_t rounded(size_t bytes) { return (bytes + 15) & ~size_t(15); }

    static Block allocate(size_t size) {
        Block b;
        b.size = size;
#ifdef __linux__
        if (size >= kHuge) {
            // Aligned to a huge page and marked for huge pages: a long report writes hundreds of
            // megabytes, and faulting them in 4 KB at a time was much of its time.
            b.mapSize = size + kHuge;
            // The mapping is one huge page longer than needed, so that an aligned start with
            // `size` bytes behind it always fits. A mapping at 3 MB gets its data at 4 MB.
            void* m = mmap(nullptr, b.mapSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (m != MAP_FAILED) {
                b.map = m;
                b.data = reinterpret_cast<char*>((reinterpret_cast<quintptr>(m) + kHuge - 1) &
                                                 ~quintptr(kHuge - 1));
                // Only a hint: if the system declines it, the memory works the same with ordinary
                // pages.
                madvise(b.data, size, MADV_HUGEPAGE);
                return b;
            }
            // Without a mapping the block falls through to malloc, and release tells the two apart
            // by `map`.
            b.mapSize = 0;
        }
#endif
        b.data = static_cast<char*>(std::malloc(size));
        if (!b.data) throw std::bad_alloc();
        return b;
    }

    static void release(const Block& b) {
#ifdef __linux__
        if (b.map) {
            // Takes the address and length mmap gave, not `data`, which may lie further in and
            // would leave the head mapped.
            munmap(b.map, b.mapSize);
            return;
        }
#endif
        std::free(b.data);
    }

    std::vector<Block> blocks_;
    size_t current_ = 0, used_ = 0;
};

} // namespace blocks

// Items and texts apart: each page's two slices grow at the ends of their own blocks.
struct ItemList::Stores {
    blocks::Blocks items, texts;
    // Texts stored lately, by where their characters lie: a label repeated on every band
    // (one shared string) is stored once per page. A hit is checked against the list's own
    // characters, so the pages of a document share one table instead of one each.
    struct Recent {
        // Only compared, never read through: the string that lay there may be gone by now.
        const QChar* data = nullptr;
        quint32 text = 0, length = 0;
    };
    std::array<Recent, 64> recent{};
};

ItemList::ItemList(std::initializer_list<Item> items) {
    reserve(qsizetype(items.size()));
    for (const Item& it : items)
        append(it);
}

ItemList::ItemList(const QVector<Item>& items) {
    reserve(items.size());
    for (const Item& it : items)
        append(it);
}

// Copies no items or characters; both lists point at the same slices. Cutting both capacities to
// the size forces either list through growItems or growTexts before it writes. At most one of them
// can then extend in place, past what the other shows, and the other moves. The source is changed
// as well, const or not, so two threads must not copy the same list at once.
ItemList::ItemList(const ItemList& other)
    : stores_(other.stores_), packed_(other.packed_), size_(other.size_), capacity_(other.size_),
      texts_(other.texts_), textSize_(other.textSize_), textCapacity_(other.textSize_), shared_(true),
      fonts_(other.fonts_), images_(other.images_), lastFont_(other.lastFont_), view_(other.view_) {
    other.shared_ = true;
    other.capacity_ = other.size_;
    other.textCapacity_ = other.textSize_;
}

ItemList& ItemList::operator=(const ItemList& other) {
    if (this != &other) *this = ItemList(other);
    return *this;
}

// The source is left empty and without a store, and gets a new one when next used. Its lastFont_
// must go back to -1, since its font table has moved away.
ItemList::ItemList(ItemList&& other) noexcept
    : stores_(std::move(other.stores_)), packed_(std::exchange(other.packed_, nullptr)),
      size_(std::exchange(other.size_, 0)), capacity_(std::exchange(other.capacity_, 0)),
      texts_(std::exchange(other.texts_, nullptr)), textSize_(std::exchange(other.textSize_, 0)),
      textCapacity_(std::exchange(other.textCapacity_, 0)), shared_(std::exchange(other.shared_, false)),
      fonts_(std::move(other.fonts_)), images_(std::move(other.images_)),
      lastFont_(std::exchange(other.lastFont_, -1)), view_(std::move(other.view_)) {}

ItemList& ItemList::operator=(ItemList&& other) noexcept {
    if (this != &other) {
        // Rebuilding the object in place relies on the move constructor being noexcept: an
        // exception here would leave a destroyed list behind.
        this->~ItemList();
        new (this) ItemList(std::move(other));
    }
    return *this;
}

// Slices are not given back one by one. The blocks are freed when the last list holding the store
// lets go of it.
ItemList::~ItemList() = default;

const std::shared_ptr<ItemList::Stores>& ItemList::storesOf() const {
    if (!stores_) stores_ = std::make_shared<Stores>();
    return stores_;
}

// Joining another store empties this list, because its slices belong to the old one. Call it
// before appending; if both share a store already, the items stay.
void ItemList::shareStore(const ItemList& other) {
    if (stores_ == other.storesOf()) return;
    clear();
    stores_ = other.storesOf();
}

void ItemList::recycleStore() {
    // Rewinding is allowed only when no other list holds the store and this one has been cleared,
    // since the slices would be overwritten under their readers. Entries left in the `recent`
    // table do no harm, as store checks each hit.
    if (stores_ && stores_.use_count() == 1 && !packed_ && !texts_) {
        stores_->items.rewind();
        stores_->texts.rewind();
    }
}

// A deep copy in a store of its own, so that another thread can read and free it while this list
// goes on filling its blocks. Fonts and pictures stay shared through Qt's atomic reference counts.
// The view is left out and rebuilt when asked for.
ItemList ItemList::detached() const {
    ItemList copy;
    const std::shared_ptr<Stores>& stores = copy.storesOf();
    if (size_) {
        copy.packed_ = reinterpret_cast<Packed*>(stores->items.take(size_t(size_) * sizeof(Packed)));
        std::memcpy(static_cast<void*>(copy.packed_), packed_, size_t(size_) * sizeof(Packed));
    }
    if (textSize_) {
        copy.texts_ = reinterpret_cast<char16_t*>(stores->texts.take(size_t(textSize_) * sizeof(char16_t)));
        std::memcpy(copy.texts_, texts_, size_t(textSize_) * sizeof(char16_t));
    }
    copy.size_ = copy.capacity_ = size_;
    copy.textSize_ = copy.textCapacity_ = textSize_;
    copy.fonts_ = fonts_;
    copy.images_ = images_;
    copy.lastFont_ = lastFont_;
    return copy;
}

// The page being laid out lies at the end of the blocks and grows there a little at a time
// (nothing is moved); only a list that is not last, or finds its block full, moves.
void ItemList::growItems(qsizetype need) {
    blocks::Blocks& blocks = storesOf()->items;
    char* at = reinterpret_cast<char*>(packed_);
    // In place the list gains at least 64 records; when it has to move, its capacity doubles. A
    // full list of 100 asked for 101 becomes 164 in place or 200 elsewhere.
    const qsizetype step = std::max(need, capacity_ + 64);
    if (at && blocks.extend(at, size_t(capacity_) * sizeof(Packed), size_t(step) * sizeof(Packed))) {
        capacity_ = step;
        return;
    }
    const qsizetype cap = std::max({need, capacity_ * 2, qsizetype(16)});
    // The old slice is not reused before a rewind, so copies that still point at it stay valid.
    auto* moved = reinterpret_cast<Packed*>(blocks.take(size_t(cap) * sizeof(Packed)));
    if (size_) std::memcpy(static_cast<void*>(moved), packed_, size_t(size_) * sizeof(Packed));
    packed_ = moved;
    capacity_ = cap;
}

// Works as growItems does, in steps of 512 characters. Items hold offsets into the texts, not
// pointers, so none needs correcting after a move.
void ItemList::growTexts(qsizetype need) {
    blocks::Blocks& blocks = storesOf()->texts;
    char* at = reinterpret_cast<char*>(texts_);
    const qsizetype step = std::max(need, textCapacity_ + 512);
    if (at && blocks.extend(at, size_t(textCapacity_) * sizeof(char16_t), size_t(step) * sizeof(char16_t))) {
        textCapacity_ = step;
        return;
    }
    const qsizetype cap = std::max({need, textCapacity_ * 2, qsizetype(256)});
    auto* moved = reinterpret_cast<char16_t*>(blocks.take(size_t(cap) * sizeof(char16_t)));
    if (textSize_) std::memcpy(moved, texts_, size_t(textSize_) * sizeof(char16_t));
    texts_ = moved;
    textCapacity_ = cap;
}

// A list about to change items a copy also shows takes its own copy of them first.
void ItemList::unshare() {
    // Only the item records are copied. Stored characters are never altered, as new text goes
    // behind them, so the texts can stay shared.
    if (!shared_) return;
    if (size_) {
        auto* own = reinterpret_cast<Packed*>(storesOf()->items.take(size_t(size_) * sizeof(Packed)));
        std::memcpy(static_cast<void*>(own), packed_, size_t(size_) * sizeof(Packed));
        packed_ = own;
    }
    capacity_ = size_;
    shared_ = false;
}

Item ItemList::unpacked(const Packed& p) const {
    Item it;
    it.type = p.type;
    it.align = p.align;
    it.wrap = p.flags & kWrap;
    it.tokens = p.flags & kTokens;
    it.vertical = p.flags & kVertical;
    it.partyName = p.flags & kPartyName;
    it.codeAndName = p.flags & kCodeAndName;
    it.sides = p.sides;
    if (p.type == Item::Text) {
        // For a text, the field that holds the line weight of other items carries the two paddings
        // instead.
        it.padLeft = quint8(p.padLeft());
        it.padRight = quint8(p.padRight());
    } else {
        it.weight = p.weight;
    }
    it.x = p.x, it.y = p.y, it.w = p.w, it.h = p.h;
    if (p.type == Item::Text) {
        it.text = text(p).toString();
        it.font = font(p);
    } else if (p.type == Item::Picture) {
        it.image = image(p);
    }
    return it;
}

const QVector<Item>& ItemList::items() const {
    // Unpacks only the items added since the last call. Whoever changes an item already in the
    // list must clear view_, or the old one keeps showing. The reference holds until the list next
    // changes.
    if (view_.size() < size_) {
        view_.reserve(size_);
        for (qsizetype i = view_.size(); i < size_; ++i)
            view_.append(unpacked(packed_[i]));
    }
    return view_;
}

void ItemList::reserve(qsizetype items) {
    if (items > capacity_) growItems(items);
    // Short texts mostly; they grow in place after this.
    if (items * 2 > textCapacity_) growTexts(items * 2);
}

// Keeps the store, so the next items go on in the same blocks. The old slices are only let go of
// here; recycleStore may then reuse their memory.
void ItemList::clear() {
    packed_ = nullptr;
    size_ = capacity_ = 0;
    texts_ = nullptr;
    textSize_ = textCapacity_ = 0;
    shared_ = false;
    fonts_.clear();
    images_.clear();
    lastFont_ = -1;
    view_.clear();
}

quint32 ItemList::store(QStringView text) {
    // The slot comes from the address without its low four bits, which are mostly alike for heap
    // strings: 0x1230 gives 291, and 291 % 64 is slot 35. The address alone proves nothing, since
    // it may hold another string by now or the entry may come from another page. Length, range and
    // characters are therefore compared with this list's own texts.
    Stores::Recent& slot = storesOf()->recent[(quintptr(text.data()) >> 4) % 64];
    if (slot.data == text.data() && slot.length == quint32(text.size()) &&
        qsizetype(slot.text) + qsizetype(slot.length) <= textSize_ &&
        QStringView(texts_ + slot.text, qsizetype(slot.length)) == text)
        return slot.text;
    const quint32 at = quint32(textSize_);
    if (textSize_ + text.size() > textCapacity_) growTexts(textSize_ + text.size());
    if (!text.isEmpty())
        std::memcpy(texts_ + textSize_, text.utf16(), size_t(text.size()) * sizeof(char16_t));
    textSize_ += text.size();
    slot = {text.data(), at, quint32(text.size())};
    return at;
}

// Equal fonts must share one number, because painting sets the font only when the number changes.
// The font used last is tried first, as neighbouring items often have the same one.
quint16 ItemList::fontIndex(const Font& font) {
    if (lastFont_ >= 0 && fonts_[lastFont_] == font) return quint16(lastFont_);
    qsizetype i = fonts_.indexOf(font);
    if (i < 0) {
        fonts_.append(font);
        i = fonts_.size() - 1;
    }
    lastFont_ = i;
    return quint16(i);
}

void ItemList::append(const Item& it) {
    Packed p;
    p.x = it.x, p.y = it.y, p.w = it.w, p.h = it.h;
    p.type = it.type;
    p.align = it.align;
    p.sides = it.sides;
    p.flags = quint8((it.wrap ? kWrap : 0) | (it.tokens ? kTokens : 0) | (it.vertical ? kVertical : 0) |
                     (it.partyName ? kPartyName : 0) | (it.codeAndName ? kCodeAndName : 0));
    // Left padding goes in the low byte and right padding in the high byte: 3 and 5 give 3 + 5 *
    // 256 = 1283. Other items store their weight, limited to what 16 bits hold.
    p.weight = it.type == Item::Text ? qint16(it.padLeft | (it.padRight << 8))
                                     : qint16(qBound(-32768, it.weight, 32767));
    if (it.type == Item::Text) {
        p.length = quint32(it.text.size());
        p.text = store(it.text);
        p.table = fontIndex(it.font);
    } else if (it.type == Item::Picture) {
        qsizetype i = 0;
        // Copies of one QImage have the same key, so a repeated picture is kept once. Equal
        // pictures loaded separately have different keys and are kept twice.
        while (i < images_.size() && images_[i].cacheKey() != it.image.cacheKey())
            ++i;
        if (i == images_.size()) images_.append(it.image);
        p.table = quint16(i);
    }
    // A list that has been copied also arrives here, its capacity having been cut to its size, and
    // so does not write over records the other list shows.
    if (size_ == capacity_) growItems(size_ + 1);
    packed_[size_++] = p;
}

// Passes each marked text to `fill` as a string of its own, stores the result behind the existing
// characters and removes the mark, so a second call does not visit it again.
void ItemList::fillTokens(const std::function<void(QString&)>& fill) {
    bool own = false;
    for (qsizetype i = 0; i < size_; ++i) {
        if (!(packed_[i].flags & kTokens)) continue;
        // Done at the first marked item only, so a page without any keeps sharing its records. It
        // must come before the reference below is taken, because it can move packed_.
        if (!own) unshare(), own = true;
        Packed& p = packed_[i];
        QString text = this->text(p).toString();
        fill(text);
        p.length = quint32(text.size());
        p.text = store(text);
        p.flags &= quint8(~kTokens);
        // items() only adds what is missing at the end and would go on showing the unfilled text.
        view_.clear();
    }
}

// ---------------------------------------------------------------- document

void Document::append(const Document& other) {
    pages += other.pages;
    rows += other.rows;
}

// Gives a line per page and per item in painting order, such as "1 T 100,200 300x240 合計" for a
// text on page 1. Lines and boxes end in their weight, for example "w1".
QString Document::dump() const {
    QString out;
    // Indexed by the item's type, so the letters must stay in the order of its enumerators.
    static const char* names[] = {"T", "L", "B", "P"};
    for (int p = 0; p < pages.size(); ++p) {
        const Page& page = pages[p];
        out += QStringLiteral("page %1 %2x%3\n").arg(p + 1).arg(page.width).arg(page.height);
        for (qsizetype i = 0; i < page.items.size(); ++i) {
            const ItemList::Packed& it = page.items.packed(i);
            out += QStringLiteral("%1 %2 %3,%4 %5x%6")
                       .arg(p + 1)
                       .arg(QLatin1String(names[it.type]))
                       .arg(it.x)
                       .arg(it.y)
                       .arg(it.w)
                       .arg(it.h);
            if (it.type == Item::Text)
                out += u' ', out += page.items.text(it);
            else if (it.type != Item::Picture)
                out += QStringLiteral(" w%1").arg(it.weight);
            out += u'\n';
        }
    }
    return out;
}

// Pages count from 1, and a number out of range gives an empty list. The strings are copies and
// outlive the document.
QStringList Document::texts(int page) const {
    QStringList out;
    if (page < 1 || page > pages.size()) return out;
    const ItemList& items = pages[page - 1].items;
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items.packed(i).type == Item::Text) out << items.text(items.packed(i)).toString();
    return out;
}

} // namespace report
