#pragma once
// The report dialog frame: a small modeless window whose filters are described as
// data (date and month ranges, code or number ranges, a customer code field, plain
// text boxes, a list, option groups, check boxes), with the buttons 列印, 預覽列印,
// optionally 轉Excel檔, and 離　　開, an exit toolbar and Esc closing at once.
//
// At first activation lists are loaded, ranges get their defaults (this month's first
// and last day; this month for months; a range's filler in its upper box where asked)
// and the first field takes the focus. A print button pads the date boxes, tests them
// in field order (only the ranges of the chosen option where a range belongs to an
// option), resolves the customer box against the database, and then hands the
// dialog's run routine one ReportRequest: the trimmed texts by objectName with empty
// upper bounds replaced by their fillers, the chosen options and ticks, the customer.
// The run routine never reads the dialog's controls.
//
//   ui::ReportDialogSpec s{"frm每日完工明細", "每日完工明細"};
//   s.excel = true;
//   s.fields = {ui::ReportField::dates("完工日期:", "txt日期_起", "txt日期_末", "「完工日期」日期輸入錯誤!"),
//               ui::ReportField::customer("客戶名稱:", "txt客戶代號", "scmd客戶代號")};
//   s.customers = masters::customerLookupSource();
//   new ui::ReportDialog(s, [](const ui::ReportRequest& r, ui::ReportDialog& d) { ... });

#include "ui/code_field.h"

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QRadioButton;

namespace ui {

enum class ReportOutput { Print, Preview, Excel };

struct ReportField {
    enum Kind { Dates, Months, Range, Text, Customer, CustomerRange, List, Choice, Check, CodeRange };
    Kind kind = Dates;
    QString label;           // caption before the boxes ("完工日期:"); options and checks: their heading
    QString name, name2;     // objectNames; name2 is a range's upper box (none: a single date or month)
                             // or the customer's button
    int maxLength = 0;       // 0: 7 for dates, 5 for months, 10 for ranges, 20 otherwise
    QString message;         // dates and months: the bad-date message; list: the load-failure title
    QString filler;          // a range's upper bound when left empty ("9999999", ten "z")
    bool fillerShown = false; // the upper box starts with the filler
    bool upper = true;        // ranges, texts, customer: letters typed as capitals
    int keyMode = 0;          // texts: FilterKeyAscii mode of the typed keys (1 digits, 4 digits and ".")
    bool noDefault = false;   // dates and months: start empty
    bool emptyPasses = false; // months: an empty box passes the check (an open end)
    QStringList captions;     // options
    int chosen = 0;           // options: the one chosen at first; checks: 1 ticked
    bool coloured = false;    // options: the chosen one blue, the others grey
    QString group;            // a range used only while option `option` of group `group` is chosen;
    int option = 0;           // that option's button then stands as the range's label
    std::function<QStringList()> items; // list: its entries, loaded at first activation (may throw)
    QString name3;                      // code range: its name labels "name3(i)"
    LookupSource source;                // code range: the records its boxes name

    static ReportField dates(const QString& label, const QString& from, const QString& to, const QString& message);
    static ReportField months(const QString& label, const QString& from, const QString& to, const QString& message);
    static ReportField range(const QString& label, const QString& from, const QString& to, int maxLength,
                             const QString& filler);
    static ReportField text(const QString& label, const QString& name, int maxLength);
    static ReportField customer(const QString& label, const QString& box, const QString& button);
    // Two customer code boxes "box(0)", "box(1)" with the short names in "names(0)", "names(1)";
    // each filled box must name a customer at print time and hands over its code.
    static ReportField customerRange(const QString& label, const QString& box, const QString& names,
                                     const QString& filler);
    // Two code boxes "box(0)", "box(1)", each with its lookup button "button(i)" (tool tip
    // `tip`, listing everything) and name label "names(i)", on `source`; Enter resolves the
    // typed code or opens the list with it. Not checked at print time; an empty upper box
    // hands over `filler`.
    static ReportField codeRange(const QString& label, const QString& box, const QString& button,
                                 const QString& names, const QString& tip, LookupSource source, int maxLength,
                                 const QString& filler);
    static ReportField list(const QString& label, const QString& name, std::function<QStringList()> items,
                            const QString& failureTitle);
    static ReportField options(const QString& label, const QString& name, const QStringList& captions,
                               int chosen = 0);
    static ReportField check(const QString& name, const QString& caption, bool ticked = false);
    // A range of this option group (see `group`).
    ReportField& of(const QString& group, int option);
};

struct ReportDialogSpec {
    QString objectName, caption;
    QList<ReportField> fields; // in tab order
    bool excel = false;        // the mode-text kind with 轉Excel檔
    QString firstFocus;        // objectName; empty: the first date, month or text box
    // The customer box: a code or exact short name resolves to that customer; other text
    // must be contained in some customer's code or short name (customerExists).
    LookupSource customers;
    std::function<bool(const QString& text)> customerExists; // may throw db::Error
    bool lookupSearchesTyped = true; // the button searches for the typed text, else lists all
    // A customer range opens from the first to the last customer; nullopt when there is
    // none ("請先新增「客戶資料」!" and no defaults). May throw db::Error.
    std::function<std::optional<std::pair<CodePick, CodePick>>()> customerEnds;
    // Runs once at the end of the first activation, after the defaults: fields the
    // kinds above do not cover get their start values here.
    std::function<void(class ReportDialog& dialog)> activated;
};

// What a print button hands the run routine.
struct ReportRequest {
    ReportOutput output = ReportOutput::Preview;
    QHash<QString, QString> texts; // by objectName: trimmed; empty upper bounds filled; list texts
    QHash<QString, int> choices;   // option group name → chosen index
    QHash<QString, bool> checks;
    QString customerText; // the customer box as typed, trimmed
    QString customerCode; // the customer it names exactly; empty when the text only matches partly

    bool preview() const { return output == ReportOutput::Preview; }
    QString text(const QString& name) const { return texts.value(name); }
    int choice(const QString& group) const { return choices.value(group); }
    bool checked(const QString& name) const { return checks.value(name); }
};

class ReportDialog : public QMainWindow {
    Q_OBJECT
public:
    // Shows its own messages ("查無任何資料!", "印表錯誤") through the helpers below.
    using Run = std::function<void(const ReportRequest& request, ReportDialog& dialog)>;
    ReportDialog(ReportDialogSpec spec, Run run, QWidget* parent = nullptr);

    // A print button: pads and checks, resolves the customer, then runs. False when a
    // check stopped it (its message shown and the focus on the field).
    bool press(ReportOutput output);
    // The request the fields hold now, without checks.
    ReportRequest request(ReportOutput output) const;

    QLineEdit* box(const QString& name) const;
    QRadioButton* option(const QString& group, int index) const;
    QList<QRadioButton*> options(const QString& group) const { return groups_.value(group); }
    QCheckBox* check(const QString& name) const;
    QComboBox* list(const QString& name) const;
    CodeField* customerField() const { return customer_; }
    CodeField* rangeField(const QString& name) const { return rangeFields_.value(name); }
    QGridLayout* grid() const { return grid_; }

    // The run routine's messages.
    void noRows();                        // "查無任何資料!", 訊息
    void printError(const QString& text); // the failure's text, 印表錯誤

protected:
    void showEvent(QShowEvent* e) override;

private:
    void build();
    void firstActivation();
    bool checkDates(const ReportField& f);
    bool resolveRange(const ReportField& f, ReportRequest& r);
    bool rangeInUse(const ReportField& f) const;
    int lengthOf(const ReportField& f) const;

    ReportDialogSpec spec_;
    Run run_;
    QGridLayout* grid_ = nullptr;
    QHash<QString, QLineEdit*> boxes_;
    QHash<QString, QList<QRadioButton*>> groups_;
    QHash<QString, QCheckBox*> checks_;
    QHash<QString, QComboBox*> lists_;
    CodeField* customer_ = nullptr;
    QHash<QString, CodeField*> rangeFields_; // "box(0)", "box(1)" of a customer or code range
    bool activated_ = false;
};

// Paints an option group: the chosen button blue, the others grey.
void colourOptions(const QList<QRadioButton*>& group);

} // namespace ui
