// Child records selected by a filtered parent: the collected records of a
// child file (record numbers for the engine's own files, unique-item values
// for a native-access file), the chain that feeds them while the parent is
// walked, the walk over them, and journals made over them between two
// databases of the engine stand-in: a master whose client file is filtered
// on its region, and a subscriber that receives only the selected clients,
// their orders and the lines of those orders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/abi/INQValeurRubrique.h"
#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "host/db/ChargeurDB.h"
#include "host/db/ContexteDB.h"
#include "host/db/EnteteFichierDB.h"
#include "host/services/HostServices.h"
#include "host/services/HostVM.h"
#include "host/tests/partage/ValeursMoteurDB.h"
#include "replication/baselib/tests/DossierRPL.h"
#include "replication/entry/ComposanteRPL.h"
#include "replication/files/FichierSynchro.h"
#include "replication/files/TableRelations.h"
#include "replication/files/TableRelationsCibles.h"
#include "replication/files/tests/SchemaSelectionEssai.h"

namespace {

// Region 1 holds clients 1 and 3: orders 10, 11, 13 and lines 100, 101, 104.
const std::map<std::wstring, std::string> kmapDonneesSelection = {
    {L"CLIENT", "IDClient,Region,Nom\n1,1,Anne\n2,2,Bruno\n3,1,Chloe\n"},
    {L"COMMANDE", "IDCommande,IDClient,Montant\n10,1,100\n11,1,200\n12,2,50\n13,3,70\n14,2,80\n"},
    {L"LIGNE", "IDLigne,IDCommande,Qte\n100,10,1\n101,11,2\n102,12,3\n103,12,4\n104,13,5\n105,14,6\n"},
    {L"ARTICLE", "Code,IDCommande\nA,12\nB,12\nC,13\n"},
    {L"NOTE", "IDCommande,Texte\n12,x\n"},
};

struct SBaseSelection {
    std::string sDossier;
    std::shared_ptr<kvdb::CBase> pBase;
    std::unique_ptr<kvdb::CContexteDB> pc;
    // The engine's own files are declared client/server (kind 79); ARTICLE
    // and NOTE stay native (61).
    void Charge(const std::string& s, bool bDonnees) {
        sDossier = s;
        std::filesystem::create_directories(sDossier);
        kvdb::SChargement ch;
        ch.sDossier = sDossier + "/.kvdb";
        ch.sSchema = kvrpltest::kszSchemaSelection;
        for (const auto& [sNom, sCSV] : kmapDonneesSelection) ch.mapCSV[sNom] = bDonnees ? sCSV : sCSV.substr(0, sCSV.find('\n') + 1);
        std::string sErreur;
        pBase = kvdb::pCharge(ch, &sErreur);
        ASSERT_TRUE(pBase) << sErreur;
        pc = std::make_unique<kvdb::CContexteDB>(pBase);
        for (const auto& pr : kmapDonneesSelection) {
            const std::wstring& sNom = pr.first;
            const std::string sChemin = sDossier + "/" + std::string(sNom.begin(), sNom.end()) + ".fic";
            std::ofstream(sChemin, std::ios::binary) << kvdb::sEnteteDonnees(sNom.c_str());
            ASSERT_TRUE(pc->vbHDeclareFichier(sNom.c_str(), std::wstring(sChemin.begin(), sChemin.end()).c_str(), L""));
            if (sNom != L"ARTICLE" && sNom != L"NOTE") ASSERT_TRUE(pc->bSetClientServeur(sNom.c_str()));
        }
    }
};

CAny EntierSel(int32_t n) {
    CAny cl;
    cl.__SetType(ANYTYPE_KLI4);
    cl.SetValue(&n);
    return cl;
}

class RelationsCibles : public CDossierRPLTest {
protected:
    void SetUp() override {
        CDossierRPLTest::SetUp();
        kvdb::CContexteDB::SetConvertisseur(&kvhosttest::gstConvertisseurEssai);
        m_M.Charge(Chemin("maitre"), true);
        m_clComposante.SetAbonneCourant(L"ABO");
    }
    void TearDown() override {
        m_M.pc.reset();
        m_S.pc.reset();
        kvdb::CContexteDB::SetConvertisseur(nullptr);
        CDossierRPLTest::TearDown();
    }
    CAvecComposanteEtContexteNQ Avec(SBaseSelection& b) { return CAvecComposanteEtContexteNQ(&m_clComposante, b.pc.get()); }
    unsigned nCode() { return m_clComposante.pclGetError()->nGetUserErrorCode(); }
    std::wstring sTag() {
        const wchar_t* psz = m_clComposante.pclGetError()->pszGetDebugMessage();
        return psz ? psz : L"";
    }
    // The master's clients of region 1 only (a filter between bounds).
    // Subscriber 7 created at the master over its three files; sSynchroM
    // gets the path of its synchronisation file.
    void AbonneChezMaitre(CTString& sSynchroM) {
        ASSERT_EQ(CFichierSynchroAbonne::s_eCreeAbonneChezMaitre(Large(m_M.sDossier).c_str(), sSynchroM, 7, false,
                                                                 {CTString(L"LIGNE"), CTString(L"COMMANDE"),
                                                                  CTString(L"CLIENT")},
                                                                 Avec(m_M)),
                  1)
            << nCode();
        sSynchroM = sChemin(m_M, sSynchroM);
    }
    void FiltreRegion1() {
        wchar_t* psz = nullptr;
        const CAny cl = EntierSel(1);
        ASSERT_TRUE(m_M.pc->vbHFiltreBornes(&psz, L"CLIENT", L"Region", &cl, &cl, 0)) << m_M.pc->sDerniereErreur();
        if (psz) m_M.pc->vLibereTexte(psz);
    }
    bool bCherche(SBaseSelection& b, const wchar_t* pszFichier, const wchar_t* pszRubrique, int32_t n) {
        const CAny cl = EntierSel(n);
        if (!b.pc->vbHLitRecherchePremierValeur(pszFichier, pszRubrique, &cl, 0x201000)) return false;
        int bDehors = 1;
        b.pc->vbHEnDehors(&bDehors, pszFichier);
        return !bDehors;
    }
    void Affecte(SBaseSelection& b, const wchar_t* pszFichier, const wchar_t* pszRubrique, int32_t n) {
        const CAny cl = EntierSel(n);
        INQValeurRubrique* pv = b.pc->vpiGetValeurRubriqueEnreg(pszFichier, pszRubrique);
        ASSERT_NE(pv, nullptr);
        EXPECT_TRUE(pv->vbSetValeurIndice(&cl, 1)) << b.pc->sDerniereErreur();
        pv->vRelease();
    }
    // Changes an item of the record of that identifier, dated later than
    // the last synchronisation as a local change is.
    void Modifie(const wchar_t* pszFichier, const wchar_t* pszCle, int32_t nId, const wchar_t* pszRubrique, int32_t n) {
        ASSERT_TRUE(bCherche(m_M, pszFichier, pszCle, nId)) << nId;
        Affecte(m_M, pszFichier, pszRubrique, n);
        ASSERT_TRUE(m_M.pc->vbHModifie(pszFichier, 0, 0)) << m_M.pc->sDerniereErreur();
        int32_t nDate = 0;
        ASSERT_TRUE(m_M.pc->vbHGetDateReplication(&nDate, pszFichier));
        ASSERT_TRUE(m_M.pc->vbHSetDateReplication(nullptr, pszFichier, nDate + 100));
    }
    void Supprime(SBaseSelection& b, const wchar_t* pszFichier, const wchar_t* pszCle, int32_t nId) {
        ASSERT_TRUE(bCherche(b, pszFichier, pszCle, nId)) << nId;
        ASSERT_TRUE(b.pc->vbHSupprime(pszFichier, 0)) << b.pc->sDerniereErreur();
    }
    // "FILE record" per record of the replicated files, the items
    // tab-separated, sorted.
    std::set<std::string> Vidage(SBaseSelection& b) {
        std::set<std::string> set;
        const std::map<std::wstring, const wchar_t*> mapCles = {
            {L"CLIENT", L"IDClient"}, {L"COMMANDE", L"IDCommande"}, {L"LIGNE", L"IDLigne"}};
        for (const auto& [sFichier, pszCle] : mapCles)
            for (bool ok = b.pc->vbHLitPremier(sFichier.c_str(), pszCle, 128); ok;
                 ok = b.pc->vbHLitSuivant(sFichier.c_str(), pszCle, 128)) {
                int bDehors = 1;
                b.pc->vbHEnDehors(&bDehors, sFichier.c_str());
                if (bDehors) break;
                CAny cl;
                EXPECT_TRUE(b.pc->vbHEnregCourant(&cl, sFichier.c_str()));
                CXYString<wchar_t> s;
                cl.__nFillString(s, nullptr);
                const std::wstring w = std::wstring(sFichier) + L" " + (s.pszGet() ? s.pszGet() : L"");
                set.insert(std::string(w.begin(), w.end()));
            }
        return set;
    }
    CTString sChemin(SBaseSelection& b, const CTString& sNom) {
        CTString s;
        s.Set(Large(b.sDossier).c_str(), L"/", sNom.pszGet());
        return s;
    }
    // The module's links: clients to their orders, orders to their lines.
    void Liens(CTableRelations& cl, SBaseSelection& b) {
        ASSERT_TRUE(cl.bAjouteRelation(L"CLIENT", L"COMMANDE", L"IDClient", L"IDClient", b.pc.get()));
        ASSERT_TRUE(cl.bAjouteRelation(L"COMMANDE", L"LIGNE", L"IDCommande", L"IDCommande", b.pc.get()));
    }
    // A journal of the master, the links' children collected afresh.
    CTString CreeJournal(CTString& sSynchro, const CTableRelations& clLiens) {
        CTString sJournal, sNouvelle;
        {
            CTableRelationsCibles clCibles(Avec(m_M));
            EXPECT_TRUE(clCibles.bCalculeRelation(clLiens)) << nCode();
            EXPECT_EQ(CFichierSynchroAbonne::s_eCreeJournal(sSynchro.pszGet(), Large(m_M.sDossier).c_str(), sJournal,
                                                            Large(m_M.sDossier).c_str(), sNouvelle, 7, 0, Avec(m_M),
                                                            &clLiens, nullptr, &clCibles),
                      1)
                << nCode() << " " << m_M.pc->sDerniereErreur();
        }
        // The aliases went with the collected records.
        EXPECT_FALSE(m_M.pc->vbHFinAlias(L"COMMANDE_RPL"));
        sSynchro = sChemin(m_M, sNouvelle);
        return sChemin(m_M, sJournal);
    }
    // The other side acknowledged the last journal: older sections dropped.
    void Acquitte(const CTString& sSynchro) {
        CFichierSynchroAbonneLecture clL(Avec(m_M));
        ASSERT_TRUE(clL.bChargeEntete(sSynchro.pszGet(), 7)) << nCode();
        CFichierSynchroAbonneEcriture clE(Avec(m_M));
        ASSERT_TRUE(clE.bCopieEntete(clL, -1, clL.m_stDerniereSynchro, clL.m_tabSynchros.back()->m_stSynchro.nNumero));
        clE.m_nProchaineSynchro = clL.m_nProchaineSynchro;
        ASSERT_TRUE(clE.bEcrireFichier(sSynchro.pszGet())) << nCode();
    }
    // Per file: full images, failed, deleted.
    std::map<std::wstring, std::array<size_t, 3>> Comptes(const CTString& sJournal) {
        std::map<std::wstring, std::array<size_t, 3>> map;
        CFichierJournalAbonneLecture cl(Avec(m_M));
        const CTString sRep = CFichierSynchroAbonne::s_sRepertoireDe(sJournal.pszGet());
        const std::wstring w = sJournal.pszGet();
        EXPECT_TRUE(cl.bChargeEntete(sRep.pszGet(), w.substr(w.rfind(L'/') + 1).c_str())) << nCode();
        for (int i = 0; i < static_cast<int>(cl.m_tabJournaux.size()); ++i)
            if (CFichierJournal* p = cl.pclChargeJournal(i, true))
                map[p->m_sNom.pszGet()] = {p->m_tabComplets.nGetNombre(), p->m_tabEchecs.nGetNombre(),
                                           p->m_tabSupprimes.nGetNombre()};
        return map;
    }

    CComposanteRPL m_clComposante;
    SBaseSelection m_M, m_S;
};

// ---- The collected records ----

// The engine's own child gets record numbers, a native one the values of
// its automatic identifier or smallest unique key; a native child without
// unique item, or without description, is refused with its file; links of
// another context are left alone.
TEST_F(RelationsCibles, EachChildGetsItsKindOfCollectedRecords) {
    CTableRelations clLiens;
    ASSERT_TRUE(clLiens.bAjouteRelation(L"COMMANDE", L"ARTICLE", L"IDCommande", L"IDCommande", m_M.pc.get()));
    ASSERT_TRUE(clLiens.bAjouteRelation(L"CLIENT", L"COMMANDE", L"IDClient", L"IDClient", m_M.pc.get()));
    ASSERT_TRUE(clLiens.bAjouteRelation(L"ARTICLE", L"commande", L"IDCommande", L"IDCommande", m_M.pc.get()));
    ASSERT_TRUE(clLiens.bAjouteRelation(L"CLIENT", L"LIGNE", L"IDClient", L"IDCommande", nullptr));
    ASSERT_TRUE(clLiens.bAjouteRelation(L"LIGNE", L"Ligne", L"IDLigne", L"IDCommande", m_M.pc.get()));
    CTableRelationsCibles cl(Avec(m_M));
    ASSERT_TRUE(cl.bCalculeRelation(clLiens)) << nCode();
    // COMMANDE once for its two parents; LIGNE's first link is another
    // context's, its second links it to itself.
    EXPECT_EQ(cl.nGetNombre(), 2u);
    EXPECT_NE(dynamic_cast<CRelationCibleNQ*>(cl.__pclGetRelationCible(L"Commande")), nullptr);
    auto* pAN = dynamic_cast<CRelationCibleAN*>(cl.__pclGetRelationCible(L"ARTICLE"));
    ASSERT_NE(pAN, nullptr);
    EXPECT_STREQ(pAN->pszGetRubriqueUnique(), L"Code");
    // Read on its alias once a parent is walked over part of its records.
    EXPECT_EQ(cl.pcszGetAlias(clLiens, L"ARTICLE"), nullptr);
    cl.MarqueSelection(L"commande");
    EXPECT_STREQ(cl.pcszGetAlias(clLiens, L"ARTICLE"), L"ARTICLE_RPL");
    EXPECT_EQ(cl.pcszGetAlias(clLiens, L"CLIENT"), nullptr);
    EXPECT_EQ(cl.__pclGetRelationCible(L"LIGNE"), nullptr);

    const struct {
        const wchar_t* pszEnfant;
        const wchar_t* pszTag;
    } tabRefus[] = {{L"NOTE", L"TR186"}, {L"ABSENT", L"TR182"}};
    for (const auto& c : tabRefus) {
        CTableRelations clL;
        ASSERT_TRUE(clL.bAjouteRelation(L"COMMANDE", c.pszEnfant, L"IDCommande", L"IDCommande", m_M.pc.get()));
        CTableRelationsCibles clC(Avec(m_M));
        m_clComposante.pclGetError()->RAZ();
        EXPECT_FALSE(clC.bCalculeRelation(clL));
        EXPECT_EQ(nCode(), 180023u) << c.pszTag;
        EXPECT_NE(sTag().find(c.pszTag), std::wstring::npos) << c.pszTag;
    }
}

// Two links from one parent chain the second first; the link keeps its
// parent's name when the parent is read on its alias.
TEST_F(RelationsCibles, ChainOfAParentRunsFromItsLastLink) {
    CTableRelations clLiens;
    Liens(clLiens, m_M);
    ASSERT_TRUE(clLiens.bAjouteRelation(L"COMMANDE", L"ARTICLE", L"IDCommande", L"IDCommande", m_M.pc.get()));
    CTableRelationsCibles cl(Avec(m_M));
    ASSERT_TRUE(cl.bCalculeRelation(clLiens)) << nCode();
    {
        // COMMANDE walked whole (its parent was): read on its own name.
        std::unique_ptr<CRelationCree> p(cl.pclCalculeRelations(clLiens, L"COMMANDE"));
        ASSERT_NE(p, nullptr);
        EXPECT_STREQ(p->pszGetLecture(), L"COMMANDE");
    }
    cl.MarqueSelection(L"CLIENT");
    for (int nFois = 0; nFois < 2; ++nFois) {
        std::unique_ptr<CRelationCree> p(cl.pclCalculeRelations(clLiens, L"COMMANDE"));
        ASSERT_NE(p, nullptr);
        EXPECT_STREQ(p->pclGetRelation()->m_sFichierEnfant.pszGet(), L"ARTICLE");
        ASSERT_NE(p->pclGetSuivant(), nullptr);
        EXPECT_STREQ(p->pclGetSuivant()->pclGetRelation()->m_sFichierEnfant.pszGet(), L"LIGNE");
        EXPECT_EQ(p->pclGetSuivant()->pclGetSuivant(), nullptr);
        EXPECT_STREQ(p->pszGetLecture(), L"COMMANDE_RPL");
        EXPECT_STREQ(p->pclGetRelation()->m_sFichierParent.pszGet(), L"COMMANDE");
    }
    std::unique_ptr<CRelationCree> pClient(cl.pclCalculeRelations(clLiens, L"CLIENT"));
    ASSERT_NE(pClient, nullptr);
    EXPECT_STREQ(pClient->pszGetLecture(), L"CLIENT");
    EXPECT_EQ(cl.pclCalculeRelations(clLiens, L"LIGNE"), nullptr);
}

// Records collected twice count once; the walk over them reads them on
// the alias, in the order collected, passes over one deleted meanwhile and
// ends without an engine error; a native child walks by its unique values.
TEST_F(RelationsCibles, CollectedRecordsAreWalkedOnTheirAlias) {
    CTableRelations clLiens;
    Liens(clLiens, m_M);
    ASSERT_TRUE(clLiens.bAjouteRelation(L"COMMANDE", L"ARTICLE", L"IDCommande", L"IDCommande", m_M.pc.get()));
    CTableRelationsCibles cl(Avec(m_M));
    ASSERT_TRUE(cl.bCalculeRelation(clLiens)) << nCode();
    CRelationCible* pLignes = cl.__pclGetRelationCible(L"LIGNE");
    CRelationCible* pArticles = cl.__pclGetRelationCible(L"ARTICLE");
    ASSERT_TRUE(pLignes && pArticles);
    cl.MarqueSelection(L"COMMANDE");
    for (int32_t n : {12, 14, 12}) ASSERT_TRUE(pLignes->vbAjoute(L"IDCommande", EntierSel(n))) << nCode();
    EXPECT_EQ(pLignes->nGetNombre(), 3u);  // 102, 103, 105
    for (int32_t n : {13, 12, 99}) ASSERT_TRUE(pArticles->vbAjoute(L"IDCommande", EntierSel(n))) << nCode();
    EXPECT_EQ(pArticles->nGetNombre(), 3u);  // C, A, B

    Supprime(m_M, L"LIGNE", L"IDLigne", 103);
    {
        CAny cl;
        cl.SetPSTRX(L"A");
        ASSERT_TRUE(m_M.pc->vbHLitRecherchePremierValeur(L"ARTICLE", L"Code", &cl, 0x201000));
        ASSERT_TRUE(m_M.pc->vbHSupprime(L"ARTICLE", 0)) << m_M.pc->sDerniereErreur();
    }
    // The file's own position is left where it was.
    ASSERT_TRUE(bCherche(m_M, L"LIGNE", L"IDLigne", 100));
    int64_t nAvant = 0, nApres = 0;
    ASSERT_TRUE(m_M.pc->vbHNumEnr(&nAvant, L"LIGNE"));
    auto Lus = [&](const wchar_t* pszFichier, const wchar_t* pszAlias, const wchar_t* pszRubrique) {
        std::vector<std::wstring> tab;
        std::unique_ptr<CParcours> p(cl.pclGetParcours(clLiens, pszFichier, L""));
        EXPECT_TRUE(p->bSelection());
        EXPECT_STREQ(p->pszGetLecture(), pszAlias);
        for (bool b = p->bHLitPremier(); b; b = p->bHLitSuivant()) {
            CAny v;
            INQValeurRubrique* pi = m_M.pc->vpiGetValeurRubriqueEnreg(pszAlias, pszRubrique);
            EXPECT_TRUE(pi && pi->vbGetValeur(&v));
            if (pi) pi->vRelease();
            CXYString<wchar_t> s;
            v.__nFillString(s, nullptr);
            tab.emplace_back(s.pszGet() ? s.pszGet() : L"");
        }
        int nErreur = -1;
        m_M.pc->vbHStatut(&nErreur, 2000);
        EXPECT_EQ(nErreur, 0) << m_M.pc->sDerniereErreur();
        return tab;
    };
    EXPECT_EQ(Lus(L"LIGNE", L"LIGNE_RPL", L"IDLigne"), (std::vector<std::wstring>{L"102", L"105"}));
    ASSERT_TRUE(m_M.pc->vbHNumEnr(&nApres, L"LIGNE"));
    EXPECT_EQ(nApres, nAvant);
    // The walk forgot them.
    EXPECT_EQ(pLignes->nGetNombre(), 0u);
    EXPECT_EQ(Lus(L"ARTICLE", L"ARTICLE_RPL", L"Code"), (std::vector<std::wstring>{L"C", L"B"}));
    // COMMANDE's parent is walked whole: so is COMMANDE, whatever was
    // collected for it.
    ASSERT_TRUE(cl.__pclGetRelationCible(L"COMMANDE")->vbAjoute(L"IDClient", EntierSel(1)));
    std::unique_ptr<CParcours> p(cl.pclGetParcours(clLiens, L"COMMANDE", L"IDCommande"));
    EXPECT_FALSE(p->bSelection());
    EXPECT_STREQ(p->pszGetLecture(), L"COMMANDE");
    EXPECT_EQ(cl.__pclGetRelationCible(L"COMMANDE")->nGetNombre(), 0u);
}

// Values of a native child are told apart by type and bytes: a number and
// a text are two values even when they read alike.
TEST(ValeursCibleAN, SameTypeAndBytesOnly) {
    CRelationCibleAN::SValeur a, b, c, d;
    CRelationCibleAN::s_Prepare(EntierSel(12), a);
    CRelationCibleAN::s_Prepare(EntierSel(12), b);
    CAny t;
    t.SetPSTRX(L"12");
    CRelationCibleAN::s_Prepare(t, c);
    CRelationCibleAN::s_Prepare(EntierSel(13), d);
    EXPECT_TRUE(CRelationCibleAN::s_bEgales(a, b));
    EXPECT_EQ(a.dwHash, b.dwHash);
    EXPECT_FALSE(CRelationCibleAN::s_bEgales(a, c));
    EXPECT_FALSE(CRelationCibleAN::s_bEgales(a, d));
}

// ---- Journals over the selection, between two databases ----

// The master's clients are filtered on region 1, its orders and lines
// follow them. The first journal sends only the selection, and the
// subscriber made from it holds only that. Then, at the master: an order
// of the selection modified, one moved to a client outside it, one outside
// it modified, a line of the selection deleted, one outside it deleted, a
// client outside the filter modified, one leaving it: the journal sends the one
// modification and the one deletion, and nothing that merely left the
// selection is deleted; once a record outside the selection is deleted
// from the file, the next journal lists it as deleted.
TEST_F(RelationsCibles, FilteredParentSendsOnlyItsChildrenAndDeletesNothingLeftOut) {
    m_S.Charge(Chemin("abonne"), false);
    CTString sSynchroM, sSynchroS;
    ASSERT_NO_FATAL_FAILURE(AbonneChezMaitre(sSynchroM));
    FiltreRegion1();
    CTableRelations clLiens;
    Liens(clLiens, m_M);

    const CTString sJ1 = CreeJournal(sSynchroM, clLiens);
    auto mapComptes = Comptes(sJ1);
    EXPECT_EQ(mapComptes[L"CLIENT"], (std::array<size_t, 3>{2, 0, 0}));
    EXPECT_EQ(mapComptes[L"COMMANDE"], (std::array<size_t, 3>{3, 0, 0}));
    EXPECT_EQ(mapComptes[L"LIGNE"], (std::array<size_t, 3>{3, 0, 0}));
    CErreurRPLNonFatale clCollecteur;
    ASSERT_EQ(CFichierSynchroAbonne::s_eCreeAbonneDepuisJournal(sJ1.pszGet(), Large(m_S.sDossier).c_str(), Avec(m_S),
                                                                sSynchroS, clCollecteur),
              1)
        << nCode() << " " << m_S.pc->sDerniereErreur();
    sSynchroS = sChemin(m_S, sSynchroS);
    std::set<std::string> setAttendu = {
        "CLIENT 1\t1\tAnne",  "CLIENT 3\t1\tChloe", "COMMANDE 10\t1\t100", "COMMANDE 11\t1\t200",
        "COMMANDE 13\t3\t70", "LIGNE 100\t10\t1",   "LIGNE 101\t11\t2",    "LIGNE 104\t13\t5"};
    EXPECT_EQ(Vidage(m_S), setAttendu);

    Acquitte(sSynchroM);
    Modifie(L"COMMANDE", L"IDCommande", 10, L"Montant", 111);
    Modifie(L"COMMANDE", L"IDCommande", 11, L"IDClient", 2);
    Modifie(L"COMMANDE", L"IDCommande", 12, L"Montant", 55);
    Supprime(m_M, L"LIGNE", L"IDLigne", 104);
    Supprime(m_M, L"LIGNE", L"IDLigne", 102);
    m_M.pc->vbHSuspendFiltre(L"CLIENT", L"Region");
    Modifie(L"CLIENT", L"IDClient", 2, L"Region", 3);
    Modifie(L"CLIENT", L"IDClient", 3, L"Region", 2);  // leaves the filter, with order 13
    m_M.pc->vbHRepriseFiltre(L"CLIENT", L"Region");
    const CTString sJ2 = CreeJournal(sSynchroM, clLiens);
    mapComptes = Comptes(sJ2);
    EXPECT_EQ(mapComptes[L"CLIENT"], (std::array<size_t, 3>{0, 0, 0}));
    EXPECT_EQ(mapComptes[L"COMMANDE"], (std::array<size_t, 3>{1, 0, 0}));
    EXPECT_EQ(mapComptes[L"LIGNE"], (std::array<size_t, 3>{0, 0, 1}));
    CTString sNouvelle;
    ASSERT_EQ(CFichierSynchroAbonne::s_eJoueJournal(sSynchroS.pszGet(), sJ2.pszGet(), Large(m_S.sDossier).c_str(), 7,
                                                    Avec(m_S), nullptr, sNouvelle, clCollecteur),
              1)
        << nCode() << " " << m_S.pc->sDerniereErreur();
    setAttendu.erase("COMMANDE 10\t1\t100");
    setAttendu.insert("COMMANDE 10\t1\t111");
    setAttendu.erase("LIGNE 104\t13\t5");
    EXPECT_EQ(Vidage(m_S), setAttendu);

    // Order 11 left the selection with its line; deleted now, both are
    // listed as deleted.
    Acquitte(sSynchroM);
    Supprime(m_M, L"LIGNE", L"IDLigne", 101);
    Supprime(m_M, L"COMMANDE", L"IDCommande", 11);
    const CTString sJ3 = CreeJournal(sSynchroM, clLiens);
    mapComptes = Comptes(sJ3);
    EXPECT_EQ(mapComptes[L"COMMANDE"], (std::array<size_t, 3>{0, 0, 1}));
    EXPECT_EQ(mapComptes[L"LIGNE"], (std::array<size_t, 3>{0, 0, 1}));
    EXPECT_EQ(mapComptes[L"CLIENT"], (std::array<size_t, 3>{0, 0, 0}));
}

}  // namespace

namespace {

// Without a filter on the parent its children are walked whole: an order
// of no client still travels.
TEST_F(RelationsCibles, UnfilteredParentLeavesItsChildrenWhole) {
    CTString sSynchroM;
    ASSERT_NO_FATAL_FAILURE(AbonneChezMaitre(sSynchroM));
    ASSERT_TRUE(m_M.pc->vbHRAZ(L"COMMANDE"));
    Affecte(m_M, L"COMMANDE", L"IDClient", 99);
    ASSERT_TRUE(m_M.pc->vbHAjoute(L"COMMANDE", 0)) << m_M.pc->sDerniereErreur();
    CTableRelations clLiens;
    Liens(clLiens, m_M);
    const auto mapComptes = Comptes(CreeJournal(sSynchroM, clLiens));
    EXPECT_EQ(mapComptes.at(L"CLIENT"), (std::array<size_t, 3>{3, 0, 0}));
    EXPECT_EQ(mapComptes.at(L"COMMANDE"), (std::array<size_t, 3>{6, 0, 0}));
    EXPECT_EQ(mapComptes.at(L"LIGNE"), (std::array<size_t, 3>{6, 0, 0}));
}

}  // namespace

namespace {

// The application's filtering procedure as the parent's selection: the
// clients it refuses take their orders and lines out of the journal.
TEST_F(RelationsCibles, FilteringProcedureSelectsTheChildren) {
    CTString sSynchroM;
    ASSERT_NO_FATAL_FAILURE(AbonneChezMaitre(sSynchroM));
    m_clComposante.SetNQContext(m_M.pc.get());
    kvdb::CContexteDB* pc = m_M.pc.get();
    // Accepts the clients of region 1, read on the record where the walk
    // stands.
    kvhost::VM().EnregistreProcedure(L"FiltreRegion", [pc](const std::vector<kvhost::CHostParametre>&, CAny* pResultat) {
        CAny v;
        INQValeurRubrique* pi = pc->vpiGetValeurRubriqueEnreg(L"CLIENT", L"Region");
        int32_t nRegion = 0;
        if (pi && pi->vbGetValeur(&v)) {
            CXYString<wchar_t> t;
            v.__nFillString(t, nullptr);
            nRegion = t.pszGet() ? static_cast<int32_t>(std::wcstol(t.pszGet(), nullptr, 10)) : 0;
        }
        if (pi) pi->vRelease();
        if (pResultat) {
            pResultat->__SetType(ANYTYPE_KLBOOL);
            int32_t n = nRegion == 1;
            pResultat->SetValue(&n);
        }
        return 1;
    });
    IAppelMethode* pi = kvhost::VM().piTrouveProcedure(L"FiltreRegion", nullptr, nullptr);
    ASSERT_NE(pi, nullptr);
    ASSERT_TRUE(m_clComposante.HRplProcedureFiltre(L"CLIENT", pi));
    pi->nRelease();
    CTableRelations clLiens;
    Liens(clLiens, m_M);
    const auto mapComptes = Comptes(CreeJournal(sSynchroM, clLiens));
    EXPECT_EQ(mapComptes.at(L"CLIENT"), (std::array<size_t, 3>{2, 0, 0}));
    EXPECT_EQ(mapComptes.at(L"COMMANDE"), (std::array<size_t, 3>{3, 0, 0}));
    EXPECT_EQ(mapComptes.at(L"LIGNE"), (std::array<size_t, 3>{3, 0, 0}));
    m_clComposante.SetNQContext(nullptr);
    kvhost::VM().Efface();
}

}  // namespace
