// The image control's interface aggregate called as a caller built
// elsewhere calls it: the image slots at their places after IChamp's, each
// reached through its raw index and cast to its own signature (a bool
// answer read as a bool), the fields and the image style written and read
// back, the constant and reserved slots changing nothing; a holder of the
// interface keeps the control; and the repaint callback that holds its
// control.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "base/abi/tests/AppelSlot.h"
#include "base/gdi/StyleImage.h"
#include "gui/champ/CIChampT.h"
#include "gui/controles/CIChampImage.h"
#include "gui/controles/ChampImage.h"
#include "gui/habillage/Decor9Images.h"

namespace essai_cichampimage {

using kvabitest::AppelSlot;
using kvabitest::nSlotDe;
using kvabitest::sEcarts;
using kvabitest::STSlot;

#define KV_CI(nom, n) \
    STSlot { #nom, n, nSlotDe(&IChampImage::nom) }

using TTableImage = CIObjetAPCodeOBJTableT<IChampImage, CIFenCommunT<IChampImage, CChamp>>;
using TTableChamp = CIObjetAPCodeOBJTableT<IChamp, CIFenCommunT<IChamp, CChamp>>;

// A control that counts its destructions and its whole repaints.
class CImageCompte : public CChampImage {
public:
    ~CImageCompte() override { ++s_nDetruites; }
    void Invalidate(const tagRECT* prc, unsigned nFlags) override {
        if (!prc) ++nEntieres;
        CChampImage::Invalidate(prc, nFlags);
    }
    int nEntieres = 0;
    static inline int s_nDetruites = 0;
};

int nRef(CChampImage* p) { return p->nGetRefFen(); }
void Lache(CChampImage* p) { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }

class CIChampImageEssai : public ::testing::Test {
protected:
    void SetUp() override {
        CImageCompte::s_nDetruites = 0;
        m_p = new CImageCompte();
        ASSERT_GE(m_p->hResInit(), 0);
        IChamp* pic = m_p->PIGetIChamp();
        Lache(m_p);  // the reference PIGetIChamp added
        m_pi = static_cast<IChampImage*>(pic);
    }
    void TearDown() override { Lache(m_p); }
    CImageCompte* m_p = nullptr;
    void* m_pi = nullptr;
};


// The image slots from 135 in the published order, the twelve reserved
// ones after them, the last IChamp slot before; then the aggregate's
// destructors and its object-with-code entries, 85 places after those of
// the plain control aggregate.
TEST(IChampImage, SlotsDesTables) {
    const std::vector<STSlot> tab = {
        KV_CI(DestroyAgregat, 0),
        KV_CI(AddRef, 1),
        KV_CI(Release, 2),
        KV_CI(pclGetObjet, 3),
        KV_CI(xzz_RESERVED_CHP_17, 134),
        KV_CI(SetImage, 135),
        KV_CI(SetPortionAffiche, 136),
        KV_CI(GetPortionAffiche, 137),
        KV_CI(RestaureTailleImage, 138),
        KV_CI(SetModeAffichage, 139),
        KV_CI(eGetModeAffichage, 140),
        KV_CI(SetModeCouleurTransparente, 141),
        KV_CI(eGetModeCouleurTransparente, 142),
        KV_CI(SetNbImageEtat, 143),
        KV_CI(nGetNbEtatX, 144),
        KV_CI(nGetNbEtatY, 145),
        KV_CI(nGetEpaisseurCadreImage, 146),
        KV_CI(SetEpaisseurCadreImage, 147),
        KV_CI(nSetCurrentImage, 148),
        KV_CI(nGetCurrentImage, 149),
        KV_CI(SetRotation, 150),
        KV_CI(nGetRotation, 151),
        KV_CI(SetCentreRotation, 152),
        KV_CI(GetCentreRotation, 153),
        KV_CI(SetFlipHorizontal, 154),
        KV_CI(SetFlipVertical, 155),
        KV_CI(bGetFlipHorizontal, 156),
        KV_CI(bGetFlipVertical, 157),
        KV_CI(SetImageFromInterface, 158),
        KV_CI(PIGetStyleAffImage, 159),
        KV_CI(SetTraiteClic, 160),
        KV_CI(bGetTraiteClic, 161),
        KV_CI(hGetDCMemoireExt, 162),
        KV_CI(DestroyDCMemoireExt, 163),
        KV_CI(dwGetDureeImage, 164),
        KV_CI(SetDureeImage, 165),
        KV_CI(bAnimationCyclique, 166),
        KV_CI(SetAnimationCyclique, 167),
        KV_CI(bInverseSensAnimation, 168),
        KV_CI(SetInverseSensAnimation, 169),
        KV_CI(bAnimationAllerRetour, 170),
        KV_CI(SetAnimationAllerRetour, 171),
        KV_CI(bGetPrioritaireEveSouris, 172),
        KV_CI(SetPrioritaireEveSouris, 173),
        KV_CI(Invalidate, 174),
        KV_CI(PIGetAnimParam, 175),
        KV_CI(ChangeTypeAnimation, 176),
        KV_CI(SetUseDecorFond9image, 177),
        KV_CI(bGetUseDecorFond9image, 178),
        KV_CI(PIGetDecor9Images, 179),
        KV_CI(SelectionneMeilleurFormatIco, 180),
        KV_CI(piGetImageSource, 181),
        KV_CI(hCreateImageDIB, 182),
        KV_CI(bGetMenuCtxParDefaut, 183),
        KV_CI(SetMenuCtxParDefaut, 184),
        KV_CI(bGetGestionAutomatiqueAscenseur, 185),
        KV_CI(SetGestionAutomatiqueAscenseur, 186),
        KV_CI(MajPostModifStyle, 187),
        KV_CI(AttacheGraphe, 188),
        KV_CI(DetacheGraphe, 189),
        KV_CI(piGetPeintreMemoireExt, 190),
        KV_CI(DestroyPeintreMemoireExt, 191),
        KV_CI(eGetMTouchAction, 192),
        KV_CI(SetMTouchAction, 193),
        KV_CI(dGetMToucheZoomnDoubleTap, 194),
        KV_CI(SetMToucheZoomnDoubleTap, 195),
        KV_CI(dGetMToucheZoomMax, 196),
        KV_CI(SetMToucheZoomMax, 197),
        KV_CI(bGetExecCodeSourisMTouche, 198),
        KV_CI(SetExecCodeSourisMTouche, 199),
        KV_CI(bGetOrientationSelonExif, 200),
        KV_CI(SetOrientationSelonExif, 201),
        KV_CI(bGetChargementTacheFond, 202),
        KV_CI(SetChargementTacheFond, 203),
        KV_CI(SetImageFromInterfacePnt, 204),
        KV_CI(bGetImageEditable, 205),
        KV_CI(SetImageEditable, 206),
        KV_CI(piGetParamEdit, 207),
        KV_CI(__UNUSED_IMAGE_009, 208),
        KV_CI(__UNUSED_IMAGE_020, 219),
    };
    EXPECT_EQ(sEcarts(tab), "");
    const std::vector<STSlot> tabObjet = {
        {"pszGetName", nSlotDe(&TTableChamp::pszGetName) + 85, nSlotDe(&TTableImage::pszGetName)},
        {"_OAPO9_RESERVED13", nSlotDe(&TTableChamp::_OAPO9_RESERVED13) + 85, nSlotDe(&TTableImage::_OAPO9_RESERVED13)},
    };
    EXPECT_EQ(sEcarts(tabObjet), "");
}

// The control makes an image aggregate; the IChamp levels answer through
// their raw slots.
TEST_F(CIChampImageEssai, AgregatEtNiveauxInferieurs) {
    EXPECT_NE(dynamic_cast<CIChampImage*>(m_p->pclGetAgregatChamp()), nullptr);
    CObjet* pcl = static_cast<CObjet*>(static_cast<CObjetAPCode*>(m_p));
    EXPECT_EQ(AppelSlot<CObjet*>(m_pi, 3), pcl);
    EXPECT_EQ(AppelSlot<uint32_t>(m_pi, 6), 8u);
    AppelSlot<void, const wchar_t*>(m_pi, nSlotDe(&IChampImage::SetLibelle), L"Photo");
    EXPECT_STREQ(AppelSlot<const wchar_t*>(m_pi, nSlotDe(&IChampImage::pszGetLibelle)), L"Photo");
}

// Fields of the control and of its image style, written through one slot
// and read back through its pair and through the control.
TEST_F(CIChampImageEssai, ChampsEtStyleParSlot) {
    CStyleImage& st = m_p->clGetStyleImage();
    AppelSlot<void, int>(m_pi, 160, 0);
    EXPECT_FALSE(AppelSlot<bool>(m_pi, 161));
    EXPECT_FALSE(m_p->bGereClic());
    AppelSlot<void, int>(m_pi, 160, 7);
    EXPECT_TRUE(AppelSlot<bool>(m_pi, 161));

    AppelSlot<void, int, int>(m_pi, 143, 3, 2);
    EXPECT_EQ(AppelSlot<int>(m_pi, 144), 3);
    EXPECT_EQ(AppelSlot<int>(m_pi, 145), 2);
    EXPECT_EQ((AppelSlot<int, int>(m_pi, 148, 4)), 1);  // the previous image, from 1
    EXPECT_EQ(AppelSlot<int>(m_pi, 149), 3);           // from 0
    AppelSlot<void, int>(m_pi, 147, 5);
    EXPECT_EQ(AppelSlot<int>(m_pi, 146), 5);
    AppelSlot<void, int>(m_pi, 150, 90);
    EXPECT_EQ(AppelSlot<int>(m_pi, 151), 90);
    AppelSlot<void, const tagPOINT&>(m_pi, 152, tagPOINT{4, 9});
    POINT pt{};
    AppelSlot<void, POINT*>(m_pi, 153, &pt);
    EXPECT_EQ(pt.x, 4);
    EXPECT_EQ(pt.y, 9);
    AppelSlot<void, int>(m_pi, 154, 1);
    EXPECT_TRUE(AppelSlot<bool>(m_pi, 156));
    EXPECT_FALSE(AppelSlot<bool>(m_pi, 157));
    AppelSlot<void, int>(m_pi, 155, 1);
    EXPECT_TRUE(AppelSlot<bool>(m_pi, 157));
    EXPECT_TRUE(st.bGetFlipVertical());

    AppelSlot<void, uint32_t>(m_pi, 165, 40u);
    EXPECT_EQ(AppelSlot<uint32_t>(m_pi, 164), 40u);
    EXPECT_EQ(st.dwGetDureeImage(), 40u);
    // The three animation flags: (setter, getter).
    for (auto [nSet, nGet] : std::vector<std::pair<int, int>>{{167, 166}, {169, 168}, {171, 170}}) {
        SCOPED_TRACE(nSet);
        AppelSlot<void, int>(m_pi, nSet, 1);
        EXPECT_TRUE(AppelSlot<bool>(m_pi, nGet));
        AppelSlot<void, int>(m_pi, nSet, 0);
        EXPECT_FALSE(AppelSlot<bool>(m_pi, nGet));
    }
    // Plain flags of the control: (setter, getter, reader of the control).
    const std::vector<std::tuple<int, int, std::function<bool()>>> flags = {
        {173, 172, [&] { return m_p->bPrioritaireEveSourisStocke(); }},
        {201, 200, [&] { return m_p->bOrientationEXIF(); }},
        {203, 202, [&] { return m_p->bChargementTache(); }},
        {206, 205, [&] { return m_p->bImageEditable(); }},
        {186, 185, [&] { return m_p->bGestionAutomatiqueAscenseurEffectif(); }},
        {177, 178, [&] { return m_p->bAvecDecor9Images(); }},
    };
    const int nRepeints = m_p->nEntieres;
    for (const auto& [nSet, nGet, fn] : flags) {
        SCOPED_TRACE(nSet);
        AppelSlot<void, int>(m_pi, nSet, 1);
        EXPECT_TRUE(AppelSlot<bool>(m_pi, nGet));
        EXPECT_TRUE(fn());
        AppelSlot<void, int>(m_pi, nSet, 0);
        EXPECT_FALSE(AppelSlot<bool>(m_pi, nGet));
        EXPECT_FALSE(fn());
    }
    EXPECT_EQ(m_p->nEntieres, nRepeints) << "setting a field redraws nothing";

    AppelSlot<void, int>(m_pi, 141, 3);
    EXPECT_EQ(AppelSlot<int>(m_pi, 142), 3);
    AppelSlot<void, uint32_t>(m_pi, 139, 5u);
    EXPECT_EQ(AppelSlot<uint32_t>(m_pi, 140), 5u);
    // The style's and the decoration's interfaces.
    EXPECT_EQ(AppelSlot<IStyleImage*>(m_pi, 159), static_cast<IStyleImage*>(&st));
    auto* piDecor = AppelSlot<IDecor9Images*>(m_pi, 179);
    ASSERT_NE(piDecor, nullptr);
    EXPECT_EQ(piDecor->pclGetObjet(), &m_p->clGetDecor9Images());
    piDecor->Release();
}

// The portion is clipped to the picture (none here: an empty portion);
// null rectangles are refused.
TEST_F(CIChampImageEssai, PortionParSlot) {
    RECT rc{5, 5, 50, 40};
    AppelSlot<void, const RECT*>(m_pi, 136, &rc);
    RECT lu{-1, -1, -1, -1};
    AppelSlot<void, RECT*>(m_pi, 137, &lu);
    EXPECT_EQ(lu.left, 0);
    EXPECT_EQ(lu.right, 0);
    AppelSlot<void, const RECT*>(m_pi, 136, nullptr);
    AppelSlot<void, RECT*>(m_pi, 137, nullptr);
}

// Constant answers, and slots that change nothing.
TEST_F(CIChampImageEssai, ConstantesEtReserves) {
    EXPECT_EQ(AppelSlot<void*>(m_pi, 175), nullptr);
    EXPECT_EQ(AppelSlot<void*>(m_pi, 182), nullptr);
    EXPECT_FALSE(AppelSlot<bool>(m_pi, 183));
    EXPECT_EQ(AppelSlot<int>(m_pi, 192), 0);
    EXPECT_EQ(AppelSlot<double>(m_pi, 194), 100.0);
    EXPECT_EQ(AppelSlot<double>(m_pi, 196), 100.0);
    EXPECT_FALSE(AppelSlot<bool>(m_pi, 198));
    EXPECT_EQ(AppelSlot<void*>(m_pi, 207), nullptr);
    const auto Etat = [&] {
        const CStyleImage& st = m_p->clGetStyleImage();
        return std::make_tuple(m_p->bGereClic(), st.nGetRotation(), st.dwGetDureeImage(), m_p->dGetZoom(),
                               m_p->bAvecDecor9Images(), nRef(m_p), m_p->nEntieres);
    };
    const auto avant = Etat();
    AppelSlot<void, int>(m_pi, 184, 1);
    AppelSlot<void>(m_pi, 189);
    AppelSlot<void, int>(m_pi, 193, 3);
    AppelSlot<void, double>(m_pi, 195, 5.0);
    AppelSlot<void, double>(m_pi, 197, 5.0);
    AppelSlot<void, int>(m_pi, 199, 1);
    for (int n = 208; n <= 219; ++n) AppelSlot<void>(m_pi, n);
    EXPECT_EQ(Etat(), avant);
    EXPECT_EQ(AppelSlot<double>(m_pi, 194), 100.0);
    // The invalidation slot reaches the control's own.
    AppelSlot<void, const tagRECT*, unsigned>(m_pi, 174, nullptr, 1u);
    EXPECT_EQ(m_p->nEntieres, std::get<6>(avant) + 1);
}

// A holder of the interface keeps the control: the last release through
// the interface frees it.
TEST(CIChampImage, LAgregatGardeSonChamp) {
    CImageCompte::s_nDetruites = 0;
    auto* p = new CImageCompte();
    ASSERT_GE(p->hResInit(), 0);
    void* pi = p->PIGetIChamp();
    const int n = nRef(p);
    Lache(p);  // the creator lets go
    EXPECT_EQ(nRef(p), n - 1);
    AppelSlot<void>(pi, 1);
    EXPECT_EQ(nRef(p), n);
    AppelSlot<int>(pi, 2);
    AppelSlot<void, int>(pi, 160, 0);
    EXPECT_FALSE(AppelSlot<bool>(pi, 161)) << "the control still answers";
    EXPECT_EQ(CImageCompte::s_nDetruites, 0);
    AppelSlot<int>(pi, 2);
    EXPECT_EQ(CImageCompte::s_nDetruites, 1);
}

// The repaint callback holds one reference on its control until it goes,
// and repaints the whole control when called.
TEST(CIChampImage, RappelDeRepeint) {
    CImageCompte::s_nDetruites = 0;
    auto* p = new CImageCompte();
    ASSERT_GE(p->hResInit(), 0);
    const int n = nRef(p);
    auto* pcl = new CImplSimpleCallBack_VOID_AR<CChampImage>(p, &CChampImage::OnInvalidate);
    EXPECT_EQ(nRef(p), n + 1);
    Lache(p);  // the callback alone keeps the control
    EXPECT_EQ(CImageCompte::s_nDetruites, 0);
    pcl->vCall();
    EXPECT_EQ(p->nEntieres, 1);
    pcl->AddRef();
    EXPECT_EQ(pcl->nRelease(), 1);
    EXPECT_EQ(CImageCompte::s_nDetruites, 0);
    EXPECT_EQ(pcl->nRelease(), 0);
    EXPECT_EQ(CImageCompte::s_nDetruites, 1);
    // Without an object or an operation the call does nothing.
    CImplSimpleCallBack_VOID_Base<CChampImage> clVide(nullptr, &CChampImage::OnInvalidate);
    clVide.vCall();
}

}  // namespace essai_cichampimage
