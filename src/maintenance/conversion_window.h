#pragma once
// 資料轉檔: choose an older database file and convert it into the current one.

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;

namespace maintenance {

struct ConversionResult;

struct ConversionWindowHooks {
    // The new administrator's password (empty when the user gave none).
    std::function<QString(QWidget* parent)> askAdminPassword;
    // The database password the older file is opened with.
    QString databasePassword;
    // Where the backup made before an SQLite run goes.
    QString backupFolder;
};

class ConversionWindow : public QDialog {
    Q_OBJECT
public:
    explicit ConversionWindow(ConversionWindowHooks hooks, QWidget* parent = nullptr);

    void chooseFile(); // cmd開啟舊資料庫檔案
    void start();      // scmd開始

private:
    void showOutcome(const ConversionResult& r);

    ConversionWindowHooks hooks_;
    QLineEdit* path_;
    QProgressBar* progress_;
    QLabel* total_;
    QPushButton* start_;
    QPushButton* leave_;
    QLabel* panels_[3];
};

// What the window says when a run is done: what did not arrive as it was stored, by table,
// the rows refused and the fields changed named by their place.
QString ConversionDoneText(const ConversionResult& r);

// Opens the window modally and waits until it closes.
void openConversionWindow(ConversionWindowHooks hooks, QWidget* parent = nullptr);

} // namespace maintenance
