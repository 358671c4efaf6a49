// The catalogue as the project's data description (IAnalyse,
// IGlobalAnalyse, IFichierGenerique, IRubriqueGenerique) and as a
// data-source description (INQDataSourceDescription, from the table
// manager's description, slots 34 and 7), every operation called by slot
// over a fixture database whose SQLite copy checks the items and keys.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/abi/IAnalyse.h"
#include "base/abi/INQDataSourceDescription.h"
#include "base/abi/ITableDesc.h"
#include "base/abi/ITableManager.h"
#include "host/db/ChargeurDB.h"
#include "host/db/moteur/AnalyseDB.h"
#include "host/db/moteur/GestionnaireTablesDB.h"
#include "host/db/moteur/tests/FixtureMoteurDB.h"

// Named: the helpers share unity batches with files that use kvdbtest.
namespace kvanalysetest {

using kvabitest::AppelSlot;

// Narrows character by character with a plain cast, so it suits ASCII names only. A null pointer
// gives the empty string, which means a check against "" accepts a null answer as well as an empty
// text.
std::string sEtroit(const wchar_t* psz) {
    std::string s;
    for (; psz && *psz; ++psz) s += static_cast<char>(*psz);
    return s;
}

// A null that carries the type const wchar_t*. The argument types of a call by slot come from what
// is passed, and a bare nullptr would bring its own type instead.
const wchar_t* const kpszNul = nullptr;

class AnalyseDB : public ::testing::Test, protected kvdbtest::CBaseEssaiDB {
protected:
    void SetUp() override {
        // Client's items take positions 0 to 4. The keys IDClient, Nom and Ville bear the name of
        // an item, while NomVille, ParSolde and TexteClient do not, and the tests below depend on
        // that difference and on the order of declaration. The macro stops SetUp when loading
        // fails fatally, since an ASSERT inside a helper returns from that helper alone.
        ASSERT_NO_FATAL_FAILURE(ChargeBase(
            "table Client\nitem IDClient 25\nitem Nom 2 30 notnull\nitem Ville 39 20\nitem Solde 41\n"
            "item Memo 16\n"
            "key IDClient unique\nkey Nom ci ai\nkey Ville desc\nkey NomVille Nom+Ville- unique\n"
            "key ParSolde Solde\nfulltext TexteClient Nom+Ville\n"
            "table Commande\nitem IDCommande 24\nitem IDClient 25\nkey IDCommande unique\nkey IDClient\n",
            {{L"Client", "IDClient,Nom,Ville,Solde\n1,Martin,Lyon,10.5\n"}, {L"Commande", "IDCommande,IDClient\n10,1\n"}}));
    }
    // GoogleTest calls TearDown even after a fatal failure in SetUp, so LibereBase can run on a
    // base that was not fully loaded.
    void TearDown() override { LibereBase(); }
    // The rows of an SQLite query, each as its columns joined by "|".
    std::vector<std::string> tabSQLite(const std::string& sSQL) {
        std::vector<std::string> r;
        // Starts null so that a query that fails to prepare skips the loop and returns no rows.
        // sqlite3_finalize accepts null.
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(m_pSQLite, sSQL.c_str(), -1, &st, nullptr), SQLITE_OK);
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            std::string s;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                // SQLite returns null here for an SQL NULL, written below as "NULL". The text is
                // copied at once because the next step or the finalize ends its life.
                const unsigned char* p = sqlite3_column_text(st, i);
                s += (i ? "|" : "") + std::string(p ? reinterpret_cast<const char*>(p) : "NULL");
            }
            r.push_back(s);
        }
        sqlite3_finalize(st);
        return r;
    }
};

// Slots of IRubriqueGenerique read into one line.
std::string sEntree(void* pi) {
    // Preset to -1 so that a slot 4 that leaves its outputs alone shows up as "digits -1.-1" in
    // the compared line.
    int nEntiers = -1, nDecimales = -1;
    AppelSlot<void>(pi, 4, &nEntiers, &nDecimales);
    std::string s = sEtroit(AppelSlot<const wchar_t*>(pi, 0)) + " type " +
                    std::to_string(AppelSlot<int>(pi, 1)) + " size " + std::to_string(AppelSlot<int>(pi, 2)) +
                    " dim " + std::to_string(AppelSlot<int>(pi, 3)) + " digits " + std::to_string(nEntiers) +
                    "." + std::to_string(nDecimales) + " key " + std::to_string(AppelSlot<int>(pi, 5)) +
                    " attr " + std::to_string(AppelSlot<uint32_t>(pi, 6));
    // A flag adds its word only when set, so an expected line without the word also checks that
    // the flag is off.
    if (AppelSlot<bool>(pi, 7)) s += " composite";
    int nComp = AppelSlot<int>(pi, 8);
    // Components are given as entry positions in the same file. NomVille, made of Nom (1) and
    // Ville (2), reads " of 1+2", and ParSolde, with the single component Solde, reads " of 3"
    // without "composite".
    for (int i = 0; i < nComp; ++i) s += (i ? "+" : " of ") + std::to_string(AppelSlot<int>(pi, 9, i));
    if (AppelSlot<int>(pi, 10)) s += " mandatory";
    if (AppelSlot<bool>(pi, 11)) s += " unavailable";
    if (AppelSlot<bool>(pi, 12)) s += " obsolete";
    if (AppelSlot<bool>(pi, 13)) s += " readonly";
    // Slot 14 is passed over because it takes an element number; FileEntriesBySlot calls it
    // directly.
    if (AppelSlot<bool>(pi, 15)) s += " fulltext";
    return s;
}

TEST_F(AnalyseDB, FileEntriesBySlot) {
    kvdb::CAnalyseDB analyse(m_pBase);
    // Slots are counted in the table of one interface. The object must be converted to that base
    // before it goes through an untyped pointer, or the numbers would index the table of another
    // base.
    IGlobalAnalyse* piGlobale = &analyse;
    // The name is matched without regard to case, and the name read back is the catalogue's
    // spelling. The description comes with one reference, given back through slot 1 at the end of
    // the test.
    void* piFichier = AppelSlot<IFichierGenerique*>(piGlobale, 0, L"CLIENT");
    ASSERT_TRUE(piFichier);
    EXPECT_EQ(sEtroit(AppelSlot<const wchar_t*>(piFichier, 2)), "Client");
    EXPECT_FALSE(AppelSlot<bool>(piFichier, 3));
    // Items, then keys of their own, then the full-text index.
    const std::vector<std::string> tabAttendu = {
        "IDClient type 25 size 8 dim 1 digits 0.0 key 1 attr 0",
        "Nom type 2 size 30 dim 1 digits 0.0 key 2 attr 3 mandatory",
        "Ville type 39 size 20 dim 1 digits 0.0 key 2 attr 8",
        "Solde type 41 size 16 dim 1 digits 0.0 key 0 attr 0",
        "Memo type 16 size 4 dim 1 digits 0.0 key 0 attr 0",
        "NomVille type 2 size 50 dim 1 digits 0.0 key 1 attr 0 composite of 1+2 readonly",
        "ParSolde type 41 size 16 dim 1 digits 0.0 key 2 attr 0 of 3 readonly",
        "TexteClient type 2 size 50 dim 1 digits 0.0 key 2 attr 3 of 1+2 readonly fulltext",
    };
    // A key named after an item has no entry of its own: it shows in the item's key field, 1 when
    // unique and 2 otherwise. That leaves 5 items, 2 named keys and 1 index, so 8 entries. The
    // sizes of composite entries add up: Nom 30 and Ville 20 give 50 for NomVille and TexteClient.
    ASSERT_EQ(AppelSlot<int>(piFichier, 4), static_cast<int>(tabAttendu.size()));
    for (size_t i = 0; i < tabAttendu.size(); ++i) {
        void* pi = AppelSlot<IRubriqueGenerique*>(piFichier, 5, static_cast<int>(i));
        ASSERT_TRUE(pi);
        EXPECT_EQ(sEntree(pi), tabAttendu[i]);
    }
    // Valid positions run from 0 to 7, so -1 and 8 are the nearest values outside and must both
    // answer null.
    EXPECT_FALSE(AppelSlot<IRubriqueGenerique*>(piFichier, 5, -1));
    EXPECT_FALSE(AppelSlot<IRubriqueGenerique*>(piFichier, 5, static_cast<int>(tabAttendu.size())));
    // By name, ignoring case, and identifiers.
    EXPECT_EQ(AppelSlot<IRubriqueGenerique*>(piFichier, 6, L"nomville"), AppelSlot<IRubriqueGenerique*>(piFichier, 5, 5));
    EXPECT_FALSE(AppelSlot<IRubriqueGenerique*>(piFichier, 6, L"Absent"));
    EXPECT_FALSE(AppelSlot<IRubriqueGenerique*>(piFichier, 6, kpszNul));
    // Slot 7 gives the position that slot 5 takes, or -1 for an unknown name.
    EXPECT_EQ(AppelSlot<int>(piFichier, 7, L"VILLE"), 2);
    EXPECT_EQ(AppelSlot<int>(piFichier, 7, L"Absent"), -1);
    // Keys by number: the catalogue's keys in order, then the index.
    std::string sCles;
    // Key numbers are not entry positions: key 3 is NomVille, whose entry is 5. Keys borne by
    // items count here too, which makes six, numbered 0 to 5.
    for (int i = 0; i < AppelSlot<int>(piFichier, 8); ++i)
        sCles += sEtroit(AppelSlot<const wchar_t*>(AppelSlot<IRubriqueGenerique*>(piFichier, 9, i), 0)) + " ";
    EXPECT_EQ(sCles, "IDClient Nom Ville NomVille ParSolde TexteClient ");
    EXPECT_FALSE(AppelSlot<IRubriqueGenerique*>(piFichier, 9, 6));
    // Full-text index by name: only an index answers.
    EXPECT_EQ(AppelSlot<IRubriqueGenerique*>(piFichier, 10, L"textecLIENT"), AppelSlot<IRubriqueGenerique*>(piFichier, 5, 7));
    EXPECT_FALSE(AppelSlot<IRubriqueGenerique*>(piFichier, 10, L"NomVille"));
    // The write restriction by element: the single element or the whole.
    void* piNom = AppelSlot<IRubriqueGenerique*>(piFichier, 5, 1);
    // Nom has dimension 1, so -1 (the whole) and 1 (its one element) are writable, and element 2,
    // past the dimension, is reported as restricted.
    EXPECT_FALSE(AppelSlot<bool>(piNom, 14, -1));
    EXPECT_FALSE(AppelSlot<bool>(piNom, 14, 1));
    EXPECT_TRUE(AppelSlot<bool>(piNom, 14, 2));
    // An item has no components, so asking for the first gives -1 rather than a position.
    EXPECT_EQ(AppelSlot<int>(piNom, 9, 0), -1);
    // Slot 1 returns the references left. Zero shows that the lookup's reference was the last, so
    // the entry pointers read above are not used after this.
    EXPECT_EQ(AppelSlot<uint32_t>(piFichier, 1), 0u);
}

// The items and keys as SQLite's own catalogue lists them for the copy.
TEST_F(AnalyseDB, ItemsAndKeysMatchSQLiteCatalogue) {
    kvdb::CAnalyseDB analyse(m_pBase);
    for (const char* pszTable : {"Client", "Commande"}) {
        std::wstring sTable(pszTable, pszTable + std::strlen(pszTable));
        void* piFichier = AppelSlot<IFichierGenerique*>(static_cast<IAnalyse*>(&analyse), 0, sTable.c_str());
        ASSERT_TRUE(piFichier);
        std::vector<std::string> tabNoms;
        for (const std::string& s : tabSQLite(std::string("SELECT name FROM pragma_table_info('") + pszTable + "')"))
            tabNoms.push_back(s);
        for (size_t i = 0; i < tabNoms.size(); ++i) {
            void* pi = AppelSlot<IRubriqueGenerique*>(piFichier, 5, static_cast<int>(i));
            ASSERT_TRUE(pi);
            EXPECT_EQ(sEtroit(AppelSlot<const wchar_t*>(pi, 0)), tabNoms[i]);
            // Holds for an item that is itself a key too: its key field is set, but it lists no
            // component.
            EXPECT_EQ(AppelSlot<int>(pi, 8), 0) << tabNoms[i];
        }
        // Each key: SQLite's index of the copy, its uniqueness and its
        // columns with their direction.
        int nIndex = 0;
        for (int k = 0; k < AppelSlot<int>(piFichier, 8); ++k) {
            void* pi = AppelSlot<IRubriqueGenerique*>(piFichier, 9, k);
            // The full-text index is left out of the comparison and of the count, as it is not
            // expected among the ordinary indexes of the copy. Client has 6 keys, of which 5 are
            // counted; Commande has 2, both counted.
            if (AppelSlot<bool>(pi, 15)) continue;
            ++nIndex;
            // Indexes of the copy are named table, underscore, key, as in "Client_NomVille".
            std::string sIndex = std::string(pszTable) + "_" + sEtroit(AppelSlot<const wchar_t*>(pi, 0));
            std::vector<std::string> tabUnique =
                tabSQLite(std::string("SELECT \"unique\" FROM pragma_index_list('") + pszTable + "') WHERE name = '" +
                          sIndex + "'");
            // Fatal, because tabUnique[0] is read next and a missing index would leave the vector
            // empty.
            ASSERT_EQ(tabUnique.size(), 1u) << sIndex;
            EXPECT_EQ(tabUnique[0], AppelSlot<int>(pi, 5) == IRubriqueGenerique::CLE_UNIQUE ? "1" : "0") << sIndex;
            std::string sNous;
            int nComp = AppelSlot<int>(pi, 8);
            // No component means that the item is the key, so its attributes tell the direction:
            // Ville gives "Ville|1". A key with an entry of its own carries no direction there,
            // even for NomVille with its descending part, so only its column names are compared,
            // as "Nom,Ville".
            if (nComp == 0) {
                sNous = sEtroit(AppelSlot<const wchar_t*>(pi, 0)) + "|" +
                        (AppelSlot<uint32_t>(pi, 6) & IRubriqueGenerique::ATTRIBUT_DESCENDANT ? "1" : "0");
            } else {
                for (int c = 0; c < nComp; ++c) {
                    void* piComp = AppelSlot<IRubriqueGenerique*>(piFichier, 5, AppelSlot<int>(pi, 9, c));
                    sNous += (c ? "," : "") + sEtroit(AppelSlot<const wchar_t*>(piComp, 0));
                }
            }
            std::string sSQLite;
            for (const std::string& s :
                 tabSQLite("SELECT name, \"desc\" FROM pragma_index_xinfo('" + sIndex + "') WHERE key = 1 ORDER BY seqno"))
                sSQLite += (sSQLite.empty() ? "" : ",") + (nComp == 0 ? s : s.substr(0, s.find('|')));
            EXPECT_EQ(sNous, sSQLite) << sIndex;
        }
        // The loop proves that each key has its index; the equal count proves the reverse, that
        // SQLite holds no index which the description fails to list.
        EXPECT_EQ(std::to_string(nIndex),
                  tabSQLite(std::string("SELECT count(*) FROM pragma_index_list('") + pszTable + "')")[0]);
        AppelSlot<uint32_t>(piFichier, 1);
    }
}

TEST_F(AnalyseDB, AnalysisLookups) {
    kvdb::CAnalyseDB analyse(m_pBase);
    IAnalyse* piAnalyse = &analyse;
    IGlobalAnalyse* piGlobale = &analyse;
    struct {
        const wchar_t* pszNom;
        bool bExiste;
        const char* pszLogique;
    } const kaCas[] = {{L"Client", true, "Client"}, {L"commande", true, "Commande"}, {L"Absent", false, ""},
                       {L"", false, ""}, {nullptr, false, ""}};
    for (const auto& c : kaCas) {
        std::string sCas = c.pszNom ? sEtroit(c.pszNom) : "(null)";
        EXPECT_EQ(AppelSlot<bool>(piAnalyse, 1, c.pszNom), c.bExiste) << sCas;
        EXPECT_EQ(AppelSlot<bool>(piGlobale, 1, c.pszNom), c.bExiste) << sCas;
        // Slot 0 is the same lookup in both interfaces, so each one is called through its own base
        // pointer.
        for (void* pi : {static_cast<void*>(piAnalyse), static_cast<void*>(piGlobale)}) {
            void* piFichier = AppelSlot<IFichierGenerique*>(pi, 0, c.pszNom);
            EXPECT_EQ(piFichier != nullptr, c.bExiste) << sCas;
            // Zero after a single release shows that the lookup handed over the sole reference and
            // that the analysis keeps none.
            if (piFichier) EXPECT_EQ(AppelSlot<uint32_t>(piFichier, 1), 0u);
        }
        // Filled beforehand so that a refused name must be seen to clear the buffer: for "Absent"
        // the slot answers false and leaves an empty text.
        wchar_t sz[IGlobalAnalyse::TAILLE_NOM] = L"garbage";
        EXPECT_EQ(AppelSlot<bool>(piGlobale, 4, c.pszNom, sz), c.bExiste) << sCas;
        EXPECT_EQ(sEtroit(sz), c.pszLogique) << sCas;
    }
    EXPECT_FALSE(AppelSlot<IEnumerationVM*>(piGlobale, 2, L"Client", L"Nom"));
    EXPECT_FALSE(AppelSlot<ICombinaisonVM*>(piGlobale, 3, L"Client", L"Nom"));
}

// A description held keeps the layout it was made with after the table is
// dropped, and lives until its last reference.
TEST_F(AnalyseDB, HeldDescriptionOutlivesTableDrop) {
    kvdb::CAnalyseDB analyse(m_pBase);
    void* piFichier = AppelSlot<IFichierGenerique*>(static_cast<IAnalyse*>(&analyse), 0, L"Commande");
    ASSERT_TRUE(piFichier);
    // Slot 0 of the description adds a reference and returns the new count, so the two releases
    // below must return 1, then 0.
    EXPECT_EQ(AppelSlot<uint32_t>(piFichier, 0), 2u);
    std::string sErr;
    ASSERT_TRUE(m_pBase->bSupprimeTable(m_pBase->Schema().nTable(L"Commande"), &sErr)) << sErr;
    // The analysis was made before the drop and yet no longer finds the table: it answers from the
    // current schema, while the description keeps its own layout.
    EXPECT_FALSE(AppelSlot<bool>(static_cast<IAnalyse*>(&analyse), 1, L"Commande"));
    EXPECT_FALSE(AppelSlot<IFichierGenerique*>(static_cast<IAnalyse*>(&analyse), 0, L"Commande"));
    EXPECT_EQ(AppelSlot<uint32_t>(piFichier, 1), 1u);
    // Both keys of Commande bear the name of an item, so the two items are the only entries. One
    // reference is still held while they are read.
    ASSERT_EQ(AppelSlot<int>(piFichier, 4), 2);
    EXPECT_EQ(sEtroit(AppelSlot<const wchar_t*>(AppelSlot<IRubriqueGenerique*>(piFichier, 5, 1), 0)), "IDClient");
    EXPECT_EQ(AppelSlot<uint32_t>(piFichier, 1), 0u);
}

// The data-source description of a table, from the table manager.
TEST_F(AnalyseDB, DataSourceDescriptionBySlot) {
    kvdb::CGestionnaireTablesDB gestionnaire(m_pBase);
    void* piDesc = AppelSlot<ITableDesc*>(static_cast<ITableManager*>(&gestionnaire), 34, L"client",
                                          static_cast<CXError*>(nullptr));
    ASSERT_TRUE(piDesc);
    void* piSource = AppelSlot<INQDataSourceDescription*>(piDesc, 7);
    ASSERT_TRUE(piSource);
    // A second call gives the same object and adds no reference for the caller, so these two calls
    // have no release to match them.
    EXPECT_EQ(AppelSlot<INQDataSourceDescription*>(piDesc, 7), piSource);
    EXPECT_EQ(sEtroit(AppelSlot<const wchar_t*>(piSource, 0)), "Client");
    // The same entries as the analysis gives, with their exclusion marks.
    kvdb::CAnalyseDB analyse(m_pBase);
    void* piFichier = AppelSlot<IFichierGenerique*>(static_cast<IAnalyse*>(&analyse), 0, L"Client");
    ASSERT_TRUE(piFichier);
    const int nRubriques = AppelSlot<int>(piSource, 1);
    ASSERT_EQ(nRubriques, AppelSlot<int>(piFichier, 4));
    const uint32_t kaExclusion[] = {0, 0, 0, 0, 0, INQDataSourceDescription::EXCLUSION_CLE,
                                    INQDataSourceDescription::EXCLUSION_CLE,
                                    INQDataSourceDescription::EXCLUSION_INDEX_TEXTE};
    // Fatal because kaExclusion has eight values and is indexed by i below.
    ASSERT_EQ(nRubriques, 8);
    for (int i = 0; i < nRubriques; ++i) {
        void* piRubrique = AppelSlot<IRubriqueGenerique*>(piFichier, 5, i);
        std::string sNom = sEtroit(AppelSlot<const wchar_t*>(piRubrique, 0));
        EXPECT_EQ(sEtroit(AppelSlot<const wchar_t*>(piSource, 2, i)), sNom);
        std::wstring sNomLarge(sNom.begin(), sNom.end());
        // The position given for a name must lead back to the entry that the name came from.
        EXPECT_EQ(AppelSlot<int>(piSource, 3, sNomLarge.c_str()), i);
        EXPECT_EQ(AppelSlot<uint32_t>(piSource, 4, i), kaExclusion[i]) << sNom;
        EXPECT_EQ(AppelSlot<int>(piSource, 5, i), AppelSlot<int>(piRubrique, 1)) << sNom;
        EXPECT_EQ(AppelSlot<int>(piSource, 6, i), AppelSlot<int>(piRubrique, 2)) << sNom;
        EXPECT_EQ(AppelSlot<int>(piSource, 7, i), 1) << sNom;
        EXPECT_EQ(AppelSlot<int>(piSource, 10, i), 0) << sNom;
        EXPECT_EQ(AppelSlot<int>(piSource, 11, i), 0) << sNom;
        EXPECT_FALSE(AppelSlot<IEnumerationVM*>(piSource, 12, i)) << sNom;
        EXPECT_FALSE(AppelSlot<ICombinaisonVM*>(piSource, 13, i)) << sNom;
    }
    EXPECT_EQ(AppelSlot<uint32_t>(piFichier, 1), 0u);
    EXPECT_EQ(AppelSlot<int>(piSource, 3, L"NOMVILLE"), 5);
    EXPECT_EQ(AppelSlot<int>(piSource, 3, L"Absent"), -1);
    EXPECT_EQ(AppelSlot<int>(piSource, 3, kpszNul), -1);
    // Nom is declared with "ci ai", the same options that give attribute 3 in the analysis;
    // IDClient has none and gives an empty text.
    EXPECT_EQ(sEtroit(AppelSlot<const wchar_t*>(piSource, 14, 1)), "CI,AI");
    EXPECT_EQ(sEtroit(AppelSlot<const wchar_t*>(piSource, 14, 0)), "");
    // Out of range.
    for (int n : {-1, nRubriques}) {
        EXPECT_EQ(sEtroit(AppelSlot<const wchar_t*>(piSource, 2, n)), "");
        EXPECT_EQ(AppelSlot<uint32_t>(piSource, 4, n), 0u);
        EXPECT_EQ(AppelSlot<int>(piSource, 5, n), 0);
        EXPECT_EQ(AppelSlot<int>(piSource, 7, n), 0);
        EXPECT_EQ(sEtroit(AppelSlot<const wchar_t*>(piSource, 14, n)), "");
    }
    // The catalogue keeps no identifier or extension and takes no option.
    EXPECT_EQ(sEtroit(AppelSlot<const wchar_t*>(piSource, 21)), "");
    EXPECT_FALSE(AppelSlot<bool>(piSource, 84, 1));
    EXPECT_EQ(sEtroit(AppelSlot<const wchar_t*>(piSource, 85)), "");
    // A reference taken keeps it past the table description's release (the
    // sanitizer build tells a use after its end or a leak).
    AppelSlot<void>(piSource, 8);
    AppelSlot<void>(piDesc, 1);
    EXPECT_EQ(sEtroit(AppelSlot<const wchar_t*>(piSource, 2, 4)), "Memo");
    AppelSlot<void>(piSource, 9);
}

}  // namespace kvanalysetest
