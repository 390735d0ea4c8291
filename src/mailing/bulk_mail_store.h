#pragma once
// The bulk-mail list: the customers or vendors a mailing goes to, chosen by code range
// or billing month, kept in this station's 大宗郵件 for the print; and the print
// settings row of 作業系統.

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace mailing {

enum class MailParty { Customer, Vendor };

// One record per element; columns as the window's record array: 0 選 (empty), 1 code,
// 2 short name, 3 phone, then the master's other columns (5 is the contact in both).
using MailRecords = QVector<QStringList>;
inline constexpr int kRecordCode = 1, kRecordName = 2, kRecordPhone = 3, kRecordContact = 5;

// Every customer but "0000" (14 columns), or every vendor (6 columns), by code.
MailRecords LoadMailPartners(MailParty party);

// The first record whose trimmed code or trimmed short name equals `key` exactly (the
// key itself is not trimmed), its columns trimmed; nullopt when none.
std::optional<QStringList> SearchMailRecords(const MailRecords& records, const QString& key);

// A billing month typed in the window: empty, or a valid ROC month YYYMM.
bool MailMonthValid(const QString& month);

// The list rows (code, short name, phone, contact, "V"), trimmed, each code once, by code.
// No month: the codes from `first` to `last` (both included, compared as text; the
// customer "0000" left out). A month: the customers billed in it, or the vendors with
// payables in it (this station's payables work table refilled first), within the range.
QVector<QStringList> BuildMailList(MailParty party, const QString& first, const QString& last,
                                   const QString& month);

// A contact typed into the grid, cut to 20 Big5 bytes; `cut` tells whether it was.
struct ContactText {
    QString text;
    bool cut = false;
};
ContactText CutContact(const QString& typed);

// Replaces this station's list by the rows among the first `rowCount` of `gridRows`
// (code, name, phone, contact, mark) whose trimmed mark is exactly "V", with trimmed
// code and contact, in one transaction. Throws db::Error; the old list then stays.
void SaveMailList(const QVector<QStringList>& gridRows, int rowCount);

struct MailListEntry {
    QString code, contact;
    bool operator==(const MailListEntry&) const = default;
};
// This station's saved list, in the order saved.
QVector<MailListEntry> ReadMailList();

// The print settings: one-character codes, trimmed.
struct MailPrintSettings {
    QString 作業系統, 印表機型號, 信封;
    bool operator==(const MailPrintSettings&) const = default;
};
// The first row of 作業系統; nullopt when the table is empty.
std::optional<MailPrintSettings> ReadMailPrintSettings();
// Replaces every row by one, in one transaction. Throws db::Error; the old row then stays.
void SaveMailPrintSettings(const MailPrintSettings& settings);

// The option each stored code selects in the settings dialog (unknown codes: the
// fallback option), and the code each option stores. No row: options 1, 0, 0.
int SystemOption(const QString& code);
int PrinterOption(const QString& code);
int EnvelopeOption(const QString& code);
MailPrintSettings SettingsOfOptions(int system, int printer, int envelope);

} // namespace mailing
