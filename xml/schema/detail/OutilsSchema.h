// What the schema area's particles share when they read libxml2's compiled
// schema components.
#pragma once
#include <libxml/schemasInternals.h>

// The kind of a compiled component (its first field, a xmlSchemaTypeType);
// -1 for null.
inline int nGenreComposant(const void* p) {
    return p ? static_cast<int>(*static_cast<const xmlSchemaTypeType*>(p)) : -1;
}

// Whether a text of the schema is absent or empty.
inline bool bVide(const char* psz) { return !psz || !*psz; }
