#pragma once
// The customers that still owe money, one row each with the unpaid total.

#include <QString>
#include <vector>

namespace maintenance {

struct UnpaidCustomer {
    QString code, name; // trimmed
    double unpaid = 0;
};

// Each customer's unpaid total over 訂單未銷明細, customers whose months sum to 0
// left out, by code. Throws db::Error.
std::vector<UnpaidCustomer> LoadUnpaidCustomers();

} // namespace maintenance
