#pragma once
// Printing a bulk-mail list: the layout each print button takes under the print
// settings, the mailing record source over this station's list, and the registration
// numbers of the post-office list.

#include "mailing/bulk_mail_store.h"

#include <QString>

namespace mailing {

// The five print buttons, in the order of the window's row of buttons.
enum class MailPrintKind { VerticalEnvelope, HorizontalEnvelope, VerticalLabel, HorizontalLabel, List };

// The layouts, by name ("rpt直式信封" …).
enum class MailLayout {
    VerticalEnvelope,
    HorizontalEnvelope,
    VerticalEnvelopeXp,
    HorizontalEnvelopeXp,
    VerticalLabel,
    HorizontalLabel,
    VerticalLabelA4,
    HorizontalLabelA4,
    VerticalLabelXp,
    HorizontalLabelXp,
    ListXp,
    List,
};
QString MailLayoutName(MailLayout layout);

// The layout of a print button under the settings' codes, compared as exact texts.
MailLayout ChooseMailLayout(MailPrintKind kind, const MailPrintSettings& settings);
// The settings a print uses: the stored row trimmed, or "2", "1", "1" without one.
MailPrintSettings PrintSettingsOrDefaults();

// What every layout is handed: nothing is read from a window or a channel.
struct MailPrintParams {
    MailParty party = MailParty::Customer;
    bool addressOrder = true; // 地址; else by code
    QString firstNumber;      // the first registration number, trimmed; empty: none
    QString companyName, companyAddress, companyPhone;
    QString labelLayout;    // 印表機型號 code: sizes the roll labels
    QString halfSheetPaper; // HalfSheetPaper: the paper the _xp envelopes print on
};

// The addressees of this station's saved list (客戶代號, 客戶簡稱, 客戶全銜, 郵遞區號,
// 通訊地址, 聯絡人): codes with a master record only, vendor names under the customer
// column names; by postal code and address (vendors: address alone) or by code.
QString MailingRecordSql(MailParty party, bool addressOrder);
int CountMailingRecords(MailParty party);

// Row `row` (from 1) of the list numbered from `start`: start + row − 1 in decimal
// digits, padded with zeros to the start's width, longer when it outgrows it. An empty
// start gives the empty text; only the start's leading digits count.
QString RegistrationNumber(const QString& start, qint64 row);

} // namespace mailing
