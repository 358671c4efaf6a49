// What a list browsing a data file asks of the engine context about the
// current record (slots 730-738 and the older 89, 94, 99, 118, 119, 260),
// called by slot with each call cast to its operation's exact signature:
// array items and null indicators against SQLite on the loader's copy of the
// same rows, items through the current record, the indicator about the
// current record, the browse brackets, composite keys, the status call, the
// whole record as one value, positions as values, memos from a file.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cwchar>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/abi/INQValeurRubrique.h"
#include "base/abi/tests/AppelSlot.h"
#include "host/db/ChargeurDB.h"
#include "host/db/ContexteDB.h"
#include "host/db/EnteteFichierDB.h"
#include "host/db/tests/DossierDB.h"
#include "host/db/tests/FichierChargeDB.h"

using namespace kvdb;

namespace kvenregcouranttest {

using kvabitest::AppelSlot;

// A value as CAny is opaque to the stand-in: a std::wstring stands where the
// CAny would, written and read by the converter as text.
const CContexteDB::SConvertisseur gstConvertisseurTexte = {
    [](CAny* p, const wchar_t* psz) { *reinterpret_cast<std::wstring*>(p) = psz; },
    [](const CAny* p, std::wstring* ps) {
        *ps = *reinterpret_cast<const std::wstring*>(p);
        return true;
    },
};
CAny* pAny(std::wstring* ps) { return reinterpret_cast<CAny*>(ps); }

// Each operation at exactly its slot.
TEST(EnregCourantDBSlots, OperationsAtTheirSlots) {
    using kvabitest::nSlotDe;
    const std::vector<kvabitest::STSlot> tab = {
        {"vbHIndicateurEnreg", 730, nSlotDe(&INQContext::vbHIndicateurEnreg)},
        {"vbHDebutParcoursVM", 731, nSlotDe(&INQContext::vbHDebutParcoursVM)},
        {"vbHFinParcoursVM", 732, nSlotDe(&INQContext::vbHFinParcoursVM)},
        {"vpiGetValeurRubriqueEnreg", 733, nSlotDe(&INQContext::vpiGetValeurRubriqueEnreg)},
        {"vbHRubriqueNull", 734, nSlotDe(&INQContext::vbHRubriqueNull)},
        {"vpiGetInfoRubrique", 735, nSlotDe(&INQContext::vpiGetInfoRubrique)},
        {"vbHStatut", 736, nSlotDe(&INQContext::vbHStatut)},
        {"vbHEnregCourant", 737, nSlotDe(&INQContext::vbHEnregCourant)},
        {"vbEcritMemoFichier", 738, nSlotDe(&INQContext::vbEcritMemoFichier)},
        // The range's fillers keep the table's end where it was.
        {"vbHRAZ", 739, nSlotDe(&INQContext::vbHRAZ)},
        // Slot 740.
        {"vpiGetItemData", 740, nSlotDe(&INQContext::vpiGetItemData)},
        // Slot 741, a module's error handed over.
        {"vbPrendErreur", 741, nSlotDe(&INQContext::vbPrendErreur)},
        // 742-755 follow it (test_ReplicationDB.cpp).
        {"vbHGetEtatReplication", 742, nSlotDe(&INQContext::vbHGetEtatReplication)},
        {"NQContextReserved759", 759, nSlotDe(&INQContext::NQContextReserved759)},
        // The older ones the list uses, where they were.
        {"vbHLit", 89, nSlotDe(&INQContext::vbHLit)},
        {"vbHLitRecherchePremier", 94, nSlotDe(&INQContext::vbHLitRecherchePremier)},
        {"vbHNumEnr", 99, nSlotDe(&INQContext::vbHNumEnr)},
        {"vbHRetourPosition", 118, nSlotDe(&INQContext::vbHRetourPosition)},
        {"vbHSauvePosition", 119, nSlotDe(&INQContext::vbHSauvePosition)},
        {"vpiGetValeurRubrique", 260, nSlotDe(&INQContext::vpiGetValeurRubrique)},
        {"vbHFinSurveille", 721, nSlotDe(&INQContext::vbHFinSurveille)},
    };
    EXPECT_EQ(kvabitest::sEcarts(tab), "");
}

class EnregCourantDB : public ::testing::Test {
protected:
    void SetUp() override {
        CContexteDB::SetConvertisseur(&gstConvertisseurTexte);
        ASSERT_EQ(kvdbtest::sChargeFichierDB(m_clDossier, sSchemaArticles(), L"ARTICLE", sCSVArticles(), "article.fic", &m_pBase, &m_pc, &m_pdb), "");
    }
    void TearDown() override {
        if (m_pdb) sqlite3_close(m_pdb);
        m_pc.reset();
        CContexteDB::SetConvertisseur(nullptr);
    }
    INQContext* pi() { return m_pc.get(); }
    int nErreur() { return AppelSlot<int>(pi(), 46); }
    bool bLit(int64_t n) { return AppelSlot<bool, const wchar_t*, int64_t, uint64_t>(pi(), 89, L"ARTICLE", n, 128); }
    int64_t nCourant() {
        int64_t n = -1;
        EXPECT_TRUE((AppelSlot<bool, int64_t*, const wchar_t*>(pi(), 99, &n, L"ARTICLE")));
        return n;
    }
    INQValeurRubrique* piRubrique(const wchar_t* pszRubrique, bool bParEnreg) {
        return AppelSlot<INQValeurRubrique*, const wchar_t*, const wchar_t*>(pi(), bParEnreg ? 733 : 260, L"ARTICLE",
                                                                             pszRubrique);
    }
    // SQLite's column of a record as text ("NULL" for none), reals as
    // numbers.
    std::string sSQLite(int64_t nRowid, const std::string& sColonne) {
        sqlite3_stmt* pst = nullptr;
        const std::string s = "SELECT " + sColonne + " FROM ARTICLE WHERE rowid = " + std::to_string(nRowid);
        EXPECT_EQ(sqlite3_prepare_v2(m_pdb, s.c_str(), -1, &pst, nullptr), SQLITE_OK) << s;
        std::string r = "?";
        if (pst && sqlite3_step(pst) == SQLITE_ROW) {
            if (sqlite3_column_type(pst, 0) == SQLITE_NULL) r = "NULL";
            else if (sqlite3_column_type(pst, 0) == SQLITE_FLOAT) r = std::to_string(sqlite3_column_double(pst, 0));
            else r = reinterpret_cast<const char*>(sqlite3_column_text(pst, 0));
        }
        sqlite3_finalize(pst);
        return r;
    }
    std::vector<int64_t> Rowids(const std::string& sRequete) {
        std::vector<int64_t> tab;
        sqlite3_stmt* pst = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(m_pdb, sRequete.c_str(), -1, &pst, nullptr), SQLITE_OK) << sRequete;
        while (pst && sqlite3_step(pst) == SQLITE_ROW) tab.push_back(sqlite3_column_int64(pst, 0));
        sqlite3_finalize(pst);
        return tab;
    }
    // A read value as SQLite would give it: reals through a double.
    static std::string sComme(const std::wstring& w, bool bReel) {
        std::string s(w.begin(), w.end());
        return bReel && !s.empty() ? std::to_string(std::strtod(s.c_str(), nullptr)) : s;
    }

    CDossierDB m_clDossier;
    std::shared_ptr<CBase> m_pBase;
    std::unique_ptr<CContexteDB> m_pc;
    sqlite3* m_pdb = nullptr;
};

// PRICE[n] is item PRICE_n, through the file's item access and through the
// current record alike; its null indicator is SQLite's NULL; an index outside
// the dimension fails (70018) and reads nothing.
TEST_F(EnregCourantDB, ArrayElementsAndNullIndicatorsAgreeWithSQLite) {
    const std::vector<int64_t> tabRowids = Rowids("SELECT rowid FROM ARTICLE ORDER BY rowid");
    ASSERT_EQ(tabRowids.size(), 6u);
    for (bool bParEnreg : {false, true}) {
        INQValeurRubrique* pPrix = piRubrique(L"price", bParEnreg);  // names without regard to case
        INQValeurRubrique* pRemise = piRubrique(L"Remise", bParEnreg);
        ASSERT_TRUE(pPrix && pRemise);
        for (int64_t n : tabRowids) {
            SCOPED_TRACE(n);
            ASSERT_TRUE(bLit(n));
            for (int i : {-1, 1, 2, 3}) {
                std::wstring w = L"untouched";
                ASSERT_TRUE((AppelSlot<bool, CAny*, int>(pPrix, 10, pAny(&w), i)));
                int bNull = -1;
                ASSERT_TRUE((AppelSlot<bool, int*, INQValeurRubrique*, int>(pi(), 734, &bNull, pPrix, i)));
                const std::string sAttendu = sSQLite(n, "PRICE_" + std::to_string(i == -1 ? 1 : i));
                EXPECT_EQ(bNull == 1, sAttendu == "NULL") << i;
                if (sAttendu != "NULL") EXPECT_EQ(sComme(w, true), sAttendu) << i;
            }
            int bNull = -1;
            ASSERT_TRUE((AppelSlot<bool, int*, INQValeurRubrique*, int>(pi(), 734, &bNull, pRemise, -1)));
            EXPECT_EQ(bNull == 1, sSQLite(n, "Remise") == "NULL");
            for (int i : {0, 4, -2}) {
                std::wstring w = L"untouched";
                EXPECT_FALSE((AppelSlot<bool, CAny*, int>(pPrix, 10, pAny(&w), i))) << i;
                EXPECT_EQ(nErreur(), CContexteDB::nERREUR_INDICE);
                EXPECT_EQ(w, L"untouched");
                EXPECT_FALSE((AppelSlot<bool, int*, INQValeurRubrique*, int>(pi(), 734, &bNull, pPrix, i))) << i;
            }
            std::wstring w;
            EXPECT_FALSE((AppelSlot<bool, CAny*, int>(pRemise, 10, pAny(&w), 2)));  // a plain item: 1 element
        }
        // Written by element: element 2 only, and marked null by element.
        ASSERT_TRUE(bLit(tabRowids[0]));
        std::wstring w = L"99.5";
        ASSERT_TRUE((AppelSlot<bool, const CAny*, int>(pPrix, 11, pAny(&w), 2)));
        const std::vector<SValeur>& tabBuffer = *m_pc->ptabBuffer(L"ARTICLE");
        EXPECT_EQ(sTexteValeur(tabBuffer[3]), "99.5");
        EXPECT_EQ(std::to_string(tabBuffer[2].dReel), sSQLite(tabRowids[0], "PRICE_1"));
        const int32_t nUn = 1;
        ASSERT_TRUE((AppelSlot<bool, int, int, const void*, uint32_t>(pPrix, 12, 3, 92, &nUn, 4u)));
        EXPECT_EQ(tabBuffer[4].eGenre, EGenre::Aucun);
        AppelSlot<void>(pPrix, 14);
        AppelSlot<void>(pRemise, 14);
    }
    // An item that is neither an item nor an array's name.
    EXPECT_EQ(piRubrique(L"PRIX", false), nullptr);
    EXPECT_EQ(nErreur(), CContexteDB::nERREUR_SANS_CLE);
    EXPECT_EQ(piRubrique(L"PRICE_", true), nullptr);
}

// Through the current record a read needs one (70019 out of range); the
// file's item access reads the record buffer whatever the position.
TEST_F(EnregCourantDB, ItemsThroughTheRecordNeedACurrentRecord) {
    INQValeurRubrique* pFichier = piRubrique(L"Libelle", false);
    INQValeurRubrique* pEnreg = piRubrique(L"Libelle", true);
    ASSERT_TRUE(pFichier && pEnreg);
    ASSERT_TRUE((AppelSlot<bool, const wchar_t*, const wchar_t*, uint64_t>(pi(), 679, L"ARTICLE", L"IDArticle", 8320)));
    ASSERT_TRUE((AppelSlot<bool, const wchar_t*, const wchar_t*, uint64_t>(pi(), 95, L"ARTICLE", L"IDArticle", 128)));
    int bDehors = 0;
    ASSERT_TRUE((AppelSlot<bool, int*, const wchar_t*>(pi(), 45, &bDehors, L"ARTICLE")));
    ASSERT_EQ(bDehors, 1);
    std::wstring w;
    EXPECT_FALSE((AppelSlot<bool, CAny*, int>(pEnreg, 10, pAny(&w), -1)));
    EXPECT_EQ(nErreur(), CContexteDB::nERREUR_SANS_POSITION);
    int bNull = 0;
    EXPECT_FALSE((AppelSlot<bool, int*, INQValeurRubrique*, int>(pi(), 734, &bNull, pEnreg, -1)));
    EXPECT_TRUE((AppelSlot<bool, CAny*, int>(pFichier, 10, pAny(&w), -1)));
    EXPECT_EQ(std::string(w.begin(), w.end()), sSQLite(Rowids("SELECT rowid FROM ARTICLE ORDER BY IDArticle DESC").at(0), "Libelle"));
    AppelSlot<void>(pFichier, 14);
    AppelSlot<void>(pEnreg, 14);
    // An item object of another context is refused.
    CContexteDB clAutre(m_pBase);
    INQValeurRubrique* pAutre = AppelSlot<INQValeurRubrique*, const wchar_t*, const wchar_t*>(pi(), 260, L"ARTICLE", L"Note");
    EXPECT_FALSE((AppelSlot<bool, int*, INQValeurRubrique*, int>(static_cast<INQContext*>(&clAutre), 734, &bNull, pAutre, -1)));
    EXPECT_FALSE((AppelSlot<bool, int*, INQValeurRubrique*, int>(pi(), 734, &bNull, nullptr, -1)));
    AppelSlot<void>(pAutre, 14);
}

// The indicator: 1 on a live record, 0 with none, the record's state once
// deleted or crossed out under it; a forced one stands until withdrawn.
TEST_F(EnregCourantDB, IndicatorAboutTheCurrentRecord) {
    auto indicateur = [&] {
        int n = 1;
        EXPECT_TRUE((AppelSlot<bool, int*, const wchar_t*>(pi(), 730, &n, L"ARTICLE")));
        return n;
    };
    EXPECT_EQ(indicateur(), 0);  // never on a record
    ASSERT_TRUE(bLit(2));
    EXPECT_EQ(indicateur(), 1);
    ASSERT_TRUE((AppelSlot<bool, const wchar_t*, int64_t>(pi(), 128, L"ARTICLE", 2)));
    EXPECT_EQ(indicateur(), 4);
    ASSERT_TRUE(bLit(3));
    ASSERT_TRUE(m_pc->bHRaye(L"ARTICLE", 3));
    EXPECT_EQ(indicateur(), 32);
    m_pc->ForceIndicateurEnreg(L"article", 7);
    EXPECT_EQ(indicateur(), 7);
    m_pc->ForceIndicateurEnreg(L"ARTICLE", INT32_MIN);
    EXPECT_EQ(indicateur(), 32);
    int n = 1;
    EXPECT_FALSE((AppelSlot<bool, int*, const wchar_t*>(pi(), 730, &n, L"ABSENT")));
    EXPECT_EQ(n, 1);
}

// Browse brackets nest and must close in order, for the same machine and
// window; the status call leaves the last error as it is.
TEST_F(EnregCourantDB, BrowseBracketsAndStatusCall) {
    int nVM1 = 0, nVM2 = 0, nFenetre = 0;
    IVM* pVM1 = reinterpret_cast<IVM*>(&nVM1);
    IVM* pVM2 = reinterpret_cast<IVM*>(&nVM2);
    auto debut = [&](IVM* p, void* pf) { return AppelSlot<bool, IVM*, void*>(pi(), 731, p, pf); };
    auto fin = [&](IVM* p, void* pf) { return AppelSlot<bool, IVM*, void*>(pi(), 732, p, pf); };
    EXPECT_FALSE(fin(pVM1, &nFenetre));
    EXPECT_EQ(nErreur(), CContexteDB::nERREUR_CROCHET_PARCOURS);
    EXPECT_FALSE(debut(nullptr, &nFenetre));
    ASSERT_TRUE(debut(pVM1, &nFenetre));
    ASSERT_TRUE(debut(pVM2, nullptr));
    EXPECT_EQ(m_pc->nParcoursVMOuverts(), 2u);
    EXPECT_FALSE(fin(pVM1, &nFenetre));  // not the last begun
    EXPECT_FALSE(fin(pVM2, &nFenetre));  // another window
    EXPECT_TRUE(fin(pVM2, nullptr));
    EXPECT_TRUE(fin(pVM1, &nFenetre));
    EXPECT_EQ(m_pc->nParcoursVMOuverts(), 0u);
    EXPECT_EQ(m_pc->nParcoursVMDebutes(), 2);
    // Status: the last error given, kept.
    EXPECT_FALSE(bLit(60));
    int nStatut = 0;
    EXPECT_TRUE((AppelSlot<bool, int*, int>(pi(), 736, &nStatut, 2000)));
    EXPECT_EQ(nStatut, CContexteDB::nERREUR_INTROUVABLE);
    EXPECT_EQ(nErreur(), CContexteDB::nERREUR_INTROUVABLE);
    nStatut = 0;
    EXPECT_FALSE((AppelSlot<bool, int*, int>(pi(), 736, &nStatut, 1999)));
    EXPECT_EQ(m_pc->nAppelsStatut(), 2);
}

// Composite keys by their name, plain items, array items and unknown names,
// through the item description of 735.
TEST_F(EnregCourantDB, ItemDescriptionsTellCompositeKeys) {
    struct SCas {
        const wchar_t* pszRubrique;
        bool bConnu;
        uint32_t dwCle;
        int nDimension;
        const wchar_t* pszNom;
    };
    for (const SCas& c : {SCas{L"CleLibelleID", true, INQInfoRubrique::CLE_COMPOSEE | INQInfoRubrique::CLE_UNIQUE, 1,
                               L"CleLibelleID"},
                          SCas{L"Libelle", true, INQInfoRubrique::CLE_DOUBLONS, 1, L"Libelle"},
                          SCas{L"IDArticle", true, INQInfoRubrique::CLE_UNIQUE, 1, L"IDArticle"},
                          SCas{L"PRICE", true, 0, 3, L"PRICE"}, SCas{L"PRICE_2", true, 0, 1, L"PRICE_2"},
                          SCas{L"Ville", true, 0, 1, L"Ville"}, SCas{L"Absent", false, 0, 0, L""}}) {
        SCOPED_TRACE(std::string(c.pszRubrique, c.pszRubrique + std::wcslen(c.pszRubrique)));
        INQInfoRubrique* p =
            AppelSlot<INQInfoRubrique*, const wchar_t*, const wchar_t*>(pi(), 735, L"ARTICLE", c.pszRubrique);
        ASSERT_EQ(p != nullptr, c.bConnu);
        if (!p) {
            EXPECT_EQ(nErreur(), CContexteDB::nERREUR_SANS_CLE);
            continue;
        }
        EXPECT_EQ(p->vdwGetCle(), c.dwCle);
        EXPECT_EQ(p->vnGetDimension(), c.nDimension);
        EXPECT_STREQ(p->vpszGetNom(), c.pszNom);
        p->vRelease();
    }
}

// The whole record as one value: its items in order, tab-separated, NULL as
// nothing, as SQLite gives the row; none out of range.
TEST_F(EnregCourantDB, WholeCurrentRecordAsOneValue) {
    const char* const kaszColonnes[] = {"IDArticle", "Libelle", "PRICE_1", "PRICE_2", "PRICE_3",
                                        "Remise",    "Note",    "Ville",   "CP"};
    const bool kabReel[] = {false, false, true, true, true, true, false, false, false};
    for (int64_t n : Rowids("SELECT rowid FROM ARTICLE")) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(bLit(n));
        std::wstring w;
        ASSERT_TRUE((AppelSlot<bool, CAny*, const wchar_t*>(pi(), 737, pAny(&w), L"ARTICLE")));
        std::vector<std::wstring> tabChamps(1);
        for (wchar_t c : w) {
            if (c == L'\t') tabChamps.emplace_back();
            else tabChamps.back() += c;
        }
        ASSERT_EQ(tabChamps.size(), 9u);
        for (size_t i = 0; i < 9; ++i) {
            std::string sAttendu = sSQLite(n, kaszColonnes[i]);
            if (sAttendu == "NULL") sAttendu.clear();
            std::string sLu;
            ASSERT_TRUE(bVersUTF8(tabChamps[i], &sLu));
            if (kabReel[i] && !sLu.empty()) sLu = std::to_string(std::strtod(sLu.c_str(), nullptr));
            EXPECT_EQ(sLu, sAttendu) << kaszColonnes[i];
        }
    }
    ASSERT_TRUE((AppelSlot<bool, const wchar_t*, const wchar_t*, uint64_t>(pi(), 678, L"ARTICLE", L"IDArticle", 128)));
    ASSERT_TRUE((AppelSlot<bool, const wchar_t*, const wchar_t*, uint64_t>(pi(), 91, L"ARTICLE", L"IDArticle", 128)));
    std::wstring w = L"untouched";
    EXPECT_FALSE((AppelSlot<bool, CAny*, const wchar_t*>(pi(), 737, pAny(&w), L"ARTICLE")));
    EXPECT_EQ(nErreur(), CContexteDB::nERREUR_SANS_POSITION);
    EXPECT_EQ(w, L"untouched");
}

// A position saved (119) comes back (118, option 8) on its record with the
// record read again and the walk going on along its item from there; out
// of the file it comes back out of the file; the first equal record (94,
// option 128) and reads by number (89) as the list makes them.
TEST_F(EnregCourantDB, PositionsAsValuesComeBackIntoTheirWalk) {
    const std::vector<int64_t> tabOrdre = Rowids("SELECT rowid FROM ARTICLE ORDER BY Libelle, rowid");
    auto sauve = [&] {
        int64_t n = -2;
        EXPECT_TRUE((AppelSlot<bool, int64_t*, const wchar_t*>(pi(), 119, &n, L"ARTICLE")));
        return n;
    };
    auto retour = [&](int64_t n) { return AppelSlot<bool, const wchar_t*, int64_t, int>(pi(), 118, L"ARTICLE", n, 8); };
    auto suivant = [&] {
        return AppelSlot<bool, const wchar_t*, const wchar_t*, uint64_t>(pi(), 95, L"ARTICLE", L"", 128);
    };
    // The first "Chaise" along Libelle (94, its bytes as wide text).
    const std::wstring sChaise = L"Chaise";
    ASSERT_TRUE((AppelSlot<bool, const wchar_t*, const wchar_t*, const void*, int, uint64_t>(
        pi(), 94, L"ARTICLE", L"Libelle", sChaise.c_str(), static_cast<int>(sChaise.size() * sizeof(wchar_t)), 128)));
    int bTrouve = 0;
    ASSERT_TRUE((AppelSlot<bool, int*, const wchar_t*>(pi(), 130, &bTrouve, L"ARTICLE")));
    ASSERT_EQ(bTrouve, 1);
    EXPECT_EQ(nCourant(), Rowids("SELECT rowid FROM ARTICLE WHERE Libelle = 'Chaise' ORDER BY rowid").at(0));
    const size_t nRang = static_cast<size_t>(std::find(tabOrdre.begin(), tabOrdre.end(), nCourant()) - tabOrdre.begin());
    const int64_t nPosition = sauve();
    ASSERT_GE(nPosition, 0);
    // Elsewhere, the buffer changed: back on the record, read again, and the
    // walk standing (along Libelle) steps on from it.
    ASSERT_TRUE(bLit(6));
    (*m_pc->ptabBuffer(L"ARTICLE"))[1] = SValeur::Texte(EGenre::TexteW, L"changed");
    ASSERT_TRUE(retour(nPosition));
    EXPECT_EQ(nCourant(), tabOrdre[nRang]);
    EXPECT_EQ(sTexteValeur((*m_pc->ptabBuffer(L"ARTICLE"))[1]), "Chaise");
    ASSERT_TRUE(suivant());
    EXPECT_EQ(nCourant(), tabOrdre[nRang + 1]);
    // A position saved after a read by number: back on the record, no walk.
    ASSERT_TRUE(bLit(5));
    const int64_t nParNumero = sauve();
    ASSERT_TRUE(bLit(1));
    ASSERT_TRUE(retour(nParNumero));
    EXPECT_EQ(nCourant(), 5);
    // Out of the file: saved and restored as out of the file (it stayed on
    // the record it was on before).
    ASSERT_TRUE((AppelSlot<bool, const wchar_t*, const wchar_t*, uint64_t>(pi(), 679, L"ARTICLE", L"Libelle", 8320)));
    ASSERT_TRUE((AppelSlot<bool, const wchar_t*, const wchar_t*, uint64_t>(pi(), 95, L"ARTICLE", L"Libelle", 128)));
    const int64_t nDehors = sauve();
    ASSERT_TRUE(bLit(2));
    ASSERT_TRUE(retour(nDehors));
    int bDehors = 0;
    ASSERT_TRUE((AppelSlot<bool, int*, const wchar_t*>(pi(), 45, &bDehors, L"ARTICLE")));
    EXPECT_EQ(bDehors, 1);
    EXPECT_EQ(nCourant(), 0);
    // A record deleted since, an unknown position.
    ASSERT_TRUE(bLit(4));
    const int64_t nQuatre = sauve();
    ASSERT_TRUE((AppelSlot<bool, const wchar_t*, int64_t>(pi(), 128, L"ARTICLE", 4)));
    EXPECT_FALSE(retour(nQuatre));
    EXPECT_EQ(nErreur(), CContexteDB::nERREUR_INTROUVABLE);
    EXPECT_FALSE(retour(-1));
    EXPECT_EQ(nErreur(), CContexteDB::nERREUR_POSITION_INCONNUE);
}

// A memo written from a file holds the file's bytes; a path that cannot be
// read (missing, a folder, empty) is refused with the memo error naming it,
// and leaves the memo as it was.
TEST(EnregCourantDBMemo, MemoWrittenFromAFile) {
    CDossierDB clDossier;
    ASSERT_FALSE(clDossier.s().empty());
    SChargement ch{clDossier.s() + "/base",
                   "table Doc\nitem ID 25\nitem Image 30\n",
                   {{L"Doc", "ID,Image\n1,00ff10\n"}},
                   "",
                   ""};
    std::string sErr;
    auto pBase = pCharge(ch, &sErr);
    ASSERT_TRUE(pBase) << sErr;
    auto pAcces = CAccesTable::Ouvre(pBase, L"Doc", &sErr);
    ASSERT_TRUE(pAcces) << sErr;
    CContexteDB ctx(pBase);
    INQContext* pi = &ctx;
    ctx.Attache(pAcces.get());
    ASSERT_TRUE(pAcces->bLit(1));
    auto lit = [&] {
        const uint8_t* p = nullptr;
        uint32_t n = 0;
        EXPECT_TRUE((AppelSlot<bool, const wchar_t*, const wchar_t*, const uint8_t**, uint32_t*>(pi, 667, L"Doc",
                                                                                                   L"Image", &p, &n)));
        return std::string(reinterpret_cast<const char*>(p), n);
    };
    auto ecrit = [&](const std::string& sChemin) {
        const std::wstring w(sChemin.begin(), sChemin.end());
        return AppelSlot<bool, const wchar_t*, const wchar_t*, const wchar_t*>(pi, 738, L"Doc", L"Image", w.c_str());
    };
    const std::string sContenu("\x89PNG\r\n\x1a\n\x00\x01", 10);
    const std::string sChemin = clDossier.s() + "/image.bin";
    {
        std::ofstream f(sChemin, std::ios::binary);
        f.write(sContenu.data(), static_cast<std::streamsize>(sContenu.size()));
    }
    ASSERT_TRUE(ecrit(sChemin)) << ctx.sDerniereErreur();
    ASSERT_TRUE(pAcces->bLit(1));
    EXPECT_EQ(lit(), sContenu);
    for (const std::string& s : {clDossier.s() + "/absent.bin", clDossier.s(), std::string()}) {
        SCOPED_TRACE(s);
        EXPECT_FALSE(ecrit(s));
        EXPECT_EQ(AppelSlot<int>(pi, 46), CContexteDB::nERREUR_MEMO);
        if (!s.empty()) EXPECT_NE(ctx.sDerniereErreur().find(s), std::string::npos) << ctx.sDerniereErreur();
        ASSERT_TRUE(pAcces->bLit(1));
        EXPECT_EQ(lit(), sContenu);
    }
    EXPECT_FALSE((AppelSlot<bool, const wchar_t*, const wchar_t*, const wchar_t*>(pi, 738, L"Doc", L"Image", nullptr)));
    // A file past the memo's size (sparse: nothing is read) is refused by
    // its size, naming it.
    const std::string sGrand = clDossier.s() + "/grand.bin";
    std::ofstream(sGrand, std::ios::binary).put('x');
    std::error_code ec;
    std::filesystem::resize_file(sGrand, CContexteDB::nTAILLE_MEMO_FICHIER_MAX + 1, ec);
    if (!ec) {
        EXPECT_FALSE(ecrit(sGrand));
        EXPECT_EQ(AppelSlot<int>(pi, 46), CContexteDB::nERREUR_MEMO);
        EXPECT_NE(ctx.sDerniereErreur().find("too large"), std::string::npos) << ctx.sDerniereErreur();
        ASSERT_TRUE(pAcces->bLit(1));
        EXPECT_EQ(lit(), sContenu);
    }
    std::filesystem::remove(sGrand, ec);
    // The target is checked before the file: no such memo item.
    EXPECT_FALSE((AppelSlot<bool, const wchar_t*, const wchar_t*, const wchar_t*>(pi, 738, L"Doc", L"ID",
                                                                                   std::wstring(sChemin.begin(), sChemin.end()).c_str())));
    EXPECT_NE(ctx.sDerniereErreur().find("no memo item"), std::string::npos) << ctx.sDerniereErreur();
    ctx.Detache(pAcces.get());
}

}  // namespace kvenregcouranttest

namespace kvenregcouranttest {

// A file re-created by another client is seen re-created by this context
// too (as every client of a served file sees it): no record left, then the
// records added since, read by the item objects taken before.
TEST_F(EnregCourantDB, AFileRecreatedByAnotherClientIsSeenRecreated) {
    INQValeurRubrique* pLibelle = piRubrique(L"Libelle", false);
    ASSERT_TRUE(pLibelle);
    ASSERT_TRUE(bLit(2));
    const std::string sChemin = m_clDossier.s() + "/article.fic";
    const std::wstring sCheminW(sChemin.begin(), sChemin.end());
    CContexteDB clAutre(nullptr);
    ASSERT_TRUE(clAutre.vbHDeclareFichier(L"ARTICLE", sCheminW.c_str(), L""));
    ASSERT_TRUE((AppelSlot<bool, const wchar_t*, const wchar_t*, unsigned>(&clAutre, 596, L"ARTICLE", L"", 0u)));
    int64_t n = -1;
    ASSERT_TRUE((AppelSlot<bool, int64_t*, const wchar_t*, int>(pi(), 98, &n, L"ARTICLE", 1)));
    EXPECT_EQ(n, 0);
    EXPECT_FALSE(bLit(2));
    EXPECT_EQ(nCourant(), 0);
    // A record added by the other client, read here by number and along a key.
    std::vector<SValeur>& tab = *clAutre.ptabBuffer(L"ARTICLE");
    tab[0] = SValeur::Entier(70);
    tab[1] = SValeur::Texte(EGenre::TexteW, L"Tabouret");
    ASSERT_TRUE((AppelSlot<bool, const wchar_t*, uint64_t>(&clAutre, 16, L"ARTICLE", 0)));
    ASSERT_TRUE(bLit(1));
    std::wstring w;
    ASSERT_TRUE((AppelSlot<bool, CAny*, int>(pLibelle, 10, pAny(&w), -1)));
    EXPECT_EQ(w, L"Tabouret");
    ASSERT_TRUE((AppelSlot<bool, const wchar_t*, const wchar_t*, uint64_t>(pi(), 678, L"ARTICLE", L"Libelle", 128)));
    EXPECT_EQ(nCourant(), 1);
    AppelSlot<void>(pLibelle, 14);
}

// Positions saved before another client re-created the file (as values and
// as handles, on a record and out of the file) name the old file: going
// back fails (70008) rather than landing on whatever record of the new file
// has that number, and the handles are no longer valid; the whole record
// of the old current one is gone too. Positions saved afterwards work.
TEST_F(EnregCourantDB, PositionsDoNotSurviveARecreation) {
    auto sauve = [&] {
        int64_t n = -2;
        EXPECT_TRUE((AppelSlot<bool, int64_t*, const wchar_t*>(pi(), 119, &n, L"ARTICLE")));
        return n;
    };
    auto poignee = [&] {
        uint32_t h = 0;
        EXPECT_TRUE((AppelSlot<bool, uint32_t*, const wchar_t*, const wchar_t*, unsigned>(pi(), 120, &h, L"ARTICLE",
                                                                                            nullptr, 0u)));
        return h;
    };
    auto valide = [&](uint32_t h) {
        int b = -1;
        EXPECT_TRUE((AppelSlot<bool, int*, uint32_t>(pi(), 123, &b, h)));
        return b;
    };
    ASSERT_TRUE(bLit(2));
    const int64_t nSurDeux = sauve();
    const uint32_t hSurDeux = poignee();
    ASSERT_TRUE((AppelSlot<bool, const wchar_t*, const wchar_t*, uint64_t>(pi(), 679, L"ARTICLE", L"Libelle", 8320)));
    ASSERT_TRUE((AppelSlot<bool, const wchar_t*, const wchar_t*, uint64_t>(pi(), 95, L"ARTICLE", L"Libelle", 128)));
    const int64_t nDehors = sauve();
    const uint32_t hDehors = poignee();
    ASSERT_TRUE(bLit(2));

    const std::string sChemin = m_clDossier.s() + "/article.fic";
    const std::wstring sCheminW(sChemin.begin(), sChemin.end());
    CContexteDB clAutre(nullptr);
    ASSERT_TRUE(clAutre.vbHDeclareFichier(L"ARTICLE", sCheminW.c_str(), L""));
    ASSERT_TRUE((AppelSlot<bool, const wchar_t*, const wchar_t*, unsigned>(&clAutre, 596, L"ARTICLE", L"", 0u)));
    std::vector<SValeur>& tab = *clAutre.ptabBuffer(L"ARTICLE");
    for (int64_t n = 1; n <= 2; ++n) {
        tab[0] = SValeur::Entier(70 + n);
        tab[1] = SValeur::Texte(EGenre::TexteW, L"Tabouret");
        ASSERT_TRUE((AppelSlot<bool, const wchar_t*, uint64_t>(&clAutre, 16, L"ARTICLE", 0)));
    }

    // The old current record's text is not answered as current.
    std::wstring w;
    EXPECT_FALSE((AppelSlot<bool, CAny*, const wchar_t*>(pi(), 737, pAny(&w), L"ARTICLE")));
    EXPECT_EQ(nErreur(), CContexteDB::nERREUR_SANS_POSITION);
    for (int64_t n : {nSurDeux, nDehors}) {
        EXPECT_FALSE((AppelSlot<bool, const wchar_t*, int64_t, int>(pi(), 118, L"ARTICLE", n, 8)));
        EXPECT_EQ(nErreur(), CContexteDB::nERREUR_INTROUVABLE);
    }
    for (uint32_t h : {hSurDeux, hDehors}) {
        EXPECT_EQ(valide(h), 0);
        EXPECT_FALSE((AppelSlot<bool, const wchar_t*, uint32_t, int>(pi(), 121, L"ARTICLE", h, 6)));
        EXPECT_EQ(nErreur(), CContexteDB::nERREUR_INTROUVABLE);
    }
    EXPECT_EQ(nCourant(), 0);
    ASSERT_TRUE(bLit(2));
    const int64_t nNouvelle = sauve();
    const uint32_t hNouvelle = poignee();
    EXPECT_EQ(valide(hNouvelle), 1);
    ASSERT_TRUE(bLit(1));
    ASSERT_TRUE((AppelSlot<bool, const wchar_t*, int64_t, int>(pi(), 118, L"ARTICLE", nNouvelle, 8)));
    EXPECT_EQ(nCourant(), 2);
    ASSERT_TRUE(bLit(1));
    ASSERT_TRUE((AppelSlot<bool, const wchar_t*, uint32_t, int>(pi(), 121, L"ARTICLE", hNouvelle, 4)));
    EXPECT_EQ(nCourant(), 2);
}

// What makes an array item: its elements NAME_1, NAME_2 ... without a gap
// (NAME_1 and NAME_3 give one element; NAME_0 is no element); an item of
// the very name is the plain item, never the array.
TEST(EnregCourantDBTableaux, ArrayItemsAreTheirElementsFromOneWithoutAGap) {
    CContexteDB::SetConvertisseur(&gstConvertisseurTexte);
    CDossierDB clDossier;
    ASSERT_FALSE(clDossier.s().empty());
    SChargement ch{clDossier.s() + "/.kvdb",
                   "table T\nitem A_1 5\nitem A_3 5\nitem B_0 5\nitem B_1 5\nitem C 5\nitem C_1 5\nkey A_1\n",
                   {{L"T", "A_1,A_3,B_0,B_1,C,C_1\n1,3,10,11,20,21\n"}},
                   "",
                   ""};
    std::string sErr;
    auto pBase = pCharge(ch, &sErr);
    ASSERT_TRUE(pBase) << sErr;
    const std::string sChemin = clDossier.s() + "/t.fic";
    const std::string sEntete = sEnteteDonnees(L"T");
    std::ofstream(sChemin, std::ios::binary).write(sEntete.data(), static_cast<std::streamsize>(sEntete.size()));
    CContexteDB ctx(pBase);
    INQContext* pi = &ctx;
    const std::wstring sCheminW(sChemin.begin(), sChemin.end());
    ASSERT_TRUE(ctx.vbHDeclareFichier(L"T", sCheminW.c_str(), L""));
    ASSERT_TRUE((AppelSlot<bool, const wchar_t*, int64_t, uint64_t>(pi, 89, L"T", 1, 128)));
    struct SCas {
        const wchar_t* pszRubrique;
        int nIndice;
        const wchar_t* pszAttendu;  // null: the read fails with 70018
    };
    for (const SCas& c : {SCas{L"A", 1, L"1"}, SCas{L"A", 2, nullptr}, SCas{L"A", 3, nullptr}, SCas{L"B", 1, L"11"},
                          SCas{L"B", 0, nullptr}, SCas{L"C", -1, L"20"}, SCas{L"C", 2, nullptr}}) {
        SCOPED_TRACE(std::to_string(c.nIndice));
        INQValeurRubrique* piR = AppelSlot<INQValeurRubrique*, const wchar_t*, const wchar_t*>(pi, 260, L"T",
                                                                                             c.pszRubrique);
        ASSERT_TRUE(piR);
        std::wstring w;
        const bool b = AppelSlot<bool, CAny*, int>(piR, 10, pAny(&w), c.nIndice);
        EXPECT_EQ(b, c.pszAttendu != nullptr);
        if (c.pszAttendu) EXPECT_EQ(w, c.pszAttendu);
        else EXPECT_EQ(AppelSlot<int>(pi, 46), CContexteDB::nERREUR_INDICE);
        AppelSlot<void>(piR, 14);
    }
    CContexteDB::SetConvertisseur(nullptr);
}

// A restore whose record is gone leaves the file where it stood: its
// current record, and the walk it was in.
TEST_F(EnregCourantDB, AFailedRestoreLeavesTheWalk) {
    const std::vector<int64_t> tabOrdre = Rowids("SELECT rowid FROM ARTICLE ORDER BY Libelle, rowid");
    ASSERT_TRUE(bLit(4));
    int64_t nQuatre = -2;
    ASSERT_TRUE((AppelSlot<bool, int64_t*, const wchar_t*>(pi(), 119, &nQuatre, L"ARTICLE")));
    uint32_t hQuatre = 0;
    ASSERT_TRUE((AppelSlot<bool, uint32_t*, const wchar_t*, const wchar_t*, unsigned>(pi(), 120, &hQuatre, L"ARTICLE",
                                                                                        nullptr, 0u)));
    ASSERT_TRUE((AppelSlot<bool, const wchar_t*, int64_t>(pi(), 128, L"ARTICLE", 4)));
    ASSERT_TRUE((AppelSlot<bool, const wchar_t*, const wchar_t*, uint64_t>(pi(), 678, L"ARTICLE", L"Libelle", 128)));
    ASSERT_EQ(nCourant(), tabOrdre[0]);
    EXPECT_FALSE((AppelSlot<bool, const wchar_t*, int64_t, int>(pi(), 118, L"ARTICLE", nQuatre, 8)));
    EXPECT_FALSE((AppelSlot<bool, const wchar_t*, uint32_t, int>(pi(), 121, L"ARTICLE", hQuatre, 4)));
    EXPECT_EQ(nCourant(), tabOrdre[0]);
    ASSERT_TRUE((AppelSlot<bool, const wchar_t*, const wchar_t*, uint64_t>(pi(), 95, L"ARTICLE", L"", 128)));
    EXPECT_EQ(nCourant(), tabOrdre[1]);
}

}  // namespace kvenregcouranttest
