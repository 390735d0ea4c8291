#pragma once
// The phrase master 片語基本資料: a master window whose category list proposes
// the next code of the chosen category, and whose query lists by category.

#include "masters/master_window.h"

class QComboBox;

namespace masters {

class PhraseWindow : public MasterWindow {
    Q_OBJECT
public:
    explicit PhraseWindow(QWidget* parent = nullptr);

    QString LastCategory; // category of the last phrase saved here

    QComboBox* categoryList() const { return category_; }
    QComboBox* queryCategoryList() const { return queryCategory_; }

protected:
    bool readRecord(const QString& code) override;
    QString NewCode() override { return {}; } // the category's choice proposes it
    void newRecordDefaults() override;
    void writeRecord(const QString& oldCode) override;
    QuerySpec BuildQuery() override;
    void firstActivation() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void fillCategories();
    void categoryChosen();
    void showConditionInput(int condition);

    QComboBox* category_;
    QComboBox* queryCategory_;
};

QWidget* createPhraseWindow();

} // namespace masters
