// Filtered table reads: the engine walks the ranges and intervals of a fake
// record filter and asks it about each record; the rows must be those of a
// plain walk filtered in the test, forwards and backwards.
#include <algorithm>
#include <functional>

#include "host/db/moteur/GestionnaireTablesDB.h"
#include "host/db/moteur/tests/FauxModuleSQL.h"
#include "host/db/moteur/tests/FixtureMoteurDB.h"

using namespace kvdbtest;

namespace lecture {

class LectureFiltreeDB : public FixtureMoteurDB {};

struct SLigne {
    int64_t nID;
    std::string sNom, sVille;
};

// The current record of the client table, read through its items.
SLigne Courant(IDataAccess* pi) {
    SLigne l;
    CAny v;
    AppelSlot<bool>(AppelSlot<IItemData*>(pi, 3, L"IDClient"), 10, &v, -1, 0u);
    v.nGetINT_64(&l.nID);
    CAny n;
    AppelSlot<bool>(AppelSlot<IItemData*>(pi, 3, L"Nom"), 10, &n, -1, 0u);
    l.sNom = sValeur(n);
    CAny w;
    AppelSlot<bool>(AppelSlot<IItemData*>(pi, 3, L"Ville"), 10, &w, -1, 0u);
    l.sVille = sValeur(w);
    return l;
}

std::vector<int64_t> tabIDs(IDataAccess* pi, bool bArriere) {
    std::vector<int64_t> r;
    AppelSlot<void>(pi, bArriere ? 39 : 38, static_cast<const wchar_t*>(nullptr), 0u);
    while (!AppelSlot<bool>(pi, 44)) {
        r.push_back(Courant(pi).nID);
        AppelSlot<void>(pi, bArriere ? 41 : 40, static_cast<const wchar_t*>(nullptr), 0L, 0u);
    }
    return r;
}

SIntervalleFaux Iv(std::optional<CAny> a, bool bA, std::optional<CAny> b, bool bB) { return {{a, bA}, {b, bB}}; }

}  // namespace lecture
using namespace lecture;

TEST_F(LectureFiltreeDB, RangesIntervalsAndVerdictGiveThePlainScanFiltered) {
    using Garde = std::function<bool(const SLigne&)>;
    struct SCas {
        const char* pszNom;
        const wchar_t* pszCle;
        std::vector<std::vector<SIntervalleFaux>> tabPlages;
        Garde fnVerdict;   // what the fake filter answers (null: every record)
        Garde fnAttendu;   // what a plain walk keeps
        bool bSequentiel = false, bDoublons = false;
    };
    auto id = [](const SLigne& l) { return l.nID; };
    std::vector<SCas> tabCas = {
        {"closed interval", L"IDClient", {{Iv(Entier(2), true, Entier(5), true)}}, nullptr,
         [&](const SLigne& l) { return id(l) >= 2 && id(l) <= 5; }},
        {"open interval", L"IDClient", {{Iv(Entier(2), false, Entier(5), false)}}, nullptr,
         [&](const SLigne& l) { return id(l) > 2 && id(l) < 5; }},
        {"lower bound only", L"IDClient", {{Iv(Entier(6), false, std::nullopt, true)}}, nullptr,
         [&](const SLigne& l) { return id(l) > 6; }},
        {"two ranges", L"IDClient", {{Iv(Entier(1), true, Entier(2), true)}, {Iv(Entier(6), true, std::nullopt, true)}},
         nullptr, [&](const SLigne& l) { return id(l) <= 2 || id(l) >= 6; }},
        {"overlapping intervals read once", L"IDClient",
         {{Iv(Entier(1), true, Entier(3), true), Iv(Entier(2), true, Entier(4), true), Iv(Entier(7), true, Entier(7), true)}},
         nullptr, [&](const SLigne& l) { return id(l) <= 4 || id(l) == 7; }},
        {"ranges that repeat records", L"IDClient",
         {{Iv(Entier(1), true, Entier(3), true)}, {Iv(Entier(2), true, Entier(4), true)}}, nullptr,
         [&](const SLigne& l) { return id(l) <= 4; }, false, true},
        {"verdict without interval", L"IDClient", {}, [](const SLigne& l) { return l.nID % 2 == 0; },
         [](const SLigne& l) { return l.nID % 2 == 0; }},
        {"interval and verdict", L"IDClient", {{Iv(Entier(2), true, Entier(8), true)}},
         [](const SLigne& l) { return l.sVille == "Lyon"; },
         [](const SLigne& l) { return l.nID >= 2 && l.sVille == "Lyon"; }},
        {"folded text key: equality takes both cases, not the longer name", L"Nom",
         {{Iv(Texte(L"martin"), true, Texte(L"martin"), true)}}, nullptr,
         [](const SLigne& l) { return l.sNom == "Martin" || l.sNom == "MARTIN"; }},
        {"folded text key: accents", L"Nom", {{Iv(Texte(L"e"), true, Texte(L"f"), false)}}, nullptr,
         [](const SLigne& l) { return l.sNom == "\xC3\x89mile"; }},
        {"NULL is the lowest key value", L"Ville", {{Iv(std::nullopt, true, Nul(), true)}}, nullptr,
         [](const SLigne& l) { return l.sVille == "NULL"; }},
        {"sequential scan: the verdict alone", L"IDClient", {{Iv(Entier(100), true, Entier(200), true)}},
         [](const SLigne& l) { return l.sVille == "Paris"; }, [](const SLigne& l) { return l.sVille == "Paris"; }, true},
        {"empty interval", L"IDClient", {{Iv(Entier(5), false, Entier(5), true)}}, nullptr,
         [](const SLigne&) { return false; }},
    };
    for (const SCas& c : tabCas) {
        SCOPED_TRACE(c.pszNom);
        kvdb::CAccesDonneesDB* pi = pTable(L"Client");
        // The plain walk along the same key (record order for a sequential
        // scan), filtered here.
        AppelSlot<void>(pi, 13, c.bSequentiel ? static_cast<const wchar_t*>(nullptr) : c.pszCle, static_cast<_eHORDER>(1010));
        std::vector<int64_t> attendu;
        for (int64_t n : tabIDs(pi, false)) {
            AppelSlot<bool>(pi, 61, static_cast<long>(n), 0u, static_cast<CXError*>(nullptr));
            if (c.fnAttendu(Courant(pi))) attendu.push_back(n);
        }
        AppelSlot<void>(pi, 13, static_cast<const wchar_t*>(nullptr), static_cast<_eHORDER>(1010));
        auto* pf = new CFauxFiltre();
        pf->sCle = c.pszCle;
        pf->tabPlages = c.tabPlages;
        pf->bSequentiel = c.bSequentiel;
        pf->bDoublons = c.bDoublons;
        if (c.fnVerdict) pf->fnVerdict = [pi, f = c.fnVerdict] { return f(Courant(pi)); };
        AppelSlot<void>(pi, 8, static_cast<ISQLFilter*>(pf), 1, 1);
        EXPECT_EQ(AppelSlot<ISQLFilter*>(pi, 47), pf);
        pf->dwRelease();  // the access holds its own reference
        EXPECT_EQ(attendu.empty(), std::string(c.pszNom) == "empty interval");
        EXPECT_EQ(tabIDs(pi, false), attendu);
        std::vector<int64_t> inverse(attendu.rbegin(), attendu.rend());
        EXPECT_EQ(tabIDs(pi, true), inverse);
    }
}

TEST_F(LectureFiltreeDB, NoRecordSavedPositionsAndErrors) {
    kvdb::CAccesDonneesDB* pi = pTable(L"Client");
    auto* pf = new CFauxFiltre();
    pf->sCle = L"IDClient";
    pf->tabPlages = {{Iv(Entier(1), true, Entier(2), true)}, {Iv(Entier(5), true, Entier(7), true)}};
    AppelSlot<void>(pi, 8, static_cast<ISQLFilter*>(pf), 1, 1);

    // A position saved in the second range comes back with its range.
    AppelSlot<void>(pi, 38, static_cast<const wchar_t*>(nullptr), 0u);
    AppelSlot<void>(pi, 40, static_cast<const wchar_t*>(nullptr), 0L, 0u);
    AppelSlot<void>(pi, 40, static_cast<const wchar_t*>(nullptr), 0L, 0u);
    AppelSlot<void>(pi, 40, static_cast<const wchar_t*>(nullptr), 0L, 0u);
    EXPECT_EQ(Courant(pi).nID, 6);
    kvdb::SPositionFiltre pos = pi->SauvePosition();
    AppelSlot<void>(pi, 38, static_cast<const wchar_t*>(nullptr), 0u);
    EXPECT_EQ(pf->nGetPlageEnCours(), 0);
    EXPECT_TRUE(pi->bRestaurePosition(pos, true));
    EXPECT_EQ(pf->nGetPlageEnCours(), 1);
    EXPECT_EQ(pf->nLiberees, 1);
    EXPECT_EQ(Courant(pi).nID, 6);
    AppelSlot<void>(pi, 40, static_cast<const wchar_t*>(nullptr), 0L, 0u);
    EXPECT_EQ(Courant(pi).nID, 7);
    AppelSlot<void>(pi, 40, static_cast<const wchar_t*>(nullptr), 0L, 0u);
    EXPECT_TRUE(AppelSlot<bool>(pi, 44));

    // A filter that selects nothing: nothing is read, nothing evaluated.
    pf->bAucun = true;
    pf->nEvaluations = 0;
    EXPECT_TRUE(tabIDs(pi, false).empty());
    EXPECT_EQ(pf->nEvaluations, 0);
    pf->bAucun = false;

    // A verdict that throws: the error reaches the caller of the read.
    pf->fnVerdict = []() -> bool { xLeve(L"evaluation failed"); };
    EXPECT_THROW(AppelSlot<void>(pi, 38, static_cast<const wchar_t*>(nullptr), 0u), CXError);
    pf->fnVerdict = nullptr;
    // Slot 60 without a key reads through the filter too (directions 0
    // first, 2 next); a verdict that throws fills the error.
    CXError err(nullptr);
    EXPECT_TRUE(AppelSlot<bool>(pi, 60, static_cast<const wchar_t*>(nullptr), static_cast<CTableE::ePARSEDIRECTION>(0),
                                0L, 0u, &err));
    EXPECT_EQ(Courant(pi).nID, 1);
    EXPECT_TRUE(AppelSlot<bool>(pi, 60, static_cast<const wchar_t*>(nullptr), static_cast<CTableE::ePARSEDIRECTION>(2),
                                0L, 0u, &err));
    EXPECT_EQ(Courant(pi).nID, 2);
    pf->fnVerdict = []() -> bool { xLeve(L"evaluation failed"); };
    EXPECT_FALSE(AppelSlot<bool>(pi, 60, static_cast<const wchar_t*>(nullptr), static_cast<CTableE::ePARSEDIRECTION>(0),
                                 0L, 0u, &err));
    pf->fnVerdict = nullptr;
    // Slot 76 resets the filter; a named key reads the table as it stands.
    AppelSlot<void>(pi, 76, 1);
    EXPECT_EQ(pf->nResets, 1);
    AppelSlot<void>(pi, 38, L"IDClient", 0u);
    EXPECT_EQ(Courant(pi).nID, 1);
    pf->dwRelease();
}

TEST_F(LectureFiltreeDB, ApplicationFilterComesFromTheModulesFilterManager) {
    kvdb::CGestionnaireTablesDB gestionnaire(m_pBase);
    CXError e(nullptr);
    CXYString<wchar_t> s(L"Ville = 'Lyon'");
    // No filter manager: refused with the error filled.
    IDataAccess* pi = AppelSlot<IDataAccess*>(&gestionnaire, 2, L"Client", static_cast<const CTableauView*>(nullptr), 0,
                                              0, 0, 0, 0, &e);
    ASSERT_TRUE(pi);
    m_tabAcces.push_back(pi);
    EXPECT_EQ(AppelSlot<const wchar_t*>(pi, 67, &s, 0, &e), nullptr);

    CFauxGestionnaireFiltres filtres;
    gestionnaire.SetGestionnaireFiltres(&filtres);
    pi = AppelSlot<IDataAccess*>(&gestionnaire, 2, L"Client", static_cast<const CTableauView*>(nullptr), 0, 0, 0, 0, 0,
                                 &e);
    ASSERT_TRUE(pi);
    m_tabAcces.push_back(pi);
    AppelSlot<void>(pi, 13, L"Nom", static_cast<_eHORDER>(1010));
    const wchar_t* pszCle = AppelSlot<const wchar_t*>(pi, 67, &s, 0, &e);
    ASSERT_TRUE(pszCle);
    EXPECT_STREQ(pszCle, L"Nom");
    EXPECT_EQ(filtres.piDernierAcces, pi);
    auto* pf = static_cast<CFauxFiltre*>(AppelSlot<ISQLFilter*>(pi, 47));
    ASSERT_TRUE(pf);
    EXPECT_EQ(pf->sConditionRecue, L"Ville = 'Lyon'");
    EXPECT_EQ(pf->dwGetRefCount(), 1u);  // the access's own
    // A text the filter refuses: null, the filter's error, nothing kept.
    CXYString<wchar_t> sMauvais(L"bad");
    EXPECT_EQ(AppelSlot<const wchar_t*>(pi, 67, &sMauvais, 0, &e), nullptr);
    EXPECT_EQ(AppelSlot<ISQLFilter*>(pi, 47), pf);
    EXPECT_EQ(filtres.nDemandes, 2);
}

// The older optimizer's filters of a joined table (slots 54 to 56): its
// record filter only evaluates (join and own conditions merged, no browse
// key); the walk follows the ranges of the own condition alone, so only the
// records in them are read and given the record filter's verdict.
TEST_F(LectureFiltreeDB, AJoinedTableOfTheOlderOptimizerWalksTheRangesOfItsOwnCondition) {
    kvdb::CAccesDonneesDB* pi = pTable(L"Client");
    auto lyon = [pi] { return Courant(pi).sVille == "Lyon"; };
    std::vector<int64_t> attendu;
    int nLyon = 0;
    for (int64_t n : tabIDs(pi, false)) {
        AppelSlot<bool>(pi, 61, static_cast<long>(n), 0u, static_cast<CXError*>(nullptr));
        nLyon += lyon();
        if (lyon() && n != 3) attendu.push_back(n);
    }
    ASSERT_GE(attendu.size(), 2u);
    const int64_t nClients = static_cast<int64_t>(tabIDs(pi, false).size());
    auto* pfRecord = new CFauxFiltre();  // no key: evaluates every record it is given
    pfRecord->fnVerdict = [pi, lyon] { return lyon() && Courant(pi).nID != 3; };
    auto* pfSeule = new CFauxFiltre();
    pfSeule->sCle = L"Ville";
    pfSeule->tabPlages = {{Iv(Texte(L"Lyon"), true, Texte(L"Lyon"), true)}};
    pfSeule->fnVerdict = lyon;
    auto* pfJointure = new CFauxFiltre();
    auto* pfLeft = new CFauxFiltre();
    // The own condition's filter may come before or after the record filter.
    AppelSlot<void>(pi, 55, static_cast<ISQLFilter*>(pfSeule));
    AppelSlot<void>(pi, 8, static_cast<ISQLFilter*>(pfRecord), 1, 1);
    AppelSlot<void>(pi, 56, static_cast<ISQLFilter*>(pfJointure));
    AppelSlot<void>(pi, 54, static_cast<ISQLFilter*>(pfLeft));
    for (CFauxFiltre* pf : {pfRecord, pfSeule, pfJointure, pfLeft}) {
        pf->dwRelease();
        EXPECT_EQ(pf->dwGetRefCount(), 1u);  // the access's own
    }
    EXPECT_EQ(tabIDs(pi, false), attendu);
    EXPECT_EQ(pfRecord->nEvaluations, nLyon);  // Lyon's clients only
    EXPECT_LT(pfRecord->nEvaluations, nClients);
    EXPECT_EQ(tabIDs(pi, true), std::vector<int64_t>(attendu.rbegin(), attendu.rend()));
    // The other tables' next row resets the record filter alone; the
    // statement run again resets both.
    AppelSlot<void>(pi, 76, 1);
    EXPECT_EQ(pfRecord->nResets, 1);
    EXPECT_EQ(pfSeule->nResets, 0);
    AppelSlot<void>(pi, 76, 0);
    EXPECT_EQ(pfSeule->nResets, 1);
    // A record filter with a browse key of its own keeps its walk.
    auto* pfCle = new CFauxFiltre();
    pfCle->sCle = L"IDClient";
    pfCle->tabPlages = {{Iv(Entier(1), true, Entier(2), true)}};
    AppelSlot<void>(pi, 8, static_cast<ISQLFilter*>(pfCle), 1, 1);
    pfCle->dwRelease();
    EXPECT_EQ(tabIDs(pi, false), (std::vector<int64_t>{1, 2}));
    // Without the own condition's filter, a record filter without a key
    // evaluates every record.
    AppelSlot<void>(pi, 55, static_cast<ISQLFilter*>(nullptr));
    pfRecord = new CFauxFiltre();
    AppelSlot<void>(pi, 8, static_cast<ISQLFilter*>(pfRecord), 1, 1);
    pfRecord->dwRelease();
    EXPECT_EQ(static_cast<int64_t>(tabIDs(pi, false).size()), nClients);
    EXPECT_EQ(pfRecord->nEvaluations, nClients);
}

namespace lecture {

int64_t nEntierDe(IDataAccess* p, const wchar_t* pszNom) {
    CAny v;
    AppelSlot<bool>(AppelSlot<IItemData*>(p, 3, pszNom), 10, &v, -1, 0u);
    int64_t n = -1;
    if (!v.bIsNull()) v.nGetINT_64(&n);
    return n;
}

// The IDCommande of the records of a walk that fnGarde keeps (null: all).
std::vector<int64_t> tabCommandes(IDataAccess* p, const std::function<bool()>& fnGarde) {
    std::vector<int64_t> r;
    AppelSlot<void>(p, 38, static_cast<const wchar_t*>(nullptr), 0u);
    while (!AppelSlot<bool>(p, 44)) {
        if (!fnGarde || fnGarde()) r.push_back(nEntierDe(p, L"IDCommande"));
        AppelSlot<void>(p, 40, static_cast<const wchar_t*>(nullptr), 0L, 0u);
    }
    return r;
}

constexpr int64_t NUL_JOINTURE = -1;

// pi, an access of Commande, as the inner side of a keyed join on IDClient:
// a range for each value of tabValeurs (NUL_JOINTURE: NULL) loaded by a
// reset, its records against those of a plain walk of piPlain along the key.
void VerifiePlagesJointure(IDataAccess* pi, IDataAccess* piPlain, const std::vector<int64_t>& tabValeurs) {
    AppelSlot<void>(piPlain, 13, L"IDClient", static_cast<_eHORDER>(1010));
    auto pValeur = std::make_shared<std::optional<CAny>>();
    auto* pf = new CFauxFiltre();
    pf->sCle = L"IDClient";
    pf->tabPlages = {{}};
    pf->fnReset = [pf, pValeur] { pf->tabPlages[0] = {Iv(*pValeur, true, *pValeur, true)}; };
    AppelSlot<void>(pi, 8, static_cast<ISQLFilter*>(pf), 1, 1);
    pf->dwRelease();
    for (int64_t n : tabValeurs) {
        SCOPED_TRACE(n);
        *pValeur = n == NUL_JOINTURE ? Nul() : Entier(n);
        AppelSlot<void>(pi, 76, 1);
        std::vector<int64_t> attendu = tabCommandes(piPlain, [&] {
            CAny v;
            AppelSlot<bool>(AppelSlot<IItemData*>(piPlain, 3, L"IDClient"), 10, &v, -1, 0u);
            return n == NUL_JOINTURE ? v.bIsNull() : !v.bIsNull() && nEntierDe(piPlain, L"IDClient") == n;
        });
        EXPECT_EQ(tabCommandes(pi, nullptr), attendu);
        EXPECT_EQ(attendu.empty(), n == 3 || n == 5 || n == 100);
    }
}

}  // namespace lecture

// The inner side of a keyed join: one range per outer value, loaded by a
// reset. A value that moves forward in the key's order is stepped to from
// where the last range ended; every range must still give what a plain walk
// keeps, whichever way the value moves (on, again, backwards, far ahead, past
// the last key, NULL), on an ascending or descending key, and after a write
// that lands between two ranges.
TEST_F(LectureFiltreeDB, AKeyedJoinsRangesAreThoseOfAPlainWalkWhicheverWayItsValueMoves) {
    const std::vector<int64_t> tabValeurs = {1, 2, 3, 4, 4, 6, 7, 100, 7, 99, 1, NUL_JOINTURE, 2, 1, 6, 4, 2, 1};
    kvdb::CAccesDonneesDB* pi = pTable(L"Commande");
    VerifiePlagesJointure(pi, pTable(L"Commande"), tabValeurs);
    {
        kvdb::CEcriture e(m_pBase);
        const int nTable = m_pBase->Schema().nTable(L"Commande");
        for (int64_t n : std::vector<int64_t>{20, 21})
            ASSERT_TRUE(e.bAjoute(nTable, {kvdb::SValeur::Entier(n), kvdb::SValeur::Entier(n == 20 ? 3 : 5),
                                           kvdb::SValeur(), kvdb::SValeur::Texte(kvdb::EGenre::Texte8, L"Kiwi")}));
        ASSERT_TRUE(e.bValide());
    }
    // After the write, 3 and 5 have a record each.
    auto tabDe = [pi](int64_t n) {
        auto* pf = static_cast<CFauxFiltre*>(AppelSlot<ISQLFilter*>(pi, 47));
        pf->fnReset = [pf, n] { pf->tabPlages[0] = {Iv(Entier(n), true, Entier(n), true)}; };
        AppelSlot<void>(pi, 76, 1);
        return tabCommandes(pi, nullptr);
    };
    EXPECT_EQ(tabDe(3), std::vector<int64_t>{20});
    EXPECT_EQ(tabDe(4), (std::vector<int64_t>{13, 14}));
    EXPECT_EQ(tabDe(5), std::vector<int64_t>{21});
    // Read backwards, the range is sought.
    AppelSlot<void>(pi, 39, static_cast<const wchar_t*>(nullptr), 0u);
    ASSERT_FALSE(AppelSlot<bool>(pi, 44));
    EXPECT_EQ(nEntierDe(pi, L"IDCommande"), 21);

    // The same on a descending key (NULL last): forwards is downwards.
    struct SBaseDescendante : CBaseEssaiDB {
        using CBaseEssaiDB::ChargeBase;
        using CBaseEssaiDB::LibereBase;
        using CBaseEssaiDB::m_pBase;
    } base;
    ASSERT_NO_FATAL_FAILURE(base.ChargeBase(
        "table Commande\nitem IDCommande 25\nitem IDClient 25\nkey IDCommande unique\nkey IDClient desc\n",
        {{L"Commande", "IDCommande,IDClient\n10,1\n11,1\n12,2\n13,4\n14,4\n15,6\n16,99\n17,7\n18,7\n19,\n"}}));
    std::string sErr;
    kvdb::CAccesDonneesDB* piDesc = kvdb::CAccesDonneesDB::pOuvre(base.m_pBase, L"Commande", &sErr);
    kvdb::CAccesDonneesDB* piPlainDesc = kvdb::CAccesDonneesDB::pOuvre(base.m_pBase, L"Commande", &sErr);
    ASSERT_TRUE(piDesc && piPlainDesc) << sErr;
    VerifiePlagesJointure(piDesc, piPlainDesc, {99, 7, 6, 4, 4, 3, 2, 1, NUL_JOINTURE, 100, 7, 1, 2, 6, 7, 99});
    EXPECT_EQ(piDesc->dwRelease(), 0u);
    EXPECT_EQ(piPlainDesc->dwRelease(), 0u);
    base.LibereBase();
}

// The inner side of a keyed join on a unique integer key: a range of one
// value has at most its one record, so the walk ends the range there without
// stepping on. Every range must give that record or nothing, whichever way
// the value moves (the next value, the same again, backwards, absent, NULL),
// and a range of several values must give each one's record in key order;
// a record added between two ranges is found by the next.
TEST_F(LectureFiltreeDB, AUniqueKeysOneValueRangesGiveTheirOneRecordWhicheverWayTheValueMoves) {
    kvdb::CAccesDonneesDB* pi = pTable(L"Commande");
    auto pPlages = std::make_shared<std::vector<std::vector<SIntervalleFaux>>>();
    auto* pf = new CFauxFiltre();
    pf->sCle = L"IDCommande";
    pf->tabPlages = {{}};
    pf->fnReset = [pf, pPlages] { pf->tabPlages = *pPlages; };
    AppelSlot<void>(pi, 8, static_cast<ISQLFilter*>(pf), 1, 1);
    pf->dwRelease();
    auto tabDe = [&](std::vector<std::vector<SIntervalleFaux>> tabPlages) {
        *pPlages = std::move(tabPlages);
        AppelSlot<void>(pi, 76, 1);
        return tabCommandes(pi, nullptr);
    };
    auto Point = [](int64_t n) { return Iv(Entier(n), true, Entier(n), true); };
    using V = std::vector<int64_t>;
    const struct {
        int64_t n;
        V attendu;
    } kaCas[] = {{10, {10}}, {11, {11}}, {11, {11}}, {13, {13}}, {12, {12}}, {19, {19}}, {20, {}},
                 {9, {}},    {15, {15}}, {16, {16}}, {10, {10}}, {NUL_JOINTURE, {}}, {18, {18}}};
    for (const auto& c : kaCas) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(tabDe({{c.n == NUL_JOINTURE ? Iv(Nul(), true, Nul(), true) : Point(c.n)}}), c.attendu);
    }
    // Several values in one range (an IN list), in several ranges, and one
    // value given twice across ranges (read twice: the filter says so).
    EXPECT_EQ(tabDe({{Point(12), Point(14), Point(15), Point(30)}}), (V{12, 14, 15}));
    pf->bDoublons = true;
    EXPECT_EQ(tabDe({{Point(17)}, {Point(11)}, {Point(17), Point(18)}}), (V{17, 11, 18}));
    pf->bDoublons = false;
    // A record added between two ranges of the walk.
    EXPECT_EQ(tabDe({{Point(14)}}), V{14});
    {
        kvdb::CEcriture e(m_pBase);
        const int nTable = m_pBase->Schema().nTable(L"Commande");
        ASSERT_TRUE(e.bAjoute(nTable, {kvdb::SValeur::Entier(25), kvdb::SValeur::Entier(3), kvdb::SValeur(),
                                       kvdb::SValeur::Texte(kvdb::EGenre::Texte8, L"Kiwi")}));
        ASSERT_TRUE(e.bValide());
    }
    EXPECT_EQ(tabDe({{Point(25)}}), V{25});
    EXPECT_EQ(tabDe({{Point(19), Point(25)}}), (V{19, 25}));
    // Backwards, each range from its end.
    *pPlages = {{Point(13), Point(16)}};
    AppelSlot<void>(pi, 76, 1);
    AppelSlot<void>(pi, 39, static_cast<const wchar_t*>(nullptr), 0u);
    ASSERT_FALSE(AppelSlot<bool>(pi, 44));
    EXPECT_EQ(nEntierDe(pi, L"IDCommande"), 16);
    AppelSlot<void>(pi, 41, static_cast<const wchar_t*>(nullptr), 0L, 0u);
    ASSERT_FALSE(AppelSlot<bool>(pi, 44));
    EXPECT_EQ(nEntierDe(pi, L"IDCommande"), 13);
    AppelSlot<void>(pi, 41, static_cast<const wchar_t*>(nullptr), 0L, 0u);
    EXPECT_TRUE(AppelSlot<bool>(pi, 44));
}
