#include "admin/half_sheet_paper.h"

namespace admin {

const std::vector<PaperChoice>& HalfSheetPaperChoices() {
    static const std::vector<PaperChoice> papers{
        {report::A5, QStringLiteral("A5 148 x 210 mm")},
        {report::B5, QStringLiteral("B5 182 x 257 mm")},
        {report::A4, QStringLiteral("A4 210 x 297 mm")},
        {report::B4, QStringLiteral("B4 257 x 364 mm")},
        {report::A3, QStringLiteral("A3 297 x 420 mm")},
        {report::Letter, QStringLiteral("Letter 8.5 x 11 in")},
        {report::Legal, QStringLiteral("Legal 8.5 x 14 in")},
    };
    return papers;
}

} // namespace admin
