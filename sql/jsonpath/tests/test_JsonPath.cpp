// The compiled path model: items and their operands, the empty path, and
// the like_regex cache over the engine stand-in's regular expressions.
#include <gtest/gtest.h>

#include <new>
#include <vector>

#include "base/abi/INQUtil.h"
#include "host/db/moteur/NQUtilDB.h"
#include "sql/jsonpath/JsonPath.h"
#include "sql/module/SQLManager.h"

namespace {

// Builds path items by hand, without parsing any text, and checks the model those items form.
// Items and their pointer tables are placed in the fixture path's own allocator, and the tests
// then read them back through pclGetArg or hand them to piGetRegExp. Compiling a regular
// expression depends on a static utility pointer, which the fixture swaps for its own object
// during each test and puts back afterwards.
class JsonPath : public ::testing::Test {
protected:
    void SetUp() override {
        m_piAvant = CSQLManager::ms_piNQUtil;
        CSQLManager::ms_piNQUtil = &m_util;
    }
    // m_util dies with the fixture, so the static pointer has to leave it here. This also undoes
    // the null that RegExpFailures stores in it.
    void TearDown() override { CSQLManager::ms_piNQUtil = m_piAvant; }

    // The items live in memory owned by m_path, so no test deletes them and they must not be used
    // after the path is gone. The argument types select the item constructor.
    template <typename... A>
    CJsonPathItem* Item(A... a) {
        return new (m_path.clGetAllocateur().Allocate(sizeof(CJsonPathItem))) CJsonPathItem(a...);
    }
    // Copies only the pointers, into memory of the same allocator as the items. A null entry is
    // kept as an empty slot.
    CJsonPathItem** Tableau(std::vector<CJsonPathItem*> v) {
        auto** pp = static_cast<CJsonPathItem**>(m_path.clGetAllocateur().Allocate(v.size() * sizeof(void*)));
        for (size_t i = 0; i < v.size(); ++i) pp[i] = v[i];
        return pp;
    }
    CJsonPathItem* LikeRegex(const char* pszMotif, uint32_t nFlags) {
        // The constructor receives just the operand, so the pattern and the flags are set
        // afterwards. The pattern is kept as a pointer, so its text must outlive the item; the
        // callers pass literals.
        CJsonPathItem* pcl = Item(CJsonPathItem::LIKEREGEX, Item(CJsonPathItem::CURRENT));
        pcl->m_arg2.pszTexte = pszMotif;
        pcl->m_nFlags = nFlags;
        return pcl;
    }
    static std::vector<CJsonPathItem*> Operandes(const CJsonPathItem* pcl) {
        std::vector<CJsonPathItem*> v;
        int i = 0;
        // pclGetArg moves i forward itself, which is why nothing here increments it; a null return
        // ends the walk.
        while (CJsonPathItem* p = pcl->pclGetArg(i)) {
            v.push_back(p);
            // If the index ever stopped moving, the walk would return the same operand forever.
            // Stopping at 21 entries turns that into a failed comparison instead of a hang.
            if (v.size() > 20) break;
        }
        return v;
    }

    kvdb::CNQUtilDB m_util;
    INQUtil* m_piAvant = nullptr;
    CJsonPath m_path;
};

}  // namespace

TEST_F(JsonPath, EmptyPath) {
    EXPECT_EQ(m_path.dwGetRefCount(), 0u);
    EXPECT_TRUE(m_path.bLax());
    EXPECT_EQ(m_path.pclGetRacine(), nullptr);
    // An unused path holds no memory: the allocator has no block before the first Allocate.
    EXPECT_EQ(m_path.clGetAllocateur().nGetNbBlocs(), 0u);
    // Counted: the last release deletes it.
    CJsonPath* pcl = new CJsonPath;
    pcl->AddRef();
    EXPECT_EQ(pcl->dwRelease(), 0u);
}

TEST_F(JsonPath, ItemConstructors) {
    CJsonPathItem* b = Item(true);
    EXPECT_EQ(b->m_eType, CJsonPathItem::BOOL);
    EXPECT_TRUE(b->m_arg1.bValeur);
    EXPECT_EQ(Item(false)->m_arg1.bValeur, false);
    EXPECT_EQ(Item(2.5)->m_eType, CJsonPathItem::DECIMAL);
    EXPECT_EQ(Item(2.5)->m_arg1.dValeur, 2.5);
    // The l suffix passes a long, the argument type that yields INTEGER; 2.5 yields DECIMAL and
    // true yields BOOL.
    EXPECT_EQ(Item(-7l)->m_eType, CJsonPathItem::INTEGER);
    EXPECT_EQ(Item(-7l)->m_arg1.nValeur, -7);
    CJsonPathItem* k = Item(CJsonPathItem::KEY, "nom");
    EXPECT_STREQ(k->m_arg1.pszTexte, "nom");
    EXPECT_EQ(k->m_pclSuivant, nullptr);
    EXPECT_EQ(Item(CJsonPathItem::ROOT)->m_pclSuivant, nullptr);
    EXPECT_EQ(Item(CJsonPathItem::ROOT)->m_nFlags, 0u);
}

// Each row pairs an item with the exact operand pointers its walk must return, in order. Comparing
// pointers rather than values also catches an operand that was copied or taken from the wrong
// slot.
TEST_F(JsonPath, Operands) {
    using I = CJsonPathItem;
    I* a = Item(1l);
    I* b = Item(2l);
    I* c = Item(3l);
    I* d = Item(5l);
    struct SCas {
        const char* pszNom;
        I* pcl;
        std::vector<I*> attendu;
    };
    I* pclSub = Item(I::ARRAYSUBSCRIPTS);
    // [1 to 3, 5]
    pclSub->m_arg1.nNombre = 2;
    // The count is in subscripts, but each one takes two table slots, from and to. Two subscripts
    // therefore fill four slots, and the null to of the single subscript 5 is skipped, leaving 1,
    // 3, 5.
    pclSub->m_arg2.ppclTableau = Tableau({a, c, d, nullptr});
    I* pclSubVide = Item(I::ARRAYSUBSCRIPTS);
    pclSubVide->m_arg1.nNombre = 0;
    // With a count of zero the walk has to end before it touches the table, which is null here.
    pclSubVide->m_arg2.ppclTableau = nullptr;
    I* pclSeq = Item(I::SEQUENCE);
    // Sequences and objects keep their count in nNombre32, not nNombre, and use one slot per
    // element.
    pclSeq->m_arg1.nNombre32 = 3;
    pclSeq->m_arg2.ppclTableau = Tableau({a, b, c});
    I* pclObjet = Item(I::OBJECT);
    I* pclChamp = Item(I::OBJECTFIELD, "k");
    // A field holds its name in the first argument and its value in the second. Walking the object
    // gives the field item, and only walking the field gives b.
    pclChamp->m_arg2.pclItem = b;
    pclObjet->m_arg1.nNombre32 = 1;
    pclObjet->m_arg2.ppclTableau = Tableau({pclChamp});
    I* pclStarts = Item(I::STARTSWITH, a, Item(I::STRING, "ab"));
    const SCas tab[] = {
        {"add", Item(I::ADD, a, b), {a, b}},
        {"or", Item(I::OR, a, b), {a, b}},
        {"le", Item(I::LESSEQUAL, b, a), {b, a}},
        {"starts", pclStarts, {a, pclStarts->m_arg2.pclItem}},
        {"filter", Item(I::FILTER, c), {c}},
        {"minus", Item(I::MINUS, c), {c}},
        {"empty array", Item(I::ARRAY, static_cast<I*>(nullptr)), {}},
        {"array", Item(I::ARRAY, a), {a}},
        {"datetime", Item(I::DATETIME, static_cast<I*>(nullptr)), {}},
        {"like_regex", LikeRegex("x", 0), {}},
        {"subscripts", pclSub, {a, c, d}},
        {"no subscripts", pclSubVide, {}},
        {"sequence", pclSeq, {a, b, c}},
        {"object", pclObjet, {pclChamp}},
        {"field", pclChamp, {b}},
        {"key", Item(I::KEY, "k"), {}},
        {"string", Item(I::STRING, "k"), {}},
        {"variable", Item(I::VARIABLE, "v"), {}},
        {"size", Item(I::SIZE), {}},
        {"root", Item(I::ROOT), {}},
    };
    for (const SCas& cas : tab) {
        std::vector<I*> v = Operandes(cas.pcl);
        // LikeRegex creates its operand internally, so the row has no pointer to expect and its
        // empty list is ignored; only the count is checked.
        if (cas.pcl->m_eType == I::LIKEREGEX) {
            ASSERT_EQ(v.size(), 1u);  // the operand, not the pattern
            continue;
        }
        EXPECT_EQ(v, cas.attendu) << cas.pszNom;
    }
    // Past the end stays at the end.
    int i = 2;
    // Operands 0 and 1 exist, so index 2 is the first one past the end.
    EXPECT_EQ(Item(I::ADD, a, b)->pclGetArg(i), nullptr);
    EXPECT_EQ(i, 2);
}

TEST_F(JsonPath, RegExpCacheByPatternAndFlags) {
    CJsonPathItem* pclI = LikeRegex("ab", CJsonPathItem::FLAG_I);
    CJsonPathItem* pclSans = LikeRegex("ab", 0);
    // A separate item with the same content as pclI, so finding the same object later shows that
    // the cache goes by pattern and flags and not by item address.
    CJsonPathItem* pclI2 = LikeRegex("ab", CJsonPathItem::FLAG_I);
    IRegExp* piI = m_path.piGetRegExp(pclI);
    IRegExp* piSans = m_path.piGetRegExp(pclSans);
    ASSERT_NE(piI, nullptr);
    ASSERT_NE(piSans, nullptr);
    EXPECT_NE(piI, piSans);
    // Each keeps its own flags, whichever came first.
    EXPECT_TRUE(piI->vnCorrespond(L"AB", 0));
    // Would fail if the lookup went by pattern alone, since the case-insensitive object was
    // compiled first.
    EXPECT_FALSE(piSans->vnCorrespond(L"AB", 0));
    EXPECT_TRUE(piSans->vnCorrespond(L"ab", 0));
    // Same pattern and flags: the same object, compiled once.
    EXPECT_EQ(m_path.piGetRegExp(pclI2), piI);
    EXPECT_EQ(m_path.piGetRegExp(pclSans), piSans);
    // A non-ASCII pattern goes through as wide text.
    EXPECT_TRUE(m_path.piGetRegExp(LikeRegex("\xC3\xA9t\xC3\xA9", 0))->vnCorrespond(L"\u00E9t\u00E9", 0));
}

TEST_F(JsonPath, RegExpFailures) {
    // A pattern the engine refuses: null, and null again from the cache.
    CJsonPathItem* pclFaux = LikeRegex("(ab", 0);
    EXPECT_EQ(m_path.piGetRegExp(pclFaux), nullptr);
    EXPECT_EQ(m_path.piGetRegExp(pclFaux), nullptr);
    // Not a like_regex item.
    EXPECT_EQ(m_path.piGetRegExp(Item(CJsonPathItem::STRING, "ab")), nullptr);
    EXPECT_EQ(m_path.piGetRegExp(nullptr), nullptr);
    // No engine utility object.
    CSQLManager::ms_piNQUtil = nullptr;
    // A new path has nothing cached, so the null below can only come from the missing utility
    // object. Item() allocates from m_path, hence the explicit placement into this path's
    // allocator.
    CJsonPath clAutre;
    CJsonPathItem* pcl = new (clAutre.clGetAllocateur().Allocate(sizeof(CJsonPathItem)))
        CJsonPathItem(CJsonPathItem::LIKEREGEX, static_cast<CJsonPathItem*>(nullptr));
    pcl->m_arg2.pszTexte = "a";
    EXPECT_EQ(clAutre.piGetRegExp(pcl), nullptr);
}
