#pragma once
// A customer box of a print or report window: the window's code box and the
// short-name label beside it, resolved against 客戶資料 ("0000", the standard
// price list, is never a customer here).
//
// Enter resolves the typed code or exact short name; text naming nobody opens the
// customer lookup with that text (a cancelled lookup empties the box unless the
// label still names the customer the box holds). Typing empties the label and
// capitalises letters. At print time the box is resolved again from the database:
// an empty box is an open end of the range; a filled box naming nobody stops the
// run with a message.

#include <QObject>
#include <QString>
#include <optional>
#include <utility>

class QLabel;
class QLineEdit;

namespace lookups {

struct BoxCustomer {
    QString code, shortName;
};

// The customer whose code is `text` (trimmed), else the first in code order whose
// short name is exactly `text`; nullopt for an empty text or none. Throws db::Error.
std::optional<BoxCustomer> findBoxCustomer(const QString& text);

// The first and the last customer in code order; nullopt when there is none. Throws db::Error.
std::optional<std::pair<BoxCustomer, BoxCustomer>> customerEnds();

class CustomerBox : public QObject {
    Q_OBJECT
public:
    // Works on the window's own controls, which keep their objectNames.
    CustomerBox(QLineEdit* box, QLabel* shortName, QObject* parent = nullptr);

    QLineEdit* box() const { return box_; }
    QLabel* label() const { return label_; }
    QString code() const; // the box's trimmed text

    void set(const BoxCustomer& customer);
    void clear();

    // Enter in the box. A failing database read shows its text titled "錯誤".
    void resolveTyped();

    // At print time: the resolved code (the box and label take the customer), or the
    // empty text for an empty box. A filled box naming nobody shows
    // "查無此客戶: <text>" titled "訊息", takes the focus and gives nullopt.
    // Throws db::Error, for the caller's print-error box.
    std::optional<QString> resolveForPrint();

    // Opening a range: `from` gets the first customer, `to` the last; both stay
    // empty when there is none. Returns false then. Throws db::Error.
    static bool fillRange(CustomerBox& from, CustomerBox& to);
    // The same at a window's first activation: "請先新增「客戶資料」!" when there is
    // no customer, a failure under "取得所有客戶資料錯誤"; false after either.
    static bool openRange(CustomerBox& from, CustomerBox& to, QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* box_;
    QLabel* label_;
};

} // namespace lookups
