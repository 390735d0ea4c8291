#pragma once
// The half-sheet paper setting as the report engine sees it: the stored code is
// a printer paper number (印表機設定.半張紙, SystemSettings.HalfSheetPaper).

#include "report/report.h"

#include <QString>
#include <vector>

namespace admin {

struct PaperChoice {
    int number;
    QString name;
};
// The papers the report engine lays out, offered by the half-sheet setting.
const std::vector<PaperChoice>& HalfSheetPaperChoices();

// Sets `page` to the stored half-sheet paper. False, with `page` unchanged, when
// no paper is set or the code is no paper the engine knows.
bool ApplyHalfSheetPaper(report::PageSetup& page, const QString& code);

} // namespace admin
