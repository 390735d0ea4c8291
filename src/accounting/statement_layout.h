#pragma once
// What the statement layouts share: their control tables in both spacings, and the
// months of their headings.

#include "report/format.h"
#include "report/report.h"

#include <vector>

namespace accounting {

// A control whose top and height differ between the spacings: [0] normal, [1] reduced.
struct Placed {
    const char* section;
    const char* name;
    report::Kind kind;
    int left, top[2], width, height[2];
    const char* font = "";
    report::Align align = report::Left;
    const char* bind = "";
    const char* format = "";
    unsigned flags = 0;
    int weight = 1;
};

template <size_t N> std::vector<report::ControlDef> placed(const Placed (&table)[N], bool reduced) {
    const int v = reduced ? 1 : 0;
    std::vector<report::ControlDef> out;
    out.reserve(N);
    for (const Placed& p : table)
        out.push_back({p.section, p.name, p.kind, p.left, p.top[v], p.width, p.height[v], p.font, p.align,
                       p.bind, p.format, p.weight, p.flags});
    return out;
}

// A heading month as "###/##"; an open end stays empty.
inline QString headingMonth(const QString& month) {
    return month.isEmpty() ? QString() : report::formatValue(month, QStringLiteral("###/##"));
}

} // namespace accounting
