#include "payroll/payslip_layouts.h"

#include "report/format.h"

namespace payroll {

namespace {
namespace slip { // apart from the area's other files that share a build unit

const QString kAmount = QStringLiteral("#,##0");
const QString kQuantity = QStringLiteral("#,##0.00");

// Where the two paper kinds put things; twips from the left margin and the band's top.
struct Column {
    int caption, amount, open, quantity, unit, close;
};
struct Geometry {
    bool titleLabel;          // the framed "員工薪資表" under the heading (plain paper)
    int headingWidth;
    const char* headingFont;
    int lineTop, baseCaption, baseLeft, baseTop; // heading line; base pay when it stays there
    int ruleRight, rule1;
    const char *addHeading, *dedHeading;
    int headingsTop;
    int rowTop, rowStep;
    Column add, ded;
    int customWidth; // up to the amount, so a long name is cut rather than printed into it
    int totalsTop, totalsFieldTop;
    int rule2;
    int netTop, netCaption, ntLeft, netLeft, netFieldTop;
    int rule3;
    const char* remarkCaption;
    int remarkCaptionLeft, remarkTop, remarkLeft, remarkWidth, remarkHeight;
    int bandHeight;
};

const Geometry kPlain{true,  10620, "標楷體 20", 1350, 7920, 9180, 1320, 10800, 1710, "加  項：", "減  項：", 1800,
                      2160,  540,   {630, 1890, 3690, 3870, 4590, 4860}, {5850, 7110, 8910, 9090, 9810, 10080},
                      1260,  8100,  8070, 8550, 8640, 5850, 7200, 8010, 8625, 9090, "備　　註：", 630, 9180, 1890,
                      8910,  360,   9720};
const Geometry kSheet{false, 10530, "標楷體 18", 675,  7830, 9090, 645,  10710, 990,  "加項：", "減項：", 1080,
                      1080,  360,   {990, 2250, 4050, 4230, 4950, 5220}, {6210, 7470, 9270, 9450, 10170, 10440},
                      1260,  5040,  5020, 5400, 5560, 6210, 7560, 8370, 5540, 5940, "備註：", 180, 5560, 900,
                      5310,  540,   6090};

// One line of a column: a caption (or a custom title field), the amount, and a quantity
// in parentheses with its unit field or a fixed unit text.
struct Item {
    const char* caption; // nullptr: the custom title field `title`
    const char* title;
    const char* field;
    const char* quantity = nullptr;
    const char* unitField = nullptr;
    const char* unitText = nullptr;
};

const Item kDuty{"職務加給：", nullptr, "職務加給"};
const Item kFull{"全勤獎金：", nullptr, "全勤獎金"};
const Item kOvertime1{"加班費１：", nullptr, "加班費1元", "加班費1時", "加班費1單"};
const Item kOvertime2{"加班費２：", nullptr, "加班費2元", "加班費2時", "加班費2單"};
const Item kOtherAdd{"其他加項：", nullptr, "其他加項"};
const Item kCustomAdd1{nullptr, "加項1", "加項1元"};
const Item kCustomAdd2{nullptr, "加項2", "加項2元"};
const Item kDeductions[] = {
    {"遲到扣款：", nullptr, "遲到扣款2", "遲到扣款1", "遲到扣款3"},
    {"所  得  稅：", nullptr, "所得稅"},
    {"勞  保  費：", nullptr, "勞保費"},
    {"健  保  費：", nullptr, "健保費"},
    {"借　　支：", nullptr, "借支"},
    {"事　　假：", nullptr, "事假2", "事假1", nullptr, "天"},
    {"病　　假：", nullptr, "病假2", "病假1", nullptr, "天"},
    {"曠　　職：", nullptr, "曠職2", "曠職1", nullptr, "天"},
    {"其他減項：", nullptr, "其他減項"},
    {nullptr, "減項1", "減項1元"},
    {nullptr, "減項2", "減項2元"},
};

// A custom item: the name stored with the record, its amount field, the design caption
// for an amount stored without a name, and today's title.
struct Custom {
    const char* nameColumn;
    const char* amountColumn;
    const char* fallback;
    QString PayItemNames::*title;
};
const Custom kCustoms[] = {{"加項1", "加項1元", "自訂加項", &PayItemNames::addition1},
                           {"加項2", "加項2元", "自訂加項", &PayItemNames::addition2},
                           {"減項1", "減項1元", "自訂減項", &PayItemNames::deduction1},
                           {"減項2", "減項2元", "自訂減項", &PayItemNames::deduction2}};

QString u8(const char* s) {
    return QString::fromUtf8(s);
}

class Payslip : public report::Report {
public:
    Payslip(PayslipLayout layout, const PayslipParams& p)
        : sheet_(layout == PayslipLayout::Sheet || layout == PayslipLayout::SheetMoved),
          moved_(layout == PayslipLayout::PlainMoved || layout == PayslipLayout::SheetMoved), p_(p) {
        static const report::SectionDef sections[] = {
            {"PageHeader", report::PageHeader, 0},
            {"Detail", report::Detail, 0, "", report::KeepTogether | report::NewPageAfter},
            {"PageFooter", report::PageFooter, 0},
        };
        define(sections, {}, "新細明體 12");
        build(section(QStringLiteral("Detail")));
        page.landscape = false;
        if (sheet_) page.setHalfSheet(p.halfSheetPaper);
        page.setMargins(p.leftMargin, p.topMargin, 0, 0);
        const PayslipSelect s = SelectPayslips(p.request);
        setQuery(s.sql, s.args);
    }

protected:
    void format(report::Section& s) override {
        if (s.name != u"Detail") return;
        s[QStringLiteral("txt公司名稱")].text = heading();
        const QString date = value(QStringLiteral("薪資月份")).toString().trimmed();
        s[QStringLiteral("txt薪資月份")].text =
            report::formatValue(date, date.size() == 5 ? QStringLiteral("###/##") : QStringLiteral("###/##/##"));
        for (const Custom& c : kCustoms) {
            const QString stored = value(u8(c.nameColumn)).toString().trimmed();
            const double amount = value(u8(c.amountColumn)).toDouble();
            // The record's own name; an amount without one still prints, so the lines add up.
            QString name = stored;
            if (name.isEmpty() && amount != 0) name = u8(c.fallback);
            if (name.isEmpty()) name = p_.titles.*c.title;
            report::Control& title = s[QStringLiteral("txt") + u8(c.nameColumn)];
            title.text = name.isEmpty() ? QString() : name + QStringLiteral("：");
            title.visible = !name.isEmpty();
            s[QStringLiteral("txt") + u8(c.amountColumn)].visible = !name.isEmpty();
        }
    }

private:
    QString heading() const {
        if (!sheet_) return p_.companyName;
        return p_.companyName.isEmpty() ? QStringLiteral("員工薪資表") : p_.companyName + QStringLiteral("－員工薪資表");
    }

    void add(report::Section& s, report::Kind kind, const QString& name, int left, int top, int width, int height,
             const char* font, report::Align align, const QString& text, const QString& field = {},
             const QString& format = {}) {
        report::Control c;
        c.name = name.isEmpty() ? QStringLiteral("c%1").arg(s.controls.size()) : name;
        c.kind = kind;
        c.left = left, c.top = top, c.width = width, c.height = height;
        c.font = report::Font::parse(u8(font));
        c.align = align;
        c.text = text;
        c.field = field;
        c.format = format;
        s.controls << c;
    }
    void label(report::Section& s, int left, int top, int width, const char* text,
               report::Align align = report::Left, const char* font = "新細明體 12") {
        add(s, report::Label, {}, left, top, width, 360, font, align, u8(text));
    }
    void field(report::Section& s, const QString& column, int left, int top, int width, report::Align align,
               const QString& format = {}, const char* font = "新細明體 12", int height = 360) {
        add(s, report::Field, QStringLiteral("txt") + column, left, top, width, height, font, align, {}, column, format);
    }
    void rule(report::Section& s, int from, int to, int top) {
        add(s, report::Line, {}, from, top, to - from, 0, "新細明體 12", report::Left, {});
    }

    void item(report::Section& s, const Item& it, const Column& col, int top) {
        if (it.caption) {
            label(s, col.caption, top, 1260, it.caption);
        } else {
            // Shown per record with its name.
            add(s, report::Field, QStringLiteral("txt") + u8(it.title), col.caption, top, g().customWidth, 360,
                "新細明體 12", report::Left, {});
            s.controls.last().visible = false;
        }
        field(s, u8(it.field), col.amount, top, 1710, report::Right, kAmount);
        if (!it.caption) s.controls.last().visible = false;
        if (!it.quantity) return;
        label(s, col.open, top, 180, "(", report::Center);
        field(s, u8(it.quantity), col.quantity, top, 720, report::Right, kQuantity);
        if (it.unitField)
            field(s, u8(it.unitField), col.unit, top, 270, report::Center);
        else
            label(s, col.unit, top, 270, it.unitText, report::Center);
        label(s, col.close, top, 180, ")", report::Center);
    }

    const Geometry& g() const { return sheet_ ? kSheet : kPlain; }

    void build(report::Section& s) {
        const Geometry& g = this->g();
        s.height = g.bandHeight;
        add(s, report::Field, QStringLiteral("txt公司名稱"), 180, 0, g.headingWidth, 540, g.headingFont,
            report::Center, {});
        if (g.titleLabel) {
            add(s, report::Label, QStringLiteral("Label1"), 4320, 540, 2340, 540, "標楷體 18", report::Center,
                QStringLiteral("員工薪資表"));
            s.controls.last().borders = 0xF;
        }
        label(s, 180, g.lineTop, 1260, "員工代號：");
        field(s, QStringLiteral("員工代號"), 1440, g.lineTop, 1080, report::Left);
        label(s, 2520, g.lineTop, 180, "[", report::Center);
        field(s, QStringLiteral("員工姓名"), 2700, g.lineTop, 1260, report::Center);
        label(s, 3960, g.lineTop, 180, "]", report::Center);
        label(s, 4860, g.lineTop, 1260, "發薪日期：");
        // Filled per record: a pay month prints without its day.
        add(s, report::Field, QStringLiteral("txt薪資月份"), 6120, g.lineTop, 1260, 360, "新細明體 12", report::Left, {});
        if (!moved_) {
            label(s, g.baseCaption, g.lineTop, 1260, "本　　薪：");
            field(s, QStringLiteral("本薪"), g.baseLeft, g.baseTop, 1620, report::Left, kAmount, "新細明體 14 bold");
        }
        rule(s, 180, g.ruleRight, g.rule1);
        const report::Align headingAlign = sheet_ ? report::Left : report::Center;
        label(s, 180, g.headingsTop, 1080, g.addHeading, headingAlign);
        label(s, 5400, g.headingsTop, 1080, g.dedHeading, headingAlign);

        // The first two additions change places between the paper kinds.
        QVector<const Item*> additions;
        if (sheet_)
            additions = {&kFull, &kDuty};
        else
            additions = {&kDuty, &kFull};
        additions << &kOvertime1 << &kOvertime2 << &kOtherAdd << &kCustomAdd1 << &kCustomAdd2;
        int top = g.rowTop;
        if (moved_) {
            label(s, g.add.caption, top, 1260, "本　　薪：");
            field(s, QStringLiteral("本薪"), g.add.amount, top - (sheet_ ? 20 : 15), 1710, report::Right, kAmount,
                  "新細明體 14 bold");
            top += g.rowStep;
        }
        for (const Item* it : additions) {
            item(s, *it, g.add, top);
            top += g.rowStep;
        }
        top = g.rowTop;
        for (const Item& it : kDeductions) {
            item(s, it, g.ded, top);
            top += g.rowStep;
        }

        label(s, g.add.caption, g.totalsTop, 1260, "加項合計：");
        field(s, QStringLiteral("加項合計"), g.add.amount, g.totalsFieldTop, 1710, report::Right, kAmount,
              "新細明體 14");
        label(s, g.ded.caption, g.totalsTop, 1260, "減項合計：");
        field(s, QStringLiteral("減項合計"), g.ded.amount, g.totalsFieldTop, 1710, report::Right, kAmount,
              "新細明體 14");
        rule(s, 180, g.ruleRight, g.rule2);
        label(s, g.netCaption, g.netTop, 1260, "實領金額：");
        label(s, g.ntLeft, g.netFieldTop, 720, "NT$", report::Left, "新細明體 14");
        field(s, QStringLiteral("實發金額"), g.netLeft, g.netFieldTop, 1890, report::Right, kAmount,
              "新細明體 14 bold");
        rule(s, g.netCaption, g.ruleRight, g.rule3);
        label(s, g.remarkCaptionLeft, g.remarkTop, 1260, g.remarkCaption);
        field(s, QStringLiteral("備註"), g.remarkLeft, g.remarkTop, g.remarkWidth, report::Left, {}, "新細明體 12",
              g.remarkHeight);
    }

    bool sheet_, moved_;
    PayslipParams p_;
};

} // namespace slip
} // namespace

PayslipLayout ChoosePayslipLayout(bool recordPreview, bool continuousForm, const QString& setting19) {
    const bool moved = setting19 == u"1";
    if (recordPreview || continuousForm) return moved ? PayslipLayout::SheetMoved : PayslipLayout::Sheet;
    return moved ? PayslipLayout::PlainMoved : PayslipLayout::Plain;
}

QString PayslipLayoutName(PayslipLayout layout) {
    switch (layout) {
    case PayslipLayout::Plain: return QStringLiteral("rpt員工薪資表");
    case PayslipLayout::PlainMoved: return QStringLiteral("rpt員工薪資表1");
    case PayslipLayout::Sheet: return QStringLiteral("rpt員工薪資表_xp");
    case PayslipLayout::SheetMoved: return QStringLiteral("rpt員工薪資表1_xp");
    }
    return {};
}

std::unique_ptr<report::Report> MakePayslipLayout(PayslipLayout layout, const PayslipParams& params) {
    return std::make_unique<slip::Payslip>(layout, params);
}

} // namespace payroll
