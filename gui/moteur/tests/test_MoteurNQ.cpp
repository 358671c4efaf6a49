// The engine adapter against the engine stand-in, on a small fixture loaded
// by the fixture loader: reads along an item, searches, the filter suspended
// around a search, saved positions, null elements, key descriptions and
// composite key values, default values, enumeration members, errors, the
// virtual machine bracket and the cached item object.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>
#include <stdexcept>

#include "base/abi/INQValeurRubrique.h"
#include "base/abi/IVM.h"
#include "base/errors/XError.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"
#include "gui/moteur/MoteurNQ.h"
#include "gui/moteur/tests/MoteurEssai.h"
#include "host/testsupport/ServicesModuleTest.h"

using kvmoteuressai::CMoteurEssai;

namespace {

// Runs the adapter CMoteurNQ against an in-process engine context and checks what it returns, what
// state it leaves and which error code it reports. The main fixture loads two small tables with an
// SQLite copy, declares them on a new context, then builds the adapter on that context. Current
// record, record buffer, filter and last error all live in the context, so the order of calls
// inside a test matters: a search places the record, and item objects then read it. Where the
// adapter's own answer is not enough, tests ask the context directly or compare with SQLite.
const auto* gpServices = ::testing::AddGlobalTestEnvironment(new kvhost::CServicesModuleTest(true));

// The number after an item's name is its type code, followed for texts by a size. The engine may
// report another code: 39 and 42 declared here come back as 29 and 32 in the description test.
// Montant has no key, which the search errors rely on, and CLIENT must stay the first table
// because the cache test takes it as tabTables[0].
const char kszSchema[] =
    "table CLIENT\n"
    "item IDClient 5\n"
    "item Nom 2 30\n"
    "item Ville 39 20 default=Paris\n"
    "item Cat 42\n"
    "key IDClient unique\n"
    "key Nom\n"
    "key NomVille Nom+Ville\n"
    "table COMMANDE\n"
    "item IDCommande 5\n"
    "item IDClient 5\n"
    "item Montant 7\n"
    "key IDCommande unique\n"
    "key IDClient\n";

// Rows become records 1 to 3 in this order, so record number and IDClient coincide. The empty
// Ville of customer 2 is loaded as a null.
const char kszClients[] =
    "IDClient,Nom,Ville,Cat\n"
    "1,Dupont,Lyon,1\n"
    "2,Martin,,2\n"
    "3,Durand,Nice,1\n";

// Order 11 of customer 1 sits between the two orders of customer 2. Walking the IDClient key from
// order 10 therefore gives 12, while record order would give 11. Customer 3 has no order, for the
// searches that find nothing.
const char kszCommandes[] =
    "IDCommande,IDClient,Montant\n"
    "10,2,12.5\n"
    "11,1,3\n"
    "12,2,7\n";

CAny Entier(int32_t n) {
    CAny a;
    a.__SetType(ANYTYPE_KLI4);
    a.SetValue(&n);
    return a;
}

CAny Texte(const wchar_t* psz) {
    CAny a;
    a.__SetType(ANYTYPE_KLDSTRW);
    a.SetValueFromUNICODE(psz);
    return a;
}

// A failed conversion gives "<?>", so it cannot pass for an empty text. A null pointer and an
// empty text both give "", which is why the tests on nulls ask bIsNullBD instead.
std::wstring sTexte(const CAny& a) {
    CXYString<wchar_t> s;
    if (a.__nFillString(s, nullptr) != 0) return L"<?>";
    return s.pszGet() ? s.pszGet() : L"";
}

int64_t nEntier(const CAny& a) {
    // Starts at a value that no test expects, so a read that writes nothing is not taken for a 0.
    int64_t n = -999;
    a.nGetINT_64(&n);
    return n;
}

// Used for its address: the bracket test compares which machine the context holds.
class CVMEssai final : public IVM {};

class MoteurNQTest : public CMoteurEssai {
protected:
    void SetUp() override {
        CMoteurEssai::SetUp();
        // This creates the context, so the adapter can be built only after it; before,
        // piContexte() is null. The last argument asks for the SQLite copy that the comparison
        // test opens.
        ASSERT_TRUE(bCharge(kszSchema, {{L"CLIENT", kszClients}, {L"COMMANDE", kszCommandes}}, true)) << m_sErreur;
        m_clMoteur = CMoteurNQ(piContexte());
    }
    void TearDown() override {
        // The adapter holds a reference on the context, and the base class destroys that context
        // next. Emptying the adapter first gives the reference back while the context still
        // exists; the member itself outlives TearDown.
        m_clMoteur = CMoteurNQ();
        CMoteurEssai::TearDown();
    }
    // The value of (file, item) on the current record.
    CAny Valeur(const wchar_t* pszFichier, const wchar_t* pszRubrique) {
        CAny a;
        // Index -1 reads the item without naming an element. A failed read marks the test as
        // failed with the engine's code, but the test goes on with an empty value.
        EXPECT_TRUE(m_clMoteur.Rubrique(pszFichier, pszRubrique).bLit(&a, -1)) << m_clMoteur.nDerniereErreur();
        return a;
    }
    int64_t nNumEnr(const wchar_t* pszFichier) {
        int64_t n = -1;
        EXPECT_TRUE(piContexte()->vbHNumEnr(&n, pszFichier));
        return n;
    }
    CMoteurNQ m_clMoteur;
};

TEST_F(MoteurNQTest, SearchesFirstEqualRecordWithBothOptionWordsAndReadsAlongTheKey) {
    // Both option words must behave alike, so the whole sequence runs once with each.
    for (uint64_t nOptions : {CMoteurNQ::RECHERCHE_PREMIER, CMoteurNQ::RECHERCHE_PREMIER_BIS}) {
        SCOPED_TRACE(nOptions);
        // One item object read along the walk: it follows the current record.
        CRubriqueNQ clCommande = m_clMoteur.Rubrique(L"COMMANDE", L"IDCommande");
        ASSERT_TRUE(clCommande);
        ASSERT_TRUE(m_clMoteur.bRecherchePremier(L"COMMANDE", L"IDClient", Entier(2), nOptions));
        CAny a;
        ASSERT_TRUE(clCommande.bLit(&a, -1));
        EXPECT_EQ(nEntier(a), 10);
        // In the key's order customer 1 comes first (order 11), then customer 2 (orders 10 and
        // 12), so the next record after 10 is 12. The item object was obtained before the search
        // and is not taken again.
        ASSERT_TRUE(piContexte()->vbHLitSuivant(L"COMMANDE", L"IDClient", 128));
        // For an item with a single element, index 1 reads the same value as -1.
        ASSERT_TRUE(clCommande.bLit(&a, 1));
        EXPECT_EQ(nEntier(a), 12);
        // A text key, and a key given as text for an integer item.
        ASSERT_TRUE(m_clMoteur.bRecherchePremier(L"CLIENT", L"Nom", Texte(L"Durand"), nOptions));
        EXPECT_EQ(nEntier(Valeur(L"CLIENT", L"IDClient")), 3);
        ASSERT_TRUE(m_clMoteur.bRecherchePremier(L"CLIENT", L"IDClient", Texte(L"2"), nOptions));
        EXPECT_EQ(sTexte(Valeur(L"CLIENT", L"Nom")), L"Martin");
        // Not found is no error.
        EXPECT_FALSE(m_clMoteur.bRecherchePremier(L"COMMANDE", L"IDClient", Entier(7), nOptions));
        // The search returns false both for an absent key and for a failure; the last error is
        // what separates them, 0 meaning simply not found.
        EXPECT_EQ(m_clMoteur.nDerniereErreur(), 0);
        // Set to 1 beforehand, so the 0 expected below must have been written by the call.
        int bTrouve = 1;
        ASSERT_TRUE(piContexte()->vbHTrouve(&bTrouve, L"COMMANDE"));
        EXPECT_EQ(bTrouve, 0);
    }
    // Errors the callers tell apart.
    EXPECT_FALSE(m_clMoteur.bRecherchePremier(L"COMMANDE", L"Montant", Entier(3), CMoteurNQ::RECHERCHE_PREMIER));
    // Montant is a real item, but no key is declared on it, so it cannot be searched.
    EXPECT_EQ(m_clMoteur.nDerniereErreur(), kvdb::CContexteDB::nERREUR_SANS_CLE);
    // Text is accepted for an integer key when it converts, as "2" did above; "abc" does not, and
    // that has its own code.
    EXPECT_FALSE(m_clMoteur.bRecherchePremier(L"COMMANDE", L"IDClient", Texte(L"abc"), CMoteurNQ::RECHERCHE_PREMIER));
    EXPECT_EQ(m_clMoteur.nDerniereErreur(), kvdb::CContexteDB::nERREUR_CONVERSION);
}

// The first equal record against SQLite's answer on the loader's copy of
// the same data (the first by record order among equals).
TEST_F(MoteurNQTest, FirstEqualRecordAgreesWithSQLite) {
    sqlite3* pdb = nullptr;
    ASSERT_EQ(sqlite3_open_v2(sFichierSQLite().c_str(), &pdb, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    auto sPremier = [&](const char* pszRequete, const char* pszCle) {
        sqlite3_stmt* pst = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(pdb, pszRequete, -1, &pst, nullptr), SQLITE_OK);
        // SQLITE_STATIC makes SQLite keep the pointer without copying; the keys are string
        // literals, which outlive the statement.
        sqlite3_bind_text(pst, 1, pszCle, -1, SQLITE_STATIC);
        std::wstring s = L"<none>";
        if (sqlite3_step(pst) == SQLITE_ROW) {
            const std::string u = reinterpret_cast<const char*>(sqlite3_column_text(pst, 0));
            // Widens byte by byte, which is right for ASCII only; the values selected here are
            // digits and plain letters.
            s.assign(u.begin(), u.end());
        }
        sqlite3_finalize(pst);
        return s;
    };
    struct SCas {
        const wchar_t* pszFichier;
        const wchar_t* pszCle;
        const wchar_t* pszLue;
        const char* pszRequete;
        const char* pszValeur;
    };
    // Customer 2 has two orders, so ORDER BY rowid LIMIT 1 picks 10, the lower record number.
    // Customer 3 without orders and the absent name "Zorro" cover the case where nothing is found.
    const SCas aCas[] = {
        {L"COMMANDE", L"IDClient", L"IDCommande",
         "SELECT IDCommande FROM COMMANDE WHERE IDClient = CAST(?1 AS INTEGER) ORDER BY rowid LIMIT 1", "2"},
        {L"COMMANDE", L"IDClient", L"IDCommande",
         "SELECT IDCommande FROM COMMANDE WHERE IDClient = CAST(?1 AS INTEGER) ORDER BY rowid LIMIT 1", "1"},
        {L"COMMANDE", L"IDClient", L"IDCommande",
         "SELECT IDCommande FROM COMMANDE WHERE IDClient = CAST(?1 AS INTEGER) ORDER BY rowid LIMIT 1", "3"},
        {L"CLIENT", L"Nom", L"IDClient", "SELECT IDClient FROM CLIENT WHERE Nom = ?1 ORDER BY rowid LIMIT 1", "Durand"},
        {L"CLIENT", L"Nom", L"IDClient", "SELECT IDClient FROM CLIENT WHERE Nom = ?1 ORDER BY rowid LIMIT 1", "Zorro"},
        {L"CLIENT", L"IDClient", L"Nom", "SELECT Nom FROM CLIENT WHERE IDClient = CAST(?1 AS INTEGER)", "3"},
    };
    for (const SCas& c : aCas) {
        SCOPED_TRACE(c.pszValeur);
        const std::string sValeur = c.pszValeur;
        const std::wstring sValeurW(sValeur.begin(), sValeur.end());
        // Same marker as in sPremier, so a key missing on both sides compares equal and one
        // missing on a single side does not.
        std::wstring sLu = L"<none>";
        if (m_clMoteur.bRecherchePremier(c.pszFichier, c.pszCle, Texte(sValeurW.c_str()), CMoteurNQ::RECHERCHE_PREMIER))
            sLu = sTexte(Valeur(c.pszFichier, c.pszLue));
        EXPECT_EQ(sLu, sPremier(c.pszRequete, c.pszValeur));
    }
    sqlite3_close(pdb);
}

TEST_F(MoteurNQTest, FilterIsSuspendedAroundTheSearchAndResumedOnEveryPath) {
    wchar_t* psz = nullptr;
    const CAny clUn = Entier(1);
    ASSERT_TRUE(piContexte()->vbHFiltreRubrique(&psz, L"COMMANDE", L"IDClient", &clUn, 0, 0));
    // The filter call hands back a text through psz, which is returned to the same context to be
    // freed.
    piContexte()->vLibereTexte(psz);
    std::wstring sFiltre;
    ASSERT_TRUE(m_clMoteur.bRubriqueFiltre(L"COMMANDE", &sFiltre));
    EXPECT_EQ(sFiltre, L"IDClient");
    // A file without a filter also gives true, with an empty name. Callers must look at the name,
    // not at the result, to know whether a filter is set.
    ASSERT_TRUE(m_clMoteur.bRubriqueFiltre(L"CLIENT", &sFiltre));
    EXPECT_EQ(sFiltre, L"");

    // Under the filter the customer 2's orders are out of reach; suspended,
    // found; the filter is back afterwards.
    EXPECT_FALSE(m_clMoteur.bRecherchePremier(L"COMMANDE", L"IDClient", Entier(2), CMoteurNQ::RECHERCHE_PREMIER));
    ASSERT_TRUE(
        m_clMoteur.bRecherchePremierHorsFiltre(L"COMMANDE", L"IDClient", Entier(2), CMoteurNQ::RECHERCHE_PREMIER));
    // The record found stays current and readable once the filter is back, although the filter
    // excludes it.
    EXPECT_EQ(nEntier(Valeur(L"COMMANDE", L"IDCommande")), 10);
    EXPECT_FALSE(m_pContexte->bFiltreSuspendu(L"COMMANDE"));
    ASSERT_TRUE(m_clMoteur.bRubriqueFiltre(L"COMMANDE", &sFiltre));
    EXPECT_EQ(sFiltre, L"IDClient");

    // The engine fails the search, then throws from it: resumed both times.
    m_pContexte->SimuleErreur(92, 70021, 1);
    EXPECT_FALSE(
        m_clMoteur.bRecherchePremierHorsFiltre(L"COMMANDE", L"IDClient", Entier(2), CMoteurNQ::RECHERCHE_PREMIER));
    // The search's own code is still the last error here, so resuming the filter must not
    // overwrite or clear it.
    EXPECT_EQ(m_clMoteur.nDerniereErreur(), 70021);
    EXPECT_FALSE(m_pContexte->bFiltreSuspendu(L"COMMANDE"));
    m_pContexte->SimuleErreur(92, kvdb::CContexteDB::nLEVEE, 1);
    // The exception reaches the caller, so the filter has to be resumed while the stack unwinds; a
    // resume placed after the search would be skipped.
    EXPECT_THROW(
        m_clMoteur.bRecherchePremierHorsFiltre(L"COMMANDE", L"IDClient", Entier(2), CMoteurNQ::RECHERCHE_PREMIER),
        std::runtime_error);
    EXPECT_FALSE(m_pContexte->bFiltreSuspendu(L"COMMANDE"));
    // A file without a filter is searched without suspending anything.
    {
        // CLIENT has no filter, so the holder suspends nothing and must not resume at the end of
        // its scope either. A refused resume would leave an error, and the check after the scope
        // expects 0.
        CSuspensionFiltre clSuspension(m_clMoteur, L"CLIENT", L"Nom");
        EXPECT_FALSE(clSuspension.bSuspendu());
    }
    EXPECT_EQ(m_clMoteur.nDerniereErreur(), 0);
    // Resuming what is not suspended is the engine's 70150.
    EXPECT_FALSE(m_clMoteur.bRepriseFiltre(L"COMMANDE", L"IDClient"));
    EXPECT_EQ(m_clMoteur.nDerniereErreur(), kvdb::CContexteDB::nERREUR_FILTRE);
}

TEST_F(MoteurNQTest, SavedPositionsRestoreModes) {
    // How the cases follow from the modes: 2 and 6 move back to record 1 but leave the buffer, so
    // "Durand" stays. 3 and 4 put the saved buffer back ("X"), and 4 also frees the handle. Adding
    // 8, or having saved no buffer, makes 3 and 4 show the file's "Dupont"; 6 with 8 shows it too.
    struct SCas {
        int nMode;
        bool bAvecEnreg;
        const wchar_t* pszNom;  // the record buffer's name after the restore
        bool bLibere;           // the handle is gone afterwards
    };
    // Saved on customer 1 whose buffer holds "X" (not written), restored
    // from customer 3 ("Durand" in the buffer).
    const SCas aCas[] = {
        {2, true, L"Durand", false},  {3, true, L"X", false},      {4, true, L"X", true},
        {6, true, L"Durand", false},  {6 | 8, true, L"Dupont", false}, {3 | 8, true, L"Dupont", false},
        {4 | 8, true, L"Dupont", true},
        {3, false, L"Dupont", false}, {4, false, L"Dupont", true},
    };
    for (const SCas& c : aCas) {
        SCOPED_TRACE(c.nMode);
        ASSERT_TRUE(m_clMoteur.bRecherchePremier(L"CLIENT", L"IDClient", Entier(1), CMoteurNQ::RECHERCHE_PREMIER));
        // Changes the record buffer and not the file. The file keeps "Dupont", so each of the
        // three possible sources shows a different name after the restore, and the next case
        // starts from unchanged data.
        ASSERT_TRUE(m_clMoteur.Rubrique(L"CLIENT", L"Nom").bEcrit(Texte(L"X"), -1));
        uint32_t h = CMoteurNQ::POSITION_AUCUNE;
        ASSERT_TRUE(m_clMoteur.bSauvePosition(L"CLIENT", &h, c.bAvecEnreg));
        EXPECT_TRUE(m_clMoteur.bPositionValide(h));
        ASSERT_TRUE(m_clMoteur.bRecherchePremier(L"CLIENT", L"IDClient", Entier(3), CMoteurNQ::RECHERCHE_PREMIER));
        ASSERT_TRUE(m_clMoteur.bRetourPosition(L"CLIENT", h, c.nMode));
        // The position returns to record 1 in all the modes tried, including those that leave
        // customer 3's name in the buffer.
        EXPECT_EQ(nNumEnr(L"CLIENT"), 1);
        EXPECT_EQ(sTexte(Valeur(L"CLIENT", L"Nom")), c.pszNom);
        EXPECT_EQ(m_clMoteur.bPositionValide(h), !c.bLibere);
        // Modes that keep the handle leave its release to the caller; without this the count of
        // living positions after the loop would not be 0.
        if (!c.bLibere) EXPECT_TRUE(m_clMoteur.bLiberePosition(h));
        // Freed: unknown to the engine (70007).
        EXPECT_FALSE(m_clMoteur.bLiberePosition(h));
        EXPECT_EQ(m_clMoteur.nDerniereErreur(), kvdb::CContexteDB::nERREUR_POSITION_INCONNUE);
        EXPECT_FALSE(m_clMoteur.bRetourPosition(L"CLIENT", h, 2));
    }
    EXPECT_EQ(m_pContexte->nPositionsVivantes(), 0u);

    // A position saved with its walk's item: the walk goes on from it.
    ASSERT_TRUE(m_clMoteur.bRecherchePremier(L"COMMANDE", L"IDClient", Entier(2), CMoteurNQ::RECHERCHE_PREMIER));
    uint32_t h = CMoteurNQ::POSITION_AUCUNE;
    ASSERT_TRUE(m_clMoteur.bSauvePosition(L"COMMANDE", &h, false, L"IDClient"));
    // Moves away to record 2, order 11 of customer 1, so the restore has something to undo. Back
    // on order 10 with the IDClient walk, the next record is 12.
    ASSERT_TRUE(piContexte()->vbHLit(L"COMMANDE", 2, 0));
    ASSERT_TRUE(m_clMoteur.bRetourPosition(L"COMMANDE", h, CMoteurNQ::RETOUR_4));
    ASSERT_TRUE(piContexte()->vbHLitSuivant(L"COMMANDE", L"IDClient", 128));
    EXPECT_EQ(nEntier(Valeur(L"COMMANDE", L"IDCommande")), 12);

    // A deleted record's handle is no longer valid; the holder frees it.
    {
        // Declared in its own scope because the handle is freed when the holder is destroyed. The
        // count after the scope shows this also holds when the record was deleted and the restore
        // refused.
        CPositionNQ clPosition;
        ASSERT_TRUE(clPosition.bSauve(m_clMoteur, L"COMMANDE"));
        EXPECT_TRUE(m_clMoteur.bPositionValide(clPosition.nPosition()));
        // Number 0 stands for the current record, here order 12, the one whose position was just
        // saved.
        ASSERT_TRUE(piContexte()->vbHSupprime(L"COMMANDE", 0));
        EXPECT_FALSE(m_clMoteur.bPositionValide(clPosition.nPosition()));
        EXPECT_FALSE(clPosition.bRetour(CMoteurNQ::RETOUR_2));
    }
    EXPECT_EQ(m_pContexte->nPositionsVivantes(), 0u);
}

TEST_F(MoteurNQTest, NullElementsThroughAttribute92) {
    ASSERT_TRUE(m_clMoteur.bRecherchePremier(L"CLIENT", L"IDClient", Entier(2), CMoteurNQ::RECHERCHE_PREMIER));
    EXPECT_TRUE(Valeur(L"CLIENT", L"Ville").bIsNullBD());  // empty in the CSV
    ASSERT_TRUE(m_clMoteur.bRecherchePremier(L"CLIENT", L"IDClient", Entier(1), CMoteurNQ::RECHERCHE_PREMIER));
    CRubriqueNQ clVille = m_clMoteur.Rubrique(L"CLIENT", L"Ville");
    CAny a;
    ASSERT_TRUE(clVille.bLit(&a, -1));
    EXPECT_FALSE(a.bIsNullBD());
    EXPECT_EQ(sTexte(a), L"Lyon");
    // Marks the value in the buffer only; the record has to be modified for the null to reach the
    // file.
    ASSERT_TRUE(clVille.bMarqueNull(-1));
    ASSERT_TRUE(clVille.bLit(&a, -1));
    EXPECT_TRUE(a.bIsNullBD());
    // Written back as null, read again as null.
    ASSERT_TRUE(piContexte()->vbHModifie(L"CLIENT", 0, 0));
    // Reads record 1 again, so the null seen next comes from the file and not from the buffer just
    // marked.
    ASSERT_TRUE(piContexte()->vbHLit(L"CLIENT", 1, 0));
    EXPECT_TRUE(Valeur(L"CLIENT", L"Ville").bIsNullBD());
    // An element the item does not have, an attribute the engine does not hold.
    EXPECT_FALSE(clVille.bMarqueNull(2));
    EXPECT_EQ(m_clMoteur.nDerniereErreur(), kvdb::CContexteDB::nERREUR_INDICE);
    const int32_t nUn = 1;
    // Goes through the raw item object, since the adapter's own method covers the null attribute.
    // The value is passed by address with its size, 4 bytes for an int32_t.
    EXPECT_FALSE(clVille.pi()->vbSetAttribut(1, 93, &nUn, 4));
    EXPECT_EQ(m_clMoteur.nDerniereErreur(), kvdb::CContexteDB::nERREUR_ATTRIBUT);
}

TEST_F(MoteurNQTest, DescriptionsKeysCompositeComponentsDefaultsAndMembers) {
    struct SCas {
        const wchar_t* pszRubrique;
        int nType;       // the engine's type
        // 0 when the item is no key by itself: Ville gives 0 although it is a component of
        // NomVille.
        uint32_t dwCle;
        // Counted in characters for Ville: its 20 take 80 bytes in the composite value checked
        // below.
        int nTaille;
    };
    const SCas aCas[] = {
        {L"IDClient", 5, INQInfoRubrique::CLE_UNIQUE, 4},
        {L"Nom", 2, INQInfoRubrique::CLE_DOUBLONS, 30},
        {L"Ville", 29, 0, 20},
        {L"Cat", 32, 0, 4},
    };
    for (const SCas& c : aCas) {
        SCOPED_TRACE(testing::Message() << std::string(c.pszRubrique, c.pszRubrique + wcslen(c.pszRubrique)));
        CDescriptionRubriqueNQ d = m_clMoteur.DescriptionRubrique(L"CLIENT", c.pszRubrique);
        ASSERT_TRUE(d);
        EXPECT_EQ(d.sNom(), c.pszRubrique);
        EXPECT_EQ(d.nType(), c.nType);
        EXPECT_EQ(d.dwCle(), c.dwCle);
        EXPECT_EQ(d.nTaille(), c.nTaille);
        EXPECT_EQ(d.nNbComposante(), 0);
    }
    // The composite key: two components, texts of variable length.
    CDescriptionRubriqueNQ d = m_clMoteur.DescriptionRubrique(L"CLIENT", L"NomVille");
    ASSERT_TRUE(d);
    EXPECT_TRUE(d.bEstCleComposee());
    ASSERT_EQ(d.nNbComposante(), 2);
    // Components are numbered from 1, so 3 is past the end of a two-part key and gives an empty
    // description.
    EXPECT_FALSE(d.Composante(3));
    CDescriptionRubriqueNQ c1 = d.Composante(1), c2 = d.Composante(2);
    EXPECT_EQ(c1.sNom(), L"Nom");
    EXPECT_EQ(c1.nType(), 2);
    EXPECT_TRUE(c1.bTailleVariable());
    EXPECT_EQ(c2.nType(), 29);
    EXPECT_EQ(c2.nTaille(), 20);
    // Its value on customer 1: length word and 30 bytes of "Dupont", length
    // word and 20 characters of 4 bytes of "Lyon".
    ASSERT_TRUE(m_clMoteur.bRecherchePremier(L"CLIENT", L"IDClient", Entier(1), CMoteurNQ::RECHERCHE_PREMIER));
    CAny a = Valeur(L"CLIENT", L"NomVille");
    ASSERT_EQ(a.nGetTypeCode(), ANYTYPE_KLBIN);
    TAILLEANY nTaille = 0;
    const void* p = nullptr;
    ASSERT_EQ(a.nGetDataSize(&nTaille), 0);
    ASSERT_EQ(a.nGetDataAdr(&p), 0);
    // The length 8 is given because the literal contains a zero byte. The literal is split because
    // "D" is a hexadecimal digit and would otherwise be read as part of \x00. Then 6 letters and
    // 24 zeros fill the 30 bytes of Nom.
    std::string sAttendu("\x06\x00" "Dupont", 8);
    sAttendu.append(24, '\0');
    // The length word counts bytes, not characters: "Lyon" is 4 characters of 4 bytes, so 16,
    // written low byte first as 10 00.
    sAttendu += std::string("\x10\x00", 2);
    for (char ch : std::string("Lyon")) sAttendu += std::string(1, ch) + std::string(3, '\0');
    // Ville takes 20 x 4 = 80 bytes and "Lyon" uses 16 of them, leaving 64 zeros. The whole value
    // is 2 + 30 + 2 + 80 = 114 bytes.
    sAttendu.append(64, '\0');
    EXPECT_EQ(std::string(static_cast<const char*>(p), nTaille), sAttendu);

    // The file's description names the same items.
    CDescriptionFichierNQ f = m_clMoteur.DescriptionFichier(L"CLIENT");
    ASSERT_TRUE(f);
    // The composite key NomVille is not counted among the file's items, though it can be described
    // by name.
    EXPECT_EQ(f.nNbRubrique(), 4);
    // The name is matched without regard to case, and the rank starts at 0: Ville is the third
    // item, so 2. An unknown name gives -1.
    EXPECT_EQ(f.nRubrique(L"ville"), 2);
    EXPECT_EQ(f.nTypeRubrique(2), 29);
    EXPECT_EQ(f.nRubrique(L"Inconnu"), -1);

    // Default values: the declared one, none elsewhere.
    CAny v;
    EXPECT_TRUE(m_clMoteur.DescriptionRubrique(L"CLIENT", L"Ville").bValeurDefaut(&v, -1));
    EXPECT_EQ(sTexte(v), L"Paris");
    EXPECT_FALSE(m_clMoteur.DescriptionRubrique(L"CLIENT", L"Nom").bValeurDefaut(&v, -1));
    // Enumeration members, in order.
    ASSERT_TRUE(m_pContexte->bSetMembres(L"CLIENT", L"Cat", {{L"Particulier", 1}, {L"Société", 2}}));
    // The schema text declares no members for Cat, so they are set on the context first; the
    // description is taken after that.
    const auto tab = m_clMoteur.DescriptionRubrique(L"CLIENT", L"Cat").tabMembres();
    ASSERT_EQ(tab.size(), 2u);
    EXPECT_EQ(tab[0].sNom, L"Particulier");
    EXPECT_EQ(tab[1].sNom, L"Société");
    EXPECT_EQ(tab[1].nValeur, 2);
}

TEST_F(MoteurNQTest, LastErrorIsCopiedAndClearedWithCode2000) {
    EXPECT_FALSE(m_clMoteur.Rubrique(L"CLIENT", L"Inconnu"));
    // An unknown item gives the same code as a search on an item without a key; the message text
    // tells which one it was.
    EXPECT_EQ(m_clMoteur.nDerniereErreur(), kvdb::CContexteDB::nERREUR_SANS_CLE);
    CXError clErreur(static_cast<const _stMyModuleInfo*>(nullptr));
    ASSERT_TRUE(m_clMoteur.bCopieDerniereErreur(&clErreur));
    EXPECT_EQ(clErreur.nGetUserErrorCode(), static_cast<unsigned>(kvdb::CContexteDB::nERREUR_SANS_CLE));
    EXPECT_EQ(m_clMoteur.sDerniereErreur(), L"no such item");
    ASSERT_TRUE(m_clMoteur.bEffaceErreur());
    EXPECT_EQ(m_clMoteur.nDerniereErreur(), 0);
    // Once the error is cleared there is nothing to copy, and the false result says so.
    EXPECT_FALSE(m_clMoteur.bCopieDerniereErreur(&clErreur));
    EXPECT_EQ(m_clMoteur.sDerniereErreur(), L"");
}

TEST_F(MoteurNQTest, VirtualMachineBracketNestsAndEndsOnEveryPath) {
    CVMEssai vm1, vm2;
    EXPECT_EQ(piContexte()->vpiGetVM(), nullptr);
    {
        CCrochetVM c1(m_clMoteur, &vm1);
        EXPECT_EQ(piContexte()->vpiGetVM(), &vm1);
        {
            CCrochetVM c2(m_clMoteur, &vm2);
            EXPECT_EQ(piContexte()->vpiGetVM(), &vm2);
        }
        // Closing the inner bracket puts back the machine it had replaced, not null, so brackets
        // can be nested.
        EXPECT_EQ(piContexte()->vpiGetVM(), &vm1);
        CCrochetVM cSans(m_clMoteur, nullptr);  // no machine: nothing
    }
    EXPECT_EQ(piContexte()->vpiGetVM(), nullptr);
    // No bracket is open any more, so ending one is refused with an error of its own.
    EXPECT_FALSE(m_clMoteur.bFinVM(&vm1));
    EXPECT_EQ(m_clMoteur.nDerniereErreur(), kvdb::CContexteDB::nERREUR_CROCHET_VM);
}

TEST_F(MoteurNQTest, CachedItemObjectIsKeptWhileValidOnItsContext) {
    CCacheRubriqueNQ clCache;
    INQValeurRubrique* pi = nullptr;
    {
        CRubriqueNQ r1 = clCache.Prend(m_clMoteur, L"CLIENT", L"Nom");
        CRubriqueNQ r2 = clCache.Prend(m_clMoteur, L"CLIENT", L"Nom");
        ASSERT_TRUE(r1);
        EXPECT_EQ(r1.pi(), r2.pi());
        pi = r1.pi();
    }
    // r1 and r2 are gone with their scope; the cache still holds the object by itself.
    EXPECT_FALSE(clCache.bVide());
    EXPECT_EQ(clCache.piContexte(), piContexte());
    // Closing the file makes the object stale: a fresh one is taken.
    ASSERT_TRUE(piContexte()->vbHFerme(L"CLIENT"));
    {
        CRubriqueNQ r = clCache.Prend(m_clMoteur, L"CLIENT", L"Nom");
        ASSERT_TRUE(r);
        EXPECT_TRUE(r.bEstValide());
        CAny a;
        ASSERT_TRUE(m_clMoteur.bRecherchePremier(L"CLIENT", L"IDClient", Entier(3), CMoteurNQ::RECHERCHE_PREMIER));
        ASSERT_TRUE(r.bLit(&a, -1));
        EXPECT_EQ(sTexte(a), L"Durand");
    }
    (void)pi;
    // Another context: another object, obtained there.
    kvdb::CContexteDB clAutre(m_pBase);
    ASSERT_TRUE(clAutre.bDeclareFichierDonnees(L"CLIENT", m_clDossier.s() + "/client.fic",
                                               m_pBase->Schema().tabTables[0]));
    {
        CMoteurNQ clMoteurAutre(&clAutre);
        CRubriqueNQ r = clCache.Prend(clMoteurAutre, L"CLIENT", L"Nom");
        ASSERT_TRUE(r);
        EXPECT_EQ(clCache.piContexte(), static_cast<INQContextExtended*>(&clAutre));
        // Drops the object while its context still exists. Left in the cache, it would outlive
        // clAutre, and a reference it held would show in the count below.
        clCache.Vide();
        EXPECT_TRUE(clCache.bVide());
    }
    // The adapter gave its context references back.
    EXPECT_EQ(clAutre.vdwAddRef(), 2u);
}

// The first key item of a file, in the order of its description: items
// that are no key are passed over; a file without keys, or unknown, has none.
class MoteurNQCleTest : public CMoteurEssai {};

TEST_F(MoteurNQCleTest, PremiereCleDansLOrdreDeLaDescription) {
    // In NOTE the first item, Texte, is no key, so the answer has to be the second one. LIBRE has
    // no key at all.
    ASSERT_TRUE(bCharge("table NOTE\nitem Texte 39 20\nitem Num 5\nitem Code 5\nkey Num unique\nkey Code\n"
                        "table LIBRE\nitem A 5\n",
                        {{L"NOTE", "Texte,Num,Code\na,1,7\n"}, {L"LIBRE", "A\n1\n"}}, true))
        << m_sErreur;
    // A local object, destroyed when the test body ends and so before TearDown deletes the
    // context.
    CMoteurNQ clMoteur(piContexte());
    EXPECT_EQ(clMoteur.sPremiereCle(L"NOTE"), L"Num");
    EXPECT_EQ(clMoteur.sPremiereCle(L"LIBRE"), L"");
    EXPECT_EQ(clMoteur.sPremiereCle(L"INCONNU"), L"");
    EXPECT_EQ(clMoteur.sPremiereCle(nullptr), L"");
    // Having no key, an unknown file and a null name are ordinary answers here: none of them
    // leaves an error behind.
    EXPECT_EQ(clMoteur.nDerniereErreur(), 0);
}

}  // namespace
