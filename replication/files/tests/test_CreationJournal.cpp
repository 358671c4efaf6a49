// Links between replicated files and the order in which they are written,
// a subscriber's synchronisation file at the master, and journals of the
// changes since the last synchronisation made over the engine stand-in's
// data files (a client file, its orders and their lines, loaded by the
// stand-in's loader).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/abi/INQValeurRubrique.h"
#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "host/db/ChargeurDB.h"
#include "host/db/ContexteDB.h"
#include "host/db/EnteteFichierDB.h"
#include "host/tests/partage/ValeursMoteurDB.h"
#include "replication/baselib/tests/DossierRPL.h"
#include "replication/entry/ComposanteRPL.h"
#include "replication/entry/InfoSynchro.h"
#include "replication/files/FichierSynchro.h"
#include "replication/files/TableRelations.h"

namespace {

// ---- Ordering of the files by their links ----

struct SCasTri {
    const char* pszNom;
    std::vector<std::wstring> tabOrdre;
    std::vector<std::pair<std::wstring, std::wstring>> tabLiens;  // parent, child
    bool bReussi;
    // Compared for successful sorts; for a refused one the error code is checked instead.
    std::vector<std::wstring> tabAttendu;
};

class TriRelations : public ::testing::Test {
protected:
    // Runs one case from scratch: creates a file object per name, puts them in the given order,
    // adds the links, sorts, and reads the order back as names. The component is shared by the
    // cases, so its error code can be read after the call.
    std::vector<std::wstring> Trie(const SCasTri& c, bool& bReussi) {
        CAvecComposanteEtContexteNQ clAvec(&m_clComposante, nullptr);
        std::vector<CFichierSynchroFichier*> tabParts;
        CTableOrdre clOrdre;
        for (const std::wstring& s : c.tabOrdre) {
            auto* pD = new CFichierDescription(clAvec, CFichierSynchroBase::REF_UNE);
            pD->m_sNom.Set(s.c_str());
            auto* pF = new CFichierSynchroFichier(clAvec, CFichierSynchroBase::REF_UNE);
            pF->Cree(pD);
            // The creator's reference is given up once the file has taken the description; the
            // file must keep it alive, as its name is still read after the sort.
            pD->Release();
            tabParts.push_back(pF);
            clOrdre.AjouteFichier(pF);
        }
        CTableRelations clRelations;
        for (const auto& l : c.tabLiens)
            EXPECT_TRUE(clRelations.bAjouteRelation(l.first.c_str(), l.second.c_str(), L"ID", L"IDParent", nullptr));
        bReussi = clRelations.Tri(&m_clComposante, clOrdre);
        std::vector<std::wstring> tab;
        while (CFichierSynchroFichier* p = clOrdre.pclGetSuivant()) tab.push_back(p->m_pclDescription->m_sNom.pszGet());
        // Released last, because the loop above still reads names through these objects.
        for (CFichierSynchroFichier* p : tabParts) p->Release();
        return tab;
    }
    CComposanteRPL m_clComposante;
};

TEST_F(TriRelations, FilesComeParentsFirstAndCyclesAreRefused) {
    // Links are written parent first. In the first case P before Q and Q before R turn the order
    // R, Q, P into P, Q, R. The third case checks that files already well placed don't move, even
    // with an unrelated file between them, and the fourth that a link needs both its files in the
    // order to count.
    const SCasTri tabCas[] = {
        {"chain over the reverse order", {L"R", L"Q", L"P"}, {{L"P", L"Q"}, {L"Q", L"R"}}, true, {L"P", L"Q", L"R"}},
        {"names ignore case and accents", {L"détail", L"Commande"}, {{L"COMMANDE", L"DETAIL"}}, true,
         {L"Commande", L"détail"}},
        {"child already after its parent", {L"P", L"A", L"Q"}, {{L"P", L"Q"}}, true, {L"P", L"A", L"Q"}},
        {"file outside the order ignored", {L"Q", L"P"}, {{L"X", L"Q"}, {L"Q", L"Y"}}, true, {L"Q", L"P"}},
        {"no link", {L"B", L"A"}, {}, true, {L"B", L"A"}},
        {"two-file cycle", {L"P", L"Q"}, {{L"P", L"Q"}, {L"Q", L"P"}}, false, {}},
        {"three-file cycle", {L"A", L"B", L"C"}, {{L"A", L"B"}, {L"B", L"C"}, {L"C", L"A"}}, false, {}},
    };
    for (const SCasTri& c : tabCas) {
        bool bReussi = false;
        // Both cycles expect the same code, so without this reset the error of the first could
        // satisfy the check of the second.
        m_clComposante.pclGetError()->RAZ();
        const std::vector<std::wstring> tab = Trie(c, bReussi);
        EXPECT_EQ(bReussi, c.bReussi) << c.pszNom;
        if (c.bReussi)
            EXPECT_EQ(tab, c.tabAttendu) << c.pszNom;
        else
            EXPECT_EQ(m_clComposante.pclGetError()->nGetUserErrorCode(), 180042u) << c.pszNom;
    }
}

// Null and empty are refused alike, for a file name as for an item, and a refused link leaves
// nothing in the table.
TEST_F(TriRelations, LinksNeedEveryNameAndItem) {
    CTableRelations cl;
    EXPECT_FALSE(cl.bAjouteRelation(L"", L"Q", L"a", L"b", nullptr));
    EXPECT_FALSE(cl.bAjouteRelation(L"P", L"Q", nullptr, L"b", nullptr));
    EXPECT_FALSE(cl.bAjouteRelation(L"P", L"Q", L"a", L"", nullptr));
    EXPECT_EQ(cl.nGetNombre(), 0u);
    EXPECT_TRUE(cl.bAjouteRelation(L"P", L"Q", L"a", L"b", nullptr));
    EXPECT_EQ(cl.nGetNombre(), 1u);
    cl.VideListes();
    EXPECT_EQ(cl.nGetNombre(), 0u);
}

// Backslashes come back as slashes, the root keeps its single slash, and a bare file name has an
// empty directory.
TEST(RepertoireSynchro, DirectoryOfAPath) {
    const std::pair<const wchar_t*, const wchar_t*> tab[] = {
        {L"/tmp/a/b.syn", L"/tmp/a"}, {L"C:\\rep\\b.syn", L"C:/rep"}, {L"/b.syn", L"/"}, {L"b.syn", L""}};
    for (const auto& c : tab) EXPECT_STREQ(CFichierSynchroAbonne::s_sRepertoireDe(c.first).pszGet(), c.second) << c.first;
}

// ---- Journals over the engine stand-in ----

const char* const kszSchemaCommandes =
    "table CLIENT\n"
    "item IDClient 24\n"
    "item Nom 39 20\n"
    "key IDClient unique\n"
    "table COMMANDE\n"
    "item IDCommande 24\n"
    "item IDClient 5\n"
    "item Montant 5\n"
    "key IDCommande unique\n"
    "key IDClient\n"
    "table LIGNE\n"
    "item Code 39 10\n"
    "item Serie 5\n"
    "item Qte 5\n"
    "key CleLigne Code+Serie unique\n";

// Three records per file, which explains the threes in the expected counts. Client 2 has no order,
// and order 12 is the only one of client 3. In LIGNE, Code repeats (A, 1 and A, 2), so only the
// pair with Serie is unique.
const std::map<std::wstring, std::string> kmapDonneesCommandes = {
    {L"CLIENT", "IDClient,Nom\n1,Anne\n2,Bruno\n3,Chloé\n"},
    {L"COMMANDE", "IDCommande,IDClient,Montant\n10,1,100\n11,1,200\n12,3,50\n"},
    {L"LIGNE", "Code,Serie,Qte\nA,1,10\nA,2,20\nB,1,30\n"},
};

// Counts the repaint calls and ignores the steps and states.
class Progression : public IInfoSynchro {
public:
    void vSetNbEtape(int) override {}
    void vInfoEtape(unsigned) override {}
    void vInfoEtat(unsigned) override {}
    void vRepaint() override { ++m_nRepaint; }
    int m_nRepaint = 0;
};

// Loads the three files into a fresh base for each test and drives the whole cycle: create the
// pair, change records through m_pc, make a journal, read the results. The reading helpers open
// the written files with new reader objects, so the checks bear on what is on disk and not on what
// the writer holds in memory.
class CreationJournal : public CDossierRPLTest {
protected:
    void SetUp() override {
        CDossierRPLTest::SetUp();
        // Installed before the load and removed in TearDown once the context is gone.
        kvdb::CContexteDB::SetConvertisseur(&kvhosttest::gstConvertisseurEssai);
        const std::string sDossier = Chemin("base");
        std::filesystem::create_directories(sDossier);
        kvdb::SChargement ch;
        ch.sDossier = sDossier + "/.kvdb";
        ch.sSchema = kszSchemaCommandes;
        ch.mapCSV = kmapDonneesCommandes;
        std::string sErreur;
        m_pBase = kvdb::pCharge(ch, &sErreur);
        ASSERT_TRUE(m_pBase) << sErreur;
        m_pc = std::make_unique<kvdb::CContexteDB>(m_pBase);
        for (const auto& [sNom, sCSV] : kmapDonneesCommandes) {
            // The name is narrowed character by character, which holds for plain ASCII file names
            // like these.
            const std::string sChemin = sDossier + "/" + std::string(sNom.begin(), sNom.end()) + ".fic";
            // The stream is a temporary, closed at the end of this statement, so the header is
            // complete on disk before the file is declared below.
            std::ofstream(sChemin, std::ios::binary) << kvdb::sEnteteDonnees(sNom.c_str());
            ASSERT_TRUE(m_pc->vbHDeclareFichier(sNom.c_str(), Large(sChemin).c_str(), L""));
            ASSERT_TRUE(m_pc->bSetClientServeur(sNom.c_str()));
        }
        // The default file names start with this name, hence ABO_M_000.syn in the tests.
        m_clComposante.SetAbonneCourant(L"ABO");
    }
    void TearDown() override {
        // The context goes first, while the converter and the folder it was set up with still
        // exist.
        m_pc.reset();
        kvdb::CContexteDB::SetConvertisseur(nullptr);
        CDossierRPLTest::TearDown();
    }
    CAvecComposanteEtContexteNQ Avec() { return CAvecComposanteEtContexteNQ(&m_clComposante, m_pc.get()); }
    unsigned nCode() { return m_clComposante.pclGetError()->nGetUserErrorCode(); }

    // Sets an item of the record buffer.
    void Affecte(const wchar_t* pszFichier, const wchar_t* pszRubrique, int32_t n) {
        CAny cl;
        cl.__SetType(ANYTYPE_KLI4);
        cl.SetValue(&n);
        Affecte(pszFichier, pszRubrique, cl);
    }
    void Affecte(const wchar_t* pszFichier, const wchar_t* pszRubrique, const wchar_t* psz) {
        CAny cl;
        cl.SetPSTRX(psz);
        Affecte(pszFichier, pszRubrique, cl);
    }
    void Affecte(const wchar_t* pszFichier, const wchar_t* pszRubrique, const CAny& cl) {
        INQValeurRubrique* pv = m_pc->vpiGetValeurRubriqueEnreg(pszFichier, pszRubrique);
        // ASSERT leaves this helper alone and not the test that called it. On success only the
        // record buffer has changed; vbHModifie or vbHAjoute must follow to write the record.
        ASSERT_NE(pv, nullptr);
        EXPECT_TRUE(pv->vbSetValeur(&cl)) << m_pc->sDerniereErreur();
        pv->vRelease();
    }
    // Positions on the record whose item holds the value (a text).
    bool bCherche(const wchar_t* pszFichier, const wchar_t* pszRubrique, int32_t n) {
        CAny cl;
        cl.__SetType(ANYTYPE_KLI4);
        cl.SetValue(&n);
        if (!m_pc->vbHLitRecherchePremierValeur(pszFichier, pszRubrique, &cl, 0x201000)) return false;
        // A search that succeeds as a call may still find nothing, so the outside flag decides. It
        // starts at 1, so if vbHEnDehors leaves it unset the record counts as not found.
        int bDehors = 1;
        m_pc->vbHEnDehors(&bDehors, pszFichier);
        return !bDehors;
    }
    // Moves a record's replication date, as a local change does.
    void ChangeDate(const wchar_t* pszFichier) {
        int32_t nDate = 0;
        ASSERT_TRUE(m_pc->vbHGetDateReplication(&nDate, pszFichier));
        // Acts on the current record, so a search must come first. Adding 100 to the date just
        // read makes the new one differ from it whatever it was.
        ASSERT_TRUE(m_pc->vbHSetDateReplication(nullptr, pszFichier, nDate + 100));
    }

    // The pair's first file at the master.
    CTString CreePaire(const std::vector<CTString>& tabFichiers) {
        CTString sNom;
        // The pair is made for subscriber 7, the number that the other helpers pass as well; tests
        // use 8 to stand for another subscriber. The name comes back without its directory, which
        // is added below.
        EXPECT_EQ(CFichierSynchroAbonne::s_eCreeAbonneChezMaitre(Large(m_sDir).c_str(), sNom, 7, false, tabFichiers,
                                                                 Avec()),
                  1)
            << nCode();
        CTString s;
        s.Set(Large(m_sDir).c_str(), L"/", sNom.pszGet());
        return s;
    }
    // The other side has played the journal: the sections before the last
    // one are dropped.
    void Acquitte(const wchar_t* pszSynchro) {
        CTString sChemin(pszSynchro);
        CFichierSynchroAbonneLecture clL(Avec());
        ASSERT_TRUE(clL.bChargeEntete(pszSynchro, 7)) << nCode();
        CFichierSynchroAbonneEcriture clE(Avec());
        // The last section's number is the lower limit of what is copied: for a file with sections
        // 1 and 2 it is 2, and section 1 is dropped. back() needs at least one section.
        ASSERT_TRUE(clE.bCopieEntete(clL, -1, clL.m_stDerniereSynchro, clL.m_tabSynchros.back()->m_stSynchro.nNumero));
        // Carried over so that the rewritten file goes on with the same numbering.
        clE.m_nProchaineSynchro = clL.m_nProchaineSynchro;
        // Overwrites the file that was read, so everything needed from it must have been copied by
        // now.
        ASSERT_TRUE(clE.bEcrireFichier(sChemin.pszGet())) << nCode();
    }
    struct SJournal {
        std::map<std::wstring, std::array<size_t, 3>> mapNombres;  // full, failed, deleted
        std::map<std::wstring, std::vector<int>> mapTypes;        // kinds of the full images
        std::vector<std::wstring> tabOrdre;                       // files by the place of their blocks
    };
    // Collects what a journal holds for each file. mapNombres gets an entry for each journal that
    // loads, even an empty one, whereas mapTypes gets one only when there are full images.
    SJournal LitJournal(const wchar_t* pszNom) {
        SJournal j;
        CFichierJournalAbonneLecture cl(Avec());
        EXPECT_TRUE(cl.bChargeEntete(Large(m_sDir).c_str(), pszNom)) << nCode();
        std::vector<std::pair<int64_t, std::wstring>> tabPlaces;
        for (int i = 0; i < static_cast<int>(cl.m_tabJournaux.size()); ++i) {
            CFichierJournal* p = cl.pclChargeJournal(i, true);
            if (!p) {
                // A fatal assertion can't be used in a function that returns a value, so the
                // failure is recorded and the other journals are still read.
                ADD_FAILURE() << nCode();
                continue;
            }
            const std::wstring sNom = p->m_sNom.pszGet();
            j.mapNombres[sNom] = {p->m_tabComplets.nGetNombre(), p->m_tabEchecs.nGetNombre(),
                                  p->m_tabSupprimes.nGetNombre()};
            for (size_t k = 0; k < p->m_tabComplets.nGetNombre(); ++k)
                j.mapTypes[sNom].push_back(p->m_tabComplets.pstGet(k)->byOperation());
            tabPlaces.emplace_back(p->m_nOffset, sNom);
        }
        // Pairs sort on the offset first: blocks at 200 for CLIENT and 900 for LIGNE give CLIENT,
        // LIGNE, whatever their index in m_tabJournaux. This is how the tests see the order of
        // writing.
        std::sort(tabPlaces.begin(), tabPlaces.end());
        for (const auto& pr : tabPlaces) j.tabOrdre.push_back(pr.second);
        return j;
    }
    // The kinds of the images of each file in the last section.
    std::map<std::wstring, std::vector<int>> EtatFinal(const wchar_t* pszSynchro, size_t* pnSections = nullptr) {
        std::map<std::wstring, std::vector<int>> map;
        CFichierSynchroAbonneLecture cl(Avec());
        EXPECT_TRUE(cl.bChargeEntete(pszSynchro, 7)) << nCode();
        // Also reached when the header failed to load; back() on an empty list would be undefined.
        if (cl.m_tabSynchros.empty()) return map;
        if (pnSections) *pnSections = cl.m_tabSynchros.size();
        for (CFichierSynchroFichier* p : cl.m_tabSynchros.back()->m_tabFichiers) {
            EXPECT_TRUE(p->bChargeEnregs(&cl));
            // The entry is created before the images are read, so a file without any shows up as
            // an empty list.
            std::vector<int>& tab = map[p->m_pclDescription->m_sNom.pszGet()];
            for (const stENREG_INTERNE* e : p->tabGetEnregs()) tab.push_back(e->byOperation());
            // Sorted so that the expected lists don't depend on the order of the records.
            std::sort(tab.begin(), tab.end());
        }
        return map;
    }
    // Puts the journal and the new synchronisation file in the test folder, for subscriber 7.
    // Returns 1 on success and 0 on refusal, with the reason in nCode(). With the defaults no
    // synchronisation is ignored and the files aren't ordered by links.
    int nCreeJournal(const CTString& sSynchro, CTString& sJournal, CTString& sNouvelle, int nIgnoree = 0,
                     const CTableRelations* pclRelations = nullptr, IInfoSynchro* pi = nullptr) {
        return CFichierSynchroAbonne::s_eCreeJournal(sSynchro.pszGet(), Large(m_sDir).c_str(), sJournal,
                                                     Large(m_sDir).c_str(), sNouvelle, 7, nIgnoree, Avec(),
                                                     pclRelations, pi);
    }

    CComposanteRPL m_clComposante;
    std::shared_ptr<kvdb::CBase> m_pBase;
    std::unique_ptr<kvdb::CContexteDB> m_pc;
};

// A subscriber's first file at the master names it after the current
// subscriber with the master's letter and number 0; re-creating it keeps it
// while the pair never synchronised, and replaces it by a fresh file
// numbered 0 in the same directory once it did.
TEST_F(CreationJournal, SubscriberFileAtTheMasterCreatedAndRecreated) {
    const CTString sSynchro = CreePaire({CTString(L"CLIENT")});
    EXPECT_NE(std::wstring(sSynchro.pszGet()).find(L"/ABO_M_000.syn"), std::wstring::npos) << sSynchro.pszGet();
    {
        CFichierSynchroAbonneLecture cl(Avec());
        ASSERT_TRUE(cl.bChargeEntete(sSynchro.pszGet(), 7)) << nCode();
        EXPECT_FALSE(cl.m_bAbonne);
        EXPECT_EQ(cl.m_nProchaineSynchro, 1);
        ASSERT_EQ(cl.m_tabSynchros.size(), 1u);
    }
    CTString sNom;
    // The pair has never synchronised, so the existing file is kept and its own path is returned.
    EXPECT_EQ(CFichierSynchroAbonne::s_eRecreeAbonneChezMaitre(sSynchro.pszGet(), sNom, 7, false, Avec()), 1);
    EXPECT_STREQ(sNom.pszGet(), sSynchro.pszGet());
    EXPECT_TRUE(std::filesystem::exists(Chemin("ABO_M_000.syn")));

    // After a journal the pair's file is the successor of 000, named with
    // its next number (1, holding 2 as its own); a fresh one numbered 0
    // replaces it and the old one is deleted.
    CTString sJournal, sNouvelle;
    ASSERT_EQ(nCreeJournal(sSynchro, sJournal, sNouvelle), 1) << nCode();
    EXPECT_STREQ(sNouvelle.pszGet(), L"ABO_M_001.syn");
    {
        CFichierSynchroAbonneLecture clSuivant(Avec());
        ASSERT_TRUE(clSuivant.bChargeEntete(WChemin("ABO_M_001.syn").c_str(), 7)) << nCode();
        EXPECT_EQ(clSuivant.m_nProchaineSynchro, 2);
    }
    EXPECT_FALSE(std::filesystem::exists(Chemin("ABO_M_000.syn")));
    // A journal returns the bare name of the new file, but re-creation takes a full path and
    // returns one.
    CTString sNouvelleComplete;
    sNouvelleComplete.Set(Large(m_sDir).c_str(), L"/", sNouvelle.pszGet());
    // Both calls expect the same path, so the name left by the first must be cleared or it could
    // hide a second call that sets nothing.
    sNom.Vide();
    EXPECT_EQ(CFichierSynchroAbonne::s_eRecreeAbonneChezMaitre(sNouvelleComplete.pszGet(), sNom, 7, false, Avec()), 1)
        << nCode();
    EXPECT_STREQ(sNom.pszGet(), sSynchro.pszGet());
    EXPECT_FALSE(std::filesystem::exists(Chemin("ABO_M_001.syn")));
    CFichierSynchroAbonneLecture cl(Avec());
    ASSERT_TRUE(cl.bChargeEntete(sSynchro.pszGet(), 7)) << nCode();
    EXPECT_EQ(cl.m_nProchaineSynchro, 1);

    // Another subscriber's file, a missing one: refused, nothing deleted.
    EXPECT_EQ(CFichierSynchroAbonne::s_eRecreeAbonneChezMaitre(sSynchro.pszGet(), sNom, 8, false, Avec()), 0);
    EXPECT_NE(nCode(), 0u);
    EXPECT_EQ(CFichierSynchroAbonne::s_eRecreeAbonneChezMaitre(WChemin("absent.syn").c_str(), sNom, 7, false, Avec()),
              0);
    EXPECT_TRUE(std::filesystem::exists(Chemin("ABO_M_000.syn")));
}

// Rounds of changes: the first journal sends every record as added; once
// acknowledged, an unchanged file yields an empty per-file journal and a
// state of kind 1 only; a modified, an added and a deleted record travel
// with their kinds; files are written parents first.
TEST_F(CreationJournal, ChangesSinceTheLastSynchronisationInRelationOrder) {
    // The files are given children first, so a parents-first journal can only come from the links.
    const CTString sSynchro = CreePaire({CTString(L"LIGNE"), CTString(L"COMMANDE"), CTString(L"CLIENT")});
    CTableRelations clRelations;
    ASSERT_TRUE(clRelations.bAjouteRelation(L"CLIENT", L"COMMANDE", L"IDClient", L"IDClient", m_pc.get()));
    // LIGNE has no order number, so Serie stands in as the child item. Its values (1 and 2) match
    // no order; the test looks at the order of the files, not at matching records.
    ASSERT_TRUE(clRelations.bAjouteRelation(L"COMMANDE", L"LIGNE", L"IDCommande", L"Serie", m_pc.get()));
    Progression clProgression;
    CTString sJournal, sNouvelle;
    ASSERT_EQ(nCreeJournal(sSynchro, sJournal, sNouvelle, 0, &clRelations, &clProgression), 1) << nCode();
    // Nine is also the number of records loaded, three in each of the three files.
    EXPECT_EQ(clProgression.m_nRepaint, 9);
    EXPECT_FALSE(std::filesystem::exists(Chemin("ABO_M_000.syn")));
    SJournal j = LitJournal(sJournal.pszGet());
    EXPECT_EQ(j.tabOrdre, (std::vector<std::wstring>{L"CLIENT", L"COMMANDE", L"LIGNE"}));
    for (const wchar_t* psz : {L"CLIENT", L"COMMANDE", L"LIGNE"}) {
        EXPECT_EQ(j.mapNombres[psz], (std::array<size_t, 3>{3, 0, 0})) << psz;
        // Kind 3 is an added record: with no earlier state to compare with, everything is new.
        EXPECT_EQ(j.mapTypes[psz], (std::vector<int>{3, 3, 3})) << psz;
    }
    CTString sSynchro2;
    sSynchro2.Set(Large(m_sDir).c_str(), L"/", sNouvelle.pszGet());
    size_t nSections = 0;
    auto mapEtat = EtatFinal(sSynchro2.pszGet(), &nSections);
    // The section of the first file and the one written with this journal.
    EXPECT_EQ(nSections, 2u);
    EXPECT_EQ(mapEtat[L"CLIENT"], (std::vector<int>{3, 3, 3}));

    // Nothing changed since the acknowledged state.
    Acquitte(sSynchro2.pszGet());
    CTString sJournal2, sNouvelle2;
    ASSERT_EQ(nCreeJournal(sSynchro2, sJournal2, sNouvelle2), 1) << nCode();
    j = LitJournal(sJournal2.pszGet());
    for (const wchar_t* psz : {L"CLIENT", L"COMMANDE", L"LIGNE"})
        EXPECT_EQ(j.mapNombres[psz], (std::array<size_t, 3>{0, 0, 0})) << psz;
    CTString sSynchro3;
    sSynchro3.Set(Large(m_sDir).c_str(), L"/", sNouvelle2.pszGet());
    mapEtat = EtatFinal(sSynchro3.pszGet());
    // Kind 1 is an unchanged record. The state still lists all of them although the journal is
    // empty.
    EXPECT_EQ(mapEtat[L"CLIENT"], (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(mapEtat[L"LIGNE"], (std::vector<int>{1, 1, 1}));

    // One client modified, one added, one order deleted.
    Acquitte(sSynchro3.pszGet());
    ASSERT_TRUE(bCherche(L"CLIENT", L"IDClient", 2));
    Affecte(L"CLIENT", L"Nom", L"Bruno B.");
    ASSERT_TRUE(m_pc->vbHModifie(L"CLIENT", 0, 0)) << m_pc->sDerniereErreur();
    // Must come before the buffer is cleared, while client 2 is still the current record.
    ChangeDate(L"CLIENT");
    // Empties the buffer so that nothing of client 2 goes into the added record; the test sets the
    // name and leaves the identifier to the engine.
    ASSERT_TRUE(m_pc->vbHRAZ(L"CLIENT"));
    Affecte(L"CLIENT", L"Nom", L"Denis");
    ASSERT_TRUE(m_pc->vbHAjoute(L"CLIENT", 0)) << m_pc->sDerniereErreur();
    ASSERT_TRUE(bCherche(L"COMMANDE", L"IDCommande", 12));
    ASSERT_TRUE(m_pc->vbHSupprime(L"COMMANDE", 0)) << m_pc->sDerniereErreur();
    CTString sJournal3, sNouvelle3;
    ASSERT_EQ(nCreeJournal(sSynchro3, sJournal3, sNouvelle3), 1) << nCode();
    j = LitJournal(sJournal3.pszGet());
    // One modified and one added client make two full images; a deletion would be counted in the
    // third number, as for COMMANDE below.
    EXPECT_EQ(j.mapNombres[L"CLIENT"], (std::array<size_t, 3>{2, 0, 0}));
    std::sort(j.mapTypes[L"CLIENT"].begin(), j.mapTypes[L"CLIENT"].end());
    EXPECT_EQ(j.mapTypes[L"CLIENT"], (std::vector<int>{3, 4}));
    EXPECT_EQ(j.mapNombres[L"COMMANDE"], (std::array<size_t, 3>{0, 0, 1}));
    EXPECT_EQ(j.mapNombres[L"LIGNE"], (std::array<size_t, 3>{0, 0, 0}));
    CTString sSynchro4;
    sSynchro4.Set(Large(m_sDir).c_str(), L"/", sNouvelle3.pszGet());
    mapEtat = EtatFinal(sSynchro4.pszGet());
    // Clients 1 and 3 are unchanged (1), the new one is added (3) and client 2 is modified (4).
    // The deleted order has no image, so COMMANDE keeps two.
    EXPECT_EQ(mapEtat[L"CLIENT"], (std::vector<int>{1, 1, 3, 4}));
    EXPECT_EQ(mapEtat[L"COMMANDE"], (std::vector<int>{1, 1}));
}

// A data file whose direction excludes the master's journals sends no
// record and no deletion, while the new state still holds every record.
TEST_F(CreationJournal, ExcludedDirectionSendsNothingButKeepsTheState) {
    const CTString sSynchro = CreePaire({CTString(L"CLIENT"), CTString(L"LIGNE")});
    // This pair's file is the master's, so its journals go to the subscriber, and a direction
    // towards the master shuts LIGNE out of them.
    m_clComposante.HRplGestionFichier(L"LIGNE", 0, RPL_SENS_VERS_MAITRE);
    ASSERT_TRUE(bCherche(L"CLIENT", L"IDClient", 1));
    ASSERT_TRUE(m_pc->vbHSupprime(L"CLIENT", 0));
    CTString sJournal, sNouvelle;
    ASSERT_EQ(nCreeJournal(sSynchro, sJournal, sNouvelle), 1) << nCode();
    SJournal j = LitJournal(sJournal.pszGet());
    EXPECT_EQ(j.mapNombres[L"LIGNE"], (std::array<size_t, 3>{0, 0, 0}));
    // Client 1 was deleted before the first journal, so no earlier state knows it: two additions
    // and no deletion.
    EXPECT_EQ(j.mapNombres[L"CLIENT"], (std::array<size_t, 3>{2, 0, 0}));
    CTString sSynchro2;
    sSynchro2.Set(Large(m_sDir).c_str(), L"/", sNouvelle.pszGet());
    auto mapEtat = EtatFinal(sSynchro2.pszGet());
    EXPECT_EQ(mapEtat[L"LIGNE"], (std::vector<int>{3, 3, 3}));
}

// The ignored synchronisation drops its section from the new file.
TEST_F(CreationJournal, IgnoredSynchronisationDropsItsSection) {
    const CTString sSynchro = CreePaire({CTString(L"CLIENT")});
    CTString sJ1, sN1;
    ASSERT_EQ(nCreeJournal(sSynchro, sJ1, sN1), 1) << nCode();
    CTString sS2;
    sS2.Set(Large(m_sDir).c_str(), L"/", sN1.pszGet());
    size_t nSections = 0;
    // Called for the section count; the returned kinds aren't used.
    EtatFinal(sS2.pszGet(), &nSections);
    ASSERT_EQ(nSections, 2u);  // sections 1 and 2
    CTString sJ2, sN2;
    ASSERT_EQ(nCreeJournal(sS2, sJ2, sN2, 1), 1) << nCode();
    CTString sS3;
    sS3.Set(Large(m_sDir).c_str(), L"/", sN2.pszGet());
    CFichierSynchroAbonneLecture cl(Avec());
    ASSERT_TRUE(cl.bChargeEntete(sS3.pszGet(), 7)) << nCode();
    std::vector<int> tabNumeros;
    for (const CFichierSynchro* p : cl.m_tabSynchros) tabNumeros.push_back(p->m_stSynchro.nNumero);
    // Ignoring synchronisation 1 removes section 2, which was written with the first journal.
    // Section 1 stays, and 3 is the section of the new journal.
    EXPECT_EQ(tabNumeros, (std::vector<int>{1, 3}));
}

// Refusals leave the old synchronisation file in place and write no new
// one: links forming a cycle, another subscriber's file, a missing file; a
// second call then works.
TEST_F(CreationJournal, RefusalsKeepTheOldSynchronisationFile) {
    const CTString sSynchro = CreePaire({CTString(L"CLIENT"), CTString(L"COMMANDE")});
    CTableRelations clCycle;
    ASSERT_TRUE(clCycle.bAjouteRelation(L"CLIENT", L"COMMANDE", L"IDClient", L"IDClient", m_pc.get()));
    ASSERT_TRUE(clCycle.bAjouteRelation(L"COMMANDE", L"CLIENT", L"IDClient", L"IDClient", m_pc.get()));
    CTString sJ, sN;
    EXPECT_EQ(nCreeJournal(sSynchro, sJ, sN, 0, &clCycle), 0);
    EXPECT_EQ(nCode(), 180042u);
    EXPECT_TRUE(std::filesystem::exists(Chemin("ABO_M_000.syn")));
    EXPECT_FALSE(std::filesystem::exists(Chemin("ABO_M_001.syn")));
    // Called directly because nCreeJournal always passes subscriber 7.
    EXPECT_EQ(CFichierSynchroAbonne::s_eCreeJournal(sSynchro.pszGet(), Large(m_sDir).c_str(), sJ,
                                                    Large(m_sDir).c_str(), sN, 8, 0, Avec(), nullptr, nullptr),
              0);
    EXPECT_NE(nCode(), 0u);
    CTString sAbsent(WChemin("absent.syn").c_str());
    EXPECT_EQ(nCreeJournal(sAbsent, sJ, sN), 0);
    EXPECT_NE(nCode(), 0u);
    sJ.Vide(), sN.Vide();
    // The same file still works after three refusals, which shows that none of them altered it.
    EXPECT_EQ(nCreeJournal(sSynchro, sJ, sN), 1) << nCode();
}

// A synchronisation file whose next number is negative or the largest is
// damaged: the journal would bear a number no reader takes, or the
// successor's own next number would overflow. Making a journal refuses it
// (180034) and leaves no journal; a sound next number goes on.
TEST_F(CreationJournal, NextNumberOutOfRangeIsRefused) {
    const CTString sSynchro = CreePaire({CTString(L"CLIENT"), CTString(L"COMMANDE")});
    // 41 is the sound value that proves the rewritten file is otherwise usable. It comes last
    // because its success adds files to the folder, while the refused rounds must leave it as it
    // was.
    for (const int32_t nProchaine : {-5, -1, INT32_MAX, 41}) {
        SCOPED_TRACE(nProchaine);
        {
            CFichierSynchroAbonneLecture clL(Avec());
            ASSERT_TRUE(clL.bChargeEntete(sSynchro.pszGet(), 7)) << nCode();
            CFichierSynchroAbonneEcriture clE(Avec());
            ASSERT_TRUE(clE.bCopieEntete(clL, -1, clL.m_stDerniereSynchro, -1));
            // Writing accepts any next number, so the refusal expected below comes from making the
            // journal and not from this step.
            clE.m_nProchaineSynchro = nProchaine;
            ASSERT_TRUE(clE.bEcrireFichier(WChemin("n.syn").c_str())) << nCode();
        }
        const CTString sN(WChemin("n.syn").c_str());
        CTString sJ, sNouvelle;
        // The refused rounds expect the same code, so an error left by the previous one must not
        // count for this one.
        m_clComposante.pclGetError()->RAZ();
        // Counted after n.syn is written, so an equal count later means that the refused call left
        // no file behind.
        const size_t nAvant = std::distance(std::filesystem::directory_iterator(m_sDir), {});
        if (nProchaine != 41) {
            EXPECT_EQ(nCreeJournal(sN, sJ, sNouvelle), 0);
            EXPECT_EQ(nCode(), 180034u);
            EXPECT_EQ(static_cast<size_t>(std::distance(std::filesystem::directory_iterator(m_sDir), {})), nAvant);
            continue;
        }
        ASSERT_EQ(nCreeJournal(sN, sJ, sNouvelle), 1) << nCode();
        // One entry for each of the pair's two files: the sound number yields a complete journal.
        EXPECT_EQ(LitJournal(sJ.pszGet()).mapNombres.size(), 2u);
    }
}

}  // namespace

namespace {

// A subscriber name that would lead a default file name out of the
// replication folder is refused (180022) before anything is written.
TEST_F(CreationJournal, SubscriberNamesNeverLeaveTheFolder) {
    // Made under the valid name ABO, so the refusals in the loop come from the new name and not
    // from the pair.
    const CTString sSynchro = CreePaire({CTString(L"CLIENT")});
    for (const wchar_t* pszNom : {L"../evade", L"a/b", L"a\\b", L".."}) {
        m_clComposante.SetAbonneCourant(pszNom);
        CTString sNom, sJournal;
        EXPECT_EQ(CFichierSynchroAbonne::s_eCreeAbonneChezMaitre(Large(m_sDir).c_str(), sNom, 8, false,
                                                                 {CTString(L"CLIENT")}, Avec()),
                  0);
        EXPECT_EQ(nCode(), 180022u);
        // The pair itself is sound, but the names of the journal's files also depend on the
        // current subscriber, so this path must refuse the name too.
        EXPECT_EQ(nCreeJournal(sSynchro, sJournal, sNom), 0);
        EXPECT_EQ(nCode(), 180022u);
    }
    EXPECT_FALSE(std::filesystem::exists(m_sDir + "/../evade_M_000.syn"));
    // The refused journals must not have replaced the pair's file by a successor.
    EXPECT_TRUE(std::filesystem::exists(Chemin("ABO_M_000.syn")));
    m_clComposante.SetAbonneCourant(L"ABO");
}

}  // namespace
