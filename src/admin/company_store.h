#pragma once
// The shop's two company profiles (公司基本資料, 公司基本資料1), one row each,
// and the letterhead every print routine reads just before it prints.

#include "core/state.h"

#include <QString>

namespace admin {

struct CompanyProfile {
    QString 公司名稱, 請款名稱, 公司地址, 電話, 傳真, 統一編號, 稅藉編號;
    QString 啟用日期, 系統設定; // first profile only
};

// which = 1 (公司基本資料) or 2 (公司基本資料1). A missing row or NULL column reads as empty texts.
CompanyProfile LoadCompanyProfile(int which);
// Writes the trimmed values into the one row, creating it (with 重整 "Y" on the
// first profile) when the table has none. One transaction. Throws db::Error.
void SaveCompanyProfile(int which, const CompanyProfile& profile);

// Fills CompanyName (from 請款名稱 for documents that go to customers and
// vendors, else from 公司名稱), CompanyAddress, CompanyPhone, CompanyFax and
// CompanyTaxId from the first profile.
void ReadCompanyLetterhead(core::CompanyLetterheadChannel& letterhead, bool billingName);
// 公司名稱 of the first profile, trimmed: the letterhead of the report selections.
QString ReportCompanyName();
// The billing statements' alternatives: the second profile and the first profile's credit line.
void ReadBillingLetterhead(core::CompanyLetterheadChannel& letterhead);

} // namespace admin
