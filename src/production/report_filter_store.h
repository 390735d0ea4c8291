#pragma once
// What the production report dialogs hand their stores: the customer filter and the
// conditions built from it, the company name of the headings.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace production {

struct CustomerFilter {
    QString text; // as typed, trimmed; empty: every order, whatever its customer
    QString code; // the one customer the text names exactly; empty when it only matches partly
};

// The customer condition on the two columns: none for an empty text, the exact code
// when it is known, else a code or short name containing the text.
void addCustomerCondition(QStringList& where, QVariantList& args, const CustomerFilter& customer,
                          const QString& codeColumn, const QString& nameColumn);
// A contained-text condition; none for an empty text (NULL columns are listed then).
void addContains(QStringList& where, QVariantList& args, const QString& column, const QString& text);
// Some customer (other than the price list "0000") has the text in its code or short name.
bool CustomerTextMatches(const QString& text);
// 公司名稱 of the first company profile, trimmed.
QString HeadingCompanyName();

struct SqlQuery {
    QString sql;
    QVariantList args;
};

} // namespace production
