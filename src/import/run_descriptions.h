#pragma once
// The run descriptions of each master, and the few ways their fields are written.

#include "import/legacy_import.h"

namespace import_ {

// nullptr for a kind the master has no run of.
const RunDescription* customerRun(SourceKind kind);
const RunDescription* vendorRun(SourceKind kind);
const RunDescription* staffRun(SourceKind kind);

// A field read from the source column of that name.
inline StagedField named(const char16_t* target, int limit, const char16_t* source,
                         Staging staging = Staging::Text, bool optional = false) {
    StagedField f;
    f.target = QString::fromUtf16(target);
    f.limit = limit;
    f.source = QString::fromUtf16(source);
    f.staging = staging;
    f.optional = optional;
    return f;
}

// A field read from a column position of a text file.
inline StagedField at(const char16_t* target, int limit, int position, Staging staging = Staging::Text,
                      bool optional = false) {
    StagedField f;
    f.target = QString::fromUtf16(target);
    f.limit = limit;
    f.position = position;
    f.staging = staging;
    f.optional = optional;
    return f;
}

inline StagedField constant(const char16_t* target, int limit, const char16_t* value) {
    StagedField f;
    f.target = QString::fromUtf16(target);
    f.limit = limit;
    f.staging = Staging::Constant;
    f.constant = QString::fromUtf16(value);
    return f;
}

// A staged field and its limit.
struct Box {
    const char16_t* target;
    int limit;
};

} // namespace import_
