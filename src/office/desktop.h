#pragma once
// Handing things to the desktop: documents, mail drafts, file copies.

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace office {

// Opens a file with the program the desktop associates with it. False when nothing opened it.
bool openDocument(const QString& path);

// "mailto:" text with the parts in this order: subject, body, copy, blind copy, attachment.
// Every part is percent-encoded, so a body holding "&" or "?" stays one body.
QString mailDraftUrl(const QString& recipient, const QString& subject, const QString& body,
                     const QString& cc = {}, const QString& bcc = {}, const QString& attachment = {});
// Opens a new mail in the user's mail program; reports nothing when none is set up.
void OpenMailDraft(QWidget* owner, const QString& recipient, const QString& subject, const QString& body,
                   const QString& cc = {}, const QString& bcc = {}, const QString& attachment = {});

// Where a save dialog starts: the documents folder when it exists, else the home folder.
// Creates nothing (a fresh account has no ~/Documents).
QString defaultFolder();

bool fileExists(const QString& path);
bool folderExists(const QString& path);

struct CopyResult {
    int copied = 0, skipped = 0;
    QString error; // empty when every file was copied or skipped by choice
};
// Copies files into a folder. `overwrite(target)` is asked for each file that exists already
// (false skips it); `progress(done, total)` gets bytes and may return false to stop.
// Each file is written under a temporary name and renamed in whole.
CopyResult copyFiles(const QStringList& sources, const QString& targetFolder,
                     const std::function<bool(const QString& target)>& overwrite,
                     const std::function<bool(qint64 done, qint64 total)>& progress = {});
// The same with a progress dialog and the question "…已存在，是否覆蓋？" in a message box.
CopyResult copyFilesWithDialog(const QStringList& sources, const QString& targetFolder, QWidget* parent);

} // namespace office
