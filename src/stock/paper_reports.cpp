/*
 * Lays out a stock list and a movement report from rows that are already fetched and ordered. Each
 * report class defines its sections and controls in the constructor, resets its counters in
 * reportStart and fills the computed texts in format, section by section. The movement report gets
 * the opening balances as a separate hash and matches them to its rows with MovementKindKey. Its
 * running sums stay in sheets and become reams only when a text is set. Its rows must arrive
 * ordered by kind, because groups and net movements are found by a change of key between
 * neighbours.
 */
#include "stock/paper_reports.h"

#include "core/rocdate.h"
#include "core/text.h"
#include "db/db.h"
#include "stock/paper_issue.h"
#include "stock/paper_report_store.h"

using namespace report;

namespace stock {

QString RocDatePattern(const QString& date) {
    const QString t = date.trimmed();
    if (t.isEmpty()) return {};
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    // A text that is not a number is handed back trimmed instead of being cut into meaningless
    // parts.
    if (!ok) return t;
    // The digits are split from the right, so 1150815 gives 115, 08 and 15, a six-digit 990101
    // gives 99/01/01, and the open end 9999999 prints as 999/99/99.
    return QStringLiteral("%1/%2/%3")
        .arg(n / 10000)
        .arg((n / 100) % 100, 2, 10, QChar(u'0'))
        .arg(n % 100, 2, 10, QChar(u'0'));
}

QString OpeningCaption(const QString& dateFrom) {
    const QString from = dateFrom.trimmed();
    if (from.isEmpty()) return QStringLiteral("期初庫存:");
    // Going through a real date lets the step to the day before cross month ends: 1150301 gives
    // 115/02/28. A text that is no valid date falls back to the plain caption.
    const QDate d = core::DateOfRoc(from);
    if (!d.isValid()) return QStringLiteral("期初庫存:");
    return RocDatePattern(core::RocOf(d.addDays(-1))) + QStringLiteral(" 庫存:");
}

namespace {

// Trims the value, so a comparison with a fixed word is not upset by padding in the column.
QString text(const Record& r, const char* column) {
    return core::TrimmedText(r.value(QString::fromUtf8(column)));
}

// ---------- rpt紙品庫存明細表 ----------

class StockList : public Report {
public:
    explicit StockList(const QString& company) : company_(company) {
        // GroupHeader1 carries the title and the column heads and repeats on every page; the page
        // header and footer have no height.
        static const SectionDef sections[] = {
            {"PageHeader", PageHeader, 0},
            {"GroupHeader1", GroupHeader, 1800, "", RepeatOnEveryPage},
            {"Detail", Detail, 400},
            {"GroupFooter1", GroupFooter, 480},
            {"PageFooter", PageFooter, 0},
        };
        // A column head and its detail field start at the same x and have the same width, so
        // moving a column means changing both entries. Detail fields name the row column they
        // show; fields without one, such as txt件數, get their text in format.
        static const ControlDef controls[] = {
            {"GroupHeader1", "txt公司名稱", Field, 0, 0, 11200, 450, "標楷體 20", Center},
            {"GroupHeader1", "Label1", Label, 0, 500, 11200, 420, "標楷體 18", Center, "紙品庫存明細表"},
            {"GroupHeader1", "Label2", Label, 0, 1020, 1100, 280, "", Left, "印表日期："},
            {"GroupHeader1", "txt印表日期", Field, 1100, 1020, 1500, 280},
            {"GroupHeader1", "Label3", Label, 9200, 1020, 1100, 280, "", Left, "頁　　次："},
            {"GroupHeader1", "txt頁次", Label, 10300, 1020, 800, 280, "", Left, kPage},
            {"GroupHeader1", "Line1", Line, 0, 1360, 11200, 0},
            {"GroupHeader1", "Label4", Label, 0, 1410, 1600, 280, "", Left, "客戶名稱"},
            {"GroupHeader1", "Label5", Label, 1650, 1410, 2400, 280, "", Left, "紙  品  名  稱"},
            {"GroupHeader1", "Label6", Label, 4100, 1410, 1800, 280, "", Left, "紙  品  尺  寸"},
            {"GroupHeader1", "Label7", Label, 5950, 1410, 800, 280, "", Left, "磅  數"},
            {"GroupHeader1", "Label8", Label, 6800, 1410, 1100, 280, "", Right, "庫存令數"},
            {"GroupHeader1", "Label9", Label, 7950, 1410, 1100, 280, "", Right, "庫存張數"},
            {"GroupHeader1", "Label10", Label, 9200, 1410, 2000, 280, "", Left, "備　　註"},
            {"GroupHeader1", "Line2", Line, 0, 1760, 11200, 0},
            {"Detail", "txt客戶簡稱", Field, 0, 60, 1600, 300, "", Left, "客戶簡稱"},
            {"Detail", "txt紙品名稱", Field, 1650, 60, 2400, 300, "", Left, "紙品名稱"},
            {"Detail", "txt紙品尺寸", Field, 4100, 60, 1800, 300, "", Left, "紙品尺寸"},
            {"Detail", "txt磅數", Field, 5950, 60, 800, 300, "", Left, "磅數"},
            {"Detail", "txt庫存令數", Field, 6800, 60, 1100, 300, "", Right, "庫存令數"},
            {"Detail", "txt庫存張數", Field, 7950, 60, 1100, 300, "", Right, "庫存張數"},
            {"Detail", "txt備註", Field, 9200, 60, 2000, 300, "", Left, "備註"},
            {"Detail", "Line3", Line, 0, 390, 11200, 0},
            {"GroupFooter1", "Label11", Label, 0, 80, 1200, 300, "", Left, "合　　計："},
            {"GroupFooter1", "txt件數", Field, 1200, 80, 800, 300, "", Center},
            {"GroupFooter1", "Label12", Label, 2050, 80, 300, 300, "", Left, "件"},
            {"GroupFooter1", "Line4", Line, 0, 450, 11200, 0},
        };
        define(sections, controls, "新細明體 12");
        page.paper = A4;
        page.landscape = false;
        page.setMargins(400, 400, 200, 1000);
    }

protected:
    // Without this reset a second run of the same object would add to the first run's count.
    void reportStart() override { count_ = 0; }
    void format(Section& s) override {
        if (s.name == u"GroupHeader1") {
            s["txt公司名稱"].text = company_;
            s["txt印表日期"].text = core::TodayRocSlashed();
        } else if (s.name == u"Detail") {
            // The field already holds the row's value here, so a blank short name can be replaced
            // by the word for company paper.
            if (s["txt客戶簡稱"].text.trimmed().isEmpty()) s["txt客戶簡稱"].text = QStringLiteral("公司紙");
            // Counting in the Detail branch has the number ready when GroupFooter1 is formatted
            // after the last line.
            ++count_;
        } else if (s.name == u"GroupFooter1") {
            s["txt件數"].text = QString::number(count_);
        }
    }

private:
    QString company_;
    int count_ = 0;
};

// ---------- rpt紙品異動表 and rpt紙品異動表_令數 ----------

// Whole reams and sheets of a quantity, each as text.
std::pair<QString, QString> reamsAndSheets(double sheets) {
    // Both texts come from one split, so the reams and sheets printed side by side belong to the
    // same quantity.
    const Reams r = ReamsOf(sheets);
    return {QString::number(r.reams), QString::number(r.sheets)};
}

// Keeps its own copy of the rows besides those given to setRows, because the current record alone
// cannot show whether the next row starts another kind. rowIndex_ walks that copy in step with the
// Detail sections, so both lists must hold the same rows in the same order.
class Movements : public Report {
public:
    Movements(const db::ListRows& rows, const QHash<QString, double>& openings, const MovementReportOptions& o)
        : rows_(rows.rows), openings_(openings), o_(o) {
        // Groups 2 to 5 have no height and print nothing; they nest category, name, size and
        // weight around group 6, whose header is the visible kind line. The footers run in the
        // reverse order of the headers.
        static const SectionDef sections[] = {
            {"PageHeader", PageHeader, 0},
            {"GroupHeader1", GroupHeader, 1620, "", RepeatOnEveryPage},
            {"GroupHeader2", GroupHeader, 0},
            {"GroupHeader3", GroupHeader, 0},
            {"GroupHeader4", GroupHeader, 0},
            {"GroupHeader5", GroupHeader, 0},
            {"GroupHeader6", GroupHeader, 330},
            {"Detail", Detail, 330},
            {"GroupFooter6", GroupFooter, 60},
            {"GroupFooter5", GroupFooter, 0},
            {"GroupFooter4", GroupFooter, 0},
            {"GroupFooter3", GroupFooter, 0},
            {"GroupFooter2", GroupFooter, 0},
            {"GroupFooter1", GroupFooter, 720},
            {"PageFooter", PageFooter, 0},
        };
        // Shared by both forms; the quantity columns follow below.
        static const ControlDef common[] = {
            {"GroupHeader1", "txt公司名稱", Field, 0, 0, 16200, 450, "標楷體 20", Center},
            {"GroupHeader1", "Label1", Label, 0, 620, 1100, 280, "", Left, "日期起迄："},
            {"GroupHeader1", "txt日期1", Field, 1100, 620, 1100, 280, "", Center},
            {"GroupHeader1", "Label2", Label, 2200, 620, 300, 280, "", Center, "～"},
            {"GroupHeader1", "txt日期2", Field, 2500, 620, 1100, 280, "", Center},
            {"GroupHeader1", "Label3", Label, 13300, 620, 1100, 280, "", Left, "頁       次："},
            {"GroupHeader1", "txt頁次", Label, 14400, 620, 800, 280, "", Left, kPage},
            {"GroupHeader1", "Label4", Label, 13300, 920, 1100, 280, "", Left, "印表日期："},
            {"GroupHeader1", "txt列表日期", Field, 14400, 920, 1300, 280},
            {"GroupHeader1", "Line1", Line, 0, 1240, 16200, 0},
            {"GroupHeader1", "Label5", Label, 0, 1290, 1400, 280, "", Left, "客　戶"},
            {"GroupHeader1", "Label6", Label, 1450, 1290, 1900, 280, "", Left, "紙 品 名 稱"},
            {"GroupHeader1", "Label7", Label, 3400, 1290, 1300, 280, "", Left, "紙品尺寸"},
            {"GroupHeader1", "Label8", Label, 4750, 1290, 650, 280, "", Left, "磅數"},
            {"GroupHeader1", "Label9", Label, 5450, 1290, 1700, 280, "", Left, "目前數量"},
            {"GroupHeader1", "Label10", Label, 7200, 1290, 600, 280, "", Left, "單別"},
            {"GroupHeader1", "Label11", Label, 7850, 1290, 1000, 280, "", Center, "異動日期"},
            {"GroupHeader1", "Label12", Label, 8900, 1290, 1300, 280, "", Left, "客戶單號"},
            {"GroupHeader1", "Label13", Label, 10250, 1290, 2500, 280, "", Left, "印　　件　　名　　稱"},
            {"GroupHeader1", "Label14", Label, 12800, 1290, 1800, 280, "", Left, "異動數量"},
            {"GroupHeader1", "Label15", Label, 14650, 1290, 1550, 280, "", Left, "總異動量"},
            {"GroupHeader1", "Line2", Line, 0, 1600, 16200, 0},
            {"GroupHeader6", "txt類別", Field, 0, 30, 0, 0, "", Left, "類別", "", 1, Hidden},
            {"GroupHeader6", "txt客戶代號", Field, 0, 30, 0, 0, "", Left, "客戶代號", "", 1, Hidden},
            {"GroupHeader6", "txt客戶簡稱", Field, 0, 30, 1400, 280, "", Left, "客戶簡稱"},
            {"GroupHeader6", "txt紙品名稱", Field, 1450, 30, 1900, 280, "", Left, "紙品名稱"},
            {"GroupHeader6", "txt紙品尺寸", Field, 3400, 30, 1300, 280, "", Left, "紙品尺寸"},
            {"GroupHeader6", "txt磅數", Field, 4750, 30, 650, 280, "", Left, "磅數"},
            {"GroupHeader6", "lbl期初庫存", Label, 12800, 30, 1800, 280, "", Left, "期初庫存:"},
            {"Detail", "txt異動數量", Field, 0, 30, 0, 0, "", Right, "異動數量", "", 1, Hidden},
            {"Detail", "txt異動類別", Field, 7200, 30, 600, 280, "", Left, "異動類別"},
            {"Detail", "txt異動日期", Field, 7850, 30, 1000, 280, "", Center, "異動日期", "###/##/##"},
            {"Detail", "txt下單號碼", Field, 8900, 30, 1300, 280, "", Left, "下單號碼"},
            {"Detail", "txt印件名稱1", Field, 10250, 30, 2500, 280, "", Left, "印件名稱1"},
            {"GroupFooter6", "Line3", Line, 0, 30, 16200, 0},
            {"GroupFooter1", "Line4", Line, 0, 20, 16200, 0},
            {"GroupFooter1", "Label16", Label, 0, 120, 1100, 280, "", Left, "合　　計："},
            {"GroupFooter1", "txt筆數", Field, 1100, 120, 800, 280, "", Center},
            {"GroupFooter1", "Label17", Label, 1950, 120, 300, 280, "", Left, "件"},
            {"GroupFooter1", "Label18", Label, 4750, 120, 900, 280, "", Left, "使用量："},
            {"GroupFooter1", "txt使用量", Field, 5650, 120, 2500, 280, "", Left},
            {"GroupFooter1", "Line5", Line, 0, 640, 16200, 0},
        };
        // txt總令數, lbl令 and txt總異動令數 stand in both quantity lists, so code may set them in either
        // form. Names found in one list only, such as txt總張數 or txt異動令, may be used only under the
        // matching o_.inReams branch.
        static const ControlDef sheets[] = {
            {"GroupHeader6", "txt庫存令數", Field, 5450, 30, 650, 280, "", Right, "庫存令數"},
            {"GroupHeader6", "Label19", Label, 6100, 30, 250, 280, "", Left, "令"},
            {"GroupHeader6", "txt庫存張數", Field, 6350, 30, 550, 280, "", Right, "庫存張數"},
            {"GroupHeader6", "Label20", Label, 6900, 30, 250, 280, "", Left, "張"},
            {"GroupHeader6", "txt期初令數", Field, 14650, 30, 550, 280, "", Right},
            {"GroupHeader6", "Label21", Label, 15200, 30, 250, 280, "", Left, "令"},
            {"GroupHeader6", "txt期初張數", Field, 15450, 30, 500, 280, "", Right},
            {"GroupHeader6", "Label22", Label, 15950, 30, 250, 280, "", Left, "張"},
            {"Detail", "txt異動令數", Field, 12800, 30, 650, 280, "", Right},
            {"Detail", "Label23", Label, 13450, 30, 250, 280, "", Left, "令"},
            {"Detail", "txt異動張數", Field, 13700, 30, 550, 280, "", Right},
            {"Detail", "Label24", Label, 14250, 30, 250, 280, "", Left, "張"},
            {"Detail", "txt總令數", Field, 14650, 30, 550, 280, "", Right},
            {"Detail", "lbl令", Label, 15200, 30, 250, 280, "", Left, "令"},
            {"Detail", "txt總張數", Field, 15450, 30, 500, 280, "", Right},
            {"Detail", "lbl張", Label, 15950, 30, 250, 280, "", Left, "張"},
            {"GroupFooter1", "txt總異動令數", Field, 14650, 120, 550, 280, "", Right},
            {"GroupFooter1", "Label25", Label, 15200, 120, 250, 280, "", Left, "令"},
            {"GroupFooter1", "txt總異動張數", Field, 15450, 120, 500, 280, "", Right},
            {"GroupFooter1", "Label26", Label, 15950, 120, 250, 280, "", Left, "張"},
        };
        // One wide field replaces each pair of ream and sheet fields, since the decimals carry the
        // loose sheets: at 500 sheets a ream, 750 sheets are 1.5 reams.
        static const ControlDef reams[] = {
            {"GroupHeader6", "txt庫存令", Field, 5450, 30, 1400, 280, "", Right},
            {"GroupHeader6", "Label19", Label, 6850, 30, 250, 280, "", Left, "令"},
            {"GroupHeader6", "txt期初令", Field, 14650, 30, 1250, 280, "", Right},
            {"GroupHeader6", "Label21", Label, 15900, 30, 250, 280, "", Left, "令"},
            {"Detail", "txt異動令", Field, 12800, 30, 1400, 280, "", Right},
            {"Detail", "Label23", Label, 14200, 30, 250, 280, "", Left, "令"},
            {"Detail", "txt總令數", Field, 14650, 30, 1250, 280, "", Right},
            {"Detail", "lbl令", Label, 15900, 30, 250, 280, "", Left, "令"},
            {"GroupFooter1", "txt總異動令數", Field, 14650, 120, 1250, 280, "", Right},
            {"GroupFooter1", "Label25", Label, 15900, 120, 250, 280, "", Left, "令"},
        };
        std::vector<ControlDef> all(std::begin(common), std::end(common));
        if (o_.inReams)
            all.insert(all.end(), std::begin(reams), std::end(reams));
        else
            all.insert(all.end(), std::begin(sheets), std::end(sheets));
        // The sections have to be defined before section() below can find them by name.
        define(sections, all, "新細明體 10");
        const char* const kinds[] = {"類別", "紙品名稱", "紙品尺寸", "磅數"};
        for (int i = 0; i < 4; ++i) {
            // The key function outlives this loop, so it captures its own copy of the column name.
            // With i + 2, 類別 goes to GroupHeader2 and 磅數 to GroupHeader5.
            const QString column = QString::fromUtf8(kinds[i]);
            section(QStringLiteral("GroupHeader%1").arg(i + 2)).groupKey = [column](const Record& r) {
                return QVariant(r.value(column).toString().trimmed());
            };
        }
        // Adds the customer code to the four keys above, so the same paper held for two customers
        // gets two kind lines. The key reads the record's first five values, so the column order
        // of the rows matters. It is also the key of the look-ahead and of the opening balances;
        // all three must agree.
        section(QStringLiteral("GroupHeader6")).groupKey = [](const Record& r) {
            return QVariant(MovementKindKey(r.values()));
        };
        setRows(rows.columns, rows.rows);
        page.paper = A4;
        page.landscape = true;
        page.setMargins(400, 400, 200, 500);
    }

protected:
    void reportStart() override {
        // The index has to go back along with the sums: left at the end, it would make
        // formatMovement return at once for each line of a second run.
        rowIndex_ = 0;
        kindMovement_ = 0;
        issuedTotal_ = 0;
        total_ = 0;
        count_ = 0;
    }

    void format(Section& s) override {
        if (s.name == u"GroupHeader1") {
            s["txt公司名稱"].text = o_.companyName + QStringLiteral("　紙品異動表");
            s["txt列表日期"].text = core::TodayRocSlashed();
            s["txt日期1"].text = RocDatePattern(o_.dateFrom);
            s["txt日期2"].text = RocDatePattern(o_.dateTo);
        } else if (s.name == u"GroupHeader6") {
            formatKind(s);
        } else if (s.name == u"Detail") {
            formatMovement(s);
        } else if (s.name == u"GroupFooter1") {
            s["txt筆數"].text = QString::number(count_);
            // Issues carry negative quantities, so the sign is turned for 使用量: issues of -300 and
            // -200 print as 500 sheets used.
            const double used = -issuedTotal_;
            if (o_.inReams) {
                s["txt總異動令數"].text = ReamsText(total_);
                s["txt使用量"].text = ReamsText(used) + QStringLiteral("令");
            } else {
                const auto [r, sh] = reamsAndSheets(total_);
                s["txt總異動令數"].text = r;
                s["txt總異動張數"].text = sh;
                const auto [ur, us] = reamsAndSheets(used);
                s["txt使用量"].text = ur + QStringLiteral(" 令 ") + us + QStringLiteral(" 張");
            }
        }
    }

private:
    void formatKind(Section& s) {
        if (s["txt客戶簡稱"].text.trimmed().isEmpty()) s["txt客戶簡稱"].text = QStringLiteral("公司紙");
        // The caption comes from the options and the figure from the hash, so both must have been
        // made with the same dateFrom.
        s["lbl期初庫存"].text = OpeningCaption(o_.dateFrom);
        // A kind missing from the hash had no movement before the from-date, and without a
        // from-date the hash is empty; both cases print an opening balance of 0.
        const double opening = openings_.value(MovementKindKey(record().values()), 0.0);
        if (o_.inReams) {
            // The stock is stored as reams and sheets and is joined into sheets first: 3 reams and
            // 120 sheets make 3 * 500 + 120 = 1620, the unit ReamsText is given everywhere in this
            // class.
            const double stock =
                db::val(value(QStringLiteral("庫存令數"))) * 500 + db::val(value(QStringLiteral("庫存張數")));
            s["txt庫存令"].text = ReamsText(stock);
            s["txt期初令"].text = ReamsText(opening);
        } else {
            const auto [r, sh] = reamsAndSheets(opening);
            s["txt期初令數"].text = r;
            s["txt期初張數"].text = sh;
            // A kind with no matching 紙品資料 row has NULL in both columns from the left join, and a
            // 0 is printed in place of the blank.
            for (const char* c : {"txt庫存令數", "txt庫存張數"}) {
                Control& f = s[QString::fromUtf8(c)];
                if (f.text.trimmed().isEmpty()) f.text = QStringLiteral("0");
            }
        }
    }

    void formatMovement(Section& s) {
        // Keeps the index inside the copy of the rows if a line is formatted beyond its end.
        if (rowIndex_ >= rows_.size()) return;
        const double quantity = db::val(value(QStringLiteral("異動數量")));
        const QString kind = MovementKindKey(rows_[rowIndex_]);
        // Look one row ahead: the kind's last line carries its net movement.
        const bool last = rowIndex_ + 1 >= rows_.size() || MovementKindKey(rows_[rowIndex_ + 1]) != kind;
        // For rows of +1000 and -300 followed by another kind, the first line leaves 1000 here and
        // shows no total; the second is the last of its kind and prints 700.
        kindMovement_ += quantity;
        total_ += quantity;
        // The reams form has no sheet total or its label, so the list names only controls that
        // exist in the chosen form.
        const QStringList totals =
            o_.inReams ? QStringList{"txt總令數", "lbl令"} : QStringList{"txt總令數", "lbl令", "txt總張數", "lbl張"};
        // Visibility is set both ways on each line, so totals hidden on one line come back on the
        // kind's last.
        for (const QString& c : totals)
            s[c].visible = last;
        if (last) {
            if (o_.inReams) {
                s["txt總令數"].text = ReamsText(kindMovement_);
            } else {
                const auto [r, sh] = reamsAndSheets(kindMovement_);
                s["txt總令數"].text = r;
                s["txt總張數"].text = sh;
            }
            // Cleared only after it was printed, so the next kind starts from zero, while total_
            // runs on to the report's footer.
            kindMovement_ = 0;
        }
        // The line's reams and sheets are worked out from 異動數量, because the fill leaves 異動令數 and
        // 異動張數 NULL.
        if (o_.inReams) {
            s["txt異動令"].text = ReamsText(quantity);
        } else {
            const auto [r, sh] = reamsAndSheets(quantity);
            s["txt異動令數"].text = r;
            s["txt異動張數"].text = sh;
        }
        // Compares with the fixed word the fill writes for issues. Receipts count in total_ but
        // not here, so 使用量 is not reduced by paper that came in.
        if (text(record(), "異動類別") == u"出庫") issuedTotal_ += quantity;
        // Advanced last, because the look-ahead above needs the index of the current row.
        ++rowIndex_;
        ++count_;
    }

    QVector<QVariantList> rows_;
    QHash<QString, double> openings_;
    MovementReportOptions o_;
    qsizetype rowIndex_ = 0;
    // All three are in sheets, with issues negative. kindMovement_ covers the current kind, the
    // other two the whole report; opening balances enter none of them.
    double kindMovement_ = 0, issuedTotal_ = 0, total_ = 0;
    int count_ = 0;
};

} // namespace

std::unique_ptr<Report> StockListReport(const db::ListRows& rows, const QString& companyName) {
    auto r = std::make_unique<StockList>(companyName);
    // The rows are attached here because StockList needs only the current record; Movements does
    // this in its constructor, where it also copies them.
    r->setRows(rows.columns, rows.rows);
    return r;
}

std::unique_ptr<Report> MovementReport(const db::ListRows& rows, const QHash<QString, double>& openings,
                                       const MovementReportOptions& options) {
    return std::make_unique<Movements>(rows, openings, options);
}

} // namespace stock
