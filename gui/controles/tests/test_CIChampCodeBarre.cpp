// The bar-code control's interface aggregate called as a caller built
// elsewhere calls it: the eleven bar-code slots at their places after the
// image slots, reached through their raw indexes and cast to their own
// signatures; what each one stores in the control's parameters and when
// the symbol is regenerated (counted by the control's view); the image slots
// reaching the bar-code control's overrides; the shared count.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/abi/tests/AppelSlot.h"
#include "base/gdi/StyleImage.h"
#include "base/runtime/DLLExecution.h"
#include "gui/champ/CIChampT.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/controles/CIChampCodeBarre.h"
#include "gui/controles/ChampCodeBarre.h"
#include "gui/controles/VueChampCodeBarre.h"
#include "gui/controles/tests/CodeBarreEssai.h"
#include "host/driver/ModulesBoutique.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostImages.h"

// Named, not anonymous: the area's tests are compiled in unity batches.
namespace essai_cichampcodebarre {

using kvabitest::AppelSlot;
using kvabitest::nSlotDe;
using kvabitest::sEcarts;
using kvabitest::STSlot;

#define KV_CCB(nom, n) \
    STSlot { #nom, n, nSlotDe(&IChampCodeBarre::nom) }

using TTableCodeBarre = CIObjetAPCodeOBJTableT<IChampCodeBarre, CIFenCommunT<IChampCodeBarre, CChamp>>;
using TTableChamp = CIObjetAPCodeOBJTableT<IChamp, CIFenCommunT<IChamp, CChamp>>;

// A bar-code control of 120 x 60 at 0, 0 without a widget, with its
// counting view, counting its destructions.
class CCodeBarreCompte : public CChampCodeBarre {
public:
    CCodeBarreCompte() {
        kvchampessai::PlaceChamp(this, 0, 0, 120, 60);
        SetDimentionInt_NoWindowCall(120, 60);
    }
    ~CCodeBarreCompte() override { ++s_nDetruits; }
    bool bVivant() override { return false; }
    // Outside a window a control counts as in the editor: the test chooses.
    bool bModeEdition() override { return bEdition; }
    CVueBase* vpclCreateVue(int nType) override { return nType == 3 ? new kvtest::CVueCompteCodeBarre(this) : nullptr; }
    CControleurBase* vpclCreateControleur(int) override { return nullptr; }
    kvtest::CVueCompteCodeBarre* pVue() {
        _CreeVueEtControleur();
        return dynamic_cast<kvtest::CVueCompteCodeBarre*>(pclGetVue());
    }
    bool bEdition = false;
    static inline int s_nDetruits = 0;
};

void Lache(CChampCodeBarre* p) { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }

class CIChampCodeBarreEssai : public ::testing::Test {
protected:
    void SetUp() override {
        // The shop without a bar-code module: the view asks and gets none.
        m_piShopAvant = CInformationDLL::ms_piLibShop;
        CInformationDLL::ms_piLibShop = kvhost::Boutique();
        CCodeBarreCompte::s_nDetruits = 0;
        m_p = new CCodeBarreCompte();
        ASSERT_GE(m_p->hResInit(), 0);
        IChamp* pic = m_p->PIGetIChamp();
        Lache(m_p);  // the reference PIGetIChamp added
        m_pi = static_cast<IChampCodeBarre*>(pic);
        m_pv = m_p->pVue();
        ASSERT_NE(m_pv, nullptr);
    }
    void TearDown() override {
        if (m_p) Lache(m_p);
        CInformationDLL::ms_piLibShop = m_piShopAvant;
    }
    ILibShop* m_piShopAvant = nullptr;
    CCodeBarreCompte* m_p = nullptr;
    kvtest::CVueCompteCodeBarre* m_pv = nullptr;
    void* m_pi = nullptr;
};

// The bar-code slots from 220 in the published order after the image
// slots; then the aggregate's destructors and its object-with-code entries,
// 96 places after those of the plain control aggregate (85 image slots and
// 11 bar-code slots between).
TEST(IChampCodeBarre, SlotsDesTables) {
    const std::vector<STSlot> tab = {
        KV_CCB(DestroyAgregat, 0),
        KV_CCB(pclGetObjet, 3),
        KV_CCB(xzz_RESERVED_CHP_17, 134),
        KV_CCB(SetImage, 135),
        KV_CCB(hGetDCMemoireExt, 162),
        KV_CCB(__UNUSED_IMAGE_020, 219),
        KV_CCB(eGetTypeCodeBarre, 220),
        KV_CCB(SetTypeCodeBarre, 221),
        KV_CCB(dwGetOptionCodeBarre, 222),
        KV_CCB(SetOptionCodeBarre, 223),
        KV_CCB(pszGetMessageErreur, 224),
        KV_CCB(SetRowDataMatrix, 225),
        KV_CCB(SetColDataMatrix, 226),
        KV_CCB(nGetRowDataMatrix, 227),
        KV_CCB(nGetColDataMatrix, 228),
        KV_CCB(eGetSousTypeEncodage, 229),
        KV_CCB(SetSousTypeEncodage, 230),
    };
    EXPECT_EQ(sEcarts(tab), "");
    const std::vector<STSlot> tabObjet = {
        {"pszGetName", nSlotDe(&TTableChamp::pszGetName) + 96, nSlotDe(&TTableCodeBarre::pszGetName)},
        {"_OAPO9_RESERVED13", nSlotDe(&TTableChamp::_OAPO9_RESERVED13) + 96,
         nSlotDe(&TTableCodeBarre::_OAPO9_RESERVED13)},
    };
    EXPECT_EQ(sEcarts(tabObjet), "");
}

// Each bar-code slot through its raw index: what it stores in the control's
// parameters, and how many regenerations (view initialisations) it causes.
TEST_F(CIChampCodeBarreEssai, SlotsCodeBarreEtRegenerations) {
    EXPECT_NE(dynamic_cast<CIChampCodeBarre*>(m_p->pclGetAgregatChamp()), nullptr);
    const CParamCodeBarre& cl = m_p->clGetParam();
    // The control's defaults, read through the slots.
    EXPECT_EQ(AppelSlot<int>(m_pi, 220), CB_UPCA);
    EXPECT_EQ(AppelSlot<uint32_t>(m_pi, 222), 0x12400000u);
    EXPECT_EQ(AppelSlot<int>(m_pi, 227), 0);
    EXPECT_EQ(AppelSlot<int>(m_pi, 228), 0);
    EXPECT_EQ(AppelSlot<int>(m_pi, 229), 0);

    struct Cas {
        const char* pszQuoi;
        void (*pfnAppel)(void* pi);
        bool bEdition;
        int nRegenerations;
    };
    const Cas tab[] = {
        // Rows and columns are only stored: nothing changes on screen until
        // the next regeneration.
        {"rows", [](void* pi) { AppelSlot<void, int>(pi, 225, 12); }, true, 0},
        {"columns", [](void* pi) { AppelSlot<void, int>(pi, 226, 14); }, true, 0},
        // The type and the sub-type regenerate; in the editor the initial
        // value is first set as the value again (one more).
        {"type", [](void* pi) { AppelSlot<void, int>(pi, 221, CB_QRCODE); }, false, 1},
        {"type in the editor", [](void* pi) { AppelSlot<void, int>(pi, 221, CB_DATAMATRIX); }, true, 2},
        {"sub-type", [](void* pi) { AppelSlot<void, int>(pi, 230, SOUSENC_SMS); }, false, 1},
        {"sub-type in the editor", [](void* pi) { AppelSlot<void, int>(pi, 230, SOUSENC_URL); }, true, 2},
        // The options regenerate even when unchanged.
        {"options", [](void* pi) { AppelSlot<int, unsigned>(pi, 223, 0x02400000u); }, false, 1},
        {"same options", [](void* pi) { AppelSlot<int, unsigned>(pi, 223, 0x02400000u); }, false, 1},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.pszQuoi);
        m_p->bEdition = c.bEdition;
        const int nAvant = m_pv->nInit;
        c.pfnAppel(m_pi);
        EXPECT_EQ(m_pv->nInit - nAvant, c.nRegenerations);
    }
    m_p->bEdition = false;
    EXPECT_EQ(cl.vnGetNbRow(), 12);
    EXPECT_EQ(cl.vnGetNbCol(), 14);
    EXPECT_EQ(AppelSlot<int>(m_pi, 227), 12);
    EXPECT_EQ(AppelSlot<int>(m_pi, 228), 14);
    EXPECT_EQ(cl.veGetTypeCodeBarre(), CB_DATAMATRIX);
    EXPECT_EQ(AppelSlot<int>(m_pi, 220), CB_DATAMATRIX);
    EXPECT_EQ(cl.veGetSousTypeEncodage(), SOUSENC_URL);
    EXPECT_EQ(AppelSlot<int>(m_pi, 229), SOUSENC_URL);
    EXPECT_EQ(cl.vdwGetOption(), 0x02400000u);
    EXPECT_EQ(AppelSlot<uint32_t>(m_pi, 222), 0x02400000u);
    // Without a bar-code module nothing is drawn: the regeneration answers 0,
    // and the error text is the control's (the view's last error).
    EXPECT_EQ((AppelSlot<int, unsigned>(m_pi, 223, 0x02400000u)), 0);
    const wchar_t* psz = AppelSlot<const wchar_t*>(m_pi, 224);
    ASSERT_NE(psz, nullptr);
    EXPECT_EQ(std::wstring(psz), std::wstring(m_p->pszGetMessageErreur()));
}

// The image slots reach the bar-code control: the off-screen handle is the
// bar-code control's (its painter made at the control's size on request),
// and the flip and rotation slots act on the control's image style. Create
// does nothing; the reserved slots change nothing.
TEST_F(CIChampCodeBarreEssai, SlotsImageSurLeControleCodeBarre) {
    void* h = AppelSlot<void*>(m_pi, 162);
    EXPECT_NE(h, nullptr);
    EXPECT_EQ(h, m_p->hGetDCMemoireExtCodeBarre());
    EXPECT_NE(m_p->piGetPeintreMemoireExt(), nullptr);

    const CStyleImage& st = m_p->clGetStyleImage();
    AppelSlot<void, int>(m_pi, 154, 1);
    AppelSlot<void, int>(m_pi, 155, 1);
    EXPECT_TRUE(st.bGetFlipHorizontal());
    EXPECT_TRUE(st.bGetFlipVertical());
    EXPECT_TRUE(AppelSlot<bool>(m_pi, 156));
    AppelSlot<void, int>(m_pi, 150, 90);
    EXPECT_EQ(st.nGetRotation(), 90);
    EXPECT_EQ(AppelSlot<int>(m_pi, 151), 90);

    const int nInit = m_pv->nInit;
    const uint32_t dwOptions = m_p->clGetParam().vdwGetOption();
    const RECT rc{0, 0, 10, 10};
    EXPECT_EQ((AppelSlot<int, const wchar_t*, unsigned, RECT, void*, void*, void*>(m_pi, 4, L"x", 0u, rc, nullptr,
                                                                                   nullptr, nullptr)),
              0);
    for (int n = 208; n <= 219; ++n) AppelSlot<void>(m_pi, n);
    EXPECT_EQ(m_pv->nInit, nInit);
    EXPECT_EQ(m_p->clGetParam().vdwGetOption(), dwOptions);
}

// A holder of the interface keeps the control: the last release through
// the interface frees it, and its aggregate with it.
TEST(CIChampCodeBarre, LAgregatGardeSonChamp) {
    CCodeBarreCompte::s_nDetruits = 0;
    auto* p = new CCodeBarreCompte();
    ASSERT_GE(p->hResInit(), 0);
    void* pi = p->PIGetIChamp();
    const int n = p->nGetRefFen();
    Lache(p);  // the creator lets go
    AppelSlot<void>(pi, 1);
    EXPECT_EQ(p->nGetRefFen(), n);
    AppelSlot<int>(pi, 2);
    EXPECT_EQ(AppelSlot<int>(pi, 220), CB_UPCA) << "the control still answers";
    EXPECT_EQ(CCodeBarreCompte::s_nDetruits, 0);
    AppelSlot<int>(pi, 2);
    EXPECT_EQ(CCodeBarreCompte::s_nDetruits, 1);
}

// With the bar-code module in the shop: rows and columns set through the
// aggregate reach the bar-code object only at the next regeneration, which
// the options slot causes (and answers 1: drawn).
class CIChampCodeBarreModule : public CIChampCodeBarreEssai {
protected:
    static void SetUpTestSuite() {
        std::string s;
        s_bCharge = kvhost::bChargeModuleBoutique(40, KV_BARCMOD_PATH, s);
        s_sErreur = s;
    }
    static void TearDownTestSuite() { kvhost::DechargeModuleBoutique(40); }
    static inline bool s_bCharge = false;
    static inline std::string s_sErreur;
};

TEST_F(CIChampCodeBarreModule, LignesEtColonnesALaRegenerationSuivante) {
    ASSERT_TRUE(s_bCharge) << s_sErreur;
    CParamCodeBarre& cl = m_p->clGetParam();
    cl.vSetChaine(L"KV151");
    AppelSlot<void, int>(m_pi, 221, CB_DATAMATRIX);
    ICodeBarre* pi = m_pv->piGetCodeBarre();
    ASSERT_NE(pi, nullptr) << m_p->pszGetMessageErreur();
    EXPECT_STREQ(m_p->pszGetMessageErreur(), L"");
    const auto Dimensions = [pi] {
        int nRow = -1, nCol = -1;
        pi->GetMatrixDimensions(&nRow, &nCol);
        return std::make_pair(nRow, nCol);
    };
    // The size the symbology chose for five characters.
    const std::pair<int, int> avant = Dimensions();
    EXPECT_LT(avant.first, 16);
    AppelSlot<void, int>(m_pi, 225, 16);
    AppelSlot<void, int>(m_pi, 226, 16);
    EXPECT_EQ(Dimensions(), avant) << "nothing regenerated yet";
    EXPECT_EQ((AppelSlot<int, unsigned>(m_pi, 223, cl.vdwGetOption())), 1) << m_p->pszGetMessageErreur();
    EXPECT_EQ(Dimensions(), std::make_pair(16, 16));
    EXPECT_STREQ(AppelSlot<const wchar_t*>(m_pi, 224), L"");
}

// A picture set into the control's parameters crosses to the bar-code
// module at each regeneration (the object takes its own reference through
// vpiGetImage) and is released exactly once by each holder: when the
// control and its view are gone, only the test's reference is left.
TEST_F(CIChampCodeBarreModule, LImageDesParametresTraverseLeModule) {
    ASSERT_TRUE(s_bCharge) << s_sErreur;
    const int nImagesAvant = kvhost::nGetNbImagePNTVivantes();
    IImagePNT* piImage = kvhost::MainPnt().piCreeImageVide();
    ASSERT_NE(piImage, nullptr);
    piImage->AddRef();  // kept by the test to watch it
    CParamCodeBarre& cl = m_p->clGetParam();
    cl.vSetChaine(L"KV151");
    cl.vSetImage(piImage);  // the set takes over one of the two references
    cl.vSetProportionImage(0.1);
    AppelSlot<void, int>(m_pi, 221, CB_QRCODE);
    EXPECT_EQ((AppelSlot<int, unsigned>(m_pi, 223, cl.vdwGetOption())), 1) << m_p->pszGetMessageErreur();
    EXPECT_EQ((AppelSlot<int, unsigned>(m_pi, 223, cl.vdwGetOption())), 1) << m_p->pszGetMessageErreur();
    Lache(m_p);
    m_p = nullptr;
    piImage->AddRef();
    EXPECT_EQ(piImage->Release(), 1u);
    piImage->Release();
    EXPECT_EQ(kvhost::nGetNbImagePNTVivantes(), nImagesAvant);
}

}  // namespace essai_cichampcodebarre
