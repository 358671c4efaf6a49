// The language's functions on controls, called on the module object over an
// open test window with named controls: enumeration and its ranks, the
// current index taken from the focused control's name, the features switched
// off by code, the separators, the indexed forms of the focus functions.
#include <gtest/gtest.h>

#include <string>

#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "base/masks/MasqueNumerique.h"
#include "gui/application/Exe.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/champ/VoletOnglet.h"
#include "gui/controles/ChampOnglet.h"
#include "gui/controles/Interrupteur.h"
#include "gui/menu/Menu.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/lang/AppelKLL.h"
#include "host/services/HostVM.h"

namespace test_fonctions_champs {

using namespace kvchampessai;

constexpr uint32_t kSLOT = 77;

class FonctionsChamps : public CFenetreOuverteEssai {
protected:
    void SetUp() override {
        CFenetreOuverteEssai::SetUp();
        OuvreFenetre(300, 200).SetName(L"FEN_Champs");
        gpclExe->SetFenActive(m_pclFen);
        m_pstAvant = m_clModule.ChangeContexteAppel(&m_stAppel);
    }
    void TearDown() override {
        m_clModule.ChangeContexteAppel(m_pstAvant);
        gpclExe->SetFenActive(nullptr);
        gpclExe->SetObjetFocusParCode(nullptr);
        CFenetreOuverteEssai::TearDown();
    }
    // A test control of that type id and name in the window (or the
    // container given), in the window's name table, its widget made; the
    // container holds it.
    CChampEssai* Ajoute(const wchar_t* pszNom, int nId = 2, CConteneurChamp* pclConteneur = nullptr) {
        auto* pcl = new CChampEssai(nId);
        pcl->SetName(pszNom);
        PlaceChamp(pcl, 10, 10 + 30 * m_nChamps, 80, 20);
        pcl->SetQWID(0x200 + ++m_nChamps);
        pcl->SetFenetrePrincipale(m_pclFen);
        (pclConteneur ? pclConteneur : m_pclFen)->vAddChampEx(pcl, 4);
        pcl->nRelease();
        EXPECT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
        return pcl;
    }
    // The object's interface as the language passes it (its reference
    // given back at once: the object lives on in the window).
    static IObjetAPCode* Interface(CObjetAPCodeOBJ* pcl) {
        void* pi = pcl->PIGetInterface();
        if (pi) pcl->nRelease();
        return static_cast<IObjetAPCode*>(pi);
    }
    // The user code the call left on the module object (0: none), reset.
    unsigned nErreur() {
        CXError* pcl = m_clModule.pclGetError();
        const unsigned n = pcl && pcl->bEstErreur() ? pcl->nGetUserErrorCode() : 0;
        m_clModule.RAZError();
        return n;
    }
    // The (name, object) pair the last call handed to the machine.
    std::pair<std::wstring, void*> Paire() {
        kvhost::CHostResultat r;
        EXPECT_TRUE(m_vm.bGetResultat(kSLOT, r));
        EXPECT_EQ(r.nCode, kvhost::CHostResultat::kCODE_MULTIPLE);
        if (r.valeurs.size() != 2) return {L"?", nullptr};
        EXPECT_EQ(r.valeurs[0].nCode, 121);
        EXPECT_EQ(r.valeurs[1].nCode, 57);
        return {r.valeurs[0].sTexte, r.valeurs[1].pObjet};
    }

    CComposanteOBJ m_clModule;
    STKLAppel m_stAppel{&m_vm, 1, 0, 0, kSLOT, nullptr};
    STKLAppel* m_pstAvant = nullptr;
    int m_nChamps = 0;
};

// Ranks from 1 to the count give the control in the order asked; the rank
// just past the end is the end of the enumeration (empty pair, no error);
// 0 and ranks beyond it are errors; an unknown order gives the empty pair.
// A control that holds no controls cannot be enumerated.
TEST_F(FonctionsChamps, EnumereChampRanksAndOrders) {
    CChampEssai* a = Ajoute(L"A");
    CChampEssai* b = Ajoute(L"B");
    CChampEssai* c = Ajoute(L"C");
    a->SetTabOrderDirect(2);
    b->SetTabOrderDirect(0);
    c->SetTabOrderDirect(1);
    IObjetAPCode* piFen = Interface(m_pclFen);
    struct SCas {
        int nRang, nType;
        const wchar_t* pszNom;
        CChamp* pclObjet;
        unsigned nErreur;
    } cas[] = {
        {1, 0, L"A", a, 0}, {3, 0, L"C", c, 0}, {1, 1, L"B", b, 0}, {3, 1, L"A", a, 0},
        {4, 0, L"", nullptr, 0},      // count + 1: the end, no error
        {0, 0, L"", nullptr, 10055},  // below 1
        {5, 0, L"", nullptr, 10055},  // beyond count + 1
        {1, 3, L"", nullptr, 0},      // an order that does not exist
    };
    for (const SCas& k : cas) {
        SCOPED_TRACE(std::to_string(k.nRang) + "/" + std::to_string(k.nType));
        m_clModule.EnumereChamp(piFen, k.nRang, k.nType);
        EXPECT_EQ(nErreur(), k.nErreur);
        const auto p = Paire();
        EXPECT_EQ(p.first, k.pszNom);
        EXPECT_EQ(p.second, k.pclObjet ? static_cast<void*>(Interface(k.pclObjet)) : nullptr);
    }
    // The controls of a container control; a plain control has none.
    auto* pclConteneur = new CChampConteneurEssai(40);
    pclConteneur->SetName(L"CONT");
    pclConteneur->SetFenetrePrincipale(m_pclFen);
    m_pclFen->vAddChampEx(pclConteneur, 0);
    pclConteneur->nRelease();
    CChampEssai* d = Ajoute(L"D", 2, &pclConteneur->rclConteneur());
    m_clModule.EnumereChamp(Interface(pclConteneur), 1, 0);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(Paire(), std::make_pair(std::wstring(L"D"), static_cast<void*>(Interface(d))));
    m_clModule.EnumereChamp(Interface(a), 1, 0);
    EXPECT_EQ(nErreur(), 10056u);
    EXPECT_EQ(Paire(), std::make_pair(std::wstring(), static_cast<void*>(nullptr)));
}

// The index of the focused control is the number after the last "[" of its
// name, else after its last "_", else 0; with no focused control, 0.
TEST_F(FonctionsChamps, IndiceEnCoursFromTheFocusedName) {
    EXPECT_EQ(m_clModule.IndiceEnCours(), 0);
    struct SCas {
        const wchar_t* pszNom;
        int nIndice;
    } cas[] = {{L"SAI_Nom[3]", 3}, {L"SAI_Val_7", 7}, {L"SAISIE", 0}, {L"T_1[12]", 12}};
    for (const SCas& k : cas) {
        SCOPED_TRACE(std::string(k.pszNom, k.pszNom + std::wcslen(k.pszNom)));
        CChampEssai* pcl = Ajoute(k.pszNom);
        m_pclFen->SetChampFocusEnCours(pcl);
        EXPECT_EQ(m_clModule.IndiceEnCours(), k.nIndice);
        m_clModule.ChampEnCours();
        EXPECT_EQ(Paire(), std::make_pair(std::wstring(k.pszNom), static_cast<void*>(Interface(pcl))));
    }
    // A check box answers the option that has the focus, from 1.
    void* pv = nullptr;
    ASSERT_EQ(CInterrupteur::hResCreateInstance(&pv), 0);
    auto* pclChoix = dynamic_cast<CInterrupteur*>(static_cast<CObjet*>(pv));
    ASSERT_NE(pclChoix, nullptr);
    pclChoix->SetName(L"INT_Choix_9");
    m_pclFen->vAddChampEx(pclChoix, 4);
    pclChoix->nRelease();
    for (const wchar_t* psz : {L"a", L"b", L"c"}) pclChoix->AjouteOptionEtendue(psz);
    m_pclFen->SetChampFocusEnCours(pclChoix);
    ASSERT_TRUE(pclChoix->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
    EXPECT_EQ(m_clModule.IndiceEnCours(), 0);
    pclChoix->SetOptionFocus(1, true);
    EXPECT_EQ(m_clModule.IndiceEnCours(), 2);
}

// Each code switches the feature off on the target its list names: the
// edit-copy code 32075 switches 32071 of the control, an edit-control code
// does nothing on a button, 32105 goes to a window itself; an unknown code
// and a control-only code on a window are errors. The application-wide
// form refuses a code that is no feature.
TEST_F(FonctionsChamps, DesactiveFAARoutesByCode) {
    CChampEssai* pclSaisie = Ajoute(L"SAI", 2);
    CChampEssai* pclBouton = Ajoute(L"BTN", 4);
    ASSERT_TRUE(pclSaisie->vbGetFaaActifFromIdPop(32071));
    ASSERT_TRUE(pclBouton->vbGetFaaActifFromIdPop(31939));
    ASSERT_TRUE(m_pclFen->vbGetFaaActifFromIdPop(32105));

    m_clModule.DesactiveFAA(Interface(pclSaisie), 32075);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_FALSE(pclSaisie->vbGetFaaActifFromIdPop(32071));
    m_clModule.DesactiveFAA(Interface(pclBouton), 31939);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_TRUE(pclBouton->vbGetFaaActifFromIdPop(31939));
    m_clModule.DesactiveFAA(Interface(m_pclFen), 32105);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_FALSE(m_pclFen->vbGetFaaActifFromIdPop(32105));

    struct SCas {
        CObjetAPCodeOBJ* pcl;
        int nFaa;
        unsigned nErreur;
    } cas[] = {{pclSaisie, 12345, 10042}, {m_pclFen, 32077, 10042}, {m_pclFen, 32075, 10042}, {pclBouton, 32077, 0}};
    for (const SCas& k : cas) {
        SCOPED_TRACE(k.nFaa);
        m_clModule.DesactiveFAA(Interface(k.pcl), k.nFaa);
        EXPECT_EQ(nErreur(), k.nErreur);
    }
    // Switched on again.
    m_clModule.FaaActive(Interface(pclSaisie), 32071);
    EXPECT_TRUE(pclSaisie->vbGetFaaActifFromIdPop(32071));
    m_clModule.DesactiveFAA(12345);
    EXPECT_EQ(nErreur(), 10042u);
    m_clModule.FaaActive(12345);
    EXPECT_EQ(nErreur(), 10042u);
    m_clModule.DesactiveFAA(31939);
    EXPECT_EQ(nErreur(), 0u);
    // The window-level codes or the window's word; on a control they are
    // the control's.
    struct SMot {
        int nFaa;
        uint32_t dwMot;
    } mots[] = {{31926, 0x2u}, {31925, 0x3Bu}, {32001, 0x80003Bu}};
    EXPECT_EQ(m_pclFen->dwGetFaaFenetre(), 0u);
    for (const SMot& k : mots) {
        SCOPED_TRACE(k.nFaa);
        m_clModule.DesactiveFAA(Interface(m_pclFen), k.nFaa);
        EXPECT_EQ(nErreur(), 0u);
        EXPECT_EQ(m_pclFen->dwGetFaaFenetre(), k.dwMot);
    }
    m_clModule.DesactiveFAA(Interface(pclSaisie), 31926);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(m_pclFen->dwGetFaaFenetre(), 0x80003Bu);
    // Custom captions: the code range is checked.
    m_clModule.ChangeLibelleFaa(29899, L"x");
    EXPECT_EQ(nErreur(), 10042u);
    m_clModule.ChangeLibelleFaa(32228, L"");
    EXPECT_EQ(nErreur(), 0u);
}

// Separators 0 and 1 take exactly one character, 2 any text; an empty value
// changes nothing; other separators are errors.
TEST_F(FonctionsChamps, ChangeSeparateurCases) {
    const wchar_t cDecimal = CMasqueNumerique::cGetSeparateurDecimal();
    const wchar_t cMillier = CMasqueNumerique::cGetSeparateurMillier();
    const std::wstring sDevise = CMasqueNumerique::pszGetDevise() ? CMasqueNumerique::pszGetDevise() : L"";
    struct SCas {
        int nSeparateur;
        const wchar_t* pszValeur;
        unsigned nErreur;
    } cas[] = {{0, L",;", 10042}, {1, L"", 0}, {3, L"x", 10042}, {-1, L"x", 10042}, {0, L",", 0}, {1, L" ", 0},
               {2, L"ab", 0}};
    for (const SCas& k : cas) {
        SCOPED_TRACE(k.nSeparateur);
        m_clModule.ChangeSeparateur(k.nSeparateur, k.pszValeur);
        EXPECT_EQ(nErreur(), k.nErreur);
    }
    EXPECT_EQ(CMasqueNumerique::cGetSeparateurDecimal(), L',');
    EXPECT_EQ(CMasqueNumerique::cGetSeparateurMillier(), L' ');
    EXPECT_EQ(std::wstring(CMasqueNumerique::pszGetDevise()), L"ab");
    // The empty value left the thousands separator as it was.
    m_clModule.ChangeSeparateur(1, L"");
    EXPECT_EQ(CMasqueNumerique::cGetSeparateurMillier(), L' ');
    const wchar_t szDecimal[2] = {cDecimal, 0}, szMillier[2] = {cMillier, 0};
    CMasqueNumerique::SetInternationnalParam(CMasqueNumerique::ePARAMETREINT_SEP_DECIMAL, szDecimal);
    CMasqueNumerique::SetInternationnalParam(CMasqueNumerique::ePARAMETREINT_SEP_MILLIER, szMillier);
    CMasqueNumerique::SetInternationnalParam(CMasqueNumerique::ePARAMETREINT_DEVISE, sDevise.c_str());
}

// The indexed forms look for "prefix[n]" (the name's own index replaced),
// then "name_n". EcranPremier without either raises 10074; RepriseSaisie
// then acts on the object itself, and asks the machine to end the running
// code.
TEST_F(FonctionsChamps, IndexedFocusFunctionsWithMissingNames) {
    CChampEssai* pclNom2 = Ajoute(L"SAI_Nom[2]");
    CChampEssai* pclNom3 = Ajoute(L"SAI_Nom[3]");
    CChampEssai* pclLib = Ajoute(L"LIB");
    CChampEssai* pclLib4 = Ajoute(L"LIB_4");

    m_clModule.EcranPremier(Interface(pclNom2), 3);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(gpclExe->pclGetObjetFocusParCode(), pclNom3);
    EXPECT_EQ(gpclExe->nGetLastCmdRepriseSaisie(), 2);
    m_clModule.EcranPremier(Interface(pclLib), 4);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(gpclExe->pclGetObjetFocusParCode(), pclLib4);

    gpclExe->SetObjetFocusParCode(nullptr);
    m_clModule.EcranPremier(Interface(pclNom2), 5);
    EXPECT_EQ(nErreur(), 10074u);
    EXPECT_EQ(gpclExe->pclGetObjetFocusParCode(), nullptr);
    m_clModule.EcranPremier(Interface(pclLib), 5);
    EXPECT_EQ(nErreur(), 10074u);

    m_vm.EffaceJournal();
    m_clModule.RepriseSaisie(Interface(pclNom2), 5);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(gpclExe->pclGetLastObjetRepriseSaisie(), pclNom2);
    EXPECT_EQ(gpclExe->nGetLastCmdRepriseSaisie(), 1);
    bool bFin = false;
    for (const std::string& s : m_vm.Journal()) bFin |= s.find("NotifieFin(12)") != std::string::npos;
    EXPECT_TRUE(bFin);
    m_clModule.RepriseSaisie(Interface(pclLib), 4);
    EXPECT_EQ(gpclExe->pclGetLastObjetRepriseSaisie(), pclLib4);
}

// A group of controls: it exists by name, counts its members, and
// enumerates their names (with no object), the rank past the end ending it.
TEST_F(FonctionsChamps, GroupOfControls) {
    ASSERT_EQ(m_pclFen->CreeGroupe(L"G"), 0);
    Ajoute(L"M1")->SetNomGroupe(L"G");
    Ajoute(L"HORS");
    Ajoute(L"M2")->SetNomGroupe(L"G");
    EXPECT_EQ(m_clModule.ChampExiste(L"G"), 1);
    EXPECT_EQ(m_clModule.Occurrence(L"G"), 2);
    CNomStandardPile clNom(L"G");
    CObjetAPCodeOBJ* pclGroupe = m_pclFen->vpclGetObjetAPCodeObjParNomStandard(clNom, 2);
    ASSERT_NE(pclGroupe, nullptr);
    ASSERT_NE(pclGroupe->pclCastToGroupeChamp(), nullptr);
    struct SCas {
        int nRang;
        const wchar_t* pszNom;
        unsigned nErreur;
    } cas[] = {{1, L"M1", 0}, {2, L"M2", 0}, {3, L"", 0}, {0, L"", 10055}, {4, L"", 10055}};
    for (const SCas& k : cas) {
        SCOPED_TRACE(k.nRang);
        m_clModule.EnumereChamp(Interface(pclGroupe), k.nRang, 0);
        EXPECT_EQ(nErreur(), k.nErreur);
        EXPECT_EQ(Paire(), std::make_pair(std::wstring(k.pszNom), static_cast<void*>(nullptr)));
    }
}

// Without an object and without running code the focus functions do
// nothing; DonneFocus moves the focus at once, past a hidden control to the
// next one in tab order.
TEST_F(FonctionsChamps, FocusFunctionsCheckTheObject) {
    m_clModule.EcranPremier(nullptr);
    m_clModule.DonneFocus(nullptr);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(gpclExe->pclGetObjetFocusParCode(), nullptr);
    CChampEssai* pclAutre = Ajoute(L"AUTRE");
    CChampEssai* pcl = Ajoute(L"SAI");
    m_pclFen->SetChampFocusEnCours(pclAutre);
    m_clModule.DonneFocus(Interface(pcl));
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(gpclExe->pclGetLastObjetRepriseSaisie(), pcl);
    EXPECT_EQ(gpclExe->nGetLastCmdRepriseSaisie(), 3);
    // The focus moved at once.
    EXPECT_EQ(m_pclFen->pclGetChampFocusDirect(), pcl);
    // A control whose widget is hidden passes it to the next one in tab order.
    CChampEssai* pclCache = Ajoute(L"CACHE");
    CChampEssai* pclApres = Ajoute(L"APRES");
    pclCache->pGetFenetre()->hide();
    m_clModule.DonneFocus(Interface(pclCache));
    EXPECT_EQ(m_pclFen->pclGetChampFocusDirect(), pclApres);
}

// The small functions: existence and occurrences by name in the current
// window, the first control of a window, pointer kinds, identifiers, the
// parent of an object, and the error string kinds above 3.
TEST_F(FonctionsChamps, SmallFunctions) {
    CChampEssai* a = Ajoute(L"A");
    CChampEssai* b = Ajoute(L"B");
    a->SetTabOrderDirect(1);
    b->SetTabOrderDirect(0);
    EXPECT_EQ(m_clModule.ChampExiste(L"B"), 1);
    EXPECT_EQ(m_clModule.ChampExiste(L"Z"), 0);
    EXPECT_EQ(m_clModule.ChampExiste(L""), 0);
    EXPECT_EQ(m_clModule.Occurrence(L"A"), 1);
    EXPECT_EQ(m_clModule.Occurrence(L"Z"), 0);
    EXPECT_EQ(std::wstring(m_clModule.ChampPremier(CXYString<wchar_t>(L"FEN_Champs")).pszGet()), L"B");
    EXPECT_EQ(nErreur(), 0u);
    m_clModule.ChampPremier(CXYString<wchar_t>(L"FEN_Absente"));
    EXPECT_EQ(nErreur(), 10001u);
    EXPECT_EQ(m_clModule.GesteTypePointeur(1), 2);
    EXPECT_EQ(m_clModule.GesteTypePointeur(-1), 2);
    EXPECT_EQ(m_clModule.GesteTypePointeur(0), -1);
    EXPECT_EQ(m_clModule.gImageExiste(3), 0);
    const int n = m_clModule.iDonneIdentifiant();
    EXPECT_EQ(m_clModule.iDonneIdentifiant(), n + 1);
    // A control's parent is its window; a window without a parent has none.
    m_clModule.ParentObjet(Interface(a));
    EXPECT_EQ(Paire(), std::make_pair(std::wstring(L"FEN_Champs"), static_cast<void*>(Interface(m_pclFen))));
    m_clModule.ParentObjet(Interface(m_pclFen));
    EXPECT_EQ(Paire(), std::make_pair(std::wstring(), static_cast<void*>(nullptr)));
    m_clModule.ChampErreur(4, L"x");
    EXPECT_EQ(nErreur(), 10042u);
    // The trailing-space switch answers its previous state.
    EXPECT_EQ(m_clModule.ChampSansEspace(1), 0);
    EXPECT_TRUE(gpclExe->m_bSupprimeEspacesColonnes);
    EXPECT_EQ(m_clModule.ChampSansEspace(5), 1);
    EXPECT_EQ(m_clModule.ChampSansEspace(0), 1);
    EXPECT_FALSE(gpclExe->m_bSupprimeEspacesColonnes);
}

// What the stub of a function answering a control hands back (the control,
// code 140) after the function made its pair: the machine holds the name,
// the object and the control.
TEST_F(FonctionsChamps, PairAndControlReachTheMachine) {
    Ajoute(L"A");
    CChampEssai* b = Ajoute(L"B");
    CFenCommunQT* pclResultat = m_clModule.EnumereChamp(Interface(m_pclFen), 2, 0);
    EXPECT_EQ(pclResultat, static_cast<CFenCommunQT*>(b));
    KLLGUI_Rend(&m_stAppel, &pclResultat, 140);
    kvhost::CHostResultat r;
    ASSERT_TRUE(m_vm.bPrendResultat(kSLOT, r));
    ASSERT_EQ(r.nCode, kvhost::CHostResultat::kCODE_MULTIPLE);
    ASSERT_EQ(r.valeurs.size(), 2u);
    EXPECT_EQ(r.valeurs[0].sTexte, L"B");
    EXPECT_EQ(r.valeurs[1].pObjet, static_cast<void*>(Interface(b)));
    EXPECT_EQ(r.pObjet, static_cast<void*>(pclResultat));
    // The end of the enumeration: the empty pair and no control.
    pclResultat = m_clModule.EnumereChamp(Interface(m_pclFen), 3, 0);
    KLLGUI_Rend(&m_stAppel, &pclResultat, 140);
    ASSERT_TRUE(m_vm.bPrendResultat(kSLOT, r));
    ASSERT_EQ(r.valeurs.size(), 2u);
    EXPECT_EQ(r.valeurs[0].sTexte, L"");
    EXPECT_EQ(r.valeurs[1].pObjet, nullptr);
    EXPECT_EQ(r.pObjet, nullptr);
}

// A control on a pane of a tab control answers the pane (alias and object)
// and the tab control's name, and giving it the focus activates its pane; a
// control on the window answers none. The
// main menu's options enumerate by rank, the rank past the end ending it;
// a menu option is refused by the focus functions.
TEST_F(FonctionsChamps, TabPaneOfAControlAndMenuOptions) {
    void* pv = nullptr;
    ASSERT_EQ(CChampOnglet::hResCreateInstance(&pv), 0);
    auto* pclOnglet = dynamic_cast<CChampOnglet*>(static_cast<CObjet*>(pv));
    ASSERT_NE(pclOnglet, nullptr);
    pclOnglet->SetName(L"ONG");
    for (const wchar_t* psz : {L"Un", L"Deux"}) pclOnglet->AjouteVolet(psz);
    PlaceChamp(pclOnglet, 10, 10, 240, 150);
    m_pclFen->vAddChampEx(pclOnglet, 4);
    pclOnglet->nRelease();
    CVoletOnglet* pclVolet = pclOnglet->pclGetVoletOnglet(1);
    ASSERT_NE(pclVolet, nullptr);
    CChampEssai* pclDansVolet = Ajoute(L"SAI_Volet", 2, pclVolet);
    CChampEssai* pclHors = Ajoute(L"SAI_Hors");
    // Giving the focus to a control on an inactive pane makes the pane active.
    pclOnglet->vSetVoletActif(0, 1);
    ASSERT_EQ(pclOnglet->nGetNumVoletActif(), 0);
    m_clModule.DonneFocus(Interface(pclDansVolet));
    EXPECT_EQ(pclOnglet->nGetNumVoletActif(), 1);

    EXPECT_EQ(std::wstring(m_clModule.OngletDuChamp(pclDansVolet).pszGet()), L"ONG");
    m_clModule.VoletDuChamp(pclDansVolet);
    EXPECT_EQ(Paire(), std::make_pair(std::wstring(pclVolet->pszGetAlias()), static_cast<void*>(Interface(pclVolet))));
    EXPECT_EQ(std::wstring(m_clModule.OngletDuChamp(pclHors).pszGet()), L"");
    m_clModule.VoletDuChamp(pclHors);
    EXPECT_EQ(Paire(), std::make_pair(std::wstring(), static_cast<void*>(nullptr)));
    // The tab control enumerates its panes, by alias.
    m_clModule.EnumereChamp(Interface(pclOnglet), 1, 0);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(Paire().first, pclOnglet->pclGetVoletOnglet(0)->pszGetAlias());

    auto* pclMenu = new CMenu(nullptr, L"", 0);
    pclMenu->SetName(L"MENU");
    pclMenu->pclAjouteOption(L"o", 1, 99, 0, false)->SetName(L"OPT1");
    COptionMenu* pclOption2 = pclMenu->pclAjouteOption(L"p", 2, 99, 0, false);
    pclOption2->SetName(L"OPT2");
    m_pclFen->SetMenuPrincipal(pclMenu);
    IObjetAPCode* piFen = Interface(m_pclFen);
    EXPECT_EQ(std::wstring(m_clModule.EnumereMenu(piFen, 2).pszGet()), L"OPT2");
    EXPECT_EQ(std::wstring(m_clModule.EnumereMenu(piFen, 3).pszGet()), L"");
    EXPECT_EQ(nErreur(), 0u);
    m_clModule.EnumereMenu(piFen, 0);
    EXPECT_EQ(nErreur(), 10055u);
    // A menu option is no window, control or column for the focus functions.
    m_clModule.EcranPremier(Interface(pclOption2));
    EXPECT_EQ(nErreur(), 10063u);
    m_clModule.DonneFocus(Interface(pclOption2));
    EXPECT_EQ(nErreur(), 10063u);
}

}  // namespace test_fonctions_champs
