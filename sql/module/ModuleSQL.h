// The SQL module's module-wide work behind its exports: the counted
// initialisation and termination, the services by proxy number and the
// compatibility answer for external database access layers.
#pragma once

// Count of initialisations not yet matched by a termination; unbalanced
// terminations make it negative.
extern int gnNbInit;

// Increments the count; when it was 0 or less, initialises the resource
// service (no module handle) and creates the parser lock. Always 1.
int SQL_bExternalInitLibrary();
// Decrements the count; when it reaches 0, ends the execution object,
// destroys the parser lock and ends the resource service, in that order.
void SQL_ExternalTermLibrary();

// A new service object that the caller owns (31 filter manager, 32 SQL
// manager); null for any other number. The saved query (6) and the query
// manager (30) are made by the module's entry, with the statement execution.
void* SQL_pQueryProxy(int nProxy);

// Kind 7: minimum 74, true from version 74 on. Kinds 15, 16, 17, 32-35, 38,
// 39, 47, 49, 50, 57, 74, 76, 101: minimum 38, true from version 38 on. Any
// other kind: false, the minimum untouched.
int SQL_bDLLCompatible(unsigned nGenre, unsigned nVersion, unsigned* pnMinimum);
