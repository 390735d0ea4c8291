// The four customer runs: their sources, staging and field maps.

#include "import/run_descriptions.h"

namespace import_ {

namespace {

// The 22 staged fields of a customer and their limits, in the order of the field map.
constexpr Box kCustomerBoxes[] = {
    {u"客戶代號", 10},  {u"客戶簡稱", 15},  {u"客戶全銜", 100},  {u"建檔日期", 7},  {u"收款方式", 15},
    {u"負責人", 20},    {u"聯絡人", 20},    {u"發票稅率", 4},    {u"電話1", 19},    {u"電話2", 19},
    {u"結帳日", 2},     {u"行動電話", 15},  {u"傳真號碼", 19},   {u"統一編號", 14}, {u"通訊地址", 100},
    {u"送貨地址1", 100}, {u"送貨地址2", 100}, {u"送貨地址3", 100}, {u"EMAIL", 100},   {u"備註", 100},
    {u"排序", 100},     {u"現金折扣率", 100},
};

// Builds the map for a dBase source by walking the boxes and the source names together, index by
// index. A row whose code is blank gets one assigned during the run.
RunDescription customerDbf() {
    RunDescription r;
    r.master = Master::Customer;
    r.kind = SourceKind::Dbf;
    r.sortColumn = QStringLiteral("CUST");
    r.assignsCodes = true;
    // Parallel to kCustomerBoxes: moving or inserting an entry in one list alone would stage
    // columns into the wrong fields.
    const char16_t* sources[] = {u"CUST", u"NAME", u"COMPANY", u"DATE", u"PAY",  u"NAM1", u"NAM2", u"RATE",
                                 u"TEL1", u"TEL2", u"DDAY",    u"TEL3", u"FAX",  u"TNO",  u"ADD1", u"ADD2",
                                 u"ADD3", nullptr, nullptr,    u"REM",  nullptr, nullptr};
    for (int i = 0; i < 22; ++i) {
        const Box& b = kCustomerBoxes[i];
        // A null source means a fixed value: 送貨地址3, EMAIL and 排序 stage empty, and 現金折扣率 (index 21)
        // stages 100.
        if (!sources[i]) {
            r.fields << constant(b.target, b.limit, i == 21 ? u"100" : u"");
            continue;
        }
        // Index 3 is 建檔日期, where a blank date becomes today; index 7 is 發票稅率, staged as a number.
        const Staging s = i == 3 ? Staging::DbfDate : i == 7 ? Staging::Number : Staging::Text;
        r.fields << named(b.target, b.limit, sources[i], s, i == 10); // DDAY may be missing
    }
    // Limit 0 tells the stager not to cut the value.
    r.fields << constant(u"公司", 0, u"1");
    return r;
}

RunDescription customerMdb() {
    RunDescription r;
    r.master = Master::Customer;
    r.kind = SourceKind::Mdb;
    r.table = QStringLiteral("客戶資料");
    r.sortColumn = QStringLiteral("客戶代號");
    r.warnIcon = true;
    for (int i = 0; i < 22; ++i) {
        const Box& b = kCustomerBoxes[i];
        // The source carries the master's own column names, so each target doubles as its source.
        // 排序 and 現金折扣率 (index 20 on) may be missing and then stage empty.
        r.fields << named(b.target, b.limit, b.target, i == 7 ? Staging::Number : Staging::Text, i >= 20);
    }
    r.fields << named(u"公司", 0, u"公司", Staging::CompanyOrOne, true);
    return r;
}

// Fields are found by position, as a text source brings no column names. The first row must have
// at least 20 values; positions 20 to 22 may be absent.
RunDescription customerTxt() {
    RunDescription r;
    r.master = Master::Customer;
    r.kind = SourceKind::Txt;
    for (int i = 0; i < 22; ++i)
        r.fields << at(kCustomerBoxes[i].target, kCustomerBoxes[i].limit, i, Staging::Text, i >= 20);
    r.fields << at(u"公司", 0, 22, Staging::CompanyOrOne, true);
    return r;
}

RunDescription customerEnglishMdb() {
    RunDescription r;
    r.master = Master::Customer;
    r.kind = SourceKind::EnglishMdb;
    r.table = QStringLiteral("CUST");
    r.sortColumn = QStringLiteral("ID");
    r.warnIcon = true;
    // ADD2 is not read: the delivery addresses are ADD3 to ADD5.
    const char16_t* sources[] = {u"ID",   u"SNAME", u"NAME", u"DATE", u"MAKE",  u"NAM1",  u"NAM2",
                                 u"RATE", u"TEL1",  u"TEL2", u"PAYDATE", u"MPHONE", u"FAX", u"TNO",
                                 u"ADD1", u"ADD3",  u"ADD4", u"ADD5", u"EMAIL", u"REM"};
    // Stops at 20 because the last two boxes are constants here.
    for (int i = 0; i < 20; ++i)
        r.fields << named(kCustomerBoxes[i].target, kCustomerBoxes[i].limit, sources[i],
                          i == 7 ? Staging::Number : Staging::Text);
    r.fields << constant(u"排序", 100, u"") << constant(u"現金折扣率", 100, u"100");
    // Only the text 2 stages 2; any other value, or a missing column, stages 1.
    r.fields << named(u"公司", 0, u"公司名稱", Staging::CompanyTwoOrOne, true);
    return r;
}

} // namespace

// The descriptions are built on the first call and live until the program ends, so the pointer may
// be kept. The array is indexed by the enumerator's value, so its order must follow SourceKind.
const RunDescription* customerRun(SourceKind kind) {
    static const RunDescription runs[] = {customerDbf(), customerMdb(), customerTxt(), customerEnglishMdb()};
    return &runs[int(kind)];
}

} // namespace import_
