#include "payables/payment_detail_reports.h"

#include "core/money.h"
#include "core/rocdate.h"
#include "core/selection.h"
#include "core/text.h"
#include "report/format.h"

#include <vector>

namespace payables {

namespace detail_layouts {

using namespace report;

struct Column {
    const char* headingName;
    const char* heading;
    int left, width;
    const char* fieldName;
    const char* field;
    Align align;
    const char* format = "";
};

const Column kProcessingColumns[] = {
    {"Label2", "訂單單號", 90, 1080, "txt訂單單號", "訂單單號", Center},
    {"Label3", "日期", 1215, 540, "txt接單日期", "接單日期", Center, "###/##/##"},
    {"Label4", "付款月", 1800, 720, "txt請款年月", "請款年月", Center, "###/##"},
    {"Label5", "印　件　名　稱", 2565, 2925, "txt印件名稱1", "印件名稱1", Left},
    {"Label6", "項 目", 5535, 630, "txt項目", "項目", Left},
    {"Label7", "內　　容", 6210, 2250, "txt內容", "內容", Left},
    {"Label8", "數  量", 8505, 720, "txt數量", "數量", Right},
    {"Label11", "單  價", 9270, 720, "txt單價", "單價", Right},
    {"Label12", "金  額", 10035, 765, "txt金額", "金額", Right, "#,##0"},
};

const Column kCombinedColumns[] = {
    {"Label2", "來源", 90, 450, "txt來源", "來源", Center},
    {"Label3", "單　號", 585, 990, "txt單號", "單號", Center},
    {"Label4", "日期", 1620, 450, "txt日期", "日期", Center, "###/##/##"},
    {"Label5", "付款月", 2115, 675, "txt請款年月", "請款年月", Center, "###/##"},
    {"Label6", "材 料 代 號", 2835, 2160, "txt代號", "代號", Left},
    {"Label7", "材　　料　　名　　稱", 5040, 2880, "txt材料名稱", "", Left},
    {"Label8", "數  量", 7965, 720, "txt數量", "數量", Right},
    {"Label11", "單位", 8730, 450, "txt單位", "單位", Left},
    {"Label12", "單  價", 9225, 720, "txt單價", "單價", Right},
    {"Label13", "金  額", 9990, 810, "txt小計", "小計", Right, "#,##0"},
};

const Column kMaterialColumns[] = {
    {"Label2", "採購單號", 90, 1080, "txt入庫單號", "入庫單號", Center},
    {"Label3", "日期", 1215, 540, "txt日期", "日期", Center, "###/##/##"},
    {"Label4", "付款月", 1800, 720, "txt請款年月", "請款年月", Center, "###/##"},
    {"Label5", "材 料 代 號", 2565, 1440, "txt材料代號", "材料代號", Left},
    {"Label6", "材　　料　　名　　稱", 4050, 3285, "txt材料名稱", "材料名稱", Left},
    {"Label7", "數　量", 7380, 900, "txt數量", "數量", Right},
    {"Label8", "單位", 8325, 540, "txt單位", "單位", Left},
    {"Label11", "單　價", 8910, 900, "txt單價", "單價", Right},
    {"Label12", "金　額", 9855, 945, "txt小計", "小計", Right, "#,##0"},
};

// Underlines of the column headings, one per column.
const char* const kHeadingLines[] = {"Line2", "Line3", "Line4", "Line5",  "Line6",
                                     "Line7", "Line8", "Line9", "Line10", "Line11"};

const SectionDef kSections900[] = {
    {"PageHeader", PageHeader, 0}, {"GroupHeader1", GroupHeader, 2175, "廠商代號", RepeatOnEveryPage},
    {"Detail", Detail, 420},       {"GroupFooter1", GroupFooter, 900, "", NewPageAfter},
    {"PageFooter", PageFooter, 0},
};
const SectionDef kSections810[] = {
    {"PageHeader", PageHeader, 0}, {"GroupHeader1", GroupHeader, 2175, "廠商代號", RepeatOnEveryPage},
    {"Detail", Detail, 420},       {"GroupFooter1", GroupFooter, 810, "", NewPageAfter},
    {"PageFooter", PageFooter, 0},
};

const ControlDef kHeading[] = {
    {"GroupHeader1", "txt公司名稱", Label, 90, 0, 10710, 540, "標楷體 20", Center},
    {"GroupHeader1", "Label1", Label, 3960, 540, 2970, 540, "標楷體 18", Center, "廠商應付明細表"},
    {"GroupHeader1", "Label32", Label, 8730, 1215, 1080, 270, "", Left, "頁　　次："},
    {"GroupHeader1", "txt頁次", Label, 9810, 1215, 990, 270},
    {"GroupHeader1", "Label10", Label, 90, 1485, 1080, 270, "", Left, "廠商名稱："},
    {"GroupHeader1", "fld廠商簡稱", Label, 1170, 1440, 7470, 315, "新細明體 12", Left},
    {"GroupHeader1", "Label9", Label, 8730, 1485, 1080, 270, "", Left, "印表日期："},
    {"GroupHeader1", "txt印表日期", Label, 9810, 1485, 990, 270},
    {"GroupHeader1", "txt廠商代號", Field, 90, 1215, 1080, 270, "", Left, "廠商代號", "", 1, Hidden},
    {"GroupHeader1", "txt廠商簡稱", Field, 1170, 1215, 1080, 270, "", Left, "廠商簡稱", "", 1, Hidden},
    {"GroupHeader1", "Line1", Line, 90, 1800, 10710, 0},
    {"Detail", "Line12", Line, 90, 405, 10710, 0},
    {"GroupFooter1", "Line13", Line, 90, 450, 10710, 0},
    {"GroupFooter1", "Label23", Label, 90, 90, 1080, 270, "", Left, "合　　計："},
    {"GroupFooter1", "txt合計", Label, 1170, 90, 1620, 270, "", Left},
    {"GroupFooter1", "Label24", Label, 4050, 90, 1080, 270, "", Left, "稅　　額："},
    {"GroupFooter1", "txt稅額", Label, 5130, 90, 1620, 270, "", Left},
    {"GroupFooter1", "Label25", Label, 8010, 90, 1080, 270, "", Left, "總　　計："},
    {"GroupFooter1", "txt發票稅率", Field, 4050, 540, 1080, 270, "", Left, "發票稅率", "", 1, Hidden},
};

// What each layout adds to the common heading and footer.
const ControlDef kProcessingExtra[] = {
    {"Detail", "txt印件名稱2", Field, 4950, 75, 540, 270, "", Left, "印件名稱2"},
    {"GroupFooter1", "txt總計", Label, 9180, 75, 1620, 360, "新細明體 12", Right},
    {"GroupFooter1", "Label26", Label, 90, 540, 1260, 360, "", Left, "主管："},
    {"GroupFooter1", "Label27", Label, 3630, 540, 1260, 360, "", Left, "覆核："},
    {"GroupFooter1", "Label28", Label, 7200, 540, 1260, 360, "", Left, "經辦："},
};
const ControlDef kCombinedExtra[] = {
    {"Detail", "txt項目", Field, 5040, 75, 900, 270, "", Left, "項目", "", 1, Hidden},
    {"Detail", "txt內容", Field, 5940, 75, 900, 270, "", Left, "內容", "", 1, Hidden},
    {"GroupFooter1", "txt總計", Label, 9090, 75, 1710, 360, "新細明體 12", Right},
    {"GroupFooter1", "Label26", Label, 90, 540, 1260, 270, "", Left, "主管："},
    {"GroupFooter1", "Label27", Label, 3600, 540, 1260, 270, "", Left, "覆核："},
    {"GroupFooter1", "Label28", Label, 7200, 540, 1260, 270, "", Left, "經辦："},
};
const ControlDef kMaterialExtra[] = {
    {"GroupFooter1", "txt總計", Label, 9090, 75, 1710, 360, "新細明體 12", Right},
    {"GroupFooter1", "Label26", Label, 90, 540, 1260, 270, "", Left, "主管："},
    {"GroupFooter1", "Label27", Label, 3600, 540, 1260, 270, "", Left, "覆核："},
    {"GroupFooter1", "Label28", Label, 7200, 540, 1260, 270, "", Left, "經辦："},
};

std::vector<ControlDef> controls(std::span<const Column> columns, std::span<const ControlDef> extra,
                                 const char* columnFont) {
    std::vector<ControlDef> out(std::begin(kHeading), std::end(kHeading));
    int i = 0;
    for (const Column& c : columns) {
        out.push_back({"GroupHeader1", c.headingName, Label, c.left, 1860, c.width, 270, columnFont, Center,
                       c.heading});
        out.push_back({"GroupHeader1", kHeadingLines[i++], Line, c.left, 2160, c.width, 0});
        out.push_back(
            {"Detail", c.fieldName, Field, c.left, 75, c.width, 270, columnFont, c.align, c.field, c.format});
    }
    out.insert(out.end(), extra.begin(), extra.end());
    return out;
}

void setText(Section& s, const char* name, const QString& text) {
    if (Control* c = s.find(QString::fromUtf8(name))) c->text = text;
}

// A stored quantity or price as printed: grouped, its decimals kept, nothing for none.
QString amountShown(const QVariant& v) {
    const QString text = core::TrimmedText(v);
    return text.isEmpty() ? QString() : core::FormatAmountText(text);
}

} // namespace detail_layouts

PayablesDetailReport::PayablesDetailReport(const PayablesDetailOptions& options)
    : options_(options), source_(PayablesDetailSource(options)),
      amountColumn_(PayablesDetailAmountColumn(source_)) {
    using namespace detail_layouts;
    switch (source_) {
    case DetailSource::Processing:
        define(kSections900, controls(kProcessingColumns, kProcessingExtra, ""), "新細明體 11");
        // Drawn beside the second job-name line; a line without one widens it.
        section(QStringLiteral("Detail"))[QStringLiteral("txt印件名稱1")].width = 2385;
        break;
    case DetailSource::Combined:
        define(kSections810, controls(kCombinedColumns, kCombinedExtra, "新細明體 10"), "新細明體 11");
        break;
    case DetailSource::Material:
        define(kSections810, controls(kMaterialColumns, kMaterialExtra, ""), "新細明體 11");
        break;
    }
    page.setMargins(400, 400, 200, 1000);
    QVariantList args;
    const QString sql = PayablesDetailSql(options, args);
    setQuery(sql, args);
}

void PayablesDetailReport::reportStart() {
    LastVendorCode.clear();
    VendorPageNumber = 0;
    total_ = core::Exact();
    rate_ = {};
}

void PayablesDetailReport::format(report::Section& s) {
    using detail_layouts::setText;
    if (s.name == QLatin1String("GroupHeader1")) {
        const QString code = s[QStringLiteral("txt廠商代號")].text.trimmed();
        if (code != LastVendorCode || VendorPageNumber == 0) {
            LastVendorCode = code;
            VendorPageNumber = 1;
            total_ = core::Exact();
            rate_ = value(QStringLiteral("發票稅率"));
        } else {
            ++VendorPageNumber;
        }
        setText(s, "fld廠商簡稱",
                s[QStringLiteral("txt廠商代號")].text + QStringLiteral("　") +
                    s[QStringLiteral("txt廠商簡稱")].text);
        setText(s, "txt公司名稱", options_.companyName);
        setText(s, "txt印表日期", core::TodayRocSlashed());
        setText(s, "txt頁次", QString::number(VendorPageNumber));
    } else if (s.name == QLatin1String("Detail")) {
        total_ += core::Exact::stored(value(amountColumn_));
        const QString date =
            source_ == DetailSource::Processing ? QStringLiteral("txt接單日期") : QStringLiteral("txt日期");
        report::Control& d = s[date];
        d.text = d.text.right(5);
        setText(s, "txt數量", detail_layouts::amountShown(value(QStringLiteral("數量"))));
        setText(s, "txt單價", detail_layouts::amountShown(value(QStringLiteral("單價"))));
        if (source_ == DetailSource::Processing) {
            // The first job-name line takes the whole column unless a second one shares it.
            const bool second = !s[QStringLiteral("txt印件名稱2")].text.trimmed().isEmpty();
            s[QStringLiteral("txt印件名稱1")].width = second ? 2385 : 2925;
            s[QStringLiteral("txt印件名稱2")].visible = second;
        } else if (source_ == DetailSource::Combined) {
            report::Control& from = s[QStringLiteral("txt來源")];
            from.text = from.text.trimmed().right(2);
            setText(s, "txt材料名稱",
                    s[QStringLiteral("txt項目")].text.trimmed() + QStringLiteral("  ") +
                        s[QStringLiteral("txt內容")].text);
        }
    } else if (s.name == QLatin1String("GroupFooter1")) {
        const core::Exact tax = VendorTax(total_, rate_);
        setText(s, "txt合計", report::formatNumber(total_, QStringLiteral("#,##0")));
        setText(s, "txt稅額", report::formatNumber(tax, QStringLiteral("#,##0")));
        setText(s, "txt總計", report::formatNumber(total_ + tax, QStringLiteral("#,##0")));
    }
}

} // namespace payables
