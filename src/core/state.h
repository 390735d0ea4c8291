/*
 * Holds the values that separate pieces of code hand to each other, as plain data without
 * behaviour. One piece writes a member and another reads it later through the same State object,
 * so a value stays until something overwrites it. Strings and lists start empty, numbers at zero
 * and flags at false; applyStartValues then fills some of the channels.
 */
#pragma once
// Process-wide state: one struct per channel, reached through app::state().
// Member names are the ones every window and report uses.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <array>

namespace core {

struct ConnectionChannel {
    QString DatabasePassword;
    QString ConnectionString; // describes the open database, for messages and second-file opens
};

struct LoginChannel {
    // applyStartValues sets this back to false, so calling it during a run drops a login already
    // recorded here.
    bool LoginSucceeded = false;
};

struct UserRightsChannel {
    QString CurrentUserName, AdminUserName, UserSalesCode;
    QString RightsOrders, RightsProduction, RightsReceivables, RightsPayables, RightsMasterData, RightsMaterials,
        RightsQuotes, RightsOther, RightsPayroll, RightsInvoice, RightsProcessing, RightsAccounting,
        RightsMaintenance;
    QString DetailRightsOrders, DetailRightsProduction, DetailRightsReceivables, DetailRightsPayables,
        DetailRightsMasterData, DetailRightsMaterials, DetailRightsQuotes, DetailRightsOther, DetailRightsPayroll,
        DetailRightsInvoice, DetailRightsProcessing, DetailRightsAccounting, DetailRightsMaintenance;
};

struct UserAdminChannel {
    QString EditedUserName, UserEditMode;
    QVector<QStringList> RightsTable;
};

struct SystemSettingsChannel {
    // Numbers and switches kept as text: applyStartValues gives "1" to 6, 11 and 16 and "0" to the
    // others, so compare with the text, not with a number.
    QString Setting1, Setting2, Setting3, Setting4, Setting5, Setting6, Setting7, Setting8, Setting9, Setting10,
        Setting11, Setting12, Setting13, Setting14, Setting15, Setting16, Setting17, Setting18, Setting19,
        Setting20;
    // HalfSheetPaper is the one member of this channel that applyStartValues leaves alone; it
    // stays empty until other code sets it.
    QString Setting4_1, SettingMonths, DecimalFormat, HalfSheetPaper;
};

struct GridColorsChannel {
    // Decimal numbers as text, to be converted before use as a number; empty until
    // applyStartValues has run.
    QString GridColor1, GridColor2, GridColor3, GridColor4, GridColor5, GridColor6, GridColor7;
};

struct LookupChannel {
    QString LookupSearchText, DetailLookupKey, OrderPartnerText;
    QVariantList PickedKeys;
    // Written by FindRecordInRows: element c gets the trimmed text of column c of the matching
    // row. Each search first resets all 31 elements to null, so copy what you need before the next
    // search. A block of 33 columns fills elements 0 to 30, and the search then returns false.
    std::array<QVariant, 31> FoundRow{};
    QVector<QVariantList> PickedRows;
    bool DialogConfirmed = false;
    QString PickedCode;
    double PickedNumber = 0;
    QString PickedText;
};

struct OpenAtRecordChannel {
    bool ViewRecordRequested = false; // PickedCode is the lookup channel's
};

struct OpenModeChannel {
    QString OpenMode;
};

struct OrderContextChannel {
    QString CurrentOrderNo;
    double OrderHoursTotal = 0, PaperInValue1 = 0, PaperInValue2 = 0, PaperPickQty = 0;
    QString ExtraChargeText;
    double PricePercent = 0;
    QString WorkDateText, OrderSampleText, OrderBillingMonth, TempTableName;
    QVariantList MessageFields;
    QString PaperNameFilter, PaperWeightFilter;
};

struct SubFormKeysChannel {
    QString SubFormKey, SubFormKey2;
    double WriteOffAmount = 0;
};

struct CopyDialogChannel {
    QString CopySourceKind, CopySourceKey;
    bool CopyConfirmed = false;
    QString PickedDate, QuickLookupResult;
};

struct PrintParametersChannel {
    QString PrintRangeFrom, PrintRangeTo, PrintDateFrom, PrintDateTo, PrintRange2From, PrintRange2To, PrintOption1;
    bool PrintOptionFlag = false;
    QString PrintAddressOption;
    qint16 ReportSortChoice = 0;
    QString ReportTitle, ReportDateField, ReportSortField;
    bool ReportFlagB = false;
    QString ReportMarginA, ReportMarginB, ReportMarginC;
    // The braces zero both elements; without them a State created as a local variable would hold
    // indeterminate numbers here.
    std::array<qint16, 2> LinesPerPage{};
    // Zero until applyStartValues puts 8 here, so code that divides by it has to run after that
    // call.
    qint16 VoucherLinesPerPage = 0;
};

struct CompanyLetterheadChannel {
    QString CompanyName, CompanyAddress, CompanyPhone, CompanyFax, CompanyTaxId;
    QString BillingName, BillingAddress, BillingPhone, BillingFax, BillingSettingText;
};

struct MiscChannels {
    QString BillingRemark;
    QString DetailKind;
    // Uniform invoice lists
    QVector<QStringList> UniformInvoiceTable;
    // Indexes count from 0: UniformInvoiceColumn1 is element 0 and UniformInvoiceColumn10 is
    // element 9. The ten vectors are independent, and nothing here keeps their lengths equal.
    std::array<QVector<double>, 10> UniformInvoiceColumns{}; // UniformInvoiceColumn1 … 10
    qint16 InvoiceListOption = 0;
    QString LabelPrintMode;
    QString InvoiceReportKind;
    // Accounts and statements
    // Running totals of a report are the report's own members, not shared state.
    QString AccountFilterName, AccountFilterClass, AccountFilterCategory, AccountFilterOrder;
    QString AcctRangeFrom, AcctRangeTo;
    qint16 VoucherOrigin = 0;
    // Production and cost reports
    QString CostRangeFrom, CostRangeTo, CostReportKind, UnfinishedFilter;
    QString PaperSizeFilter, PaperLabelText, MonthlyTotalSort, LabelLayout;
    QString PayItemTitle1, PayItemTitle2, PayItemTitle3, PayItemTitle4;
};

// The channels are held by value, so copying a State copies them all and changes to the copy never
// reach the shared object. Bind app::state() to a reference.
struct State {
    ConnectionChannel Connection;
    LoginChannel Login;
    UserRightsChannel UserRights;
    UserAdminChannel UserAdmin;
    SystemSettingsChannel SystemSettings;
    GridColorsChannel GridColors;
    LookupChannel Lookup;
    OpenAtRecordChannel OpenAtRecord;
    OpenModeChannel OpenMode;
    OrderContextChannel OrderContext;
    SubFormKeysChannel SubFormKeys;
    CopyDialogChannel CopyDialog;
    PrintParametersChannel PrintParameters;
    CompanyLetterheadChannel CompanyLetterhead;
    MiscChannels Misc;
};

// The start values every run begins with (steps 1, 2, 4 and 6 of the start routine).
void applyStartValues(State& s);

} // namespace core

namespace app {
// The language guards the first construction against two threads arriving together; later reads
// and writes of the members carry no lock.
core::State& state();
}
