#pragma once
// How a master field's box takes and stores its text, for every master description.

namespace masters {

enum class FieldKind {
    Text,   // free text
    Code,   // typed in capitals
    Date,   // 7-digit ROC date or empty
    Number, // stored as its numeric value (empty or not a number: 0)
    Digits, // digits typed, stored as text
    Choice, // one entry of a drop-down list
    LookupCode, // a code of another master: box, lookup button and the name label (`shows`)
    Shown,      // shown in a label, not typed (the name a LookupCode field found)
};

} // namespace masters
