#include "sql/module/SectionCritique.h"

namespace {
std::recursive_mutex* gpVerrouParser = nullptr;
}

// A second creation (an initialisation after unbalanced terminations) keeps
// the lock that exists.
void SectionCritique_Init() {
    if (!gpVerrouParser) gpVerrouParser = new std::recursive_mutex();
}

void SectionCritique_Term() {
    delete gpVerrouParser;
    gpVerrouParser = nullptr;
}

std::recursive_mutex* SectionCritique_pVerrou() { return gpVerrouParser; }
