// The parser lock: the SQL module's only lock, a recursive mutex created at
// the module's first initialisation and destroyed at its last termination.
#pragma once
#include <mutex>

void SectionCritique_Init();
void SectionCritique_Term();
// The lock, null outside the module's initialisation.
std::recursive_mutex* SectionCritique_pVerrou();
