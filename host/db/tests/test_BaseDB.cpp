// The stored database: loading fixtures, reading by key and in order,
// searches, positions, counts and statistics, locks, crash safety and the
// errors of damaged input.
#include <gtest/gtest.h>
#include <lmdb.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>
#include <atomic>

#include "base/testing/PeerTool.h"
#include "host/db/AccesTable.h"
#include "host/db/ChargeurDB.h"
#include "host/db/FormeCle.h"
#include "host/db/tests/ClientsDB.h"
#include "host/db/tests/DossierDB.h"

using namespace kvdb;
using namespace kvdbtest;

// The sub-databases' order is LMDB's default one, which the files keep: the
// bytes as unsigned, then the shorter first. std::string compares the same
// way (char_traits<char> orders as unsigned char).
TEST(BaseDB, KeyOrderIsTheDefaultByteOrder) {
    const auto nSigne = [](const std::string& a, const std::string& b) {
        MDB_val x{a.size(), const_cast<char*>(a.data())}, y{b.size(), const_cast<char*>(b.data())};
        const int n = kvdb::nCompareOctets(&x, &y);
        return n < 0 ? -1 : n > 0 ? 1 : 0;
    };
    const auto nAttendu = [](const std::string& a, const std::string& b) {
        const int n = a.compare(b);
        return n < 0 ? -1 : n > 0 ? 1 : 0;
    };
    const std::string s8 = kvdb::sNumero(0x0102030405060708ULL);
    const std::vector<std::pair<std::string, std::string>> tabCas = {
        {"", ""}, {"", std::string(1, '\0')}, {"a", "b"}, {"\x7f", "\x80"}, {"\xff", "\x01"},
        {s8, s8}, {s8, kvdb::sNumero(0x0102030405060709ULL)}, {kvdb::sNumero(1ULL << 56), kvdb::sNumero(255)},
        {s8, s8 + '\0'}, {s8 + "\x80", s8 + "\x7f"}, {std::string(16, 'x') + "y", std::string(16, 'x') + "z"},
        {std::string(17, 'x'), std::string(16, 'x')}, {"abcdefgh\x90", "abcdefgh\x10zzzzzzzz"},
    };
    for (const auto& [a, b] : tabCas) {
        EXPECT_EQ(nSigne(a, b), nAttendu(a, b)) << testing::PrintToString(a) << " " << testing::PrintToString(b);
        EXPECT_EQ(nSigne(b, a), nAttendu(b, a)) << testing::PrintToString(b) << " " << testing::PrintToString(a);
    }
    // Random values of 0 to 20 bytes over few byte values, so that long
    // common prefixes come up.
    std::mt19937 alea(7);
    const auto sAlea = [&] {
        std::string s(alea() % 21, '\0');
        for (char& c : s) c = static_cast<char>("\x00\x01\x7f\x80\xff"[alea() % 5]);
        return s;
    };
    for (int i = 0; i < 20000; ++i) {
        const std::string a = sAlea(), b = sAlea();
        ASSERT_EQ(nSigne(a, b), nAttendu(a, b)) << testing::PrintToString(a) << " " << testing::PrintToString(b);
    }
}

// The same order on the key forms the files hold: accented texts (8-bit
// and wide, folded or not), NULLs and negative numbers, ascending and
// descending, through the comparator and the walks' inline comparison alike.
TEST(BaseDB, KeyFormsKeepTheDefaultByteOrder) {
    struct SComp {
        int nType;
        uint32_t dwPliage;
        std::vector<SValeur> tabValeurs;
    };
    const auto T8 = [](const wchar_t* w) { return SValeur::Texte(EGenre::Texte8, w); };
    const auto TW = [](const wchar_t* w) { return SValeur::Texte(EGenre::TexteW, w); };
    const std::vector<const wchar_t*> tabTextes = {L"", L"a", L"A", L"\u00e9t\u00e9", L"Ete", L"\u00c9t\u00e9",
                                                   L"\u0153uvre", L"z", L"\u20ac 5", L"abcdefgh\u00e0", L"abcdefgh"};
    std::vector<SComp> tabComps = {{25, 0, {SValeur::Null(), SValeur::Entier(-9223372036854775807LL - 1),
                                            SValeur::Entier(-1), SValeur::Entier(0), SValeur::Entier(7)}},
                                   {7, 0, {SValeur::Null(), SValeur::Reel(-1e300), SValeur::Reel(-0.5),
                                           SValeur::Reel(0), SValeur::Reel(2.25)}}};
    for (uint32_t dwPliage : {0u, 1u}) {
        SComp c8{2, dwPliage, {SValeur::Null()}}, cW{39, dwPliage, {SValeur::Null()}};
        for (const wchar_t* w : tabTextes) {
            c8.tabValeurs.push_back(T8(w));
            cW.tabValeurs.push_back(TW(w));
        }
        tabComps.push_back(c8);
        tabComps.push_back(cW);
    }
    for (const SComp& c : tabComps)
        for (bool bDesc : {false, true}) {
            std::vector<std::string> tabFormes;
            for (const SValeur& v : c.tabValeurs) {
                std::string s;
                if (bAjouteForme(s, SComposanteCle{c.nType, c.dwPliage, bDesc}, v)) tabFormes.push_back(s);
            }
            ASSERT_EQ(tabFormes.size(), c.tabValeurs.size()) << c.nType;
            for (const std::string& a : tabFormes)
                for (const std::string& b : tabFormes) {
                    MDB_val x{a.size(), const_cast<char*>(a.data())}, y{b.size(), const_cast<char*>(b.data())};
                    const int nAttendu = a.compare(b) < 0 ? -1 : a.compare(b) > 0 ? 1 : 0;
                    const int n = kvdb::nCompareOctets(&x, &y), m = kvdb::nCompareOctets(a, b);
                    EXPECT_EQ(n < 0 ? -1 : n > 0 ? 1 : 0, nAttendu) << c.nType << " " << testing::PrintToString(a);
                    EXPECT_EQ(m < 0 ? -1 : m > 0 ? 1 : 0, nAttendu) << c.nType << " " << testing::PrintToString(b);
                }
        }
}

TEST(BaseDB, EveryItemTypeRoundTripsWithNullAndDefault) {
    struct SCas {
        int nType;
        const char* pszEntree;
        const char* pszSortie;  // null: the same text
    };
    const SCas kaCas[] = {
        {2, "\xC3\x89t\xC3\xA9", nullptr}, {3, "-32768", nullptr}, {4, "127", nullptr}, {5, "-2147483648", nullptr},
        {6, "1.5", nullptr}, {7, "-2.25", nullptr}, {8, "65535", nullptr}, {9, "65535", nullptr},
        {10, "991231", nullptr}, {11, "235959999", nullptr}, {12, "x", nullptr}, {13, "3.5", nullptr},
        {14, "20240229", nullptr}, {15, "memo", nullptr}, {16, "m\xC3\xA9mo \xE2\x98\x83", nullptr},
        {17, "-12.340", "-12.34"}, {18, "00ff", nullptr}, {23, "long", nullptr},
        {24, "9223372036854775807", nullptr}, {25, "-9223372036854775808", nullptr}, {26, "4294967295", nullptr},
        {27, "18446744073709551615", nullptr}, {28, "deadbeef", nullptr}, {29, "text memo", nullptr},
        {30, "0001", nullptr}, {33, "7", nullptr}, {34, "20241231235959999", nullptr}, {35, "-86400000", nullptr},
        {36, "255", nullptr}, {37, "1", nullptr}, {38, "2147483647", nullptr}, {39, "\xE6\x97\xA5\xE6\x9C\xAC", nullptr},
        {40, "ntext", nullptr}, {41, "000.000001", "0.000001"}, {42, "3", nullptr}, {43, "5", nullptr},
        {44, "00112233-4455-6677-8899-aabbccddeeff", "00112233445566778899aabbccddeeff"},
        {45, "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff", nullptr},
        {46, "ffeeddccbbaa99887766554433221100", nullptr},
        {47, "ffeeddccbbaa99887766554433221100ffeeddccbbaa99887766554433221100", nullptr},
        {48, "{\"a\": [1, 2]}", nullptr},
    };
    std::string sSchema = "table T\n", sEntete, sLigne, sNulls;
    for (const SCas& c : kaCas) {
        std::string sNom = "R" + std::to_string(c.nType);
        sSchema += "item " + sNom + " " + std::to_string(c.nType) + "\n";
        sEntete += (sEntete.empty() ? "" : ",") + sNom;
        std::string s = c.pszEntree;
        std::string sCite = "\"";
        for (char ch : s) sCite += ch == '"' ? std::string("\"\"") : std::string(1, ch);
        sLigne += (sLigne.empty() ? "" : ",") + sCite + "\"";
        sNulls += ",";
    }
    sSchema += "item Pays 2 10 default=France\n";
    sNulls.pop_back();
    CDossierDB d;
    SChargement ch{d.s(), sSchema, {{L"T", sEntete + "\n" + sLigne + "\n" + sNulls + "\n"}}, "", ""};
    std::string sErr;
    auto pBase = pCharge(ch, &sErr);
    ASSERT_TRUE(pBase) << sErr;
    auto pAcces = CAccesTable::Ouvre(pBase, L"t", &sErr);
    ASSERT_TRUE(pAcces) << sErr;
    ASSERT_TRUE(pAcces->bLit(1));
    for (size_t i = 0; i < std::size(kaCas); ++i) {
        SValeur v = pAcces->Valeur(static_cast<int>(i));
        EXPECT_EQ(v.eGenre, eGenreType(kaCas[i].nType)) << kaCas[i].nType;
        EXPECT_EQ(sTexteValeur(v), kaCas[i].pszSortie ? kaCas[i].pszSortie : kaCas[i].pszEntree) << kaCas[i].nType;
    }
    EXPECT_EQ(sTexteValeur(pAcces->Valeur(static_cast<int>(std::size(kaCas)))), "France");
    ASSERT_TRUE(pAcces->bLit(2));
    for (size_t i = 0; i < std::size(kaCas); ++i) EXPECT_TRUE(pAcces->Valeur(static_cast<int>(i)).bNull()) << kaCas[i].nType;
    EXPECT_FALSE(pAcces->bLit(3));
    EXPECT_TRUE(pAcces->bEnDehors());
}

// A key whose items could give forms past LMDB's 511-byte keys is declared
// and opened again like any other: a value whose form is that long is
// refused when written (the table unchanged), and a search for it finds
// nothing, standing on the next value.
TEST(BaseDB, OverlongKeyValuesRefusedWhenWrittenAndNeverFound) {
    const auto TexteW = [](const std::wstring& w) { return SValeur::Texte(EGenre::TexteW, w); };
    CDossierDB d;
    std::string sErr;
    const std::string sSchema = "table T\nitem A 39 255\nitem N 5\nkey A\n";
    {
        auto pBase = CBase::Cree(d.s(), sSchema, &sErr);
        ASSERT_TRUE(pBase) << sErr;
        CEcriture e(pBase);
        const std::wstring sLong(200, L'\x65E5');  // three UTF-8 bytes each: a form past 511 bytes
        ASSERT_TRUE(e.bAjoute(0, {TexteW(L"court"), SValeur::Entier(1)})) << e.sErreur();
        EXPECT_FALSE(e.bAjoute(0, {TexteW(sLong), SValeur::Entier(2)}));
        EXPECT_NE(e.sErreur().find("value too long for key A"), std::string::npos) << e.sErreur();
        ASSERT_TRUE(e.bAjoute(0, {TexteW(std::wstring(120, L'z')), SValeur::Entier(3)})) << e.sErreur();
        ASSERT_TRUE(e.bValide()) << e.sErreur();
    }
    auto pBase = CBase::Ouvre(d.s(), &sErr);
    ASSERT_TRUE(pBase) << sErr;
    auto pA = CAccesTable::Ouvre(pBase, L"T", &sErr);
    ASSERT_TRUE(pA) << sErr;
    EXPECT_EQ(pA->nNbEnr(1), 2);
    const int nA = pA->Table().nCle(L"A");
    EXPECT_TRUE(pA->bRecherche(nA, {TexteW(L"court")}, false));
    // "y" and 200 characters of three bytes: found nowhere, no error, the
    // walk on the next value ("zzz...").
    EXPECT_FALSE(pA->bRecherche(nA, {TexteW(L"y" + std::wstring(200, L'\x65E5'))}, false));
    EXPECT_TRUE(pA->sErreur().empty()) << pA->sErreur();
    EXPECT_EQ(sTexteValeur(pA->Valeur(1)), "3");
}

// All values of a record in one pass are the values read one by one: memo,
// NULL, default, text and numbers, from the record or (the key's own item)
// from the key form.
TEST(BaseDB, AllValuesOfARecordReadInOnePass) {
    CDossierDB d;
    std::string sErr;
    auto pBase = pChargeClients(d.s(), &sErr);
    ASSERT_TRUE(pBase) << sErr;
    auto pA = CAccesTable::Ouvre(pBase, L"Client", &sErr);
    ASSERT_TRUE(pA) << sErr;
    std::vector<SValeur> tab(1, Texte(L"left over"));
    int nLus = 0;
    for (int nCle : {-1, pA->Table().nCle(L"IDClient")})
        for (bool b = pA->bPremier(nCle); b; b = pA->bSuivant(), ++nLus) {
            std::vector<SValeur> tabUnParUn;
            for (size_t i = 0; i < pA->Table().tabRubriques.size(); ++i)
                tabUnParUn.push_back(pA->Valeur(static_cast<int>(i)));
            ASSERT_TRUE(pA->bValeurs(&tab)) << pA->sErreur();
            EXPECT_EQ(tab, tabUnParUn);
        }
    EXPECT_EQ(nLus, 10);
    EXPECT_FALSE(pA->bValeurs(&tab));
}

TEST(BaseDB, ParsesByKeyInOrderAndSearches) {
    CDossierDB d;
    std::string sErr;
    auto pBase = pChargeClients(d.s(), &sErr);
    ASSERT_TRUE(pBase) << sErr;
    auto pA = CAccesTable::Ouvre(pBase, L"Client", &sErr);
    ASSERT_TRUE(pA);
    const STable& t = pA->Table();
    int nNom = t.nCle(L"Nom"), nVilleNom = t.nCle(L"VilleNom");
    EXPECT_EQ(tabParcours(*pA, -1), (std::vector<uint64_t>{1, 2, 3, 4, 5}));
    // Folded: DURAND, EMILE, MARTIN (records 1 and 4 in record order), ZOE.
    EXPECT_EQ(tabParcours(*pA, nNom), (std::vector<uint64_t>{3, 2, 1, 4, 5}));
    EXPECT_EQ(tabParcours(*pA, nNom, true), (std::vector<uint64_t>{5, 4, 1, 2, 3}));
    // NULL town first, then by town, names descending (byte order: "Martin"
    // above "MARTIN").
    EXPECT_EQ(tabParcours(*pA, nVilleNom), (std::vector<uint64_t>{3, 1, 4, 5, 2}));
    ASSERT_TRUE(pA->bLit(2));
    EXPECT_EQ(sTexteValeur(pA->Valeur(t.nRubrique(L"Ville"))), "Paris");

    struct SRecherche {
        int nCle;
        std::vector<SValeur> tabV;
        bool bGenerique;
        bool bTrouve;
        uint64_t nPremier;  // 0: out of the file
        std::vector<uint64_t> tabSuite;  // the records found by walking on
    };
    const std::vector<SRecherche> kaCas = {
        {nNom, {Texte(L"martin")}, false, true, 1, {1, 4}},
        {nNom, {Texte(L"mar")}, false, false, 1, {}},
        {nNom, {Texte(L"MAR")}, true, true, 1, {1, 4}},
        {nNom, {Texte(L"E")}, true, true, 2, {2}},
        {nNom, {Texte(L"zzz")}, true, false, 0, {}},
        {nVilleNom, {Texte(L"Lyon", EGenre::TexteW)}, false, true, 1, {1, 4}},
        {nVilleNom, {Texte(L"Lyon", EGenre::TexteW), Texte(L"MARTIN")}, false, true, 4, {4}},
        {nVilleNom, {SValeur::Null()}, false, true, 3, {3}},
    };
    for (size_t i = 0; i < kaCas.size(); ++i) {
        const SRecherche& c = kaCas[i];
        EXPECT_EQ(pA->bRecherche(c.nCle, c.tabV, c.bGenerique), c.bTrouve) << i;
        EXPECT_EQ(pA->nNumeroCourant(), c.nPremier) << i;
        std::vector<uint64_t> tab;
        while (pA->bTrouve()) {
            tab.push_back(pA->nNumeroCourant());
            pA->bSuivant();
        }
        EXPECT_EQ(tab, c.tabSuite) << i;
    }
    // Memos come from their own store.
    ASSERT_TRUE(pA->bLit(3));
    EXPECT_EQ(sTexteValeur(pA->Valeur(t.nRubrique(L"Notes"))), "multi\r\nline, \"quoted\"");
    EXPECT_TRUE(pA->Valeur(t.nRubrique(L"Ville")).bNull());
    EXPECT_TRUE(pA->Valeur(t.nRubrique(L"Solde")).bNull() == false);
}

TEST(BaseDB, PositionsSurviveOtherRecordsAndCountsFollow) {
    CDossierDB d;
    std::string sErr;
    auto pBase = pChargeClients(d.s(), &sErr);
    ASSERT_TRUE(pBase) << sErr;
    auto pA = CAccesTable::Ouvre(pBase, L"Client", &sErr);
    int nNom = pA->Table().nCle(L"Nom");
    ASSERT_TRUE(pA->bRecherche(nNom, {Texte(L"Martin")}, false));
    ASSERT_TRUE(pA->bSuivant());
    ASSERT_EQ(pA->nNumeroCourant(), 4u);
    SPosition pos = pA->Position();
    ASSERT_TRUE(pA->bLit(2));
    SPosition posSeq = pA->Position();
    EXPECT_EQ(pA->nStatNbEnr(nNom), 5);
    EXPECT_EQ(pA->nStatNbDoublons(nNom), 1);
    {
        CEcriture e(pBase);
        auto ligne = [](int64_t n, const wchar_t* psz) {
            return std::vector<SValeur>{SValeur::Entier(n), Texte(psz), SValeur(), SValeur(), SValeur()};
        };
        for (auto [n, psz] : {std::pair{6, L"martin"}, std::pair{7, L"Aaron"}, std::pair{8, L"Nadia"}})
            ASSERT_TRUE(e.bAjoute(0, ligne(n, psz))) << e.sErreur();
        // A unique key refuses a duplicate without writing anything of it.
        EXPECT_FALSE(e.bAjoute(0, ligne(7, L"Other")));
        EXPECT_NE(e.sErreur().find("unique"), std::string::npos);
        ASSERT_TRUE(e.bValide());
    }
    ASSERT_TRUE(pA->bRetourPosition(pos));
    EXPECT_EQ(pA->nNumeroCourant(), 4u);
    std::vector<uint64_t> tabSuite;
    while (pA->bSuivant()) tabSuite.push_back(pA->nNumeroCourant());
    EXPECT_EQ(tabSuite, (std::vector<uint64_t>{6, 8, 5}));
    ASSERT_TRUE(pA->bRetourPosition(posSeq));
    EXPECT_EQ(pA->nNumeroCourant(), 2u);

    EXPECT_EQ(pA->nNbEnr(1), 8);
    EXPECT_EQ(pA->nNbEnr(8), 8);
    EXPECT_EQ(pA->nStatNbEnr(nNom), 8);
    EXPECT_EQ(pA->nStatNbDoublons(nNom), 2);
    EXPECT_EQ(pA->nEtat(8), 1);
    EXPECT_EQ(pA->nEtat(9), 0);
    EXPECT_EQ(pA->nEtat(0), 0);
}

// The record counters (next number, count, distinct keys) follow every
// write of a transaction, are written with its commit and left untouched
// when it is undone.
TEST(BaseDB, CountersFollowEveryWriteOfATransaction) {
    CDossierDB d;
    std::string sErr;
    auto pBase = pChargeClients(d.s(), &sErr);
    ASSERT_TRUE(pBase) << sErr;
    auto pA = CAccesTable::Ouvre(pBase, L"Client", &sErr);
    const int nNom = pA->Table().nCle(L"Nom");
    auto ligne = [](int64_t n, const wchar_t* psz) {
        return std::vector<SValeur>{SValeur::Entier(n), Texte(psz), SValeur(), SValeur(), SValeur()};
    };
    struct SCompte {
        int64_t nEnr, nEmplacements, nDoublons;
        bool operator==(const SCompte&) const = default;
    };
    auto compte = [&] { return SCompte{pA->nNbEnr(1), pA->nNbEnr(8), pA->nStatNbDoublons(nNom)}; };
    const SCompte depart = compte();
    ASSERT_EQ(depart, (SCompte{5, 5, 1}));
    {
        CEcriture e(pBase);
        uint64_t n1 = 0, n2 = 0;
        ASSERT_TRUE(e.bAjoute(0, ligne(6, L"Aaron"), &n1)) << e.sErreur();
        ASSERT_TRUE(e.bAjoute(0, ligne(7, L"aaron"), &n2)) << e.sErreur();
        ASSERT_TRUE(e.bSupprime(0, n1)) << e.sErreur();
        ASSERT_TRUE(e.bModifie(0, n2, ligne(7, L"Martin"))) << e.sErreur();
    }
    EXPECT_EQ(compte(), depart);
    {
        CEcriture e(pBase);
        uint64_t n1 = 0, n2 = 0, n3 = 0;
        ASSERT_TRUE(e.bAjoute(0, ligne(6, L"Aaron"), &n1)) << e.sErreur();
        ASSERT_TRUE(e.bAjoute(0, ligne(7, L"aaron"), &n2)) << e.sErreur();
        ASSERT_TRUE(e.bAjoute(0, ligne(8, L"Zed"), &n3)) << e.sErreur();
        EXPECT_EQ((std::vector<uint64_t>{n1, n2, n3}), (std::vector<uint64_t>{6, 7, 8}));
        ASSERT_TRUE(e.bSupprime(0, n3)) << e.sErreur();
        ASSERT_TRUE(e.bModifie(0, n1, ligne(6, L"Martin"))) << e.sErreur();
        ASSERT_TRUE(e.bValide()) << e.sErreur();
    }
    // Nom: Martin x3 (one folded), Emile, Durand, Zoe, aaron: 7 records, 2
    // duplicates; numbers 1 to 8 given out.
    EXPECT_EQ(compte(), (SCompte{7, 8, 2}));
    {
        CEcriture e(pBase);
        uint64_t n = 0;
        ASSERT_TRUE(e.bAjoute(0, ligne(9, L"Yann"), &n)) << e.sErreur();
        EXPECT_EQ(n, 9u);
        ASSERT_TRUE(e.bValide()) << e.sErreur();
    }
    EXPECT_EQ(compte(), (SCompte{8, 9, 2}));
    // The counters kept by the transaction go on across the catalogue
    // handed out by pTxn, and a number reserved after adds is the next one.
    {
        CEcriture e(pBase);
        uint64_t n1 = 0, n2 = 0, nReserve = 0, n3 = 0;
        ASSERT_TRUE(e.bAjoute(0, ligne(10, L"Xavier"), &n1)) << e.sErreur();
        ASSERT_TRUE(e.pTxn()) << e.sErreur();
        ASSERT_TRUE(e.bAjoute(0, ligne(11, L"xavier"), &n2)) << e.sErreur();
        ASSERT_TRUE(e.bReserveNumero(0, &nReserve)) << e.sErreur();
        ASSERT_TRUE(e.bAjoute(0, ligne(12, L"Wanda"), &n3)) << e.sErreur();
        EXPECT_EQ((std::vector<uint64_t>{n1, n2, nReserve, n3}), (std::vector<uint64_t>{10, 11, 12, 13}));
        ASSERT_TRUE(e.bValide()) << e.sErreur();
    }
    EXPECT_EQ(compte(), (SCompte{11, 13, 3}));
}

// A unique key written in ascending order is put at its end; a form that
// comes lower in the same transaction still lands in its place.
TEST(BaseDB, UniqueKeyFormsInAnyOrderWithinOneTransaction) {
    CDossierDB d;
    std::string sErr;
    auto pBase = pChargeClients(d.s(), &sErr);
    ASSERT_TRUE(pBase) << sErr;
    {
        CEcriture e(pBase);
        for (int64_t n : {10, 20, 30, 7, 40, 25, 6})
            ASSERT_TRUE(e.bAjoute(0, {SValeur::Entier(n), Texte(L"x"), SValeur(), SValeur(), SValeur()})) << e.sErreur();
        EXPECT_FALSE(e.bAjoute(0, {SValeur::Entier(25), Texte(L"y"), SValeur(), SValeur(), SValeur()}));
        ASSERT_TRUE(e.bValide()) << e.sErreur();
    }
    auto pA = CAccesTable::Ouvre(pBase, L"Client", &sErr);
    const int nID = pA->Table().nCle(L"IDClient");
    std::vector<int64_t> tabID;
    for (bool b = pA->bPremier(nID); b; b = pA->bSuivant()) tabID.push_back(pA->Valeur(0).nEntier);
    EXPECT_EQ(tabID, (std::vector<int64_t>{1, 2, 3, 4, 5, 6, 7, 10, 20, 25, 30, 40}));
    for (int64_t n : {6, 7, 25, 40}) EXPECT_TRUE(pA->bRecherche(nID, {SValeur::Entier(n)}, false)) << n;
}

// The read transactions of an access are kept between uses (given back to
// the base reset, renewed for the next read or count): each use sees what
// was committed since, and another access takes a transaction given back.
TEST(BaseDB, KeptReadTransactionsSeeLaterCommits) {
    CDossierDB d;
    std::string sErr;
    auto pBase = pChargeClients(d.s(), &sErr);
    ASSERT_TRUE(pBase) << sErr;
    auto pA = CAccesTable::Ouvre(pBase, L"Client", &sErr);
    const int nID = pA->Table().nCle(L"IDClient");
    const int64_t nAvant = pA->nCompteIntervalle(nID, "", true, "", true);
    EXPECT_EQ(static_cast<int64_t>(tabParcours(*pA, nID).size()), nAvant);
    for (int i = 1; i <= 3; ++i) {
        {
            CEcriture e(pBase);
            ASSERT_TRUE(e.bAjoute(0, {SValeur::Entier(100 + i), Texte(L"Neuf"), SValeur(), SValeur(), SValeur()}))
                << e.sErreur();
            ASSERT_TRUE(e.bValide()) << e.sErreur();
        }
        EXPECT_EQ(pA->nCompteIntervalle(nID, "", true, "", true), nAvant + i);
        EXPECT_TRUE(pA->bRecherche(nID, {SValeur::Entier(100 + i)}, false));
        EXPECT_EQ(static_cast<int64_t>(tabParcours(*pA, nID).size()), nAvant + i);
        auto pB = CAccesTable::Ouvre(pBase, L"Client", &sErr);
        EXPECT_EQ(pB->nCompteIntervalle(nID, "", true, "", true), nAvant + i);
        EXPECT_EQ(static_cast<int64_t>(tabParcours(*pB, nID).size()), nAvant + i);
    }
}

TEST(BaseDB, RangeCountsAgainstSQLite) {
    CDossierDB d;
    SChargement ch{d.s() + "/base", sSchemaGenere(), {{L"Mesure", sCSVGenere(20000, 5)}}, d.s() + "/copie.sqlite", ""};
    std::string sErr;
    auto pBase = pCharge(ch, &sErr);
    ASSERT_TRUE(pBase) << sErr;
    auto pA = CAccesTable::Ouvre(pBase, L"Mesure", &sErr);
    int nCle = pA->Table().nCle(L"Montant");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(ch.sFichierSQLite.c_str(), &db), SQLITE_OK);
    std::mt19937_64 g(3);
    for (int i = 0; i < 30; ++i) {
        double a = static_cast<double>(g() % 1000000) / 100, b = static_cast<double>(g() % 1000000) / 100;
        if (a > b) std::swap(a, b);
        bool bMinInclus = g() % 2, bMaxInclus = g() % 2;
        std::string sMin, sMax;
        bFormeCle(&sMin, {{7, 0, false}}, {SValeur::Reel(a)});
        bFormeCle(&sMax, {{7, 0, false}}, {SValeur::Reel(b)});
        std::string sSql = std::string("SELECT count(*) FROM Mesure WHERE Montant ") + (bMinInclus ? ">=" : ">") + " ?1 AND Montant " +
                           (bMaxInclus ? "<=" : "<") + " ?2";
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sSql.c_str(), -1, &st, nullptr);
        sqlite3_bind_double(st, 1, a);
        sqlite3_bind_double(st, 2, b);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        int64_t nExact = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        EXPECT_EQ(pA->nCompteIntervalle(nCle, sMin, bMinInclus, sMax, bMaxInclus, 1000000), nExact) << a << " " << b;
        // Above the exact bound: an estimate from the sample (every 20th form).
        int64_t nEstime = pA->nCompteIntervalle(nCle, sMin, bMinInclus, sMax, bMaxInclus, 100);
        if (nExact <= 100) EXPECT_EQ(nEstime, nExact);
        else EXPECT_NEAR(static_cast<double>(nEstime), static_cast<double>(nExact), 45.0) << a << " " << b;
    }
    sqlite3_close(db);
    EXPECT_EQ(pA->nCompteIntervalle(nCle, "", true, "", true, 1000000), 20000);
    // Values read back from the key form are those of the records.
    int nMontant = pA->Table().nRubrique(L"Montant");
    auto pB = CAccesTable::Ouvre(pBase, L"Mesure", &sErr);
    double dPrecedent = -1;
    int n = 0;
    for (bool b = pA->bPremier(nCle); b && n < 500; b = pA->bSuivant(), ++n) {
        SValeur v = pA->Valeur(nMontant);
        ASSERT_TRUE(pB->bLit(pA->nNumeroCourant()));
        EXPECT_EQ(v, pB->Valeur(nMontant));
        EXPECT_GE(v.dReel, dPrecedent);
        dPrecedent = v.dReel;
    }
}

TEST(BaseDB, ClearErrorsOnBadInput) {
    CDossierDB d;
    std::string sErr;
    // Folders.
    EXPECT_FALSE(CBase::Ouvre(d.s() + "/absent", &sErr));
    EXPECT_NE(sErr.find("not found"), std::string::npos) << sErr;
    EXPECT_FALSE(CBase::Ouvre(d.s(), &sErr));
    EXPECT_NE(sErr.find("no database"), std::string::npos) << sErr;
    std::filesystem::create_directory(d.s() + "/abime");
    {
        std::ofstream f(d.s() + "/abime/data.mdb", std::ios::binary);
        f << std::string(8192, '\x5A');
    }
    EXPECT_FALSE(CBase::Ouvre(d.s() + "/abime", &sErr));
    EXPECT_NE(sErr.find("damaged"), std::string::npos) << sErr;

    // Schemas and CSV data: the message names the place.
    const std::string sNom256(256, 'n'), sNom257(257, 'n');
    struct SCas {
        std::string sSchema;
        std::string sCSV;  // for table T
        const char* pszAttendu;  // null: loads
    };
    const std::string sT = "table T\nitem A 5\nitem B 2 5\n";
    const std::vector<SCas> kaCas = {
        {"table " + sNom256 + "\nitem A 5\n", "", nullptr},
        {"table " + sNom257 + "\nitem A 5\n", "", "line 1: name longer than 256 characters"},
        {"table T\nitem " + sNom257 + " 5\n", "", "line 2: name longer than 256"},
        {"table T\nitem A 19\n", "", "line 2: unknown item type"},
        {"table T\nitem A 5\nkey K A+Z\n", "", "line 3: key component \"Z\""},
        {"table T\nitem A 39 200\nkey A\n", "", nullptr},  // its values' forms are checked when written
        {"table T\nitem A 29\nkey A\n", "", "line 3: a memo item cannot be a key"},
        {"item A 5\n", "", "line 1: item outside a table"},
        {"table T\nitem A 5\nlink T.A U.B 0 n 1 1\n", "", "line 3: link side \"U.B\""},
        {sT, "A,B\n1,x\n2x,y\n", "line 3, column 1 (A): not an integer"},
        {sT, "A,B\n1,toolong\n", "line 2, column 2 (B): text longer than 5"},
        {sT, "A,B\n3000000000,x\n", "line 2, column 1 (A): integer out of range"},
        {sT, "A,C\n", "line 1, column 2: no item \"C\""},
        {sT, "A,B\n1\n", "line 2: 1 fields, 2 expected"},
        {sT, "A,B\n1,\"x\n", "line 2: unterminated quoted field"},
        {sT, "A,B\n1,a\"b\n", "line 2, column 2: quote inside an unquoted field"},
        {sT, "A,B\n1,\"a\"b\n", "line 2, column 2: text after a quoted field"},
        {sT, "A,B\n1,\xE4\xB8\x80\n", "line 2, column 2 (B): text has a character outside code page 1252"},
        {sT, "A,B\n1,\xFF\n", "line 2, column 2 (B): text is not UTF-8"},
        // A unique key's duplicate, found once the rows are in (its key is
        // put in order at the end of the load).
        {sT + "key A unique\n", "A,B\n1,x\n2,y\n1,z\n", "T.csv: duplicate value on unique key A of table T (record 3)"},
        {sT + "key A unique\nkey B\n", "A,B\n2,x\n1,x\n3,y\n", nullptr},
    };
    for (size_t i = 0; i < kaCas.size(); ++i) {
        SChargement ch{d.s() + "/c" + std::to_string(i), kaCas[i].sSchema, {}, "", ""};
        if (!kaCas[i].sCSV.empty()) ch.mapCSV[L"T"] = kaCas[i].sCSV;
        auto p = pCharge(ch, &sErr);
        if (!kaCas[i].pszAttendu) {
            EXPECT_TRUE(p) << i << " " << sErr;
            continue;
        }
        EXPECT_FALSE(p) << i;
        EXPECT_NE(sErr.find(kaCas[i].pszAttendu), std::string::npos) << i << ": " << sErr;
    }
    // A duplicate found at the end of a load gives the transaction up: a
    // later commit is refused and leaves the table empty (not rows without
    // their unique key's entries).
    {
        auto pBase = CBase::Cree(d.s() + "/fin", sT + "key A unique\n", &sErr);
        ASSERT_TRUE(pBase) << sErr;
        {
            CEcriture e(pBase);
            ASSERT_TRUE(e.bDebutChargement(0, 2, true));
            for (const wchar_t* psz : {L"x", L"y"})
                ASSERT_TRUE(e.bAjoute(0, {SValeur::Entier(7), SValeur::Texte(EGenre::Texte8, psz)}));
            EXPECT_FALSE(e.bFinChargement(0));
            EXPECT_NE(e.sErreur().find("(record 2)"), std::string::npos) << e.sErreur();
            EXPECT_FALSE(e.bValide());
        }
        CEcriture e(pBase);
        uint64_t nNumero = 0;
        ASSERT_TRUE(e.bAjoute(0, {SValeur::Entier(7), SValeur::Texte(EGenre::Texte8, L"z")}, &nNumero)) << e.sErreur();
        EXPECT_EQ(nNumero, 1u);
        ASSERT_TRUE(e.bValide());
    }
    // The SQLite copy failing fails the load and commits nothing of ours.
    {
        std::ofstream(d.s() + "/pas-un-dossier") << "x";
        SChargement ch{d.s() + "/copie", sT, {{L"T", "A,B\n1,x\n"}}, d.s() + "/pas-un-dossier/c.sqlite", ""};
        EXPECT_FALSE(pCharge(ch, &sErr));
        EXPECT_NE(sErr.find("SQLite"), std::string::npos) << sErr;
        auto pBase = CBase::Ouvre(ch.sDossier, &sErr);
        if (pBase) {
            CEcriture e(pBase);
            uint64_t nNumero = 0;
            ASSERT_TRUE(e.bAjoute(0, {SValeur::Entier(1), SValeur::Texte(EGenre::Texte8, L"x")}, &nNumero));
            EXPECT_EQ(nNumero, 1u);
        }
    }
    // A generated table loads whole again from a reused loading record.
    {
        SChargement ch{"", sSchemaClients(), {}, "", ""};
        ch.mapGenerateurs[L"CLIENT"] = GenerateurClients(5, 3);
        for (int i = 0; i < 2; ++i) {
            ch.sDossier = d.s() + "/gen" + std::to_string(i);
            auto pBase = pCharge(ch, &sErr);
            ASSERT_TRUE(pBase) << sErr;
            CEcriture e(pBase);
            uint64_t nNumero = 0;
            ASSERT_TRUE(e.bAjoute(0, {SValeur::Entier(99), SValeur::Texte(EGenre::TexteW, L"n"),
                                      SValeur::Texte(EGenre::TexteW, L"v")}, &nNumero)) << e.sErreur();
            EXPECT_EQ(nNumero, 6u) << i;
        }
    }
    // A load that fails leaves no SQLite copy behind (it is written beside).
    {
        SChargement ch{d.s() + "/double", sT + "key A unique\n", {{L"T", "A,B\n1,x\n1,y\n"}}, d.s() + "/double.sqlite", ""};
        EXPECT_FALSE(pCharge(ch, &sErr));
        EXPECT_FALSE(std::filesystem::exists(ch.sFichierSQLite));
    }
    // A table access by a too long or unknown name.
    auto pBase = pChargeClients(d.s() + "/clients", &sErr);
    ASSERT_TRUE(pBase) << sErr;
    EXPECT_FALSE(CAccesTable::Ouvre(pBase, std::wstring(257, L'C'), &sErr));
    EXPECT_NE(sErr.find("longer than 256"), std::string::npos);
    EXPECT_FALSE(CAccesTable::Ouvre(pBase, L"Fournisseur", &sErr));
    EXPECT_NE(sErr.find("no table"), std::string::npos);
    // The same folder is one environment in the process.
    EXPECT_EQ(CBase::Ouvre(d.s() + "/clients/", &sErr), pBase);
}

TEST(BaseDB, KilledWriterLeavesTheLastCommittedState) {
    CDossierDB d;
    std::string sErr;
    auto pBase = pChargeClients(d.s(), &sErr);
    ASSERT_TRUE(pBase) << sErr;
    int tube[2];
    ASSERT_EQ(::pipe(tube), 0);
    pid_t pid = ::fork();
    if (pid == 0) {
        // The child's registry forgot the parent's environment.
        std::string s;
        auto p = CBase::Ouvre(d.s(), &s);
        if (!p || p == pBase) ::_exit(3);
        CEcriture e(p);
        for (int i = 100; i < 2100; ++i)
            if (!e.bAjoute(0, {SValeur::Entier(i), Texte(L"x"), SValeur(), SValeur(), SValeur()})) ::_exit(4);
        ::write(tube[1], "w", 1);
        ::pause();
        ::_exit(0);
    }
    ::close(tube[1]);
    char c = 0;
    ASSERT_EQ(::read(tube[0], &c, 1), 1);
    ::kill(pid, SIGKILL);
    int nStatut = 0;
    ::waitpid(pid, &nStatut, 0);
    ::close(tube[0]);
    EXPECT_TRUE(WIFSIGNALED(nStatut));
    auto pA = CAccesTable::Ouvre(pBase, L"Client", &sErr);
    EXPECT_EQ(pA->nNbEnr(1), 5);
    EXPECT_EQ(tabParcours(*pA, -1).size(), 5u);
    // The dead writer's lock is recovered: writing goes on.
    CEcriture e(pBase);
    ASSERT_TRUE(e.bOuverte()) << e.sErreur();
    ASSERT_TRUE(e.bAjoute(0, {SValeur::Entier(6), Texte(L"y"), SValeur(), SValeur(), SValeur()}));
    ASSERT_TRUE(e.bValide());
    EXPECT_EQ(pA->nNbEnr(1), 6);
}

// A count read once is answered again without a read while nothing is
// committed: a commit of another process since must be seen.
TEST(BaseDB, CountFollowsAnotherProcessCommit) {
    CDossierDB d;
    std::string sErr;
    auto pBase = pChargeClients(d.s(), &sErr);
    ASSERT_TRUE(pBase) << sErr;
    auto pA = CAccesTable::Ouvre(pBase, L"Client", &sErr);
    ASSERT_EQ(pA->nNbEnr(1), 5);
    ASSERT_EQ(pA->nNbEnr(8), 5);
    pid_t pid = ::fork();
    if (pid == 0) {
        std::string s;
        auto p = CBase::Ouvre(d.s(), &s);
        if (!p || p == pBase) ::_exit(3);
        CEcriture e(p);
        if (!e.bAjoute(0, {SValeur::Entier(6), Texte(L"z"), SValeur(), SValeur(), SValeur()}) || !e.bValide())
            ::_exit(4);
        ::_exit(0);
    }
    int nStatut = 0;
    ASSERT_EQ(::waitpid(pid, &nStatut, 0), pid);
    ASSERT_TRUE(WIFEXITED(nStatut) && WEXITSTATUS(nStatut) == 0) << nStatut;
    EXPECT_EQ(pA->nNbEnr(1), 6);
    EXPECT_EQ(pA->nNbEnr(8), 6);
    // A new access of this process reads the same.
    EXPECT_EQ(CAccesTable::Ouvre(pBase, L"Client", &sErr)->nNbEnr(1), 6);
}

TEST(BaseDB, LocksConflictAcrossAccessesAndProcesses) {
    CDossierDB d;
    std::string sErr;
    auto pBase = pChargeClients(d.s(), &sErr);
    ASSERT_TRUE(pBase) << sErr;
    auto pA = CAccesTable::Ouvre(pBase, L"Client", &sErr);
    auto pB = CAccesTable::Ouvre(pBase, L"Client", &sErr);
    ASSERT_TRUE(pA->bBloqueEnregistrement(3, true));
    // Another access of the same process conflicts, at once.
    EXPECT_FALSE(pB->bBloqueEnregistrement(3, false));
    EXPECT_NE(pB->sErreur().find("locked"), std::string::npos);
    EXPECT_TRUE(pB->bBloqueEnregistrement(4, true));
    EXPECT_FALSE(pB->bBloqueFichier(false));
    // A forked child's own access sees the same conflicts.
    pid_t pid = ::fork();
    if (pid == 0) {
        std::string s;
        auto p = CBase::Ouvre(d.s(), &s);
        if (!p) ::_exit(10);
        auto pC = CAccesTable::Ouvre(p, L"Client", &s);
        int n = 0;
        if (!pC->bBloqueEnregistrement(3, false)) n |= 1;
        if (pC->bBloqueEnregistrement(5, true)) n |= 2;
        if (!pC->bBloqueFichier(true)) n |= 4;
        ::_exit(n);
    }
    int nStatut = 0;
    ::waitpid(pid, &nStatut, 0);
    ASSERT_TRUE(WIFEXITED(nStatut));
    EXPECT_EQ(WEXITSTATUS(nStatut), 7);
    // A lock dies with its access; an unlocked record is free again.
    pA.reset();
    EXPECT_TRUE(pB->bBloqueEnregistrement(3, true));
    EXPECT_TRUE(pB->bDebloqueEnregistrement(3));
    EXPECT_TRUE(pB->bDebloqueEnregistrement(4));
    auto pC = CAccesTable::Ouvre(pBase, L"Client", &sErr);
    EXPECT_TRUE(pC->bBloqueFichier(true));
    EXPECT_FALSE(pB->bBloqueEnregistrement(1, false));
}

TEST(BaseDB, LoaderToolWritesTheThreeOutputs) {
    CDossierDB d;
    {
        std::ofstream(d.s() + "/schema.txt") << kszSchemaClients;
        std::ofstream(d.s() + "/Client.csv", std::ios::binary) << kszCSVClients;
        std::ofstream(d.s() + "/Commande.csv") << "IDCommande,IDClient,Montant\n1,1,9.5\n2,1,-1e3\n3,4,0\n";
    }
    std::string sSortie;
    ASSERT_TRUE(bPeerCommande(std::string(KVDBLOAD) + " " + d.s() + "/base " + d.s() + "/schema.txt --sqlite " + d.s() +
                                  "/copie.sqlite --pgsql " + d.s() + "/copie.sql 2>&1",
                              sSortie))
        << sSortie;
    std::string sErr;
    auto pBase = CBase::Ouvre(d.s() + "/base", &sErr);
    ASSERT_TRUE(pBase) << sErr;
    auto pA = CAccesTable::Ouvre(pBase, L"Commande", &sErr);
    EXPECT_EQ(pA->nNbEnr(1), 3);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((d.s() + "/copie.sqlite").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT group_concat(IDClient) FROM (SELECT IDClient FROM Client ORDER BY Ville, Nom DESC)", -1,
                       &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "3,1,4,5,2");
    sqlite3_finalize(st);
    sqlite3_close(db);
    std::ifstream in(d.s() + "/copie.sql");
    std::string sScript((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(sScript.find("CREATE TABLE \"Commande\" (\"IDCommande\" BIGINT, \"IDClient\" BIGINT, \"Montant\" DOUBLE PRECISION);"),
              std::string::npos);
    EXPECT_NE(sScript.find("INSERT INTO \"Client\" VALUES (3, 'Durand', NULL, 0, 'multi\r\nline, \"quoted\"');"),
              std::string::npos);
    // A bad CSV: a failing exit and the place in the message.
    std::ofstream(d.s() + "/Commande.csv") << "IDCommande,IDClient,Montant\n1,1,abc\n";
    EXPECT_FALSE(bPeerCommande(std::string(KVDBLOAD) + " " + d.s() + "/base2 " + d.s() + "/schema.txt 2>" + d.s() + "/err.txt",
                               sSortie));
    std::ifstream err(d.s() + "/err.txt");
    std::string sMessage((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
    EXPECT_EQ(sMessage, "kvdbload: Commande.csv line 2, column 3 (Montant): not a real: \"abc\"\n");
}


TEST(BaseDB, FullTextIndexGivesARelevancePerRecord) {
    CDossierDB d;
    SChargement ch{d.s(),
                   "table Article\nitem ID 25\nitem Titre 39 80\nitem Corps 29\nfulltext Recherche Titre+Corps\n",
                   {{L"Article",
                     "ID,Titre,Corps\n"
                     "1,Le caf\xC3\xA9 de Lyon,\"Un caf\xC3\xA9, un th\xC3\xA9.\"\n"
                     "2,Th\xC3\xA9 vert,Le TH\xC3\x89 et le cafe\n"
                     "3,Lyon,\n"
                     "4,,\n"}},
                   "",
                   ""};
    std::string sErr;
    auto pBase = pCharge(ch, &sErr);
    ASSERT_TRUE(pBase) << sErr;
    auto pA = CAccesTable::Ouvre(pBase, L"Article", &sErr);
    struct SCas {
        const wchar_t* pszTexte;
        bool bTous;
        std::vector<uint64_t> tabAttendu;  // best first
    };
    const SCas kaCas[] = {
        {L"CAFE", false, {1, 2}},        // twice in 1, once in 2 (folded)
        {L"th\u00E9", false, {2, 1}},
        {L"cafe lyon", false, {1, 2, 3}},
        {L"cafe lyon", true, {1}},
        {L"absent", false, {}},
        {L"", false, {}},
    };
    for (const SCas& c : kaCas) EXPECT_EQ(pA->tabRechercheTexte(0, c.pszTexte, c.bTous), c.tabAttendu) << c.pszTexte;
    EXPECT_EQ(pA->dPertinence(0, L"cafe", false, 1), 2.0);
    EXPECT_EQ(pA->dPertinence(0, L"cafe", false, 4), 0.0);
    SSchema schema;
    EXPECT_FALSE(bAnalyseSchema("table T\nitem A 5\nfulltext F A\n", &schema, &sErr));
    EXPECT_NE(sErr.find("line 3: a full-text index takes text items"), std::string::npos) << sErr;
}

namespace {

// Every entry of a table's keys, memo store and full-text indexes, with the
// catalogue's count of distinct forms per key; and the same as the records
// say they must be (forms made from each record's values).
struct SEntreesTable {
    std::vector<std::vector<std::pair<std::string, std::string>>> tabCles;
    std::vector<uint64_t> tabDistincts;
    bool operator==(const SEntreesTable&) const = default;
};

std::vector<std::pair<std::string, std::string>> tabEntreesDbi(MDB_txn* pTxn, MDB_dbi dbi) {
    std::vector<std::pair<std::string, std::string>> r;
    MDB_cursor* pc = nullptr;
    if (mdb_cursor_open(pTxn, dbi, &pc) != 0) return r;
    MDB_val k, v;
    for (int rc = mdb_cursor_get(pc, &k, &v, MDB_FIRST); rc == 0; rc = mdb_cursor_get(pc, &k, &v, MDB_NEXT))
        r.emplace_back(std::string(static_cast<const char*>(k.mv_data), k.mv_size),
                       std::string(static_cast<const char*>(v.mv_data), v.mv_size));
    mdb_cursor_close(pc);
    return r;
}

void LitEntrees(const std::shared_ptr<CBase>& pBase, int nT, SEntreesTable* pLues, SEntreesTable* pAttendues) {
    const STable& t = pBase->Schema().tabTables[nT];
    MDB_txn* pTxn = nullptr;
    ASSERT_EQ(mdb_txn_begin(pBase->pEnv(), nullptr, MDB_RDONLY, &pTxn), 0);
    pAttendues->tabCles.assign(t.tabCles.size(), {});
    for (const auto& [sNum, sEnr] : tabEntreesDbi(pTxn, pBase->dbiEnregistrements(nT))) {
        std::vector<SValeur> tab;
        std::vector<bool> tabMemo;
        ASSERT_TRUE(bDecodeEnregistrement(t, sEnr.data(), sEnr.size(), &tab, &tabMemo));
        for (size_t c = 0; c < t.tabCles.size(); ++c) {
            std::vector<SValeur> tabV;
            for (int nR : t.tabCles[c].tabRubriques) tabV.push_back(tab[nR]);
            std::string sForme;
            ASSERT_TRUE(bFormeCle(&sForme, t.Composantes(t.tabCles[c]), tabV));
            pAttendues->tabCles[c].emplace_back(sForme, sNum);
        }
    }
    for (size_t c = 0; c < t.tabCles.size(); ++c) {
        auto& tabA = pAttendues->tabCles[c];
        std::sort(tabA.begin(), tabA.end());
        uint64_t nDistincts = 0;
        for (size_t i = 0; i < tabA.size(); ++i) nDistincts += i == 0 || tabA[i].first != tabA[i - 1].first;
        pAttendues->tabDistincts.push_back(nDistincts);
        pLues->tabCles.push_back(tabEntreesDbi(pTxn, pBase->dbiCle(nT, static_cast<int>(c))));
        pLues->tabDistincts.push_back(
            CBase::nCompteur(pTxn, pBase->dbiCatalogue(), pBase->sCompteurDistincts(nT, static_cast<int>(c))));
    }
    mdb_txn_abort(pTxn);
}

}  // namespace

// Writes that keep their key entries aside (a bulk load) or leave unchanged
// entries in place (a replacement) store exactly the entries and counts the
// records call for: random adds, replacements changing a key, only the
// case of a folded key, only an item out of every key, or a memo, then
// removals, with and without a load open, each replacement reading the
// record or given its current values, over keys with duplicates, NULLs and
// descending components.
TEST(BaseDB, BulkLoadsAndReplacementsStoreTheEntriesTheRecordsCallFor) {
    const char* const kszSchema =
        "table T\n"
        "item ID 25\n"
        "item Nom 2 20\n"
        "item Ville 39 20\n"
        "item Montant 7\n"
        "item Notes 29\n"
        "key ID unique\n"
        "key Nom ci\n"
        "key VilleNom Ville-+Nom\n"
        "key Montant\n"
        "fulltext Mots Nom+Notes\n";
    std::mt19937 alea(7);
    const wchar_t* const kaszNoms[] = {L"Martin", L"MARTIN", L"\u00C9mile", L"Durand", L"Zo\u00E9"};
    const wchar_t* const kaszVilles[] = {L"Lyon", L"Paris", L"\u0141\u00F3d\u017A"};
    auto ligne = [&](int64_t nID) {
        auto nul = [&](SValeur v) { return alea() % 6 == 0 ? SValeur() : v; };
        return std::vector<SValeur>{
            SValeur::Entier(nID), nul(Texte(kaszNoms[alea() % 5])), nul(Texte(kaszVilles[alea() % 3], EGenre::TexteW)),
            nul(SValeur::Reel(static_cast<double>(alea() % 7) - 3)), nul(Texte(L"note du jour"))};
    };
    // bConnu: each replacement given the record's current values
    // (bModifieConnu) rather than reading them.
    for (auto [bChargement, bConnu] : {std::pair{true, false}, {false, false}, {true, true}, {false, true}}) {
        CDossierDB d;
        std::string sErr;
        auto pBase = CBase::Cree(d.s(), kszSchema, &sErr);
        ASSERT_TRUE(pBase) << sErr;
        std::vector<std::vector<SValeur>> tabEnr(1);  // by record number
        {
            CEcriture e(pBase);
            if (bChargement) ASSERT_TRUE(e.bDebutChargement(0, 50));
            // IDs out of order, one taken twice (refused, nothing written).
            for (int64_t n = 1; n <= 400; ++n) {
                std::vector<SValeur> tab = ligne(n % 3 ? n : 1000 - n);
                ASSERT_TRUE(e.bAjoute(0, tab)) << e.sErreur();
                tabEnr.push_back(tab);
            }
            EXPECT_FALSE(e.bAjoute(0, ligne(997)));
            ASSERT_TRUE(e.bValide()) << e.sErreur();
        }
        {
            CEcriture e(pBase);
            if (bChargement) EXPECT_FALSE(e.bDebutChargement(0));  // its keys hold entries now
            for (int i = 0; i < 300; ++i) {
                const uint64_t nNum = 1 + alea() % 400;
                if (tabEnr[nNum].empty()) continue;
                std::vector<SValeur> tab = tabEnr[nNum];
                switch (alea() % 5) {
                case 0: tab = ligne(tab[0].nEntier); break;  // keys may change
                case 1:                                       // the folded key's form stays
                    if (!tab[1].bNull()) tab[1].sTexte = tab[1].sTexte == L"Martin" ? L"MARTIN" : L"Martin";
                    break;
                case 2: tab[3] = SValeur::Reel(tab[3].dReel + 1); break;
                case 3: tab[4] = Texte(L"autre note"); break;
                default:
                    ASSERT_TRUE(e.bSupprime(0, nNum)) << e.sErreur();
                    tabEnr[nNum].clear();
                    continue;
                }
                ASSERT_TRUE(bConnu ? e.bModifieConnu(0, nNum, tabEnr[nNum], tab) : e.bModifie(0, nNum, tab))
                    << e.sErreur();
                tabEnr[nNum] = tab;
            }
            ASSERT_TRUE(e.bValide()) << e.sErreur();
        }
        {
            // A walk in rising numbers (each replacement reached from the
            // record written before it): records that grow and shrink, a
            // removal between two replacements.
            CEcriture e(pBase);
            for (uint64_t nNum = 1; nNum < tabEnr.size(); ++nNum) {
                if (tabEnr[nNum].empty()) continue;
                if (nNum % 11 == 0) {
                    ASSERT_TRUE(e.bSupprime(0, nNum)) << e.sErreur();
                    tabEnr[nNum].clear();
                    continue;
                }
                std::vector<SValeur> tab = tabEnr[nNum];
                tab[3] = nNum % 3 ? SValeur::Reel(static_cast<double>(nNum)) : SValeur();
                tab[2] = nNum % 2 ? Texte(L"Saint-R\u00E9my", EGenre::TexteW) : SValeur();
                ASSERT_TRUE(bConnu ? e.bModifieConnu(0, nNum, tabEnr[nNum], tab) : e.bModifie(0, nNum, tab))
                    << e.sErreur();
                tabEnr[nNum] = tab;
            }
            ASSERT_TRUE(e.bValide()) << e.sErreur();
        }
        SEntreesTable lues, attendues;
        LitEntrees(pBase, 0, &lues, &attendues);
        EXPECT_EQ(lues, attendues) << "load " << bChargement << " known " << bConnu;
        // Records, memos and full-text entries read back as written.
        auto pA = CAccesTable::Ouvre(pBase, L"T", &sErr);
        for (uint64_t n = 1; n < tabEnr.size(); ++n) {
            if (tabEnr[n].empty()) continue;
            ASSERT_TRUE(pA->bLit(n)) << n;
            for (int i = 0; i < 5; ++i) EXPECT_EQ(pA->Valeur(i), tabEnr[n][i]) << n << " " << i;
        }
        std::vector<uint64_t> tabAutre;
        for (uint64_t n = 1; n < tabEnr.size(); ++n)
            if (!tabEnr[n].empty() && !tabEnr[n][4].bNull() && tabEnr[n][4].sTexte == L"autre note") tabAutre.push_back(n);
        std::vector<uint64_t> tabTrouves = pA->tabRechercheTexte(0, L"autre", false);
        std::sort(tabTrouves.begin(), tabTrouves.end());
        EXPECT_EQ(tabTrouves, tabAutre);
    }
}

// A load left open is ended by the other writes of its transaction, and by
// the commit.
TEST(BaseDB, AnOpenBulkLoadEndsBeforeOtherWrites) {
    CDossierDB d;
    std::string sErr;
    auto pBase = pChargeClients(d.s(), &sErr);
    ASSERT_TRUE(pBase) << sErr;
    // Commande's key IDClient is empty: a load may start there.
    {
        CEcriture e(pBase);
        ASSERT_TRUE(e.bDebutChargement(1));
        uint64_t n1 = 0, n2 = 0;
        ASSERT_TRUE(e.bAjoute(1, {SValeur::Entier(1), SValeur::Entier(4), SValeur::Reel(2)}, &n1)) << e.sErreur();
        ASSERT_TRUE(e.bAjoute(1, {SValeur::Entier(2), SValeur::Entier(4), SValeur::Reel(3)}, &n2)) << e.sErreur();
        ASSERT_TRUE(e.bModifie(1, n1, {SValeur::Entier(1), SValeur::Entier(5), SValeur::Reel(2)})) << e.sErreur();
        ASSERT_TRUE(e.bAjoute(1, {SValeur::Entier(3), SValeur::Entier(5), SValeur::Reel(4)})) << e.sErreur();
        ASSERT_TRUE(e.bValide()) << e.sErreur();
    }
    SEntreesTable lues, attendues;
    LitEntrees(pBase, 1, &lues, &attendues);
    EXPECT_EQ(lues, attendues);
    EXPECT_EQ(lues.tabDistincts, (std::vector<uint64_t>{3, 2}));
}

// The browse fixture's rows given to the loader as values are its CSV's,
// in order; a generated row of the wrong width is refused.
TEST(BaseDB, GeneratedClientRowsAreTheCSVsRows) {
    SSchema schema;
    std::string sErr;
    ASSERT_TRUE(bAnalyseSchema(sSchemaClients(), &schema, &sErr)) << sErr;
    std::vector<std::vector<SValeur>> tabCSV;
    ASSERT_TRUE(bAnalyseCSV(schema.tabTables[0], sCSVClients(2000, 7), &tabCSV, &sErr)) << sErr;
    auto fn = GenerateurClients(2000, 7);
    std::vector<SValeur> tab;
    size_t n = 0;
    for (; fn(&tab); ++n) {
        ASSERT_LT(n, tabCSV.size());
        ASSERT_EQ(tab.size(), tabCSV[n].size());
        for (size_t i = 0; i < tab.size(); ++i) {
            EXPECT_EQ(tab[i].eGenre, tabCSV[n][i].eGenre) << n << " " << i;
            EXPECT_EQ(sTexteValeur(tab[i]), sTexteValeur(tabCSV[n][i])) << n << " " << i;
        }
    }
    EXPECT_EQ(n, tabCSV.size());
    CDossierDB d;
    SChargement ch{d.s() + "/g", "table T\nitem A 5\nitem B 5\n", {}, "", ""};
    ch.mapGenerateurs[L"T"] = [k = 0](std::vector<SValeur>* p) mutable {
        *p = {SValeur::Entier(1)};
        return k++ < 1;
    };
    EXPECT_FALSE(pCharge(ch, &sErr));
    EXPECT_NE(sErr.find("1 values, 2 expected"), std::string::npos) << sErr;
}
