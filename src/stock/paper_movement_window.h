#pragma once
// frm紙品入庫作業 and frm紙品出庫作業: one window over the paper kind fields, the
// receipt and issue differences taken from the movement. Saves and deletes go
// through the movement store, which moves the stock of the kinds.

#include "masters/master_window.h"
#include "stock/paper_movement_store.h"

namespace stock {

class PaperKindFields;

class PaperMovementWindow : public masters::MasterWindow {
    Q_OBJECT
public:
    explicit PaperMovementWindow(Movement m, QWidget* parent = nullptr);
    Movement movement() const { return m_; }

protected:
    bool readRecord(const QString& code) override;
    QString NewCode() override { return {}; } // numbered when saved
    void newRecordDefaults() override;
    bool checkRecord() override;
    void writeRecord(const QString& oldCode) override;
    void removeRecord(const QString& code) override;
    QuerySpec BuildQuery() override;
    void firstActivation() override;
    void afterAddSaved() override;

private:
    PaperMovement onPage() const;
    void showRefusal(const masters::Refusal& r);
    void lockOrderFields(bool forOrder);

    Movement m_;
    PaperKindFields* kind_;
};

QWidget* createPaperReceiptWindow();
QWidget* createPaperIssueWindow();

} // namespace stock
