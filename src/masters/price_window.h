#pragma once
// frm單價基本資料: the customers' unit-price lists on the document-window frame, the lines
// on the price-line sheet, the query of every line, the roster print, and the sub-toolbar
// that copies the list on screen to another customer or imports every list.

#include "masters/price_store.h"
#include "ui/document_window.h"

class QLabel;
class QLineEdit;
class QRadioButton;
class QToolBar;

namespace ui {
class CodeField;
class SheetGrid;
} // namespace ui

namespace masters {

class PriceSheet;

class PriceListWindow : public ui::DocumentWindow<PriceList> {
    Q_OBJECT
public:
    explicit PriceListWindow(QWidget* parent = nullptr);

    QLineEdit* codeBox() const;
    QLabel* nameLabel() const;
    ui::CodeField* customerField() const { return customer_; }
    ui::SheetGrid* sheet() const;
    PriceSheet* lines() const { return lines_; }
    QToolBar* subToolbar() const { return toolbar2_; }

    // The list on screen, lines as typed, stored under another customer (the copy dialog's pick).
    void CopyPriceList(const QString& code, const QString& name);

protected:
    std::optional<PriceList> readDocument(const QString& code) override;
    void showDocument(const PriceList& list) override;
    PriceList documentOnScreen() override;
    PriceList writeDocument(const PriceList& list, const PriceList* asLoaded) override;
    QString documentKey(const PriceList& list) const override { return list.客戶代號; }
    int lineCount() const override;
    bool checkRecord() override;
    void newRecordDefaults() override;
    bool canDelete(const QString& code) override;
    void removeRecord(const QString& code) override;
    QuerySpec BuildQuery() override;
    int printRowCount() override;
    void printRoster(bool preview) override;
    void firstActivation() override;

private:
    void copyClicked();
    void importClicked();

    ui::CodeField* customer_;
    PriceSheet* lines_ = nullptr;
    QToolBar* toolbar2_;
    QAction* copy_;
    QAction* import_;
    QRadioButton* sort_[2];
};

QWidget* createPriceListWindow();

} // namespace masters
