// Graphic strings drawn on the painter stand-in's recording back end: one
// table of (text, plain text, journal), the journals exact thanks to the
// back end's text model (a character 0.6 x the pixel height wide).
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/abi/IPeintre.h"
#include "base/runtime/DLLExecution.h"
#include "base/strings/Tstring.h"
#include "base/strings/kldstr.h"
#include "gui/draw/InfoDessin.h"
#include "gui/draw/tests/ApiPeintreEssai.h"
#include "gui/habillage/DessinInterpChaine.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostServices.h"

namespace essai_interp {

using kvessai::vLignesJournal;

class InterpChaine : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(s_api.pfnSetRendu && s_api.pfnJournal) << dlerror();
        m_piAvant = CInformationDLL::ms_piLibShop;
        CInformationDLL::ms_piLibShop = kvhost::LibShop();
        s_api.pfnSetRendu(1);
        m_piPeintre = CInfoDessin::piCreePeintreMemoire(CSize2D(300, 200), 0, 0, nullptr);
        ASSERT_NE(m_piPeintre, nullptr);
        tagLOGFONTW st{};
        st.lfHeight = -10;
        st.lfWeight = 400;
        std::wcscpy(st.lfFaceName, L"DejaVu Sans");
        m_clLibelle.SetPoliceLibelle(st);
        m_clLibelle.SetZone(tagRECT{0, 0, 200, 50});
    }
    void TearDown() override {
        if (m_piPeintre) m_piPeintre->Release();
        CInfoDessin::s_DetruitPeintreTemp();
        s_api.pfnSetRendu(-1);
        CInformationDLL::ms_piLibShop = m_piAvant;
    }
    std::vector<std::string> vDessine(const wchar_t* psz, unsigned nFlags = 0) {
        const size_t nAvant = vLignesJournal(s_api.pfnJournal(m_piPeintre)).size();
        {
            CInfoDessin clInfo(m_piPeintre);
            CDessinInterpChaine cl(&m_clLibelle, psz);
            cl.DessinPeintre(clInfo, nullptr, nFlags);
        }
        std::vector<std::string> v = vLignesJournal(s_api.pfnJournal(m_piPeintre));
        return std::vector<std::string>(v.begin() + static_cast<long>(nAvant), v.end());
    }
    static std::string sPlain(const wchar_t* psz, unsigned nFlags) {
        CLibelle cl;
        CDessinInterpChaine clD(&cl, psz);
        CTString s;
        clD.SupprimePartieGraphique(psz, &s, nullptr, nFlags);
        std::string r;
        for (const wchar_t* p = s.pszGet(); *p; ++p) r += *p == 27 ? '|' : static_cast<char>(*p);
        return r;
    }

    static inline kvessai::CApiPeintre s_api;
    ILibShop* m_piAvant = nullptr;
    IPeintre* m_piPeintre = nullptr;
    CLibelle m_clLibelle;
};

// Only what is drawn: fills and texts, with their rectangles.
std::vector<std::string> vTraces(const std::vector<std::string>& v) {
    std::vector<std::string> r;
    for (const auto& s : v)
        if (s.rfind("Remplit", 0) == 0 || s.rfind("Dessine", 0) == 0) r.push_back(s);
    return r;
}

// Each text drawn in the zone (0, 0, 200, 50) with a 10-pixel font (6 pixels
// a character), measured, and stripped with and without flag 0x1000 ('|'
// stands for the separator ESC).
TEST_F(InterpChaine, MesureDessinEtTexteBrut) {
    const std::string T = "DessineTexte F:\"DejaVu Sans\",10,";
    struct {
        const wchar_t* pszTexte;
        const char* pszBrut1000;
        const char* pszBrut;
        int w, h;
        std::vector<std::string> vAttendu;
    } const aCas[] = {
        {L"\x1b" L"Frtexte", "texte", "texte", 30, 10,
         {"RemplitRectangle B:0,#800000ff P:6,1,- 0,0,30,10", T + "400,0 T:0,0,0,0,#000000ff \"texte\" 0,0,30,10"}},
        // Corners (0, 0) and (11, 11); the text goes on at 12.
        {L"\x1bR(0,0,10,10)ab", "ab", "ab", 24, 10,
         {"RemplitRectangle B:3,#000000ff P:6,1,#000000ff 0,0,11,11",
          T + "400,0 T:0,0,0,0,#000000ff \"ab\" 12,0,12,10"}},
        {L"ab\x1bX+20cd", "abcd", "ab|cd", 44, 10,
         {T + "400,0 T:0,0,0,0,#000000ff \"ab\" 0,0,12,10", T + "400,0 T:0,0,0,0,#000000ff \"cd\" 32,0,12,10"}},
        {L"ab\x1bX20cd", "abcd", "ab|cd", 32, 10,
         {T + "400,0 T:0,0,0,0,#000000ff \"ab\" 0,0,12,10", T + "400,0 T:0,0,0,0,#000000ff \"cd\" 20,0,12,10"}},
        {L"ab\x1bXcd", "abcd", "ab|cd", 24, 10,
         {T + "400,0 T:0,0,0,0,#000000ff \"ab\" 0,0,12,10", T + "400,0 T:0,0,0,0,#000000ff \"cd\" 12,0,12,10"}},
        {L"\x1bKcible\x1bKmot", "mot", "mot", 18, 10, {T + "400,0 T:0,0,0,0,#000000ff \"mot\" 0,0,18,10"}},
        {L"a\x1bPG+b", "ab", "a|b", 12, 10,
         {T + "400,0 T:0,0,0,0,#000000ff \"a\" 0,0,6,10", T + "700,0 T:0,0,0,0,#000000ff \"b\" 6,0,6,10"}},
        // An unknown letter: the ESC is dropped, the letter stays in the run.
        {L"a\x1bQb", "aQb", "aQb", 18, 10, {T + "400,0 T:0,0,0,0,#000000ff \"aQb\" 0,0,18,10"}},
        {L"un\x1bTRdeux", "undeux", "un|deux", 36, 10,
         {T + "400,0 T:0,0,0,0,#000000ff \"un\" 0,0,12,10", T + "400,0 T:0,0,0,0,#ff0000ff \"deux\" 12,0,24,10"}},
        // Framed sub-texts: a plain one drawn by the label in the placed box,
        // one with markup by a nested drawer; the cursor then moves by the
        // sub-text's width, or to the box's right edge when right-aligned.
        {L"\x1b" L"CCH(\x1e" L"ab\x1e)", "ab", "ab", 12, 10, {T + "400,0 T:0,0,0,0,#000000ff \"ab\" 94,0,12,10"}},
        {L"\x1b" L"CDH(\x1e" L"a\x1bTRb\x1e)", "ab", "a|b", 200, 10,
         {T + "400,0 T:0,0,0,0,#000000ff \"a\" 188,0,6,10", T + "400,0 T:0,0,0,0,#ff0000ff \"b\" 194,0,6,10"}},
        // A gradient over the whole zone, then the text.
        {L"\x1b" L"A(255,16711680,0,2)ab", "ab", "ab", 12, 10,
         {"RemplitPath G:l,0,0,200,0;0=#ff0000ff;1=#0000ffff,aa C:1[6](4 0 0 200 0 200 49 0 49)",
          T + "400,0 T:0,0,0,0,#000000ff \"ab\" 0,0,12,10"}},
        // Long digit runs saturate: at 32767 units, at 1638 points.
        {L"\x1bR(0,0,99999999999999999999,4,R)x", "x", "x", 32775, 10,
         {"RemplitRectangle B:0,#ff0000ff P:6,1,#000000ff 0,0,32768,5",
          T + "400,0 T:0,0,0,0,#000000ff \"x\" 32769,0,6,10"}},
        {L"\x1bPT99999999999999999999.5Tx", "x", "x", 1310, 2184,
         {"DessineTexte F:\"DejaVu Sans\",2184,400,0 T:0,0,0,0,#000000ff \"x\" 0,0,1310,2184"}},
    };
    for (const auto& c : aCas) {
        SCOPED_TRACE(sPlain(c.pszTexte, 0));
        EXPECT_EQ(sPlain(c.pszTexte, CDessinInterpChaine::SUPPRIME_SANS_SEPARATEUR), c.pszBrut1000);
        EXPECT_EQ(sPlain(c.pszTexte, 0), c.pszBrut);
        CDessinInterpChaine cl(&m_clLibelle, c.pszTexte);
        int w = -1, h = -1;
        cl.GetDimentionDessin(nullptr, &w, &h);
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
        EXPECT_EQ(vTraces(vDessine(c.pszTexte)), c.vAttendu);
    }
}

// After a font change the drawer's label has its own font again.
TEST_F(InterpChaine, PoliceRestaureeApresDessin) {
    CInfoDessin clInfo(m_piPeintre);
    CDessinInterpChaine cl(&m_clLibelle, L"\x1bPG+\x1bPI+\x1bPT20T\x1bP(Courier)gras");
    cl.DessinPeintre(clInfo, nullptr, 0);
    const tagLOGFONTW& st = cl.clGetLibelle().clGetPolice().stGetLogFont();
    EXPECT_EQ(st.lfWeight, 400);
    EXPECT_EQ(st.lfItalic, 0);
    EXPECT_EQ(st.lfHeight, -10);
    EXPECT_STREQ(st.lfFaceName, L"DejaVu Sans");
}

// Flag 1 aligns the measured drawing in the zone by the label's alignments;
// a caption hands a text with ESC to the interpreter the same way.
TEST_F(InterpChaine, AligneDansLaZone) {
    m_clLibelle.SetAlign(VALIGN_CENTRE, HALIGN_CENTRE);
    const std::string T = "DessineTexte F:\"DejaVu Sans\",10,400,0 T:1,0,0,0,";
    const std::vector<std::string> vAttendu = {T + "#000000ff \"a\" 94,20,6,10", T + "#ff0000ff \"b\" 100,20,6,10"};
    EXPECT_EQ(vTraces(vDessine(L"a\x1bTRb", CDessinInterpChaine::DESSIN_ALIGNE)), vAttendu);
    const size_t nAvant = vLignesJournal(s_api.pfnJournal(m_piPeintre)).size();
    CInfoDessin clInfo(m_piPeintre);
    m_clLibelle.DrawPeintreAvecSupportChaineGraph(clInfo, L"a\x1bTRb", nullptr, 0);
    std::vector<std::string> v = vLignesJournal(s_api.pfnJournal(m_piPeintre));
    EXPECT_EQ(vTraces(std::vector<std::string>(v.begin() + static_cast<long>(nAvant), v.end())), vAttendu);
}

// Plain text of images, framed sub-texts and malformed markup.
TEST(InterpChaineTexte, Brut) {
    struct {
        const wchar_t* pszTexte;
        const char* pszBrut1000;
        const char* pszBrut;
    } const aCas[] = {
        {L"a\x1b" L"BNlogo.png[]b", "ab", "a|logo.png|b"},
        {L"\x1b" L"BM1,12[3]x", "x", "12,3|x"},
        {L"x\x1b" L"CCV(\x1esous\x1e)y", "xsousy", "x|sous|y"},
        // Without the closing pair it ends at the first comma (the delimiter
        // left out) and the walk goes on after the next ')'.
        {L"x\x1b" L"CCV(\x1esous\x1e,0,0,100,20)y", "xsousy", "x|sous|y"},
        {L"x\x1b" L"CGH(\x1esous,0,0)y", "xsousy", "x|sous|y"},
        // A sub-text delimited by '"' stays as it is.
        {L"\x1b" L"CGH(\"s\")", "CGH(\"s\")", "CGH(\"s\")"},
        // No closing marker: nothing hidden.
        {L"\x1bKcible", "cible", "cible"},
        {L"a\x1bV7\x1bVb", "a7b", "a|7|b"},
        {L"fin\x1b", "fin", "fin"},
        {L"\x1bR(0,0", "", ""},
    };
    for (const auto& c : aCas) {
        CLibelle clLib;
        CDessinInterpChaine cl(&clLib, c.pszTexte);
        for (unsigned nFlags : {CDessinInterpChaine::SUPPRIME_SANS_SEPARATEUR, 0u}) {
            CTString s(L"avant");
            cl.SupprimePartieGraphique(c.pszTexte, &s, nullptr, nFlags);
            std::string r;
            for (const wchar_t* p = s.pszGet(); *p; ++p) r += *p == 27 ? '|' : static_cast<char>(*p);
            EXPECT_EQ(r, nFlags ? c.pszBrut1000 : c.pszBrut) << r;
        }
    }
    // Frames nested without end: the nesting is bounded (no stack
    // exhaustion), the deepest part kept as text without its escapes.
    std::wstring sImbrique;
    for (int i = 0; i < 20000; ++i) sImbrique += L"\x1b" L"CGH(\x1e";
    sImbrique += L"x";
    CLibelle clLib;
    CDessinInterpChaine clImbrique(&clLib, sImbrique.c_str());
    CTString sBrut;
    clImbrique.SupprimePartieGraphique(sImbrique.c_str(), &sBrut, nullptr, 0);
    const std::wstring sResultat = sBrut.pszGet();
    EXPECT_EQ(sResultat.find(L'\x1b'), std::wstring::npos);
    EXPECT_EQ(sResultat.back(), L'x');
    int w = 0, h = 0;
    clImbrique.GetDimentionDessin(nullptr, &w, &h);
    // The free function needs a window; without one the output is untouched.
    CTString s(L"inchange");
    SupprimePartieGraphique(L"a\x1bTRb", &s, nullptr, 0);
    EXPECT_STREQ(s.pszGet(), L"inchange");
}

// A window through the interpreter's hooks (a stand-in that is never
// dereferenced): 96-dpi units doubled, no font context.
class InterpChaineFenetre : public InterpChaine {
protected:
    void SetUp() override {
        InterpChaine::SetUp();
        m_pstAvant = CDessinInterpChaine::s_pstGetCrochetsFenetre();
        CDessinInterpChaine::s_SetCrochetsFenetre(&s_stCrochets);
        // The 8-bit form's counted strings need the host's allocator and locale.
        m_piAllocAvant = CInformationModule::ms_piStrMemAlloc;
        m_piLocaleAvant = CInformationDLL::ms_piInfoLocale;
        CInformationModule::ms_piStrMemAlloc = &kvhost::StrMemAlloc();
        CInformationDLL::ms_piInfoLocale = &m_locale;
    }
    void TearDown() override {
        CInformationModule::ms_piStrMemAlloc = m_piAllocAvant;
        CInformationDLL::ms_piInfoLocale = m_piLocaleAvant;
        CDessinInterpChaine::s_SetCrochetsFenetre(m_pstAvant);
        InterpChaine::TearDown();
    }
    CHostInfoLocale m_locale;
    decltype(CInformationModule::ms_piStrMemAlloc) m_piAllocAvant = nullptr;
    decltype(CInformationDLL::ms_piInfoLocale) m_piLocaleAvant = nullptr;
    static inline const CDessinInterpChaine::STCrochetsFenetre s_stCrochets{
        [](CFenPrincipale*, int n) { return 2 * n; }, [](CFenPrincipale*) -> IContextePolice* { return nullptr; }};
    const CDessinInterpChaine::STCrochetsFenetre* m_pstAvant = nullptr;
    int m_nFen = 0;
    CFenPrincipale* m_pclFen = reinterpret_cast<CFenPrincipale*>(&m_nFen);
};

TEST_F(InterpChaineFenetre, UnitesEtTexteBrut) {
    CDessinInterpChaine cl(&m_clLibelle, L"ab\x1bX+20cd");
    int w = 0, h = 0;
    cl.GetDimentionDessin(m_pclFen, &w, &h);
    EXPECT_EQ(w, 12 + 40 + 12);
    // The wide and 8-bit forms of the free functions strip alike.
    CTString s;
    SupprimePartieGraphique(L"a\x1bTRb", &s, m_pclFen, 0);
    EXPECT_STREQ(s.pszGet(), L"a\x1b" L"b");
    CXYString<char> sA;
    SupprimePartieGraphiqueA("caf\xe9\x1bTR!", &sA, m_pclFen, CDessinInterpChaine::SUPPRIME_SANS_SEPARATEUR);
    EXPECT_STREQ(sA.pszGet(), "caf\xe9!");
}

TEST(InterpChaineTexte, Couleurs) {
    CLibelle clLib;
    clLib.SetCouleur(CCouleur(0x123456));
    CDessinInterpChaine cl(&clLib, L"\x1bTRa\x1b" L"Fb\x1bTrgb(1,2,259)c\x1b" L"F1d");
    CCouleur f1, f2, t1, t2;
    cl.GetCoulFond2EtTexte2(&f1, &f2, &t1, &t2);
    EXPECT_EQ(f1.nGetValeur(), CCouleur::BleuFonce.nGetValeur());  // 'b'
    EXPECT_EQ(f2.nGetValeur(), 0x123456u);                // '1': the label's text colour
    EXPECT_EQ(t1.nGetValeur(), CCouleur::Rouge.nGetValeur());
    EXPECT_EQ(t2.nGetValeur(), 1u + 256u * 2 + 65536u * 3);  // components modulo 256
}

}  // namespace essai_interp
