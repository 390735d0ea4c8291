#pragma once
// The print-job order window frm訂單作業系統 ("印刷作業系統"): the record panel with
// the order's fields, the query screen, the print panel, the record toolbar and the
// sub-form toolbar Toolbar2. By subject: order_window.cpp (frame and records),
// order_window_pages.cpp, _fields, _query, _toolbar, and _save (saving and deleting).

#include "orders/order_guard.h"
#include "ui/record_window.h"

#include <QMap>
#include <QPointer>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolBar;

namespace ui {
class CodeField;
struct CodePick;
} // namespace ui

namespace orders {

struct OrderFields;

// What an order's dialog hands back; the window shows it itself.
struct OrderDialogResult {
    bool confirmed = false;
    double value1 = 0, value2 = 0; // incoming paper: sheets and spare sheets
    QMap<QString, QString> fields;  // boxes and combos of the window to set, by name
    QMap<QString, bool> marks;      // mark lines to show or hide, by name
    bool reload = true;             // reload the shown order instead (the dialog wrote rows only)
};

// The order's own dialogs and lists, supplied by the program (tests script them); the
// windows of other functions open through the registry's opening routine.
struct OrderWindowHooks {
    // An order's dialog working on the order key (for 前單單號 the shown previous
    // order number); nullopt while it is not built.
    std::function<std::optional<OrderDialogResult>(const QString& windowName, const QString& orderKey)>
        openOrderDialog;
    // The customer lookup list searching for the text: the chosen row (13 columns), empty when cancelled.
    std::function<QStringList(const QString& text, QWidget* caller)> pickCustomer;
    // The quick order search: the order number chosen, empty when cancelled.
    std::function<QString(QWidget* caller)> quickSearch;
};

class OrderWindow : public ui::RecordWindow {
    Q_OBJECT
public:
    explicit OrderWindow(OrderWindowHooks hooks = {}, QWidget* parent = nullptr);

    bool NoOrdersYet = false;
    // The order the first activation shows, handed by the window that opens this one
    // (taking the place of PickedCode).
    QString StartOrder;
    QString LoadedFinishDate;

    void AddOrder();
    void EditOrder();
    void ShowOrder(const QString& orderNumber);
    void EnterQueryMode();
    void EnterQuery2Mode();
    void StartQuery();
    void ShowPrintPanel(const QString& kind); // "傳票" or "標示單"
    void PrintWorkTicket(bool preview);       // work_ticket_window.cpp
    void ReturnToPreviousMode();
    void ConvertFinishedQuantity();
    void ShowImpressionCounts();
    void LookupPiecesPerSheet(const QString& size);
    void FillPhraseLists();
    void LoadDefaultRemarks();
    void UnlockCombos();
    void ChooseReport(int index);      // sopt選擇報表
    void SetQueryCondition(int index); // the order screen's part of choosing a condition

    QToolBar* toolbar2() const { return toolbar2_; }
    QAction* button2(const QString& key) const; // Toolbar2 by key

    // The save and delete of the order (save kind "" or "複製訂單").
    virtual void SaveOrder(const QString& kind);
    virtual void DeleteOrder(const QString& orderNumber);

protected:
    bool readRecord(const QString& code) override;
    void firstActivation() override;
    void closeEvent(QCloseEvent* e) override;

private:
    QString copyProposal_; // the number the copy dialog was opened with
    void buildRecordPage();
    void buildToolbars();
    void buildQueryPage();
    void buildPrintPage();
    void connectFields();
    void runToolbar2(const QString& key);
    void openOrderDialog(const QString& key, const QString& windowName);
    void finishDateButton(); // today's date, and automatic pricing when it is on
    // Another function's window, through the one opening routine (its right tested first).
    void openFunction(const QString& windowName, const QString& caption, std::function<bool()> handOver = {},
                      bool modal = false);
    void notInVersion(const QString& caption);
    void takeCustomer(const QStringList& row);
    void customerButton();
    void incomingPaper();
    void prepareHours();
    bool readQuantityBoxes(bool paperOnly);
    void quickSearch();
    void copyOrder();
    void sendMessage();
    void hideMarks();
    void enterQuery(const QString& mode);
    void exitWindow();
    // The save's side (order_window_save.cpp).
    OrderFields fieldsOnScreen() const;
    bool checkBeforeSave(bool copy);
    bool confirmSave();
    void takeSavedHandOver();

    template <class T> T* field(const QString& name) const { return findChild<T*>(name); }
    QLineEdit* box(const QString& name) const;
    QComboBox* combo(const QString& name) const;
    QLabel* label(const QString& name) const;
    QFrame* line(const QString& name) const;

    OrderWindowHooks hooks_;
    ui::CodeField* customer_ = nullptr; // txt客戶代號, scmd客戶代號's list, lbl客戶簡稱
    QToolBar* toolbar2_ = nullptr;
    QWidget* impressionsPanel_ = nullptr;
    QList<QCheckBox*> filters_;
    QComboBox *sizeQuery_ = nullptr, *pressQuery_ = nullptr;
    QList<QRadioButton*> reports_;
    bool closeConfirmed_ = false;
    bool refilling_ = false;
    OrderSnapshot asLoaded_; // the shown order as loaded, for the save to compare
};

QWidget* createOrderWindow(OrderWindowHooks hooks);

} // namespace orders
