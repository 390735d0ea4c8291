/*
 * Asks for a file name with Qt's own dialog and writes the date column itself. Opening and saving
 * share one routine, a flag choosing between them, and a proxy model over the dialog's file list
 * replaces the text of the dates.
 */
#include "ui/file_dialogs.h"
#include "ui/modal.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>

namespace ui {

namespace {

// The dialog's file list with its date column written by the program.
class TaiwanFileDates : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override {
        // Column 3 of QFileSystemModel is the modification date. The index belongs to the proxy,
        // so it is mapped to the source before the file model is asked.
        if (role == Qt::DisplayRole && index.column() == 3)
            if (auto* files = qobject_cast<QFileSystemModel*>(sourceModel()))
                return FileDialogDateTime(files->lastModified(mapToSource(index)));
        return QIdentityProxyModel::data(index, role);
    }
};

QString ask(QWidget* parent, const QString& caption, const QString& start, const QString& filter, bool save) {
    QFileDialog d(parent, caption, QString(), filter);
    d.setOption(QFileDialog::DontUseNativeDialog); // a platform's own dialog would speak its locale
    // Has to follow the option above, since Qt ignores a proxy model on a native dialog. The
    // dialog owns the proxy and deletes it.
    d.setProxyModel(new TaiwanFileDates(&d));
    d.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!start.isEmpty()) {
        const QFileInfo at(start);
        // A path that is no existing folder is split: for D:/out/a.txt the dialog opens D:/out
        // with a.txt filled in, whether or not the file exists.
        if (at.isDir()) {
            d.setDirectory(at.absoluteFilePath());
        } else {
            d.setDirectory(at.absolutePath());
            d.selectFile(at.fileName());
        }
    }
    if (ui::runModal(d) != QDialog::Accepted) return {};
    return d.selectedFiles().value(0);
}

} // namespace

QString FileDialogDateTime(const QDateTime& t) {
    if (!t.isValid()) return {};
    // With AP in the pattern hh counts to twelve, so 21:08 becomes 下午 09:08.
    return QLocale(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::Taiwan)
        .toString(t, QStringLiteral("yyyy/MM/dd AP hh:mm"));
}

QString askOpenFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) {
    return ask(parent, caption, dir, filter, false);
}

QString askSaveFileName(QWidget* parent, const QString& caption, const QString& proposed,
                        const QString& filter) {
    return ask(parent, caption, proposed, filter, true);
}

} // namespace ui
