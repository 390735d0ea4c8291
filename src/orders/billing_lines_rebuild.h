#pragma once
// The billing lines 請款明細表 made anew from the orders, their printing work,
// extra charges and charge items (the accounts rebuild).

#include <functional>

namespace orders {

// Replaces every billing line inside the caller's transaction; `progress` hears
// steps 1 to 4 (the delete and the three kinds of line). Throws db::Error.
void RebuildBillingLines(const std::function<void(int step)>& progress);

} // namespace orders
