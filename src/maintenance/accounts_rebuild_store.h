#pragma once
// The billing lines, both work tables and both ledgers made anew in one transaction.

#include <functional>

namespace maintenance {

inline constexpr int kAccountsRebuildSteps = 17;

// The whole rebuild on this thread's connection in one transaction; `progress`
// hears each step 1 to 17. Receipt, payment and order saves of other stations
// wait until it ends; a deadlock with another station runs it again (the steps are heard
// again). On failure nothing is changed and db::Error is thrown.
void RebuildAccounts(const std::function<void(int step)>& progress = {});

} // namespace maintenance
