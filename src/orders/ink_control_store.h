#pragma once
// Ink-control plates of an order (訂單墨控) and the copying of a plate's files
// between this station's ink-control folder and a removable medium.
// No widgets: questions and progress go through the caller's callbacks.

#include "orders/order_guard.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace orders {

// This station's folders, from [ink_control] in zanthe.ini: folder (default
// 墨控 in the home folder) and media (default /media/floppy).
struct InkFolders {
    QString folder, media;
};
InkFolders InkFoldersFrom(const QString& iniPath);

// Why a plate number cannot name its folder; empty when it can. A plate is
// used as one folder name only: empty, ".", "..", separators, control
// characters and more than 100 Big5 bytes are refused.
QString PlateNameProblem(const QString& plate);

// One plate row: 版號 and 最後異動日期.
using InkPlate = QStringList;
QVector<InkPlate> LoadInkPlates(const QString& orderNo);
// The stored order's plates, taken with the load for the save to compare.
OrderSnapshot InkPlatesAsLoaded(const QString& orderNo);
// The order's plates replaced by `plates`, numbered 序 1, 2, 3 … in one
// transaction, after the stored plates are compared with `asLoaded`
// (db::StaleRecord when another station changed them).
void SaveInkPlates(const QString& orderNo, const QVector<InkPlate>& plates,
                   const OrderSnapshot* asLoaded = nullptr);

// The files an export of the plate copies: every file directly in a sub-folder
// of `folder` whose name contains the plate, ignoring letter case.
QStringList ExportSources(const QString& folder, const QString& plate);

// A copy of files, each written under a temporary name and renamed in.
struct CopyHooks {
    std::function<bool(const QString& target)> overwrite; // the target exists: replace it?
    std::function<bool(int done, int total)> progress;    // false: the user cancelled
};
enum class CopyResult { Done, Cancelled, Failed };
CopyResult CopyFiles(const QVector<QPair<QString, QString>>& sourceAndTarget, const CopyHooks& hooks,
                     QString* error);

} // namespace orders
