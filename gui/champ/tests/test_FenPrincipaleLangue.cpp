// The change of language of an open window against the compiled elements of
// the stand-in machine: one window written in French and in US English with
// the same identities. A caption the program changed stays, one left as
// designed follows the language (menu options too), a clone follows its model, a window without
// its machine or without a copy in the new language changes nothing, and
// two objects of one identifier in a copy give the first. Also the table of
// objects by identifier, the walk of the translatable strings and the
// object by identifier.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/strings/Tstring.h"
#include "gui/champ/TAbRechParQID.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/menu/Menu.h"
#include "gui/objet/VisiteurTraduction.h"
#include "host/services/HostElementsCompiles.h"

namespace test_fen_principale_langue {

using namespace kvchampessai;

constexpr uint64_t ID_FEN = 0x4B56000000000A00;
constexpr uint64_t ID_LIB_A = 0x4B56000000000A01;
constexpr uint64_t ID_LIB_B = 0x4B56000000000A02;

// The controls of the window: their common part only.
class CChampLangue : public CChampEssai {
public:
    CChampLangue() : CChampEssai(2) {}
    void _vDeserialize(CKVBuffer& b, const COptionsDeserializeObj& o) override { CChamp::_vDeserialize(b, o); }
};
CChamp* pclCreeChampLangue(int nId) { return nId == 2 ? new CChampLangue : nullptr; }

std::wstring sTexte(const wchar_t* psz) { return psz ? psz : L""; }

class FenPrincipaleLangue : public CFenetreOuverteEssai {
protected:
    void SetUp() override {
        CFenetreOuverteEssai::SetUp();
        std::string sErreur;
        ASSERT_TRUE(kvhost::bChargeElementsCompiles(KV_LANGUES_PATH, sErreur)) << sErreur;
        CConteneurChamp::s_SetCrochetCreeChamp(&pclCreeChampLangue);
    }
    void TearDown() override {
        if (m_pclLue) {
            m_pclLue->_TermVMFenetre();
            delete m_pclLue->pGetFenetre();
            m_pclLue->nRelease();
            m_pclLue = nullptr;
        }
        CConteneurChamp::s_SetCrochetCreeChamp(nullptr);
        kvhost::EffaceElementsCompiles();
        CFenetreOuverteEssai::TearDown();
    }
    // FEN_Langue read as the machine gives it without a language (its
    // French copy), made live with its machine, in French.
    CFenPrincipale& Ouvre(bool bAvecVM = true) {
        m_pclLue = CComposanteOBJ::_xpclsChargeFen(&m_vm, L"FEN_Langue", nullptr, nullptr, 0, 0);
        EXPECT_NE(m_pclLue, nullptr);
        EXPECT_TRUE(m_pclLue->vbCreeALEcranGenerique(CInfoCreationFen(nullptr), 0, nullptr, nullptr));
        if (bAvecVM) m_pclLue->InitVMOuvre(2, &m_vm, 0, nullptr);
        m_pclLue->SetLangueFenetre(LANGUE_FRANCAIS);
        return *m_pclLue;
    }
    static CChamp* Champ(CFenPrincipale& f, const wchar_t* pszNom) {
        for (int i = 0; i < f.nGetNbChampDeclare(); ++i)
            if (f.pclGetChampDeclare(i)->bIsNamed(pszNom)) return f.pclGetChampDeclare(i);
        return nullptr;
    }
    static std::wstring sLibelle(CFenPrincipale& f, const wchar_t* pszNom) {
        CChamp* pcl = Champ(f, pszNom);
        return pcl ? sTexte(pcl->pszGetLibelle()) : L"(absent)";
    }

    CFenPrincipale* m_pclLue = nullptr;
};

TEST_F(FenPrincipaleLangue, TheDesignedTextsFollowTheLanguageAndTheProgramsStay) {
    CFenPrincipale& f = Ouvre();
    ASSERT_EQ(sLibelle(f, L"LIB_A"), L"Bonjour");
    EXPECT_EQ(sTexte(f.pszGetTitre()), L"Fenêtre");
    Champ(f, L"LIB_B")->SetLibelle(L"Par programme");
    CMenu* pclMenu = f.pclGetMenuPrincipal();
    ASSERT_NE(pclMenu, nullptr);
    ASSERT_EQ(pclMenu->nGetNbOption(), 2);
    pclMenu->pclGetOption(1)->SetTexte(L"Sortir");  // changed by program
    kvhost::EffaceElementsCompiles();
    std::string sErreur;
    ASSERT_TRUE(kvhost::bChargeElementsCompiles(KV_LANGUES_PATH, sErreur)) << sErreur;

    f.ChangeLangueFenOuverte(LANGUE_FRANCAIS, LANGUE_ANGLAIS_ETATS_UNIS);
    EXPECT_EQ(sLibelle(f, L"LIB_A"), L"Hello");  // the English copy's first LIB_A identity, not LIB_D's
    EXPECT_EQ(sLibelle(f, L"LIB_B"), L"Par programme");
    EXPECT_EQ(sTexte(f.pszGetTitre()), L"Window");
    EXPECT_EQ(sTexte(pclMenu->sGetLibelle().pszGet()), L"Main");
    EXPECT_EQ(sTexte(pclMenu->pclGetOption(0)->sGetLibelle().pszGet()), L"&Open");
    EXPECT_EQ(sTexte(pclMenu->pclGetOption(1)->sGetLibelle().pszGet()), L"Sortir");
    EXPECT_EQ(f.eGetLangueFenetre(), LANGUE_ANGLAIS_ETATS_UNIS);
    // Both copies were asked as language reloads (0x8000) in their language.
    std::vector<int> tabLangues;
    for (const kvhost::CRequeteElementCompile& r : kvhost::RequetesElementsCompiles()) {
        EXPECT_NE(r.nDrapeaux & 0x8000u, 0u);
        tabLangues.push_back(r.nLangue);
    }
    EXPECT_EQ(tabLangues, (std::vector<int>{LANGUE_FRANCAIS, LANGUE_ANGLAIS_ETATS_UNIS}));
    // The copies are gone: only the live window's controls are left.
    EXPECT_EQ(f.nGetNbChampDeclare(), 2);
}

TEST_F(FenPrincipaleLangue, ACloneFollowsItsModel) {
    CFenPrincipale& f = Ouvre();
    auto* pclClone = new CChampLangue;
    pclClone->SetName(L"LIB_Clone");
    pclClone->SetQWID(0x999);
    pclClone->SetLibelle(L"Bonjour");
    pclClone->SetNomOrigneClonage(L"LIB_A", ID_LIB_A);
    f.vAddChampEx(pclClone, 4);
    pclClone->nRelease();
    f.ChangeLangueFenOuverte(LANGUE_FRANCAIS, LANGUE_ANGLAIS_ETATS_UNIS);
    EXPECT_EQ(sLibelle(f, L"LIB_Clone"), L"Hello");
}

TEST_F(FenPrincipaleLangue, NothingChangesWithoutMachineOrWithoutACopy) {
    struct Cas {
        const char* pszNom;
        bool bAvecVM;
        eLANGUE eNouvelle;
    };
    const Cas tab[] = {{"no machine", false, LANGUE_ANGLAIS_ETATS_UNIS}, {"no Spanish copy", true, LANGUE_ESPAGNOL}};
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.pszNom);
        CFenPrincipale& f = Ouvre(c.bAvecVM);
        f.ChangeLangueFenOuverte(LANGUE_FRANCAIS, c.eNouvelle);
        EXPECT_EQ(sLibelle(f, L"LIB_A"), L"Bonjour");
        EXPECT_EQ(sTexte(f.pszGetTitre()), L"Fenêtre");
        EXPECT_EQ(f.eGetLangueFenetre(), LANGUE_FRANCAIS);
        TearDown();
        SetUp();
    }
}

TEST_F(FenPrincipaleLangue, TheApplicationChangesTheLanguageOfItsOpenWindows) {
    CFenPrincipale& f = Ouvre();
    CExe::s_Fenetres().ChangeLangueFenOuverte(&f, LANGUE_FRANCAIS, LANGUE_ANGLAIS_ETATS_UNIS);
    EXPECT_EQ(CExe::s_Fenetres().nGetLangue(&f), LANGUE_ANGLAIS_ETATS_UNIS);
    EXPECT_EQ(sLibelle(f, L"LIB_A"), L"Hello");
}

TEST_F(FenPrincipaleLangue, TheTableKeepsTheFirstObjectOfAnIdentifier) {
    CChampEssai a, b, c;
    a.SetQWID(0x100000001);
    b.SetQWID(0x100000001);
    c.SetQWID(0x000000002);  // the same hash as a and b
    CTAbRechParQID t(3);
    t.AjouteObjet(&a);
    t.AjouteObjet(&b);
    t.AjouteObjet(&c);
    EXPECT_EQ(t.nGetNbElement(), 2);
    EXPECT_EQ(t.pclCherche(0x100000001), &a);
    EXPECT_EQ(t.pclCherche(2), &c);
    EXPECT_EQ(t.pclCherche(3), nullptr);
    const uint64_t q = 0xFFFFFFFF00000002;
    EXPECT_EQ(t.dwVHashVal(&q), 1u);  // the halves' sum wraps
}

// Records what the translation walk hands over.
class CVisiteurEssai final : public IVisiteurTraduction {
public:
    explicit CVisiteurEssai(bool bNation) : m_bNation(bNation) {}
    void vVisite(CObjetAPCodeOBJ* pclObjet, int nPropriete) override {
        vVus.push_back(std::to_string(pclObjet->qwGetID() & 0xFFF) + ":" + std::to_string(nPropriete));
    }
    void vVisiteAtt(CObjetAPCodeOBJ* pclObjet, ISetGetLibML*) override {
        vVus.push_back(std::to_string(pclObjet->qwGetID() & 0xFFF) + ":att");
    }
    bool vbPourNation() override { return m_bNation; }
    std::vector<std::string> vVus;

private:
    bool m_bNation;
};

TEST_F(FenPrincipaleLangue, TheWindowsStringsThenItsControls) {
    CFenPrincipale& f = Ouvre();
    CVisiteurEssai clSimple(false), clNation(true);
    f.vVisiteChaineATraduire(&clSimple);
    f.vVisiteChaineATraduire(&clNation);
    EXPECT_EQ(clSimple.vVus, (std::vector<std::string>{"2560:35"}));
    EXPECT_EQ(clNation.vVus, (std::vector<std::string>{"2560:35", "2560:54"}));
    CVisiteurEssai clProfondeur(false);
    f.VisiteChaineATraduireProfondeur(&clProfondeur);
    ASSERT_GE(clProfondeur.vVus.size(), 3u);
    EXPECT_EQ(clProfondeur.vVus[0], "2560:35");
    EXPECT_EQ(clProfondeur.vVus[1], "2561:att");  // LIB_A's caption next
}

TEST_F(FenPrincipaleLangue, TheObjectOfAnIdentifier) {
    CFenPrincipale& f = Ouvre();
    EXPECT_EQ(f._pclGetObjetAPCodeFromQWID(ID_FEN), static_cast<CObjetAPCodeOBJ*>(static_cast<CFenCommun*>(&f)));
    EXPECT_EQ(f._pclGetObjetAPCodeFromQWID(ID_LIB_B), Champ(f, L"LIB_B"));
    EXPECT_EQ(f._pclGetObjetAPCodeFromQWID(0x1234), nullptr);
}

}  // namespace test_fen_principale_langue
