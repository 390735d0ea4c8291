/*
 * Builds the filter conditions of the production report queries and answers two small lookups for
 * them. The condition helpers append SQL to one list and its values to another, so a caller has to
 * bind the values in the order the conditions were added.
 */
#include "production/report_filter_store.h"

#include "admin/company_store.h"
#include "db/db.h"

namespace production {

void addCustomerCondition(QStringList& where, QVariantList& args, const CustomerFilter& customer,
                          const QString& codeColumn, const QString& nameColumn) {
    // The exact code wins over the text, so a fully named customer does not bring in others that
    // merely contain it.
    if (!customer.code.isEmpty()) {
        where << codeColumn + QStringLiteral(" = ?");
        args << customer.code;
    } else if (!customer.text.isEmpty()) {
        where << QStringLiteral("(%1 OR %2)").arg(db::like(codeColumn), db::like(nameColumn));
        // Bound twice: once for the code column, once for the name.
        args << db::likeContains(customer.text) << db::likeContains(customer.text);
    }
}

void addContains(QStringList& where, QVariantList& args, const QString& column, const QString& text) {
    if (text.isEmpty()) return;
    where << db::like(column);
    args << db::likeContains(text);
}

bool CustomerTextMatches(const QString& text) {
    const QVariant n = db::scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "客戶資料" WHERE "客戶代號" <> '0000'
                                                  AND (%1 OR %2))")
                                      .arg(db::like(QStringLiteral(R"("客戶代號")")),
                                           db::like(QStringLiteral(R"("客戶簡稱")"))),
                                  {db::likeContains(text), db::likeContains(text)});
    return n.toInt() > 0;
}

QString HeadingCompanyName() {
    return admin::LoadCompanyProfile(1).公司名稱.trimmed();
}

} // namespace production
