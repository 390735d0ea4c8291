#pragma once
// The small modal dialogs other windows open: copy record (frm複製資料), quick order
// search (frm速查) and date entry (frm日期). They talk with their opener through
// app::state().CopyDialog (CopySourceKind, CopySourceKey, CopyConfirmed, PickedDate,
// QuickLookupResult), which the opener sets before and reads after.

#include <QDialog>
#include <functional>

class QCalendarWidget;
class QLabel;
class QLineEdit;

namespace ui {

class CopyRecordDialog : public QDialog {
    Q_OBJECT
public:
    explicit CopyRecordDialog(QWidget* parent = nullptr);
    void confirm(); // 確 定
    void cancel();  // 取 消

protected:
    void showEvent(QShowEvent* e) override;

private:
    QLabel *numberLabel_, *dateLabel_;
    QLineEdit *number_, *date_;
    bool activated_ = false;
};

// Whether an order of exactly that number exists: the orders store's question, handed in by
// the opener (orders::OrderNumberExists); a db::Error it throws is shown, nothing is found.
using OrderExistsFn = std::function<bool(const QString& orderNo)>;

class QuickSearchDialog : public QDialog {
    Q_OBJECT
public:
    QuickSearchDialog(QWidget* parent, OrderExistsFn exists);
    void confirm();
    void cancel();

private:
    QLineEdit* number_;
    OrderExistsFn exists_;
};

class DateDialog : public QDialog {
    Q_OBJECT
public:
    explicit DateDialog(QWidget* parent = nullptr);
    QCalendarWidget* calendar() const { return calendar_; }
    void confirm();
    void cancel();

private:
    QLineEdit* date_;
    QCalendarWidget* calendar_;
};

// Opens the dialog modally over `parent`, with the handover values already set.
void showCopyDialog(QWidget* parent);
void showQuickSearch(QWidget* parent, OrderExistsFn exists);
void showDateDialog(QWidget* parent);

} // namespace ui
