// The displayed-value cache and the search cache's hash table: what makes
// two keys one; and a list bound to a data file answering the displayed
// text of a stored value from the file, once per value until the cache is
// emptied, with the file's position put back.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QtCore/QString>

#include "base/runtime/MyModuleInfo.h"
#include "base/strings/Tstring.h"
#include "gui/listes/CacheMem2Aff.h"
#include "gui/listes/HashTableRechTable.h"
#include "gui/listes/tests/AccesDirectEssai.h"
#include "gui/moteur/tests/MoteurEssai.h"
#include "host/testsupport/ServicesModuleTest.h"

namespace {

const auto* gpServicesCacheMem2Aff = ::testing::AddGlobalTestEnvironment(new kvhost::CServicesModuleTest(true));

CAny aEntier(uint16_t nType, int32_t n) {
    CAny cl;
    cl.__SetType(nType);
    cl.SetValue(&n);
    return cl;
}
CAny aTexteW(const wchar_t* psz) {
    CAny cl;
    cl.__SetType(ANYTYPE_KLDSTRW);
    cl.SetValueFromUNICODE(psz);
    return cl;
}
CAny aTexteA(const char* psz) {
    CAny cl;
    cl.__SetType(ANYTYPE_KLDSTRA);
    cl.SetValueFromANSI_CP(1252, psz);
    return cl;
}
std::wstring s(const CTString& cl) { return cl.pszGet() ? cl.pszGet() : L""; }

TEST(CacheMem2Aff, TexteAbsenceEtRien) {
    CCacheMem2Aff cl;
    cl.AjouteElement(aTexteW(L"75"), L"Paris");
    cl.AjouteElement(aTexteW(L"13"), nullptr);
    CTString sTexte(L"avant");
    int n = -1;
    EXPECT_TRUE(cl.bRechercheValAff(aTexteW(L"75"), &sTexte, &n));
    EXPECT_EQ(n, 1);
    EXPECT_EQ(s(sTexte), L"Paris");
    // A recorded absence: true, flag 0, the text left as it was.
    sTexte.Set(L"avant");
    n = -1;
    EXPECT_TRUE(cl.bRechercheValAff(aTexteW(L"13"), &sTexte, &n));
    EXPECT_EQ(n, 0);
    EXPECT_EQ(s(sTexte), L"avant");
    EXPECT_FALSE(cl.bRechercheValAff(aTexteW(L"69"), &sTexte, &n));
    // The key is the cache's own copy: the caller's value may go.
    {
        CAny clTemp = aTexteW(L"31");
        cl.AjouteElement(clTemp, L"Toulouse");
        clTemp.SetValueFromUNICODE(L"xx");
    }
    EXPECT_TRUE(cl.bRechercheValAff(aTexteW(L"31"), &sTexte, &n));
    EXPECT_EQ(s(sTexte), L"Toulouse");
    cl.LibereTout();
    EXPECT_EQ(cl.nGetNbElement(), 0);
    EXPECT_FALSE(cl.bRechercheValAff(aTexteW(L"75"), &sTexte, &n));
    cl.AjouteElement(aTexteW(L"75"), L"Paris");
    EXPECT_TRUE(cl.bRechercheValAff(aTexteW(L"75"), &sTexte, &n));
}

TEST(CacheMem2Aff, ClesParTypeEtVides) {
    CCacheMem2Aff cl;
    // Same four bytes, two types: two keys of the same hash.
    const CAny clSigne = aEntier(ANYTYPE_KLI4, 5);
    const CAny clNonSigne = aEntier(ANYTYPE_KLUI4, 5);
    EXPECT_EQ(cl.dwVHashVal(&clSigne), cl.dwVHashVal(&clNonSigne));
    EXPECT_FALSE(cl.bCleEgales(&clSigne, &clNonSigne));
    cl.AjouteElement(clSigne, L"signe");
    CTString sTexte;
    int n = 0;
    EXPECT_FALSE(cl.bRechercheValAff(clNonSigne, &sTexte, &n));
    EXPECT_TRUE(cl.bRechercheValAff(aEntier(ANYTYPE_KLI4, 5), &sTexte, &n));
    EXPECT_EQ(s(sTexte), L"signe");
    // Two empty values are one key, of hash 0.
    const CAny clVide1, clVide2;
    EXPECT_EQ(cl.dwVHashVal(&clVide1), 0u);
    EXPECT_TRUE(cl.bCleEgales(&clVide1, &clVide2));
    cl.AjouteElement(clVide1, nullptr);
    n = -1;
    EXPECT_TRUE(cl.bRechercheValAff(clVide2, &sTexte, &n));
    EXPECT_EQ(n, 0);
}

// A Null stored value (a record's item without value) is one key: looked
// up again it is found, not added once more; it stays apart from a real
// value of its type and from a Null of another type.
TEST(CacheMem2Aff, ValeursNullUneSeuleCle) {
    CCacheMem2Aff cl;
    auto Null = [](uint16_t nType, int32_t n) {
        CAny clNull = aEntier(nType, n);
        clNull.SetNull();
        return clNull;
    };
    cl.AjouteElement(Null(ANYTYPE_KLI4, 7), nullptr);
    CTString sTexte;
    int n = -1;
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(cl.bRechercheValAff(Null(ANYTYPE_KLI4, i), &sTexte, &n)) << i;
    EXPECT_EQ(n, 0);
    EXPECT_EQ(cl.nGetNbElement(), 1);
    EXPECT_FALSE(cl.bRechercheValAff(aEntier(ANYTYPE_KLI4, 7), &sTexte, &n)) << "a value is not Null";
    EXPECT_FALSE(cl.bRechercheValAff(Null(ANYTYPE_KLUI4, 7), &sTexte, &n)) << "another type";
    CAny clNullBD = aEntier(ANYTYPE_KLI4, 3);
    clNullBD.SetNullBD();
    EXPECT_TRUE(cl.bRechercheValAff(clNullBD, &sTexte, &n));
}

TEST(HashTableRechTable, TexteEspacesDevantEtDerriere) {
    CHashTableRechTable cl(2);
    EXPECT_EQ(cl.nGetNbBucket(), 127);
    const CAny clNu = aTexteW(L"Dupont");
    const CAny clDevant = aTexteW(L"  Dupont");
    const CAny clDerriere = aTexteW(L"Dupont ");
    const CAny clCasse = aTexteW(L"DUPONT");
    // Leading spaces skipped: one key.
    EXPECT_EQ(cl.dwVHashVal(&clNu), cl.dwVHashVal(&clDevant));
    EXPECT_TRUE(cl.bCleEgales(&clNu, &clDevant));
    // A trailing space counts.
    EXPECT_NE(cl.dwVHashVal(&clNu), cl.dwVHashVal(&clDerriere));
    EXPECT_FALSE(cl.bCleEgales(&clNu, &clDerriere));
    // Case is ignored under the flags of the search.
    EXPECT_EQ(cl.dwVHashVal(&clNu), cl.dwVHashVal(&clCasse));
    EXPECT_TRUE(cl.bCleEgales(&clNu, &clCasse));
    // 8-bit texts compare as 8-bit texts; a number hashes as its text.
    const CAny clA1 = aTexteA("  Caf\xe9"), clA2 = aTexteA("caf\xe9");
    EXPECT_TRUE(cl.bCleEgales(&clA1, &clA2));
    const CAny clNombre = aEntier(ANYTYPE_KLI4, 12), clTexte12 = aTexteW(L" 12");
    EXPECT_EQ(cl.dwVHashVal(&clNombre), cl.dwVHashVal(&clTexte12));
    EXPECT_TRUE(cl.bCleEgales(&clNombre, &clTexte12));

    // Through the table: the entry added under one form is found under the other.
    auto* pstEntree = reinterpret_cast<STInfoCacheRechTable*>(0x10);
    cl.Ajoute(&clNu, pstEntree);
    STInfoCacheRechTable* pst = nullptr;
    EXPECT_TRUE(cl.bRecherche(&clDevant, &pst, nullptr));
    EXPECT_EQ(pst, pstEntree);
    EXPECT_FALSE(cl.bRecherche(&clDerriere, &pst, nullptr));
}

TEST(HashTableRechTable, EntiersDeSorte1) {
    CHashTableRechTable cl(CHashTableRechTable::RECHERCHE_ENTIER);
    const CAny cl4 = aEntier(ANYTYPE_KLI4, 1234), cl8 = [] {
        CAny c;
        c.__SetType(ANYTYPE_KLI8);
        const int64_t n = 1234;
        c.SetValue(&n);
        return c;
    }();
    EXPECT_EQ(cl.dwVHashVal(&cl4), 1234u);
    EXPECT_EQ(cl.dwVHashVal(&cl8), 1234u);
    EXPECT_TRUE(cl.bCleEgales(&cl4, &cl8));
    const CAny clAutre = aEntier(ANYTYPE_KLI4, 1235);
    EXPECT_FALSE(cl.bCleEgales(&cl4, &clAutre));
}

// ---------------------------------------------------------------------------
// A list bound to CLIENT: IDClient stored, Nom displayed.

constexpr int64_t NB_CLIENTS_VAL_AFF = 500;

class ValeursLiees : public kvmoteuressai::CMoteurEssai {
protected:
    void SetUp() override {
        kvmoteuressai::CMoteurEssai::SetUp();
        ASSERT_TRUE(bChargeClientsPartages(NB_CLIENTS_VAL_AFF)) << m_sErreur;
        ASSERT_EQ(sqlite3_open_v2(sFichierSQLite().c_str(), &m_pSQLite, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    }
    void TearDown() override {
        m_pListe.reset();
        if (m_pSQLite) sqlite3_close(m_pSQLite);
        m_pSQLite = nullptr;
        kvmoteuressai::CMoteurEssai::TearDown();
    }
    CChampListe& Lie(ETypeAccessDonnees eMode, const wchar_t* pszMemorisee, int nCache = 10) {
        m_pListe = kvaccesdirectessai::pListeClients(L"IDClient");
        m_pListe->SetModeAccesDonnees(eMode);
        m_pListe->SetLiaison(L"CLIENT", L"IDClient", L"Nom", pszMemorisee);
        CXError clErreur(KLL_pstGetMyModuleInfo());
        EXPECT_TRUE(m_pListe->bInitAccesDirect(m_pContexte.get(), 0, &clErreur));
        if (eMode == TAD_ACCES_DIRECT) EXPECT_TRUE(m_pListe->rclGetAccesDirect().bChangeTailleCache(nCache, false));
        return *m_pListe;
    }
    // The Nom of an IDClient by SQLite ("" when none).
    std::wstring sNomSQLite(int64_t nID) const {
        sqlite3_stmt* p = nullptr;
        std::wstring sNom;
        if (sqlite3_prepare_v2(m_pSQLite, "SELECT Nom FROM CLIENT WHERE IDClient = ?1", -1, &p, nullptr) != SQLITE_OK)
            return sNom;
        sqlite3_bind_int64(p, 1, nID);
        if (sqlite3_step(p) == SQLITE_ROW)
            sNom = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(p, 0))).toStdWString();
        sqlite3_finalize(p);
        return sNom;
    }
    // The IDClient of the file's current record.
    int64_t nIDCourant() const {
        const CMoteurNQ clMoteur(m_pContexte.get());
        CAny cl;
        CRubriqueNQ clRub = clMoteur.RubriqueTemporaire(L"CLIENT", L"IDClient");
        if (!clRub || !clRub.bLit(&cl, -1)) return -1;
        int64_t n = -1;
        cl.nGetINT_64(&n);
        return n;
    }
    kvaccesdirectessai::PListe m_pListe;
    sqlite3* m_pSQLite = nullptr;
};

TEST_F(ValeursLiees, UneRechercheParValeurJusquAuVidage) {
    for (const ETypeAccessDonnees eMode : {TAD_ACCES_DIRECT, TAD_FICHIER_MEMOIRE}) {
        SCOPED_TRACE(static_cast<int>(eMode));
        CChampListe& cl = Lie(eMode, L"IDClient");
        // The file on record 42.
        ASSERT_TRUE(CMoteurNQ(m_pContexte.get()).bLit(L"CLIENT", 42));
        const int64_t nAvant = nIDCourant();
        ASSERT_NE(nAvant, 321);
        const size_t nPositions = m_pContexte->nPositionsVivantes();
        CTString sTexte;
        ASSERT_TRUE(cl.bGetValAffLigneFromValeur(aEntier(ANYTYPE_KLI4, 321), &sTexte));
        EXPECT_EQ(s(sTexte), sNomSQLite(321));
        EXPECT_FALSE(cl.bGetValAffLigneFromValeur(aEntier(ANYTYPE_KLI4, 100000), &sTexte));
        // The file stands where it stood, no saved position left behind.
        EXPECT_EQ(nIDCourant(), nAvant);
        EXPECT_EQ(m_pContexte->nPositionsVivantes(), nPositions);

        // A search now throws in the engine: the answers come from the cache.
        m_pContexte->SimuleErreur(94, kvdb::CContexteDB::nLEVEE, 1);
        sTexte.Set(L"");
        EXPECT_NO_THROW(EXPECT_TRUE(cl.bGetValAffLigneFromValeur(aEntier(ANYTYPE_KLI4, 321), &sTexte)));
        EXPECT_EQ(s(sTexte), sNomSQLite(321));
        EXPECT_NO_THROW(EXPECT_FALSE(cl.bGetValAffLigneFromValeur(aEntier(ANYTYPE_KLI4, 100000), &sTexte)));
        // Emptied, the value is searched again: the engine throws, and the
        // file is still put back on its record.
        cl.ViderCacheValAff();
        EXPECT_ANY_THROW(cl.bGetValAffLigneFromValeur(aEntier(ANYTYPE_KLI4, 100000), &sTexte));
        EXPECT_EQ(nIDCourant(), nAvant);
        EXPECT_EQ(m_pContexte->nPositionsVivantes(), nPositions);
        // A failing search records the absence until the next emptying.
        m_pContexte->SimuleErreur(94, 70021, 1);
        EXPECT_FALSE(cl.bGetValAffLigneFromValeur(aEntier(ANYTYPE_KLI4, 321), &sTexte));
        EXPECT_FALSE(cl.bGetValAffLigneFromValeur(aEntier(ANYTYPE_KLI4, 321), &sTexte));
        cl.ViderCacheValAff();
        EXPECT_TRUE(cl.bGetValAffLigneFromValeur(aEntier(ANYTYPE_KLI4, 321), &sTexte));
    }
}

TEST_F(ValeursLiees, MemeRubriqueSansLireLeFichier) {
    CChampListe& cl = Lie(TAD_ACCES_DIRECT, L"Nom");
    m_pContexte->SimuleErreur(94, 70021, 5);
    CAny clResultat;
    ASSERT_TRUE(cl._bRechercheValeurLiee(L"Nom", aTexteW(L"Zoé"), L"Nom", &clResultat));
    EXPECT_EQ(clResultat.nGetTypeCode(), ANYTYPE_KLDSTRW);
    const wchar_t* psz = nullptr;
    ASSERT_LT(clResultat.nGetPCWSTR(&psz), 100);
    EXPECT_STREQ(psz, L"Zoé");
    // Displayed and stored items the same: the stored value is its own text.
    CTString sTexte;
    EXPECT_TRUE(cl.bGetValAffLigneFromValeur(aTexteW(L"Zoé"), &sTexte));
    EXPECT_EQ(s(sTexte), L"Zoé");
}

TEST_F(ValeursLiees, SansRubriqueMemoriseeLeNumeroDeLigne) {
    // A window of 10 rows: line 300 lies outside it.
    CChampListe& cl = Lie(TAD_ACCES_DIRECT, L"");
    const std::vector<std::wstring> tabOrdre = kvaccesdirectessai::tabSQLite(m_pSQLite, "IDClient", 0, NB_CLIENTS_VAL_AFF);
    CTString sTexte;
    struct Cas {
        int nValeur;
        int64_t llLigne;  // -1: no text
    };
    for (const Cas c : {Cas{3, 2}, Cas{1, 0}, Cas{301, 300}, Cas{0, -1}, Cas{-4, -1},
                        Cas{static_cast<int>(NB_CLIENTS_VAL_AFF) + 1, -1}}) {
        SCOPED_TRACE(c.nValeur);
        sTexte.Set(L"");
        const bool b = cl.bGetValAffLigneFromValeur(aEntier(ANYTYPE_KLI4, c.nValeur), &sTexte);
        EXPECT_EQ(b, c.llLigne >= 0);
        if (c.llLigne >= 0) EXPECT_EQ(s(sTexte), sNomSQLite(std::stoll(tabOrdre[static_cast<size_t>(c.llLigne)])));
    }
    // A text that reads as a number is a line number too; one that does not, none.
    EXPECT_TRUE(cl.bGetValAffLigneFromValeur(aTexteW(L"3"), &sTexte));
    EXPECT_EQ(s(sTexte), sNomSQLite(std::stoll(tabOrdre[2])));
    EXPECT_FALSE(cl.bGetValAffLigneFromValeur(aTexteW(L"trois"), &sTexte));
    EXPECT_FALSE(cl.bGetValAffLigneFromValeur(CAny(), &sTexte));
}

}  // namespace
