#pragma once
// The lookup protocol. A caller sets the request in app::state().Lookup
// (LookupSearchText, DetailLookupKey, OrderPartnerText, PickedKeys), shows a lookup
// modally and reads the result: FoundRow for a single pick (element 0 empty when
// nothing was chosen), PickedRows with DialogConfirmed for a multi-select pick.
// Every lookup window is a LookupDef; LookupDialog is the one window that runs them,
// on the kit's lookup base.

#include "db/list_rows.h"
#include "ui/lookup_dialog.h"

#include <QDialog>
#include <QStringList>
#include <QVector>
#include <functional>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QFrame;
class QLabel;

namespace ui {
class ListGrid;
}

namespace lookups {

struct LookupDef {
    QString name; // objectName of the window
    QString caption;
    int width = 5685, height = 6660; // client area, twips
    QVector<int> widths;             // column widths, twips; 0 hides
    int rightAligned = -1;           // a column aligned right, or -1
    QString errorTitle;
    bool doubleClickPicks = true;
    bool multi = false; // marks rows in column 0; the right button confirms
    QString noMarkWarning;
    // Callers beside which the window is not placed: it goes beside the window behind them.
    QStringList passedOver;
    // Fixed placement from the caller's top left (twips), instead of the rule beside it.
    bool fixedOffset = false;

    // The filter row along the top: none, with a "篩選" button, or with a "確定" button.
    enum class Filter { None, Filter, Confirm } filter = Filter::None;
    QString filterLabel;
    QStringList sources; // option buttons of opt來源
    int initialSource = 0;
    bool filterFromRequest = false; // the box starts with LookupSearchText
    bool sourceRunsRequest = false; // a source click runs LookupSearchText, not the box
    bool trimFilter = false;        // the button runs the trimmed box text
    bool focusGridAfterFill = false;
    QString busyStatus; // status text while the grid fills

    // The window's query (FillLookupGrid): text and the chosen source.
    std::function<db::ListRows(const QString& text, int source)> fill;
    // The code master whose rows it lists, column 0 their code ("客戶資料"); one for each
    // source where the sources list several. None for the lists of phrases, banks and prices.
    QStringList masters;
};

class LookupDialog : public ui::LookupDialog {
    Q_OBJECT
public:
    // Loads the window: erases the result, colours the grid, places it beside `caller`.
    LookupDialog(const LookupDef& def, QWidget* caller = nullptr);

    using ui::LookupDialog::grid;
    // Runs the window's query with the text and fills the grid; a failure shows its box.
    void FillLookupGrid(const QString& text);
    // Hands the marked rows back (multi-select windows).
    void ConfirmPicks();
    // The code master of the rows shown (of the chosen source); empty when none.
    QString listedMaster() const;
    bool multiSelect() const { return def_.multi; }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void pickCurrentRow();
    void toggleMark(int row);
    void runFilterBox();
    int source() const;

    LookupDef def_;
    bool firstActivation_ = true;
    QFrame* panel_ = nullptr;
    ui::ListGrid* grid_ = nullptr; // the base's grid, placed on the panel
    QStatusBar* status_ = nullptr;
    QLineEdit* filterBox_ = nullptr;
    QPushButton* filterButton_ = nullptr;
    QVector<QRadioButton*> sourceButtons_;
};

// Shows the lookup modally beside `caller`; the result is in app::state().Lookup.
void showLookup(const LookupDef& def, QWidget* caller);

// Element 0 of FoundRow, trimmed: empty when nothing was chosen.
QString foundCode();
// Element i of FoundRow, trimmed.
QString foundElement(int i);

// Where a window of `size` goes beside `reference` (both outer geometry), within `screen`.
QPoint placeBeside(const QRect& reference, const QSize& size, const QRect& screen);

} // namespace lookups
