// The overlap lists of a window read from its record (FEN_Superpositions,
// fenetres_onglets.yaml), opened through the language's path: controls
// overlapping in the window, a tab control whose panes hold overlapping
// controls, and a control over the tab control. The reading leaves the
// lists waiting; the first read or change makes them as the reading did,
// and a window closed while they wait leaves nothing behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "gui/champ/Champ.h"
#include "gui/champ/ConteneurChamp.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/VoletOnglet.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/controles/ChampOnglet.h"
#include "gui/valeurs/tests/ValeursEssai.h"
#include "host/services/HostElementsCompiles.h"

#ifndef KV_FONCTIONS_OUVERTURES
#define KV_FONCTIONS_OUVERTURES KV_FENETRES_ONGLETS_PATH
#endif
#include "gui/fonctions/tests/FonctionsEssai.h"

namespace test_listes_superposition_lecture {

struct STPlace {
    int x, y, l, h;
};
// Where each test control lies once read (its record has no position).
const std::map<std::wstring, STPlace>& Places() {
    static const std::map<std::wstring, STPlace> m{
        {L"SAI_A", {0, 0, 50, 20}},    {L"SAI_B", {30, 10, 50, 20}},   {L"SAI_C", {10, 200, 40, 20}},
        {L"SAI_D", {120, 20, 60, 30}}, {L"SAI_P1", {110, 40, 50, 20}}, {L"SAI_P2", {140, 50, 50, 20}},
        {L"SAI_P3", {110, 40, 50, 20}},
    };
    return m;
}

class CChampPlace : public kvchampessai::CChampEssai {
public:
    CChampPlace() : CChampEssai(2) {}
    void _vDeserialize(CKVBuffer& b, const COptionsDeserializeObj& o) override {
        CChampEssai::_vDeserialize(b, o);
        const auto it = Places().find(pszGetName() ? pszGetName() : L"");
        if (it != Places().end()) kvchampessai::PlaceChamp(this, it->second.x, it->second.y, it->second.l, it->second.h);
    }
};

CChamp* pclCreeChamp(int nId) {
    if (nId == 2) return new CChampPlace;
    void* p = nullptr;
    if (nId != 16 || CChampOnglet::hResCreateInstance(&p) != 0) return nullptr;
    return dynamic_cast<CChampOnglet*>(static_cast<CObjet*>(p));
}

const wchar_t* const kNOMS[] = {L"SAI_A",  L"SAI_B",  L"SAI_C",  L"ONG_S", L"SAI_D",
                                L"SAI_P1", L"SAI_P2", L"SAI_P3", L"SAI_N"};

class ListesSuperpositionLecture : public kvfonctionsessai::CFonctionsEssai {
public:
    void SetUp() override {
        CFonctionsEssai::SetUp();
        std::string sErreur;
        ASSERT_TRUE(kvhost::bChargeElementsCompiles(KV_FENETRES_ONGLETS_PATH, sErreur)) << sErreur;
    }
    void AvantSuppressions() override { Ferme(); }
    void ApresSuppressions() override { CConteneurChamp::s_SetCrochetCreeChamp(nullptr); }

    CFenPrincipale* Ouvre() {
        CConteneurChamp::s_SetCrochetCreeChamp(&pclCreeChamp);
        m_pclFen = ChargeEtOuvre(L"FEN_Superpositions", nullptr, CFenPrincipale::eOuvreDefaut);
        CConteneurChamp::s_SetCrochetCreeChamp(nullptr);
        return m_pclFen;
    }
    void Ferme() {
        if (!m_pclFen) return;
        if (m_pclFen->bVivant()) m_pclFen->Ferme(&m_clModule);
        m_pclFen->nRelease();
        m_pclFen = nullptr;
    }
    // A control of the window by name, or of a pane of its tab control.
    CChamp* Champ(const wchar_t* pszNom) {
        if (CChamp* p = m_pclFen->pclGetChampFromName(pszNom)) return p;
        auto* pclOnglet = dynamic_cast<CChampOnglet*>(m_pclFen->pclGetChampFromName(L"ONG_S"));
        for (int i = 0; pclOnglet && i < pclOnglet->vnGetNbVoletEx(0); ++i) {
            CVoletOnglet* pclVolet = pclOnglet->pclGetVoletOnglet(i);
            for (int k = 0; pclVolet && k < pclVolet->nGetNbChamp(); ++k)
                if (CChamp* p = pclVolet->pclGetChamp(k); p && p->pszGetName() && std::wstring(p->pszGetName()) == pszNom)
                    return p;
        }
        return nullptr;
    }
    // Each control's lists by name: "name: below... | above...", the
    // controls gone left out.
    std::vector<std::wstring> Listes() {
        std::vector<std::wstring> v;
        for (const wchar_t* pszNom : kNOMS) {
            CChamp* p = Champ(pszNom);
            if (!p) continue;
            std::wstring s = std::wstring(pszNom) + L":";
            for (int i = 0; i < p->nGetNbChampDessous(); ++i) s += L" " + std::wstring(p->pclGetChampDessous(i)->pszGetName());
            s += L" |";
            for (int i = 0; i < p->nGetNbChampDessus(); ++i) s += L" " + std::wstring(p->pclGetChampDessus(i)->pszGetName());
            v.push_back(s);
        }
        return v;
    }

    CFenPrincipale* m_pclFen = nullptr;  // one reference
};

// The lists the reading of the window made when it made them at once, the
// opening and its first show over: nothing read them, they wait; the first
// read makes them.
TEST_F(ListesSuperpositionLecture, FaitesALaPremiereLectureCommeALaLecture) {
    ASSERT_NE(Ouvre(), nullptr);
    ASSERT_TRUE(m_pclFen->bVivant());
    EXPECT_TRUE(m_pclFen->bSuperpositionARegler());
    const std::vector<std::wstring> v = Listes();
    EXPECT_FALSE(m_pclFen->bSuperpositionARegler());
    EXPECT_EQ(CChamp::s_nFenSuperpositionARegler, 0);
    const std::vector<std::wstring> vAttendues{
        L"SAI_A: | SAI_B",
        L"SAI_B: SAI_A |",
        L"SAI_C: |",
        L"ONG_S: | SAI_D",
        L"SAI_D: ONG_S |",
        L"SAI_P1: | SAI_P2",
        L"SAI_P2: SAI_P1 |",
        L"SAI_P3: |",
    };
    EXPECT_EQ(v, vAttendues);
}

// A change made first, while the lists wait, ends where the same change
// made after a read (the lists made at once) ends: the change makes them
// first from what the reading left.
TEST_F(ListesSuperpositionLecture, PremierChangementSurLesListesDeLaLecture) {
    struct STCas {
        const char* pszNom;
        void (*pfn)(ListesSuperpositionLecture&);
    };
    const STCas tabCas[] = {
        {"z-order", [](ListesSuperpositionLecture& t) { t.Champ(L"SAI_A")->xSet_PropZOrder(kvvaleursessai::Entier(4), nullptr); }},
        {"top most", [](ListesSuperpositionLecture& t) { t.Champ(L"SAI_A")->SetTopMostZ(); }},
        {"move", [](ListesSuperpositionLecture& t) { EXPECT_TRUE(t.Champ(L"SAI_C")->bSetPropriete(8, kvvaleursessai::Entier(20), nullptr)); }},
        {"move into the tab", [](ListesSuperpositionLecture& t) {
             EXPECT_TRUE(t.Champ(L"SAI_B")->bSetPropriete(8, kvvaleursessai::Entier(150), nullptr));
         }},
        // Over SAI_A and SAI_B, entering the z-orders while they wait.
        {"created by code", [](ListesSuperpositionLecture& t) {
             CConteneurChamp::s_SetCrochetCreeChamp(&pclCreeChamp);
             CInfoCreationFen clInfo;
             STInfoSupplCreationExec st;
             st.nX = 20;
             st.nY = 5;
             st.nLargeur = 50;
             st.nHauteur = 20;
             CXError e(KLL_pstGetMyModuleInfo());
             EXPECT_NE(t.m_pclFen->pclCreeunChampExec(2, L"SAI_N", clInfo, &st, &e), nullptr);
             CConteneurChamp::s_SetCrochetCreeChamp(nullptr);
         }},
    };
    // Each control of the window once in its z-order table.
    auto ZOrdresUniques = [this] {
        std::vector<CObjetAPCodeOBJ*> v;
        for (int i = 0; CObjetAPCodeOBJ* p = m_pclFen->vpclEnumereChamp_ParZOrder(i); ++i) v.push_back(p);
        EXPECT_EQ(static_cast<int>(v.size()), m_pclFen->nGetNbChamp());
        std::sort(v.begin(), v.end());
        EXPECT_EQ(std::adjacent_find(v.begin(), v.end()), v.end());
    };
    for (const STCas& c : tabCas) {
        SCOPED_TRACE(c.pszNom);
        ASSERT_NE(Ouvre(), nullptr);
        Listes();
        c.pfn(*this);
        const std::vector<std::wstring> vApresLecture = Listes();
        Ferme();
        ASSERT_NE(Ouvre(), nullptr);
        ASSERT_TRUE(m_pclFen->bSuperpositionARegler());
        c.pfn(*this);
        EXPECT_EQ(Listes(), vApresLecture);
        ZOrdresUniques();
        Ferme();
    }
}

// A window closed while its lists wait leaves the windows waiting: its
// controls are never paired again (the sanitizers' leak check would find
// the references such lists hold on one another).
TEST_F(ListesSuperpositionLecture, FermeeEnAttente) {
    ASSERT_NE(Ouvre(), nullptr);
    ASSERT_TRUE(m_pclFen->bSuperpositionARegler());
    m_pclFen->Ferme(&m_clModule);
    EXPECT_FALSE(m_pclFen->bSuperpositionARegler());
    EXPECT_EQ(CChamp::s_nFenSuperpositionARegler, 0);
    Ferme();
}

}  // namespace test_listes_superposition_lecture
