#pragma once
// The papers the half-sheet paper setting (印表機設定.半張紙, SystemSettings.HalfSheetPaper)
// offers: printer paper numbers the report engine knows. The engine applies the setting
// itself (report::PageSetup::setHalfSheet).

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

} // namespace admin
