// The vendor and staff runs: their sources, staging and field maps.

#include "import/run_descriptions.h"

namespace import_ {

namespace {

// The 21 staged fields of a vendor and their limits, in the order of the field map.
constexpr Box kVendorBoxes[] = {
    {u"廠商代號", 10},  {u"廠商簡稱", 15},   {u"廠商全銜", 100},  {u"建檔日期", 7},  {u"付款方式", 15},
    {u"負責人", 20},    {u"聯絡人", 20},     {u"發票稅率", 4},    {u"電話1", 19},    {u"電話2", 19},
    {u"結帳日", 2},     {u"行動電話", 15},   {u"傳真號碼", 19},   {u"統一編號", 14}, {u"通訊地址", 100},
    {u"送貨地址1", 100}, {u"送貨地址2", 100}, {u"送貨地址3", 100}, {u"EMAIL", 100},   {u"備註", 100},
    {u"性質", 20},
};

// The vendor runs that read columns by name: a null source is a constant, "31" for the
// closing day and empty for the rest.
RunDescription vendorByName(SourceKind kind, const char16_t* table, const char16_t* sort,
                            const char16_t* const (&sources)[21], bool dbfDate) {
    RunDescription r;
    r.master = Master::Vendor;
    r.kind = kind;
    r.table = table ? QString::fromUtf16(table) : QString();
    r.sortColumn = QString::fromUtf16(sort);
    for (int i = 0; i < 21; ++i) {
        const Box& b = kVendorBoxes[i];
        if (!sources[i]) {
            r.fields << constant(b.target, b.limit, i == 10 ? u"31" : u"");
            continue;
        }
        const Staging s = i == 3 && dbfDate ? Staging::DbfDate : i == 7 ? Staging::Number : Staging::Text;
        r.fields << named(b.target, b.limit, sources[i], s);
    }
    return r;
}

RunDescription vendorDbf() {
    static const char16_t* const sources[21] = {
        u"VENDER", u"NAME", u"COMPANY", u"DATE", nullptr, u"NAM1", u"NAM2", u"RATE", u"TEL1", u"TEL2", nullptr,
        u"TEL3",   u"FAX",  u"TNO",     u"ADD1", u"ADD2", u"ADD3", nullptr, nullptr, u"REM",  nullptr};
    RunDescription r = vendorByName(SourceKind::Dbf, nullptr, u"VENDER", sources, true);
    r.assignsCodes = true;
    return r;
}

RunDescription vendorMdb() {
    RunDescription r;
    r.master = Master::Vendor;
    r.kind = SourceKind::Mdb;
    r.table = QStringLiteral("廠商資料");
    r.sortColumn = QStringLiteral("廠商代號");
    r.warnIcon = true;
    for (int i = 0; i < 21; ++i) {
        const Box& b = kVendorBoxes[i];
        r.fields << named(b.target, b.limit, b.target, i == 7 ? Staging::Number : Staging::Text, i == 20);
    }
    return r;
}

RunDescription vendorTxt() {
    RunDescription r;
    r.master = Master::Vendor;
    r.kind = SourceKind::Txt;
    for (int i = 0; i < 21; ++i)
        r.fields << at(kVendorBoxes[i].target, kVendorBoxes[i].limit, i, Staging::Text, i == 20);
    return r;
}

RunDescription vendorEnglishMdb() {
    // ADD2 is not read: the delivery addresses are ADD3 to ADD5.
    static const char16_t* const sources[21] = {
        u"ID",     u"SNAME", u"NAME", u"DATE", nullptr, u"NAM1", u"NAM2", u"RATE",  u"TEL1", u"TEL2", nullptr,
        u"MPHONE", u"FAX",   u"TNO",  u"ADD1", u"ADD3", u"ADD4", u"ADD5", u"EMAIL", u"REM",  nullptr};
    RunDescription r = vendorByName(SourceKind::EnglishMdb, u"VENDER", u"ID", sources, false);
    r.warnIcon = true;
    return r;
}

// The staff fields in the order of the same-schema map, which the text file's columns follow.
constexpr Box kStaffBoxes[] = {
    {u"業務員代號", 10}, {u"業務員名稱", 20}, {u"到職日期", 7}, {u"身份證字號", 20}, {u"出生日期", 7},
    {u"離職日期", 7},   {u"聯絡人", 19},     {u"電話1", 19},   {u"電話2", 19},      {u"行動電話", 19},
    {u"加保日期", 7},   {u"退保日期", 7},    {u"通訊地址", 80}, {u"戶籍地址", 80},   {u"備註", 80},
};

RunDescription staff(SourceKind kind) {
    RunDescription r;
    r.master = Master::Staff;
    r.kind = kind;
    r.assignsCodes = true;
    return r;
}

RunDescription staffDbf() {
    RunDescription r = staff(SourceKind::Dbf);
    r.sortColumn = QStringLiteral("EMPNO");
    r.warnIcon = true;
    // 聯絡人, 電話2, 行動電話, 加保日期, 退保日期 and 備註 get no value.
    r.fields << named(u"業務員代號", 10, u"EMPNO") << named(u"業務員名稱", 20, u"NAME")
             << named(u"身份證字號", 20, u"ID_NO") << named(u"出生日期", 7, u"BDATE", Staging::DbfDateOrEmpty)
             << named(u"到職日期", 7, u"IDATE", Staging::DbfDateOrEmpty)
             << named(u"離職日期", 7, u"ODATE", Staging::DbfDateOrEmpty) << named(u"電話1", 19, u"TEL")
             << named(u"通訊地址", 80, u"ADD1") << named(u"戶籍地址", 80, u"ADD2");
    return r;
}

RunDescription staffMdb() {
    RunDescription r = staff(SourceKind::Mdb);
    r.table = QStringLiteral("業務資料");
    for (const Box& b : kStaffBoxes)
        r.fields << named(b.target, b.limit, b.target);
    return r;
}

RunDescription staffTxt() {
    RunDescription r = staff(SourceKind::Txt);
    r.warnIcon = true;
    for (int i = 0; i < 15; ++i)
        r.fields << at(kStaffBoxes[i].target, kStaffBoxes[i].limit, i);
    return r;
}

} // namespace

const RunDescription* vendorRun(SourceKind kind) {
    static const RunDescription runs[] = {vendorDbf(), vendorMdb(), vendorTxt(), vendorEnglishMdb()};
    return &runs[int(kind)];
}

const RunDescription* staffRun(SourceKind kind) {
    static const RunDescription runs[] = {staffDbf(), staffMdb(), staffTxt()};
    return kind == SourceKind::EnglishMdb ? nullptr : &runs[int(kind)];
}

} // namespace import_
