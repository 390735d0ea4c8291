#pragma once
// A customer or vendor box of a print or report window: the window's code box and
// the short-name label beside it, resolved against 客戶資料 ("0000", the standard
// price list, is never a customer here) or 廠商資料.
//
// Enter resolves the typed code or exact short name; text naming nobody opens the
// party's lookup with that text (a cancelled lookup empties the box unless the
// label still names the party the box holds). Typing empties the label and
// capitalises letters. At print time the box is resolved again from the database:
// an empty box is an open end of the range; a filled box naming nobody stops the
// run with a message. A code past the box is held whole and refused in it as every code box
// refuses one (ui::holdCodeBox), where the box is left, at Enter and at print time.

#include <QObject>
#include <QString>
#include <optional>
#include <utility>

class QLabel;
class QLineEdit;

namespace ui {
class CodeField;
}

namespace lookups {

struct LookupDef;

// Who a box names: the master table, its columns, its lookup and its messages.
struct Party {
    QString table, codeColumn, nameColumn;
    QString excludedCode;            // a code that is no party (客戶 "0000"); empty: none
    LookupDef (*lookup)() = nullptr; // the lookup opened with the typed text
    QString notFound;                // "查無此客戶: " + text at print time
    QString noneYet;                 // "請先新增「客戶資料」!"
    QString loadErrorTitle;          // "取得所有客戶資料錯誤"
};
const Party& customerParty();
const Party& vendorParty();

struct BoxParty {
    QString code, shortName;
};
using BoxCustomer = BoxParty;

// The party whose code is `text` (trimmed), else the first in code order whose
// short name is exactly `text`; nullopt for an empty text or none. Throws db::Error.
std::optional<BoxParty> findBoxParty(const Party& party, const QString& text);
inline std::optional<BoxParty> findBoxCustomer(const QString& text) {
    return findBoxParty(customerParty(), text);
}

// The first and the last party in code order; nullopt when there is none. Throws db::Error.
std::optional<std::pair<BoxParty, BoxParty>> partyEnds(const Party& party);
inline std::optional<std::pair<BoxParty, BoxParty>> customerEnds() {
    return partyEnds(customerParty());
}

class PartyBox : public QObject {
    Q_OBJECT
public:
    // Works on the window's own controls, which keep their objectNames.
    PartyBox(const Party& party, QLineEdit* box, QLabel* shortName, QObject* parent = nullptr);

    QLineEdit* box() const { return box_; }
    QLabel* label() const { return label_; }
    QString code() const; // the box's trimmed text

    void set(const BoxParty& party);
    void clear();

    // Enter in the box. A failing database read shows its text titled "錯誤".
    void resolveTyped();

    // At print time: the resolved code (the box and label take the party), or the
    // empty text for an empty box. A filled box naming nobody shows the party's
    // not-found message titled "訊息", takes the focus and gives nullopt.
    // Throws db::Error, for the caller's print-error box.
    std::optional<QString> resolveForPrint();

    // Opening a range: `from` gets the first party, `to` the last; both stay
    // empty when there is none. Returns false then. Throws db::Error.
    static bool fillRange(PartyBox& from, PartyBox& to);
    // The same at a window's first activation: the party's "請先新增…" message when
    // there is none, a failure under its load-error title; false after either.
    static bool openRange(PartyBox& from, PartyBox& to, QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const Party& party_;
    QLineEdit* box_;
    QLabel* label_;
    ui::CodeField* length_; // the box's length, judged as every code box's
};

class CustomerBox : public PartyBox {
public:
    CustomerBox(QLineEdit* box, QLabel* shortName, QObject* parent = nullptr)
        : PartyBox(customerParty(), box, shortName, parent) {}
};

class VendorBox : public PartyBox {
public:
    VendorBox(QLineEdit* box, QLabel* shortName, QObject* parent = nullptr)
        : PartyBox(vendorParty(), box, shortName, parent) {}
};

} // namespace lookups
