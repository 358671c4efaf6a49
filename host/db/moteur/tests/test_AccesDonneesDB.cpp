// The engine interfaces over the stand-in's tables, called the way the SQL
// module calls them: by raw slot index.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "base/errors/XError.h"
#include "base/abi/tests/AppelSlot.h"
#include "base/testing/TestSupport.h"
#include "base/values/Any.h"
#include "host/db/ChargeurDB.h"
#include "host/db/moteur/AccesDonneesDB.h"
#include "host/db/moteur/GestionnaireTablesDB.h"

using namespace kvdb;
using kvabitest::AppelSlot;

namespace {

// The host's services (allocator, locale) as a module has them.
class AccesDonneesDB : public CFixtureServices {
protected:
    // Loads five clients, an empty order table and one link, then opens Client. The expected
    // values of the tests below come from this schema and these rows, so a change to either must
    // be carried through them.
    void SetUp() override {
        CFixtureServices::SetUp();
        // mkdtemp replaces the X characters in place, so the template has to be a writable array
        // and not a pointer to a literal.
        char sz[] = "/tmp/kvdbmXXXXXX";
        m_sDossier = ::mkdtemp(sz);
        SChargement ch;
        ch.sDossier = m_sDossier + "/base";
        ch.sSchema =
            "table Client\nitem IDClient 25\nitem Nom 2 30\nitem Ville 39 20 default=Paris\nitem Solde 17\n"
            "key IDClient unique\nkey Nom ci ai\nkey VilleNom Ville+Nom-\n"
            "fulltext Texte Nom+Ville\n"
            "table Commande\nitem IDCommande 24\nitem IDClient 25\nkey IDCommande unique\nkey IDClient\n"
            "link Commande.IDClient Client.IDClient 0 n 1 1\n";
        // The rows are chosen for their edge cases: 1 and 4 have the same name but for case, 2
        // starts with an accented letter, 3 has no city and 5 has no balance.
        ch.mapCSV[L"Client"] =
            "IDClient,Nom,Ville,Solde\n1,Martin,Lyon,10.50\n2,\xC3\xA9mile,Paris,-3\n3,Durand,,0\n4,MARTIN,Lyon,7.25\n"
            "5,Zo\xC3\xA9,Nice,\n";
        std::string sErr;
        m_pBase = pCharge(ch, &sErr);
        ASSERT_TRUE(m_pBase) << sErr;
        m_pAcces = CAccesDonneesDB::pOuvre(m_pBase, L"Client", &sErr);
        ASSERT_TRUE(m_pAcces) << sErr;
    }
    // Runs even when SetUp stopped on a failed assertion, hence the test on m_pAcces. The access
    // goes before the base it reads, and the folder goes last. A count other than 0 means that a
    // test left a reference on the access.
    void TearDown() override {
        if (m_pAcces) EXPECT_EQ(AppelSlot<uint32_t>(m_pAcces, 2), 0u);  // dwRelease frees it
        m_pBase.reset();
        std::filesystem::remove_all(m_sDossier);
        CFixtureServices::TearDown();
    }
    // The IDClient values of a walk through slots 38/39 then 40/41.
    std::vector<int64_t> tabParcours(const wchar_t* pszCle, bool bArriere = false) {
        std::vector<int64_t> r;
        // The item is fetched once and read on each turn: its value follows the current record of
        // the access.
        IItemData* pi = AppelSlot<IItemData*>(m_pAcces, 3, L"IDClient");
        AppelSlot<void>(m_pAcces, bArriere ? 39 : 38, pszCle, 0u);
        // Slot 44 tells that the walk has run off the rows, in either direction. It is tested
        // before the first read, so an empty table gives an empty list.
        while (!AppelSlot<bool>(m_pAcces, 44)) {
            CAny v;
            EXPECT_TRUE(AppelSlot<bool>(pi, 10, &v, -1, 0u));
            int64_t n = 0;
            v.nGetINT_64(&n);
            r.push_back(n);
            AppelSlot<void>(m_pAcces, bArriere ? 41 : 40, pszCle, 0L, 0u);
        }
        return r;
    }
    // Copies the value with its explicit size, so zero bytes inside a key form are kept.
    // std::string compares its bytes as unsigned, which gives the order that the key form
    // comparisons rely on.
    static std::string sOctets(const CAny& a) {
        const void* p = nullptr;
        TAILLEANY n = 0;
        a.nGetDataAdr(&p);
        a.nGetDataSize(&n);
        return std::string(static_cast<const char*>(p), static_cast<size_t>(n));
    }

    std::string m_sDossier;
    std::shared_ptr<CBase> m_pBase;
    CAccesDonneesDB* m_pAcces = nullptr;
};

}  // namespace

TEST_F(AccesDonneesDB, ReadsInKeyOrderAndSearchesThroughItsSlots) {
    EXPECT_STREQ(AppelSlot<const wchar_t*>(m_pAcces, 16), L"Client");
    EXPECT_EQ(AppelSlot<int64_t>(m_pAcces, 19, 1u, 0u), 5);
    EXPECT_EQ(AppelSlot<int64_t>(m_pAcces, 19, 8u, 0u), 5);
    // With case and accents folded, the names run Durand, émile, Martin, MARTIN, Zoé. The two
    // equal names stay in record order, 1 then 4, and the backward walk below reverses them too.
    EXPECT_EQ(tabParcours(L"Nom"), (std::vector<int64_t>{3, 2, 1, 4, 5}));
    EXPECT_EQ(tabParcours(L"Nom", true), (std::vector<int64_t>{5, 4, 1, 2, 3}));
    // The NULL city comes first, then Lyon, Nice and Paris. Within Lyon the name runs downwards
    // and this key does not fold case, so Martin (1) precedes MARTIN (4), lower case letters
    // having the higher codes.
    EXPECT_EQ(tabParcours(L"VilleNom"), (std::vector<int64_t>{3, 1, 4, 5, 2}));
    // The parse key of slot 13, descending with order 1011; then sequential.
    AppelSlot<void>(m_pAcces, 13, L"Nom", static_cast<_eHORDER>(1011));
    EXPECT_STREQ(AppelSlot<const wchar_t*>(m_pAcces, 15), L"Nom");
    // A null key name means the parse key together with its direction: slot 38 asks for the first
    // record, and in descending order that is client 5.
    EXPECT_EQ(tabParcours(nullptr), (std::vector<int64_t>{5, 4, 1, 2, 3}));
    AppelSlot<void>(m_pAcces, 84);
    // After slot 84 a null key name walks the records in the order they were loaded.
    EXPECT_EQ(tabParcours(nullptr), (std::vector<int64_t>{1, 2, 3, 4, 5}));

    // Search: exact then generic (option 1), found and not found.
    CAny v;
    // Lower case finds Martin because the key Nom folds case. MAR below is only the start of a
    // name, so the exact search misses it and the generic one finds it.
    v.SetPSTRX(L"martin");
    AppelSlot<void>(m_pAcces, 42, L"Nom", static_cast<const CAny*>(&v), 0u);
    EXPECT_TRUE(AppelSlot<bool>(m_pAcces, 45));
    v.SetPSTRX(L"MAR");
    AppelSlot<void>(m_pAcces, 42, L"Nom", static_cast<const CAny*>(&v), 0u);
    EXPECT_FALSE(AppelSlot<bool>(m_pAcces, 45));
    AppelSlot<void>(m_pAcces, 42, L"Nom", static_cast<const CAny*>(&v), 1u);
    EXPECT_TRUE(AppelSlot<bool>(m_pAcces, 45));
    // Reads by number and record states.
    CXError e(nullptr);
    EXPECT_TRUE(AppelSlot<bool>(m_pAcces, 61, 2L, 0u, &e));
    // Item names are matched without regard to case. The pointer remains usable after the access
    // moves to another record, and is used again below for record 3.
    IItemData* piVille = AppelSlot<IItemData*>(m_pAcces, 3, L"ville");
    CAny ville;
    ASSERT_TRUE(AppelSlot<bool>(piVille, 10, &ville, -1, 0u));
    const wchar_t* psz = nullptr;
    ASSERT_EQ(ville.nGetPCWSTR(&psz), 0);
    EXPECT_STREQ(psz, L"Paris");
    // There are five records, so 99 cannot be read. The call returns false without throwing, and
    // slot 83 likewise answers 0 for that number.
    EXPECT_FALSE(AppelSlot<bool>(m_pAcces, 61, 99L, 0u, &e));
    EXPECT_EQ(AppelSlot<int>(m_pAcces, 83, 1L, 0u, &e), 1);
    EXPECT_EQ(AppelSlot<int>(m_pAcces, 83, 99L, 0u, &e), 0);
    // A NULL value and a default.
    EXPECT_TRUE(AppelSlot<bool>(m_pAcces, 61, 3L, 0u, &e));
    ASSERT_TRUE(AppelSlot<bool>(piVille, 10, &ville, -1, 0u));
    EXPECT_TRUE(ville.bIsNullBD());
    // The default declared for Ville did not fill the empty field of record 3, which was read as
    // NULL just above. It is obtained only by asking the item for it through slot 6.
    CAny defaut;
    AppelSlot<void>(piVille, 6, &defaut);
    ASSERT_EQ(defaut.nGetPCWSTR(&psz), 0);
    EXPECT_STREQ(psz, L"Paris");
}

TEST_F(AccesDonneesDB, DescriptionsKeysAndLinks) {
    ITableDesc* piDesc = AppelSlot<ITableDesc*>(m_pAcces, 9);
    ASSERT_TRUE(piDesc);
    // The three keys are counted; the full-text index declared in the same schema is not.
    EXPECT_EQ(AppelSlot<int>(piDesc, 5), 3);
    // One row for each key of Client, in schema order. The 0x1000 bit is common to the three;
    // IDClient adds 0x4000 as a unique key, and Nom adds 0x80 and 0x40 for its case and accent
    // folding. The last field is the word of the second component, where 0x400 goes with the
    // descending Nom of VilleNom.
    struct SCas {
        int nCle;
        const wchar_t* pszNom;
        bool bComposee;
        int nComposantes;
        uint32_t dwFlags;
        uint32_t dwFlagsComposante1;
    };
    for (const SCas& c : {SCas{0, L"IDClient", false, 1, 0x5000, 0}, SCas{1, L"Nom", false, 1, 0x10C0, 0},
                          SCas{2, L"VilleNom", true, 2, 0x1000, 0x400}}) {
        IItem* pi = AppelSlot<IItem*>(piDesc, 3, c.nCle);
        ASSERT_TRUE(pi) << c.nCle;
        EXPECT_STREQ(AppelSlot<const wchar_t*>(pi, 7), c.pszNom);
        EXPECT_EQ(AppelSlot<bool>(pi, 9), c.bComposee);
        EXPECT_EQ(AppelSlot<int>(pi, 5), c.nComposantes);
        EXPECT_EQ(AppelSlot<uint32_t>(pi, 10), c.dwFlags);
        // Component indexes start at 0, so 1 is the second one and is asked for only when the key
        // has it.
        if (c.nComposantes > 1) EXPECT_EQ(AppelSlot<uint32_t>(pi, 11, 1), c.dwFlagsComposante1);
    }
    IItem* piNom = AppelSlot<IItem*>(piDesc, 2, L"NOM");
    ASSERT_TRUE(piNom);
    EXPECT_EQ(AppelSlot<int>(piNom, 2), 2);
    EXPECT_EQ(AppelSlot<int>(piNom, 14), 18);
    EXPECT_STREQ(AppelSlot<const wchar_t*>(piNom, 18), L"CI,AI");
    INAItemDescription* piTaille = AppelSlot<INAItemDescription*>(piNom, 13);
    EXPECT_EQ(AppelSlot<int>(piTaille, 10, -1), 30);
    EXPECT_FALSE(AppelSlot<IItem*>(piDesc, 2, L"Absent"));
    INQDatabaseDesc* piBase = AppelSlot<INQDatabaseDesc*>(piDesc, 8);
    EXPECT_FALSE(AppelSlot<bool>(piBase, 69));
    // Gives back the reference taken through slot 9. This comes last because the items and the
    // base description used above were obtained from it.
    AppelSlot<void>(piDesc, 1);

    // Statistics: counts, duplicates, ranges (ESTATEQ 0 takes a bound in).
    EXPECT_EQ(AppelSlot<int64_t>(m_pAcces, 20, L"Nom"), 5);
    // Martin and MARTIN fold to the same key value, so one of the five entries is a duplicate.
    EXPECT_EQ(AppelSlot<int64_t>(m_pAcces, 21, L"Nom"), 1);
    // Solde is an item but not a key, and the count answers -1 rather than 0, which would mean an
    // empty key.
    EXPECT_EQ(AppelSlot<int64_t>(m_pAcces, 20, L"Solde"), -1);
    CAny a, b;
    int64_t n2 = 2, n4 = 4;
    a.__SetType(ANYTYPE_KLI8);
    a.SetValue(&n2);
    b.__SetType(ANYTYPE_KLI8);
    b.SetValue(&n4);
    using EQ = IDataAccess::ESTATEQ;
    using INC = IDataAccess::ESTATINC;
    // From 2 to 4 with both bounds taken in gives clients 2, 3 and 4. The next call leaves the
    // lower bound out and gives 2.
    EXPECT_EQ(AppelSlot<int64_t>(m_pAcces, 18, L"IDClient", (const CAny*)&a, EQ(0), (const CAny*)&b, EQ(0), INC(0), 0, 0), 3);
    EXPECT_EQ(AppelSlot<int64_t>(m_pAcces, 18, L"IDClient", (const CAny*)&a, EQ(1), (const CAny*)&b, EQ(0), INC(0), 0, 0), 2);
    // Slot 72 takes the key by number, here 0 for IDClient. A null lower bound leaves that side
    // open and the upper bound 4 is left out, so clients 1, 2 and 3 are counted.
    EXPECT_EQ(AppelSlot<int64_t>(m_pAcces, 72, 0u, (const CAny*)nullptr, EQ(0), (const CAny*)&b, EQ(1), INC(0), 0, 0), 3);
    // An equality (one value as both bounds, taken in) counts as the range
    // between two copies of it: present, absent, out of the table, between
    // two integers.
    for (const auto& [d, n] : {std::pair{2.0, 1}, std::pair{5.0, 1}, std::pair{99.0, 0}, std::pair{-1.0, 0},
                               std::pair{2.5, 0}}) {
        // Whole numbers are set as integers and others as reals, so 2.5 reaches the integer key as
        // a real and must match nothing rather than be cut to 2. The init capture is there because
        // C++17 does not let a lambda capture a structured binding directly.
        const auto Pose = [d = d](CAny* p) {
            const int64_t i = static_cast<int64_t>(d);
            p->__SetType(d == static_cast<double>(i) ? ANYTYPE_KLI8 : ANYTYPE_KLR8);
            if (d == static_cast<double>(i)) p->SetValue(&i);
            else p->SetValue(&d);
        };
        CAny e, e2;
        Pose(&e);
        Pose(&e2);
        // The lower bound is e in both calls. Passing e again gives the same address twice,
        // passing e2 gives an equal value at another address, and the two counts must agree.
        const auto nCompte = [&](const CAny* pMax) {
            return AppelSlot<int64_t>(m_pAcces, 18, L"IDClient", (const CAny*)&e, EQ(0), pMax, EQ(0), INC(0), 0, 0);
        };
        EXPECT_EQ(nCompte(&e), n) << d;
        EXPECT_EQ(nCompte(&e2), n) << d;
    }

    // Key forms: mode 1 bounds every longer text with the prefix.
    IItemData* piCle = AppelSlot<IItemData*>(m_pAcces, 58, 1u);
    ASSERT_TRUE(piCle);
    // Slot 3: the key type word (unique 0x4000 or duplicates 0x2000,
    // ascending 0x800, folding bits 1 case 2 accents with the flags 0x80
    // 0x40); a plain key has no folding bit, an item that is no key 0.
    EXPECT_EQ(AppelSlot<int>(piCle, 3), 0x28C3);
    // IDClient is 0x4000 + 0x800. Nom is 0x2000 + 0x800 + 0x80 + 0x40 + 2 + 1, which makes 0x28C3.
    // Ville gives 0 because it is only a component of VilleNom and has no key of its own.
    for (const auto& [pszItem, nType] : {std::pair{L"IDClient", 0x4800}, std::pair{L"Nom", 0x28C3},
                                         std::pair{L"Ville", 0}, std::pair{L"Solde", 0}}) {
        IItemData* piItem = AppelSlot<IItemData*>(m_pAcces, 3, pszItem);
        ASSERT_TRUE(piItem) << pszItem;
        EXPECT_EQ(AppelSlot<int>(piItem, 3), nType) << pszItem;
    }
    IItemData* piComposee = AppelSlot<IItemData*>(m_pAcces, 58, 2u);
    ASSERT_TRUE(piComposee);
    // The ascending bit is set for the composed key although its second component descends: that
    // direction is in the component flags checked earlier.
    EXPECT_EQ(AppelSlot<int>(piComposee, 3), 0x2800);
    std::string sErrCmd;
    CAccesDonneesDB* piCmd = CAccesDonneesDB::pOuvre(m_pBase, L"Commande", &sErrCmd);
    ASSERT_TRUE(piCmd) << sErrCmd;
    // The same item name gives another word here, since IDClient is unique in Client but allows
    // duplicates in Commande.
    EXPECT_EQ(AppelSlot<int>(AppelSlot<IItemData*>(piCmd, 3, L"IDClient"), 3), 0x2800);
    AppelSlot<uint32_t>(piCmd, 2);
    CAny v, fPrefixe, fMax, fMartin;
    v.SetPSTRX(L"mar");
    AppelSlot<void>(piCle, 2, &fPrefixe, (const CAny*)&v, 0u);
    AppelSlot<void>(piCle, 2, &fMax, (const CAny*)&v, 1u);
    v.SetPSTRX(L"Martin");
    AppelSlot<void>(piCle, 2, &fMartin, (const CAny*)&v, 0u);
    // The two forms of "mar" enclose the form of "Martin", which is what lets a prefix search run
    // as a range between them. All of them pass through the folding key Nom, so the difference in
    // case does not matter.
    EXPECT_LT(sOctets(fPrefixe), sOctets(fMartin));
    EXPECT_LT(sOctets(fMartin), sOctets(fMax));
    ILocale* piColl = AppelSlot<ILocale*>(piCle, 16);
    EXPECT_EQ(AppelSlot<int>(piColl, 0, L"\u00C9mile", L"emile"), 0);
    // The arrays have no terminator, so slot 8 is given their lengths. Raw codes would put 'a'
    // after 'A' and give a positive result; -1 shows that case is folded first and that b against
    // C decides.
    const uint16_t w1[] = {'a', 'b'}, w2[] = {'A', 'C'};
    EXPECT_EQ(AppelSlot<int>(piColl, 8, w1, 2u, w2, 2u), -1);

    // The link of the order table, from its side.
    std::string sErr;
    CAccesDonneesDB* piCommandes = CAccesDonneesDB::pOuvre(m_pBase, L"Commande", &sErr);
    ILinkE::eSIDE eCote{};
    ILink* piLien = AppelSlot<ILink*>(piCommandes, 12, &eCote, L"IDClient", L"Client", L"IDClient");
    ASSERT_TRUE(piLien);
    // The variable started at 0, so the 1 was written by the call: it tells on which side of the
    // link this access stands.
    EXPECT_EQ(static_cast<int>(eCote), 1);
    EXPECT_STREQ(AppelSlot<const wchar_t*>(piLien, 1), L"Commande");
    // The four values follow the end of the link line in the schema, "0 n 1 1", with n read as -1.
    EXPECT_EQ(AppelSlot<int>(piLien, 4), 0);
    EXPECT_EQ(AppelSlot<int>(piLien, 5), -1);
    EXPECT_EQ(AppelSlot<int>(piLien, 6), 1);
    EXPECT_EQ(AppelSlot<int>(piLien, 7), 1);
    AppelSlot<void>(piLien, 0);
    // The link is declared on IDClient, so asking for it from IDCommande gives null.
    EXPECT_FALSE(AppelSlot<ILink*>(piCommandes, 12, &eCote, L"IDCommande", L"Client", L"IDClient"));
    EXPECT_EQ(AppelSlot<uint32_t>(piCommandes, 2), 0u);
}

// Two ways of refusing are checked. The slots called here without a return value throw CXError;
// those that return a bool or a pointer answer false or null. A caller must handle both.
TEST_F(AccesDonneesDB, RefusalsAreErrorsNotCrashes) {
    EXPECT_THROW(AppelSlot<void>(m_pAcces, 38, L"Absente", 0u), CXError);
    EXPECT_THROW(AppelSlot<void>(m_pAcces, 13, L"Absente", static_cast<_eHORDER>(1010)), CXError);
    EXPECT_THROW(AppelSlot<void>(m_pAcces, 26, 0UL, (CDistinctRecordHash*)nullptr, (CInfoPathReplication*)nullptr), CXError);
    CAny v;
    // The key is an integer, so a text that cannot be converted to a number is refused by an error
    // and not treated as a value that was not found.
    v.SetPSTRX(L"pas un nombre");
    EXPECT_THROW(AppelSlot<void>(m_pAcces, 42, L"IDClient", (const CAny*)&v, 0u), CXError);
    CXError e(nullptr);
    EXPECT_FALSE(AppelSlot<bool>(m_pAcces, 63, (IRecord*)nullptr, 0u, &e));
    EXPECT_FALSE(AppelSlot<bool>(m_pAcces, 60, L"Absente", static_cast<CTableE::ePARSEDIRECTION>(0), 0L, 0u, &e));
    EXPECT_FALSE(AppelSlot<IItemData*>(m_pAcces, 3, L"Absente"));
    EXPECT_FALSE(AppelSlot<IItemData*>(m_pAcces, 58, 9u));
    std::string sErr;
    // The name is one character longer than the 256 that fit, with a terminator, in the name
    // buffer used further down. The opening returns null.
    EXPECT_FALSE(CAccesDonneesDB::pOuvre(m_pBase, std::wstring(257, L'T'), &sErr));
    // A copy for a context copy reads on its own.
    IDataAccess* piCopie = static_cast<IDataAccess*>(AppelSlot<IDataAccessSqlOp*>(m_pAcces, 6, (CHashTableBounce*)nullptr,
                                                                               (ICopyContextInfo*)nullptr, 0u));
    AppelSlot<void>(piCopie, 38, L"IDClient", 0u);
    // The copy now stands on a record while the original, which was not positioned, still reports
    // that it is outside: each has its own position.
    EXPECT_FALSE(AppelSlot<bool>(piCopie, 44));
    EXPECT_TRUE(AppelSlot<bool>(m_pAcces, 44));
    // The copy has its own count, so releasing it once frees it and leaves m_pAcces for TearDown.
    EXPECT_EQ(AppelSlot<uint32_t>(piCopie, 2), 0u);
}

TEST_F(AccesDonneesDB, TableManagerOpensDescribesAndLinks) {
    CGestionnaireTablesDB gestionnaire(m_pBase);
    ITableManager* pi = &gestionnaire;
    CXError e(nullptr);
    // The table is found without regard to case, and slot 16 then gives the name as the schema
    // spells it, not as it was asked for.
    IDataAccess* piAcces = AppelSlot<IDataAccess*>(pi, 2, L"commande", (const CTableauView*)nullptr, 0, 0, 0, 0, 0, &e);
    ASSERT_TRUE(piAcces);
    EXPECT_STREQ(AppelSlot<const wchar_t*>(piAcces, 16), L"Commande");
    // The count falls to 0 at the first release, so the manager keeps no reference on an access it
    // has opened.
    EXPECT_EQ(AppelSlot<uint32_t>(piAcces, 2), 0u);
    EXPECT_FALSE(AppelSlot<IDataAccess*>(pi, 2, L"Absente", (const CTableauView*)nullptr, 0, 0, 0, 0, 0, &e));
    EXPECT_FALSE(AppelSlot<IDataAccess*>(pi, 2, std::wstring(257, L'T').c_str(), (const CTableauView*)nullptr, 0, 0, 0, 0, 0, &e));
    EXPECT_EQ(AppelSlot<int>(pi, 9, L"CLIENT"), 1);
    EXPECT_EQ(AppelSlot<int>(pi, 9, L"Absente"), 0);
    EXPECT_FALSE(AppelSlot<bool>(pi, 15, L"Client"));
    // The schema declares this link from Commande, and it is found here with Client named first,
    // so the order of the two sides does not matter.
    ILink* piLien = AppelSlot<ILink*>(pi, 17, L"Client", L"IDClient", L"Commande", L"IDClient");
    ASSERT_TRUE(piLien);
    EXPECT_STREQ(AppelSlot<const wchar_t*>(piLien, 2), L"IDClient");
    AppelSlot<void>(piLien, 0);
    EXPECT_FALSE(AppelSlot<ILink*>(pi, 17, L"Client", L"Nom", L"Commande", L"IDClient"));
    wchar_t sz[257];
    AppelSlot<void>(pi, 27, L"client", sz);
    EXPECT_STREQ(sz, L"Client");
    EXPECT_STREQ(AppelSlot<const wchar_t*>(pi, 24, L"COMMANDE"), L"Commande");
    ITableDesc* piDesc = AppelSlot<ITableDesc*>(pi, 34, L"Client", &e);
    ASSERT_TRUE(piDesc);
    EXPECT_EQ(AppelSlot<int>(piDesc, 5), 3);
    AppelSlot<void>(piDesc, 1);
    EXPECT_FALSE(AppelSlot<ITableDesc*>(pi, 34, L"Absente", &e));
    // Slot 18 begins a transaction (EcritureRequeteDB tests them); a
    // second one of the same connection is refused.
    EXPECT_TRUE(AppelSlot<bool>(pi, 18, 0, &e));
    EXPECT_FALSE(AppelSlot<bool>(pi, 18, 0, &e));
    EXPECT_TRUE(AppelSlot<bool>(pi, 20, 0, &e));
    // The slot returns the address of the context inside the manager, which is neither a copy nor
    // something to release.
    EXPECT_EQ(AppelSlot<INQContextExtended*>(pi, 14), static_cast<INQContextExtended*>(&gestionnaire.Contexte()));
    ITableManager* piCopie = AppelSlot<ITableManager*>(pi, 12, (CHashTableBounce*)nullptr, (ICopyContextInfo*)nullptr, 0u);
    EXPECT_EQ(AppelSlot<int>(piCopie, 9, L"Commande"), 1);
    // The caller owns the copied manager and deletes it through its concrete class, unlike an
    // access, which frees itself when its count reaches 0.
    delete static_cast<CGestionnaireTablesDB*>(piCopie);
}

// A table manager makes a table's description once and hands it to every
// caller and to the accesses it opens; a description held outlives the
// manager and its accesses, and a new layout of the table is described anew
// while the old description, still held, keeps the old one.
TEST_F(AccesDonneesDB, DescriptionsSharedAcrossStatementsAndLayouts) {
    CXError e(nullptr);
    // Declared outside the block so that it survives the manager destroyed at the closing brace.
    ITableDesc* piGarde = nullptr;
    {
        CGestionnaireTablesDB gestionnaire(m_pBase);
        ITableManager* pi = &gestionnaire;
        ITableDesc* pi1 = AppelSlot<ITableDesc*>(pi, 34, L"Client", &e);
        ITableDesc* pi2 = AppelSlot<ITableDesc*>(pi, 34, L"CLIENT", &e);
        ASSERT_TRUE(pi1);
        // The same pointer comes back whatever the case of the name. Each call still took a
        // reference, as did slot 9 of the access, so three releases follow for one object.
        EXPECT_EQ(pi1, pi2);
        IDataAccess* piAcces = AppelSlot<IDataAccess*>(pi, 2, L"Client", (const CTableauView*)nullptr, 0, 0, 0, 0, 0, &e);
        ASSERT_TRUE(piAcces);
        ITableDesc* piDeLAcces = AppelSlot<ITableDesc*>(piAcces, 9);
        EXPECT_EQ(piDeLAcces, pi1);
        // The access's items are the description's.
        IItemData* piNom = AppelSlot<IItemData*>(piAcces, 3, L"Nom");
        ASSERT_TRUE(piNom);
        EXPECT_EQ(AppelSlot<IItem*>(piNom, 0), AppelSlot<IItem*>(pi1, 2, L"nom"));
        // A composed key can be fetched by name like an item, and it leads to the same object as
        // key number 2 of the description.
        EXPECT_EQ(AppelSlot<IItem*>(AppelSlot<IItemData*>(piAcces, 3, L"VilleNom"), 0), AppelSlot<IItem*>(pi1, 3, 2));
        AppelSlot<void>(piDeLAcces, 1);
        AppelSlot<void>(pi2, 1);
        AppelSlot<void>(pi1, 1);
        EXPECT_EQ(AppelSlot<uint32_t>(piAcces, 2), 0u);
        // Taken again once the other references have been returned; this is the one kept past the
        // end of the manager.
        piGarde = AppelSlot<ITableDesc*>(pi, 34, L"Client", &e);
        ASSERT_TRUE(piGarde);
    }
    // The manager and its access are gone; the description held answers.
    EXPECT_EQ(AppelSlot<int>(piGarde, 5), 3);
    EXPECT_STREQ(AppelSlot<const wchar_t*>(AppelSlot<IItem*>(piGarde, 2, L"solde"), 7), L"Solde");

    CGestionnaireTablesDB gestionnaire(m_pBase);
    ITableManager* pi = &gestionnaire;
    ITableDesc* piAvant = AppelSlot<ITableDesc*>(pi, 34, L"Client", &e);
    ASSERT_TRUE(piAvant);
    // A new layout without the key on Ville and Nom, and with one item more.
    SSchema s;
    std::string sErr;
    ASSERT_TRUE(bAnalyseSchema("table Client\nitem IDClient 25\nitem Nom 2 30\nitem Ville 39 20\nitem Solde 17\n"
                               "item Note 2 10\nkey IDClient unique\nkey Nom ci ai\n",
                               &s, &sErr))
        << sErr;
    // The list has one entry for each item of the new layout, giving its index in the old one: the
    // first four keep their places, and Note, which had none, gets -1.
    ASSERT_TRUE(m_pBase->bModifieTable(m_pBase->Schema().nTable(L"Client"), std::move(s.tabTables[0]), {0, 1, 2, 3, -1},
                                       &sErr))
        << sErr;
    ITableDesc* piApres = AppelSlot<ITableDesc*>(pi, 34, L"Client", &e);
    ASSERT_TRUE(piApres);
    // The same manager answered both calls, so it noticed the new layout and did not hand out the
    // description it had already made. The old one keeps its three keys and does not know Note.
    EXPECT_NE(piApres, piAvant);
    EXPECT_EQ(AppelSlot<int>(piApres, 5), 2);
    EXPECT_TRUE(AppelSlot<IItem*>(piApres, 2, L"Note"));
    EXPECT_EQ(AppelSlot<int>(piAvant, 5), 3);
    EXPECT_FALSE(AppelSlot<IItem*>(piAvant, 2, L"Note"));
    // Three descriptions are held at this point, one of them from the manager that no longer
    // exists, and each is given back once.
    for (ITableDesc* p : {piAvant, piApres, piGarde}) AppelSlot<void>(p, 1);
}

TEST_F(AccesDonneesDB, FullTextSearchRelevanceOfTheCurrentRecord) {
    IOpFullText* pi = AppelSlot<IOpFullText*>(m_pAcces, 5, L"Client", L"texte", L"martin lyon", 1);
    ASSERT_TRUE(pi);
    EXPECT_STREQ(AppelSlot<const wchar_t*>(pi, 3), L"Texte");
    CXError e(nullptr);
    // Relevance is computed for the record the access stands on, so moving the access is enough
    // and the search is not opened again. Record 4, MARTIN in Lyon, contains both words and scores
    // 2; record 2, émile in Paris, contains neither and scores 0.
    ASSERT_TRUE(AppelSlot<bool>(m_pAcces, 61, 4L, 0u, &e));
    EXPECT_EQ(AppelSlot<double>(pi, 0), 2.0);
    ASSERT_TRUE(AppelSlot<bool>(m_pAcces, 61, 2L, 0u, &e));
    EXPECT_EQ(AppelSlot<double>(pi, 0), 0.0);
    EXPECT_FALSE(AppelSlot<IOpFullText*>(m_pAcces, 5, L"Client", L"Absent", L"x", 0));
    // The search keeps the access alive until it is released.
    AppelSlot<void>(pi, 2);
    // Two releases, one for the reference received at opening and one for the reference added
    // through slot 2. TearDown then finds the count of the access at 0 only if the search has let
    // go of it.
    AppelSlot<void>(pi, 1);
    AppelSlot<void>(pi, 1);
}
