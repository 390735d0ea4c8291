/*
 * Reads and writes the two company profile tables and copies them into the letterhead fields. The
 * profile number travels through the helpers, where 2 picks the second table and anything else the
 * first. Column names and struct members are kept in two parallel lists, so position alone links
 * them in loading and saving. Nothing is cached: each letterhead call queries the database again.
 */
#include "admin/company_store.h"

#include "core/text.h"
#include "db/db.h"

namespace admin {

namespace {

QString table(int which) { return which == 2 ? QStringLiteral("\"公司基本資料1\"") : QStringLiteral("\"公司基本資料\""); }

const QStringList& columns(int which) {
    static const QStringList common{QStringLiteral("公司名稱"), QStringLiteral("請款名稱"), QStringLiteral("公司地址"),
                                    QStringLiteral("電話"),     QStringLiteral("傳真"),     QStringLiteral("統一編號"),
                                    QStringLiteral("稅藉編號")};
    static const QStringList first = common + QStringList{QStringLiteral("啟用日期"), QStringLiteral("系統設定")};
    return which == 2 ? common : first;
}

// The order must match columns exactly; a member added to one list only would put values under the
// wrong names. The pointers lead into p and are good only while it lives.
QList<QString*> fields(CompanyProfile& p, int which) {
    QList<QString*> f{&p.公司名稱, &p.請款名稱, &p.公司地址, &p.電話, &p.傳真, &p.統一編號, &p.稅藉編號};
    if (which != 2) f << &p.啟用日期 << &p.系統設定;
    return f;
}

QString selectList(int which) {
    QStringList cols;
    for (const QString& c : columns(which)) cols << db::ident(c);
    return cols.join(u',');
}

} // namespace

QString ReportCompanyName() {
    return LoadCompanyProfile(1).公司名稱.trimmed();
}

CompanyProfile LoadCompanyProfile(int which) {
    CompanyProfile p;
    QSqlQuery q = db::exec(QStringLiteral("SELECT %1 FROM %2").arg(selectList(which), table(which)));
    if (q.next()) {
        const auto f = fields(p, which);
        for (int i = 0; i < f.size(); ++i)
            *f[i] = core::ValueText(q.value(i));
    }
    return p;
}

void SaveCompanyProfile(int which, const CompanyProfile& profile) {
    CompanyProfile p = profile;
    QVariantList values;
    for (QString* f : fields(p, which))
        values << f->trimmed();
    // Count and write share one transaction, and an exception from either skips the commit.
    db::Transaction tx;
    const int rows = db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table(which))).toInt();
    if (rows == 0) {
        QStringList cols;
        for (const QString& c : columns(which)) cols << db::ident(c);
        // 重整 joins both lists together, so names, placeholders and values stay equal in number:
        // ten for the first profile, seven for the second. An update leaves 重整 as it is.
        if (which != 2) {
            cols << QStringLiteral("\"重整\"");
            values << QStringLiteral("Y");
        }
        db::exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(table(which), cols.join(u','), QStringList(cols.size(), QStringLiteral("?")).join(u',')),
                 values);
    } else {
        // The profile is a single row; should a second ever exist, both stay alike.
        QStringList sets;
        for (const QString& c : columns(which)) sets << db::ident(c) + QStringLiteral(" = ?");
        db::exec(QStringLiteral("UPDATE %1 SET %2").arg(table(which), sets.join(u',')), values);
    }
    tx.commit();
}

void ReadCompanyLetterhead(core::CompanyLetterheadChannel& l, bool billingName) {
    const CompanyProfile p = LoadCompanyProfile(1);
    l.CompanyName = (billingName ? p.請款名稱 : p.公司名稱).trimmed();
    l.CompanyAddress = p.公司地址.trimmed();
    l.CompanyPhone = p.電話.trimmed();
    l.CompanyFax = p.傳真.trimmed();
    l.CompanyTaxId = p.統一編號.trimmed();
}

// Needs both profiles, since 系統設定 is read from the first table only.
void ReadBillingLetterhead(core::CompanyLetterheadChannel& l) {
    l.BillingSettingText = LoadCompanyProfile(1).系統設定.trimmed();
    const CompanyProfile second = LoadCompanyProfile(2);
    l.BillingName = second.請款名稱.trimmed();
    l.BillingAddress = second.公司地址.trimmed();
    l.BillingPhone = second.電話.trimmed();
    l.BillingFax = second.傳真.trimmed();
}

} // namespace admin
