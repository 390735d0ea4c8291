#include "production/order_list_workbooks.h"

#include "core/rocdate.h"
#include "core/text.h"
#include "db/db.h"
#include "office/page_blocks.h"
#include "office/workbook.h"
#include "production/order_list_reports.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace production {

namespace {
// The selection's columns by name, looked up once: a driver's record by name is slow.
class Columns {
public:
    explicit Columns(const QSqlQuery& q) : q_(q), record_(q.record()) {}
    // Keyed by the literal's address: each call site names its column once, and a line
    // names a dozen, so a short list searched in order beats hashing the key every time.
    QVariant value(const char* column) {
        for (const auto& [name, index] : index_)
            if (name == column) return q_.value(index);
        const int index = record_.indexOf(QString::fromUtf8(column));
        index_.push_back({column, index});
        return q_.value(index);
    }
    QString text(const char* column) { return core::TrimmedText(value(column)); }

private:
    const QSqlQuery& q_;
    QSqlRecord record_;
    std::vector<std::pair<const char*, int>> index_;
};

void titleRows(office::Sheet& s, int h, int last, const QString& company, const QString& title) {
    s.setRowHeight(h, 23);
    s.setText(h, 0, company);
    office::FormatMergeCenter(s, {h, 0, h, last});
    s.setText(h + 1, 0, title);
    office::FormatMergeCenter(s, {h + 1, 0, h + 1, last});
    for (int r = 0; r < 2; ++r)
        s.format({h + r, 0, h + r, last}, [r](office::Style& st) {
            st.fontName = QStringLiteral("標楷體");
            st.fontSize = r == 0 ? 20 : 18;
            st.bold = true;
        });
}

void captionRow(office::Sheet& s, int r, const QVector<office::PageBlockColumn>& columns) {
    const int last = int(columns.size()) - 1;
    office::FormatCenter(s, {r, 0, r, last});
    s.format({r, 0, r, last}, [](office::Style& st) {
        st.top = office::Medium;
        st.bottom = office::Thin;
    });
    for (int c = 0; c <= last; ++c)
        s.setText(r, c, columns[c].header);
}

void leftAt(office::Sheet& s, int r, int c) {
    s.format({r, c, r, c}, [](office::Style& st) {
        st.align = office::HAlign::Left;
        st.valign = office::VAlign::Center;
    });
}

QString dateRange(const QString& from, const QString& to) {
    return QStringLiteral("接單日期：") + SlashedDate(from) + QStringLiteral(" ～ ") + SlashedDate(to);
}

// Adds the lines handed over to the page blocks, on a thread of its own: a year of history
// is read and its lines made here while the sheet takes the lines before, so on two cores
// the export takes about the longer of the two rather than their sum.
//
// A batch is one run of characters with the cells' ends, used again once the sheet has taken
// it: lines as lists of strings were a dozen allocations each, made on one thread and freed
// on the other, which made both sides' allocations slow and left the sheet waiting on memory
// the other core had written. The sheet makes its own copies of the texts.
class LinesApart {
public:
    explicit LinesApart(office::PageBlockWriter& w) : thread_([this, &w] { addAll(w); }) {}
    ~LinesApart() { stop(); } // a line that failed to be made: the sheet is dropped with the book
    void add(const QStringList& line) {
        if (!batch_) batch_ = takeFree();
        for (const QString& text : line) {
            batch_->chars += text;
            batch_->cellEnds.push_back(batch_->chars.size());
        }
        batch_->lineEnds.push_back(batch_->cellEnds.size());
        if (batch_->lineEnds.size() < kBatch) return;
        {
            std::unique_lock lock(mutex_);
            room_.wait(lock, [&] { return ready_.size() < kQueued || failed_; });
            if (!failed_) ready_.push_back(std::move(batch_)); // else finish() says why
        }
        more_.notify_one();
        batch_.reset();
    }
    // Every line added; throws what the sheet threw.
    void finish() {
        stop();
        if (failed_) std::rethrow_exception(failed_);
    }

private:
    static constexpr size_t kBatch = 512, kQueued = 8; // what waits stays small
    struct Batch {
        QString chars;                    // every cell's text, one after the other
        std::vector<qsizetype> cellEnds;  // where each cell's text ends in chars
        std::vector<size_t> lineEnds;     // where each line's cells end in cellEnds
        void clear() {
            chars.resize(0); // keeps its room (clear() would let it go)
            cellEnds.clear();
            lineEnds.clear();
        }
    };
    std::unique_ptr<Batch> takeFree() {
        std::lock_guard lock(mutex_);
        if (free_.empty()) return std::make_unique<Batch>();
        std::unique_ptr<Batch> b = std::move(free_.back());
        free_.pop_back();
        return b;
    }
    void stop() {
        if (!thread_.joinable()) return;
        {
            std::lock_guard lock(mutex_);
            if (batch_ && !batch_->lineEnds.empty()) ready_.push_back(std::move(batch_));
            done_ = true;
        }
        more_.notify_one();
        thread_.join();
    }
    void addAll(office::PageBlockWriter& w) {
        try {
            QStringList line;
            for (;;) {
                std::unique_ptr<Batch> b;
                {
                    std::unique_lock lock(mutex_);
                    more_.wait(lock, [&] { return !ready_.empty() || done_; });
                    if (ready_.empty()) return;
                    b = std::move(ready_.front());
                    ready_.pop_front();
                }
                room_.notify_one();
                const QStringView chars(b->chars);
                size_t cell = 0;
                qsizetype start = 0;
                for (const size_t end : b->lineEnds) {
                    line.clear();
                    for (; cell < end; start = b->cellEnds[cell++])
                        line << chars.sliced(start, b->cellEnds[cell] - start).trimmed().toString();
                    w.addRow(line);
                }
                b->clear();
                std::lock_guard lock(mutex_);
                free_.push_back(std::move(b));
            }
        } catch (...) {
            std::lock_guard lock(mutex_);
            failed_ = std::current_exception();
            room_.notify_one();
        }
    }

    std::mutex mutex_;
    std::condition_variable more_, room_;
    std::deque<std::unique_ptr<Batch>> ready_;
    std::vector<std::unique_ptr<Batch>> free_; // written to the sheet, to be filled again
    std::unique_ptr<Batch> batch_;             // being filled
    bool done_ = false;
    std::exception_ptr failed_;
    std::thread thread_; // last: started once the rest is made
};

int writeBlocks(const QString& path, const orders::OrderSelection& sel, office::PageBlockLayout layout,
                const std::function<QStringList(Columns&)>& line, const WorkbookWriting& how) {
    QSqlQuery q = db::exec(sel.sql, sel.args);
    if (!q.next()) return 0;
    Columns columns(q);
    office::Workbook book(path, how.markup);
    office::Sheet& sheet = book.addSheet(QStringLiteral("Sheet1"));
    sheet.setDefaultRowHeight(20);
    office::PageBlockWriter w(sheet, std::move(layout));
    if (how.linesApart) {
        LinesApart apart(w);
        do
            apart.add(line(columns));
        while (q.next());
        apart.finish();
    } else {
        do
            w.addRow(line(columns));
        while (q.next());
    }
    w.finish();
    book.save();
    return w.count();
}
} // namespace

int WriteOrderHistoryWorkbook(const QString& path, const orders::OrderHistoryFilter& f,
                              const QString& company, const WorkbookWriting& how) {
    using office::HAlign;
    office::PageBlockLayout l;
    l.pageRows = 38;
    l.headingRows = 5;
    l.columns = {{QStringLiteral("訂單單號"), 9.5},
                 {QStringLiteral("客　戶"), 8},
                 {QStringLiteral("印　件　名　稱"), 24},
                 {QStringLiteral("紙 品 稱 類"), 12},
                 {QStringLiteral("尺　寸"), 9},
                 {QStringLiteral("色 數"), 8, HAlign::Center},
                 {QStringLiteral("台"), 5, HAlign::Right},
                 {QStringLiteral("完工數"), 7, HAlign::Right},
                 {QStringLiteral("單價"), 7, HAlign::Right}};
    const auto columns = l.columns;
    const QString dates = dateRange(f.dateFrom, f.dateTo), today = core::TodayRocSlashed();
    l.heading = [=](office::Sheet& s, int h, int page) {
        titleRows(s, h, 8, company, QStringLiteral("歷史工單明細表"));
        s.setText(h + 2, 6, QStringLiteral("頁　　次：") + QString::number(page));
        office::FormatMergeLeft(s, {h + 2, 6, h + 2, 8});
        s.setText(h + 3, 0, dates);
        office::FormatMergeLeft(s, {h + 3, 0, h + 3, 2});
        s.setText(h + 3, 6, QStringLiteral("印表日期：") + today);
        leftAt(s, h + 3, 6);
        captionRow(s, h + 4, columns);
    };
    return writeBlocks(
        path, orders::OrderHistoryQuery(f), l,
        [](Columns& q) {
            const double done =
                orders::FinishedQuantity(q.value("用紙數量1"), q.value("開數2"), q.value("台數"));
            return QStringList{q.text("訂單單號"),
                               q.text("客戶簡稱"),
                               q.text("印件名稱1") + q.text("印件名稱2"),
                               q.text("用紙種類1") + QStringLiteral(" P ") + q.text("用紙種類2"),
                               q.text("開數1"),
                               q.text("色數正") + QStringLiteral(" + ") + q.text("色數反"),
                               core::FormatAmountText(q.text("台數")),
                               core::FormatAmountText(QString::number(done, 'f', 0)),
                               core::FormatAmountText(q.text("單價"))};
        },
        how);
}

int WritePlateKeepingWorkbook(const QString& path, const orders::PlateKeepingFilter& f,
                              const QString& company) {
    office::PageBlockLayout l;
    l.pageRows = 38;
    l.headingRows = 5;
    l.columns = {{QStringLiteral("訂單單號"), 9.5},
                 {QStringLiteral("客　戶"), 12},
                 {QStringLiteral("印　件　名　稱"), 28},
                 {QStringLiteral("印刷尺寸"), 12},
                 {QStringLiteral("色數"), 10, office::HAlign::Center},
                 {QStringLiteral("版別說明"), 10},
                 {QStringLiteral("版號"), 10}};
    const auto columns = l.columns;
    const QString dates = dateRange(f.dateFrom, f.dateTo), today = core::TodayRocSlashed();
    l.heading = [=](office::Sheet& s, int h, int page) {
        titleRows(s, h, 6, company, QStringLiteral("留版明細表"));
        s.setText(h + 2, 5, QStringLiteral("頁　　次：") + QString::number(page));
        office::FormatMergeLeft(s, {h + 2, 5, h + 2, 6});
        s.setText(h + 3, 0, dates);
        office::FormatMergeLeft(s, {h + 3, 0, h + 3, 2});
        s.setText(h + 3, 5, QStringLiteral("印表日期：") + today);
        office::FormatMergeLeft(s, {h + 3, 5, h + 3, 6});
        captionRow(s, h + 4, columns);
    };
    return writeBlocks(
        path, orders::PlateKeepingQuery(f), l,
        [](Columns& q) {
            return QStringList{q.text("訂單單號"),
                               q.text("客戶簡稱"),
                               q.text("印件名稱1") + q.text("印件名稱2"),
                               q.text("開數1"),
                               q.text("色數正") + QStringLiteral(" + ") + q.text("色數反"),
                               q.text("版別說明"),
                               q.text("版號")};
        },
        WorkbookWriting{});
}

} // namespace production
