// Stand-in of the GUI objects module for the message-box tests: exports
// MessageBox_QT_W (unless built without it), which answers the result a test
// programmed (-1 stands for "no graphical application") and records its call.
#include <cwchar>

namespace {
int g_nResultat = -1;
int g_nAppels = 0;
unsigned int g_nFlags = 0;
wchar_t g_szTexte[256];
wchar_t g_szTitre[256];
}  // namespace

extern "C" {

__attribute__((visibility("default"))) void FakeObj_Programme(int nResultat) {
    g_nResultat = nResultat;
    g_nAppels = 0;
}
__attribute__((visibility("default"))) int FakeObj_nAppels() { return g_nAppels; }
__attribute__((visibility("default"))) unsigned int FakeObj_nFlags() { return g_nFlags; }
__attribute__((visibility("default"))) const wchar_t* FakeObj_pszTexte() { return g_szTexte; }
__attribute__((visibility("default"))) const wchar_t* FakeObj_pszTitre() { return g_szTitre; }

#ifndef FAKEOBJ_SANS_EXPORT
__attribute__((visibility("default"))) int MessageBox_QT_W(void*, const wchar_t* pszTexte, const wchar_t* pszTitre,
                                                           unsigned int nFlags) {
    ++g_nAppels;
    g_nFlags = nFlags;
    std::wcsncpy(g_szTexte, pszTexte ? pszTexte : L"", 255);
    std::wcsncpy(g_szTitre, pszTitre ? pszTitre : L"", 255);
    return g_nResultat;
}
#endif
}
