#pragma once
// pic列印 of the paper master window: the stock list or the movement report, the
// filters both share, and the movement date range.

#include "stock/paper_report_store.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace stock {

class PaperPrintPage : public QWidget {
    Q_OBJECT
public:
    explicit PaperPrintPage(QWidget* parent = nullptr);

    // Entering the page: the category list anew, the dates the current month.
    void prepare();
    void chooseReport(int index); // 0 庫存表, 1 異動表
    bool stockListChosen() const;
    bool optionTicked() const; // 庫存表: stock above 0 only; 異動表: reams with decimals
    // Pads the dates and checks them; false after "「日期」輸入錯誤!" with the focus on the box.
    bool checkDates();
    PaperReportFilter filter() const;

    QComboBox* nameList() const { return name_; }
    QComboBox* sizeList() const { return size_; }
    QComboBox* categoryList() const { return category_; }

signals:
    void printRequested(bool preview);
    void returnRequested();

private:
    QList<QRadioButton*> reports_;
    QCheckBox* option_;
    QComboBox *category_, *name_, *size_;
    QLineEdit *weight_, *customer_, *from_, *to_;
    QWidget* dates_;
};

} // namespace stock
