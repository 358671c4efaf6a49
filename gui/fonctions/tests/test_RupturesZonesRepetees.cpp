// The language's break functions (RuptureAjoute, RuptureSupprime,
// RuptureSupprimeTout, TableIndiceRupture, TableEnumereRupture) on a table
// of an open window that holds a break of its own description, and the
// looper functions' checks and looper-only behaviour on loopers made
// outside a window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/listes/ChampListe.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/table/BlocRuptureZR.h"
#include "gui/table/ChampTable.h"
#include "gui/table/ChampZoneRepeteeObj.h"
#include "gui/table/tests/TableEssai.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "gui/valeurs/tests/ValeursEssai.h"
#include "host/services/HostVM.h"

namespace test_ruptures_zones_repetees {

using kvtableessai::CTableEssai;
using VS = std::vector<std::wstring>;

constexpr uint32_t kSLOT = 77;

// The interface of an object, as the machine hands it (no reference added).
IObjetAPCode* piDe(CObjetAPCodeOBJ* pcl) {
    IObjetAPCodeOBJ* pi = pcl ? pcl->PIGetObjetAPCodeOBJ() : nullptr;
    if (pi) pi->vRelease();
    return static_cast<IObjetAPCode*>(static_cast<void*>(pi));
}
CObjetAPCodeOBJ* pclDe(void* pi) {
    return pi ? static_cast<IObjetAPCodeOBJ*>(pi)->vpclGetObjetAPCodeOBJ() : nullptr;
}

// A looper that shows one internal window per row.
class CZRFIParLigne : public CChampZoneRepeteeObj {
public:
    bool b1FIParLigne() override { return true; }
};

struct LacheZR {
    void operator()(CChampZoneRepeteeObj* p) const {
        static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease();
    }
};
using PZR = std::unique_ptr<CChampZoneRepeteeObj, LacheZR>;

// A looper of two attributes A1, A2 holding these rows.
template <class T = CChampZoneRepeteeObj>
PZR pZR(std::initializer_list<const wchar_t*> tabLignes) {
    CComposanteOBJ::s_pclGetApplicationQT();
    PZR p(new T);
    EXPECT_GE(p->hResInit(), 0);
    p->SetName(L"ZR");
    EXPECT_NE(p->AjouteAttribut(L"A1"), nullptr);
    EXPECT_NE(p->AjouteAttribut(L"A2"), nullptr);
    for (const wchar_t* psz : tabLignes) p->xnTableAjoute_55(psz, 0x80);
    return p;
}

class RupturesZonesRepetees : public kvchampessai::CFenetreOuverteEssai {
protected:
    void SetUp() override {
        CFenetreOuverteEssai::SetUp();
        OuvreFenetre(400, 400);
        // A table of three columns grouped on C0 by a break of its
        // description (header "H_DESC" shown, no footer). The table marks a
        // break as added at run time only below its number of columns.
        m_pclTable = new CTableEssai();
        ASSERT_GE(m_pclTable->hResInit(), 0);
        m_pclTable->SetName(L"TABLE");
        m_pclTable->SetSaisieAuto(false);
        kvchampessai::PlaceChamp(m_pclTable, 10, 10, 360, 300);
        for (int i = 0; i < 3; ++i)
            ASSERT_NE(m_pclTable->ColonneAjoute((L"C" + std::to_wstring(i)).c_str(), 2), nullptr);
        ASSERT_EQ(m_pclTable->nAjouteRupture(), 0);
        m_pclTable->SetNumAttributRupture(0, 0);
        m_pclTable->SetHautDeRupture(0, true);
        m_pclTable->SetBasDeRupture(0, false);
        m_pclTable->pclGetRupture(0)->clGetHaut().SetName(L"H_DESC");
        m_pclFen->vAddChampEx(m_pclTable, 0);
        m_pclFen->AddChampToTableRechAnyChild(m_pclTable);
        m_pclTable->nRelease();
        ASSERT_TRUE(m_pclTable->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
        for (const wchar_t* psz : {L"a\t1", L"a\t2", L"b\t3", L"b\t4"}) m_pclTable->xnTableAjoute_55(psz, 0x80);
        // A list box beside it.
        m_pclListe = new CChampListe();
        ASSERT_GE(m_pclListe->hResInit(), 0);
        m_pclListe->SetName(L"LISTE");
        kvchampessai::PlaceChamp(m_pclListe, 10, 320, 100, 60);
        m_pclFen->vAddChampEx(m_pclListe, 0);
        m_pclFen->AddChampToTableRechAnyChild(m_pclListe);
        m_pclListe->nRelease();
        ASSERT_TRUE(m_pclListe->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
        m_pstAvant = m_clModule.ChangeContexteAppel(&m_stAppel);
    }
    void TearDown() override {
        m_clModule.ChangeContexteAppel(m_pstAvant);
        CFenetreOuverteEssai::TearDown();
    }
    // The user code the call left on the module object (0: none), reset.
    unsigned nErreur() {
        CXError* pcl = m_clModule.pclGetError();
        const unsigned n = pcl && pcl->bEstErreur() ? pcl->nGetUserErrorCode() : 0;
        m_clModule.RAZError();
        return n;
    }
    IObjetAPCode* Colonne(int i) { return piDe(m_pclTable->pclGetColonneByCreateOrder(i)); }
    CRuptureZR* Ajoute(int nCol, const wchar_t* pszNom, int nGenre, int nHauteur = 0) {
        return static_cast<CRuptureZR*>(pclDe(m_clModule.RuptureAjoute(Colonne(nCol), pszNom, nGenre, nHauteur)));
    }
    std::wstring Enumere(CFenCommunQT* pcl, int n) {
        CXYString<wchar_t> s = m_clModule.TableEnumereRupture(pcl, n);
        return s.pszGet() ? s.pszGet() : L"";
    }

    CComposanteOBJ m_clModule;
    STKLAppel m_stAppel{&m_vm, 1, 0, 0, kSLOT, nullptr};
    STKLAppel* m_pstAvant = nullptr;
    CTableEssai* m_pclTable = nullptr;
    CChampListe* m_pclListe = nullptr;
};

// ---------------------------------------------------------------------------
// Breaks

// What RuptureAjoute refuses, each with its error and nothing added.
TEST_F(RupturesZonesRepetees, AjoutsRefuses) {
    struct Cas {
        const char* nom;
        IObjetAPCode* pi;
        const wchar_t* pszNom;
        int nGenre;
        unsigned nCode;
    };
    const std::vector<Cas> cas = {
        {"twice one name", Colonne(1), L"R\tR", 3, 10750},
        {"one name in two cases", Colonne(1), L"Rupt\tRUPT", 3, 10750},
        {"one name for both", Colonne(1), L"R", 3, 10750},
        {"empty footer name", Colonne(1), L"R\t", 3, 10750},
        {"kind 0", Colonne(1), L"R", 0, 10042},
        {"kind 4", Colonne(1), L"R", 4, 10042},
        {"the table, not a column", piDe(m_pclTable), L"R", 1, 10035},
        {"nothing", nullptr, L"R", 1, 10035},
        {"the table's own name", Colonne(1), L"TABLE", 1, 10122},
        {"a control of the window", Colonne(1), L"LISTE", 2, 10122},
        {"the footer's name in use", Colonne(1), L"NOUVEAU\tLISTE", 3, 10122},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(m_clModule.RuptureAjoute(c.pi, c.pszNom, c.nGenre, 0), nullptr);
        EXPECT_EQ(nErreur(), c.nCode);
        EXPECT_EQ(m_pclTable->nGetNbRupture(), 1);
    }
}

// A table that takes no breaks, rotated or reading its data file directly
// (a looper takes them whatever its access): 10752 for adding and deleting.
TEST_F(RupturesZonesRepetees, TablesSansRupture) {
    kvtableessai::PTable pTourne = kvtableessai::pTable(2);
    pTourne->SetModeRotation90(true);
    kvtableessai::PTable pFichier = kvtableessai::pTable(2);
    pFichier->ForceModeAcces(TAD_ACCES_DIRECT);
    for (CTableEssai* p : {pTourne.get(), pFichier.get()}) {
        EXPECT_EQ(m_clModule.RuptureAjoute(piDe(p->pclGetColonneByCreateOrder(0)), L"H", 1, 0), nullptr);
        EXPECT_EQ(nErreur(), 10752u);
        EXPECT_EQ(p->nGetNbRupture(), 0);
        m_clModule.RuptureSupprimeTout(p);
        EXPECT_EQ(nErreur(), 10752u);
    }
    PZR pZRFichier = pZR({});
    pZRFichier->SetModeAccesDonnees(TAD_ACCES_DIRECT);
    EXPECT_NE(m_clModule.RuptureAjoute(piDe(pZRFichier->pclGetColonneByCreateOrder(0)), L"H", 1, 0), nullptr);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(pZRFichier->nGetNbRupture(), 1);
}

// Kind 3 gives header and footer named from the two pieces, both present,
// grouped on the column, as the call's pair; height 0 is the height of 32
// language units; a name now taken by a part is refused.
TEST_F(RupturesZonesRepetees, AjouteEnteteEtPied) {
    CRuptureZR* pclHaut = Ajoute(1, L"HAUT\tBAS", 3);
    ASSERT_NE(pclHaut, nullptr);
    EXPECT_EQ(nErreur(), 0u);
    ASSERT_EQ(m_pclTable->nGetNbRupture(), 2);
    CBlocRuptureZR* pclBloc = m_pclTable->pclGetRupture(1);
    EXPECT_EQ(pclHaut, &pclBloc->clGetHaut());
    EXPECT_TRUE(pclBloc->bHautVisible());
    EXPECT_TRUE(pclBloc->bBasVisible());
    EXPECT_EQ(std::wstring(pclBloc->clGetHaut().pszGetNom()), L"HAUT");
    EXPECT_EQ(std::wstring(pclBloc->clGetBas().pszGetNom()), L"BAS");
    EXPECT_EQ(pclBloc->nGetNumColOuAttRuptureEffectif(), 1);
    EXPECT_TRUE(m_pclTable->bGetRuptureCreeExec(1));
    kvhost::CHostResultat r;
    ASSERT_TRUE(m_vm.bGetResultat(kSLOT, r));
    ASSERT_EQ(r.nCode, kvhost::CHostResultat::kCODE_MULTIPLE);
    ASSERT_EQ(r.valeurs.size(), 2u);
    EXPECT_EQ(pclDe(r.valeurs[0].pObjet), &pclBloc->clGetHaut());
    EXPECT_EQ(pclDe(r.valeurs[1].pObjet), &pclBloc->clGetBas());

    // Heights: 0 as 32, another height its own.
    const int nHaut0 = m_pclTable->nGetHauteurHautDeRupture(1);
    EXPECT_EQ(m_pclTable->nGetHauteurBasDeRupture(1), nHaut0);
    ASSERT_NE(Ajoute(1, L"H32", 1, 32), nullptr);
    EXPECT_EQ(m_pclTable->nGetHauteurHautDeRupture(2), nHaut0);
    ASSERT_NE(Ajoute(1, L"B64", 2, 64), nullptr);
    EXPECT_GT(m_pclTable->nGetHauteurBasDeRupture(3), nHaut0);
    EXPECT_FALSE(m_pclTable->pclGetRupture(3)->bHautVisible());
    EXPECT_TRUE(m_pclTable->pclGetRupture(3)->bBasVisible());
    EXPECT_EQ(nErreur(), 0u);

    // A name a break part of the table already bears.
    EXPECT_EQ(Ajoute(0, L"HAUT", 1), nullptr);
    EXPECT_EQ(nErreur(), 10122u);
    EXPECT_EQ(m_pclTable->nGetNbRupture(), 4);
}

// A break of the description stays (10751 for RuptureSupprime, left by
// RuptureSupprimeTout); the program's go.
TEST_F(RupturesZonesRepetees, Suppressions) {
    CRuptureZR* pclDesc = &m_pclTable->pclGetRupture(0)->clGetHaut();
    m_clModule.RuptureSupprime(piDe(pclDesc));
    EXPECT_EQ(nErreur(), 10751u);
    EXPECT_EQ(m_pclTable->nGetNbRupture(), 1);

    CRuptureZR* pclBas = Ajoute(1, L"BAS1", 2);
    ASSERT_NE(pclBas, nullptr);
    m_clModule.RuptureSupprime(piDe(pclBas));
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(m_pclTable->nGetNbRupture(), 1);

    m_clModule.RuptureSupprime(Colonne(0));
    EXPECT_EQ(nErreur(), 10151u);

    ASSERT_NE(Ajoute(1, L"H1\tB1", 3), nullptr);
    ASSERT_NE(Ajoute(0, L"H2", 1), nullptr);
    EXPECT_EQ(m_pclTable->nGetNbRupture(), 3);
    m_clModule.RuptureSupprimeTout(m_pclTable);
    EXPECT_EQ(nErreur(), 0u);
    ASSERT_EQ(m_pclTable->nGetNbRupture(), 1);
    EXPECT_EQ(&m_pclTable->pclGetRupture(0)->clGetHaut(), pclDesc);

    m_clModule.RuptureSupprimeTout(m_pclListe);
    EXPECT_EQ(nErreur(), 10010u);
}

// Numbers 2k+1 and 2k+2 name the header and footer of break k: a present
// part gives name, 1 or 0, and the column from 1; an absent part or a break
// beyond the last an empty text; a list box the character 4.
TEST_F(RupturesZonesRepetees, Enumeration) {
    EXPECT_EQ(Enumere(m_pclTable, 1), L"H_DESC\t1\t1");
    EXPECT_EQ(Enumere(m_pclTable, 2), L"");
    EXPECT_EQ(Enumere(m_pclTable, 3), L"");
    EXPECT_EQ(Enumere(m_pclTable, 0), L"");
    ASSERT_NE(Ajoute(1, L"H2\tB2", 3), nullptr);
    EXPECT_EQ(Enumere(m_pclTable, 3), L"H2\t1\t2");
    EXPECT_EQ(Enumere(m_pclTable, 4), L"B2\t0\t2");
    EXPECT_EQ(Enumere(m_pclTable, 5), L"");
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(Enumere(m_pclListe, 1), std::wstring(1, L'\x4'));
    EXPECT_EQ(nErreur(), 10010u);
}

// The occurrence of a break above (header) or below (footer) a row, from
// 1: rows a, a, b, b grouped on C0.
TEST_F(RupturesZonesRepetees, IndiceRupture) {
    IObjetAPCode* piHaut = piDe(&m_pclTable->pclGetRupture(0)->clGetHaut());
    EXPECT_EQ(m_clModule.TableIndiceRupture(piHaut, 1), 1);
    EXPECT_EQ(m_clModule.TableIndiceRupture(piHaut, 2), 1);
    EXPECT_EQ(m_clModule.TableIndiceRupture(piHaut, 3), 3);
    EXPECT_EQ(m_clModule.TableIndiceRupture(piHaut, 4), 3);
    EXPECT_EQ(nErreur(), 0u);
    CRuptureZR* pclBas = Ajoute(0, L"PIED", 2);
    ASSERT_NE(pclBas, nullptr);
    EXPECT_EQ(m_clModule.TableIndiceRupture(piDe(pclBas), 1), 2);
    EXPECT_EQ(m_clModule.TableIndiceRupture(piDe(pclBas), 3), 4);
    // The current row by default, none selected: no row.
    m_pclTable->ListeDeselectionneTout();
    EXPECT_EQ(m_clModule.TableIndiceRupture(piHaut, -1), 0);
    m_pclTable->SetValeurPosition(2);
    EXPECT_EQ(m_clModule.TableIndiceRupture(piHaut, -1), 3);
    EXPECT_EQ(m_clModule.TableIndiceRupture(piHaut, 9), 0);
    nErreur();
    EXPECT_EQ(m_clModule.TableIndiceRupture(Colonne(0), 1), 0);
    EXPECT_EQ(nErreur(), 10151u);
    EXPECT_EQ(m_clModule.TableIndiceRupture(nullptr, 1), 0);
    EXPECT_EQ(nErreur(), 10151u);
}

// ---------------------------------------------------------------------------
// Loopers

// The looper functions take a looper only: a table raises 10145 though the
// table function would take it; a looper with one internal window per row
// takes no rows from the language (10763); a plain looper does.
TEST_F(RupturesZonesRepetees, ZoneRepeteeControles) {
    const int nLignes = static_cast<int>(m_pclTable->nListeOccurrence());
    EXPECT_EQ(m_clModule.ZoneRepeteeAjoute(m_pclTable, L"x\t9"), -1);
    EXPECT_EQ(nErreur(), 10145u);
    EXPECT_EQ(m_clModule.ZoneRepeteeAjouteLigne(m_pclTable), -1);
    EXPECT_EQ(nErreur(), 10145u);
    EXPECT_EQ(m_clModule.ZoneRepeteeInsere(m_pclListe, L"x", -1), -1);
    EXPECT_EQ(nErreur(), 10145u);
    EXPECT_EQ(kvvaleursessai::sTexte(m_clModule.ZoneRepeteeInfoXY(m_pclTable, 1, 0, 0)), L"");
    EXPECT_EQ(nErreur(), 10145u);
    EXPECT_EQ(m_pclTable->nListeOccurrence(), nLignes);
    // The move names its own errors: another control, a looper bound to a
    // data file; a looper in memory moves its rows.
    EXPECT_EQ(m_clModule.ZoneRepeteeDeplaceLigne(m_pclTable, 1, 2, 0), 0);
    EXPECT_EQ(nErreur(), 10404u);
    PZR pFichier = pZR({});
    pFichier->SetModeAccesDonnees(TAD_ACCES_DIRECT);
    EXPECT_EQ(m_clModule.ZoneRepeteeDeplaceLigne(pFichier.get(), 1, 2, 0), 0);
    EXPECT_EQ(nErreur(), 10043u);
    PZR pMemoire = pZR({L"a\t1", L"b\t2", L"c\t3"});
    m_clModule.ZoneRepeteeDeplaceLigne(pMemoire.get(), 1, 3, 0);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(kvtableessai::tabLignes(*pMemoire), (VS{L"b\t2", L"c\t3", L"a\t1"}));

    PZR pFI = pZR<CZRFIParLigne>({});
    EXPECT_EQ(m_clModule.ZoneRepeteeAjoute(pFI.get(), L"x\ty"), -1);
    EXPECT_EQ(nErreur(), 10763u);
    EXPECT_EQ(m_clModule.ZoneRepeteeAjouteLigne(pFI.get()), 0);
    EXPECT_EQ(nErreur(), 10763u);
    EXPECT_EQ(m_clModule.ZoneRepeteeInsere(pFI.get(), L"x\ty", 1), -1);
    EXPECT_EQ(nErreur(), 10763u);
    m_clModule.ZoneRepeteeModifie(pFI.get(), L"x\ty", 1);
    EXPECT_EQ(nErreur(), 10763u);
    EXPECT_EQ(pFI->nListeOccurrence(), 0);

    PZR p = pZR({L"a\t1"});
    EXPECT_EQ(m_clModule.ZoneRepeteeAjoute(p.get(), L"b\t2"), 1);
    EXPECT_EQ(m_clModule.ZoneRepeteeInsere(p.get(), L"z\t0", 1), 1);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(kvtableessai::tabLignes(*p), (VS{L"z\t0", L"a\t1", L"b\t2"}));
    m_clModule.ZoneRepeteeModifie(p.get(), L"y\t9", 2);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(kvtableessai::tabLignes(*p), (VS{L"z\t0", L"y\t9", L"b\t2"}));
}

// The deletion takes the animation option only: 0x40000 deletes (with
// animation), any other bit raises 10042 and deletes nothing.
TEST_F(RupturesZonesRepetees, ZoneRepeteeSupprimeOptions) {
    PZR p = pZR({L"a\t1", L"b\t2", L"c\t3"});
    m_clModule.ZoneRepeteeSupprime(p.get(), 2, 0x40000);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(kvtableessai::tabLignes(*p), (VS{L"a\t1", L"c\t3"}));
    for (int nOption : {1, 0x40001, 2}) {
        SCOPED_TRACE(nOption);
        m_clModule.ZoneRepeteeSupprime(p.get(), 1, nOption);
        EXPECT_EQ(nErreur(), 10042u);
        EXPECT_EQ(p->nListeOccurrence(), 2);
    }
    m_clModule.ZoneRepeteeSupprime(p.get(), 1, 0);
    EXPECT_EQ(kvtableessai::tabLignes(*p), (VS{L"c\t3"}));
    m_clModule.ZoneRepeteeSupprime(m_pclTable, 1, 0);
    EXPECT_EQ(nErreur(), 10145u);
    EXPECT_EQ(m_pclTable->nListeOccurrence(), 4);
}

// Selection and counts of a looper; a request ZoneRepeteeInfoXY does not
// know raises 10042 with an empty text.
TEST_F(RupturesZonesRepetees, ZoneRepeteeSelectionEtInfoXY) {
    // In a window (outside any, a control is being designed and selects
    // one row at most).
    PZR p = pZR({L"a\t1", L"b\t2", L"c\t3"});
    p->SetFenetrePrincipale(m_pclFen);
    p->__SetActionPossible(2);
    m_clModule.ZoneRepeteeSelectPlus(p.get());
    EXPECT_EQ(m_clModule.ZoneRepeteeSelectOccurrence(p.get()), 3);
    m_clModule.ZoneRepeteeSelectMoins(p.get(), 2);
    EXPECT_EQ(m_clModule.ZoneRepeteeSelectOccurrence(p.get()), 2);
    m_clModule.ZoneRepeteeSelectMoins(p.get());
    EXPECT_EQ(m_clModule.ZoneRepeteeSelectOccurrence(p.get()), 0);
    EXPECT_EQ(m_clModule.ZoneRepeteePosition(p.get()), 1);
    EXPECT_EQ(nErreur(), 0u);

    CAny cl = m_clModule.ZoneRepeteeInfoXY(p.get(), 7, 0, 0);
    EXPECT_EQ(nErreur(), 10042u);
    EXPECT_EQ(kvvaleursessai::sTexte(cl), L"");
    EXPECT_EQ(m_clModule.VideoDemandePermission(), 1);
    p->SetFenetrePrincipale(nullptr);
}

// The search names a looper attribute (a column of the looper); a column of
// another table is that table's error, any other object 10146; the kind
// selects equal (1) or contains (2).
TEST_F(RupturesZonesRepetees, ZoneRepeteeCherche) {
    PZR p = pZR({L"pomme\t1", L"poire\t2", L"ananas\t3"});
    auto Attribut = [&](int i) { return piDe(p->pclGetColonneByCreateOrder(i)); };
    CAny clPoire = kvvaleursessai::Texte(L"poire");
    EXPECT_EQ(m_clModule.ZoneRepeteeCherche(Attribut(0), &clPoire, 1, 1), 2);
    CAny clNas = kvvaleursessai::Texte(L"nas");
    EXPECT_EQ(m_clModule.ZoneRepeteeCherche(Attribut(0), &clNas, 1, 1), -1);
    EXPECT_EQ(m_clModule.ZoneRepeteeCherche(Attribut(0), &clNas, 2, 1), 3);
    EXPECT_EQ(nErreur(), 0u);
    // A control of the looper's rows stands for the attribute bound to it.
    auto* pclSaisie = new CSaisie();
    ASSERT_GE(pclSaisie->hResInit(), 0);
    pclSaisie->SetName(L"SAI");
    p->pclGetConteneurZR()->vAddChampEx(pclSaisie, 0);
    pclSaisie->nRelease();
    p->SetChampAssocieAttribut(0, L"SAI", 1);
    EXPECT_EQ(m_clModule.ZoneRepeteeCherche(piDe(pclSaisie), &clPoire, 1, 1), 2);
    EXPECT_EQ(nErreur(), 0u);
    struct Cas {
        const char* nom;
        IObjetAPCode* pi;
        int nGenre;
        unsigned nCode;
    };
    for (const Cas& c : {Cas{"kind 3", Attribut(0), 3, 10042}, Cas{"a table's column", Colonne(0), 1, 10145},
                         Cas{"a list box", piDe(m_pclListe), 1, 10146}, Cas{"nothing", nullptr, 1, 10146}}) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(m_clModule.ZoneRepeteeCherche(c.pi, &clPoire, c.nGenre, 1), -1);
        EXPECT_EQ(nErreur(), c.nCode);
    }
}

// The functions a looper shares with tables run on the looper: counts,
// sorting by attribute, the saved position and selection; a table is
// refused by each (10145, with the function's failure value).
TEST_F(RupturesZonesRepetees, ZoneRepeteeFonctionsDeTable) {
    PZR p = pZR({L"b\t2", L"c\t3", L"a\t1"});
    p->SetFenetrePrincipale(m_pclFen);
    EXPECT_EQ(m_clModule.ZoneRepeteeOccurrence(p.get()), 3);
    EXPECT_EQ(m_clModule.ZoneRepeteeTrie(p.get(), L"-A1"), 1);
    EXPECT_EQ(kvtableessai::tabLignes(*p), (VS{L"c\t3", L"b\t2", L"a\t1"}));
    m_clModule.ZoneRepeteeSelectPlus(p.get(), 2);
    EXPECT_EQ(m_clModule.ZoneRepeteeSelect(p.get(), 1), 2);
    CXYString<wchar_t> s = m_clModule.ZoneRepeteeSauvePositionEtSelection(p.get());
    EXPECT_NE(std::wstring(s.pszGet()).find(L"<POS & SEL YQ>"), std::wstring::npos);
    EXPECT_EQ(nErreur(), 0u);

    EXPECT_EQ(m_clModule.ZoneRepeteeOccurrence(m_pclTable), -1);
    EXPECT_EQ(nErreur(), 10145u);
    EXPECT_EQ(m_clModule.ZoneRepeteeTrie(m_pclTable, L"C0"), 0);
    EXPECT_EQ(nErreur(), 10145u);
    EXPECT_EQ(m_clModule.ZoneRepeteeSelect(m_pclTable, 1), -1);
    EXPECT_EQ(nErreur(), 10145u);
    EXPECT_EQ(std::wstring(m_clModule.ZoneRepeteeSauvePositionEtSelection(m_pclTable).pszGet()), L"");
    EXPECT_EQ(nErreur(), 10145u);
    p->SetFenetrePrincipale(nullptr);
}

// Kind 2 counts the attributes made at run time less the automatic ones.
TEST_F(RupturesZonesRepetees, ZoneRepeteeOccurrenceAttributs) {
    PZR p = pZR({L"a\t1"});
    int nIndice = -1;
    ASSERT_NE(p->_pclCreeAttribut(L"AUTO", true, &nIndice), nullptr);
    EXPECT_EQ(p->nGetNbColonneEtAttribut(), 3);
    EXPECT_EQ(m_clModule.ZoneRepeteeOccurrence(p.get(), 2), 2);
    EXPECT_EQ(m_clModule.ZoneRepeteeOccurrence(m_pclTable, 2), -1);
    EXPECT_EQ(nErreur(), 10145u);
}

// Under a point of a looper shown in the window: the row from 1, the
// control of a break header (what 4) and the header itself (what 5); below
// the rows no row, no control, no part.
TEST_F(RupturesZonesRepetees, ZoneRepeteeInfoXYSurUneRupture) {
    auto* p = new CChampZoneRepeteeObj();
    ASSERT_GE(p->hResInit(), 0);
    p->SetName(L"ZR_FEN");
    kvchampessai::PlaceChamp(p, 10, 10, 360, 300);
    ASSERT_NE(p->AjouteAttribut(L"A1"), nullptr);
    ASSERT_EQ(p->nAjouteRupture(), 0);
    p->SetNumAttributRupture(0, 0);
    p->SetHautDeRupture(0, true);
    p->SetBasDeRupture(0, false);
    CRuptureZR& clHaut = p->pclGetRupture(0)->clGetHaut();
    clHaut.SetName(L"ENTETE");
    auto* pclSaisie = new CSaisie();
    ASSERT_GE(pclSaisie->hResInit(), 0);
    pclSaisie->SetName(L"SAI_H");
    kvchampessai::PlaceChamp(pclSaisie, 5, 2, 80, 20);
    clHaut.vAddChampEx(pclSaisie, 0);
    pclSaisie->nRelease();
    m_pclFen->vAddChampEx(p, 0);
    p->nRelease();
    ASSERT_TRUE(p->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
    for (const wchar_t* psz : {L"a", L"a", L"b"}) p->xnTableAjoute_55(psz, 0x80);

    // Inside the header's control on row 2 (the second group's header).
    const int y = p->_nGetYBlocRuptureLigne(2) + pclSaisie->nGetPosYInitialAPI() -
                  p->_nGetDiffYEditionVersNumLigne(2, &clHaut, false) + 5;
    const int x = pclSaisie->nGetPosXInitialAPI() + 10;
    ASSERT_EQ(p->nElemFromPos(x, y), 2);
    EXPECT_EQ(nGetINTFromCAny(m_clModule.ZoneRepeteeInfoXY(p, 1, x, y)), 3);
    EXPECT_EQ(kvvaleursessai::sTexte(m_clModule.ZoneRepeteeInfoXY(p, 4, x, y)), L"SAI_H");
    EXPECT_EQ(kvvaleursessai::sTexte(m_clModule.ZoneRepeteeInfoXY(p, 5, x, y)), L"ENTETE");
    EXPECT_EQ(nErreur(), 0u);
    // Below the last row.
    EXPECT_EQ(nGetINTFromCAny(m_clModule.ZoneRepeteeInfoXY(p, 1, 10, 295)), -1);
    EXPECT_EQ(kvvaleursessai::sTexte(m_clModule.ZoneRepeteeInfoXY(p, 4, 10, 295)), L"");
    EXPECT_EQ(kvvaleursessai::sTexte(m_clModule.ZoneRepeteeInfoXY(p, 5, 10, 295)), L"");
    EXPECT_EQ(nErreur(), 0u);
}

}  // namespace test_ruptures_zones_repetees
