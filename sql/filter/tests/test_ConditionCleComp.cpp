// Composite-key conditions: bounds on the leading components of a key with
// a descending component give one interval of whole key values; the records
// whose key lies in it (compared on the interval's leading components) are
// the records SQLite selects with the same condition.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/containers/HashTableBounce.h"
#include "sql/filter/Borne.h"
#include "sql/filter/ConditionCleComp.h"
#include "sql/acces/DataAccessProxy.h"
#include "sql/filter/tests/FixtureTableFiltre.h"

namespace {

// Marks a missing side of a bound. pclBorne tests for it before calling SetInf or SetSup, and it
// is the default operator of SCote, so an empty {} in a case table means the component is open on
// that side.
constexpr eOPEXPRESSION SANS_BORNE = OPNULL;

class ConditionCleComp : public CFixtureTableFiltre {
protected:
    // This override replaces the inherited set-up, so the base one has to be called by name before
    // Charge loads the table.
    void SetUp() override {
        CFixtureNoeuds::SetUp();
        std::string sCSV = "ID,A,B,C\n";
        int n = 0;
        // Numbers 75 rows with C varying fastest, so ID = 25*(A-1) + 5*(rank of B) + (rank of C) +
        // 1, ranks counted from 0. A = 2 covers IDs 26 to 50. Some B values are prefixes of others
        // (x and xa, y and yy), which makes a wrong text comparison show up as wrong rows.
        for (int a = 1; a <= 3; ++a)
            for (const char* b : {"x", "xa", "y", "yy", "z"})
                for (double c : {-1.0, 0.0, 1.5, 2.0, 7.25}) sCSV += std::to_string(++n) + "," + std::to_string(a) + "," + b + "," + std::to_string(c) + "\n";
        // Key K: A ascending, B descending, C ascending.
        ASSERT_NO_FATAL_FAILURE(Charge(
            "table P\nitem ID 25\nitem A 25\nitem B 2 20\nitem C 7\nkey ID unique\nkey K A+B-+C\n", L"P", sCSV));
    }
    // A plain scan: each record's whole key value, cut to the length of each
    // end of the interval, compared with that end.
    std::set<int64_t> Selectionnes(CInterval& it) {
        // A null end means the interval is open on that side. The flags are kept apart from the
        // strings, so the empty placeholder is not compared with anything.
        const bool bMin = it.pclGetValMin() != nullptr, bMax = it.pclGetValMax() != nullptr;
        const std::string sMin = bMin ? sOctets(it.pclGetValMin()) : "", sMax = bMax ? sOctets(it.pclGetValMax()) : "";
        std::set<int64_t> ids;
        for (m_pAcces->xParseFirst(L"ID", 0); !m_pAcces->bGetHEnDehors(); m_pAcces->xParseNext(L"ID", 0, 0)) {
            CAny tab[3];
            const wchar_t* noms[] = {L"A", L"B", L"C"};
            // The values must be filled in key order, since the key value is built from their
            // positions in the array.
            for (int i = 0; i < 3; ++i) m_pAcces->piGetItemData(noms[i])->bGetValeur(&tab[i], -1, 0);
            CAny* pclForme = nullptr;
            m_pAcces->vxHBuildKeyValueByIndice(tab, 1, 0, &pclForme);
            const std::string s = sOctets(pclForme);
            if (bMin) {
                // Cutting the record's key to the length of the end makes components beyond the
                // bound irrelevant. With A = 2 alone, every record with A = 2 gives t equal to
                // sMin, whatever its B and C. std::string compares bytes as unsigned, so bytes
                // above 0x7F sort high.
                const std::string t = s.substr(0, sMin.size());
                if (it.bIsMinIn() ? t < sMin : t <= sMin) continue;
            }
            if (bMax) {
                const std::string t = s.substr(0, sMax.size());
                // An excluded end rejects every record that shares its leading components. For A =
                // 2 AND B > 'xa' the upper end holds A and B, so the five records with B = 'xa'
                // are cut to exactly sMax and dropped together.
                if (it.bIsMaxIn() ? t > sMax : t >= sMax) continue;
            }
            CAny id;
            m_pAcces->piGetItemData(L"ID")->bGetValeur(&id, -1, 0);
            int64_t n = 0;
            // The ID arrives through n; the returned number is checked separately. The expectation
            // is non-fatal, so the scan goes on after a failure.
            EXPECT_LT(id.nGetINT_64(&n), 100);
            ids.insert(n);
        }
        return ids;
    }
    // Builds a bound on one column from two optional sides. The caller owns the returned object;
    // the tests hold it in a unique_ptr. A side given as SANS_BORNE gets no literal at all, and
    // its CAny argument is ignored.
    CBorne* pclBorne(const wchar_t* pszColonne, eNQTYPES eType, eOPEXPRESSION eOpInf, const CAny& inf,
                     eOPEXPRESSION eOpSup, const CAny& sup) {
        auto* p = new CBorne(Garde(Col(pszColonne, eType)));
        if (eOpInf != SANS_BORNE) p->SetInf(eOpInf, Garde(Lit(inf)));
        if (eOpSup != SANS_BORNE) p->SetSup(eOpSup, Garde(Lit(sup)));
        return p;
    }
};

struct SCote {
    eOPEXPRESSION eOp = SANS_BORNE;
    CAny v;
};
// The two sides of one component, stated in terms of the column's values and not of the key's
// order. For a descending component the condition itself has to map the lower side to the key's
// upper end.
struct SComposante {
    SCote inf, sup;
};

// Each case is run twice, through the interval and through SQLite, and the two ID sets must match.
// For A = 2 AND B >= 'xa' AND B <= 'yy', B takes ranks 1 to 3, which gives IDs 31 to 45; for A = 1
// AND B = 'yy' AND C > 0 AND C <= 2 the result is IDs 18 and 19.
TEST_F(ConditionCleComp, IntervalsSelectWhatTheScanSelects) {
    auto I = [](int n) { return CFixtureNoeuds::Entier(n); };
    auto T = [](const wchar_t* p) { return CFixtureNoeuds::Texte(p); };
    auto R = [](double d) { return CFixtureNoeuds::Reel(d); };
    struct Cas {
        std::vector<SComposante> tab;  // A, B, C in key order
        const char* pszSQL;
        // The loop tests these counts against zero: 0 expects a null value at that end, any other
        // count a value.
        int nL, nU;  // leading components with a lower / upper key value
    } cas[] = {
        {{{{OPEGAL, I(2)}, {OPEGAL, I(2)}}}, "A = 2", 1, 1},
        {{{{OPSUPERIEUREGAL, I(2)}, {}}}, "A >= 2", 1, 0},
        {{{{}, {OPINFERIEUR, I(2)}}}, "A < 2", 0, 1},
        {{{{OPEGAL, I(2)}, {OPEGAL, I(2)}}, {{OPSUPERIEUREGAL, T(L"xa")}, {OPINFERIEUREGAL, T(L"yy")}}},
         "A = 2 AND B >= 'xa' AND B <= 'yy'", 2, 2},
        // B descending: its lower bound is the key's upper end.
        {{{{OPEGAL, I(2)}, {OPEGAL, I(2)}}, {{OPSUPERIEUR, T(L"xa")}, {}}}, "A = 2 AND B > 'xa'", 1, 2},
        {{{{OPEGAL, I(3)}, {OPEGAL, I(3)}}, {{}, {OPINFERIEUR, T(L"y")}}}, "A = 3 AND B < 'y'", 2, 1},
        {{{{OPEGAL, I(1)}, {OPEGAL, I(1)}}, {{OPEGAL, T(L"yy")}, {OPEGAL, T(L"yy")}}, {{OPSUPERIEUR, R(0)}, {OPINFERIEUREGAL, R(2)}}},
         "A = 1 AND B = 'yy' AND C > 0 AND C <= 2", 3, 3},
        {{{{OPEGAL, I(1)}, {OPEGAL, I(1)}}, {{OPEGAL, T(L"z")}, {OPEGAL, T(L"z")}}, {{OPEGAL, R(1.5)}, {OPEGAL, R(1.5)}}},
         "A = 1 AND B = 'z' AND C = 1.5", 3, 3},
    };
    const wchar_t* noms[] = {L"A", L"B", L"C"};
    // Parallel to noms and to the components of a case: index i must mean the same key component
    // in all three.
    const eNQTYPES types[] = {NQTYPE_I8, NQTYPE_TEXTE, NQTYPE_R8};
    for (const Cas& c : cas) {
        // 1 is the position of K among the table's keys, ID being key 0. The AddRef below is
        // paired with the dwRelease that ends the pass.
        auto* p = new CConditionCleComp(L"K", 1);
        p->AddRef();
        for (size_t i = 0; i < c.tab.size(); ++i) {
            // The bound is destroyed at the end of each pass, before the key values are built, so
            // the condition must hold by then whatever it needs from it.
            std::unique_ptr<CBorne> b(pclBorne(noms[i], types[i], c.tab[i].inf.eOp, c.tab[i].inf.v, c.tab[i].sup.eOp,
                                              c.tab[i].sup.v));
            p->xAjouteBorne(b.get());
        }
        // Has to come after the last bound is added and before the ends are read, because it
        // builds the key values from the bounds collected so far.
        p->xConstruitValCondition(m_pAcces);
        EXPECT_TRUE(p->bIsActif()) << c.pszSQL;
        EXPECT_EQ(p->pclGetValMin() != nullptr, c.nL != 0) << c.pszSQL;
        EXPECT_EQ(p->pclGetValMax() != nullptr, c.nU != 0) << c.pszSQL;
        const std::set<int64_t> attendu = SQLite(c.pszSQL);
        // Without this check, a condition that selects nothing on both sides would pass without
        // proving anything.
        EXPECT_FALSE(attendu.empty()) << c.pszSQL;
        EXPECT_EQ(Selectionnes(*p), attendu) << c.pszSQL;
        p->dwRelease();
    }
}

TEST_F(ConditionCleComp, ComponentBoundsMarksAndCopies) {
    CConditionCleComp vide(L"K", 1);
    EXPECT_FALSE(vide.bIsCommancePar());
    EXPECT_FALSE(vide.bHasJoin());

    auto* p = new CConditionCleComp(L"K", 1);
    p->AddRef();
    std::unique_ptr<CBorne> a(pclBorne(L"A", NQTYPE_I8, OPEGAL, Entier(2), OPEGAL, Entier(2)));
    // Set on the first bound alone, yet bHasJoin must answer true for the whole condition.
    a->SetFlag(CBorne::FLAG_JOINTURE, true);
    std::unique_ptr<CBorne> b(new CBorne(Garde(Col(L"B", NQTYPE_TEXTE))));
    b->SetInf(OPSUPERIEUREGAL, Garde(Lit(Texte(L"y"))));
    // The second constructor argument, 1 here, makes the literal a starts-with; Lit is not used
    // because this mark has to be given.
    b->SetSup(OPINFERIEUREGAL, Garde(new COpLitteral(Texte(L"y"), 1, 1, &m_requete)));  // LIKE 'y%'
    p->xAjouteBorne(a.get());
    // A plain equality leaves the mark off, so the true result after the next bound comes from B's
    // upper literal.
    EXPECT_FALSE(p->bIsCommancePar());
    p->xAjouteBorne(b.get());
    EXPECT_TRUE(p->bIsCommancePar());
    EXPECT_TRUE(p->bHasJoin());
    EXPECT_STREQ(p->pstGetBorne(1)->sNomColonne.pszGet(), L"B");
    EXPECT_TRUE(p->pstGetBorne(1)->clInterval.bIsMinIn());
    // Both numbers are non-zero so that the copy can be told apart from a fresh object: 12 must be
    // found again in it, while 7 must read as 0.
    p->SetNbEnr(12);
    p->SetInfoCle(7);
    // Done before the copy, so that there is a built lower value to compare in the two conditions.
    p->xConstruitValCondition(m_pAcces);

    CHashTableBounce table;
    InitTableCopieContexte(&table);
    auto* pCopie = static_cast<CConditionCleComp*>(p->vxpiCopyContext(&table, nullptr, 0));
    ASSERT_NE(pCopie, nullptr);
    pCopie->AddRef();
    EXPECT_STREQ(pCopie->pszGetNomCle(), L"K");
    EXPECT_EQ(pCopie->nGetIndiceCle(), 1u);
    EXPECT_EQ(pCopie->llGetNbEnr(), 12);
    EXPECT_EQ(pCopie->nGetInfoCle(), 0);  // not carried over
    ASSERT_EQ(pCopie->nGetNbBorne(), 2);
    EXPECT_TRUE(pCopie->bIsCommancePar() && pCopie->bHasJoin());
    EXPECT_EQ(sOctets(pCopie->pclGetValMin()), sOctets(p->pclGetValMin()));
    // Equal bytes at different addresses: the copy has its own value, so releasing one condition
    // must not touch the other's.
    EXPECT_NE(pCopie->pclGetValMin(), p->pclGetValMin());
    pCopie->dwRelease();
    p->VideTabBorne();
    EXPECT_EQ(p->nGetNbBorne(), 0);
    p->dwRelease();
}

TEST_F(ConditionCleComp, NullBecomesTheComponentsEmptyValue) {
    ITableDesc* piDesc = m_pAcces->piGetTableDesc();
    IItem* piCle = piDesc->piGetCle(1);
    CAny tab[2];
    tab[0].SetNull();
    tab[1] = Texte(L"garde");
    CConditionCleComp::__TransformNullToEmpty(tab, 0, piCle);
    // The second argument is the component's position in the key. Position 1 is the text component
    // B, and its value is not null, so it must come through unchanged.
    CConditionCleComp::__TransformNullToEmpty(tab, 1, piCle);
    EXPECT_FALSE(tab[0].bIsNull());
    EXPECT_EQ(sTexte(tab[0]), L"0");  // the empty text as an integer component
    EXPECT_EQ(sTexte(tab[1]), L"garde");
    piDesc->vRelease();
}

// ORDER BY items against key K (A ascending, B descending, C ascending)
// and the component bounds: the items follow the components in one
// direction; a component fixed to one value may lie between them.
TEST_F(ConditionCleComp, KeyGivesTheOrderOfTheOrderBy) {
    using R = CConditionCleComp::STRubriqueTri;
    // Both sides equal to the same value fix the component, which lets the order check step over
    // it. aPlus leaves A with many values, so A cannot be skipped.
    const SComposante a1{{OPEGAL, Entier(1)}, {OPEGAL, Entier(1)}};
    const SComposante aPlus{{OPSUPERIEUR, Entier(1)}, {}};
    const SComposante bx{{OPEGAL, Texte(L"x")}, {OPEGAL, Texte(L"x")}};
    // Items are name, expression mark, descending mark. A, B DESC matches the key forward on both
    // components; A DESC, B matches it backward on both; A, B goes forward on A and backward on B
    // and is refused. nBornes tells how many of a and b are added, and bLikeA turns A's upper
    // literal into a starts-with, which no longer fixes A even with OPEGAL. The lower-case "a"
    // must match column A.
    struct Cas { std::vector<R> tabTri; int nBornes; SComposante a, b; bool bLikeA; bool bAttendu; const char* psz; } cas[] = {
        {{{L"A", 0, 0}}, 0, {}, {}, false, true, "A"},
        {{{L"a", 0, 1}}, 0, {}, {}, false, true, "a DESC: the key read backward"},
        {{{L"A", 0, 0}, {L"B", 0, 1}}, 0, {}, {}, false, true, "A, B DESC"},
        {{{L"A", 0, 1}, {L"B", 0, 0}}, 0, {}, {}, false, true, "A DESC, B"},
        {{{L"A", 0, 0}, {L"B", 0, 0}}, 0, {}, {}, false, false, "A, B: two directions"},
        {{{L"B", 0, 1}}, 1, a1, {}, false, true, "B DESC with A = 1"},
        {{{L"B", 0, 0}}, 1, a1, {}, false, true, "B with A = 1: backward"},
        {{{L"B", 0, 1}}, 1, aPlus, {}, false, false, "B DESC with A > 1"},
        {{{L"B", 0, 1}}, 0, {}, {}, false, false, "B DESC without bound"},
        {{{L"B", 0, 1}}, 1, a1, {}, true, false, "B DESC with A a starts-with"},
        {{{L"A", 0, 0}, {L"C", 0, 0}}, 2, aPlus, bx, false, true, "A, C with B = 'x'"},
        {{{L"A", 0, 0}, {L"C", 0, 0}}, 1, aPlus, {}, false, false, "A, C"},
        {{{L"A", 1, 0}}, 0, {}, {}, false, false, "an expression"},
        {{{L"A", 0, 0}, {L"B", 0, 1}, {L"C", 0, 0}, {L"ID", 0, 0}}, 0, {}, {}, false, false, "more items than components"},
        {{}, 0, {}, {}, false, false, "no ORDER BY"},
    };
    ITableDesc* piDesc = m_pAcces->piGetTableDesc();
    for (const Cas& c : cas) {
        // No key values are built here: the answer depends on the bounds and the key's description
        // alone.
        CConditionCleComp k(L"K", 1);
        if (c.nBornes >= 1) {
            // The upper side is left out and set just below, because its literal may need the
            // starts-with mark that pclBorne does not offer.
            std::unique_ptr<CBorne> b(pclBorne(L"A", NQTYPE_I8, c.a.inf.eOp, c.a.inf.v, SANS_BORNE, {}));
            if (c.a.sup.eOp != SANS_BORNE)
                b->SetSup(c.a.sup.eOp, Garde(new COpLitteral(c.a.sup.v, c.bLikeA ? 1 : 0, 1, &m_requete)));
            k.xAjouteBorne(b.get());
        }
        if (c.nBornes >= 2) {
            std::unique_ptr<CBorne> b(pclBorne(L"B", NQTYPE_TEXTE, c.b.inf.eOp, c.b.inf.v, c.b.sup.eOp, c.b.sup.v));
            k.xAjouteBorne(b.get());
        }
        EXPECT_EQ(k.bCleCompOkPourTri(piDesc, c.tabTri), c.bAttendu) << c.psz;
    }
    CConditionCleComp simple(L"ID", 0);  // a key of one component
    EXPECT_TRUE(simple.bCleCompOkPourTri(piDesc, {{L"ID", 0, 1}}));
    // A key position that does not exist must give false, not an error.
    EXPECT_FALSE(CConditionCleComp(L"X", 9).bCleCompOkPourTri(piDesc, {{L"A", 0, 0}}));  // no such key
    piDesc->vRelease();
}

// The engine's conversions of the interval's values into the stored form:
// the lower value in mode 0, the upper in mode 4, a starts-with upper value
// from its bytes in mode 7 (55 when the key is composite and its component
// there has a collation); a descending key exchanges the values meanwhile.
namespace {

// Stands for the key and for its component at once, since piGetComposante returns the object
// itself. The three public fields are what each case varies. bComposee follows m_nComposantes,
// while piGetNbComposante stays at 1.
class CComposanteFausse final : public IItem {
public:
    int nGetTypeRubrique() override { return 2; }
    int nGetNbComposante() override { return 1; }
    IItem* piGetComposante(int) override { return this; }
    const wchar_t* pszGetNom() override { return L"c"; }
    const wchar_t* pszGetNomComposante() override { return L"c"; }
    bool bComposee() override { return m_nComposantes > 1; }
    uint32_t dwGetFlags() override { return m_dwFlags; }
    uint32_t dwGetFlagsComposante(int) override { return 0; }
    INAItemDescription* piGetDescription() override { return nullptr; }
    int nGetTypeKL() override { return ANYTYPE_KLDSTRW; }
    const wchar_t* pszGetNomCollation() override { return L""; }
    uint32_t dwGetCollation() override { return m_dwCollation; }
    const wchar_t* pszGetNomPourComposante(IItem*) override { return L"c"; }
    const wchar_t* pszGetNomCompare() override { return L"c"; }
    int m_nComposantes = 2;
    uint32_t m_dwFlags = 0x1000;
    uint32_t m_dwCollation = 0;
};
class CDescFausse final : public ITableDesc {
public:
    // Counts and destroys nothing, because the description is a plain member of the accessor. The
    // test uses the count to check that the description is given back once.
    void vRelease() override { ++m_nRelease; }
    IItem* piGetItem(const wchar_t*) override { return &m_cle; }
    IItem* piGetCle(int) override { return &m_cle; }
    int nGetNbCle() override { return 1; }
    INQDataSourceDescription* piGetDataSourceDescription() override { return nullptr; }
    INQDatabaseDesc* piGetDatabaseDesc() override { return nullptr; }
    CComposanteFausse m_cle;
    int m_nRelease = 0;
};
class CAccesConversions final : public IDataAccessProxy {
public:
    CAccesConversions() : IDataAccessProxy(nullptr) {}
    ITableDesc* piGetTableDesc() override { return &m_desc; }
    // Records each call as text and leaves pclCle unwritten, so the interval's values can still be
    // read after the conversion.
    void vCalculateKeyValue(unsigned nIndice, CAny* pclCle, const CAny* pclValeur, unsigned nMode) override {
        // A text by its characters, a binary copy by its bytes read back as
        // the text they hold.
        CXYString<wchar_t> s;
        if (pclValeur->nGetTypeCode() == ANYTYPE_KLBIN) {
            const void* p = nullptr;
            TAILLEANY n = 0;
            pclValeur->nGetDataAdr(&p);
            pclValeur->nGetDataSize(&n);
            // The size is in bytes, hence the division to get characters; a null address gives an
            // empty text. Trailing zero characters are then removed so that a stored terminator
            // does not upset the comparison.
            std::wstring w(p ? static_cast<const wchar_t*>(p) : L"", p ? static_cast<size_t>(n) / sizeof(wchar_t) : 0);
            while (!w.empty() && !w.back()) w.pop_back();
            s = CXYString<wchar_t>(w.c_str());
        } else {
            pclValeur->__nFillString(s, nullptr);
        }
        // The entry reads mode, same or copy, type code, text. "7 copy 28 haut" is a mode 7 call
        // whose source is another CAny than its target, with type code 28 and the text haut;
        // "same" means the value is converted in place.
        m_tabAppels.push_back(std::to_wstring(nMode) + (pclCle == pclValeur ? L" same " : L" copy ") +
                              std::to_wstring(pclValeur->nGetTypeCode()) + L" " + (s.pszGet() ? s.pszGet() : L""));
        (void)nIndice;
    }
    CDescFausse m_desc;
    std::vector<std::wstring> m_tabAppels;
};

}  // namespace

TEST_F(ConditionCleComp, StoredFormOfTheInterval) {
    // The third and fourth cases differ in the number of components alone: collation 3 gives mode
    // 55 with two and mode 7 with one, so both conditions count. The last case adds 0x400 to the
    // flags, which makes the key descending, and mode 0 then receives haut.
    struct Cas { bool bLike; int nComposantes; uint32_t dwFlags, dwCollation; std::vector<std::wstring> attendu; } cas[] = {
        {false, 2, 0x1000, 0, {L"0 same 16 bas", L"4 same 16 haut"}},
        {true, 2, 0x1000, 0, {L"0 same 16 bas", L"7 copy 28 haut"}},
        {true, 2, 0x1000, 3, {L"0 same 16 bas", L"55 copy 28 haut"}},
        {true, 1, 0x1000, 3, {L"0 same 16 bas", L"7 copy 28 haut"}},
        {false, 2, 0x1400, 0, {L"0 same 16 haut", L"4 same 16 bas"}},  // descending: exchanged
    };
    for (const Cas& c : cas) {
        // A new accessor for each case starts with an empty call list and a release count of zero.
        CAccesConversions acces;
        acces.m_desc.m_cle.m_nComposantes = c.nComposantes;
        acces.m_desc.m_cle.m_dwFlags = c.dwFlags;
        acces.m_desc.m_cle.m_dwCollation = c.dwCollation;
        CConditionCleComp k(L"K", 0);
        // The bound serves to tell whether the upper side is a starts-with. Its text x must not
        // appear in the calls, as the values converted are those set directly on the interval.
        std::unique_ptr<CBorne> b(new CBorne(Garde(Col(L"c", NQTYPE_TEXTE))));
        b->SetInf(OPSUPERIEUREGAL, Garde(Lit(Texte(L"x"))));
        b->SetSup(OPINFERIEUREGAL, Garde(new COpLitteral(Texte(L"x"), c.bLike ? 1 : 0, 1, &m_requete)));
        k.xAjouteBorne(b.get());
        CAny bas = Texte(L"bas"), haut = Texte(L"haut");
        // The second argument says whether the end is included. The two ends get different marks,
        // so an exchange left in place would show in the checks below as well as in the values.
        k.SetValMin(&bas, 1);
        k.SetValMax(&haut, 0);
        k.xFormateIndex(&acces, 0);
        // Compares whole lists, so the order of the calls counts too: the lower conversion comes
        // before the upper one.
        EXPECT_EQ(acces.m_tabAppels, c.attendu);
        EXPECT_EQ(sTexte(*k.pclGetValMin()), L"bas");  // back in place
        EXPECT_TRUE(k.bIsMinIn());
        EXPECT_FALSE(k.bIsMaxIn());
        EXPECT_EQ(acces.m_desc.m_nRelease, 1);
    }
}

}  // namespace
