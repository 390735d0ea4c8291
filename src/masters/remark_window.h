#pragma once
// The one-row default windows: 表尾備註預設 (three footer remark lines) and
// 備註預設值 (the default quotation remark). Both show the stored row at the
// first activation and save it with "save" or F8; Esc and "exit" close at once.

#include <QMainWindow>
#include <functional>


namespace masters {

struct RemarkWindowDef {
    QString objectName, caption;
    QString label;          // "備　　註:"
    QStringList boxes;      // txt備註1 … or txt備註
    bool multiLine = false; // one large box
    int maxLength = 0;      // of each one-line box
    QString loadErrorTitle; // 顯示資料錯誤
    std::function<QStringList()> load;
    std::function<void(const QStringList&)> save;
};

const RemarkWindowDef& FooterRemarkWindow();
const RemarkWindowDef& DefaultRemarkWindow();

class RemarkWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit RemarkWindow(const RemarkWindowDef& def, QWidget* parent = nullptr);

    void LoadRemarks();
    void SaveRemarks();
    QStringList texts() const;

private:
    void setTexts(const QStringList& texts);

    const RemarkWindowDef& def_;
    QList<QWidget*> boxes_;
};

QWidget* createFooterRemarkWindow();
QWidget* createDefaultRemarkWindow();

} // namespace masters
