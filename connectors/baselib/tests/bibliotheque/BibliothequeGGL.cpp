// Small libraries for the base-library tests of the connectors module.
// KVGGL_TEST_V24 answers CheckVersion 24; KVGGL_TEST_INITLIB has
// bInitLibrary and TermLibrary in place of the counted pair; the plain
// build has the counted pair; KVGGL_TEST_CONV has only the two conversion
// entry points a module binds from the virtual machine (and no
// pQueryProxy, hence no factory). Each start and stop is appended to the
// file named by KVGGL_TEST_JOURNAL.
#include <cstdio>
#include <cstdlib>

namespace {
[[maybe_unused]] void Note(const char* psz) {
    const char* pszJournal = std::getenv("KVGGL_TEST_JOURNAL");
    if (!pszJournal) return;
    if (FILE* f = std::fopen(pszJournal, "a")) {
        std::fprintf(f, "%s\n", psz);
        std::fclose(f);
    }
}
}  // namespace

#define EXPORTE extern "C" __attribute__((visibility("default")))

#ifdef KVGGL_TEST_CONV
EXPORTE int nConversionDepassementExt(void*, int) { return 0; }
EXPORTE void FinConversion(void*) {}
#else

#ifdef KVGGL_TEST_V24
EXPORTE int CheckVersion() { return 24; }
#else
EXPORTE int CheckVersion() { return 25; }
#endif

#ifdef KVGGL_TEST_INITLIB
EXPORTE int bInitLibrary(void*) {
    Note("bInitLibrary");
    return 1;
}
EXPORTE void TermLibrary() { Note("TermLibrary"); }
#else
EXPORTE int bExternalInitLibrary(void*) {
    Note("bExternalInitLibrary");
    return 1;
}
EXPORTE void ExternalTermLibrary() { Note("ExternalTermLibrary"); }
#endif

EXPORTE void* pQueryProxy(int) { return nullptr; }
#endif
