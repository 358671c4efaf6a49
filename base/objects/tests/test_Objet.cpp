// The root object and its lazily created aggregate, the reference-count
// bases, the local array of values, the point and rectangle readers and the
// identifier generator.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <set>

#include "base/objects/AddRefRelease.h"
#include "base/objects/AnyKLPoint.h"
#include "base/objects/GenerateurID.h"
#include "base/objects/Objet.h"
#include "base/objects/TableauAnyLocal.h"
#include "base/objects/tests/ObjetsTestOutils.h"
#include "base/values/Any.h"

using kvobjetstest::pfnSlot;

namespace {

// A class with an aggregate: a small object holding a back pointer.
class CObjetAvecAgregat final : public CObjet {
public:
    struct CAgregat {
        CObjetAvecAgregat* pclObjet;
    };
    explicit CObjetAvecAgregat(int* pnDetruits) : m_pnDetruits(pnDetruits) {}
    ~CObjetAvecAgregat() override {
        // The class that allocates the aggregate also deletes it, cast back to its real type so
        // that the delete is well defined.
        delete static_cast<CAgregat*>(pGetAgregat());
        ++*m_pnDetruits;
    }
    // Does not look for an earlier aggregate: a second call allocates another, and the caller must
    // then free the first, as SlotsByRawIndex does.
    void CreateAgregat() override {
        ++m_nCreations;
        SetAgregat(new CAgregat{this});
    }
    int m_nCreations = 0;

private:
    int* m_pnDetruits;
};

class CObjetCompte final : public CObjet {
public:
    explicit CObjetCompte(int* pnDetruits) : m_pnDetruits(pnDetruits) {}
    ~CObjetCompte() override { ++*m_pnDetruits; }

private:
    int* m_pnDetruits;
};

class CCompteTest final : public CAddRefRelease {
public:
    explicit CCompteTest(int* pnDetruits) : m_pnDetruits(pnDetruits) {}
    ~CCompteTest() override { ++*m_pnDetruits; }

private:
    int* m_pnDetruits;
};

}  // namespace

TEST(Objet, CountStartsAtOneAndTheLastReleaseDestroys) {
    int nDetruits = 0;
    auto* p = new CObjetCompte(&nDetruits);
    EXPECT_EQ(p->nGetRefCount(), 1);
    p->AddRef();
    EXPECT_EQ(p->nRelease(), 1);
    EXPECT_EQ(nDetruits, 0);
    EXPECT_EQ(p->nRelease(), 0);
    EXPECT_EQ(nDetruits, 1);
}

TEST(Objet, AggregateIsCreatedOnceAndSharesTheCount) {
    int nDetruits = 0;
    auto* p = new CObjetAvecAgregat(&nDetruits);
    auto* pAgregat = static_cast<CObjetAvecAgregat::CAgregat*>(p->pIQueryInterface());
    ASSERT_NE(pAgregat, nullptr);
    EXPECT_EQ(pAgregat->pclObjet, p);
    EXPECT_EQ(p->pIQueryInterface(), pAgregat);
    EXPECT_EQ(p->m_nCreations, 1);
    EXPECT_EQ(p->nGetRefCount(), 3);
    // The count of 3 is the initial reference plus one for each query. Two are given back through
    // the aggregate's back pointer, which leaves the last one to p.
    pAgregat->pclObjet->nRelease();
    pAgregat->pclObjet->nRelease();
    EXPECT_EQ(p->nRelease(), 0);
    EXPECT_EQ(nDetruits, 1);

    // Without an aggregate class: null, and still one more reference.
    CObjet o;
    EXPECT_EQ(o.pIQueryInterface(), nullptr);
    EXPECT_EQ(o.nGetRefCount(), 2);
}

TEST(Objet, CopyAssignmentKeepsTheTargetsCountAndAggregate) {
    int nDetruits = 0;
    CObjetAvecAgregat a(&nDetruits), b(&nDetruits);
    void* pAgregatB = b.pIQueryInterface();
    a.AddRef();
    a.AddRef();
    // At this point b stands at 2 (initial reference and query) and a at 3 with no aggregate. A
    // copied count would therefore show 3, and a copied aggregate pointer would lose pAgregatB.
    b = a;
    EXPECT_EQ(b.nGetRefCount(), 2);
    EXPECT_EQ(b.pIQueryInterface(), pAgregatB);
}

TEST(Objet, SlotsByRawIndex) {
    int nDetruits = 0;
    auto* p = new CObjetAvecAgregat(&nDetruits);
    // Calls go through the table by position, as a module compiled apart would make them, so
    // moving a virtual operation breaks this test. The count goes from 1 to 2 with the query in
    // slot 3, to 3 with slot 4, then back to 1 with the two calls of slot 5.
    pfnSlot<void (*)(const void*)>(p, 2)(p);  // XAssertValid: nothing
    void* pAgregat = pfnSlot<void* (*)(void*)>(p, 3)(p);
    EXPECT_NE(pAgregat, nullptr);
    pfnSlot<void (*)(void*)>(p, 4)(p);
    EXPECT_EQ(p->nGetRefCount(), 3);
    pfnSlot<void (*)(void*)>(p, 6)(p);  // CreateAgregat: replaces the aggregate
    EXPECT_EQ(p->m_nCreations, 2);
    // The object now points to the second aggregate and its destructor deletes only that one, so
    // the first is freed here.
    delete static_cast<CObjetAvecAgregat::CAgregat*>(pAgregat);
    EXPECT_EQ(pfnSlot<int (*)(void*)>(p, 5)(p), 2);
    EXPECT_EQ(pfnSlot<int (*)(void*)>(p, 5)(p), 1);
    // In the Itanium ABI a virtual destructor takes two entries, the complete one and then the
    // deleting one. Slot 1 frees the object directly, although its count is still 1.
    pfnSlot<void (*)(void*)>(p, 1)(p);  // the deleting destructor
    EXPECT_EQ(nDetruits, 1);
}

TEST(AddRefRelease, ReleaseAnswersTheNewCountAndDestroysAtZero) {
    int nDetruits = 0;
    // Held through the base type, so the destruction counter also shows that the last Release
    // reaches the derived destructor.
    CAddRefReleaseNoCheck* p = new CCompteTest(&nDetruits);
    EXPECT_EQ(p->AddRef(), 2);
    EXPECT_EQ(p->Release(), 1);
    EXPECT_EQ(nDetruits, 0);
    EXPECT_EQ(p->Release(), 0);
    EXPECT_EQ(nDetruits, 1);
    EXPECT_FALSE(Alloc_bDump(L"x", 1));
    EXPECT_FALSE(Alloc_bMarque());
    EXPECT_EQ(Alloc_nTailleTotale(), 0);
}

// Values that share one counted buffer show, by its count, when each copy is
// destroyed.
TEST(TableauAnyLocal, FirstValuesInPlaceTheRestOnTheHeap) {
    // The sizes surround the limit of 128: no value, one, the local part exactly full, one value
    // on the heap, and 172 on the heap.
    for (int n : {0, 1, 128, 129, 300}) {
        SCOPED_TRACE(n);
        CTableauAnyLocal t(n);
        EXPECT_EQ(t.nGetNombre(), n);
        if (n == 0) {
            EXPECT_EQ(t.pclGet(0), nullptr);
            continue;
        }
        CAny* pPremier = t.pclGet(0);
        // A local value must have its address within the bytes of t itself; this one and the next
        // line check both ends of that range.
        EXPECT_GE(reinterpret_cast<char*>(pPremier), reinterpret_cast<char*>(&t));
        EXPECT_LT(reinterpret_cast<char*>(pPremier), reinterpret_cast<char*>(&t) + sizeof t);
        if (n > 128) {
            CAny* pTas = t.pclGet(128);
            bool bDedans = reinterpret_cast<char*>(pTas) >= reinterpret_cast<char*>(&t) &&
                           reinterpret_cast<char*>(pTas) < reinterpret_cast<char*>(&t) + sizeof t;
            EXPECT_FALSE(bDedans) << "value 128 is on the heap";
            // Heap indexes start again at 0 for value 128: with n = 300 the last value, 299, is
            // heap entry 171, which is 300 - 129.
            EXPECT_EQ(t.pclGet(n - 1), pTas + (n - 129));
        }
        for (int i = 0; i < n; ++i) {
            t[i].__SetType(ANYTYPE_KLI4);
            int v = i * 3;
            t[i].SetValue(&v);
        }
        int v = 0;
        // Read back after the whole array was written, so a later write landing on the same place
        // would show. For n = 300 the last value holds 299 * 3 = 897.
        EXPECT_EQ(t[n - 1].nGetINT(&v), 0);
        EXPECT_EQ(v, (n - 1) * 3);
        EXPECT_EQ(t.pclGet(n), nullptr);
        EXPECT_EQ(t.pclGet(-1), nullptr);
    }
    CTableauAnyLocal t(-5);
    EXPECT_EQ(t.nGetNombre(), 0);
}

TEST(TableauAnyLocal, ReleasesWhatItsValuesHold) {
    // The object is on the stack, so its own reference must outlast the array: a count falling to
    // 0 would make vRelease delete it.
    kvobjetstest::CObjetTest o(nullptr, 1);
    {
        CTableauAnyLocal t(200);
        // Both ends of each part are used: 0 and 127 are local, 128 and 199 are on the heap. Four
        // references added to the initial one give the 5 expected below.
        for (int i : {0, 127, 128, 199}) {
            t[i].__SetType(ANYTYPE_KLOBJET);
            t[i].SetValue(o.pGetIObjetBase());  // an object value takes the pointer itself
        }
        EXPECT_EQ(o.nGetRefCount(), 5);
    }
    EXPECT_EQ(o.nGetRefCount(), 1) << "local and heap values both released";
}

TEST(AnyKLPoint, DirectReadersByType) {
    CAny clPoint, clRect, clEntier;
    clPoint.__SetType(ANYTYPE_KLPOINT);
    // A negative coordinate and one above 16 bits show that the reader keeps the sign and the full
    // 32-bit width.
    const int32_t anPoint[2] = {-3, 70000};
    clPoint.SetValue(anPoint);
    clRect.__SetType(ANYTYPE_KLRECTANGLE);
    const int32_t anRect[4] = {1, 2, 300, -400};
    clRect.SetValue(anRect);
    // Gets a type but no value, because it serves only to be refused by its type.
    clEntier.__SetType(ANYTYPE_KLI8);

    CObjetPoint pt{};
    CObjetRectangle rc{};
    EXPECT_TRUE(CAny_KLPOINT::s_bGetDirect(pt, clPoint));
    EXPECT_EQ(pt.x, -3);
    EXPECT_EQ(pt.y, 70000);
    EXPECT_TRUE(CAny_KLRECTANGLE::s_bGetDirect(rc, clRect));
    EXPECT_EQ(std::memcmp(&rc, anRect, 16), 0);

    // Any other type: false, destination unchanged.
    CObjetPoint ptAvant = pt;
    // These copies are taken after the successful reads, so a refused read that cleared or partly
    // filled its destination would differ from them.
    CObjetRectangle rcAvant = rc;
    EXPECT_FALSE(CAny_KLPOINT::s_bGetDirect(pt, clRect));
    EXPECT_FALSE(CAny_KLPOINT::s_bGetDirect(pt, clEntier));
    EXPECT_FALSE(CAny_KLRECTANGLE::s_bGetDirect(rc, clPoint));
    EXPECT_FALSE(CAny_KLRECTANGLE::s_bGetDirect(rc, CAny()));
    EXPECT_EQ(std::memcmp(&pt, &ptAvant, sizeof pt), 0);
    EXPECT_EQ(std::memcmp(&rc, &rcAvant, sizeof rc), 0);
}

TEST(GenerateurID, TimeHalfAndCounterHalf) {
    gInitGenerator(eIdGeneratorDefaut);
    // The time half is compared on its low 28 bits. The clock is read before and after the draws,
    // so a second that turns in between still falls within the bounds.
    uint32_t dwAvant = static_cast<uint32_t>(std::time(nullptr)) & 0x0FFFFFFFu;
    uint64_t a = gqwGenerateNewID();
    uint64_t b = gqwGenerateNewID();
    uint32_t dwApres = static_cast<uint32_t>(std::time(nullptr)) & 0x0FFFFFFFu;
    EXPECT_GE(static_cast<uint32_t>(a >> 32), dwAvant);
    EXPECT_LE(static_cast<uint32_t>(b >> 32), dwApres);
    // Drawn in a row: the counter half steps by one (mod 2^16).
    EXPECT_EQ(static_cast<uint16_t>((b >> 16) & 0xFFFF), static_cast<uint16_t>(((a >> 16) & 0xFFFF) + 1));
    EXPECT_NE(a, b);

    // The kind is added to the time half, wrapping at 32 bits.
    gInitGenerator(static_cast<eIdGenerator>(0xF0000000u + 5));
    uint64_t c = gqwGenerateNewID();
    uint32_t dwTemps = static_cast<uint32_t>(std::time(nullptr)) & 0x0FFFFFFFu;
    uint32_t dwHaut = static_cast<uint32_t>(c >> 32);
    // The clock is read after the draw and may have moved on by one second, hence the two accepted
    // values. The sum is taken on 32 bits: a time half of 0x0FFFFFFF plus 0xF0000005 gives 4.
    EXPECT_TRUE(dwHaut == dwTemps + 0xF0000005u || dwHaut == dwTemps - 1 + 0xF0000005u);
    gInitGenerator(static_cast<eIdGenerator>(0x20000000u));
    uint32_t dwHaut2 = static_cast<uint32_t>(gqwGenerateNewID() >> 32);
    // No wrap can occur with this kind: the largest 28-bit time gives 0x2FFFFFFF, so the kind
    // itself is a lower bound.
    EXPECT_GE(dwHaut2, 0x20000000u);
    // The kind stays in force from one draw to the next, so the default is put back for the code
    // that follows.
    gInitGenerator(eIdGeneratorDefaut);

    // 65536 draws in a row cover every counter value once.
    std::set<uint16_t> compteurs;
    // The shift and the cast keep bits 16 to 31, the counter half. A set drops duplicates, so it
    // reaches 65536 entries only if no counter value came twice.
    for (int i = 0; i < 65536; ++i) compteurs.insert(static_cast<uint16_t>(gqwGenerateNewID() >> 16));
    EXPECT_EQ(compteurs.size(), 65536u);
}
