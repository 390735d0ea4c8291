#pragma once
// frm工作日報作業: daily press work reports on the document-window frame. The header
// (number, date, press, shift, the operator by code or name), the run sheet with its
// charges and totals, the machine maintenance notes with their marker line, the
// query page with its seven conditions and date range, and the print page.

#include "production/press_report_store.h"
#include "ui/document_window.h"

#include <QDateTime>
#include <array>
#include <functional>
#include <optional>

class QComboBox;
class QRadioButton;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;

namespace ui {
class CodeField;
}
namespace report {
class Document;
}

namespace production {

class PressReportSheet;

class PressReportWindow : public ui::DocumentWindow<PressReport> {
    Q_OBJECT
public:
    explicit PressReportWindow(QWidget* parent = nullptr);

    QLineEdit* numberBox() const { return number_; }
    QLineEdit* dateBox() const { return date_; }
    QComboBox* pressBox() const { return press_; }
    QComboBox* shiftBox() const { return shift_; }
    ui::CodeField* operatorField() const { return operator_; }
    QLabel* totalLabel(int i) const { return totals_[i]; } // 0 金額, 1 下車數, 2 另收金額
    QWidget* ratePanel() const { return ratePanel_; }
    QLabel* rateLabel() const { return rateLabel_; }
    QFrame* maintenanceMarker() const { return marker_; }
    QLineEdit* note(int i) const { return notes_[i]; }
    QLineEdit* queryDate(int i) const { return queryDate_[i]; }
    PressReportSheet* lines() const { return lines_; }
    ui::SheetGrid* sheet() const;

    void SaveReport();
    // The print page's document: the daily sheet (portrait or landscape) or the detail list,
    // previewed or printed; "印表錯誤" on a failure.
    void PrintDailyReport(bool preview);
    QRadioButton* reportChoice(int i) const { return reportChoice_[i]; } // 0 daily sheet, 1 detail list
    QRadioButton* layoutChoice(int i) const { return layoutChoice_[i]; } // 0 portrait, 1 landscape
    QLineEdit* printDate(int i) const { return printDate_[i]; }
    QComboBox* printPress() const { return pressPrint_; }
    QComboBox* printShift() const { return shiftPrint_; }
    void OpenMaintenanceNotes();
    void LoadPhraseLists();

    // Dialogs that tests answer without showing them.
    std::function<std::optional<QStringList>(const QString& text)> pickOrder;
    std::function<double(const QString& customer)> pickUnitPrice;
    std::function<std::optional<std::array<QString, 3>>(const std::array<QString, 3>&)> editNotes;
    std::function<void(const report::Document&, const QString& title)> showPreview;

protected:
    std::optional<PressReport> readDocument(const QString& number) override;
    void showDocument(const PressReport& r) override;
    PressReport documentOnScreen() override;
    PressReport writeDocument(const PressReport& r, const PressReport* asLoaded) override;
    QString documentKey(const PressReport& r) const override { return r.工作單號; }
    int lineCount() const override;
    void recalculateTotals() override;
    void newRecordDefaults() override;
    void removeRecord(const QString& number) override;
    QuerySpec BuildQuery() override;
    void firstActivation() override;
    void closeEvent(QCloseEvent* e) override;

private:
    void buildHeader();
    void buildQueryDates();
    void buildPrintPage();
    void chooseReport(int i);
    void setQueryDatesToDefault();
    void setQueryConditionFields(int option);
    void notesChanged();
    void addReport();
    bool askToClose();

    QLineEdit* number_;
    QLineEdit* date_;
    QComboBox* press_;
    QComboBox* shift_;
    ui::CodeField* operator_;
    QLabel* totals_[3];
    QWidget* ratePanel_;
    QLabel* rateLabel_;
    QFrame* marker_;
    QLineEdit* notes_[3];
    QLineEdit* queryDate_[2];
    QLabel* queryDateLabel_[2];
    QRadioButton* reportChoice_[2];
    QRadioButton* layoutChoice_[2];
    QLineEdit* printDate_[2];
    QComboBox* pressPrint_;
    QComboBox* shiftPrint_;
    QWidget* dailySpan_;
    QWidget* detailSpan_;
    QToolBar* toolbar2_;
    QPushButton* assist_;
    PressReportSheet* lines_ = nullptr;
    bool closeAsked_ = false;
};

QWidget* createPressReportWindow();

} // namespace production
