// Tables and loopers filled from dynamic-object sources of the stand-in
// virtual machine (host/vm/HostSourcesMosa.h): one row per element, each
// column showing the member its link names; a changed cell written back
// into the row's element; a null element ending the fill.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/runtime/DLLExecution.h"
#include "base/runtime/MyModuleInfo.h"
#include "gui/application/Exe.h"
#include "gui/listes/AccesDirect.h"
#include "gui/table/ChampZoneRepeteeObj.h"
#include "gui/table/tests/TableEssai.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "host/services/HostServices.h"
#include "host/services/HostVM.h"
#include "host/vm/HostSourcesMosa.h"

namespace {

using kvhost::CHostSourceMosa;
using kvtableessai::sCellule;
using VS = std::vector<std::wstring>;

std::wstring sTexteMosaTable(const CAny* pcl) {
    if (!pcl) return L"";
    CAny clTravail;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(*pcl, &clTravail, &nOk);
    return psz ? psz : L"";
}

// A table (or a looper) whose code runs on the test's machine.
template <typename TBase>
class CTableMosa : public TBase {
public:
    IVM* piGetVM() override { return m_piVM; }
    // The write-back actions (1 modify, 2 add, 4 delete).
    void SetActions(int n) { this->m_nActionSourceMosa = n; }
    IVM* m_piVM = nullptr;
};
struct LacheTableMosa {
    void operator()(CChampTable* p) const { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }
};

class DestRemplissageTable : public ::testing::Test {
protected:
    void SetUp() override {
        CComposanteOBJ::s_pclGetApplicationQT();
        m_piFactoryAvant = CInformationDLL::ms_piGlobalFactory;
        CInformationDLL::ms_piGlobalFactory = kvhost::GlobalFactory();
        kvhost::SetConvertisseursMosa([](CAny* pcl, const std::wstring& s) { SetCAnyTexte(pcl, s.c_str()); },
                                      [](const CAny* pcl) { return sTexteMosaTable(pcl); });
        m_nElementsAvant = kvhost::CHostElementMosa::s_nVivants();
    }
    void TearDown() override {
        m_tabTables.clear();
        kvhost::RetireSourcesMosa();
        kvhost::SetConvertisseursMosa(nullptr, nullptr);
        CInformationDLL::ms_piGlobalFactory = m_piFactoryAvant;
        // Every element a row kept came back with the table.
        EXPECT_EQ(kvhost::CHostElementMosa::s_nVivants(), m_nElementsAvant);
    }
    // A collection of clients (Nom, Ville); a null entry for a null name.
    CHostSourceMosa* pSource(const wchar_t* pszNom, std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> tab) {
        CHostSourceMosa* p = CHostSourceMosa::pCree(CHostSourceMosa::COLLECTION);
        for (const auto& e : tab) {
            if (e.first) p->Ajoute({{L"Nom", e.first}, {L"Ville", e.second}});
            else p->AjouteNul();
        }
        kvhost::DeclareSourceMosa(pszNom, p);
        p->vRelease();
        return p;
    }
    // A table (bBoucle: a looper) browsing the source, its two columns
    // bound to Nom and Ville (the second written without its colon).
    template <typename TBase = CChampTable>
    CChampTable& Table(const wchar_t* pszSource) {
        auto* p = new CTableMosa<TBase>();
        EXPECT_GE(p->hResInit(), 0);
        p->m_piVM = &m_vm;
        m_tabTables.emplace_back(p);
        EXPECT_NE(p->ColonneAjoute(L"COL_Nom", 2), nullptr);
        EXPECT_NE(p->ColonneAjoute(L"COL_Ville", 2), nullptr);
        p->pclGetColonneByCreateOrder(0)->SetRubriqueAffichage(L":Nom");
        p->pclGetColonneByCreateOrder(1)->SetRubriqueAffichage(L"Ville");
        p->SetModeAccesDonnees(TAD_SOURCE_OBJET);
        p->SetLiaison(pszSource, L"", L"", L"");
        return *p;
    }
    static VS Lignes(CChampTable& cl) {
        VS tab;
        for (long i = 0; i < cl.nListeOccurrence(); ++i) tab.push_back(sCellule(cl, i, 0) + L"|" + sCellule(cl, i, 1));
        return tab;
    }

    kvhost::CHostVM m_vm;
    std::vector<std::unique_ptr<CChampTable, LacheTableMosa>> m_tabTables;
    IGlobalFactory* m_piFactoryAvant = nullptr;
    int m_nElementsAvant = 0;
};

// A collection of 3 gives 3 rows, a column per member, each row keeping
// its element; a second fill starts again from an empty table.
TEST_F(DestRemplissageTable, CollectionDeTroisDansDeuxColonnes) {
    CHostSourceMosa* p = pSource(L"Clients", {{L"Ana", L"Paris"}, {L"Bruno", L"Lyon"}, {L"Chloé", L"Sète"}});
    for (int nBoucle = 0; nBoucle < 2; ++nBoucle) {
        SCOPED_TRACE(nBoucle);
        CChampTable& cl = nBoucle ? Table<CChampZoneRepeteeObj>(L":Clients") : Table(L":Clients");
        CXError clErreur(KLL_pstGetMyModuleInfo());
        ASSERT_TRUE(cl.bInitSourceMosaTable(&clErreur)) << clErreur.pszGetUserMessage();
        EXPECT_EQ(Lignes(cl), (VS{L"Ana|Paris", L"Bruno|Lyon", L"Chloé|Sète"}));
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(cl.pstGetValLigne(static_cast<long>(i))->llPosObjet,
                      static_cast<int64_t>(reinterpret_cast<intptr_t>(static_cast<IObjetBase*>(p->pElement(i)))));
        ASSERT_TRUE(cl.bInitSourceMosaTable(&clErreur));
        EXPECT_EQ(cl.nListeOccurrence(), 3);
    }
}

TEST_F(DestRemplissageTable, CelluleModifieeEcriteDansSonElement) {
    CHostSourceMosa* p = pSource(L"Clients", {{L"Ana", L"Paris"}, {L"Bruno", L"Lyon"}, {L"Chloé", L"Sète"}});
    CChampTable& cl = Table(L":Clients");
    ASSERT_TRUE(cl.bInitSourceMosaTable(nullptr));
    CAny* pclCellule = cl.pclGetCellValueWriteOK(1, 1);
    ASSERT_NE(pclCellule, nullptr);
    SetCAnyTexte(pclCellule, L"Nîmes");
    CXError clErreur(KLL_pstGetMyModuleInfo());
    ASSERT_TRUE(cl.bEcritLigneDansSourceMosa(1, &clErreur)) << clErreur.pszGetUserMessage();
    EXPECT_EQ(p->pElement(1)->sMembre(L"Ville"), L"Nîmes");
    EXPECT_EQ(p->pElement(1)->sMembre(L"Nom"), L"Bruno");
    // The other elements are untouched; a row past the table writes nothing.
    EXPECT_EQ(p->pElement(0)->sMembre(L"Ville"), L"Paris");
    EXPECT_FALSE(cl.bEcritLigneDansSourceMosa(7, nullptr));
    EXPECT_FALSE(cl.bEcritLigneDansSourceMosa(-1, nullptr));

    // A row added to the table becomes a new element of the source, which
    // the row then keeps.
    p->bModifiable = true;
    static_cast<CTableMosa<CChampTable>&>(cl).SetActions(1 | 2);
    const int64_t n = cl.TableAjoute_55(L"Dora\tBesançon", 0x80);
    ASSERT_EQ(n, 3);
    CAccesDirect& ad = cl.rclGetAccesDirect();
    EXPECT_TRUE(ad.bonAjouteElementARemporterDansSource(n, nullptr));
    ASSERT_EQ(p->nNb(), 4u);
    EXPECT_EQ(p->pElement(3)->sMembre(L"Nom"), L"Dora");
    EXPECT_EQ(p->pElement(3)->sMembre(L"Ville"), L"Besançon");
    EXPECT_EQ(cl.pstGetValLigne(3)->llPosObjet,
              static_cast<int64_t>(reinterpret_cast<intptr_t>(static_cast<IObjetBase*>(p->pElement(3)))));
    // Without the modify action nothing is written.
    static_cast<CTableMosa<CChampTable>&>(cl).SetActions(2);
    SetCAnyTexte(cl.pclGetCellValueWriteOK(1, 0), L"Bastien");
    EXPECT_FALSE(cl.bEcritLigneDansSourceMosa(0, nullptr));
    EXPECT_EQ(p->pElement(0)->sMembre(L"Ville"), L"Paris");
}

TEST_F(DestRemplissageTable, ElementNulTermineLeRemplissage) {
    pSource(L"Trouee", {{L"Ana", L"Paris"}, {nullptr, nullptr}, {L"Chloé", L"Sète"}});
    CChampTable& cl = Table(L":Trouee");
    CXError clErreur(KLL_pstGetMyModuleInfo());
    EXPECT_FALSE(cl.bInitSourceMosaTable(&clErreur));
    // The row before the null element stays.
    EXPECT_EQ(Lignes(cl), (VS{L"Ana|Paris"}));
    // An unknown source: 5842, nothing added.
    CChampTable& clInconnue = Table(L":Personne");
    CXError clErreur2(KLL_pstGetMyModuleInfo());
    EXPECT_FALSE(clInconnue.bInitSourceMosaTable(&clErreur2));
    EXPECT_EQ(clErreur2.nGetUserErrorCode(), 5842u);
    EXPECT_EQ(clInconnue.nListeOccurrence(), 0);
}

// A table in any access mode binds a ":name" source through its own
// destination: the list's binding (mode 3) gives one value per column, as
// the table's entry does; a name that is not a dynamic object binds nothing.
TEST_F(DestRemplissageTable, LiaisonParLaListeEtModeTrois) {
    pSource(L"Clients", {{L"Ana", L"Paris"}, {L"Bruno", L"Lyon"}});
    CChampTable& cl = Table(L":Clients");
    CXError clErreur(KLL_pstGetMyModuleInfo());
    ASSERT_TRUE(cl.bInitAccesDirect(nullptr, 0, &clErreur)) << clErreur.pszGetUserMessage();
    EXPECT_EQ(Lignes(cl), (VS{L"Ana|Paris", L"Bruno|Lyon"}));
    EXPECT_EQ(cl.eGetModeAccesDonnees(), TAD_SOURCE_OBJET);
    // Rows keep their elements even with no write-back action.
    static_cast<CTableMosa<CChampTable>&>(cl).SetActions(0);
    for (ETypeAccessDonnees e : {TAD_ACCES_DIRECT, TAD_FICHIER_MEMOIRE, TAD_MEMOIRE}) {
        SCOPED_TRACE(static_cast<int>(e));
        cl.SetModeAccesDonnees(e);
        ASSERT_TRUE(cl.bInitSourceMosaTable(&clErreur)) << clErreur.pszGetUserMessage();
        // The stored mode is kept; a memory table becomes mode 3.
        EXPECT_EQ(cl.eGetModeAccesDonnees(), e == TAD_MEMOIRE ? TAD_SOURCE_OBJET : e);
        EXPECT_TRUE(cl.bAccesMosa());
        EXPECT_EQ(Lignes(cl), (VS{L"Ana|Paris", L"Bruno|Lyon"})) << "a new fill starts from an empty table";
        EXPECT_NE(cl.pstGetValLigne(1)->llPosObjet, 0);
        EXPECT_NE(cl.pstGetValLigne(1)->llPosObjet, -1);
    }
    CChampTable& clFichier = Table(L"CLIENT");
    EXPECT_FALSE(clFichier.bInitSourceMosaTable(nullptr));
    EXPECT_EQ(clFichier.nListeOccurrence(), 0);
}

// Deleting a row of a table or a looper takes its element out of the
// source when deletion is allowed (the row's reference goes with the row);
// without the action only the row goes.
TEST_F(DestRemplissageTable, SuppressionDeLigneRetireSonElement) {
    for (int nBoucle = 0; nBoucle < 2; ++nBoucle) {
        SCOPED_TRACE(nBoucle);
        CHostSourceMosa* p = pSource(L"Clients", {{L"Ana", L"Paris"}, {L"Bruno", L"Lyon"}, {L"Chloé", L"Sète"}});
        p->bModifiable = true;
        CChampTable& cl = nBoucle ? Table<CChampZoneRepeteeObj>(L":Clients") : Table(L":Clients");
        static_cast<CTableMosa<CChampTable>&>(cl).SetActions(4);
        ASSERT_TRUE(cl.bInitSourceMosaTable(nullptr));
        cl.TableSupprime(1);
        EXPECT_EQ(Lignes(cl), (VS{L"Ana|Paris", L"Chloé|Sète"}));
        ASSERT_EQ(p->nNb(), 2u);
        EXPECT_EQ(p->pElement(1)->sMembre(L"Nom"), L"Chloé");
        static_cast<CTableMosa<CChampTable>&>(cl).SetActions(1);
        cl.TableSupprime(0);
        EXPECT_EQ(Lignes(cl), (VS{L"Chloé|Sète"}));
        EXPECT_EQ(p->nNb(), 2u) << "no delete action: the source keeps the element";
        // A modified cell of the looper's row goes back into its element too.
        SetCAnyTexte(cl.pclGetCellValueWriteOK(1, 0), L"Sommières");
        EXPECT_TRUE(cl.bEcritLigneDansSourceMosa(0, nullptr));
        EXPECT_EQ(p->pElement(1)->sMembre(L"Ville"), L"Sommières");
        m_tabTables.clear();
        kvhost::RetireSourcesMosa();
    }
}

// The table's filter code (event 45) sees each element: rejecting every one
// leaves an empty table and the fill succeeds; keeping some keeps those.
TEST_F(DestRemplissageTable, CodeDeFiltrageSurLesElements) {
    pSource(L"Clients", {{L"Ana", L"Paris"}, {L"Bruno", L"Lyon"}, {L"Chloé", L"Sète"}});
    struct {
        std::vector<int> tabReponses;
        VS tabLignes;
    } tab[] = {{{0, 0, 0}, {}}, {{1, 0, 1}, {L"Ana|Paris", L"Chloé|Sète"}}};
    for (const auto& c : tab) {
        CChampTable& cl = Table(L":Clients");
        size_t i = 0;
        m_vm.EnregistreCodeIdentite(cl.qwGetID(), 45, [&](kvhost::CHostExecutionCode& code) {
            const int n = i < c.tabReponses.size() ? c.tabReponses[i] : 1;
            ++i;
            if (code.pResultat) {
                code.pResultat->__SetType(ANYTYPE_KLI4);
                code.pResultat->SetValue(&n);
            }
            return 1;
        });
        CXError clErreur(KLL_pstGetMyModuleInfo());
        EXPECT_TRUE(cl.bInitSourceMosaTable(&clErreur)) << clErreur.pszGetUserMessage();
        EXPECT_EQ(Lignes(cl), c.tabLignes);
        EXPECT_EQ(i, 3u);
        m_vm.EffaceCode(cl.qwGetID(), 45);
    }
}

// With the application's removal of trailing spaces on, rows the user adds
// are trimmed, but a fill keeps each member as the element gives it, so an
// untouched row written back leaves the element as it was.
TEST_F(DestRemplissageTable, RemplissageGardeLesEspacesDeFin) {
    const bool bExeCree = !gpclExe && OBJ_bCreeExe();
    ASSERT_NE(gpclExe, nullptr);
    gpclExe->m_bSupprimeEspacesColonnes = true;
    CHostSourceMosa* p = pSource(L"Clients", {{L"Ana  ", L"Paris "}});
    CChampTable& cl = Table(L":Clients");
    ASSERT_TRUE(cl.bInitSourceMosaTable(nullptr));
    EXPECT_EQ(Lignes(cl), (VS{L"Ana  |Paris "}));
    EXPECT_TRUE(cl.bEcritLigneDansSourceMosa(0, nullptr));
    EXPECT_EQ(p->pElement(0)->sMembre(L"Nom"), L"Ana  ");
    EXPECT_EQ(p->pElement(0)->sMembre(L"Ville"), L"Paris ");
    // The option is live for these columns.
    cl.TableAjoute_55(L"Dora  \tSète ", 0);
    EXPECT_EQ(Lignes(cl).back(), L"Dora|Sète");
    gpclExe->m_bSupprimeEspacesColonnes = false;
    m_tabTables.clear();
    if (bExeCree) OBJ_LibereExe();
}

// Sources that cannot give the rows: none of the enumerators (10415);
// elements that cannot be kept by an editable table's rows (10425).
TEST_F(DestRemplissageTable, SourcesRefusees) {
    struct {
        CHostSourceMosa::EGenre eGenre;
        bool bReference;
        unsigned nErreur;
    } tab[] = {
        {CHostSourceMosa::AUCUN, true, 10415},
        {CHostSourceMosa::ENUMERATEUR, true, 10425},
        {CHostSourceMosa::COLLECTION, false, 10425},
    };
    for (const auto& c : tab) {
        SCOPED_TRACE(c.nErreur);
        CHostSourceMosa* p = CHostSourceMosa::pCree(c.eGenre);
        p->Ajoute({{L"Nom", L"Ana"}, {L"Ville", L"Paris"}});
        p->bReferenceElement = c.bReference;
        kvhost::DeclareSourceMosa(L"Refus", p);
        p->vRelease();
        CChampTable& cl = Table(L":Refus");
        ASSERT_TRUE(cl.vbSaisieAutorisee());
        CXError clErreur(KLL_pstGetMyModuleInfo());
        EXPECT_FALSE(cl.bInitSourceMosaTable(&clErreur));
        EXPECT_EQ(clErreur.nGetUserErrorCode(), c.nErreur);
        EXPECT_EQ(cl.nListeOccurrence(), 0);
        kvhost::RetireSourcesMosa();
    }
}

}  // namespace
