// The control template's interface aggregate called as a caller built
// elsewhere calls it: the template's six slots after the super-control's,
// its source mode, its record saved as a super-control and read back, the
// reserved slots changing nothing, and the template kept alive by a holder
// of its interface.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/abi/tests/AppelSlot.h"
#include "base/serial/SimpleBuffer.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/controles/ModeleDeChamp.h"
#include "gui/table/CIModeleDeChamp.h"

using kvabitest::AppelSlot;
using kvabitest::nSlotDe;
using kvabitest::sEcarts;
using kvabitest::STSlot;

namespace essai_cimodele {

#define KV_MC(nom, n) \
    STSlot { #nom, n, nSlotDe(&IModeleDeChamp::nom) }

// A template that counts its destructions.
class CModeleCompte : public CModeleDeChamp {
public:
    ~CModeleCompte() override { ++s_nDetruits; }
    static inline int s_nDetruits = 0;
};

template <class T>
void LacheMC(T* p) {
    if (p) static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease();
}

IModeleDeChamp* piModele(CModeleDeChamp* p) {
    return static_cast<IModeleDeChamp*>(static_cast<ISuperChamp*>(p->PIGetIChamp()));
}

int32_t nPremierMot(const CSimpleBuffer& cl) {
    int32_t n = 0;
    if (cl.nGetSize() >= 4) std::memcpy(&n, cl.pGetBuffer(), 4);
    return n;
}

}  // namespace essai_cimodele

using namespace essai_cimodele;

// The template's six slots after the super-control's fifteen; the three
// tables of the interface object.
TEST(IModeleDeChamp, SlotsDesTables) {
    const std::vector<STSlot> tab = {
        KV_MC(DestroyAgregat, 0),
        KV_MC(xzz_RESERVED_CHP_17, 134),
        KV_MC(SetAscenceurAuto, 135),
        KV_MC(eGetModeAccesDonnees, 143),
        KV_MC(_SC_RESERVED5, 144),
        KV_MC(_SC_RESERVED10, 149),
        KV_MC(SetModeSource, 150),
        KV_MC(bGetModeSource, 151),
        KV_MC(xCreateFromSuperChamp, 152),
        KV_MC(xSaveAsSuperChamp, 153),
        KV_MC(bGetUniteMultiplateforme, 154),
        KV_MC(SetUniteMultiplateforme, 155),
        {"SetValeurPersistante", nSlotDe(&IChamp::SetValeurPersistante), nSlotDe(&IModeleDeChamp::SetValeurPersistante)},
    };
    EXPECT_EQ(sEcarts(tab), "");
}

// Source mode, persistence, multiplatform units and the reserved slots
// through the raw slots; the object on all three pointers.
TEST(CIModeleDeChamp, SlotsDuModele) {
    CComposanteOBJ::s_pclGetApplicationQT();
    auto* p = new CModeleDeChamp();
    ASSERT_GE(p->hResInit(), 0);
    IModeleDeChamp* pi = piModele(p);
    LacheMC(p);  // the reference PIGetIChamp added
    EXPECT_NE(dynamic_cast<CIModeleDeChamp*>(p->pclGetAgregatChamp()), nullptr);
    void* p1 = pi;
    void* p2 = static_cast<IObjetAPCodeOBJTable*>(pi);
    void* p3 = static_cast<IConteneurChamp*>(pi);
    CObjet* pcl = static_cast<CObjet*>(static_cast<CObjetAPCode*>(p));
    for (void* q : {p1, p2, p3}) EXPECT_EQ(AppelSlot<CObjet*>(q, 3), pcl);

    EXPECT_FALSE(AppelSlot<bool>(p1, 151));
    EXPECT_EQ(p->dwGetId(), 43u);
    AppelSlot<void, int>(p1, 150, 1);
    EXPECT_TRUE(AppelSlot<bool>(p1, 151));
    EXPECT_EQ(p->dwGetId(), 42u);
    AppelSlot<void, int>(p1, 150, 0);
    EXPECT_EQ(p->dwGetId(), 43u);

    AppelSlot<void, int>(p1, nSlotDe(&IModeleDeChamp::SetValeurPersistante), 5);
    EXPECT_EQ(AppelSlot<int>(p1, nSlotDe(&IModeleDeChamp::bGetValeurPersistantee)), 1);

    AppelSlot<void, int>(p1, 155, 1);
    EXPECT_TRUE(AppelSlot<bool>(p1, 154));
    EXPECT_EQ(AppelSlot<bool>(p1, 154), p->bGetUniteMultiplateforme());

    const int nModeAvant = p->eGetModeAccesDonnees();
    for (int n = 144; n <= 149; ++n) AppelSlot<void>(p1, n);
    for (int n = 17; n <= 20; ++n) AppelSlot<void>(p3, n);
    EXPECT_EQ(p->eGetModeAccesDonnees(), nModeAvant);
    EXPECT_EQ(p->dwGetId(), 43u);
    EXPECT_EQ(AppelSlot<int>(p3, 4), 0);
    pi->Release();
}

// Saved as a super-control through the interface the record starts with 40
// and the template keeps its type; another template reads it back; no
// buffer changes nothing.
TEST(CIModeleDeChamp, SauveEtRelitCommeSuperChamp) {
    CComposanteOBJ::s_pclGetApplicationQT();
    auto* pSrc = new CModeleDeChamp();
    auto* pDst = new CModeleDeChamp();
    ASSERT_GE(pSrc->hResInit(), 0);
    ASSERT_GE(pDst->hResInit(), 0);
    pSrc->SetModeSource(1);
    pSrc->SetModeAccesDonnees(1);
    IModeleDeChamp* piSrc = piModele(pSrc);
    IModeleDeChamp* piDst = piModele(pDst);

    CSimpleBuffer clBuffer(static_cast<uint64_t>(4));
    AppelSlot<void, CSimpleBuffer*>(piSrc, 153, &clBuffer);
    EXPECT_EQ(nPremierMot(clBuffer), 40);
    EXPECT_EQ(pSrc->dwGetId(), 42u);
    AppelSlot<void, CSimpleBuffer*>(piDst, 152, &clBuffer);
    EXPECT_EQ(pDst->eGetModeAccesDonnees(), 1);
    EXPECT_EQ(pDst->dwGetId(), 43u);
    AppelSlot<void, CSimpleBuffer*>(piSrc, 153, static_cast<CSimpleBuffer*>(nullptr));
    AppelSlot<void, CSimpleBuffer*>(piDst, 152, static_cast<CSimpleBuffer*>(nullptr));
    EXPECT_EQ(pDst->eGetModeAccesDonnees(), 1);

    piSrc->Release();
    piDst->Release();
    LacheMC(pSrc);
    LacheMC(pDst);
}

// A holder of the interface keeps the template: the last release through
// the interface ends it.
TEST(CIModeleDeChamp, LAgregatGardeSonModele) {
    CComposanteOBJ::s_pclGetApplicationQT();
    CModeleCompte::s_nDetruits = 0;
    auto* p = new CModeleCompte();
    ASSERT_GE(p->hResInit(), 0);
    void* pi = piModele(p);
    LacheMC(p);
    EXPECT_EQ(CModeleCompte::s_nDetruits, 0);
    EXPECT_FALSE(AppelSlot<bool>(pi, 151)) << "the template still answers";
    AppelSlot<int>(pi, 2);
    EXPECT_EQ(CModeleCompte::s_nDetruits, 1);
}
