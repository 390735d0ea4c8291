#pragma once
// frm收紙收版作業 ("收紙收版作業"): paper and plate receiving on the document-window
// frame. Header (number, date), seven sort options, the 15-column grid with its
// marks, look-ups, open-order picker and order panel, the query page, the print
// page that prepares the receiving sheets, and the paper-arrived list button.

#include "production/receiving_store.h"
#include "ui/document_window.h"
#include "ui/sheet_grid.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class CodeColumn;
}

namespace production {

class ReceivingWindow : public ui::DocumentWindow<Receiving> {
    Q_OBJECT
public:
    // fromOrderWindow: opened by the order window's "收紙版"; "看此記錄" is then off.
    explicit ReceivingWindow(bool fromOrderWindow = false, QWidget* parent = nullptr);

    // Window state by the names the other parts use.
    int LineCount = 0;
    QVector<RemovedFreeLine> RemovedRows; // grows with every free line deleted
    ui::SheetRows PhraseRows;
    int DropDownId = 0;

    QLineEdit* numberBox() const { return number_; }
    QLineEdit* dateBox() const { return date_; }
    ReceivingSort chosenSort() const;

    // Operations, also for tests.
    void SaveRecord();
    void FillOpenOrders();            // scmd顯示資料
    void ShowOrderInfo(const QString& orderNo);
    void LoadPhrases();
    void DeleteLine();                // cmd刪除
    void ShowHelpLookup();            // F9 and 輔助(F9)
    void AddOrderFromPicker();        // F10 and 新增(F10)
    void FindOrderInGrid(const QString& orderNo);
    void AskOrderSearch();            // toolbar 訂單查詢
    void ViewOrder();                 // 看此記錄
    void PrintReceiving();            // the print page's two buttons
    void OpenArrivedList();           // 到紙明細表

protected:
    void newRecordDefaults() override;
    std::optional<Receiving> readDocument(const QString& key) override;
    void showDocument(const Receiving& r) override;
    Receiving documentOnScreen() override { return loadedDocument().value_or(Receiving{}); }
    Receiving writeDocument(const Receiving& r, const Receiving*) override { return r; }
    QString documentKey(const Receiving& r) const override { return r.單號; }
    int lineCount() const override { return LineCount; }
    void removeRecord(const QString& number) override;
    QuerySpec BuildQuery() override;
    void firstActivation() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    ui::CodeColumn* customers_ = nullptr; // 客戶, its code in the hidden 客戶代號
    // The grid (receiving_sheet.cpp).
    void setUpSheet();
    QString headingAt(int col) const;
    void clearReceiving();
    void onClick(int row, int col);
    void onStartEdit(int row, int col, bool* cancel);
    void onEndEdit(int row, int col, QString* text, bool* cancel);
    void onKey(int key, Qt::KeyboardModifiers mods, bool* handled);
    void onSelection(int row, int col);
    void onDropDown(int index);
    int filterTyped(int col, int key) const;
    void sortChosen(int index);
    void showSortPage(bool second);
    ReceivingRow gridRow(int row) const;
    // The query and print pages (receiving_pages.cpp).
    void buildPages();

    QLineEdit *number_, *date_;
    QLabel *front_, *back_, *size_;
    QRadioButton* sort_[7] = {};
    QPushButton *listButton_, *leftButton_, *rightButton_;
    QPushButton *helpButton_ = nullptr, *deleteButton_ = nullptr, *addButton_ = nullptr;
    QPushButton *viewOrder_, *arrivedList_;
    bool fromOrderWindow_;
};

QWidget* createReceivingWindow(bool fromOrderWindow);

} // namespace production
