// The entries of the administration, the books and the mailing stores.

#include "text_entries.h"

#include "accounting/cash_voucher_store.h"
#include "accounting/ledger_store.h"
#include "accounting/voucher_store.h"
#include "admin/company_store.h"
#include "admin/user_admin_store.h"
#include "admin/users_store.h"
#include "core/rights.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "core/stations.h"
#include "mailing/bulk_mail_store.h"
#include "mailing/memo_store.h"
#include "mailing/sms_store.h"
#include "maintenance/maintenance_store.h"

namespace textentries {

namespace {

// Takes a member pointer, so one walk over kRightGroups can give the groups' names, right columns
// or detail columns, in that table's order.
QStringList groupColumns(const char16_t* core::RightGroup::*column) {
    QStringList out;
    for (const core::RightGroup& g : core::kRightGroups)
        out << QString::fromUtf16(g.*column);
    return out;
}

// A new user, or the details of one, as the editor saves them.
void saveUser(const QString& column, const QString& text) {
    // Shared by the entries of both user tables, since both use this function. Generated names run
    // U1, U2 and so on, so a repeated call makes another user; a text for 使用者 takes the name's
    // place and leaves the counter alone.
    static int serial = 0;
    admin::UserEdit u;
    u.name = column == u"使用者" ? text : QStringLiteral("U%1").arg(++serial);
    u.password = QStringLiteral("pw");
    // The bound of 13 must fit kRightGroups, boxes and details alike, as the three are indexed
    // together.
    for (int g = 0; g < 13; ++g) {
        u.boxes[size_t(g)] = true;
        // One '1' per function of the group: a group with 4 functions gets 1111. The text replaces
        // that string whole when the column is this group's detail column. For 密碼 or 管理者 nothing
        // is replaced, and a plain user is saved.
        u.details[size_t(g)] = QString(core::kRightGroups[size_t(g)].functions, u'1');
        if (column == QString::fromUtf16(core::kRightGroups[size_t(g)].detailColumn))
            u.details[size_t(g)] = text;
    }
    // The save below is made in the name of admin, so an administrator is created first where
    // there is none. Once one exists, this step is passed over.
    if (!admin::HasAdministrator())
        admin::CreateFirstAdministrator(QStringLiteral("admin"), QStringLiteral("pw"));
    const admin::UserSaveResult r = admin::SaveUser(QStringLiteral("admin"), std::nullopt, u, false);
    // SaveUser reports by a result code. It has to become a db::Error here, or a refused user
    // would look like a stored one to the caller.
    if (r.code != admin::UserSaved) throw db::Error(r.message);
}

using Settings = core::SystemSettingsChannel;
// Serves both namesOf and setMember, so the columns the entry lists and the ones its write can set
// come from one table. A name missing here would be skipped by setMember without notice.
const Members<Settings>& settingMembers() {
    static const Members<Settings> m{
        {u"設定1", &Settings::Setting1},     {u"設定2", &Settings::Setting2},
        {u"設定3", &Settings::Setting3},     {u"設定4", &Settings::Setting4},
        {u"設定4_1", &Settings::Setting4_1}, {u"設定5", &Settings::Setting5},
        {u"設定6", &Settings::Setting6},     {u"設定7", &Settings::Setting7},
        {u"設定8", &Settings::Setting8},     {u"設定9", &Settings::Setting9},
        {u"設定10", &Settings::Setting10},   {u"設定11", &Settings::Setting11},
        {u"設定12", &Settings::Setting12},   {u"設定13", &Settings::Setting13},
        {u"設定14", &Settings::Setting14},   {u"設定15", &Settings::Setting15},
        {u"設定16", &Settings::Setting16},   {u"設定17", &Settings::Setting17},
        {u"設定18", &Settings::Setting18},   {u"設定19", &Settings::Setting19},
        {u"設定20", &Settings::Setting20},   {u"月數", &Settings::SettingMonths}};
    return m;
}

using Profile = admin::CompanyProfile;
// The order matters: the entry of the second company table takes the first seven names, 公司名稱 to
// 稅藉編號. A member added before 啟用日期 would shift that cut.
const Members<Profile>& profileMembers() {
    static const Members<Profile> m{{u"公司名稱", &Profile::公司名稱}, {u"請款名稱", &Profile::請款名稱},
                                    {u"公司地址", &Profile::公司地址}, {u"電話", &Profile::電話},
                                    {u"傳真", &Profile::傳真},         {u"統一編號", &Profile::統一編號},
                                    {u"稅藉編號", &Profile::稅藉編號}, {u"啟用日期", &Profile::啟用日期},
                                    {u"系統設定", &Profile::系統設定}};
    return m;
}

using MemoRow = mailing::Memo;
const Members<MemoRow>& memoMembers() {
    static const Members<MemoRow> m{{u"代號", &MemoRow::代號},
                                    {u"日期", &MemoRow::日期},
                                    {u"對象", &MemoRow::對象},
                                    {u"摘要", &MemoRow::摘要}};
    return m;
}

} // namespace

// Reads the voucher that comes first by ID, copies its lines into the save and lets `change` work
// on the copy, so `loaded` keeps the state as read. asLoaded points at that local, which must stay
// alive until SaveHandVoucher returns. With no `change` the voucher is saved as it stands.
void saveFirstVoucherAgain(const std::function<void(QVector<QStringList>& lines)>& change) {
    const QString id = firstValue(QStringLiteral("轉帳傳票作業"), QStringLiteral("ID"));
    accounting::HandVoucher loaded =
        foundAgain(accounting::ReadVoucher(id), QStringLiteral("轉帳傳票作業 %1").arg(id));
    accounting::VoucherSave s;
    s.kind = accounting::VoucherSaveKind::Edit;
    s.id = s.shownId = loaded.id;
    s.date = loaded.date;
    s.lines = loaded.lines;
    if (change) change(s.lines);
    s.asLoaded = &loaded;
    accounting::SaveHandVoucher(s);
}

void addAdmin(QList<Entry>& out) {
    out << Entry{QStringLiteral("SYSUSER RegisterLogin"),
                 QStringLiteral("SYSUSER"),
                 {QStringLiteral("ID"), QStringLiteral("USER")},
                 {QStringLiteral("IDATE"), QStringLiteral("ITIME")},
                 {},
                 [](const QString& column, const QString& text) {
                     QString error;
                     const QString station = column == u"ID" ? text : QStringLiteral("PC1\\amy");
                     const QString user = column == u"USER" ? text : QStringLiteral("amy");
                     // A result of 0 means success; for other values the text in `error` becomes
                     // the refusal. IDATE and ITIME have no argument here, so a text for them is
                     // dropped and the plain station and user are registered.
                     if (core::RegisterLogin(true, station, user, &error) != 0) throw db::Error(error);
                 }};
    QStringList userDetails = groupColumns(&core::RightGroup::detailColumn);
    // The right columns are set from the user's bool boxes, not from a text, so they stand with 密碼
    // and 管理者 under the others.
    out << Entry{QStringLiteral("使用者資料 SaveUser"),
                 QStringLiteral("使用者資料"),
                 {QStringLiteral("使用者")},
                 QStringList{QStringLiteral("密碼"), QStringLiteral("管理者")} +
                     groupColumns(&core::RightGroup::rightColumn),
                 {},
                 saveUser};
    // The detail texts are the editor's boxes, one "0" or "1" each, refused when not so.
    out << Entry{QStringLiteral("使用者資料明細 SaveUser"),
                 QStringLiteral("使用者資料明細"),
                 {QStringLiteral("使用者")},
                 groupColumns(&core::RightGroup::name) + userDetails,
                 {},
                 saveUser};
    out << Entry{QStringLiteral("系統設定 SaveSystemSettings"),
                 QStringLiteral("系統設定"),
                 namesOf(settingMembers(), {QStringLiteral("月數")}),
                 {QStringLiteral("月數")},
                 {{QStringLiteral("月數"), QStringLiteral("12")}},
                 [](const QString& column, const QString& text) {
                     // Starts from the settings in the app's state, so the members not under test
                     // keep their values. The 12 for 月數 is set before setMember, so a text for 月數
                     // still replaces it.
                     Settings values = app::state().SystemSettings;
                     values.SettingMonths = QStringLiteral("12");
                     setMember(values, settingMembers(), column, text);
                     Settings live;
                     admin::SaveSystemSettings(values, live);
                 }};
    // One pass per company table. The first has three further columns that profileMembers doesn't
    // name: setMember finds no match for them, and the profile is saved as loaded.
    for (int which : {1, 2}) {
        const QString table = which == 1 ? QStringLiteral("公司基本資料") : QStringLiteral("公司基本資料1");
        QStringList others;
        if (which == 1)
            others = {QStringLiteral("重整"), QStringLiteral("選項"), QStringLiteral("執行過歷史刪除")};
        QStringList texts = namesOf(profileMembers());
        if (which == 2) texts = texts.mid(0, 7);
        out << Entry{table + QStringLiteral(" SaveCompanyProfile"),
                     table,
                     texts,
                     others,
                     {},
                     [which](const QString& column, const QString& text) {
                         // Loaded anew on each write, so the text goes into the profile as it is
                         // then and not as it was when the list was built.
                         Profile p = admin::LoadCompanyProfile(which);
                         setMember(p, profileMembers(), column, text);
                         admin::SaveCompanyProfile(which, p);
                     }};
    }
    out << Entry{QStringLiteral("系統資料 SaveLastRunTimes"),
                 QStringLiteral("系統資料"),
                 {QStringLiteral("備份時間"), QStringLiteral("重整時間"), QStringLiteral("刪除時間")},
                 {},
                 {},
                 [](const QString& column, const QString& text) {
                     const QString stamp = QStringLiteral("[PC1] 2025/01/02  09:00:00");
                     // The three times are saved together, so the two not under test get a plain
                     // stamp.
                     maintenance::SaveLastRunTimes(column == u"備份時間" ? text : stamp,
                                                   column == u"重整時間" ? text : stamp,
                                                   column == u"刪除時間" ? text : stamp);
                 }};
    out << Entry{QStringLiteral("印表機設定 SaveHalfSheetPaper"),
                 QStringLiteral("印表機設定"),
                 {QStringLiteral("半張紙")},
                 {},
                 {},
                 [](const QString&, const QString& text) { maintenance::SaveHalfSheetPaper(text); }};
}

void addAccounting(QList<Entry>& out) {
    // A new account: the fixed ones of the small shop's chart take no edit.
    // Its class must be one of the chart's classes.
    Entry account = masterEntry(accounting::AccountTable(), {QStringLiteral("分類代號")});
    // Replaces the write from masterEntry but keeps its texts and samples. The account code runs
    // 991, 992 and so on, so a repeated call adds another account instead of reusing an earlier
    // code.
    account.write = [](const QString& column, const QString& text) {
        static int serial = 0;
        // The class code is read from the first stored class, so the plain record names one that
        // exists. The text goes in after these five values and can replace one of them, the code
        // included.
        masters::MasterRecord r{{QStringLiteral("會計科目"), QStringLiteral("99%1").arg(++serial)},
                                {QStringLiteral("科目名稱"), QStringLiteral("雜項")},
                                {QStringLiteral("分類代號"),
                                 firstValue(QStringLiteral("科目分類資料"), QStringLiteral("分類代號"))},
                                {QStringLiteral("科目分類"), QStringLiteral("資產")},
                                {QStringLiteral("借貸"), QStringLiteral("借方")}};
        r[column] = text;
        accounting::SaveAccount(r, QString());
    };
    out << account;
    out << masterEntry(accounting::AccountClassTable());
    out << masterEntry(accounting::SummaryTable(), {}, {}, {},
                       {{QStringLiteral("代號"), QStringLiteral("001")},
                        {QStringLiteral("摘要說明"), QStringLiteral("文具")}});

    // The first voucher of the journal, its first line's cell holding the text.
    const QStringList lineColumns{QStringLiteral("借方代號"), QStringLiteral("借方科目"),
                                  QStringLiteral("借方金額"), QStringLiteral("借方單號"),
                                  QStringLiteral("說明"),     QStringLiteral("貸方代號"),
                                  QStringLiteral("貸方科目"), QStringLiteral("貸方金額"),
                                  QStringLiteral("貸方單號"), QStringLiteral("貸方說明")};
    // The names in lineColumns stand in the order of a line's cells, so a name's position is its
    // cell: 說明 is at 4. ID is listed among the others but is no cell, so for it the voucher is
    // saved with its lines unchanged.
    out << Entry{QStringLiteral("轉帳傳票作業明細 SaveHandVoucher"),
                 QStringLiteral("轉帳傳票作業明細"),
                 {QStringLiteral("借方單號"), QStringLiteral("說明"), QStringLiteral("貸方單號"),
                  QStringLiteral("貸方說明")},
                 // An account's name is its account's, filled by the save.
                 {QStringLiteral("借方代號"), QStringLiteral("借方科目"), QStringLiteral("借方金額"),
                  QStringLiteral("貸方代號"), QStringLiteral("貸方科目"), QStringLiteral("貸方金額"),
                  QStringLiteral("ID")},
                 {},
                 [lineColumns](const QString& column, const QString& text) {
                     // Capturing by reference works because saveFirstVoucherAgain runs this
                     // function before it returns and doesn't keep it.
                     saveFirstVoucherAgain([&](QVector<QStringList>& lines) {
                         const qsizetype cell = lineColumns.indexOf(column);
                         if (cell >= 0) firstLine(lines, QStringLiteral("轉帳傳票作業"))[cell] = text;
                     });
                 }};
    out << Entry{
        QStringLiteral("轉帳傳票作業 SaveHandVoucher"),
        QStringLiteral("轉帳傳票作業"),
        {},
        {QStringLiteral("ID"), QStringLiteral("DATE"), QStringLiteral("單號"), QStringLiteral("審單")},
        {{QStringLiteral("DATE"), QStringLiteral("1130305")}},
        [](const QString& column, const QString& text) {
            // Goes through the steps of saveFirstVoucherAgain instead of calling it, as that
            // function's `change` reaches the lines but not the id or the date.
            const QString id = firstValue(QStringLiteral("轉帳傳票作業"), QStringLiteral("ID"));
            accounting::HandVoucher loaded =
                foundAgain(accounting::ReadVoucher(id), QStringLiteral("轉帳傳票作業 %1").arg(id));
            accounting::VoucherSave s;
            s.kind = accounting::VoucherSaveKind::Edit;
            // Both ids take the text while asLoaded still holds the stored one. For 單號 and 審單
            // nothing is replaced, and the voucher is saved again as read.
            s.id = s.shownId = column == u"ID" ? text : loaded.id;
            s.date = column == u"DATE" ? text : loaded.date;
            s.lines = loaded.lines;
            s.asLoaded = &loaded;
            accounting::SaveHandVoucher(s);
        }};
    for (accounting::CashKind kind : {accounting::CashKind::Expense, accounting::CashKind::Receipt}) {
        const accounting::CashTables t = accounting::CashVoucherTables(kind);
        // `t` ends with the loop's pass, so its header name is copied into the write. The same
        // write serves the entries of the lines and of the header, telling cells, number and date
        // apart by column name.
        const auto save = [kind, header = t.header](const QString& column, const QString& text) {
            const QString number = db::firstKey(accounting::CashVoucherRecordOrder(kind));
            const accounting::CashVoucher loaded =
                foundAgain(accounting::ReadCashVoucher(kind, number), header + u' ' + number);
            accounting::CashVoucherSave s;
            s.kind = accounting::CashSaveKind::Edit;
            s.number = s.shownNumber = column == u"傳票單號" ? text : loaded.number;
            s.date = column == u"異動日期" ? text : loaded.date;
            s.lines = loaded.lines;
            const QStringList cells{QStringLiteral("會計科目"), QStringLiteral("科目名稱"),
                                    QStringLiteral("金額"),     QStringLiteral("分類代號"),
                                    QStringLiteral("科目分類"), QStringLiteral("說明")};
            // Cells go by position: 金額 is at 2. Names that are no cell, such as 傳票單號 or 合計, give
            // -1 and leave the lines alone.
            if (const qsizetype cell = cells.indexOf(column); cell >= 0)
                firstLine(s.lines, header)[cell] = text;
            // Points at the local `loaded`, whose lines keep their stored text because s.lines is
            // a copy.
            s.asLoaded = &loaded;
            accounting::SaveCashVoucher(kind, s);
        };
        out << Entry{t.lines + QStringLiteral(" SaveCashVoucher"),
                     t.lines,
                     {QStringLiteral("科目名稱"), QStringLiteral("科目分類"), QStringLiteral("說明")},
                     {QStringLiteral("會計科目"), QStringLiteral("分類代號"), QStringLiteral("金額"),
                      QStringLiteral("傳票單號")},
                     {},
                     save};
        // Without text columns of its own, this entry lists its columns as others. The write has
        // no place for 合計 and 審單, so a text for them leads to a plain save of the voucher.
        out << Entry{t.header + QStringLiteral(" SaveCashVoucher"),
                     t.header,
                     {},
                     {QStringLiteral("傳票單號"), QStringLiteral("異動日期"), QStringLiteral("合計"),
                      QStringLiteral("審單")},
                     {{QStringLiteral("異動日期"), QStringLiteral("1130305")}},
                     save};
    }
}

void addMailing(QList<Entry>& out) {
    out << Entry{
        QStringLiteral("作業系統 SaveMailPrintSettings"),
        QStringLiteral("作業系統"),
        {QStringLiteral("作業系統"), QStringLiteral("印表機型號"), QStringLiteral("信封")},
        {},
        {},
        [](const QString& column, const QString& text) {
            // Plain values come first and the text then replaces one of them, so the two settings
            // not under test stay 1 or 0.
            mailing::MailPrintSettings s{QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0")};
            if (column == u"作業系統") s.作業系統 = text;
            if (column == u"印表機型號") s.印表機型號 = text;
            if (column == u"信封") s.信封 = text;
            mailing::SaveMailPrintSettings(s);
        }};
    out << Entry{QStringLiteral("備忘錄 SaveMemo"),
                 QStringLiteral("備忘錄"),
                 namesOf(memoMembers()),
                 {},
                 {{QStringLiteral("日期"), QStringLiteral("1130305")}},
                 [](const QString& column, const QString& text) {
                     const QString code = firstValue(QStringLiteral("備忘錄"), QStringLiteral("代號"));
                     mailing::MemoSave s;
                     // There is no seed here, so the table must already hold a memo: when ReadMemo
                     // finds none, the write ends in NotFoundAgain.
                     s.memo = foundAgain(mailing::ReadMemo(code), QStringLiteral("備忘錄 %1").arg(code));
                     // Kept apart from s.memo, so a text for 代號 changes the memo's code while the
                     // save still gets the old one.
                     s.oldCode = code;
                     setMember(s.memo, memoMembers(), column, text);
                     mailing::SaveMemo(s);
                 }};
    out << Entry{QStringLiteral("手機簡訊設定 SaveSmsAccount"),
                 QStringLiteral("手機簡訊設定"),
                 {QStringLiteral("帳號")},
                 {QStringLiteral("密碼")},
                 {},
                 [](const QString& column, const QString& text) {
                     // Both members are filled first, so the one not under test has a plain value.
                     // 密碼 stands under the others, yet its text is still passed to the save.
                     mailing::SmsAccount a{QStringLiteral("account"), QStringLiteral("secret")};
                     if (column == u"帳號") a.帳號 = text;
                     if (column == u"密碼") a.密碼 = text;
                     mailing::SaveSmsAccount(a, QByteArray(32, 'k'));
                 }};
}

} // namespace textentries
