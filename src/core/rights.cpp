#include "core/rights.h"

namespace core {

QString RightsSummary(const QString& detail) {
    const bool any1 = detail.contains(u'1'), any0 = detail.contains(u'0');
    if (!any1) return QStringLiteral("0");
    return any0 ? QStringLiteral("2") : QStringLiteral("1");
}

bool GroupUsable(const QString& groupRight) { return groupRight != QLatin1String("0"); }

bool FunctionAllowed(const QString& detail, int position) {
    if (position < 1 || position > detail.size()) return false;
    return detail.at(position - 1) != u'0';
}

bool MayPriceOrders(const QString& orderDetail) { return orderDetail.size() >= 8 && orderDetail.at(7) == u'1'; }

bool MayNotChangeAuditedOrders(const QString& adminUserName, const QString& orderDetail) {
    return adminUserName.isEmpty() && orderDetail.size() > 8 && orderDetail.at(8) == u'1';
}

bool MayNotDeleteOrders(const QString& adminUserName, const QString& orderDetail) {
    return adminUserName.isEmpty() && orderDetail.size() > 9 && orderDetail.at(9) == u'1';
}

QString AdministratorDetailRights() { return QString(20, u'1'); }

} // namespace core
