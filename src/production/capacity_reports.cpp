/*
 * Prints press output grouped by press, in one of two layouts chosen by the filter's withTimes
 * flag: a line for each order, or a line for each run with its times. The constructor picks the
 * tables, group key and query to match. When printing starts, reportStart() clears the state, the
 * first band formatted triggers findControls(), and format() then hands each detail row to
 * orderLine() or runLine(). These add to the sums of the press, which the group footer prints and
 * clears.
 */
#include "production/capacity_reports.h"

#include "core/rocdate.h"
#include "db/db.h"
#include "report/format.h"

namespace production {

using namespace report;

namespace {

// NewPageAfter on the footer gives each press pages of its own, which is why format() restarts the
// page number for a new press.
const SectionDef kOrderSections[] = {
    {"PageHeader", PageHeader, 0},
    {"GroupHeader1", GroupHeader, 2280, "", RepeatOnEveryPage},
    {"Detail", Detail, 420},
    {"GroupFooter1", GroupFooter, 495, "", NewPageAfter},
    {"PageFooter", PageFooter, 0},
};
// The amount fields in Detail have no data column: orderLine() writes them, so that a zero can be
// left blank and 印工 can come from either of two columns.
const ControlDef kOrderControls[] = {
    {"GroupHeader1", "txt公司名稱", Field, 0, 0, 10830, 540, "標楷體 20", Center},
    {"GroupHeader1", "Label1", Label, 3600, 540, 3630, 480, "標楷體 18", Center, "產能產量明細表"},
    {"GroupHeader1", "lbl完工", Label, 7290, 600, 1440, 420, "標楷體 16"},
    {"GroupHeader1", "Label2", Label, 180, 1425, 1260, 300, "", Left, "車　　別："},
    {"GroupHeader1", "txt車別", Field, 1440, 1380, 2700, 360, "新細明體 14 bold", Left, "車別"},
    {"GroupHeader1", "Label3", Label, 8100, 1125, 1260, 270, "", Left, "頁　　次："},
    {"GroupHeader1", "txt頁次", Field, 9360, 1125, 1260, 270},
    {"GroupHeader1", "Label4", Label, 8100, 1425, 1260, 270, "", Left, "印表日期："},
    {"GroupHeader1", "txt印表日期", Field, 9360, 1425, 1260, 270},
    {"GroupHeader1", "Line1", Line, 180, 1800, 10620, 0},
    {"GroupHeader1", "h1", Label, 180, 1890, 1080, 300, "", Center, "訂單單號"},
    {"GroupHeader1", "h2", Label, 1305, 1890, 900, 300, "", Center, "客　戶"},
    {"GroupHeader1", "h3", Label, 2250, 1890, 3240, 300, "", Center, "印　　件　　名　　稱"},
    {"GroupHeader1", "h4", Label, 5535, 1890, 1350, 300, "", Center, "印刷尺寸"},
    {"GroupHeader1", "h5", Label, 6930, 1890, 720, 300, "", Center, "色 數"},
    {"GroupHeader1", "h6", Label, 7695, 1890, 900, 300, "", Center, "印  工"},
    {"GroupHeader1", "h7", Label, 8640, 1890, 900, 300, "", Center, "另  收"},
    {"GroupHeader1", "h8", Label, 9585, 1890, 1215, 300, "", Center, "下車數量"},
    {"GroupHeader1", "Line2", Line, 180, 2250, 10620, 0},
    {"Detail", "txt訂單單號", Field, 180, 60, 1080, 300, "", Left, "訂單單號"},
    {"Detail", "txt客戶簡稱", Field, 1305, 60, 900, 300, "", Left, "客戶簡稱"},
    {"Detail", "txt印件名稱1", Field, 2250, 60, 2520, 300, "", Left, "印件名稱1"},
    {"Detail", "txt印件名稱2", Field, 4770, 60, 720, 300, "", Left, "印件名稱2"},
    {"Detail", "txt開數1", Field, 5535, 60, 1350, 300, "", Left, "開數1"},
    {"Detail", "txt色數正", Field, 6930, 60, 270, 300, "", Right, "色數正"},
    {"Detail", "lbl加號", Label, 7200, 60, 180, 300, "", Center, "+"},
    {"Detail", "txt色數反", Field, 7380, 60, 270, 300, "", Left, "色數反"},
    {"Detail", "txt總印工", Field, 7695, 60, 900, 300, "", Right},
    {"Detail", "txt另收金額", Field, 8640, 60, 900, 300, "", Right},
    {"Detail", "txt下車數量", Field, 9585, 60, 945, 300, "", Right},
    {"Detail", "lbl車", Label, 10530, 60, 270, 300, "", Left, "車"},
    {"GroupFooter1", "Line3", Line, 180, 30, 10620, 0},
    {"GroupFooter1", "Label5", Label, 5535, 105, 1350, 300, "", Left, "車別小計："},
    {"GroupFooter1", "txt印工合計", Field, 6615, 105, 1980, 300, "", Right},
    {"GroupFooter1", "Field1", Field, 8640, 105, 900, 300, "", Right},
    {"GroupFooter1", "txt下車數量合計", Field, 9585, 105, 945, 300, "", Right},
    {"GroupFooter1", "lbl車1", Label, 10530, 105, 270, 300, "", Left, "車"},
};

const SectionDef kRunSections[] = {
    {"PageHeader", PageHeader, 0},
    {"GroupHeader1", GroupHeader, 1905, "", RepeatOnEveryPage},
    {"Detail", Detail, 375},
    {"GroupFooter1", GroupFooter, 510, "", NewPageAfter},
    {"PageFooter", PageFooter, 0},
};
// The lines are 14535 wide, so this table needs the landscape page that reportStart() sets for it.
// It has no field for 印件名稱2, hence no name widening in runLine().
const ControlDef kRunControls[] = {
    {"GroupHeader1", "txt公司名稱", Field, 0, 0, 14775, 540, "標楷體 20", Center},
    {"GroupHeader1", "Label1", Label, 5580, 540, 3630, 480, "標楷體 18", Center, "產能產量明細表"},
    {"GroupHeader1", "lbl完工", Label, 9300, 600, 1440, 420, "標楷體 16"},
    {"GroupHeader1", "Label2", Label, 180, 1125, 1260, 300, "", Left, "車　　別："},
    {"GroupHeader1", "txt車別", Field, 1440, 1080, 2700, 360, "新細明體 14 bold", Left, "耗時車別"},
    {"GroupHeader1", "Label3", Label, 12015, 900, 1260, 240, "", Left, "頁　　次："},
    {"GroupHeader1", "txt頁次", Field, 13275, 900, 1260, 240},
    {"GroupHeader1", "Label4", Label, 12015, 1140, 1260, 240, "", Left, "印表日期："},
    {"GroupHeader1", "txt印表日期", Field, 13275, 1140, 1260, 240},
    {"GroupHeader1", "Line1", Line, 180, 1470, 14535, 0},
    {"GroupHeader1", "h1", Label, 180, 1530, 990, 270, "", Center, "訂單單號"},
    {"GroupHeader1", "h2", Label, 1215, 1530, 900, 270, "", Center, "客　戶"},
    {"GroupHeader1", "h3", Label, 2160, 1530, 2385, 270, "", Center, "印　件　名　稱"},
    {"GroupHeader1", "h4", Label, 4590, 1530, 1080, 270, "", Center, "印刷尺寸"},
    {"GroupHeader1", "h5", Label, 5715, 1530, 720, 270, "", Center, "色 數"},
    {"GroupHeader1", "h6", Label, 6480, 1530, 810, 270, "", Center, "印  工"},
    {"GroupHeader1", "h7", Label, 7335, 1530, 810, 270, "", Center, "另  收"},
    {"GroupHeader1", "h8", Label, 8190, 1530, 1080, 270, "", Center, "下車數量"},
    {"GroupHeader1", "h9", Label, 9315, 1530, 900, 270, "", Center, "上機日期"},
    {"GroupHeader1", "h10", Label, 10260, 1530, 720, 270, "", Center, "上機時"},
    {"GroupHeader1", "h11", Label, 11025, 1530, 720, 270, "", Center, "下機時"},
    {"GroupHeader1", "h12", Label, 11790, 1530, 900, 270, "", Center, "耗  時"},
    {"GroupHeader1", "h13", Label, 12735, 1530, 720, 270, "", Center, "經  辦"},
    {"GroupHeader1", "h14", Label, 13500, 1530, 1260, 270, "", Center, "備　　註"},
    {"GroupHeader1", "Line2", Line, 180, 1860, 14535, 0},
    {"Detail", "txt訂單單號", Field, 180, 45, 990, 270, "", Left, "訂單單號"},
    {"Detail", "txt客戶簡稱", Field, 1215, 45, 900, 270, "", Left, "客戶簡稱"},
    {"Detail", "txt印件名稱1", Field, 2160, 45, 2385, 270, "", Left, "印件名稱1"},
    {"Detail", "txt開數1", Field, 4590, 45, 1080, 270, "", Left, "開數1"},
    {"Detail", "txt色數正", Field, 5715, 45, 270, 270, "", Right, "色數正"},
    {"Detail", "lbl加號", Label, 5985, 45, 180, 270, "", Center, "+"},
    {"Detail", "txt色數反", Field, 6165, 45, 270, 270, "", Left, "色數反"},
    {"Detail", "txt印工", Field, 6480, 45, 810, 270, "", Right},
    {"Detail", "txt另收金額", Field, 7335, 45, 810, 270, "", Right},
    {"Detail", "txt台數", Field, 8190, 45, 765, 270, "", Right},
    {"Detail", "lbl車", Label, 9000, 45, 270, 270, "", Left, "車"},
    {"Detail", "txt上機日期", Field, 9315, 45, 900, 270, "", Center, "上機日期", "###/##/##"},
    {"Detail", "txt上機時間", Field, 10260, 45, 720, 270, "", Center, "上機時間"},
    {"Detail", "txt下機時間", Field, 11025, 45, 720, 270, "", Center, "下機時間"},
    {"Detail", "txt耗時", Field, 11790, 45, 900, 270, "", Left, "耗時"},
    {"Detail", "txt經辦", Field, 12735, 45, 720, 270, "", Left, "經辦"},
    {"Detail", "txt備註", Field, 13500, 45, 1260, 270, "", Left, "備註"},
    {"GroupFooter1", "Line3", Line, 180, 30, 14535, 0},
    {"GroupFooter1", "Label5", Label, 4590, 105, 1260, 270, "", Left, "車別小計："},
    {"GroupFooter1", "txt印工合計", Field, 5850, 105, 1440, 270, "", Right},
    {"GroupFooter1", "txt另收合計", Field, 7335, 105, 810, 270, "", Right},
    {"GroupFooter1", "txt台數合計", Field, 8190, 105, 765, 270, "", Right},
    {"GroupFooter1", "lbl車1", Label, 9000, 105, 270, 270, "", Left, "車"},
    {"GroupFooter1", "txt耗時合計", Field, 11790, 105, 2520, 270, "", Left},
};

// Columns that belong to the order and not to a single run: runLine() hides them on the order's
// second and later rows. lbl加號 is among them so that no lone + remains; txt印工 is not, because each
// run adds its own charge. Each name has to exist in kRunControls.
const char* const kOrderColumns[] = {"txt訂單單號", "txt客戶簡稱", "txt印件名稱1", "txt開數1",
                                     "txt色數正",   "lbl加號",     "txt色數反",    "txt另收金額"};

// Zero leaves the cell blank. The test is on the unrounded value, so 0.3 is still formatted.
QString amountOrBlank(double v) {
    return v == 0 ? QString() : formatNumber(v, QStringLiteral("#,##0"));
}

// A run's output (台數) takes two decimals: shown where it has them.
const QString kRuns = QStringLiteral("#,##0.##");

} // namespace

CapacityReport::CapacityReport(const CapacityFilter& filter, const QString& companyName)
    : filter_(filter), company_(companyName) {
    if (filter_.withTimes)
        define(kRunSections, kRunControls, "新細明體 10");
    else
        define(kOrderSections, kOrderControls, "新細明體 11");
    const QString pressColumn = filter_.withTimes ? QStringLiteral("耗時車別") : QStringLiteral("車別");
    // Has to follow define(), which sets up the section. Trimming makes "A1" and "A1 " one press,
    // in step with the comparison in format(). The column name is captured by value because the
    // key function outlives this constructor's locals.
    section(QStringLiteral("GroupHeader1")).groupKey = [pressColumn](const Record& r) {
        return QVariant(r.value(pressColumn).toString().trimmed());
    };
    const SqlQuery q = CapacityQuery(filter_);
    setQuery(q.sql, q.args);
}

void CapacityReport::reportStart() {
    if (filter_.withTimes) {
        page.landscape = true;
        page.setMargins(300, 400, 200, 500);
    } else {
        page.landscape = false;
        page.setMargins(400, 400, 200, 1000);
    }
    detail_ = nullptr; // found at the first band, once the engine holds the sections
    CurrentPress.clear();
    CurrentOrder.clear();
    started_ = false;
    PageNo = 0;
    OrderRowCount = 0;
    // The footer clears these after each press; doing it here too drops what a run that ended
    // before its footer left behind.
    PressChargeTotal = PressExtraTotal = pressRuns_ = core::ExactSum();
    pressMinutes_ = 0;
}

// Looks the controls up by name once for each printing and keeps pointers, so that the line
// methods need no lookup for each row. Only the members of the current layout are set:
// orderColumns_ stays empty for orders, and nameText_ is not touched for runs, so neither line
// method may use the other's.
void CapacityReport::findControls() {
    detail_ = &section(QStringLiteral("Detail"));
    Section& d = *detail_;
    orderColumns_.clear();
    if (filter_.withTimes) {
        for (const char* name : kOrderColumns)
            orderColumns_ << &d[QString::fromUtf8(name)];
        chargeText_ = &d[QStringLiteral("txt印工")];
        runsText_ = &d[QStringLiteral("txt台數")];
    } else {
        chargeText_ = &d[QStringLiteral("txt總印工")];
        runsText_ = &d[QStringLiteral("txt下車數量")];
        nameText_ = &d[QStringLiteral("txt印件名稱1")];
    }
    extraText_ = &d[QStringLiteral("txt另收金額")];
}

void CapacityReport::format(Section& s) {
    if (!detail_) findControls();
    if (&s == detail_) {
        filter_.withTimes ? runLine(s) : orderLine(s);
    } else if (s.name == u"GroupHeader1") {
        const QString press =
            value(filter_.withTimes ? QStringLiteral("耗時車別") : QStringLiteral("車別")).toString().trimmed();
        // The heading also repeats within a press, so only a changed press restarts the numbering.
        // started_ covers a first press with a blank name, which would equal the cleared
        // CurrentPress. CurrentOrder is cleared because an order may go on under the next press,
        // where its columns must show and its extra charge count again.
        if (!started_ || press != CurrentPress) {
            started_ = true;
            CurrentPress = press;
            PageNo = 0;
            OrderRowCount = 0;
            CurrentOrder.clear();
        }
        ++PageNo;
        s[QStringLiteral("txt印表日期")].text = core::TodayRocSlashed();
        s[QStringLiteral("txt公司名稱")].text = company_;
        s[QStringLiteral("lbl完工")].text = filter_.range == CapacityFilter::FinishDate ? QString() : filter_.finishState;
        s[QStringLiteral("txt頁次")].text = QString::number(PageNo);
    } else if (s.name == u"GroupFooter1") {
        const QString charges = formatNumber(PressChargeTotal.value(), QStringLiteral("#,##0"));
        const QString extras = formatNumber(PressExtraTotal.value(), QStringLiteral("#,##0"));
        if (filter_.withTimes) {
            s[QStringLiteral("txt印工合計")].text = charges;
            s[QStringLiteral("txt另收合計")].text = extras;
            s[QStringLiteral("txt台數合計")].text = formatNumber(pressRuns_.value(), kRuns);
            s[QStringLiteral("txt耗時合計")].text = HoursAndMinutes(pressMinutes_);
        } else {
            s[QStringLiteral("txt印工合計")].text = charges;
            s[QStringLiteral("Field1")].text = extras;
            s[QStringLiteral("txt下車數量合計")].text =
                formatNumber(pressRuns_.value(), QStringLiteral("#,##0"));
        }
        // Cleared here and not in the heading: the heading also prints in the middle of a press
        // that runs over a page, and clearing there would lose the rows of the earlier pages.
        PressChargeTotal = PressExtraTotal = pressRuns_ = core::ExactSum();
        pressMinutes_ = 0;
    }
}

void CapacityReport::orderLine(Section&) {
    const QVariant extra = value(QStringLiteral("另收金額")), runs = value(QStringLiteral("下車數量"));
    QVariant charge = value(QStringLiteral("總印工"));
    // An order without 總印工 falls back to 印工小計: with 0 and 1200 the row prints 1,200. The press
    // total takes the same value, so row and total agree.
    if (db::val(charge) == 0) charge = value(QStringLiteral("印工小計"));
    extraText_->text = amountOrBlank(db::val(extra));
    chargeText_->text = amountOrBlank(db::val(charge));
    runsText_->text = amountOrBlank(db::val(runs));
    PressChargeTotal.addStored(charge);
    PressExtraTotal.addStored(extra);
    pressRuns_.addStored(runs);
    const bool oneName = value(QStringLiteral("印件名稱2")).toString().trimmed().isEmpty();
    // A single name gets the full column, 2250 + 3240 = 5490; otherwise it ends at 2250 + 2520 =
    // 4770, where txt印件名稱2 starts.
    nameText_->width = oneName ? 3240 : 2520;
}

// Relies on the runs of an order coming one after another. Orders A, A, B give row counts 1, 2, 1;
// with A, B, A the last row would pass for a new order, show its columns again and add its extra
// charge a second time.
void CapacityReport::runLine(Section&) {
    const QString order = value(QStringLiteral("訂單單號")).toString().trimmed();
    if (order != CurrentOrder) {
        CurrentOrder = order;
        OrderRowCount = 1;
    } else {
        // A blank order number right after a new press lands here, as it equals the cleared
        // CurrentOrder; it still counts as row 1, because the heading set OrderRowCount to 0.
        ++OrderRowCount;
    }
    const bool first = OrderRowCount == 1;
    // Set on each row, to true as well as to false, since the controls keep their state from the
    // row before.
    for (Control* c : std::as_const(orderColumns_))
        c->visible = first;
    const QVariant extra = value(QStringLiteral("另收金額")), charge = value(QStringLiteral("印工")),
                   runs = value(QStringLiteral("台數"));
    extraText_->text = amountOrBlank(db::val(extra));
    chargeText_->text = amountOrBlank(db::val(charge));
    const double runsShown = db::val(runs);
    runsText_->text = runsShown == 0 ? QString() : formatNumber(runsShown, kRuns);
    // If three runs of an order each carry 500, the press total rises by 500, not 1500.
    if (first) PressExtraTotal.addStored(extra); // once per order within the press
    PressChargeTotal.addStored(charge);
    pressRuns_.addStored(runs);
    // The sum is taken from the minutes in 分, while the row itself shows the 耗時 column; the footer
    // turns the sum into hours and minutes.
    pressMinutes_ += db::val(value(QStringLiteral("分")));
}

} // namespace production
