#pragma once
// 資料匯入: the choice of one import, and the hidden way to the conversion of an
// older database behind the service pass code (通關密碼).

#include "maintenance/windows.h"

#include <QDialog>

class QButtonGroup;
class QLineEdit;

namespace maintenance {

class DataImportDialog : public QDialog {
    Q_OBJECT
public:
    explicit DataImportDialog(OpenOtherWindow openOther, QWidget* parent = nullptr);

    // True once the pass code was accepted: the caller opens the conversion.
    bool conversionRequested() const { return conversion_; }

    void runChosenImport(); // 確定
    void ImportCuttingTables();
    void ImportChartOfAccounts();
    void openConversion(); // the click on lbl轉檔

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void runImport(void (*import)(), const QString& done, const QString& failureTitle);

    OpenOtherWindow openOther_;
    QButtonGroup* options_;
    bool conversion_ = false;
};

// frm通關密碼1: sets DialogConfirmed when the service pass code is typed.
class ServicePassCodeDialog : public QDialog {
    Q_OBJECT
public:
    explicit ServicePassCodeDialog(const QString& iniPath, QWidget* parent = nullptr);
    void CheckPassCode();

private:
    QString iniPath_;
    QLineEdit* code_;
};

} // namespace maintenance
