// The looper's rows as text and its automatic context menu: the line of a
// row from the values bound to the value of its controls (control order,
// displayed texts, invisible and image controls left out, 8-bit texts in
// the window's code page), the text one control shows for a value, and the
// menu's options with their captions, states and the cell text cut after
// 25 characters; the copy pictures are in the module's resources.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/resources/accesdllres.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"
#include "gui/champ/IChamp.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/menu/Menu.h"
#include "gui/table/BlocRuptureZR.h"
#include "gui/table/ChampZoneRepeteeObj.h"
#include "gui/tablelogic/AttributZR.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "host/services/HostVM.h"

namespace essai_zr_export {

using VS = std::vector<std::wstring>;

// A looper whose machine, code page and copy-cell text the test chooses.
class CZRExport : public CChampZoneRepeteeObj {
public:
    bool bModeEdition() override { return false; }
    IVM* piGetVM() override { return piVM; }
    unsigned dwGetCodePage() override { return nCodePage ? nCodePage : CChampZoneRepeteeObj::dwGetCodePage(); }
    void _GetTexteCmdCopierCellule(CTString* ps) override { ps->Set(sCellule.c_str()); }
    void AjouteRupture() { m_tabRupture.push_back(new CBlocRuptureZR(this, static_cast<int>(m_tabRupture.size()))); }
    IVM* piVM = nullptr;
    unsigned nCodePage = 0;
    std::wstring sCellule;
};

void Lache(CObjetAPCodeOBJ* p) {
    if (p) static_cast<CObjet*>(p)->nRelease();
}

CAny Texte(const wchar_t* psz) {
    CAny cl;
    SetCAnyTexte(&cl, psz);
    return cl;
}

CAny Texte8(const char* psz) {
    CAny cl;
    cl.__SetType(ANYTYPE_KLDSTRA, 0);
    cl.SetValueFromANSI(psz);
    return cl;
}

std::wstring W(const CTString& s) { return s.pszGet() ? s.pszGet() : L""; }

std::wstring sRessource(unsigned nId) {
    CTString s;
    EXPECT_TRUE(DLLRES_bLoadString(KLL_pstGetMyModuleInfo(), nId, &s, 0)) << nId;
    return W(s);
}

struct CFixture {
    CFixture() {
        CComposanteOBJ::s_pclGetApplicationQT();
        vm.SetObjetComposante(1, &clModule);
        p = new CZRExport();
        EXPECT_GE(p->hResInit(), 0);
        p->SetName(L"ZR_Export");
        p->piVM = &vm;
    }
    ~CFixture() { Lache(p); }
    // A template control of that type id (visible or not).
    CChamp* pclChamp(const wchar_t* pszNom, int nId, bool bVisible = true) {
        auto* pcl = new kvchampessai::CChampEssai(nId);
        EXPECT_GE(pcl->hResInit(), 0);
        pcl->SetName(pszNom);
        pcl->SetVisibleInitialDirect(bVisible);
        p->vAddChampEx(pcl, 0);
        Lache(pcl);  // the template holds it
        return pcl;
    }
    void Attribut(const wchar_t* pszNom, CChamp* pclChamp, int nPropriete) {
        CAttributZR* pcl = p->AjouteAttribut(pszNom);
        ASSERT_NE(pcl, nullptr);
        if (pclChamp) pcl->_SetChampAssocie(pclChamp);
        pcl->SetProprieteAssociee(nPropriete);
    }
    std::wstring sLigne(long nLigne, unsigned nFlags) {
        CTString s(L"left over");
        p->_vGetLineInString(nLigne, &s, nFlags);
        return W(s);
    }
    kvhost::CHostVM vm;
    CComposanteOBJ clModule;
    CZRExport* p;
};

// The line follows the order of the controls, not of the attributes; a
// binding on another property or without a control does not count. With
// displayed values the invisible edit control and the image are left out,
// so the check box's "X" or " " stands alone, without a leading tab.
TEST(ZoneRepeteeExport, LineOfARow) {
    CFixture f;
    CChamp* pclSaisie = f.pclChamp(L"SAI", 2, false);
    CChamp* pclImage = f.pclChamp(L"IMG", 8);
    CChamp* pclCoche = f.pclChamp(L"INT", 5);
    f.Attribut(L"COCHE", pclCoche, 1);
    f.Attribut(L"TEXTE", pclSaisie, 1);
    f.Attribut(L"IMAGE", pclImage, 1);
    f.Attribut(L"ETAT", pclSaisie, 22);
    f.Attribut(L"LIBRE", nullptr, 1);
    for (const wchar_t* psz : {L"1\tun\ti.png\t1\tz", L"0\tdeux\tj.png\t1\tz"}) f.p->xnTableAjoute_55(psz, 0x80);

    struct {
        long nLigne;
        unsigned nFlags;
        std::wstring sAttendu;
    } const cas[] = {
        {0, 0, L"un\ti.png\t1"},
        {1, 0, L"deux\tj.png\t0"},
        {0, 2, L"X"},
        {1, 2, L" "},
        {0, 1, L"un\ti.png\t1"},
        // Rows the looper does not have.
        {-1, 0, L""},
        {2, 0, L""},
    };
    for (const auto& c : cas) EXPECT_EQ(f.sLigne(c.nLigne, c.nFlags), c.sAttendu) << c.nLigne << "/" << c.nFlags;

    // The edit control shown again is back in the displayed line.
    pclSaisie->SetVisibleInitialDirect(true);
    EXPECT_EQ(f.sLigne(0, 2), L"un\tX");
}

// No attribute on the value of a control: an empty line. Without a
// virtual machine, or without the module object, nothing either, and the
// text the caller passed in never stays.
TEST(ZoneRepeteeExport, EmptyLines) {
    CFixture f;
    CChamp* pclSaisie = f.pclChamp(L"SAI", 2);
    f.Attribut(L"ETAT", pclSaisie, 22);
    f.Attribut(L"LIBRE", nullptr, 1);
    f.p->xnTableAjoute_55(L"1\tz", 0x80);
    EXPECT_EQ(f.sLigne(0, 0), L"");
    EXPECT_EQ(f.sLigne(0, 2), L"");

    f.Attribut(L"TEXTE", pclSaisie, 1);
    f.p->vSetPropValeurCelluleDirect(2, 0, Texte(L"t"));
    EXPECT_EQ(f.sLigne(0, 0), L"t");
    f.vm.SetObjetComposante(1, nullptr);
    EXPECT_EQ(f.sLigne(0, 0), L"");
    f.vm.SetObjetComposante(1, &f.clModule);
    f.p->piVM = nullptr;
    EXPECT_EQ(f.sLigne(0, 0), L"");
}

// Accented texts in a line: a wide text as it is, an 8-bit one (0xE9 is
// "\u00e9" in 1252) read in the code page of the looper's window; the same
// for the text a control shows.
TEST(ZoneRepeteeExport, AccentedTextsInALine) {
    CFixture f;
    f.p->nCodePage = 1252;
    CChamp* pclA = f.pclChamp(L"A", 3);
    CChamp* pclB = f.pclChamp(L"B", 3);
    f.Attribut(L"LARGE", pclA, 1);
    f.Attribut(L"HUIT", pclB, 1);
    f.p->xnTableAjoute_55(L"\t", 0x80);
    f.p->vSetPropValeurCelluleDirect(0, 0, Texte(L"\u00e9t\u00e9 \u20ac"));
    f.p->vSetPropValeurCelluleDirect(1, 0, Texte8("caf\xE9 \x80"));
    for (unsigned nFlags : {0u, 2u}) EXPECT_EQ(f.sLigne(0, nFlags), L"\u00e9t\u00e9 \u20ac\tcaf\u00e9 \u20ac") << nFlags;
    CTString s;
    CChampZoneRepeteeObj::GetValeurAffFromMem(pclB, Texte8("\xC9t\xE9"), &s);
    EXPECT_EQ(W(s), L"\u00c9t\u00e9");
}

// The text a control shows for a value, by its type; through a control's
// language interface too, false when an argument is missing.
TEST(ZoneRepeteeExport, DisplayedTextOfAValue) {
    CFixture f;
    CChamp* pclCoche = f.pclChamp(L"INT", 5);
    CChamp* pclImage = f.pclChamp(L"IMG", 8);
    CChamp* pclLibelle = f.pclChamp(L"LIB", 3);
    struct {
        CChamp* pclChamp;
        CAny clValeur;
        std::wstring sAttendu;
    } const cas[] = {
        {pclCoche, Texte(L"1"), L"X"}, {pclCoche, Texte(L"-3"), L"X"},     {pclCoche, Texte(L"0"), L" "},
        {pclCoche, Texte(L"oui"), L" "}, {pclImage, Texte(L"a.png"), L""}, {pclLibelle, Texte(L"\u00e0 b"), L"\u00e0 b"},
        {nullptr, Texte(L"sans"), L"sans"},
    };
    for (const auto& c : cas) {
        CTString s(L"avant");
        CChampZoneRepeteeObj::GetValeurAffFromMem(c.pclChamp, c.clValeur, &s);
        EXPECT_EQ(W(s), c.sAttendu) << c.sAttendu.size();
    }

    IChamp* piCoche = pclCoche->PIGetIChamp();
    ASSERT_NE(piCoche, nullptr);
    const CAny clUn = Texte(L"1");
    CXYString<wchar_t> sDyn;
    CTString sPlain;
    EXPECT_TRUE(f.p->bGetValeurAffFromMem_DSTR(piCoche, &clUn, &sDyn));
    EXPECT_EQ(std::wstring(sDyn.pszGet() ? sDyn.pszGet() : L""), L"X");
    EXPECT_TRUE(f.p->bGetValeurAffFromMem_OBSOLETE(piCoche, &clUn, &sPlain));
    EXPECT_EQ(W(sPlain), L"X");
    EXPECT_FALSE(f.p->bGetValeurAffFromMem_DSTR(nullptr, &clUn, &sDyn));
    EXPECT_FALSE(f.p->bGetValeurAffFromMem_DSTR(piCoche, nullptr, &sDyn));
    EXPECT_FALSE(f.p->bGetValeurAffFromMem_DSTR(piCoche, &clUn, nullptr));
    EXPECT_FALSE(f.p->bGetValeurAffFromMem_OBSOLETE(nullptr, &clUn, &sPlain));
    EXPECT_FALSE(f.p->bGetValeurAffFromMem_OBSOLETE(piCoche, nullptr, &sPlain));
    EXPECT_FALSE(f.p->bGetValeurAffFromMem_OBSOLETE(piCoche, &clUn, nullptr));
    Lache(pclCoche);  // the reference PIGetIChamp gave
}

// ---------------------------------------------------------------------------
// The menu

constexpr uint16_t kSEP = 0xFFFF;

struct COptionVue {
    uint16_t wId;
    std::wstring sLibelle;
    bool bGrise;
    bool bCoche;
    bool operator==(const COptionVue&) const = default;
};

std::ostream& operator<<(std::ostream& os, const COptionVue& o) {
    std::string s(o.sLibelle.begin(), o.sLibelle.end());
    return os << "{" << o.wId << ", " << s << ", " << o.bGrise << ", " << o.bCoche << "}";
}

std::vector<COptionVue> Menu(CChampZoneRepeteeObj* p) {
    auto* pclMenu = new CMenu(nullptr, L"", 1);
    p->_vAjouteOptionMenuCtxParDefaut(pclMenu);
    std::vector<COptionVue> v;
    for (int i = 0; i < pclMenu->nGetNbOption(); ++i) {
        COptionMenu* pcl = pclMenu->pclGetOption(i);
        if (pcl->bEstSeparateur())
            v.push_back({kSEP, L"", false, false});
        else
            v.push_back({pcl->wGetID(), W(pcl->sGetLibelle()), pcl->nGetEtat() == COptionMenu::ETAT_GRISE,
                         pcl->bEstCochee()});
    }
    pclMenu->vRelease();
    return v;
}

// The first option's caption follows the selection count, a looper of
// several columns speaking of items; it is enabled when copying is allowed
// and a row is selected, copy all when the looper is not empty.
TEST(ZoneRepeteeExport, MenuCaptionsBySelection) {
    CFixture f;
    f.Attribut(L"A", nullptr, 1);
    for (const wchar_t* psz : {L"a", L"b", L"c"}) f.p->xnTableAjoute_55(psz, 0x80);
    f.p->SetMultiSelection(true);
    EXPECT_TRUE(f.p->_vbMenuCtxParDefautExiste());
    const std::wstring sTout = sRessource(2639);
    for (unsigned n : {4101u, 4166u, 4634u, 4635u, 2639u}) EXPECT_FALSE(sRessource(n).empty()) << n;

    struct {
        int nColonnes;
        std::vector<long> tabSelection;
        uint32_t nPermission;
        unsigned nTexte;
        bool bGrise;
    } const cas[] = {
        {1, {}, 2, 4101, true},         {1, {1}, 2, 4101, false},     {1, {0, 1, 2}, 2, 4166, false},
        {2, {1}, 2, 4634, false},       {2, {0, 2}, 2, 4635, false},  {3, {}, 2, 4634, true},
        {1, {1}, 0, 4101, true},
    };
    for (const auto& c : cas) {
        f.p->SetNbColonneListe(c.nColonnes);
        f.p->ListeDeselectionneTout();
        for (long n : c.tabSelection) f.p->ListeSelectPlus(n);
        ASSERT_EQ(f.p->nGetNbSelection(), static_cast<long>(c.tabSelection.size()));
        f.p->SetPermissionCopie(c.nPermission);
        // The looper's exports close its menu.
        const std::vector<COptionVue> v{{31901, sRessource(c.nTexte), c.bGrise, false},
                                        {31911, sTout, c.nPermission == 0, false},
                                        {kSEP, L"", false, false},
                                        {31904, sRessource(4875), false, false},
                                        {31905, sRessource(4876), false, false},
                                        {31906, sRessource(4683), false, false}};
        EXPECT_EQ(Menu(f.p), v) << c.nColonnes << "/" << c.tabSelection.size() << "/" << c.nPermission;
    }
    f.p->SetMenuCtxAuto(false);
    EXPECT_FALSE(f.p->_vbMenuCtxParDefautExiste());
}

// The copy-cell option shows the cell's text, cut after 25 characters and
// followed by "..."; none for an empty text. Copy all is greyed for an
// empty looper. With breaks, after a separator, remembering their state,
// ticked as the table remembers it.
TEST(ZoneRepeteeExport, MenuCopyCellAndBreaks) {
    CFixture f;
    f.Attribut(L"A", nullptr, 1);
    const std::wstring sModele = sRessource(4102);
    ASSERT_NE(sModele.find(L"%s"), std::wstring::npos);
    auto Libelle = [&](const std::wstring& sArg) {
        std::wstring s = sModele;
        s.replace(s.find(L"%s"), 2, sArg);
        return s;
    };
    const std::wstring s25(25, L'\u00e9'), s30 = std::wstring(25, L'b') + L"cdefg";
    const std::wstring sLigne = sRessource(4101), sTout = sRessource(2639);
    struct {
        std::wstring sCellule;
        std::vector<COptionVue> v;
    } const cas[] = {
        {L"", {{31901, sLigne, true, false}, {31911, sTout, true, false}}},
        {s25, {{31901, sLigne, true, false}, {31924, Libelle(s25), false, false}, {31911, sTout, true, false}}},
        {s30,
         {{31901, sLigne, true, false},
          {31924, Libelle(std::wstring(25, L'b') + L"..."), false, false},
          {31911, sTout, true, false}}},
    };
    for (const auto& c : cas) {
        f.p->sCellule = c.sCellule;
        EXPECT_EQ(Menu(f.p), c.v) << c.sCellule.size();
    }

    f.p->sCellule.clear();
    f.p->AjouteRupture();
    const std::wstring sRupture = sRessource(8181);
    EXPECT_FALSE(sRupture.empty());
    for (bool bMemorise : {false, true}) {
        f.p->SetMemoriseEtatRupture(bMemorise);
        const std::vector<COptionVue> v{{31901, sLigne, true, false},
                                        {31911, sTout, true, false},
                                        {kSEP, L"", false, false},
                                        {32110, sRupture, false, bMemorise}};
        EXPECT_EQ(Menu(f.p), v) << bMemorise;
    }
}

// The copy entries' pictures are PNG files among the module's resources.
TEST(ZoneRepeteeExport, CopyPicturesInTheResources) {
    for (const wchar_t* pszNom : {L"6838", L"6841"}) {
        int nTaille = 0;
        const void* p = KLL_pLoadResourceModule(KLL_pstGetMyModuleInfo(), nTYPE_RESSOURCE_BIN, pszNom, &nTaille);
        ASSERT_NE(p, nullptr);
        ASSERT_GT(nTaille, 8);
        EXPECT_EQ(std::memcmp(p, "\x89PNG\r\n\x1A\n", 8), 0);
    }
}

}  // namespace essai_zr_export
