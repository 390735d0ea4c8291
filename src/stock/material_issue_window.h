#pragma once
// frm材料出庫作業: material issues on the document-window frame. Header (number, date,
// remark), the five-column lines sheet with its typing and lookup rules, the save and
// delete that move stock (the store's), and Toolbar2 to the material master.

#include "stock/material_issue_store.h"
#include "ui/document_window.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolBar;

namespace ui {
class CodeColumn;
}

namespace stock::materials {

class MaterialIssueWindow : public ui::DocumentWindow<MaterialIssue> {
    Q_OBJECT
public:
    explicit MaterialIssueWindow(QWidget* parent = nullptr);

    int GridRowCount = 0; // sheet rows in use, from row 1

    QLineEdit* numberBox() const { return number_; }
    QLineEdit* dateBox() const { return date_; }
    QLineEdit* remarkBox() const { return remark_; }
    QPushButton* deleteRowButton() const { return deleteRow_; }
    QPushButton* assistButton() const { return assist_; }

    void SaveIssue();
    void LookupCurrentRow(); // F9 and 輔助(F9)
    void DeleteCurrentRow(); // 明細刪除
    void OpenMaterialMaster();
    IssueReportFilter printFilter() const;
    bool summaryChosen() const;
    QLineEdit* queryDate(int i) const { return queryDate_[i]; } // 0 start, 1 end
    QLineEdit* printBox(int i) const;                           // txt列印範圍 0 … 4

protected:
    std::optional<MaterialIssue> readDocument(const QString& number) override;
    void showDocument(const MaterialIssue& issue) override;
    MaterialIssue documentOnScreen() override;
    MaterialIssue writeDocument(const MaterialIssue& issue, const MaterialIssue* asLoaded) override;
    QString documentKey(const MaterialIssue& issue) const override { return issue.number; }
    QString NewCode() override;
    QString newCodeErrorTitle() const override { return QStringLiteral("取得出庫單號流水號錯誤"); }
    int lineCount() const override { return GridRowCount; }
    void newRecordDefaults() override;
    bool checkRecord() override;
    void removeRecord(const QString& number) override;
    void firstActivation() override;
    bool eventFilter(QObject* o, QEvent* e) override;
    QuerySpec BuildQuery() override;
    int printRowCount() override;
    void printRoster(bool preview) override;

private:
    void buildQueryPage();
    void buildPrintPage();
    void setQueryDatesToDefault();
    void showIssuePrintPanel();
    void buildHeader();
    void buildSheet();
    bool dropTypedKey(int key, const QString& text); // the previous-row rule
    void onEndEdit(int row, int col, QString* text, bool* cancel);
    void onSheetKey(int key, Qt::KeyboardModifiers mods, bool* handled);
    void onCellChanged(int row, int col);
    void pickMaterial(int row, const QString& searchText);
    int columnOf(const QString& heading) const;

    QLineEdit *number_, *date_, *remark_;
    QPushButton *deleteRow_, *assist_;
    QToolBar* toolbar2_;
    QLineEdit* queryDate_[2];
    QLineEdit* printBoxes_[3]; // 2 and 3 the code range, 4 the name
    QRadioButton* reportChoice_[2];
    ui::CodeColumn* materials_ = nullptr; // the lines' 材料代號 and 材料名稱
};

QWidget* createMaterialIssueWindow();

} // namespace stock::materials
