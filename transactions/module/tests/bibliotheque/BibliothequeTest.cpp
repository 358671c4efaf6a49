// A library for the module loader's tests. Built three times:
// KVTRS_TEST_V24 answers CheckVersion 24; KVTRS_TEST_INITLIB has
// bInitLibrary and TermLibrary in place of the counted pair;
// KVTRS_TEST_REFUS refuses its initialisation. Each call is appended to the
// file named by KVTRS_TEST_JOURNAL.
#include <cstdio>
#include <cstdlib>

namespace {
void Note(const char* psz) {
    const char* pszJournal = std::getenv("KVTRS_TEST_JOURNAL");
    if (!pszJournal) return;
    if (FILE* f = std::fopen(pszJournal, "a")) {
        std::fprintf(f, "%s\n", psz);
        std::fclose(f);
    }
}
}  // namespace

#define EXPORTE extern "C" __attribute__((visibility("default")))

#ifdef KVTRS_TEST_V24
EXPORTE int CheckVersion() { return 24; }
#else
EXPORTE int CheckVersion() { return 25; }
#endif

#ifdef KVTRS_TEST_INITLIB
EXPORTE int bInitLibrary(void*) {
    Note("bInitLibrary");
    return 1;
}
EXPORTE void TermLibrary() { Note("TermLibrary"); }
#else
EXPORTE int bExternalInitLibrary(void*) {
    Note("bExternalInitLibrary");
#ifdef KVTRS_TEST_REFUS
    return 0;
#else
    return 1;
#endif
}
EXPORTE void ExternalTermLibrary() { Note("ExternalTermLibrary"); }
#endif

EXPORTE void* pQueryProxy(int) { return nullptr; }
