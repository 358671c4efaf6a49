// wsRéponse's part dictionary and its enumerator, called through their raw
// slots as the virtual machine calls them: names with letter case, the
// first part of a name winning, 40056 for an absent name, the operations a
// read-only dictionary does not support, the walk in order.
#include <gtest/gtest.h>

#include "base/abi/IObjetDictionnaire.h"
#include "base/abi/tests/AppelSlot.h"
#include "base/errors/XError.h"
#include "base/testing/AnyVMTestOutils.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/values/Any.h"
#include "xml/entite/ObjetEntiteXSD.h"
#include "xml/soap/ReponseWS.h"

extern const _stMyModuleInfo gstMyModuleInfo4;
extern "C" IObjetCollection* KLL_CReponseWS_A_PartieReponse(void*, CCtxInfo*, CXError*);

namespace {

using kvabitest::AppelSlot;

CAny Texte(const wchar_t* psz) {
    CAny a;
    a.__SetType(ANYTYPE_KLDSTRW);
    a.SetValueFromUNICODE(psz);
    return a;
}

// The object behind a value handed out (type 111).
const void* pObjet(const CAny& a) {
    if (a.nGetTypeCode() != ANYTYPE_KLMOSA) return nullptr;
    IObjetBase* pi = nullptr;
    a.nFillBuffer(&pi);
    return pi;
}

class ReponseWS : public AnyVMTest {};

TEST_F(ReponseWS, PartDictionaryAndEnumeratorThroughSlots) {
    CReponseWS* pcl = CReponseWS::s_pclCreeObjet();
    auto* pclA = new CEntiteXSD();
    auto* pclA2 = new CEntiteXSD();
    pcl->AjoutePartie(pclA, "a");
    pcl->AjoutePartie(pclA2, "A");
    pcl->AjoutePartie(pclA, "A");  // a later part of the same name loses
    // The language's array member hands the dictionary with a reference.
    void* pi = KLL_CReponseWS_A_PartieReponse(pcl, nullptr, nullptr);
    ASSERT_EQ(pi, static_cast<void*>(static_cast<IObjetDictionnaire*>(pcl)));
    EXPECT_EQ(pcl->nGetRefCount(), 2);
    EXPECT_EQ(AppelSlot<int>(pi, 6), 2);

    const CAny clA = Texte(L"A"), clB = Texte(L"b");
    bool b = false;
    EXPECT_EQ(AppelSlot<int>(pi, 7, &clA, &b, kvabitest::V, kvabitest::V), 0);
    EXPECT_TRUE(b);
    EXPECT_EQ(AppelSlot<int>(pi, 7, &clB, &b, kvabitest::V, kvabitest::V), 0);
    EXPECT_FALSE(b);
    CAny v;
    CXError err(&gstMyModuleInfo4);
    EXPECT_EQ(AppelSlot<int>(pi, 8, &clA, &v, kvabitest::V, &err), 0);
    EXPECT_EQ(pObjet(v), pclA2->pGetIObjetBase());
    EXPECT_FALSE(err.bEstErreur());
    EXPECT_EQ(AppelSlot<int>(pi, 8, &clB, &v, kvabitest::V, &err), static_cast<int>(0x80000001u));
    EXPECT_EQ(err.nGetUserErrorCode(), 40056u);
    // Read only.
    EXPECT_EQ(AppelSlot<int>(pi, 9, &clA, &clA, kvabitest::V, kvabitest::V), static_cast<int>(0x80000003u));
    EXPECT_EQ(AppelSlot<int>(pi, 10, &clA, &clA, kvabitest::V, kvabitest::V), static_cast<int>(0x80000003u));
    EXPECT_EQ(AppelSlot<int>(pi, 11, &clA, kvabitest::V, kvabitest::V), static_cast<int>(0x80000003u));
    EXPECT_EQ(AppelSlot<int>(pi, 12, &clA, kvabitest::V, kvabitest::V), static_cast<int>(0x80000003u));
    EXPECT_EQ(AppelSlot<int>(pi, 13, kvabitest::V, kvabitest::V), static_cast<int>(0x80000003u));
    EXPECT_EQ(pcl->nGetNbPartie(), 3);

    // The enumerator holds the response; it walks the values in order.
    void* piEnum = AppelSlot<void*>(pi, 14, kvabitest::V, kvabitest::V);
    ASSERT_TRUE(piEnum);
    EXPECT_EQ(AppelSlot<int>(piEnum, 6), 1);
    EXPECT_EQ(AppelSlot<int>(piEnum, 9, &v, kvabitest::V, kvabitest::V), static_cast<int>(0x80000001u));
    std::vector<const void*> tab;
    for (int n = AppelSlot<int>(piEnum, 7, kvabitest::V, kvabitest::V); n == 0;
         n = AppelSlot<int>(piEnum, 8, kvabitest::V, kvabitest::V)) {
        EXPECT_EQ(AppelSlot<int>(piEnum, 9, &v, kvabitest::V, kvabitest::V), 0);
        tab.push_back(pObjet(v));
    }
    EXPECT_EQ(tab, (std::vector<const void*>{pclA->pGetIObjetBase(), pclA2->pGetIObjetBase(), pclA->pGetIObjetBase()}));
    EXPECT_EQ(AppelSlot<int>(piEnum, 9, &v, kvabitest::V, kvabitest::V), static_cast<int>(0x80000001u));
    EXPECT_EQ(AppelSlot<int>(piEnum, 10, &v, kvabitest::V, kvabitest::V), static_cast<int>(0x80000003u));
    EXPECT_EQ(AppelSlot<int>(piEnum, 11, &v, kvabitest::V, kvabitest::V), static_cast<int>(0x80000003u));
    int nIndice = 0;
    EXPECT_EQ(AppelSlot<int>(piEnum, 12, &nIndice, kvabitest::V, kvabitest::V), static_cast<int>(0x80000002u));
    v = CAny();
    EXPECT_EQ(pcl->nGetRefCount(), 3);
    static_cast<IObjetEnumerateur*>(piEnum)->vRelease();
    EXPECT_EQ(pcl->nGetRefCount(), 2);

    // A response without parts: the walk ends at once.
    pcl->RAZObjet();
    piEnum = AppelSlot<void*>(pi, 14, kvabitest::V, kvabitest::V);
    EXPECT_EQ(AppelSlot<int>(piEnum, 7, kvabitest::V, kvabitest::V), 1);
    static_cast<IObjetEnumerateur*>(piEnum)->vRelease();
    static_cast<IObjetDictionnaire*>(pi)->vRelease();
    pclA->vRelease();
    pclA2->vRelease();
    pcl->vRelease();
}

}  // namespace
