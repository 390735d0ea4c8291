#pragma once
// A code field: the code box, its lookup button and the name label beside it, run on
// a lookup source that the owning area supplies (customers, vendors, staff…).
//
// Enter in the box resolves the typed code or short name; text that names nothing opens
// the lookup list with that text, and a cancelled list empties the box. F9 in the box and
// the button open the list; cancelling it there leaves the box as it was. Every pick is
// handed back as a CodePick through picked(); typing clears the name and the pick.
// The window lays the three controls out itself.

#include <QObject>
#include <QString>
#include <any>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace ui {

// One record a code field resolved or the user picked.
struct CodePick {
    QString code, name;
    std::any record; // the source's own record type, when it hands one over
    template <typename T> const T* as() const { return std::any_cast<T>(&record); }
};

// Filled by the area that owns the records; the kit knows nothing of them.
struct LookupSource {
    // The record whose code or short name is `text`; nullopt when none. Throws db::Error.
    std::function<std::optional<CodePick>(const QString& text)> resolve;
    // Shows the lookup list modally beside `caller`, searching for `text`; nullopt when
    // nothing was chosen.
    std::function<std::optional<CodePick>(const QString& text, QWidget* caller)> pick;
    QString resolveErrorTitle; // shown above the driver's text when resolve fails
};

class CodeField : public QObject {
    Q_OBJECT
public:
    struct Names {
        QString box, button, nameLabel; // objectNames: "txt客戶代號", "scmd客戶代號", "lbl客戶簡稱"
        QString buttonCaption;          // "客戶視窗"
    };
    CodeField(const Names& names, LookupSource source, QWidget* parent);

    QLineEdit* box() const { return box_; }
    QPushButton* button() const { return button_; }
    QLabel* nameLabel() const { return name_; }

    QString code() const;
    QString name() const;
    const std::optional<CodePick>& current() const { return current_; }
    void setPick(const CodePick& pick); // shows a record read elsewhere (a stored document)
    void clear();

    // The button searches for the typed text (true, the default) or lists everything.
    void setButtonSearchesTyped(bool typed) { buttonSearchesTyped_ = typed; }
    // Enter's list closed without a choice keeps a box whose name still shows.
    void setKeepNamedOnCancel(bool keep) { keepNamedOnCancel_ = keep; }

    // Enter: the typed code or short name, else the list with the typed text.
    void resolveTyped();
    // F9 and the button: the list; true when something was picked.
    bool openLookup(const QString& searchText);

signals:
    void picked(const ui::CodePick& pick);
    void emptied(); // Enter's list closed without a choice: the box was emptied

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void take(const std::optional<CodePick>& pick);

    LookupSource source_;
    QLineEdit* box_;
    QPushButton* button_;
    QLabel* name_;
    std::optional<CodePick> current_;
    bool buttonSearchesTyped_ = true;
    bool keepNamedOnCancel_ = false;
};

} // namespace ui
