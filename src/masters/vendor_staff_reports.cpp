#include "masters/vendor_staff_reports.h"

#include "core/rocdate.h"
#include "core/state.h"
#include "db/db.h"
#include "masters/staff_store.h"
#include "office/workbook.h"
#include "report/output.h"
#include "report/preview.h"
#include "report/report.h"
#include "ui/fields.h"
#include "ui/messages.h"
#include "ui/windows.h"

#include <QBoxLayout>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QStandardPaths>
#include <list>

using namespace report;

namespace masters {

SelectionQuery currentSelection(bool vendor) {
    const auto& pp = app::state().PrintParameters;
    if (!vendor) return staffSelectionQuery(pp.PrintRangeFrom, pp.PrintRangeTo);
    return vendorSelectionQuery(
        {pp.PrintRangeFrom, pp.PrintRangeTo, pp.PrintDateFrom, pp.PrintDateTo, pp.PrintOption1});
}

namespace {

// ---------- layouts ----------

// A list roster: one line per record under repeated column captions, a count at the end.
struct ListColumn {
    const char* caption;
    const char* field;
    int left, width;
    Align align = Left;
};

struct ListSpec {
    const char* font;
    int lineHeight;
    int header, detail, footer;
    int ruleLeft, ruleRight;
    int letterLeft, letterWidth;
    const char* framedTitle; // under the company name; nullptr: the title follows the name
    int framedLeft, framedWidth;
    int dateTop, dateLabelLeft, dateLabelWidth, dateLeft, dateWidth, pageLabelLeft, pageLeft, pageWidth;
    int heavyRule, captionTop, detailTop, detailRule;
    int totalLeft, totalWidth, countLeft, countWidth, unitLeft, footerRule;
    Align countAlign;
    std::vector<ListColumn> columns;
};

// A card roster: three label/value pairs a line.
struct CardField {
    const char* label;
    const char* field;
    int line, slot;
    int valueWidth = 0; // 0: the slot's width
};

struct CardSpec {
    const char* font;
    int lineHeight, header, detail;
    std::vector<ControlDef> heading; // page header controls
    std::vector<int> lineTops;
    int labelLefts[3], labelWidth, valueLefts[3], valueWidths[3];
    int ruleLeft, ruleRight, ruleTop;
    const char* dateFormat; // staff dates; vendor creation date is spelt out
    std::vector<CardField> fields;
};

struct Margins {
    int left, top, right, bottom;
};

class RosterReport : public Report {
public:
    RosterReport(QString title, bool vendor, bool titleInLetterhead, bool postalBeforeAddress)
        : title_(std::move(title)), vendor_(vendor), titleInLetterhead_(titleInLetterhead),
          postal_(postalBeforeAddress) {}

    void build(const ListSpec& s, Margins m, bool landscape) {
        std::vector<ControlDef> c;
        const char* h = "GroupHeader1";
        c.push_back({h, "txt公司名稱", Label, s.letterLeft, 0, s.letterWidth, 540, "標楷體 20", Center});
        if (s.framedTitle)
            c.push_back({h, "Label1", Label, s.framedLeft, 540, s.framedWidth, 540, "標楷體 18", Center,
                         s.framedTitle, "", 1, Border});
        c.push_back({h, "lbl印表日期", Label, s.dateLabelLeft, s.dateTop, s.dateLabelWidth, s.lineHeight, "",
                     Left, "印表日期："});
        c.push_back({h, "txt列表日期", Label, s.dateLeft, s.dateTop, s.dateWidth, s.lineHeight});
        c.push_back({h, "lbl頁次", Label, s.pageLabelLeft, s.dateTop, s.pageLeft - s.pageLabelLeft,
                     s.lineHeight, "", Left, "頁　　次："});
        c.push_back({h, "txt頁次", Label, s.pageLeft, s.dateTop, s.pageWidth, s.lineHeight, "", Left, kPage});
        c.push_back(
            {h, "Line1", Line, s.ruleLeft, s.heavyRule, s.ruleRight - s.ruleLeft, 0, "", Left, "", "", 3});
        int i = 0;
        for (const ListColumn& col : s.columns) {
            names_.push_back(QByteArray("lbl欄") + QByteArray::number(i));
            c.push_back({h, names_.back().constData(), Label, col.left, s.captionTop, col.width, s.lineHeight,
                         "", Center, col.caption});
            names_.push_back(QByteArray("Line欄") + QByteArray::number(i));
            c.push_back(
                {h, names_.back().constData(), Line, col.left, s.captionTop + s.lineHeight, col.width, 0});
            // The field showing the code keeps the name the customer roster gave it.
            names_.push_back(QByteArrayView(col.field) == vendorKey() ? QByteArray("txt客戶代號")
                                                                      : QByteArray("txt") + col.field);
            c.push_back({"Detail", names_.back().constData(), Field, col.left, s.detailTop, col.width,
                         s.lineHeight, "", col.align, col.field});
            ++i;
        }
        c.push_back({"Detail", "Line2", Line, s.ruleLeft, s.detailRule, s.ruleRight - s.ruleLeft, 0});
        const char* f = "GroupFooter1";
        c.push_back(
            {f, "lbl合計", Label, s.totalLeft, 45, s.totalWidth, s.lineHeight, "", Left, "合　　計："});
        c.push_back({f, "txt筆數", Label, s.countLeft, 45, s.countWidth, s.lineHeight, "", s.countAlign});
        c.push_back({f, "lbl件", Label, s.unitLeft, 45, 400, s.lineHeight, "", Left, "件"});
        c.push_back(
            {f, "Line3", Line, s.ruleLeft, s.footerRule, s.ruleRight - s.ruleLeft, 0, "", Left, "", "", 3});
        const SectionDef sections[] = {
            {"PageHeader", PageHeader, 0}, {"GroupHeader1", GroupHeader, s.header, "", RepeatOnEveryPage},
            {"Detail", Detail, s.detail},  {"GroupFooter1", GroupFooter, s.footer},
            {"PageFooter", PageFooter, 0},
        };
        define(sections, c, s.font);
        setPage(m, landscape);
    }

    void build(const CardSpec& s, Margins m) {
        std::vector<ControlDef> c = s.heading;
        for (const CardField& f : s.fields) {
            const int top = s.lineTops[size_t(f.line)];
            c.push_back({"Detail", f.label, Label, s.labelLefts[f.slot], top, s.labelWidth, s.lineHeight, "",
                         Left, f.label});
            names_.push_back(QByteArray("txt") + f.field);
            c.push_back({"Detail", names_.back().constData(), Field, s.valueLefts[f.slot], top,
                         f.valueWidth ? f.valueWidth : s.valueWidths[f.slot], s.lineHeight, "", Left, f.field,
                         QByteArrayView(f.field).endsWith("日期") && !vendor_ ? s.dateFormat : ""});
            if (QByteArrayView(f.field) == "發票稅率")
                c.push_back({"Detail", "lbl百分比", Label, 9360, top, 270, s.lineHeight, "", Left, "%"});
        }
        c.push_back({"Detail", "Line2", Line, s.ruleLeft, s.ruleTop, s.ruleRight - s.ruleLeft, 0});
        const SectionDef sections[] = {
            {"PageHeader", PageHeader, s.header},
            {"Detail", Detail, s.detail},
            {"PageFooter", PageFooter, 0},
        };
        define(sections, c, s.font);
        setPage(m, false);
    }

protected:
    void initialize() override {
        const SelectionQuery q = currentSelection(vendor_);
        setQuery(q.sql, q.args);
    }
    void reportStart() override { count_ = 0; }
    void format(Section& s) override {
        if (s.band == PageHeader || s.band == GroupHeader) {
            const QString company = app::state().CompanyLetterhead.CompanyName.trimmed();
            if (Control* c = s.find(QStringLiteral("txt公司名稱")))
                c->text = titleInLetterhead_ ? company + QStringLiteral(" － ") + title_ : company;
            if (Control* c = s.find(QStringLiteral("txt列表日期"))) c->text = core::TodayRocSlashed();
        } else if (s.band == Detail) {
            ++count_;
            if (Control* c = s.find(QStringLiteral("txt建檔日期")); c && vendor_)
                c->text = spelledDate(c->text);
            if (Control* c = s.find(QStringLiteral("txt通訊地址")); c && postal_) {
                const QString postal = value(QStringLiteral("郵遞區號")).toString().trimmed();
                if (!postal.isEmpty())
                    c->text = (postal + QStringLiteral(" ") +
                               value(QStringLiteral("通訊地址")).toString().trimmed())
                                  .trimmed();
            }
        } else if (s.band == GroupFooter) {
            s[QStringLiteral("txt筆數")].text = QString::number(count_);
        }
    }

private:
    static const char* vendorKey() { return "廠商代號"; }
    // 1040805 -> "104 年 8 月 5 日"; missing digits read as 0.
    static QString spelledDate(const QString& text) {
        auto part = [&](int from, int n) { return QString::number(text.mid(from, n).toInt()); };
        return part(0, 3) + QStringLiteral(" 年 ") + part(3, 2) + QStringLiteral(" 月 ") + part(5, 2) +
               QStringLiteral(" 日");
    }
    void setPage(Margins m, bool landscape) {
        page.landscape = landscape;
        page.setMargins(m.left, m.top, m.right, m.bottom);
    }

    QString title_;
    bool vendor_, titleInLetterhead_, postal_;
    int count_ = 0;
    std::list<QByteArray> names_; // control names built here, alive while define() copies them
};

const std::vector<CardField>& vendorCardFields(bool postal) {
    static const std::vector<CardField> withPostal{
        {"廠商代號：", "廠商代號", 0, 0},       {"廠商簡稱：", "廠商簡稱", 0, 1},
        {"建檔日期：", "建檔日期", 0, 2},       {"廠商全銜：", "廠商全銜", 1, 0, 6300},
        {"付款方式：", "付款方式", 1, 2},       {"負  責  人：", "負責人", 2, 0},
        {"聯  絡  人：", "聯絡人", 2, 1},       {"發票稅率：", "發票稅率", 2, 2, 360},
        {"電話 (一)：", "電話1", 3, 0},         {"電話 (二)：", "電話2", 3, 1},
        {"結  帳  日：", "結帳日", 3, 2},       {"行動電話：", "行動電話", 4, 0},
        {"傳真號碼：", "傳真號碼", 4, 1},       {"統一編號：", "統一編號", 4, 2},
        {"通訊地址：", "通訊地址", 5, 0, 6300}, {"性　　質：", "性質", 5, 2},
    };
    static const std::vector<CardField> small = [] {
        std::vector<CardField> f = withPostal;
        f[3].valueWidth = 6390;
        f[14].valueWidth = 6570;
        return f;
    }();
    return postal ? withPostal : small;
}

std::unique_ptr<Report> vendorCards(bool small) {
    auto r = std::make_unique<RosterReport>(QStringLiteral("廠商名冊資料表"), true, false, !small);
    CardSpec s;
    if (!small) {
        s = {"新細明體 12",
             360,
             1365,
             2265,
             {{"PageHeader", "txt公司名稱", Label, 90, 0, 10710, 540, "標楷體 20", Center},
              {"PageHeader", "Label1", Label, 3960, 540, 2970, 540, "標楷體 18", Center, "廠商名冊資料表", "",
               1, Border},
              {"PageHeader", "lbl印表日期", Label, 180, 990, 1260, 360, "", Left, "印表日期："},
              {"PageHeader", "txt列表日期", Label, 1440, 990, 1350, 360},
              {"PageHeader", "lbl頁次", Label, 7920, 990, 1260, 360, "", Left, "頁　　次："},
              {"PageHeader", "txt頁次", Label, 9180, 990, 720, 360, "", Left, kPage},
              {"PageHeader", "Line1", Line, 90, 1350, 10710, 0}},
             {45, 405, 765, 1125, 1485, 1845},
             {180, 3780, 7740},
             1260,
             {1440, 5040, 9000},
             {2340, 2700, 1800},
             90,
             10800,
             2250,
             "",
             vendorCardFields(true)};
        r->build(s, {400, 400, 200, 0});
    } else {
        s = {"新細明體 11",
             270,
             1545,
             1830,
             {{"PageHeader", "txt公司名稱", Label, 180, 0, 10620, 540, "標楷體 20", Center},
              {"PageHeader", "Label1", Label, 4050, 540, 2880, 540, "標楷體 18", Center, "廠商名冊資料表", "",
               1, Border},
              {"PageHeader", "lbl印表日期", Label, 270, 1260, 1170, 270, "", Left, "印表日期："},
              {"PageHeader", "txt列表日期", Label, 1440, 1260, 1350, 270},
              {"PageHeader", "lbl頁次", Label, 7830, 1260, 1170, 270, "", Left, "頁　　次："},
              {"PageHeader", "Field2", Label, 9000, 1260, 720, 270, "", Left, kPage},
              {"PageHeader", "Line1", Line, 180, 1530, 10620, 0}},
             {90, 360, 630, 900, 1170, 1440},
             {270, 3870, 7830},
             1170,
             {1440, 5040, 9000},
             {2430, 2790, 1800},
             180,
             10800,
             1800,
             "",
             vendorCardFields(false)};
        r->build(s, {300, 400, 200, 300});
    }
    return r;
}

std::unique_ptr<Report> staffCards() {
    auto r = std::make_unique<RosterReport>(QStringLiteral("業務名冊資料表"), false, true, false);
    const CardSpec s{"新細明體 12",
                     360,
                     1200,
                     2745,
                     {{"PageHeader", "txt公司名稱", Label, 180, 0, 10620, 540, "標楷體 20", Center},
                      {"PageHeader", "lbl印表日期", Label, 270, 810, 1260, 360, "", Left, "印表日期："},
                      {"PageHeader", "txt列表日期", Label, 1530, 810, 2250, 360},
                      {"PageHeader", "lbl頁次", Label, 7290, 810, 1260, 360, "", Left, "頁　　次："},
                      {"PageHeader", "txt頁次", Label, 8550, 810, 1000, 360, "", Left, kPage},
                      {"PageHeader", "Line1", Line, 180, 1170, 10620, 0}},
                     {90, 450, 810, 1170, 1530, 1890, 2250},
                     {270, 3780, 7290},
                     1260,
                     {1530, 5040, 8550},
                     {2250, 2250, 2250},
                     180,
                     10800,
                     2700,
                     "###/##/##",
                     {{"業務代號：", "業務員代號", 0, 0},
                      {"業務名稱：", "業務員名稱", 0, 1},
                      {"到職日期：", "到職日期", 0, 2},
                      {"身分證號：", "身份證字號", 1, 0},
                      {"出生日期：", "出生日期", 1, 1},
                      {"離職日期：", "離職日期", 1, 2},
                      {"聯  絡  人：", "聯絡人", 2, 0},
                      {"電話 (一)：", "電話1", 2, 1},
                      {"電話 (二)：", "電話2", 2, 2},
                      {"行動電話：", "行動電話", 3, 0},
                      {"加保日期：", "加保日期", 3, 1},
                      {"退保日期：", "退保日期", 3, 2},
                      {"通訊地址：", "通訊地址", 4, 0, 9270},
                      {"戶籍地址：", "戶籍地址", 5, 0, 9270},
                      {"備　　註：", "備註", 6, 0, 9270}}};
    r->build(s, {300, 400, 200, 0});
    return r;
}

std::unique_ptr<Report> list(const QString& title, bool vendor, bool titleInLetterhead, bool postal,
                             const ListSpec& s, Margins m, bool landscape = false) {
    auto r = std::make_unique<RosterReport>(title, vendor, titleInLetterhead, postal);
    r->build(s, m, landscape);
    return r;
}

} // namespace

std::unique_ptr<Report> makeRoster(const QString& layout) {
    const QString vendorTitle = QStringLiteral("廠商名冊資料表"),
                  staffTitle = QStringLiteral("業務名冊資料表");
    if (layout == u"rpt廠商名冊資料表") return vendorCards(false);
    if (layout == u"rpt廠商名冊資料表_小字") return vendorCards(true);
    if (layout == u"rpt業務名冊資料表") return staffCards();
    if (layout == u"rpt廠商名冊資料表2")
        return list(vendorTitle, true, false, false,
                    {"新細明體 10",
                     270,
                     2085,
                     375,
                     435,
                     90,
                     10800,
                     90,
                     10710,
                     "廠商名冊資料表",
                     4140,
                     2970,
                     1440,
                     180,
                     1080,
                     1260,
                     1350,
                     8640,
                     9720,
                     720,
                     1710,
                     1800,
                     45,
                     360,
                     180,
                     1080,
                     1260,
                     540,
                     1800,
                     420,
                     Left,
                     {{"廠商代號", "廠商代號", 180, 900},
                      {"廠　商　簡　稱", "廠商簡稱", 1125, 1890},
                      {"聯  絡  電  話", "電話1", 3060, 1710},
                      {"傳  真  號  碼", "傳真號碼", 4815, 1710},
                      {"行  動  電  話", "行動電話", 6570, 1440},
                      {"統一編號", "統一編號", 8055, 900, Center},
                      {"聯     絡     人", "聯絡人", 9000, 1800}}},
                    {300, 400, 200, 1000});
    if (layout == u"rpt廠商名冊資料表3")
        return list(vendorTitle, true, true, false,
                    {"新細明體 16",
                     450,
                     1725,
                     555,
                     600,
                     90,
                     10800,
                     90,
                     10710,
                     nullptr,
                     0,
                     0,
                     690,
                     90,
                     1710,
                     1710,
                     1980,
                     8550,
                     10080,
                     720,
                     1170,
                     1245,
                     45,
                     540,
                     90,
                     1710,
                     1710,
                     810,
                     2520,
                     585,
                     Left,
                     {{"廠 商 簡 稱", "廠商簡稱", 90, 2250},
                      {"聯  絡  電  話", "電話1", 2385, 2700},
                      {"行  動  電  話", "行動電話", 5130, 2160},
                      {"聯  絡  人", "聯絡人", 7335, 1890, Center},
                      {"廠商代號", "廠商代號", 9270, 1530, Center}}},
                    {400, 400, 200, 1000});
    if (layout == u"rpt廠商名冊資料表_地址")
        return list(vendorTitle, true, true, true,
                    {"新細明體 10",
                     270,
                     1275,
                     375,
                     435,
                     90,
                     14850,
                     180,
                     14670,
                     nullptr,
                     0,
                     0,
                     630,
                     180,
                     1080,
                     1260,
                     1350,
                     13050,
                     14130,
                     720,
                     900,
                     960,
                     45,
                     360,
                     180,
                     1080,
                     1260,
                     540,
                     1800,
                     420,
                     Left,
                     {{"廠商代號", "廠商代號", 180, 900},
                      {"廠  商  簡  稱", "廠商簡稱", 1125, 1530},
                      {"聯  絡  電  話", "電話1", 2700, 1530},
                      {"傳  真  號  碼", "傳真號碼", 4275, 1530},
                      {"行  動  電  話", "行動電話", 5850, 1440},
                      {"統一編號", "統一編號", 7335, 900, Center},
                      {"聯　絡　人", "聯絡人", 8280, 1440},
                      {"通　　　訊　　　地　　　址", "通訊地址", 9765, 5085}}},
                    {300, 400, 200, 500}, true);
    if (layout == u"rpt業務名冊資料表2")
        return list(staffTitle, false, false, false,
                    {"新細明體 10",
                     270,
                     2085,
                     375,
                     480,
                     90,
                     10710,
                     90,
                     10620,
                     "業務名冊資料表",
                     3870,
                     3060,
                     1410,
                     90,
                     1080,
                     1170,
                     1350,
                     8910,
                     9990,
                     720,
                     1710,
                     1785,
                     75,
                     360,
                     90,
                     1080,
                     1170,
                     540,
                     1710,
                     450,
                     Center,
                     {{"業務代號", "業務員代號", 90, 900},
                      {"業務名稱", "業務員名稱", 1035, 990},
                      {"聯 絡 電 話", "電話1", 2070, 1350},
                      {"行 動 電 話", "行動電話", 3465, 1350},
                      {"聯 絡 人", "聯絡人", 4860, 1170},
                      {"通　　　　訊　　　　地　　　　址", "通訊地址", 6075, 4635}}},
                    {300, 400, 200, 1000});
    if (layout == u"rpt業務名冊資料表3")
        return list(staffTitle, false, true, false,
                    {"新細明體 16",
                     450,
                     1725,
                     555,
                     675,
                     90,
                     10800,
                     90,
                     10710,
                     nullptr,
                     0,
                     0,
                     720,
                     90,
                     1620,
                     1710,
                     1980,
                     8280,
                     9900,
                     900,
                     1170,
                     1260,
                     90,
                     540,
                     90,
                     1620,
                     1710,
                     720,
                     2430,
                     630,
                     Center,
                     {{"業務代號", "業務員代號", 90, 1980},
                      {"業務名稱", "業務員名稱", 2160, 1980},
                      {"聯  絡  電  話", "電話1", 4230, 3510},
                      {"行 動 電 話", "行動電話", 7830, 2970}}},
                    {400, 400, 200, 1000});
    return nullptr;
}

void showRosterReport(const QString& layout, bool preview, QWidget* parent) {
    std::unique_ptr<Report> r = makeRoster(layout);
    if (!r) return;
    const Document doc = r->run();
    if (preview)
        PreviewWindow(doc, parent, layout).exec();
    else
        printWithDialog(doc, parent, layout);
}

// ---------- workbooks ----------

namespace {

struct ExportColumn {
    QString caption;
    double width;
    std::function<QString(const QSqlRecord&)> value;
};

QString text(const QSqlRecord& r, const char* column) {
    return r.value(QString::fromUtf8(column)).toString().trimmed();
}

std::function<QString(const QSqlRecord&)> column(const char* name) {
    return [name](const QSqlRecord& r) { return text(r, name); };
}

QString postalAddress(const QSqlRecord& r) {
    return (text(r, "郵遞區號") + QStringLiteral(" ") + text(r, "通訊地址")).trimmed();
}

} // namespace

int exportRosterWorkbook(bool vendor, const QString& path, bool fullName) {
    const bool address = vendor && app::state().PrintParameters.PrintAddressOption == u"印地址";
    QVector<ExportColumn> columns;
    QString title;
    int rowsPerBlock = 38;
    if (vendor) {
        title = QStringLiteral("廠商名冊資料表");
        rowsPerBlock = address ? 29 : 38;
        const double narrow = address ? 13 : 14;
        columns = {{QStringLiteral("廠商代號"), 10, column("廠商代號")},
                   {fullName ? QStringLiteral("廠商全銜") : QStringLiteral("廠商簡稱"), 13,
                    column(fullName ? "廠商全銜" : "廠商簡稱")},
                   {QStringLiteral("聯絡電話"), narrow, column("電話1")},
                   {QStringLiteral("傳真號碼"), narrow, column("傳真號碼")},
                   {QStringLiteral("行動電話"), 13, column("行動電話")},
                   {QStringLiteral("統一編號"), 10, column("統一編號")},
                   {QStringLiteral("聯絡人"), narrow, column("聯絡人")}};
        if (address) columns.append({QStringLiteral("通　訊　地　址"), 38, postalAddress});
    } else {
        title = QStringLiteral("業務名冊資料表");
        columns = {{QStringLiteral("業務代號"), 8.25, column("業務員代號")},
                   {QStringLiteral("業務名稱"), 8.75, column("業務員名稱")},
                   {QStringLiteral("聯絡電話"), 11, column("電話1")},
                   {QStringLiteral("行動電話"), 11, column("行動電話")},
                   {QStringLiteral("聯 絡 人"), 11, column("聯絡人")},
                   {QStringLiteral("通　　訊　　地　　址"), 46.5, column("通訊地址")}};
    }

    const SelectionQuery q = currentSelection(vendor);
    QSqlQuery rows = db::exec(q.sql, q.args);
    if (!rows.next()) return 0;

    // Nothing is removed before the new file is complete: it replaces the old one in one step.
    office::Workbook book(path);
    office::Sheet& sheet = book.addSheet(QStringLiteral("Sheet1"));
    const int last = int(columns.size()) - 1;
    for (int c = 0; c <= last; ++c)
        sheet.setColumnWidth(c, c, columns[c].width);
    const QString company = app::state().CompanyLetterhead.CompanyName;
    const QString today = core::TodayRocSlashed();
    auto rowStyle = [&](int row) {
        sheet.setRowHeight(row, 20);
        sheet.format({row, 0, row, last}, [](office::Style& st) { st.valign = office::VAlign::Center; });
    };
    int page = 0;
    auto heading = [&](int top) {
        ++page;
        for (int r = top; r < top + 4; ++r)
            rowStyle(r);
        office::FormatMergeCenter(sheet, {top, 0, top, last});
        sheet.setRowHeight(top, 23);
        sheet.setText(top, 0, company);
        sheet.format({top, 0, top, 0}, [](office::Style& st) {
            st.fontName = QStringLiteral("標楷體");
            st.fontSize = 20;
            st.bold = true;
        });
        office::FormatMergeCenter(sheet, {top + 1, 0, top + 1, last});
        sheet.setText(top + 1, 0, title);
        sheet.format({top + 1, 0, top + 1, 0}, [](office::Style& st) {
            st.fontName = QStringLiteral("標楷體");
            st.fontSize = 18;
            st.bold = true;
        });
        office::FormatMergeLeft(sheet, {top + 2, 0, top + 2, 1});
        sheet.setText(top + 2, 0, QStringLiteral("印表日期：") + today);
        sheet.setText(top + 2, last, QStringLiteral("頁　　次：") + QString::number(page));
        if (!vendor || address) office::FormatRight(sheet, {top + 2, last, top + 2, last});
        office::FormatCenter(sheet, {top + 3, 0, top + 3, last});
        sheet.format({top + 3, 0, top + 3, last}, [](office::Style& st) {
            st.top = office::Medium;
            st.bottom = office::Thin;
        });
        for (int c = 0; c <= last; ++c)
            sheet.setText(top + 3, c, columns[c].caption);
    };

    heading(0);
    int row = 3, position = 4, count = 0;
    do {
        if (position == rowsPerBlock - 1) {
            heading(row + rowsPerBlock - position + 1);
            row += rowsPerBlock - position + 4;
            position = 4;
        }
        ++row, ++position, ++count;
        rowStyle(row);
        const QSqlRecord rec = rows.record();
        for (int c = 0; c <= last; ++c)
            sheet.setText(row, c, columns[c].value(rec));
        sheet.format({row, 0, row, last}, [](office::Style& st) { st.bottom = office::Thin; });
    } while (rows.next());

    const int total = row + 1;
    rowStyle(total);
    office::FormatMergeLeft(sheet, {total, 0, total, 1});
    sheet.setText(total, 0, QStringLiteral("合　　計：%1 件").arg(count));
    sheet.format({total, 0, total, last}, [](office::Style& st) { st.bottom = office::Medium; });
    const double cm = 0.393700787401575;
    sheet.setMargins(cm, cm, cm, cm);
    sheet.setHeaderFooterMargins(0, 0);
    if (address) sheet.setLandscape(true);
    book.save();
    return count;
}

RosterExportDialog::RosterExportDialog(bool vendor, QWidget* parent) : QDialog(parent), vendor_(vendor) {
    const QString who = vendor ? QStringLiteral("廠商") : QStringLiteral("業務");
    setObjectName(QStringLiteral("frm%1轉Excel").arg(who));
    setWindowTitle(QStringLiteral("%1轉Excel").arg(who));
    auto* v = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("將%1名冊轉成Excel檔格式").arg(who), this);
    heading->setObjectName(QStringLiteral("Label2"));
    v->addWidget(heading);
    if (vendor) {
        auto* options = new QHBoxLayout;
        for (int i = 0; i < 2; ++i) {
            auto* o =
                new QRadioButton(i == 0 ? QStringLiteral("廠商簡稱") : QStringLiteral("廠商全銜"), this);
            o->setObjectName(ui::arrayName(QStringLiteral("sopt廠商"), i));
            o->setChecked(i == 0);
            options->addWidget(o);
            if (i == 1) fullName_ = o;
        }
        v->addLayout(options);
    }
    auto* prompt = new QLabel(QStringLiteral("請輸入Excel檔存放路徑及檔名:"), this);
    prompt->setObjectName(QStringLiteral("Label1"));
    v->addWidget(prompt);
    auto* line = new QHBoxLayout;
    path_ = new QLineEdit(this);
    path_->setObjectName(QStringLiteral("txt存放Excel檔路徑"));
    auto* browse = new QPushButton(QStringLiteral("..."), this);
    browse->setObjectName(QStringLiteral("cmd開啟舊資料庫檔案"));
    line->addWidget(path_, 1);
    line->addWidget(browse);
    v->addLayout(line);
    auto* buttons = new QHBoxLayout;
    start_ = new QPushButton(QStringLiteral("開始轉檔"), this);
    start_->setObjectName(QStringLiteral("scmd開始"));
    leave_ = new QPushButton(QStringLiteral("回前畫面"), this);
    leave_->setObjectName(QStringLiteral("scmd離開"));
    buttons->addWidget(start_);
    buttons->addWidget(leave_);
    v->addLayout(buttons);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("StatusBar1"));
    v->addWidget(status_);

    // The documents folder stands in for the old fixed C:\ folder.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString option = vendor ? app::state().PrintParameters.PrintAddressOption : QString();
    path_->setText(
        QDir(folder).filePath(QStringLiteral("%1名冊%2-%3.xlsx").arg(who, option, core::TodayRoc())));
    status_->setText(QStringLiteral("請輸入Excel檔存放路徑及檔名!!"));
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString file = QFileDialog::getSaveFileName(this, windowTitle(), path_->text(),
                                                          QStringLiteral("Microsoft Excel 活頁簿(*.xlsx)"));
        if (!file.isEmpty()) path_->setText(file);
    });
    connect(start_, &QPushButton::clicked, this, &RosterExportDialog::start);
    connect(leave_, &QPushButton::clicked, this, &QDialog::reject);
    ui::installFormKeys(this);
}

void RosterExportDialog::start() {
    const QString path = path_->text().trimmed();
    if (path.isEmpty()) {
        ui::error(QStringLiteral("請先選擇轉好之Excel檔存放路徑及檔名!"), QStringLiteral("訊息"), this);
        return;
    }
    start_->setEnabled(false);
    leave_->setEnabled(false);
    status_->setText(QStringLiteral("轉檔中請稍候!!"));
    try {
        ui::BusyCursor busy;
        const int n = exportRosterWorkbook(vendor_, path, fullName_ && fullName_->isChecked());
        busy.done();
        if (n == 0)
            ui::inform(QStringLiteral("資料庫中沒有符合條件的資料!"), QStringLiteral("訊息"), this);
        else
            ui::warn(QStringLiteral("檔案存放在：") + path, QStringLiteral("轉Excel成功"), this);
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("表一轉Excel錯誤"), this);
    } catch (const office::Error& e) {
        ui::error(e.message(), QStringLiteral("表一轉Excel錯誤"), this);
    }
    status_->setText(QStringLiteral("請輸入Excel檔存放路徑及檔名!!"));
    start_->setEnabled(true);
    leave_->setEnabled(true);
}

void openRosterExport(bool vendor, QWidget* parent) {
    RosterExportDialog dialog(vendor, parent);
    ui::CenterForm(&dialog);
    dialog.exec();
}

} // namespace masters
