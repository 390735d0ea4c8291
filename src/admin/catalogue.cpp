/*
 * Holds one table of the main screen's icons and menu items and answers lookups in it by group and
 * slot, by item name, or by window and open mode. The table is built on the first call of
 * functionCatalogue and then shared unchanged, so the entry pointers handed out stay valid.
 * Lookups scan from the top and take the first match. An icon is told from a menu item by its
 * slot, which stays -1 for items, and by its empty item name. Windows without an icon or item sit
 * in a second list, which windowRight consults after the table.
 */
#include "admin/catalogue.h"

namespace admin {

namespace {
// Indexes of core::kRightGroups.
enum { Orders, Production, Receivables, Payables, MasterData, Materials, Quotes, Other, Payroll, Invoice,
       Processing, Accounting, Maintenance };

// Builds an icon's entry. The position is worked out from the slot, since positions count from 1
// and slots from 0: 收款銷帳作業 in slot 3 takes character 4 of its group's text. Moving an icon to
// another slot therefore also changes the right it takes. itemName stays empty, which menuEntry
// relies on.
FunctionEntry icon(const char16_t* group, int slot, int right, const char16_t* caption, const char16_t* window,
                   const char16_t* mode = u"") {
    FunctionEntry e;
    e.menu = QString::fromUtf16(group);
    e.slot = slot;
    e.caption = QString::fromUtf16(caption);
    e.rightGroup = right;
    e.position = slot + 1;
    e.openMode = QString::fromUtf16(mode);
    e.windowName = QString::fromUtf16(window);
    return e;
}

// Builds a menu item's entry. The slot keeps its default of -1, so the caption functions pass it
// by. The position is given outright because it need not follow the menu order: 發票營業額總表 is listed
// before 品名基本資料 but takes position 10 against 6.
FunctionEntry item(const char16_t* menu, const char16_t* caption, const char16_t* name, int right, int position,
                   const char16_t* window, const char16_t* mode = u"") {
    FunctionEntry e;
    e.menu = QString::fromUtf16(menu);
    e.caption = QString::fromUtf16(caption);
    e.itemName = QString::fromUtf16(name);
    e.rightGroup = right;
    e.position = position;
    e.openMode = QString::fromUtf16(mode);
    e.windowName = QString::fromUtf16(window);
    return e;
}

// One window may be listed more than once if its open mode differs: frm每月付款總表 is position 2 of
// Payables with 採購 and position 4 of Processing with 加工. The pair of window and mode has to stay
// unique, since windowRight returns at the first match and a later duplicate would never be
// reached. Item names must be unique for the same reason in menuEntry.
QVector<FunctionEntry> buildCatalogue() {
    QVector<FunctionEntry> c{
        icon(u"訂單作業", 0, Orders, u"訂單作業系統", u"frm訂單作業系統"),
        icon(u"訂單作業", 1, Orders, u"未完工明細表", u"frm未完工明細表"),
        icon(u"訂單作業", 2, Orders, u"歷史工單明細", u"frm歷史工單明細"),
        icon(u"訂單作業", 3, Orders, u"未批價稽核表", u"frm未批價稽核表", u"印工"),
        icon(u"訂單作業", 4, Orders, u"每日完工明細", u"frm每日完工明細"),
        icon(u"訂單作業", 5, Orders, u"收紙收版作業", u"frm收紙收版作業"),
        icon(u"生產管理", 0, Production, u"印刷排程作業", u"frm排程作業系統"),
        icon(u"生產管理", 1, Production, u"工作日報作業", u"frm工作日報作業"),
        icon(u"生產管理", 2, Production, u"留版明細表", u"frm留版明細表"),
        icon(u"生產管理", 3, Production, u"大宗郵件明細", u"frm大宗郵件明細"),
        icon(u"生產管理", 4, Production, u"車別統計總表", u"frm車別統計總表"),
        icon(u"應收帳款", 0, Receivables, u"請款明細表", u"frm請款明細表"),
        icon(u"應收帳款", 1, Receivables, u"每月請款總表", u"frm每月請款總表", u"印工"),
        icon(u"應收帳款", 2, Receivables, u"應收帳齡分析", u"frm應收帳齡分析"),
        icon(u"應收帳款", 3, Receivables, u"收款銷帳作業", u"frm收款銷帳作業"),
        icon(u"應收帳款", 4, Receivables, u"應收票據明細", u"frm應收票據明細"),
        icon(u"應收帳款", 5, Receivables, u"請款備註預設", u"frm請款備註預設"),
        icon(u"應收帳款", 6, Receivables, u"訂單稽核表", u"frm訂單稽核表"),
        icon(u"應付帳款", 0, Payables, u"廠商應付明細", u"frm廠商應付明細", u"採購"),
        icon(u"應付帳款", 1, Payables, u"每月付款總表", u"frm每月付款總表", u"採購"),
        icon(u"應付帳款", 2, Payables, u"應付帳齡分析", u"frm應付帳齡分析"),
        icon(u"應付帳款", 3, Payables, u"付款銷帳作業", u"frm付款銷帳作業"),
        icon(u"應付帳款", 4, Payables, u"應付票據明細", u"frm應付票據明細"),
        icon(u"基本資料", 0, MasterData, u"客戶管理系統", u"frm客戶管理系統"),
        icon(u"基本資料", 1, MasterData, u"廠商管理系統", u"frm廠商管理系統"),
        icon(u"基本資料", 2, MasterData, u"業務管理系統", u"frm業務管理系統"),
        icon(u"基本資料", 3, MasterData, u"片語基本資料", u"frm片語基本資料"),
        icon(u"基本資料", 4, MasterData, u"單價基本資料", u"frm單價基本資料"),
        icon(u"基本資料", 5, MasterData, u"手機發簡訊", u"frm手機簡訊作業"),
        icon(u"材料管理", 0, Materials, u"採購作業系統", u"frm材料入庫作業"),
        icon(u"材料管理", 1, Materials, u"材料出庫作業", u"frm材料出庫作業"),
        icon(u"材料管理", 2, Materials, u"材料基本資料", u"frm材料基本資料"),
        icon(u"材料管理", 3, Materials, u"紙品基本資料", u"frm紙品基本資料"),
        icon(u"材料管理", 4, Materials, u"紙品入庫作業", u"frm紙品入庫作業"),
        icon(u"材料管理", 5, Materials, u"紙品出庫作業", u"frm紙品出庫作業"),
        icon(u"報價作業", 0, Quotes, u"報價作業系統", u"frm報價作業系統"),
        icon(u"報價作業", 1, Quotes, u"已成交明細表", u"frm報價明細表", u"已成交明細表"),
        icon(u"報價作業", 2, Quotes, u"未成交明細表", u"frm報價明細表", u"未成交明細表"),
        icon(u"報價作業", 3, Quotes, u"備註預設值", u"frm備註預設值"),
        icon(u"其它作業", 0, Other, u"銀行基本資料", u"frm銀行基本資料"),
        icon(u"其它作業", 1, Other, u"備忘錄及公告", u"frm備忘錄"),

        item(u"薪資", u"薪資發放系統", u"m薪資發放系統", Payroll, 1, u"frm薪資發放系統"),
        item(u"薪資", u"加班作業系統", u"m加班作業系統", Payroll, 2, u"frm加班作業系統"),
        item(u"薪資", u"請假作業系統", u"m請假作業系統", Payroll, 3, u"frm請假作業系統"),
        item(u"薪資", u"遲到扣款作業", u"m遲到扣款作業", Payroll, 4, u"frm遲到扣款作業"),
        item(u"薪資/人事管理系統", u"人事基本資料", u"m人事基本資料", Payroll, 5, u"frm人事管理系統"),
        item(u"薪資/人事管理系統", u"壽星明細表", u"m壽星明細表", Payroll, 6, u"frm壽星明細表"),
        item(u"薪資/人事管理系統", u"特休明細表", u"m特休明細表", Payroll, 7, u"frm特休明細表"),
        item(u"薪資/人事管理系統", u"加項自訂項目", u"m加項自訂項目", Payroll, 8, u"frm加項自訂項目"),
        item(u"薪資/人事管理系統", u"減項自訂項目", u"m減項自訂項目", Payroll, 9, u"frm減項自訂項目"),
        item(u"薪資", u"薪資轉帳明細", u"m薪資轉帳明細", Payroll, 10, u"frm薪資轉帳明細"),
        item(u"薪資", u"薪資狀況表", u"m薪資狀況表", Payroll, 11, u"frm薪資狀況表"),

        item(u"發票", u"發票列印作業", u"m發票列印作業", Invoice, 1, u"frm發票列印作業"),
        item(u"發票", u"發票月份資料", u"m發票月份資料", Invoice, 2, u"frm發票月份資料"),
        item(u"發票", u"統一發票明細", u"m統一發票明細", Invoice, 3, u"frm統一發票明細"),
        item(u"發票", u"發票日報明細", u"m依客戶排發票明細", Invoice, 4, u"frm依客戶排發票明細"),
        item(u"發票", u"發票月報明細", u"m依單號排發票明細", Invoice, 5, u"frm依單號排發票明細"),
        item(u"發票", u"發票營業額總表", u"m發票營業額總表", Invoice, 10, u"frm發票營業額總表"),
        item(u"發票", u"品名基本資料", u"m品名基本資料", Invoice, 6, u"frm品名基本資料"),
        item(u"發票/其它", u"客戶發票登錄", u"m客戶發票登錄", Invoice, 7, u"frm客戶發票登錄"),
        item(u"發票/其它", u"廠商發票登錄", u"m廠商發票登錄", Invoice, 8, u"frm廠商發票登錄"),
        item(u"發票/其它", u"開立折讓單作業", u"m開立折讓單作業", Invoice, 9, u"frm開立折讓單作業"),

        item(u"加工", u"請款明細表", u"m請款明細表", Processing, 1, u"frm請款明細表_加工"),
        item(u"加工", u"每月請款總表", u"m每月請款總表", Processing, 2, u"frm每月請款總表", u"加工"),
        item(u"加工", u"廠商應付明細", u"m廠商應付明細", Processing, 3, u"frm廠商應付明細", u"加工"),
        item(u"加工", u"每月付款總表", u"m每月付款總表", Processing, 4, u"frm每月付款總表", u"加工"),
        item(u"加工", u"未批價稽核表", u"m未批價稽核表", Processing, 5, u"frm未批價稽核表", u"加工"),
        item(u"加工", u"業績統計表", u"m業績統計表", Processing, 6, u"frm業績統計表"),
        item(u"加工", u"成本異常明細", u"m成本異常明細", Processing, 7, u"frm成本異常明細"),
        item(u"加工", u"成本分析表", u"m成本分析表", Processing, 8, u"frm成本分析表"),
        item(u"加工", u"每日銷貨明細", u"m每日銷貨明細", Processing, 9, u"frm每日銷貨明細"),

        // In 會計 the character belongs to the sub-menu.
        item(u"會計/傳票作業", u"傳票輸入作業", u"m傳票輸入作業", Accounting, 1, u"frm傳票輸入作業"),
        item(u"會計/傳票作業", u"現金收入傳票", u"m現金收入傳票", Accounting, 1, u"frm現金收入傳票"),
        item(u"會計/傳票作業", u"現金支出傳票", u"m現金支出傳票", Accounting, 1, u"frm現金支出傳票"),
        item(u"會計/傳票作業", u"整批審單作業", u"m整批審單作業", Accounting, 1, u"frm整批審單作業"),
        item(u"會計/傳票作業", u"票據兌現作業", u"m票據兌現作業", Accounting, 5, u"frm票據兌現作業"),
        item(u"會計/分類帳冊", u"普通日記帳", u"m普通日記帳", Accounting, 2, u"frm普通日記帳"),
        item(u"會計/分類帳冊", u"明細分類帳", u"m明細分類帳", Accounting, 2, u"frm明細分類帳"),
        item(u"會計/分類帳冊", u"總分類帳", u"m總分類帳", Accounting, 2, u"frm總分類帳"),
        item(u"會計/分類帳冊", u"現金帳", u"m現金帳", Accounting, 2, u"frm現金帳"),
        item(u"會計/各種報表", u"資產負債表", u"m資產負債表", Accounting, 3, u"frm資產負債表"),
        item(u"會計/各種報表", u"損益表", u"m損益表", Accounting, 3, u"frm損益表"),
        item(u"會計/各種報表", u"試算表", u"m試算表", Accounting, 3, u"frm試算表"),
        item(u"會計/基本資料", u"會計科目資料", u"m會計科目資料", Accounting, 4, u"frm會計科目資料"),
        item(u"會計/基本資料", u"科目分類資料", u"m科目分類資料", Accounting, 4, u"frm科目分類資料"),
        item(u"會計/基本資料", u"摘要基本資料", u"m摘要基本資料", Accounting, 4, u"frm摘要基本資料"),

        item(u"維護", u"系統參數設定", u"m公司資料設定", Maintenance, 1, u"frm公司基本資料"),
        item(u"維護", u"系統維護設定", u"m系統維護設定", Maintenance, 2, u"frm系統維護作業"),
        item(u"維護", u"系統權限設定", u"m系統權限設定", Maintenance, 3, u"frm系統權限設定"),
        item(u"維護", u"手機簡訊設定", u"m手機簡訊設定", Maintenance, 9, u"frm手機簡訊設定"),
        item(u"維護", u"每月損益分析", u"m每月損益分析", Maintenance, 4, u"frm每月損益分析"),
        item(u"維護", u"印工收項統計", u"m印工收項統計", Maintenance, 5, u"frm印工收項統計表"),
        item(u"維護", u"訂單備註預設", u"m訂單備註預設", Maintenance, 6, u"frm訂單備註預設"),
        item(u"維護", u"表尾備註預設", u"m表尾備註預設", Maintenance, 7, u"frm表尾備註預設"),
        item(u"維護", u"墨控檔案儲存資料表", u"m墨控檔案儲存資料表", Maintenance, 8, u"frm墨控檔案儲存資料表"),

        item(u"說明", u"關於系統", u"m關於系統", -1, 0, u"frm關於系統"),
    };
    // Sets the two flags that item has no parameter for, while the table can still be changed.
    // They are found by item name, so renaming either item above without doing so here would
    // silently lose its separator or its modal opening.
    for (auto& e : c) {
        if (e.itemName == QStringLiteral("m每月損益分析")) e.separatorBefore = true;
        if (e.itemName == QStringLiteral("m關於系統")) e.modal = true;
    }
    return c;
}
} // namespace

// The order is tied to the enum above: its first eight values, Orders 0 to Other 7, follow the
// same order as these names. A group moved here but not there would make groupRightIndex yield
// another group's index.
const QStringList& groupNames() {
    static const QStringList names{QStringLiteral("訂單作業"), QStringLiteral("生產管理"), QStringLiteral("應收帳款"),
                                   QStringLiteral("應付帳款"), QStringLiteral("基本資料"), QStringLiteral("材料管理"),
                                   QStringLiteral("報價作業"), QStringLiteral("其它作業")};
    return names;
}

// The compare is exact and indexOf gives -1 for a name not in the list, so a menu name such as 薪資
// also gives -1. 應收帳款 stands third and gives 2, the value of Receivables.
int groupRightIndex(const QString& group) { return int(groupNames().indexOf(group)); }

QStringList groupCaptions(const QString& group) {
    QStringList captions(8);
    // Returns before slot 7 is filled, so an unknown group has no exit caption either.
    if (groupRightIndex(group) < 0) return captions;
    // The slot serves directly as an index into the eight captions, so a slot in the table must
    // stay below 8. The lower test keeps out menu items, whose -1 would index before the start.
    for (const auto& e : functionCatalogue())
        if (e.slot >= 0 && e.menu == group) captions[e.slot] = e.caption;
    // Written last, so an icon placed in slot 7 would lose its caption. 其它作業 has two icons and
    // comes out as 銀行基本資料, 備忘錄及公告, five blanks and 離開.
    captions[7] = kExitCaption;
    return captions;
}

const QVector<FunctionEntry>& functionCatalogue() {
    // Initialised once, which the language makes thread-safe; later calls only return the
    // reference. Being const, the vector never reallocates, and that keeps the pointers from
    // iconEntry and menuEntry good.
    static const QVector<FunctionEntry> catalogue = buildCatalogue();
    return catalogue;
}

// Group and slot must both match, as slot numbers repeat from group to group. A blank slot gives
// nullptr, and so does slot 7, because the exit has no entry.
const FunctionEntry* iconEntry(const QString& group, int slot) {
    for (const auto& e : functionCatalogue())
        if (e.slot == slot && e.menu == group) return &e;
    return nullptr;
}

const FunctionEntry* menuEntry(const QString& itemName) {
    // Without the isEmpty test an empty argument would find the first icon, as icons have no item
    // name. Top menus and sub-menus are not in the table, so a name such as m離開 gives nullptr.
    for (const auto& e : functionCatalogue())
        if (!e.itemName.isEmpty() && e.itemName == itemName) return &e;
    return nullptr;
}

// A top menu carries only the rights group; the positions within the group are held by its items.
// Captions match the first part of the items' menu paths, so a change of spelling belongs in both
// places.
const QVector<TopMenu>& topMenus() {
    static const QVector<TopMenu> menus{
        {QStringLiteral("離開"), QStringLiteral("m離開"), -1},
        {QStringLiteral("薪資"), QStringLiteral("m薪資"), Payroll},
        {QStringLiteral("發票"), QStringLiteral("m發票"), Invoice},
        {QStringLiteral("加工"), QStringLiteral("m加工"), Processing},
        {QStringLiteral("會計"), QStringLiteral("m會計"), Accounting},
        {QStringLiteral("維護"), QStringLiteral("m維護"), Maintenance},
        {QStringLiteral("說明"), QStringLiteral("m說明"), -1},
    };
    return menus;
}

// Parent and caption joined by a slash give the menu path used in the table: 會計 and 傳票作業 make
// 會計/傳票作業. The full path also keeps 會計/基本資料 apart from the icon group 基本資料.
const QVector<SubMenu>& subMenus() {
    static const QVector<SubMenu> menus{
        {QStringLiteral("薪資"), QStringLiteral("人事管理系統"), QStringLiteral("m人事薪資資料")},
        {QStringLiteral("發票"), QStringLiteral("其它"), QStringLiteral("m其它")},
        {QStringLiteral("會計"), QStringLiteral("傳票作業"), QStringLiteral("m傳票作業")},
        {QStringLiteral("會計"), QStringLiteral("分類帳冊"), QStringLiteral("m分類帳冊")},
        {QStringLiteral("會計"), QStringLiteral("各種報表"), QStringLiteral("m各種報表")},
        {QStringLiteral("會計"), QStringLiteral("基本資料"), QStringLiteral("m基本資料")},
    };
    return menus;
}

QStringList iconCaptions() {
    QStringList captions;
    // Follows the table order and keeps a repeated caption at its first place. The exit is
    // appended afterwards because it has no entry to be found here.
    for (const auto& e : functionCatalogue())
        if (e.slot >= 0 && !captions.contains(e.caption)) captions << e.caption;
    captions << kExitCaption;
    return captions;
}

namespace {
// Windows no icon or menu item opens, with the right their opening takes: that of the
// function they belong to, or none where a window opens them as part of its own work.
struct OpenedWindow {
    const char16_t* window;
    int right;
    int position;
    const char16_t* refusal = nullptr; // the box's text and title where they differ
    const char16_t* title = nullptr;
};
// Where a window shares an icon's right, its position repeats that icon's: frm大宗郵件明細_廠商 has 4,
// like slot 3 of 生產管理, and frm手機簡訊作業1 has 6, like slot 5 of 基本資料. These numbers are written by
// hand, so moving such an icon means changing them here too. frm訂單印工 takes position 8 of Orders,
// which no icon uses.
const OpenedWindow kOpenedWindows[] = {
    {u"frm登入人數", -1, 0}, // the main screen's status bar
    // The vendors' list of the bulk-mail function, from the vendor master's 郵件表.
    {u"frm大宗郵件明細_廠商", Production, 4},
    // The order's text message, of the text-message function.
    {u"frm手機簡訊作業1", MasterData, 6, u"您的權限無法使用此功能！", u"警告"},
    // The order's pricing dialog.
    {u"frm訂單印工", Orders, 8},
    // Parts of their openers' work: the press-time dialog's report, the receiving window's
    // list, the maintenance window's runs and imports.
    {u"frm產能產量明細", -1, 0},
    {u"frm到紙明細表", -1, 0},
    {u"frm帳款重整", -1, 0},
    {u"frm資料匯出", -1, 0},
    {u"frm系統維護作業_轉Excel", -1, 0},
    {u"frm歷史資料刪除", -1, 0},
    {u"frm資料庫資料清除", -1, 0},
    {u"frm資料轉檔", -1, 0},
    {u"frm客戶基本資料_轉檔", -1, 0},
    {u"frm廠商基本資料_轉檔", -1, 0},
    {u"frm業務基本資料_轉檔", -1, 0},
    {u"frm物料基本資料_轉檔", -1, 0},
};
} // namespace

// A listed window asked for with another mode is not found: frm每月付款總表 answers to 採購 and 加工 but
// gives nullopt with an empty mode. nullopt differs from a right of -1, as frm關於系統 has, which
// marks a known window that needs no right.
std::optional<WindowRight> windowRight(const QString& window, const QString& openMode) {
    // Only group and position are passed on; refusal and title keep the defaults of WindowRight.
    for (const auto& e : functionCatalogue())
        if (e.windowName == window && e.openMode == openMode) return WindowRight{e.rightGroup, e.position};
    for (const OpenedWindow& o : kOpenedWindows) {
        // The rows here hold no mode, so a call with one passes over them all and ends in nullopt.
        if (window != QStringView(o.window) || !openMode.isEmpty()) continue;
        WindowRight r{o.right, o.position};
        // A null pointer in the row leaves the default text standing.
        if (o.refusal) r.refusal = QString::fromUtf16(o.refusal);
        if (o.title) r.title = QString::fromUtf16(o.title);
        return r;
    }
    return std::nullopt;
}

} // namespace admin
