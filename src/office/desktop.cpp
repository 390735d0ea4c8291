/*
 * Opens documents and mail drafts through QDesktopServices and copies files into a folder.
 * copyFiles holds the copying loop and shows no window: it asks and reports through two callbacks,
 * which copyFilesWithDialog supplies with a message box and a progress dialog. A refused folder, a
 * cancelled copy or a write error comes back as text in CopyResult.
 */
#include "office/desktop.h"

#include "core/whole_file.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QUrl>

namespace office {

bool openDocument(const QString& path) {
    // exists() also accepts a folder, so a folder path is passed on to the desktop too.
    if (!QFileInfo::exists(path)) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

QString mailDraftUrl(const QString& recipient, const QString& subject, const QString& body, const QString& cc,
                     const QString& bcc, const QString& attachment) {
    // Percent-encoding yields plain ASCII, so fromLatin1 loses nothing. `keep` lists characters
    // left as they are: addresses keep their "@".
    auto enc = [](const QString& s, const QByteArray& keep = {}) {
        return QString::fromLatin1(QUrl::toPercentEncoding(s, keep));
    };
    QString params;
    if (!subject.isEmpty()) params += QStringLiteral("&Subject=") + enc(subject);
    if (!body.isEmpty()) params += QStringLiteral("&Body=") + enc(body);
    if (!cc.isEmpty()) params += QStringLiteral("&CC=") + enc(cc, "@");
    if (!bcc.isEmpty()) params += QStringLiteral("&BCC=") + enc(bcc, "@");
    // The path gets two double quotes on each side, which arrive in the link as %22%22.
    if (!attachment.isEmpty())
        params +=
            QStringLiteral("&Attach=") + enc(QStringLiteral("\"\"") + attachment + QStringLiteral("\"\""));
    // Each part was added with a leading "&", whichever came first, and the first one now becomes
    // "?". A subject "A&B" alone gives "?Subject=A%26B".
    if (!params.isEmpty()) params[0] = u'?';
    return QStringLiteral("mailto:") + enc(recipient, "@") + params;
}

void OpenMailDraft(QWidget*, const QString& recipient, const QString& subject, const QString& body,
                   const QString& cc, const QString& bcc, const QString& attachment) {
    // The text is already encoded, so it is parsed as such; encoding it again would turn each "%"
    // into "%25".
    QDesktopServices::openUrl(QUrl::fromEncoded(
        mailDraftUrl(recipient, subject, body, cc, bcc, attachment).toLatin1(), QUrl::StrictMode));
}

QString defaultFolder() {
    // Qt may return an empty path or a folder that was never made, hence both tests below.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && folderExists(documents) ? documents : QDir::homePath();
}

bool fileExists(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

bool folderExists(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && info.isDir();
}

CopyResult copyFiles(const QStringList& sources, const QString& targetFolder,
                     const std::function<bool(const QString& target)>& overwrite,
                     const std::function<bool(qint64 done, qint64 total)>& progress) {
    CopyResult result;
    if (!folderExists(targetFolder)) {
        result.error = QStringLiteral("資料夾不存在：%1").arg(targetFolder);
        return result;
    }
    // Sizes are added up first so that progress has a fixed total. QFileInfo gives 0 for a file
    // that is missing.
    qint64 total = 0, done = 0;
    for (const QString& s : sources)
        total += QFileInfo(s).size();
    for (const QString& source : sources) {
        // Only the file name is kept, so two sources of the same name from different folders share
        // a target, and the second meets the overwrite question.
        const QString target = QDir(targetFolder).filePath(QFileInfo(source).fileName());
        // A file already in the target folder is its own target; it is skipped before the user
        // could be asked to overwrite it with itself.
        if (QFileInfo(source).absoluteFilePath() == QFileInfo(target).absoluteFilePath()) {
            ++result.skipped;
            continue;
        }
        // Without an overwrite callback, existing targets are skipped. Their bytes still count as
        // done, so the bar moves on.
        if (QFileInfo::exists(target) && !(overwrite && overwrite(target))) {
            ++result.skipped;
            done += QFileInfo(source).size();
            continue;
        }
        try {
            // `copied` counts within the current file, so the bytes of earlier files are added:
            // after a 100-byte file, 40 bytes into the next gives 140.
            const qint64 before = done;
            if (!core::CopyWholeFile(source, target, [&](qint64 copied) {
                    done = before + copied;
                    return !progress || progress(done, total);
                })) {
                // Files finished before the cancel stay in the folder and remain counted in
                // `copied`.
                result.error = QStringLiteral("已取消");
                return result;
            }
        } catch (const core::FileWriteError& e) {
            result.error = e.message();
            return result;
        }
        ++result.copied;
    }
    // Brings the bar to its end even if some bytes were not counted, as with a file that was its
    // own target. The answer is ignored because nothing is left to stop.
    if (progress) progress(total, total);
    return result;
}

CopyResult copyFilesWithDialog(const QStringList& sources, const QString& targetFolder, QWidget* parent) {
    // The dialog counts in int while sizes are qint64, so progress is scaled to thousandths.
    QProgressDialog dialog(QStringLiteral("複製檔案…"), QStringLiteral("取消"), 0, 1000, parent);
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setMinimumDuration(300);
    return copyFiles(
        sources, targetFolder,
        [&](const QString& target) {
            return QMessageBox::question(
                       parent, QStringLiteral("詢問"),
                       QStringLiteral("%1 已存在，是否覆蓋？").arg(QFileInfo(target).fileName())) ==
                   QMessageBox::Yes;
        },
        [&](qint64 done, qint64 total) {
            // 512 of 2048 bytes gives 250. A total of 0, as with empty files, shows a full bar
            // instead of dividing by zero. For a modal dialog setValue also processes events,
            // which lets a click on the cancel button reach wasCanceled().
            dialog.setValue(total > 0 ? int(done * 1000 / total) : 1000);
            return !dialog.wasCanceled();
        });
}

} // namespace office
