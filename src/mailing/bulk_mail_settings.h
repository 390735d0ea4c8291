#pragma once
// The bulk-mail print settings dialog (frm大宗郵件明細_設定): the Windows version, the
// label printer model and the kind of envelope printing, kept in the one row of 作業系統.

#include <QDialog>

class QButtonGroup;

namespace mailing {

class BulkMailSettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit BulkMailSettingsDialog(QWidget* parent = nullptr);

    void LoadPrintSettings();
    void SavePrintSettings();

protected:
    bool event(QEvent* e) override;

private:
    void colour(QButtonGroup* group, int clicked);

    bool FirstActivation = true;
    QButtonGroup* system_ = nullptr;
    QButtonGroup* printer_ = nullptr;
    QButtonGroup* envelope_ = nullptr;
};

} // namespace mailing
