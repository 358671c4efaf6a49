// Stand-in of the GUI objects module for the message-box tests: exports
// MessageBox_QT_W (unless built without it), which answers the result a test
// programmed (-1 stands for "no graphical application") and records its call.
// A test may also program a sequence of answers, one per box in order (the
// last one repeated), and read the text and title of each box shown since.
#include <cwchar>

namespace {
constexpr int kMAX_BOITES = 16;
int g_nResultat = -1;
int g_nAppels = 0;
unsigned int g_nFlags = 0;
wchar_t g_szTexte[256];
wchar_t g_szTitre[256];
int g_tabSuite[kMAX_BOITES];
int g_nSuite = 0;
wchar_t g_tabTextes[kMAX_BOITES][256];
wchar_t g_tabTitres[kMAX_BOITES][256];
}  // namespace

extern "C" {

__attribute__((visibility("default"))) void FakeObj_Programme(int nResultat) {
    g_nResultat = nResultat;
    g_nAppels = 0;
    g_nSuite = 0;
}
// The answers of the next boxes, in order; after the last one it is repeated.
__attribute__((visibility("default"))) void FakeObj_ProgrammeSuite(const int* pnReponses, int nReponses) {
    FakeObj_Programme(nReponses > 0 ? pnReponses[nReponses - 1] : -1);
    g_nSuite = nReponses < 0 ? 0 : nReponses > kMAX_BOITES ? kMAX_BOITES : nReponses;
    for (int i = 0; i < g_nSuite; ++i) g_tabSuite[i] = pnReponses[i];
}
__attribute__((visibility("default"))) int FakeObj_nAppels() { return g_nAppels; }
__attribute__((visibility("default"))) unsigned int FakeObj_nFlags() { return g_nFlags; }
__attribute__((visibility("default"))) const wchar_t* FakeObj_pszTexte() { return g_szTexte; }
__attribute__((visibility("default"))) const wchar_t* FakeObj_pszTitre() { return g_szTitre; }
// The text and title of box i (from 0) since the last programming; the first
// kMAX_BOITES are kept, later ones answer an empty text.
__attribute__((visibility("default"))) const wchar_t* FakeObj_pszTexteBoite(int i) {
    return i >= 0 && i < g_nAppels && i < kMAX_BOITES ? g_tabTextes[i] : L"";
}
__attribute__((visibility("default"))) const wchar_t* FakeObj_pszTitreBoite(int i) {
    return i >= 0 && i < g_nAppels && i < kMAX_BOITES ? g_tabTitres[i] : L"";
}

#ifndef FAKEOBJ_SANS_EXPORT
__attribute__((visibility("default"))) int MessageBox_QT_W(void*, const wchar_t* pszTexte, const wchar_t* pszTitre,
                                                           unsigned int nFlags) {
    const int i = g_nAppels++;
    g_nFlags = nFlags;
    std::wcsncpy(g_szTexte, pszTexte ? pszTexte : L"", 255);
    std::wcsncpy(g_szTitre, pszTitre ? pszTitre : L"", 255);
    if (i < kMAX_BOITES) {
        std::wcsncpy(g_tabTextes[i], g_szTexte, 256);
        std::wcsncpy(g_tabTitres[i], g_szTitre, 256);
    }
    return i < g_nSuite ? g_tabSuite[i] : g_nResultat;
}
#endif
}
