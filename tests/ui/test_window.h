/*
 * Records live in the map `table`, keyed by bank code, and the overridden hooks read, check,
 * write, remove and query them there. The database holds the codes alone: writeRecord() and
 * removeRecord() change the map and then call syncCodes(), and a test that alters the map itself
 * has to call it too. The case's database must be open, with its bank table in place, before a
 * window is made.
 */
#pragma once
// A small master window on the frame, over an in-memory table, for the frame's tests. Its codes are
// kept in the bank table of the case's database as well: the frame's moves follow the database.

#include "db/db.h"
#include "ui/fields.h"
#include "ui/record_window.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QMap>

class BankTestWindow : public ui::RecordWindow {
public:
    struct Row {
        QString name, account;
    };
    QMap<QString, Row> table;
    // `reads` counts failed lookups as well as found ones.
    int reads = 0, activations = 0;
    bool failWrites = false, duplicateOnWrite = false;
    QLineEdit *code, *name, *account;

    explicit BankTestWindow(QMap<QString, Row> rows = {})
        : RecordWindow(QStringLiteral("frm銀行基本資料"), QStringLiteral("銀行基本資料")),
          table(std::move(rows)) {
        auto* form = new QFormLayout(recordPage());
        code = field("txt銀行代號", "銀行代號:", form);
        name = field("txt銀行名稱", "銀行名稱:", form);
        account = field("txt帳號", "帳　　號:", form);
        ui::setBoxLength(code, 4);
        ui::upperKeys(code);
        setKeyField(code, QStringLiteral("銀行代號"));
        // Names the table and column that syncCodes() fills; the two must stay the same.
        setRecordOrder({QStringLiteral("銀行資料"), QStringLiteral("銀行代號")});
        syncCodes();
        setFirstField(name);
        queryPanel()->setConditions({{QStringLiteral("銀行代號"), 4}, {QStringLiteral("銀行名稱"), 50}});
    }

    // The table's codes written to the database, as the frame's moves read them.
    void syncCodes() {
        // Emptied and written anew, so codes removed or renamed in the map leave no row behind.
        db::exec(QStringLiteral(R"(DELETE FROM "銀行資料")"));
        for (const QString& c : table.keys())
            db::exec(QStringLiteral(R"(INSERT INTO "銀行資料" ("銀行代號") VALUES (?))"), {c});
    }

protected:
    bool readRecord(const QString& c) override {
        ++reads;
        // An unknown code leaves the boxes as they were.
        if (!table.contains(c)) return false;
        code->setText(c);
        name->setText(table[c].name);
        account->setText(table[c].account);
        return true;
    }
    QString NewCode() override {
        if (table.isEmpty()) return QStringLiteral("0001");
        // The map is sorted, so the last key is the highest: 0009 gives 0010. This counts on codes
        // of digits padded to four.
        return QStringLiteral("%1").arg(table.lastKey().toInt() + 1, 4, 10, QLatin1Char('0'));
    }
    bool checkRecord() override {
        if (code->text().trimmed().isEmpty() || name->text().trimmed().isEmpty()) {
            ui::error(QStringLiteral("「銀行代號」、「銀行名稱」欄位不可為空白!"));
            return false;
        }
        return true;
    }
    void writeRecord(const QString& oldCode) override {
        if (failWrites) throw db::Error(QStringLiteral("磁碟已滿"));
        const QString c = code->text().trimmed();
        // An empty `oldCode` means a new record. Saving 0001 under its own code passes; renaming
        // it to an existing 0002 is refused.
        if ((oldCode.isEmpty() || c != oldCode) && table.contains(c))
            throw db::Error(QStringLiteral("寫入失敗"),
                            QStringLiteral("UNIQUE constraint failed: 銀行資料.銀行代號"),
                            QStringLiteral("2067"));
        // Otherwise a renamed record would remain under both codes.
        if (!oldCode.isEmpty()) table.remove(oldCode);
        table[c] = {name->text().trimmed(), account->text().trimmed()};
        syncCodes();
    }
    void removeRecord(const QString& c) override {
        table.remove(c);
        syncCodes();
    }
    QuerySpec BuildQuery() override {
        const int option = queryPanel()->condition();
        const QString text = queryPanel()->conditionText();
        // Option and text are copied now, but the map is read when the query runs, so the window
        // must outlive it. An empty text matches every row.
        return {[this, option, text] {
                    db::ListRows r{{"銀行代號", "銀行名稱", "帳號", "H銀行代號"}, {}};
                    for (auto it = table.begin(); it != table.end(); ++it)
                        if ((option == 0 ? it.key() : it->name).contains(text))
                            r.rows << QVariantList{it.key(), it->name, it->account, it.key()};
                    return r;
                },
                {1400, 5000, 3500, 0}};
    }
    void firstActivation() override {
        ++activations;
        RecordWindow::firstActivation();
    }

private:
    QLineEdit* field(const char* objName, const char* caption, QFormLayout* form) {
        auto* e = new QLineEdit(recordPage());
        e->setObjectName(QString::fromUtf8(objName));
        form->addRow(QString::fromUtf8(caption), e);
        return e;
    }
};
