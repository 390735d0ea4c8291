#pragma once
// A code field's or code column's source (ui::LookupSource) over what the owning store
// finds and a lookup window of the protocol, for the windows whose finder hands a record's
// code and name back.

#include "lookups/lookup_dialog.h"
#include "ui/code_field.h"

#include <functional>

namespace lookups {

// `find`: code and name of the record whose code or name is the text, an empty list when
// none (throws db::Error); `list`: the lookup window opened on a text nothing has, whose
// FoundRow hands code and name back as elements 0 and 1. `master` names the code master.
ui::LookupSource codeSource(const QString& master, const QString& errorTitle,
                            std::function<QStringList(const QString&)> find, std::function<LookupDef()> list);

} // namespace lookups
