// Holder for the shared precompiled header.
