#pragma once
// frm單價基本資料: the customers' unit-price lists on the record-window frame, the lines
// on the price-line sheet, the query of every line, the roster print, and the sub-toolbar
// that copies the list on screen to another customer or imports every list.

#include "ui/record_window.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolBar;

namespace ui {
class SheetGrid;
}

namespace masters {

class PriceSheet;

class PriceListWindow : public ui::RecordWindow {
    Q_OBJECT
public:
    explicit PriceListWindow(QWidget* parent = nullptr);

    QLineEdit* codeBox() const { return code_; }
    QLabel* nameLabel() const { return name_; }
    ui::SheetGrid* sheet() const;
    PriceSheet* lines() const { return lines_; }
    QToolBar* subToolbar() const { return toolbar2_; }

    // kind empty: the save key; "複製單價": the copy onto the customer the copy dialog chose.
    void SavePriceList(const QString& kind);
    void LookupCustomer(const QString& text);

protected:
    QStringList recordCodes() override;
    bool readRecord(const QString& code) override;
    void newRecordDefaults() override;
    bool canDelete(const QString& code) override;
    void removeRecord(const QString& code) override;
    QuerySpec BuildQuery() override;
    int printRowCount() override;
    void printRoster(bool preview) override;
    void firstActivation() override;

private:
    void codeEntered();
    void customerWindow();
    void copyClicked();
    void importClicked();
    void syncCopyButton();

    QLineEdit* code_;
    QLabel* name_;
    QPushButton* customerButton_;
    QPushButton* deleteLine_;
    PriceSheet* lines_;
    QToolBar* toolbar2_;
    QAction* copy_;
    QAction* import_;
    QRadioButton* sort_[2];
};

QWidget* createPriceListWindow();

} // namespace masters
