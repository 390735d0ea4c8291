#pragma once
// What the tests of leaving a record share: the ways a clerk leaves one (Esc, the close box as the
// window system sends it, 離開, the move keys, 查詢 and a pick, 新增, 修改), a change typed into a
// field of the record and found there again, and the field whose change a save stores.

#include "asked_entries.h"
#include "editable_records.h"
#include "record_changes.h"
#include "record_window_case.h"
#include "scripted_messages.h"
#include "ui/list_grid.h"
#include "window_walk.h"

#include <QListWidget>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QWindow>

namespace leaving {

using namespace walk;
using namespace changes;

inline const QString kUpdateQuestion = QStringLiteral("確定更新此筆資料?");

// Answers the boxes that come meanwhile: the questions in `no` No, every other Yes; keeps what
// they all said.
struct Answering {
    QStringList said, no;
    ui::MessageHandler before;
    explicit Answering(QStringList answeredNo) : no(std::move(answeredNo)) {
        before = ui::setMessageHandler([this](const ui::Message& m) {
            said << m.text;
            return !no.contains(m.text);
        });
    }
    ~Answering() { ui::setMessageHandler(before); }
    Answering(const Answering&) = delete;
    Answering& operator=(const Answering&) = delete;
};

// The list a query page shows, with a row to pick, or nullptr.
inline ui::ListGrid* shownList(QWidget* w) {
    for (ui::ListGrid* g : w->findChildren<ui::ListGrid*>())
        if (g->isVisible() && g->rowCount() > 0) return g;
    return nullptr;
}

// The shown and enabled key of the name (看此資料, 查詢條件, 確定), or nullptr.
inline QPushButton* shownKey(QWidget* w, const QString& name) {
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->isVisible() && b->isEnabled() && b->objectName() == name) return b;
    return nullptr;
}

// A query that listed nothing asked again as a clerk widens it: 查詢條件, its date range from the
// year 100 to 199, 確定. The list it then shows, or nullptr.
inline ui::ListGrid* widenedQuery(QWidget* w) {
    QPushButton* conditions = shownKey(w, QStringLiteral("scmd查詢條件"));
    if (!conditions) return nullptr;
    QTest::mouseClick(conditions, Qt::LeftButton);
    settle();
    static const QRegularExpression date(QStringLiteral("^1\\d\\d-?\\d\\d-?\\d\\d$"));
    QList<QLineEdit*> dates;
    for (QLineEdit* e : w->findChildren<QLineEdit*>())
        if (e->isVisible() && e->objectName().startsWith(QStringLiteral("txt查詢內容")) &&
            date.match(e->text()).hasMatch())
            dates << e;
    std::sort(dates.begin(), dates.end(), [](QLineEdit* a, QLineEdit* b) { return a->text() < b->text(); });
    // Each in the form the box shows (1150101, 115-01-01).
    const auto put = [](QLineEdit* e, const QString& d) {
        e->setText(e->text().contains(u'-') ? d.left(3) + u'-' + d.mid(3, 2) + u'-' + d.mid(5) : d);
    };
    if (!dates.isEmpty()) put(dates.first(), QStringLiteral("1000101"));
    if (dates.size() > 1) put(dates.last(), QStringLiteral("1991231"));
    QPushButton* ok = shownKey(w, QStringLiteral("scmd確定"));
    if (!ok) return nullptr;
    QTest::mouseClick(ok, Qt::LeftButton);
    settle();
    return shownList(w);
}

// Whether a sheet grid of the window keeps an Esc: a cell in edit, or an in-cell list shown.
inline bool sheetKeepsEsc(QWidget* w) {
    for (ui::SheetGrid* g : w->findChildren<ui::SheetGrid*>())
        if (g->isEditing() || (g->dropDown() && g->dropDown()->isVisible())) return true;
    return false;
}

// Names the record a window shows: its key as the key box shows it, else all it shows.
inline QString shownRecord(ui::RecordWindow* w) {
    QLineEdit* key = w->keyField();
    return key && key->isVisible() && !key->text().trimmed().isEmpty() ? key->text().trimmed()
                                                                       : ui::fieldsSnapshot(w->recordPage());
}

class LeavingCase : public RecordWindowCase {
protected:
    using Field = changes::Field;
    using StoredRows = walk::StoredRows;

    // What each window's walk learnt, kept for the window's other rows: the field whose change its
    // save stores, and why a window has no record to leave.
    static inline QMap<QString, Field> storing_;
    static inline QMap<QString, QString> notARecord_;

    // Presses a key as a clerk does, on the field the clerk is in.
    void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* at = focusIn(w);
        QTest::keyClick(at ? at : w.data(), key, mods);
        settle();
    }

    // The window opened on its first record, as a record window with a save key; why not, where it
    // is none (a failure where it does not open).
    QString openOnARecord() {
        if (notARecord_.contains(name)) return notARecord_.value(name);
        try {
            editable::seedFor(name);
        } catch (const db::Error& e) {
            QTest::qFail(qPrintable(QStringLiteral("no record to change: ") + e.text()), __FILE__, __LINE__);
            return {};
        }
        if (const QString skip = open(QString()); !skip.isEmpty()) {
            if (skip != u"closes itself once shown") {
                QTest::qFail(qPrintable(QStringLiteral("not opened: ") + skip), __FILE__, __LINE__);
                return {};
            }
            notARecord_.insert(name, QStringLiteral("a run: no record to leave"));
        } else if (!record()) {
            notARecord_.insert(name, QStringLiteral("not a record window"));
        } else if (!hasFrameSaveKey(w)) {
            notARecord_.insert(name, QStringLiteral("nothing to save: no save key"));
        }
        if (notARecord_.contains(name)) return notARecord_.value(name);
        if (const QString skip = open(QStringLiteral("edit")); !skip.isEmpty())
            QTest::qFail(qPrintable(QStringLiteral("no stored record to open: ") + skip), __FILE__, __LINE__);
        return {};
    }

    // Two records to move over, a second one saved as asked where the window holds one; why not.
    // With `alone`, a window of one record and no page for a new one is moved over as it is, and
    // `alone` says so.
    QString twoRecords(ScriptedMessages& messages, bool* alone = nullptr) {
        for (const char* key : {"first", "previous", "next", "last"})
            if (!record()->button(QString::fromUtf8(key)) ||
                !record()->button(QString::fromUtf8(key))->isEnabled())
                return QStringLiteral("no move key %1 on its records").arg(QString::fromUtf8(key));
        press(Qt::Key_Home, Qt::ControlModifier);
        const QString first = shownRecord(record());
        press(Qt::Key_PageDown);
        if (shownRecord(record()) != first) return {};
        editable::roomForNew(name);
        const QMap<QString, QString> held = asked::fieldsShown(w);
        QAction* add = record()->button(QStringLiteral("add"));
        if (!add || !add->isEnabled()) {
            if (!alone) return QStringLiteral("one record only, and no page for a new one");
            *alone = true;
            return {};
        }
        if (const QString skip = open(QStringLiteral("add")); !skip.isEmpty() || record()->Mode != u"新增") {
            QTest::qFail(qPrintable(QStringLiteral("the page for a second record did not open: ") + skip),
                         __FILE__, __LINE__);
            return {};
        }
        QStringList typed;
        const asked::Saved saved = asked::saveAsAsked(
            w, [&] { return asked::pressSave(w, messages); }, held, typed);
        if (!saved.pressed || saved.refused)
            QTest::qFail(qPrintable(QStringLiteral("a second record not saved with what it asks for: ") +
                                    typed.join(u';') + u' ' + saved.said.join(u'|')),
                         __FILE__, __LINE__);
        else
            reopen();
        return {};
    }

    // The field the change not stored went into (its box, found while it shows), and what it
    // showed then.
    Field changed_;
    QPointer<QWidget> changedBox_;
    QString changedText_;
    void changedIn(const Field& f) {
        changed_ = f;
        changedBox_ = f.grid.isEmpty() ? changes::boxOf(record(), f) : nullptr;
        changedText_ = changes::shownIn(record(), f);
    }
    // What the field of the change shows now, its page shown or not.
    QString changedShows() const {
        if (!changed_.grid.isEmpty()) {
            ui::SheetGrid* g = changes::gridOf(record(), changed_.grid);
            return g ? g->TextRC(changed_.row, changed_.col) : QString();
        }
        return changedBox_ ? walk::shownBy(changedBox_) : QStringLiteral("(the box is gone)");
    }

    void reopen() { QVERIFY(open(QStringLiteral("edit")).isEmpty()); }

    // The tables (and their columns) a record of the window keyed `code` is read from: first those
    // keyed by the key box's column, then any other holding that column, then those whose key holds
    // the code.
    QList<QPair<QString, QString>> tablesOfKey(const QString& code) {
        QLineEdit* key = record()->keyField();
        if (!key) return {};
        const QString column = key->objectName().mid(3);
        QList<QPair<QString, QString>> tables;
        const auto add = [&](const QString& table, const QString& keyColumn) {
            if (!tables.contains(qMakePair(table, keyColumn))) tables.append({table, keyColumn});
        };
        // The window's own table first, as its order names it.
        if (!record()->recordOrder().table.isEmpty()) add(record()->recordOrder().table, record()->recordOrder().key);
        for (const auto& [table, keyColumn] : db::registry().keyedTables())
            if (keyColumn == column) add(table, keyColumn);
        const StoredRows stored = storedRows();
        for (const QString& table : db::registry().tableNames())
            if (stored.value(table).columns.contains(column)) add(table, column);
        // A key box named otherwise than the column it shows (傳票單號 shows the voucher's ID); a key of
        // another type holds no such code.
        for (const auto& [table, keyColumn] : db::registry().keyedTables()) {
            try {
                if (db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                                   .arg(db::ident(table), db::ident(keyColumn)),
                               {code.trimmed()})
                        .toInt() > 0)
                    add(table, keyColumn);
            } catch (const db::Error&) {
            }
        }
        return tables;
    }

    // The rows of the record `code` deleted beneath the window, as another station deletes it: from
    // every table holding it in the key box's column; how many.
    int deleteBeneath(const QString& code) {
        if (code.trimmed().isEmpty()) return 0;
        int deleted = 0;
        for (const auto& [table, column] : tablesOfKey(code))
            deleted += qMax(
                0,
                db::exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(db::ident(table), db::ident(column)),
                         {code.trimmed()})
                    .numRowsAffected());
        return deleted;
    }

    // The record `from` keyed `to` in every table holding its key, as another program rekeys it.
    void rekey(const QString& from, const QString& to) {
        for (const auto& [table, column] : tablesOfKey(from))
            db::exec(
                QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(db::ident(table), db::ident(column)),
                {to, from});
    }

    // A copy of the record `from` stored beneath the window under the key `to`, as another station adds
    // one: the rows of every table holding the key that take another row so (a table keyed otherwise
    // keeps its rows). Whether the window's own table took it.
    bool copyBeneath(const QString& from, const QString& to) {
        bool took = false;
        for (const auto& [table, column] : tablesOfKey(from)) {
            QSqlQuery q = db::exec(
                QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(db::ident(table), db::ident(column)),
                {from});
            QList<QVariantList> rows;
            QStringList columns, marks;
            for (int i = 0; i < q.record().count(); ++i) {
                columns << db::ident(q.record().fieldName(i));
                marks << QStringLiteral("?");
            }
            const int at = q.record().indexOf(column);
            while (q.next()) {
                QVariantList values;
                for (int i = 0; i < columns.size(); ++i)
                    values << (i == at ? QVariant(to) : q.value(i));
                rows << values;
            }
            for (const QVariantList& values : std::as_const(rows)) {
                try {
                    db::exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                 .arg(db::ident(table), columns.join(QStringLiteral(", ")),
                                      marks.join(QStringLiteral(", "))),
                             values);
                    if (table == record()->recordOrder().table) took = true;
                } catch (const db::Error&) {
                    break; // keyed otherwise: its rows are another record's
                }
            }
        }
        return took;
    }

    // How a change typed into a field went at the save.
    enum class Saved { Stored, Refused, TookNone, NotStored };
    // A change `type` puts into a field (what it shows then, null when it took none), the save
    // `press` presses (none: the save key) and how it went.
    Saved savedChange(ScriptedMessages& msg, const std::function<QString()>& type,
                      const std::function<bool(QWidget*)>& press = {}) {
        const QString shown = type();
        if (shown.isNull()) return Saved::TookNone;
        const StoredRows before = walk::storedRows();
        const asked::Saved saved = asked::pressSave(w, msg, press);
        if (!saved.pressed || saved.refused || !w) return Saved::Refused;
        return changes::storedAmong(before, walk::storedRows(), shown) ? Saved::Stored : Saved::NotStored;
    }
    // The first of `fields` whose change `save` stores, tried first the one that stored for the
    // window before (`cache`), the window opened anew after each that did not; false when none
    // did, with how each went in `tried`.
    bool storeFirstOf(QList<Field> fields, QMap<QString, Field>& cache,
                      const std::function<Saved(const Field&)>& save, QMap<QString, Saved>& tried) {
        if (cache.contains(name)) fields.prepend(cache.value(name));
        for (const Field& f : std::as_const(fields)) {
            const Saved how = save(f);
            if (how == Saved::Stored) {
                cache.insert(name, f);
                return true;
            }
            tried.insert(f.id(), how);
            reopen();
            if (QTest::currentTestFailed()) return false;
        }
        return false;
    }

    // A change typed into a field whose change a save stores, and saved.
    QString saveAChange(ScriptedMessages& msg) {
        QMap<QString, Saved> tried;
        const auto save = [&](const Field& f) {
            return savedChange(msg, [&] {
                return typeChange(record(), f, QStringLiteral("1")) ? shownIn(record(), f) : QString();
            });
        };
        if (!storeFirstOf(fieldsOf(record()), storing_, save, tried) && !QTest::currentTestFailed())
            QTest::qFail(
                qPrintable(QStringLiteral("no change typed into a field of the record was stored: ") +
                           QStringList(tried.keys()).join(u' ')),
                __FILE__, __LINE__);
        return {};
    }

    // A change typed into a field of the record, left there: the field whose change a save
    // stores first, where the window's save is known; where no field takes one, a list's next choice.
    // `text` typed; the field `first` tried first, where one is named. A cell that kept an entry
    // it refused is left with Esc before the next field is tried.
    QString typeAChange(const QString& text = QStringLiteral("1"), const Field* first = nullptr) {
        QList<Field> fields = fieldsOf(record());
        if (storing_.contains(name)) fields.prepend(storing_.value(name));
        if (first) fields.prepend(*first);
        for (const Field& f : std::as_const(fields)) {
            if (typeChange(record(), f, text)) {
                changedIn(f);
                return {};
            }
            if (!f.grid.isEmpty()) abandonEdit(changes::gridOf(record(), f.grid));
        }
        if (QComboBox* list = changes::chooseNext(record(), first ? first->box : QString())) {
            changed_ = Field{nameOf(list)};
            changedBox_ = list;
            changedText_ = list->currentText();
            return {};
        }
        return QStringLiteral("no field of the record takes a change");
    }

    // Leaves by `way` (the drop question answered No, or Yes with `giveUp`; the others Yes); why not
    // where the window does not offer the way now. `said`: every box it showed.
    QString leave(const QString& way, QStringList& said, bool giveUp = false) {
        ui::RecordWindow* r = record();
        const auto on = [r](const char* key) {
            QAction* a = r->button(QString::fromUtf8(key));
            return a && a->isEnabled();
        };
        if ((way == u"Page Down" && !on("next")) || (way == u"Page Up" && !on("previous")) ||
            (way == u"新增" && !on("add")) || (way == u"修改" && !on("edit")) ||
            (way == u"查詢 and a pick" && !on("search")) || (way == u"Ctrl+Home" && !on("first")) ||
            (way == u"Ctrl+End" && !on("last")))
            return way + QStringLiteral(": its key is off here");
        Answering answers(giveUp ? QStringList{} : QStringList{kDropQuestion});
        if (!w->isActiveWindow()) w->activateWindow();
        QWidget* at = focusIn(w);
        if (!at) at = w.data();
        if (way == u"Esc") {
            // A cell in edit, or its in-cell list, takes the first Esc (the edit or the list ends);
            // the next is the window's.
            for (int i = 0; i < 2 && w && sheetKeepsEsc(w); ++i) {
                QTest::keyClick(focusIn(w) ? focusIn(w) : w.data(), Qt::Key_Escape);
                settle();
            }
            if (w) QTest::keyClick(focusIn(w) ? focusIn(w) : w.data(), Qt::Key_Escape);
        } else if (way == u"close box") {
            // The window system's close, as the title bar's close box sends it.
            if (QWindow* handle = w->windowHandle()) handle->close();
        } else if (way == u"離開") {
            r->button(QStringLiteral("exit"))->trigger();
        } else if (way == u"Page Down" || way == u"Page Up") {
            QTest::keyClick(at, way == u"Page Down" ? Qt::Key_PageDown : Qt::Key_PageUp);
        } else if (way == u"Ctrl+Home" || way == u"Ctrl+End") {
            QTest::keyClick(at, way == u"Ctrl+Home" ? Qt::Key_Home : Qt::Key_End, Qt::ControlModifier);
        } else if (way == u"新增") {
            QTest::keyClick(at, Qt::Key_F1);
        } else if (way == u"修改") {
            r->button(QStringLiteral("edit"))->trigger();
        } else {
            r->button(QStringLiteral("search"))->trigger();
            settle();
            ui::ListGrid* list = w ? shownList(w) : nullptr;
            if (w && !r->recordPage()->isVisible() && !list) list = widenedQuery(w);
            QPushButton* view = w ? shownKey(w, QStringLiteral("scmd看此資料")) : nullptr;
            if (w && r->recordPage()->isVisible()) {
                // The query did not open: the question it asked kept the record.
            } else if (!list || !view) {
                // The window holds its record: a query over every date lists it.
                QTest::qFail("查詢 lists no record to pick, even over every date", __FILE__, __LINE__);
            } else {
                list->setCurrentCell(0, 0);
                QTest::mouseClick(view, Qt::LeftButton);
            }
        }
        settle();
        said = answers.said;
        return {};
    }
};

} // namespace leaving
