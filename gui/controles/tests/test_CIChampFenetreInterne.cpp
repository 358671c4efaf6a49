// The internal window control's interface aggregate called as a caller
// built elsewhere calls it: its own slots from 150 each reached through its
// raw index and cast to its own signature, the super-control's slots before
// them, the reserved slots inert, the source name of a destination, and the
// count shared with the control down to the last release.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "base/abi/tests/AppelSlot.h"
#include "base/values/Any.h"
#include "gui/agencement/TableAgencement.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/controles/CIChampFenetreInterne.h"
#include "gui/controles/ChampFenetreInterne.h"
#include "gui/controles/tests/FenetreInterneEssai.h"
#include "gui/controles/tests/SuperChampEssai.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace test_ci_fenetre_interne {

using kvabitest::AppelSlot;
using kvabitest::nSlotDe;
using kvabitest::sEcarts;
using kvabitest::STSlot;
using kvchampessai::CChampEssai;

#define KV_FI1(nom, n) \
    STSlot { #nom, n, nSlotDe(&IChampFenetreInterne::nom) }
#define KV_FI2(nom, n) \
    STSlot { #nom, n, nSlotDe(&IObjetAPCodeOBJTable::nom) }
#define KV_FI3(nom, n) \
    STSlot { #nom, n, nSlotDe(&IConteneurChamp::nom) }

// An internal window control that counts its destructions.
class CFenetreInterneCompte : public CChampFenetreInterne {
public:
    ~CFenetreInterneCompte() override { ++s_nDetruits; }
    static inline int s_nDetruits = 0;
};

// A destination holding two inner controls, without widgets, and its
// interface's three pointers; the test holds the control's first reference.
class CIFenetreInterneEssai : public ::testing::Test {
protected:
    CIFenetreInterneEssai() {
        for (const wchar_t* psz : {L"SAISIE1", L"BOUTON1"}) {
            auto* pcl = new CChampEssai(2);
            pcl->bSansWidget = true;
            pcl->SetName(psz);
            m_pcl->vAddChampEx(pcl, 4);
            pcl->nRelease();
        }
        IChamp* pic = m_pcl->PIGetIChamp();
        m_pcl->nRelease();  // the reference PIGetIChamp added
        m_pi = static_cast<IChampFenetreInterne*>(static_cast<ISuperChamp*>(pic));
        m_p1 = m_pi;
        m_p2 = static_cast<IObjetAPCodeOBJTable*>(m_pi);
        m_p3 = static_cast<IConteneurChamp*>(m_pi);
    }
    ~CIFenetreInterneEssai() override {
        if (m_pcl) m_pcl->nRelease();
    }

    // The settings a slot may change, to tell that a slot changed nothing.
    auto Etat() const {
        CChampFenetreInterne& m = *m_pcl;
        return std::make_tuple(m.nGetRefFen(), m.CConteneurChamp::nGetNbChamp(), m.bGetModeSource(),
                               m.bGetAppliqueGabarit(), m.bGetContexteIndependant(), m.bGetPositonneSurEnregALInit(),
                               m.bGetUniteMultiplateforme(), std::wstring(m.pszGetNomLogiqueFenBase()),
                               m.pclGetTableAgencement(), m.nGetLargeur(), m.nGetHauteur(), m.bAscenceurAuto(),
                               m.eGetModeAccesDonnees(), m.qwGetID());
    }

    CFenetreInterneCompte* m_pcl = new CFenetreInterneCompte();
    IChampFenetreInterne* m_pi = nullptr;
    void* m_p1 = nullptr;
    void* m_p2 = nullptr;
    void* m_p3 = nullptr;
};

}  // namespace test_ci_fenetre_interne

using namespace test_ci_fenetre_interne;

// The first table: the super-control's slots keep their places and the
// internal window's own follow from 150; the second and third tables are
// the object-with-code and container tables.
TEST(IChampFenetreInterne, SlotsDesTables) {
    const std::vector<STSlot> tab1 = {
        KV_FI1(DestroyAgregat, 0),
        KV_FI1(Release, 2),
        KV_FI1(dwGetId, 6),
        KV_FI1(_FC_RESERVED15, 65),
        KV_FI1(pICreateAndGetStyle, 66),
        KV_FI1(xzz_RESERVED_CHP_17, 134),
        KV_FI1(SetAscenceurAuto, 135),
        KV_FI1(SetTailleZoneTotaleAscAuto, 137),
        KV_FI1(GetTailleZoneTotaleAscAuto, 138),
        KV_FI1(_SC_RESERVED10, 149),
        KV_FI1(SetModeSource, 150),
        KV_FI1(bGetModeSource, 151),
        KV_FI1(SetNomLogiqueFenBase, 152),
        KV_FI1(pszGetNomLogiqueFenBase, 153),
        KV_FI1(SetAppliquerGabari, 154),
        KV_FI1(bGetAppliquerGabari, 155),
        KV_FI1(SetContexteNQIndependant, 156),
        KV_FI1(bGetContexteNQIndependant, 157),
        KV_FI1(SetUneInstanceParLigne, 158),
        KV_FI1(bGetUneInstanceParLigne, 159),
        KV_FI1(piGetParentSiElementPourDessinVue, 160),
        KV_FI1(SetAvecSwipe, 161),
        KV_FI1(bGetAvecSwipe, 162),
        KV_FI1(SetNbElemCacheSwipe, 163),
        KV_FI1(nGetNbElemCacheSwipe, 164),
        KV_FI1(SetPositonneSurEnregALInit, 165),
        KV_FI1(bGetPositonneSurEnregALInit, 166),
        KV_FI1(bGetUniteMultiplateforme, 167),
        KV_FI1(SetUniteMultiplateforme, 168),
        KV_FI1(piGetTableAgencementFen, 169),
    };
    EXPECT_EQ(sEcarts(tab1), "");
    const std::vector<STSlot> tab2 = {
        KV_FI2(pclGetObjetAPCode, 70),
        KV_FI2(_OAPO_LIBRE, 81),
        KV_FI2(pszNomSourceIFrame, 82),
        KV_FI2(_OAPO9_RESERVED13, 101),
    };
    EXPECT_EQ(sEcarts(tab2), "");
    const std::vector<STSlot> tab3 = {KV_FI3(nGetNbChamp, 4), KV_FI3(piGetChampProfondeur, 16),
                                      KV_FI3(_CC_RESERVERD6, 20)};
    EXPECT_EQ(sEcarts(tab3), "");
}

// The control makes an internal window aggregate (the super-control's
// slots with it), and the three pointers are one object's.
TEST_F(CIFenetreInterneEssai, AgregatDeLaFenetreInterne) {
    EXPECT_NE(dynamic_cast<CIChampFenetreInterne*>(m_pcl->pclGetAgregatChamp()), nullptr);
    CObjet* pcl = static_cast<CObjet*>(static_cast<CObjetAPCode*>(m_pcl));
    for (void* p : {m_p1, m_p2, m_p3}) EXPECT_EQ(AppelSlot<CObjet*>(p, 3), pcl);
    EXPECT_EQ(AppelSlot<uint32_t>(m_p1, 6), 31u);
    // The container slots reach the inner controls.
    EXPECT_EQ(AppelSlot<int>(m_p3, 4), 2);
    EXPECT_EQ((AppelSlot<CChamp*, const wchar_t*>(m_p3, 7, L"BOUTON1")), m_pcl->CConteneurChamp::pclGetChamp(1));
}

// The stored settings by raw slot: what the getter reads back and what the
// control then holds.
TEST_F(CIFenetreInterneEssai, ReglagesParSlot) {
    struct Cas {
        const char* psz;
        int nSet, nGet;
        int nEcrit, nLu;
        int (*pfnChamp)(CChampFenetreInterne&);
    };
    const auto pfnSource = [](CChampFenetreInterne& c) { return c.bGetModeSource() ? 1 : 0; };
    const auto pfnGabarit = [](CChampFenetreInterne& c) { return c.bGetAppliqueGabarit() ? 1 : 0; };
    const auto pfnContexte = [](CChampFenetreInterne& c) { return c.bGetContexteIndependant() ? 1 : 0; };
    const auto pfnEnreg = [](CChampFenetreInterne& c) { return c.bGetPositonneSurEnregALInit() ? 1 : 0; };
    const auto pfnUnite = [](CChampFenetreInterne& c) { return c.bGetUniteMultiplateforme() ? 1 : 0; };
    const Cas tab[] = {
        {"template off", 154, 155, 0, 0, pfnGabarit},
        {"template, any non-zero is on", 154, 155, 9, 1, pfnGabarit},
        {"own data context", 156, 157, 1, 1, pfnContexte},
        {"own data context off", 156, 157, 0, 0, pfnContexte},
        {"positioned on the record", 165, 166, 3, 1, pfnEnreg},
        {"positioned on the record off", 165, 166, 0, 0, pfnEnreg},
        {"multiplatform units", 168, 167, 1, 1, pfnUnite},
        {"multiplatform units off", 168, 167, 0, 0, pfnUnite},
        {"source mode", 150, 151, 1, 1, pfnSource},
        {"destination again", 150, 151, 0, 0, pfnSource},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.psz);
        AppelSlot<void, int>(m_p1, c.nSet, c.nEcrit);
        EXPECT_EQ(AppelSlot<int>(m_p1, c.nGet), c.nLu);
        EXPECT_EQ(c.pfnChamp(*m_pcl), c.nLu);
    }
    // The type follows the source mode.
    AppelSlot<void, int>(m_p1, 150, 1);
    EXPECT_EQ(AppelSlot<uint32_t>(m_p1, 6), 32u);
    AppelSlot<void, int>(m_p1, 150, 0);
    EXPECT_EQ(AppelSlot<uint32_t>(m_p1, 6), 31u);

    // The swipe is not present: its setters change nothing, its getters
    // give the fixed answers; no parent element for a view.
    const auto avant = Etat();
    AppelSlot<void, int>(m_p1, 158, 0);
    AppelSlot<void, int>(m_p1, 161, 1);
    AppelSlot<void, int>(m_p1, 163, 7);
    EXPECT_EQ(Etat(), avant);
    EXPECT_EQ(AppelSlot<int>(m_p1, 159), 1);
    EXPECT_EQ(AppelSlot<int>(m_p1, 162), 0);
    EXPECT_EQ(AppelSlot<int>(m_p1, 164), 0);
    EXPECT_EQ(AppelSlot<IObjetAPCodeOBJ*>(m_p1, 160), nullptr);

    // The table of layouts is made on the first request, the same after.
    ASSERT_EQ(m_pcl->pclGetTableAgencement(), nullptr);
    CTableAgencement* pclTable = AppelSlot<CTableAgencement*>(m_p1, 169);
    ASSERT_NE(pclTable, nullptr);
    EXPECT_EQ(pclTable, m_pcl->pclGetTableAgencement());
    EXPECT_EQ(pclTable->piGetDest(), static_cast<IDestAgencement*>(m_pcl));
    EXPECT_EQ(AppelSlot<CTableAgencement*>(m_p1, 169), pclTable);
}

// Before the control is created the source name is only stored; the
// object-with-code table answers it as the source of a destination, and
// none for a source-mode control whatever name it keeps.
TEST_F(CIFenetreInterneEssai, NomDeLaSource) {
    EXPECT_EQ(AppelSlot<const wchar_t*>(m_p2, 82), nullptr);  // no name yet
    wchar_t sz[] = L"FI_Fiche";
    AppelSlot<void, const wchar_t*>(m_p1, 152, sz);
    sz[0] = L'X';  // the name is copied
    EXPECT_STREQ(AppelSlot<const wchar_t*>(m_p1, 153), L"FI_Fiche");
    EXPECT_STREQ(AppelSlot<const wchar_t*>(m_p2, 82), L"FI_Fiche");
    EXPECT_EQ(m_pcl->CConteneurChamp::nGetNbChamp(), 2);  // nothing loaded
    AppelSlot<void, int>(m_p1, 150, 1);
    EXPECT_EQ(AppelSlot<const wchar_t*>(m_p2, 82), nullptr);
    EXPECT_STREQ(AppelSlot<const wchar_t*>(m_p1, 153), L"FI_Fiche");
}

// The total scroll area through the super-control's slots: each component
// that is not -1 is set, in screen units, and read back.
TEST_F(CIFenetreInterneEssai, ZoneTotale) {
    AppelSlot<void, int, int>(m_p1, 137, 640, 480);
    int nL = 0, nH = 0;
    AppelSlot<void, int*, int*>(m_p1, 138, &nL, &nH);
    EXPECT_EQ(nL, 640);
    EXPECT_EQ(nH, 480);
    AppelSlot<void, int, int>(m_p1, 137, -1, 300);
    AppelSlot<void, int*, int*>(m_p1, 138, &nL, &nH);
    EXPECT_EQ(nL, 640);
    EXPECT_EQ(nH, 300);
    // The property LargeurUtile (the super-control's setter) changes the
    // width only.
    CAny clLargeur;
    SetCAnyEntier(&clLargeur, 500);
    m_pcl->xSet_PropLargeurUtile(clLargeur, nullptr);
    AppelSlot<void, int*, int*>(m_p1, 138, &nL, &nH);
    EXPECT_EQ(nL, 500);
    EXPECT_EQ(nH, 300);
}

// Every reserved slot of the three tables does nothing.
TEST_F(CIFenetreInterneEssai, SlotsReservesInertes) {
    const auto avant = Etat();
    kvsuperchampessai::AppelleSlotsReserves(m_p1, m_p2, m_p3);
    EXPECT_EQ(Etat(), avant);
}

// AddRef and Release on any pointer are the control's count; the last
// release frees the control with its inner controls and layouts.
TEST_F(CIFenetreInterneEssai, DerniereLiberation) {
    (void)AppelSlot<CTableAgencement*>(m_p1, 169);  // freed with the control
    kvsuperchampessai::VerifieCompteParPointeur(m_pcl, {m_p1, m_p2, m_p3});
    const int nDetruits = CFenetreInterneCompte::s_nDetruits;
    const int nFilsDetruits = CChampEssai::s_nDetruits;
    AppelSlot(m_p2, 1);
    m_pcl->nRelease();
    m_pcl = nullptr;
    EXPECT_EQ(CFenetreInterneCompte::s_nDetruits, nDetruits);
    EXPECT_EQ(AppelSlot<int>(m_p2, 2), 0);
    EXPECT_EQ(CFenetreInterneCompte::s_nDetruits, nDetruits + 1);
    EXPECT_EQ(CChampEssai::s_nDetruits, nFilsDetruits + 2);
}

namespace test_ci_fenetre_interne {
class CIFenetreInterneOuverte : public kvfenetreinterneessai::CFenetreInterneEssai {};
}  // namespace test_ci_fenetre_interne

// At run time the source name's slot replaces the source: the inner
// controls are the new source's, and both the name slot and the
// object-with-code table's source name answer it. An empty name unloads
// the source; its error stays in the control (nothing is raised through
// the slot).
TEST_F(CIFenetreInterneOuverte, NomDeLaSourceEnExecution) {
    CChampFenetreInterne* pcl = pclOuvreHote(L"FEN_Hote");
    ASSERT_NE(pcl, nullptr);
    ASSERT_TRUE(pcl->bVivant());
    IChamp* pic = pcl->PIGetIChamp();
    auto* pi = static_cast<IChampFenetreInterne*>(static_cast<ISuperChamp*>(pic));
    void* p1 = pi;
    void* p2 = static_cast<IObjetAPCodeOBJTable*>(pi);
    EXPECT_STREQ(AppelSlot<const wchar_t*>(p2, 82), L"FI_Source");
    AppelSlot<void, const wchar_t*>(p1, 152, L"FI_Autre");
    EXPECT_STREQ(AppelSlot<const wchar_t*>(p1, 153), L"FI_Autre");
    EXPECT_STREQ(AppelSlot<const wchar_t*>(p2, 82), L"FI_Autre");
    ASSERT_EQ(pcl->CConteneurChamp::nGetNbChamp(), 1);
    EXPECT_STREQ(pcl->CConteneurChamp::pclGetChamp(0)->pszGetName(), L"SAI_Trois");
    AppelSlot<void, const wchar_t*>(p1, 152, L"");
    EXPECT_EQ(pcl->CConteneurChamp::nGetNbChamp(), 0);
    EXPECT_EQ(AppelSlot<const wchar_t*>(p2, 82), nullptr);
    pic->Release();
}
