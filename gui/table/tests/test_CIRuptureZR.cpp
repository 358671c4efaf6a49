// The aggregates of a break part and of a break block called as a caller
// built elsewhere calls them: the part's own slots at their raw indexes
// after the object-with-code table, its container table on the second
// pointer, the block's five slots; each keeps its object alive while held.
#include <gtest/gtest.h>

#include <vector>

#include "base/abi/tests/AppelSlot.h"
#include "base/serial/SimpleBuffer.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/table/BlocRuptureZR.h"
#include "gui/table/CIChampZoneRepeteeObj.h"
#include "gui/table/CIRuptureZR.h"
#include "gui/table/ChampZoneRepeteeObj.h"

using kvabitest::AppelSlot;
using kvabitest::nSlotDe;
using kvabitest::sEcarts;
using kvabitest::STSlot;

namespace essai_cirupt {

#define KV_RZ(nom, n) \
    STSlot { #nom, n, nSlotDe(&IRuptureZR::nom) }

class CZRRupt : public CChampZoneRepeteeObj {
public:
    CBlocRuptureZR* pclAjouteRupture() {
        auto* pcl = new CBlocRuptureZR(this, static_cast<int>(m_tabRupture.size()));
        m_tabRupture.push_back(pcl);
        return pcl;
    }
};

// A block that counts its destructions.
class CBlocCompte : public CBlocRuptureZR {
public:
    using CBlocRuptureZR::CBlocRuptureZR;
    ~CBlocCompte() override { ++s_nDetruits; }
    static inline int s_nDetruits = 0;
};

template <class T>
void LacheRZ(T* p) {
    if (p) static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease();
}

// The part's interface with one more reference on the part.
IRuptureZR* piPartie(CRuptureZR& cl) {
    auto* pcl = static_cast<CIObjetAPCodeOBJ*>(cl.pIQueryInterface());
    return static_cast<CIRuptureZR*>(pcl);
}

// A looper with one break level; the test holds the looper.
class CIRuptureEssai : public ::testing::Test {
protected:
    void SetUp() override {
        CComposanteOBJ::s_pclGetApplicationQT();
        m_pZR = new CZRRupt();
        ASSERT_GE(m_pZR->hResInit(), 0);
        m_pclBloc = m_pZR->pclAjouteRupture();
        ASSERT_NE(m_pclBloc, nullptr);
        m_piHaut = piPartie(m_pclBloc->clGetHaut());
        m_piHaut->Release();  // the reference the request added
        m_p1 = m_piHaut;
        m_p2 = static_cast<IConteneurChamp*>(m_piHaut);
    }
    void TearDown() override {
        for (CChamp* pcl : m_tabChamps) LacheRZ(pcl);
        LacheRZ(m_pZR);
    }
    CZRRupt* m_pZR = nullptr;
    CBlocRuptureZR* m_pclBloc = nullptr;
    IRuptureZR* m_piHaut = nullptr;
    void* m_p1 = nullptr;
    void* m_p2 = nullptr;
    std::vector<CChamp*> m_tabChamps;
};

}  // namespace essai_cirupt

using namespace essai_cirupt;

// The part's ten slots after the 102 object-with-code ones; the container
// table's slots; the block's Init after IObjet's four.
TEST(IRuptureZR, SlotsDesTables) {
    const std::vector<STSlot> tab = {
        KV_RZ(DestroyAgregat, 0),
        KV_RZ(pclGetObjet, 3),
        KV_RZ(pszGetName, 4),
        KV_RZ(_OAPO9_RESERVED13, nSlotDe(&IObjetAPCodeOBJTable::_OAPO9_RESERVED13)),
        KV_RZ(nGetHauteurEd, 102),
        KV_RZ(SetHauteurEd, 103),
        KV_RZ(clGetCouleurFond, 104),
        KV_RZ(SetCouleurFond, 105),
        KV_RZ(bHautDeRupture, 106),
        KV_RZ(pICreateAndGetStyle, 107),
        KV_RZ(xStyleToBuffer, 108),
        KV_RZ(xStyleFromBuffer, 109),
        KV_RZ(SetHHautToujoursVisible, 110),
        KV_RZ(bGetHautToujoursVisible, 111),
        {"nGetNbChamp", 4, nSlotDe(&IConteneurChamp::nGetNbChamp)},
        {"_CC_RESERVERD6", 20, nSlotDe(&IConteneurChamp::_CC_RESERVERD6)},
        {"Init", 4, nSlotDe(&IBlocRuptureZR::Init)},
    };
    EXPECT_EQ(sEcarts(tab), "");
    EXPECT_EQ(nSlotDe(&IObjetAPCodeOBJTable::_OAPO9_RESERVED13), 101);
}

// The part's slots: its height, background, kind, always-visible header;
// the object and the name on both pointers; one aggregate per part.
TEST_F(CIRuptureEssai, SlotsDeLaPartie) {
    EXPECT_NE(m_p1, m_p2);
    CObjet* pcl = static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(&m_pclBloc->clGetHaut()));
    for (void* p : {m_p1, m_p2}) EXPECT_EQ(AppelSlot<CObjet*>(p, 3), pcl);
    IRuptureZR* piEncore = piPartie(m_pclBloc->clGetHaut());
    EXPECT_EQ(piEncore, m_piHaut) << "one aggregate per part";
    piEncore->Release();

    AppelSlot<void, int>(m_p1, 103, 40);
    EXPECT_EQ(AppelSlot<int>(m_p1, 102), m_pclBloc->clGetHaut().nGetHauteurEd());
    EXPECT_EQ(m_pclBloc->clGetHaut().nGetHauteurAPI(), 40);
    AppelSlot<void, uint32_t>(m_p1, 105, 0x00336699u);
    EXPECT_EQ(AppelSlot<uint32_t>(m_p1, 104), 0x00336699u);
    EXPECT_EQ(m_pclBloc->clGetHaut().clGetCouleurFond().nGetValeur(), 0x00336699u);
    EXPECT_TRUE(AppelSlot<bool>(m_p1, 106));
    IRuptureZR* piBas = piPartie(m_pclBloc->clGetBas());
    EXPECT_FALSE(AppelSlot<bool>(piBas, 106));
    piBas->Release();
    for (int b : {1, 0, 7}) {
        AppelSlot<void, int>(m_p1, 110, b);
        EXPECT_EQ(AppelSlot<bool>(m_p1, 111), b != 0) << b;
        EXPECT_EQ(m_pclBloc->clGetHaut().bGetHautToujoursVisible(), b != 0) << b;
    }
    AppelSlot<void, const wchar_t*>(m_p1, 5, L"HAUT_1");
    EXPECT_STREQ(AppelSlot<const wchar_t*>(m_p1, 4), L"HAUT_1");
}

// The style frame through a buffer: written by one part, read by another,
// whose background becomes the first's; no buffer changes nothing.
TEST_F(CIRuptureEssai, StyleParBuffer) {
    IRuptureZR* piBas = piPartie(m_pclBloc->clGetBas());
    AppelSlot<void, uint32_t>(m_p1, 105, 0x00112233u);
    CSimpleBuffer clBuffer(static_cast<uint64_t>(0));
    AppelSlot<void, CSimpleBuffer*>(m_p1, 108, &clBuffer);
    EXPECT_GT(clBuffer.nGetSize(), 0u);
    AppelSlot<void, CSimpleBuffer*>(piBas, 109, &clBuffer);
    EXPECT_EQ(AppelSlot<uint32_t>(piBas, 104), 0x00112233u);
    AppelSlot<void, CSimpleBuffer*>(piBas, 108, static_cast<CSimpleBuffer*>(nullptr));
    AppelSlot<void, CSimpleBuffer*>(piBas, 109, static_cast<CSimpleBuffer*>(nullptr));
    EXPECT_EQ(AppelSlot<uint32_t>(piBas, 104), 0x00112233u);
    void* piStyle = AppelSlot<void*>(m_p1, 107);
    EXPECT_NE(piStyle, nullptr);
    if (piStyle) AppelSlot<int>(piStyle, 2);  // the reference the request added
    piBas->Release();
}

// The container table acts on the part's controls; its reserved slots do
// nothing.
TEST_F(CIRuptureEssai, ConteneurDeLaPartie) {
    auto* pcl = new CSaisie();
    ASSERT_GE(pcl->hResInit(), 0);
    m_tabChamps.push_back(pcl);
    EXPECT_EQ(AppelSlot<int>(m_p2, 4), 0);
    AppelSlot<void, CChamp*>(m_p2, 8, pcl);
    EXPECT_EQ(AppelSlot<int>(m_p2, 4), 1);
    EXPECT_EQ(m_pclBloc->clGetHaut().nGetNbChamp(), 1);
    EXPECT_EQ((AppelSlot<CChamp*, int>(m_p2, 5, 0)), pcl);
    for (int n = 17; n <= 20; ++n) AppelSlot<void>(m_p2, n);
    EXPECT_EQ(AppelSlot<int>(m_p2, 4), 1);
    AppelSlot<void, CChamp*>(m_p2, 9, pcl);
    EXPECT_EQ(AppelSlot<int>(m_p2, 4), 0);
}

// The block's aggregate: its object, its count, Init on the looper given by
// its interface (nothing for none); the last release through it frees the
// block, and DestroyAgregat leaves the block whole.
TEST(CIBlocRuptureZR, SlotsEtVie) {
    CComposanteOBJ::s_pclGetApplicationQT();
    auto* pZR = new CZRRupt();
    ASSERT_GE(pZR->hResInit(), 0);
    CBlocCompte::s_nDetruits = 0;
    auto* pclBloc = new CBlocCompte(nullptr, -1);
    void* pi = pclBloc->pIQueryInterface();  // count 2
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(pclBloc->pIQueryInterface(), pi) << "one aggregate per block";
    AppelSlot<int>(pi, 2);
    EXPECT_EQ(AppelSlot<CObjet*>(pi, 3), static_cast<CObjet*>(pclBloc));
    EXPECT_EQ(pclBloc->nGetRefCount(), 2);

    AppelSlot<void, IChampZoneRepeteeObj*>(pi, 4, nullptr);
    EXPECT_EQ(pclBloc->pclGetTable(), nullptr);
    auto* piZR = static_cast<IChampZoneRepeteeObj*>(static_cast<IChampListe*>(pZR->PIGetIChamp()));
    AppelSlot<void, IChampZoneRepeteeObj*>(pi, 4, piZR);
    EXPECT_EQ(pclBloc->pclGetTable(), pZR);
    piZR->Release();

    pclBloc->nRelease();  // the creator lets go: the interface holds the block
    EXPECT_EQ(CBlocCompte::s_nDetruits, 0);
    AppelSlot<void>(pi, 1);
    AppelSlot<int>(pi, 2);
    EXPECT_EQ(CBlocCompte::s_nDetruits, 0);
    AppelSlot<int>(pi, 2);
    EXPECT_EQ(CBlocCompte::s_nDetruits, 1);

    // An aggregate destroyed ahead of its block is not deleted again.
    auto* pclAutre = new CBlocCompte(nullptr, -1);
    void* piAutre = pclAutre->pIQueryInterface();
    pclAutre->nRelease();
    AppelSlot<void>(piAutre, 0);
    EXPECT_NE(pclAutre->pIQueryInterface(), nullptr) << "a new aggregate on request";
    pclAutre->nRelease();
    pclAutre->nRelease();
    EXPECT_EQ(CBlocCompte::s_nDetruits, 2);
    LacheRZ(pZR);
}
