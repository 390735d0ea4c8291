/*
 * Turns one print request into report layouts and hands them to the caller one after another. The
 * option number drives it: it picks the source whose rows must exist, the document title and the
 * layouts. RunTicketPrint ties these together as refill for option 0, row check, building, output,
 * and it returns false before a layout is built when no rows match. One shared context carries the
 * range, the letterhead and the warning list into each layout.
 */
#include "orders/work_ticket_print.h"

#include "core/selection.h"
#include "orders/paper_labels.h"
#include "orders/work_ticket_records.h"

namespace orders::tickets {

// A number outside the listed cases falls to the label source, although TicketLayouts builds
// nothing for it.
TicketSource SourceOfOption(int option) {
    switch (option) {
    case 0:
        return TicketSource::FullSheet;
    case 1:
    case 2:
    case 6:
    // Option 9 draws a full sheet with notes, yet its row check asks the half-sheet source.
    case 9:
        return TicketSource::HalfSheet;
    default:
        return TicketSource::Labels;
    }
}

QString TicketTitle(int option, const PrintRange& range) {
    QString title;
    switch (option) {
    case 3:
    case 4:
        title = QStringLiteral("紙品標示單");
        break;
    case 5:
    case 7:
        title = QStringLiteral("留版標示單");
        break;
    case 8:
        title = QStringLiteral("標示單");
        break;
    default:
        title = QStringLiteral("工作傳票");
    }
    return core::RangeTitle(title, range.from, range.to);
}

std::vector<std::unique_ptr<report::Report>> TicketLayouts(const TicketPrintRequest& request,
                                                           QStringList* warnings) {
    // Filled by position, so the order must follow the fields of TicketContext; two neighbouring
    // strings swapped here would still compile.
    TicketContext context{
        request.range,          request.phones, request.companyName, request.companyPhone, request.companyFax,
        request.halfSheetPaper, warnings};
    std::vector<std::unique_ptr<report::Report>> out;
    const auto paperLabel = [&](LabelRuns runs) {
        PaperLabelOptions o;
        o.finishedQuantity = request.finishedQuantity;
        o.runs = runs;
        o.useTypedName = request.singleOrder;
        o.typedName = request.paperLabelText;
        return std::make_unique<PaperLabel>(context, o);
    };
    switch (request.option) {
    case 0:
        out.push_back(std::make_unique<FullSheetTicket>(
            request.noDetail ? FullSheet::WithoutLines : FullSheet::WithLines, context));
        break;
    case 1:
        if (request.withRecords)
            out.push_back(std::make_unique<TicketWithRecords>(context));
        else
            out.push_back(std::make_unique<HalfSheetTicket>(HalfSheet::DotMatrix, context));
        break;
    case 2:
        out.push_back(std::make_unique<HalfSheetTicket>(HalfSheet::InkJet, context));
        break;
    case 3:
    case 8:
        out.push_back(paperLabel(LabelRuns::WholeJob));
        if (request.option == 8)
            out.push_back(std::make_unique<PlateLabel>(PlateLabelKind::FullPage, context, false));
        break;
    case 4:
        out.push_back(paperLabel(LabelRuns::PerForm));
        break;
    case 5:
        out.push_back(std::make_unique<PlateLabel>(request.largePlateFont ? PlateLabelKind::Large
                                                                          : PlateLabelKind::Small,
                                                   context, request.dotMatrix));
        break;
    case 6:
        out.push_back(std::make_unique<HalfSheetTicket>(HalfSheet::DotMatrixStock, context));
        break;
    case 7:
        out.push_back(std::make_unique<PlateLabel>(PlateLabelKind::FullPage, context, false));
        break;
    case 9:
        out.push_back(std::make_unique<FullSheetTicket>(FullSheet::WithNotes, context));
        break;
    default:
        break;
    }
    return out;
}

bool RunTicketPrint(const TicketPrintRequest& request, const std::function<void(report::Report&)>& out,
                    QStringList* warnings) {
    // The refill comes before the row check, so the check and the layouts run after this range's
    // lines are written.
    if (request.option == 0) FillOrderDetailReport(request.range, DetailRows::TenPerOrder);
    if (!HasTicketRows(SourceOfOption(request.option), request.range)) return false;
    // The layouts are all built before the first is handed out, and they are destroyed when the
    // loop ends, so `out` must finish with its reference before it returns.
    for (auto& layout : TicketLayouts(request, warnings))
        out(*layout);
    return true;
}

} // namespace orders::tickets
