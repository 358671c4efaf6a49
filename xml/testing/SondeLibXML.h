// A probe of libxml2's input callbacks for the tests: how many callback sets
// it holds, found by registering a set that claims nothing and popping it at
// once, so that nothing changes.
#pragma once
#include <libxml/xmlIO.h>

namespace kvxmltest {

inline int nSondeMatch(const char*) { return 0; }
inline void* pSondeOuvre(const char*) { return nullptr; }
inline int nSondeLit(void*, char*, int) { return -1; }
inline int nSondeFerme(void*) { return -1; }

inline int nNbCallbacksEntree() {
    xmlRegisterInputCallbacks(nSondeMatch, pSondeOuvre, nSondeLit, nSondeFerme);
    const int n = xmlPopInputCallbacks();
    // Registering marks the table as set up, after which libxml2 would no
    // longer add its own callbacks: an empty table is put back as it was.
    if (n == 0) xmlCleanupInputCallbacks();
    return n;
}

}  // namespace kvxmltest
