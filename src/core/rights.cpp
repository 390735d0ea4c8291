/*
 * Interprets the "0"/"1" texts that hold a user's rights and ties each function group's column
 * names to its UserRightsChannel members, so that code can walk the groups in one loop. In the
 * order group some characters grant when set and others restrict, so a text too short grants
 * nothing and restricts nothing.
 */
#include "core/rights.h"

namespace core {

using U = UserRightsChannel;
const std::array<RightGroup, 13> kRightGroups{{
    {u"訂單作業", u"訂單作業權限", u"訂單作業細部", 10, &U::RightsOrders, &U::DetailRightsOrders},
    {u"生產管理", u"生產管理權限", u"生產管理細部", 5, &U::RightsProduction, &U::DetailRightsProduction},
    {u"應收帳款", u"應收帳款權限", u"應收帳款細部", 7, &U::RightsReceivables, &U::DetailRightsReceivables},
    {u"應付帳款", u"應付帳款權限", u"應付帳款細部", 5, &U::RightsPayables, &U::DetailRightsPayables},
    {u"基本資料", u"基本資料權限", u"基本資料細部", 6, &U::RightsMasterData, &U::DetailRightsMasterData},
    {u"材料管理", u"材料管理權限", u"材料管理細部", 6, &U::RightsMaterials, &U::DetailRightsMaterials},
    {u"報價作業", u"報價作業權限", u"報價作業細部", 4, &U::RightsQuotes, &U::DetailRightsQuotes},
    {u"其它作業", u"其它作業權限", u"其它作業細部", 2, &U::RightsOther, &U::DetailRightsOther},
    {u"薪資", u"薪資權限", u"薪資細部", 11, &U::RightsPayroll, &U::DetailRightsPayroll},
    {u"發票", u"發票權限", u"發票細部", 10, &U::RightsInvoice, &U::DetailRightsInvoice},
    {u"加工", u"加工權限", u"加工細部", 9, &U::RightsProcessing, &U::DetailRightsProcessing},
    {u"會計", u"會計權限", u"會計細部", 5, &U::RightsAccounting, &U::DetailRightsAccounting},
    {u"維護", u"維護權限", u"維護細部", 9, &U::RightsMaintenance, &U::DetailRightsMaintenance},
}};

QString RightsSummary(const QString& detail) {
    const bool any1 = detail.contains(u'1'), any0 = detail.contains(u'0');
    // Tested first so that an empty text counts as no rights. "000" gives "0", "101" gives "2" and
    // "111" gives "1".
    if (!any1) return QStringLiteral("0");
    return any0 ? QStringLiteral("2") : QStringLiteral("1");
}

bool GroupUsable(const QString& groupRight) { return groupRight != QLatin1String("0"); }

bool FunctionAllowed(const QString& detail, int position) {
    if (position < 1 || position > detail.size()) return false;
    return detail.at(position - 1) != u'0';
}

// Stricter than FunctionAllowed: the eighth character must be exactly "1", not merely something
// other than "0".
bool MayPriceOrders(const QString& orderDetail) { return orderDetail.size() >= 8 && orderDetail.at(7) == u'1'; }

bool MayNotChangeAuditedOrders(const QString& adminUserName, const QString& orderDetail) {
    // Here "1" takes a right away. The administrator has to be exempted by name, because
    // AdministratorDetailRights sets this character as well.
    return adminUserName.isEmpty() && orderDetail.size() > 8 && orderDetail.at(8) == u'1';
}

bool MayNotDeleteOrders(const QString& adminUserName, const QString& orderDetail) {
    return adminUserName.isEmpty() && orderDetail.size() > 9 && orderDetail.at(9) == u'1';
}

// Longer than the largest function count in kRightGroups (11), so every listed position is
// covered.
QString AdministratorDetailRights() { return QString(20, u'1'); }

} // namespace core
