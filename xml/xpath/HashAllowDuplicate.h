// Several entries under one key in a libxml2 hash table. The table holds,
// under each key, a small list of our own with the payloads in insertion
// order; only these functions may read or write a table used this way
// (xmlHashLookup would hand out the list). Free such a table with
// xmlHashFreeAllowDuplicateZTA.
#pragma once

#include <libxml/hash.h>

// Adds the payload under the three names (name2 and name3 may be null); an
// existing entry is never replaced. 0, or -1 for a null table or name or a
// failed allocation.
int xmlHashAddEntryAllowDuplicateZTA(xmlHashTablePtr pxmlTable, const xmlChar* pszNom, const xmlChar* pszNom2,
                                     const xmlChar* pszNom3, void* pPayload);

// The payload at *pnCurseur among the entries of the three names, in
// insertion order, each entry once; the cursor then moves past it. Null at
// the end, for a null table, name or cursor.
void* xmlHashLookupAllowDuplicateZTA(xmlHashTablePtr pxmlTable, const xmlChar* pszNom, const xmlChar* pszNom2,
                                     const xmlChar* pszNom3, int* pnCurseur);

// Frees the table, calling the deallocator (which may be null) once for each
// payload.
void xmlHashFreeAllowDuplicateZTA(xmlHashTablePtr pxmlTable, xmlHashDeallocator pfnLibere);
