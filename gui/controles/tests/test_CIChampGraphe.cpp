// The chart control's interface aggregate called as a caller built
// elsewhere calls it: every chart slot at its place after the image slots,
// reached through its raw index and cast to its own signature; the block
// settings, texts, flags and series written through one slot and read back
// through its pair, through the control and in the chart (the recording
// chart module) or in the control's own blocks (no chart module); the kind
// and the menu mode; the reserved and animation slots changing nothing;
// bad pointers and indexes refused.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "base/abi/tests/AppelSlot.h"
#include "base/runtime/DLLExecution.h"
#include "base/serial/SimpleBuffer.h"
#include "gui/champ/CIChampT.h"
#include "gui/controles/CIChampGraphe.h"
#include "gui/controles/ChampGraphe.h"
#include "gui/controles/tests/GrapheEssai.h"
#include "host/services/HostBoutique.h"

namespace essai_cichampgraphe {

using essai_graphe::CGrapheEssai;
using essai_graphe::CGrfEssai;
using essai_graphe::CSerieEssai;
using essai_graphe::Journal;
using kvabitest::AppelSlot;
using kvabitest::nSlotDe;
using kvabitest::sEcarts;
using kvabitest::STSlot;

#define KV_CG(nom, n) \
    STSlot { #nom, n, nSlotDe(&IChampGraphe::nom) }

using TTableGraphe = CIObjetAPCodeOBJTableT<IChampGraphe, CIFenCommunT<IChampGraphe, CChamp>>;
using TTableChamp = CIObjetAPCodeOBJTableT<IChamp, CIFenCommunT<IChamp, CChamp>>;

// A chart control that counts its whole repaints, the invalidations of its
// view's chart picture and its destructions.
class CGrapheCompte : public CChampGraphe {
public:
    ~CGrapheCompte() override { ++s_nDetruits; }
    void Invalidate(const tagRECT* prc, unsigned nFlags) override {
        if (!prc) ++nEntieres;
        CChampGraphe::Invalidate(prc, nFlags);
    }
    void vInvalideCacheGraphe() override { ++nCaches; }
    int nEntieres = 0;
    int nCaches = 0;
    static inline int s_nDetruits = 0;
};

void Lache(CChampGraphe* p) { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }

// A series buffer: two records and a labels record.
const std::vector<uint8_t> gtabSeries = {2, 0, 0, 0, 2,   0, 0, 0, 'a', 'b', 3, 0,
                                         0, 0, 'x', 'y', 'z', 2, 0, 0, 0, 'L', 'M'};

class CIChampGrapheEssai : public ::testing::Test {
protected:
    void SetUp() override {
        kvhost::AjouteService(kvhost::EFormeService::Proxy, kvgraphe::NUM_PROXY_GATE, kvgraphe::NUM_MODULE,
                              kvgraphe::NOM_GATE, 1, [this] { return static_cast<IGrfGate*>(&m_grf); });
        m_piShopAvant = CInformationDLL::ms_piLibShop;
        CInformationDLL::ms_piLibShop = kvhost::Boutique();
        m_p = new CGrapheCompte();
        ASSERT_GE(m_p->hResInit(), 0);
        IChamp* pic = m_p->PIGetIChamp();
        Lache(m_p);  // the reference PIGetIChamp added
        m_pi = static_cast<IChampGraphe*>(pic);
    }
    void TearDown() override {
        if (m_p) Lache(m_p);
        CInformationDLL::ms_piLibShop = m_piShopAvant;
        kvhost::SupprimeService(kvhost::EFormeService::Proxy, kvgraphe::NUM_PROXY_GATE, kvgraphe::NUM_MODULE);
    }
    // Binds a chart of the recording module; the chart.
    CGrapheEssai* pclLie() {
        m_p->_DoInitGraphe();
        EXPECT_NE(m_p->pclGetGraphe(), nullptr);
        EXPECT_EQ(m_grf.pDernier, m_p->pclGetGraphe());
        m_j.clear();
        return m_grf.pDernier;
    }
    // No chart module: the gate is withdrawn before any binding.
    void SansGate() {
        kvhost::RetireService(kvhost::EFormeService::Proxy, kvgraphe::NUM_PROXY_GATE, kvgraphe::NUM_MODULE);
        m_p->_DoInitGraphe();
        EXPECT_EQ(m_p->pclGetGraphe(), nullptr);
    }
    std::string sJournal() const {
        std::string s;
        for (const std::string& e : m_j) s += (s.empty() ? "" : "; ") + e;
        return s;
    }

    Journal m_j;
    CGrfEssai m_grf{&m_j};
    ILibShop* m_piShopAvant = nullptr;
    CGrapheCompte* m_p = nullptr;
    void* m_pi = nullptr;
};

// The chart slots from 220 in the published order and SetName after them;
// then the aggregate's destructors and its object-with-code entries, 326
// places after those of the plain control aggregate (85 image slots and
// 241 chart slots between), one fewer from SetName on: the forwarder of
// SetName answers IChampGraphe's slot 460 and takes no entry of its own.
TEST(IChampGraphe, SlotsDesTables) {
    const std::vector<STSlot> tab = {
        KV_CG(DestroyAgregat, 0), KV_CG(pclGetObjet, 3), KV_CG(SetImage, 135), KV_CG(AttacheGraphe, 188),
        KV_CG(__UNUSED_IMAGE_020, 219),
        KV_CG(SetTitre, 220), KV_CG(pcszGetTitre, 221), KV_CG(SetTitreAxeX, 222), KV_CG(pcszGetTitreAxeX, 223),
        KV_CG(SetTitreAxeY, 224), KV_CG(pcszGetTitreAxeY, 225), KV_CG(SetBulle, 226), KV_CG(pcszGetBulle, 227),
        KV_CG(SetBulleSecteur, 228), KV_CG(pcszGetBulleSecteur, 229), KV_CG(SetBulleBoursier, 230),
        KV_CG(pcszGetBulleBoursier, 231), KV_CG(SetBulleNuage, 232), KV_CG(pcszGetBulleNuage, 233),
        KV_CG(SetMasqueValeur, 234), KV_CG(pcszGetMasqueValeur, 235), KV_CG(SetMasquePourcentage, 236),
        KV_CG(pcszGetMasquePourcentage, 237), KV_CG(SetPasX, 238), KV_CG(dGetPasX, 239), KV_CG(SetPasY, 240),
        KV_CG(dGetPasY, 241), KV_CG(SetOrigineXMin, 242), KV_CG(dGetOrigineXMin, 243), KV_CG(SetOrigineXMax, 244),
        KV_CG(dGetOrigineXMax, 245), KV_CG(SetOrigineYMin, 246), KV_CG(dGetOrigineYMin, 247),
        KV_CG(SetOrigineYMax, 248), KV_CG(dGetOrigineYMax, 249), KV_CG(SetQuadrillageX, 250),
        KV_CG(bGetQuadrillageX, 251), KV_CG(SetQuadrillageY, 252), KV_CG(bGetQuadrillageY, 253),
        KV_CG(SetTypeGraphe, 254), KV_CG(eGetTypeGraphe, 255), KV_CG(SetPosTitre, 256), KV_CG(eGetPosTitre, 257),
        KV_CG(SetPosLegende, 258), KV_CG(eGetPosLegende, 259), KV_CG(SetProfondeur, 260), KV_CG(nGetProfondeur, 261),
        KV_CG(SetDegrade, 262), KV_CG(bGetDegrade, 263), KV_CG(SetAxeXHorizontal, 264),
        KV_CG(bGetAxeXHorizontal, 265), KV_CG(SetAxeHDroite, 266), KV_CG(bGetAxeHDroite, 267),
        KV_CG(SetAxeVHaut, 268), KV_CG(bGetAxeVHaut, 269), KV_CG(SetMenu, 270), KV_CG(bGetMenu, 271),
        KV_CG(SetBulleActive, 272), KV_CG(bGetBulleActive, 273), KV_CG(SetLogarithmique, 274),
        KV_CG(bGetLogarithmique, 275), KV_CG(SetEspacement, 276), KV_CG(nGetEspacement, 277), KV_CG(SetTaillePt, 278),
        KV_CG(nGetTaillePt, 279), KV_CG(SetLigne, 280), KV_CG(bGetLigne, 281), KV_CG(SetSpline, 282),
        KV_CG(bGetSpline, 283), KV_CG(SetAngle, 284), KV_CG(dGetAngle, 285), KV_CG(SetBlancTournant, 286),
        KV_CG(bGetBlancTournant, 287), KV_CG(SetPaletteCouleur, 288), KV_CG(nGetPaletteCouleur, 289),
        KV_CG(Set3DXRotation, 290), KV_CG(dGet3DXRotation, 291), KV_CG(Set3DXElevation, 292),
        KV_CG(dGet3DXElevation, 293), KV_CG(Set3DXDistance, 294), KV_CG(dGet3DXDistance, 295),
        KV_CG(Set3DXAutoZoom, 296), KV_CG(bGet3DXAutoZoom, 297), KV_CG(Set3DXAlpha, 298), KV_CG(byGet3DXAlpha, 299),
        KV_CG(Set3DX_LightX, 300), KV_CG(fGet3DX_LightX, 301), KV_CG(Set3DX_LightY, 302), KV_CG(fGet3DX_LightY, 303),
        KV_CG(Set3DXTypeAnimation, 304), KV_CG(nGet3DXTypeAnimation, 305), KV_CG(Set3DXLegendeSuperpose, 306),
        KV_CG(bGet3DXLegendeSuperpose, 307), KV_CG(Set3DXCouleurPlanX, 308), KV_CG(bGet3DXCouleurPlanX, 309),
        KV_CG(Set3DXCouleurPlanY, 310), KV_CG(bGet3DXCouleurPlanY, 311), KV_CG(Set3DXCouleurPlanZ, 312),
        KV_CG(bGet3DXCouleurPlanZ, 313), KV_CG(SetSeries_ERREUR, 314), KV_CG(clGetSerie_ERREUR, 315),
        KV_CG(SetSeriesTitre, 316), KV_CG(pcszGetSeriesTitre, 317), KV_CG(SetStyle, 318), KV_CG(GetStyle, 319),
        KV_CG(Redessine, 320), KV_CG(SetSeries, 321), KV_CG(pclGetSeries, 322), KV_CG(LibereSeries, 323),
        KV_CG(SetComplement, 324), KV_CG(bGetComplement, 325), KV_CG(NotificationImport, 326),
        KV_CG(SetCouleurElement, 327), KV_CG(clGetCouleurElement, 328), KV_CG(SetPersistance, 329),
        KV_CG(bGetPersistance, 330), KV_CG(SetAntialias, 331), KV_CG(bGetAntialias, 332),
        KV_CG(SetEspaceRangeSliderHorizontal, 333), KV_CG(nGetEspaceRangeSliderHorizontal, 334),
        KV_CG(SetEspaceRangeSliderVertical, 335), KV_CG(nGetEspaceRangeSliderVertical, 336),
        KV_CG(SetPositionnementManuel, 337), KV_CG(bGetPositionnementManuel, 338), KV_CG(SetMargeHaut, 339),
        KV_CG(nGetMargeHaut, 340), KV_CG(SetMargeBas, 341), KV_CG(nGetMargeBas, 342), KV_CG(SetMargeGauche, 343),
        KV_CG(nGetMargeGauche, 344), KV_CG(SetMargeDroite, 345), KV_CG(nGetMargeDroite, 346), KV_CG(SetTopTitre, 347),
        KV_CG(nGetTopTitre, 348), KV_CG(SetLeftTitre, 349), KV_CG(nGetLeftTitre, 350), KV_CG(SetBottomTitre, 351),
        KV_CG(nGetBottomTitre, 352), KV_CG(SetRightTitre, 353), KV_CG(nGetRightTitre, 354), KV_CG(SetTopLegende, 355),
        KV_CG(nGetTopLegende, 356), KV_CG(SetLeftLegende, 357), KV_CG(nGetLeftLegende, 358),
        KV_CG(SetBottomLegende, 359), KV_CG(nGetBottomLegende, 360), KV_CG(SetRightLegende, 361),
        KV_CG(nGetRightLegende, 362), KV_CG(SetHauteurRef, 363), KV_CG(nGetHauteurRef, 364),
        KV_CG(SetLargeurRef, 365), KV_CG(nGetLargeurRef, 366), KV_CG(SetStoppeSurGraduationX, 367),
        KV_CG(bGetStoppeSurGraduationX, 368), KV_CG(SetPourcentageTrou, 369), KV_CG(nGetPourcentageTrou, 370),
        KV_CG(SetCouleurBordureAuto, 371), KV_CG(bGetCouleurBordureAuto, 372), KV_CG(SetDessinValeurNulle, 373),
        KV_CG(eGetDessinValeurNulle, 374), KV_CG(GetRectGraphe, 375), KV_CG(GetRectLegende, 376),
        KV_CG(GetRectTitre, 377), KV_CG(SetDegradeHorizontal, 378), KV_CG(bGetDegradeHorizontal, 379),
        KV_CG(SetEchelleTemporelle, 380), KV_CG(bGetEchelleTemporelle, 381), KV_CG(SetPhong, 382),
        KV_CG(bGetPhong, 383), KV_CG(SetPourcentageBiseau, 384), KV_CG(nGetPourcentageBiseau, 385),
        KV_CG(SetOrientationGraduationsX, 386), KV_CG(eGetOrientationGraduationsX, 387),
        KV_CG(SetOrientationGraduationsY, 388), KV_CG(eGetOrientationGraduationsY, 389),
        KV_CG(SetMasqueGraduations, 390), KV_CG(pcszGetMasqueGraduations, 391), KV_CG(SetExcentrageGlobal, 392),
        KV_CG(nGetExcentrageGlobal, 393), KV_CG(SetTailleLegendeAuto, 394), KV_CG(bTailleLegendeAuto, 395),
        KV_CG(SetLegendeBordArrondi, 396), KV_CG(bLegendeBordArrondi, 397), KV_CG(SetAlgoGrapheBulle, 398),
        KV_CG(eGetAlgoGrapheBulle, 399), KV_CG(SetEchelleTailleBulle, 400), KV_CG(nGetEchelleTailleBulle, 401),
        KV_CG(SetUneInstanceParLigne, 402), KV_CG(bGetUneInstanceParLigne, 403),
        KV_CG(SetAutoriseChevauchementEtiquettes, 404), KV_CG(bGetAutoriseChevauchementEtiquettes, 405),
        KV_CG(SetEtiquettesSecteurExterieures, 406), KV_CG(bGetEtiquettesSecteurExterieures, 407),
        KV_CG(SetLargeurEmbout, 408), KV_CG(nGetLargeurEmbout, 409), KV_CG(SetHauteurEmbout, 410),
        KV_CG(nGetHauteurEmbout, 411), KV_CG(SetPremiereValeurNonDessinee, 412),
        KV_CG(bGetPremiereValeurNonDessinee, 413), KV_CG(SetAlgoEntonnoir, 414), KV_CG(eGetAlgoEntonnoir, 415),
        KV_CG(SetPasZ, 416), KV_CG(dGetPasZ, 417), KV_CG(SetOrigineZMin, 418), KV_CG(dGetOrigineZMin, 419),
        KV_CG(SetOrigineZMax, 420), KV_CG(dGetOrigineZMax, 421), KV_CG(SetRotationX, 422), KV_CG(dGetRotationX, 423),
        KV_CG(SetRotationY, 424), KV_CG(dGetRotationY, 425), KV_CG(SetRotationZ, 426), KV_CG(dGetRotationZ, 427),
        KV_CG(SetQuadrillageXY, 428), KV_CG(nGetQuadrillageXY, 429), KV_CG(SetQuadrillageXZ, 430),
        KV_CG(nGetQuadrillageXZ, 431), KV_CG(SetQuadrillageYZ, 432), KV_CG(nGetQuadrillageYZ, 433),
        KV_CG(SetRepereDirect, 434), KV_CG(bGetRepereDirect, 435), KV_CG(SetMaillageSurface, 436),
        KV_CG(bGetMaillageSurface, 437), KV_CG(SetRotationSouris, 438), KV_CG(bGetRotationSouris, 439),
        KV_CG(bGetAnimation, 440), KV_CG(SetAnimation, 441), KV_CG(bGetAvecMire, 442), KV_CG(SetAvecMire, 443),
        KV_CG(bGetMireMultiple, 444), KV_CG(SetMireMultiple, 445), KV_CG(SetRepereOrthonorme, 446),
        KV_CG(eGetRepereOrthonorme, 447), KV_CG(SetModeProjectionNuage3D, 448), KV_CG(eGetModeProjectionNuage3D, 449),
        KV_CG(SetNbNiveauEchelleTemporelle, 450), KV_CG(nGetNbNiveauEchelleTemporelle, 451), KV_CG(SetTempsReel, 452),
        KV_CG(nGetTempsReel, 453), KV_CG(SetModeAffichageEchelleTemporelle, 454),
        KV_CG(eGetModeAffichageEchelleTemporelle, 455), KV_CG(SetTypeAxeSecondaire, 456),
        KV_CG(eGetTypeAxeSecondaire, 457), KV_CG(__EMPTY_METHOD_CGB039, 458), KV_CG(__EMPTY_METHOD_CGB040, 459),
        STSlot{"SetName", 460, nSlotDe(static_cast<void (IChampGraphe::*)(const wchar_t*)>(&IChampGraphe::SetName))},
    };
    EXPECT_EQ(sEcarts(tab), "");
    const std::vector<STSlot> tabObjet = {
        {"pszGetName", nSlotDe(&TTableChamp::pszGetName) + 326, nSlotDe(&TTableGraphe::pszGetName)},
        {"qwGetID", nSlotDe(&TTableChamp::qwGetID) + 325, nSlotDe(&TTableGraphe::qwGetID)},
        {"_OAPO9_RESERVED13", nSlotDe(&TTableChamp::_OAPO9_RESERVED13) + 325,
         nSlotDe(&TTableGraphe::_OAPO9_RESERVED13)},
    };
    EXPECT_EQ(sEcarts(tabObjet), "");
}

// The control makes a chart aggregate; the lower levels answer through
// their raw slots.
TEST_F(CIChampGrapheEssai, AgregatEtNiveauxInferieurs) {
    EXPECT_NE(dynamic_cast<CIChampGraphe*>(m_p->pclGetAgregatChamp()), nullptr);
    CObjet* pcl = static_cast<CObjet*>(static_cast<CObjetAPCode*>(m_p));
    EXPECT_EQ(AppelSlot<CObjet*>(m_pi, 3), pcl);
    EXPECT_EQ(AppelSlot<uint32_t>(m_pi, 6), 33u);
    AppelSlot<void, int>(m_pi, 160, 0);
    EXPECT_FALSE(AppelSlot<bool>(m_pi, 161));
    EXPECT_FALSE(m_p->bGetTraiteClic());
    AppelSlot<void, int>(m_pi, 150, 90);
    EXPECT_EQ(AppelSlot<int>(m_pi, 151), 90);
    EXPECT_EQ(m_p->clGetStyleImage().nGetRotation(), 90);
}

// Slot 460 and the object-with-code table's SetName both rename the control
// and its chart; the generic interface 2 is the chart (after a reference
// is added), none for another number or without a chart; the sub-object
// operation kind is the chart control's.
TEST_F(CIChampGrapheEssai, NomEtInterfaceGenerique) {
    IObjetAPCodeOBJTable* pt = static_cast<IChampGraphe*>(m_pi);
    EXPECT_EQ(pt->vpiGetInterfaceGenerique(2), nullptr);
    EXPECT_EQ(pt->veGetOperationSousObjet(), 3);
    CGrapheEssai* g = pclLie();
    ASSERT_NE(g, nullptr);
    AppelSlot<void, const wchar_t*>(m_pi, 460, L"GRF_Ventes");
    EXPECT_STREQ(m_p->pszGetName(), L"GRF_Ventes");
    EXPECT_EQ(g->sNomKL, L"GRF_Ventes");
    pt->SetName(L"GRF_Achats");
    EXPECT_STREQ(m_p->pszGetName(), L"GRF_Achats");
    EXPECT_EQ(g->sNomKL, L"GRF_Achats");
    EXPECT_EQ(pt->vpiGetInterfaceGenerique(2), static_cast<void*>(static_cast<IGraphe*>(g)));
    EXPECT_EQ(pt->vpiGetInterfaceGenerique(1), nullptr);
}

// SetTypeGraphe(12) then eGetTypeGraphe answers 12 with or without a
// chart; the getter answers the kind as last stored, without a pull, even
// when the chart has changed its own block since.
TEST_F(CIChampGrapheEssai, TypeGraphe12SansGraphe) {
    SansGate();
    AppelSlot<void, int>(m_pi, 254, 12);
    EXPECT_EQ(AppelSlot<int>(m_pi, 255), 12);
    EXPECT_EQ(m_p->pstGetDivers()->eTypeGraphe, 12);
    AppelSlot<void, int>(m_pi, 260, 7);
    EXPECT_EQ(AppelSlot<int>(m_pi, 261), 7);
}

TEST_F(CIChampGrapheEssai, TypeGraphe12AvecGraphe) {
    CGrapheEssai* pcl = pclLie();
    ASSERT_NE(pcl, nullptr);
    AppelSlot<void, int>(m_pi, 254, 12);
    const std::string s = sJournal();
    EXPECT_EQ(s.rfind("getDivers", 0), 0u) << s;  // pulled first, then pushed
    EXPECT_NE(s.find("setDivers"), std::string::npos) << s;
    EXPECT_EQ(pcl->stDivers.eTypeGraphe, 12);
    m_j.clear();
    EXPECT_EQ(AppelSlot<int>(m_pi, 255), 12);
    EXPECT_EQ(sJournal(), "") << "no pull";
    pcl->stDivers.eTypeGraphe = 5;
    EXPECT_EQ(AppelSlot<int>(m_pi, 255), 12);
    EXPECT_EQ(m_p->eGetTypeGraphe(), 5) << "the control's own getter pulls";
    AppelSlot<void, int>(m_pi, 260, 3);
    EXPECT_EQ(pcl->stDivers.nProfondeur, 3);
    pcl->stDivers.nProfondeur = 8;
    EXPECT_EQ(AppelSlot<int>(m_pi, 261), 3);
}

// The menu mode: false on a new control (the default 2), true after
// SetMenu(5), which stores 1; SetMenu(0) stores 0. Pushed to the chart.
TEST_F(CIChampGrapheEssai, Menu) {
    EXPECT_EQ(m_p->pstGetDivers()->nMenu, 2);
    EXPECT_FALSE(AppelSlot<bool>(m_pi, 271));
    AppelSlot<void, int>(m_pi, 270, 5);
    EXPECT_TRUE(AppelSlot<bool>(m_pi, 271));
    EXPECT_EQ(m_p->pstGetDivers()->nMenu, 1);
    AppelSlot<void, int>(m_pi, 270, 0);
    EXPECT_FALSE(AppelSlot<bool>(m_pi, 271));
    EXPECT_EQ(m_p->pstGetDivers()->nMenu, 0);

    CGrapheEssai* pcl = pclLie();
    ASSERT_NE(pcl, nullptr);
    AppelSlot<void, int>(m_pi, 270, -3);
    EXPECT_EQ(pcl->stDivers.nMenu, 1);
    pcl->stDivers.nMenu = 2;  // the chart's own change is pulled
    EXPECT_FALSE(AppelSlot<bool>(m_pi, 271));
}

// The seven texts are texts 0 to 6, the two masks the control's masks:
// stored, pushed to the chart; the getters pull the chart's text.
TEST_F(CIChampGrapheEssai, TextesParSlot) {
    CGrapheEssai* pcl = pclLie();
    ASSERT_NE(pcl, nullptr);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        const std::wstring s = L"texte " + std::to_wstring(i);
        m_j.clear();
        AppelSlot<void, const wchar_t*>(m_pi, 220 + 2 * i, s.c_str());
        EXPECT_EQ(sJournal(), "setTexte " + std::to_string(i));
        EXPECT_EQ(pcl->tabTexte[i], s);
        pcl->tabTexte[i] = L"du graphe";
        EXPECT_STREQ(AppelSlot<const wchar_t*>(m_pi, 221 + 2 * i), L"du graphe");
        EXPECT_STREQ(m_p->pcszGetTexte(i), L"du graphe");
    }
    AppelSlot<void, const wchar_t*>(m_pi, 234, L"#,##0");
    EXPECT_STREQ(AppelSlot<const wchar_t*>(m_pi, 235), L"#,##0");
    EXPECT_STREQ(m_p->pcszGetMasqueValeur(), L"#,##0");
    AppelSlot<void, const wchar_t*>(m_pi, 236, L"0 %");
    EXPECT_STREQ(AppelSlot<const wchar_t*>(m_pi, 237), L"0 %");
    // A null text is the empty text.
    AppelSlot<void, const wchar_t*>(m_pi, 220, nullptr);
    EXPECT_STREQ(AppelSlot<const wchar_t*>(m_pi, 221), L"");
}

// Settings of every value type, each written through its setter slot and
// read back through its getter slot and in the block it belongs to: the
// arguments and answers (double, float, byte, colour, unsigned) pass as a
// caller built elsewhere passes them.
void VerifieReglages(void* pi, STGrapheInfoAxes* pa, STGrapheInfoDivers* pd, STGrapheInfo3D* p3,
                     const std::function<bool()>& fnComplement) {
    struct STCas {
        const char* pszNom;
        std::function<void()> fnEcrit;
        std::function<bool()> fnRelu;   // through the getter slot
        std::function<bool()> fnGraphe;  // in the block
    };
    const std::vector<STCas> tab = {
        {"PasX", [&] { AppelSlot<void, double>(pi, 238, 7.5); },
         [&] { return AppelSlot<double>(pi, 239) == 7.5; },
         [&] { return pa->dPasX == 7.5 && pa->bPasXAuto == 0; }},
        {"QuadrillageX", [&] { AppelSlot<void, int>(pi, 250, 4); }, [&] { return AppelSlot<bool>(pi, 251); },
         [&] { return pa->bQuadrillageX == 1; }},
        {"AxeHDroite", [&] { AppelSlot<void, int>(pi, 266, 0); }, [&] { return !AppelSlot<bool>(pi, 267); },
         [&] { return pd->bAxeHDroite == 0; }},
        {"AxeVHaut", [&] { AppelSlot<void, int>(pi, 268, 0); }, [&] { return !AppelSlot<bool>(pi, 269); },
         [&] { return pd->bAxeVHaut == 0; }},
        {"3DXAlpha", [&] { AppelSlot<void, uint8_t>(pi, 298, uint8_t{77}); },
         [&] { return AppelSlot<uint8_t>(pi, 299) == 77; }, [&] { return pd->by3DXAlpha == 77; }},
        {"3DX_LightX", [&] { AppelSlot<void, float>(pi, 300, 2.5f); },
         [&] { return AppelSlot<float>(pi, 301) == 2.5f; }, [&] { return p3->f3DX_LightX == 2.5f; }},
        {"3DXTypeAnimation", [&] { AppelSlot<void, int>(pi, 304, 3); },
         [&] { return AppelSlot<int>(pi, 305) == 3; }, [&] { return p3->n3DXTypeAnimation == 3; }},
        {"3DXCouleurPlanY", [&] { AppelSlot<void, uint32_t>(pi, 310, 0x123456u); },
         [&] { return AppelSlot<uint32_t>(pi, 311) == 0x123456u; },
         [&] { return p3->cl3DXCouleurPlanY == 0x123456u; }},
        {"Complement", [&] { AppelSlot<void, int, int>(pi, 324, 2, 9); },
         [&] { return (AppelSlot<bool, int>(pi, 325, 2)); }, fnComplement},
        {"CouleurElement", [&] { AppelSlot<void, int, uint32_t>(pi, 327, 3, 0xABCDEFu); },
         [&] { return (AppelSlot<uint32_t, int>(pi, 328, 3)) == 0xABCDEFu; },
         [&] { return pd->tabCouleurElement[3] == 0xABCDEFu; }},
        {"MargeHaut", [&] { AppelSlot<void, int>(pi, 339, 7); }, [&] { return AppelSlot<int>(pi, 340) == 7; },
         [&] { return pd->nMargeHaut == 7; }},
        {"PasZ", [&] { AppelSlot<void, double>(pi, 416, 0.25); },
         [&] { return AppelSlot<double>(pi, 417) == 0.25; }, [&] { return pa->dPasZ == 0.25; }},
        {"RotationX", [&] { AppelSlot<void, double>(pi, 422, 12.25); },
         [&] { return AppelSlot<double>(pi, 423) == 12.25; }, [&] { return pd->dRotationX == 12.25; }},
        {"QuadrillageXY", [&] { AppelSlot<void, int>(pi, 428, 2); },
         [&] { return AppelSlot<int>(pi, 429) == 2; }, [&] { return pa->nQuadrillageXY == 2; }},
        {"TempsReel", [&] { AppelSlot<void, uint32_t>(pi, 452, 0xFFFFFFF0u); },
         [&] { return AppelSlot<uint32_t>(pi, 453) == 0xFFFFFFF0u; },
         [&] { return pd->nTempsReel == 0xFFFFFFF0u; }},
        {"TypeAxeSecondaire", [&] { AppelSlot<void, int>(pi, 456, 2); },
         [&] { return AppelSlot<int>(pi, 457) == 2; }, [&] { return pd->eTypeAxeSecondaire == 2; }},
    };
    for (const STCas& c : tab) {
        SCOPED_TRACE(c.pszNom);
        c.fnEcrit();
        EXPECT_TRUE(c.fnGraphe());
        EXPECT_TRUE(c.fnRelu());
    }
}

// In the chart's own blocks, and a getter slot pulls what the chart
// changed on its own.
TEST_F(CIChampGrapheEssai, ReglagesParSlotDansLeGraphe) {
    CGrapheEssai* g = pclLie();
    ASSERT_NE(g, nullptr);
    VerifieReglages(m_pi, &g->stAxes, &g->stDivers, &g->st3D, [g] { return g->tabComplement[2] == 1; });
    g->stAxes.dPasX = 3.0;
    EXPECT_EQ(AppelSlot<double>(m_pi, 239), 3.0);
    g->st3D.f3DX_LightX = -1.5f;
    EXPECT_EQ(AppelSlot<float>(m_pi, 301), -1.5f);
}

// Without the chart module, in the control's own blocks.
TEST_F(CIChampGrapheEssai, ReglagesParSlotSansGraphe) {
    SansGate();
    VerifieReglages(m_pi, m_p->pstGetAxes(), m_p->pstGetDivers(), m_p->pstGet3D(),
                    [this] { return m_p->bGetComplement(2); });
    EXPECT_EQ(m_p->pstGetAxes(), &m_p->stGetAxesEmbarque());
}

// Every plain setter slot and its getter slot, in the published pairs
// (setter, getter, value kind: T text, D double, F float, O byte, U
// unsigned, I integer, B boolean): each setter is given a value of its own
// (a boolean the opposite of what it reads), then every getter must answer
// its own setter's value, so that a slot wired to another field shows. The
// manual placement is turned on first (the title and legend sides read 0
// without it). The mismatches, as "getter slot; ...".
std::string sBalayage(void* pi) {
    struct STPaire {
        int nSet, nGet;
        char cType;
    };
    static const STPaire tab[] = {
        {220, 221, 'T'}, {222, 223, 'T'}, {224, 225, 'T'}, {226, 227, 'T'}, {228, 229, 'T'}, {230, 231, 'T'},
        {232, 233, 'T'}, {234, 235, 'T'}, {236, 237, 'T'}, {238, 239, 'D'}, {240, 241, 'D'}, {242, 243, 'D'},
        {244, 245, 'D'}, {246, 247, 'D'}, {248, 249, 'D'}, {250, 251, 'B'}, {252, 253, 'B'}, {254, 255, 'I'},
        {256, 257, 'I'}, {258, 259, 'I'}, {260, 261, 'I'}, {262, 263, 'B'}, {264, 265, 'B'}, {266, 267, 'B'},
        {268, 269, 'B'}, {270, 271, 'B'}, {272, 273, 'B'}, {274, 275, 'B'}, {276, 277, 'I'}, {278, 279, 'I'},
        {280, 281, 'B'}, {282, 283, 'B'}, {284, 285, 'D'}, {286, 287, 'B'}, {288, 289, 'I'}, {290, 291, 'D'},
        {292, 293, 'D'}, {294, 295, 'D'}, {296, 297, 'B'}, {298, 299, 'O'}, {300, 301, 'F'}, {302, 303, 'F'},
        {304, 305, 'I'}, {306, 307, 'B'}, {308, 309, 'U'}, {310, 311, 'U'}, {312, 313, 'U'}, {329, 330, 'B'},
        {331, 332, 'B'}, {333, 334, 'I'}, {335, 336, 'I'}, {339, 340, 'I'}, {341, 342, 'I'}, {343, 344, 'I'},
        {345, 346, 'I'}, {347, 348, 'I'}, {349, 350, 'I'}, {351, 352, 'I'}, {353, 354, 'I'}, {355, 356, 'I'},
        {357, 358, 'I'}, {359, 360, 'I'}, {361, 362, 'I'}, {363, 364, 'I'}, {365, 366, 'I'}, {367, 368, 'B'},
        {369, 370, 'I'}, {371, 372, 'B'}, {373, 374, 'I'}, {378, 379, 'B'}, {380, 381, 'B'}, {382, 383, 'B'},
        {384, 385, 'I'}, {386, 387, 'I'}, {388, 389, 'I'}, {390, 391, 'T'}, {392, 393, 'I'}, {394, 395, 'B'},
        {396, 397, 'B'}, {398, 399, 'I'}, {400, 401, 'I'}, {404, 405, 'B'}, {406, 407, 'B'}, {408, 409, 'I'},
        {410, 411, 'I'}, {412, 413, 'B'}, {414, 415, 'I'}, {416, 417, 'D'}, {418, 419, 'D'}, {420, 421, 'D'},
        {422, 423, 'D'}, {424, 425, 'D'}, {426, 427, 'D'}, {428, 429, 'I'}, {430, 431, 'I'}, {432, 433, 'I'},
        {434, 435, 'B'}, {436, 437, 'B'}, {438, 439, 'B'}, {441, 440, 'B'}, {443, 442, 'B'}, {445, 444, 'B'},
        {446, 447, 'I'}, {448, 449, 'I'}, {450, 451, 'I'}, {452, 453, 'U'}, {454, 455, 'I'}, {456, 457, 'I'},
    };
    AppelSlot<void, int>(pi, 337, 1);
    std::vector<bool> tabBool(sizeof tab / sizeof tab[0]);
    for (size_t i = 0; i < std::size(tab); ++i) {
        const STPaire& p = tab[i];
        const std::wstring sTexte = L"v" + std::to_wstring(p.nSet);
        switch (p.cType) {
            case 'T': AppelSlot<void, const wchar_t*>(pi, p.nSet, sTexte.c_str()); break;
            case 'D': AppelSlot<void, double>(pi, p.nSet, p.nSet + 0.25); break;
            case 'F': AppelSlot<void, float>(pi, p.nSet, p.nSet + 0.5f); break;
            case 'O': AppelSlot<void, uint8_t>(pi, p.nSet, static_cast<uint8_t>((p.nSet & 0x7F) + 1)); break;
            case 'U': AppelSlot<void, uint32_t>(pi, p.nSet, 0x80000000u + static_cast<uint32_t>(p.nSet)); break;
            case 'I': AppelSlot<void, int>(pi, p.nSet, 1000 + p.nSet); break;
            default:
                tabBool[i] = !AppelSlot<bool>(pi, p.nGet);
                AppelSlot<void, int>(pi, p.nSet, tabBool[i] ? 3 : 0);
        }
    }
    std::string sEcarts;
    for (size_t i = 0; i < std::size(tab); ++i) {
        const STPaire& p = tab[i];
        bool bBon = false;
        switch (p.cType) {
            case 'T': bBon = AppelSlot<const wchar_t*>(pi, p.nGet) == L"v" + std::to_wstring(p.nSet); break;
            case 'D': bBon = AppelSlot<double>(pi, p.nGet) == p.nSet + 0.25; break;
            case 'F': bBon = AppelSlot<float>(pi, p.nGet) == p.nSet + 0.5f; break;
            case 'O': bBon = AppelSlot<uint8_t>(pi, p.nGet) == ((p.nSet & 0x7F) + 1); break;
            case 'U': bBon = AppelSlot<uint32_t>(pi, p.nGet) == 0x80000000u + static_cast<uint32_t>(p.nSet); break;
            case 'I': bBon = AppelSlot<int>(pi, p.nGet) == 1000 + p.nSet; break;
            default: bBon = AppelSlot<bool>(pi, p.nGet) == tabBool[i];
        }
        if (!bBon) sEcarts += std::to_string(p.nGet) + "; ";
    }
    return sEcarts;
}

TEST_F(CIChampGrapheEssai, ChaqueReglageSurSonChampSansGraphe) {
    SansGate();
    EXPECT_EQ(sBalayage(m_pi), "");
}

// Through the chart: every setter pushes its block, every getter pulls it.
TEST_F(CIChampGrapheEssai, ChaqueReglageSurSonChampAvecGraphe) {
    CGrapheEssai* g = pclLie();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(sBalayage(m_pi), "");
    EXPECT_EQ(g->stDivers.nLargeurEmbout, 1000 + 408);
    EXPECT_EQ(g->tabTexte[6], L"v232");
}

// The control's three flags, read and written directly: no redraw.
TEST_F(CIChampGrapheEssai, TroisDrapeaux) {
    const std::vector<std::tuple<int, int, std::function<bool()>>> tab = {
        {441, 440, [&] { return m_p->bGetAnimation(); }},
        {443, 442, [&] { return m_p->bGetAvecMire(); }},
        {445, 444, [&] { return m_p->bGetAvecMireMultiple(); }},
    };
    const int nRepeints = m_p->nEntieres;
    for (const auto& [nSet, nGet, fn] : tab) {
        SCOPED_TRACE(nSet);
        EXPECT_TRUE(AppelSlot<bool>(m_pi, nGet)) << "set at construction";
        AppelSlot<void, int>(m_pi, nSet, 0);
        EXPECT_FALSE(AppelSlot<bool>(m_pi, nGet));
        EXPECT_FALSE(fn());
        AppelSlot<void, int>(m_pi, nSet, 6);
        EXPECT_TRUE(AppelSlot<bool>(m_pi, nGet));
        EXPECT_TRUE(fn());
    }
    EXPECT_EQ(m_p->nEntieres, nRepeints);
}

// The series through the slots, without a chart: the records are stored
// and given back as written; a buffer the control refuses answers false
// and raises nothing through the slot.
TEST_F(CIChampGrapheEssai, SeriesSansGraphe) {
    SansGate();
    EXPECT_TRUE((AppelSlot<bool, const void*, uint32_t>(m_pi, 321, gtabSeries.data(),
                                                         static_cast<uint32_t>(gtabSeries.size()))));
    EXPECT_EQ(m_p->nGetNbSeriesStockees(), 2);
    auto* pcl = AppelSlot<CSimpleBuffer*>(m_pi, 322);
    ASSERT_NE(pcl, nullptr);
    const auto* pby = static_cast<const uint8_t*>(pcl->pGetBuffer());
    EXPECT_EQ(std::vector<uint8_t>(pby, pby + pcl->nGetSize()), gtabSeries);
    AppelSlot<void, CSimpleBuffer*>(m_pi, 323, pcl);
    AppelSlot<void, CSimpleBuffer*>(m_pi, 323, nullptr);

    // A count that the bytes cannot hold, a record longer than the rest, a
    // null buffer with a length.
    const std::vector<std::vector<uint8_t>> tabMauvais = {
        {0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 0, 0},
        {1, 0, 0, 0, 50, 0, 0, 0, 'a'},
        {1, 0},
    };
    for (const auto& t : tabMauvais) {
        SCOPED_TRACE(t.size());
        EXPECT_FALSE((AppelSlot<bool, const void*, uint32_t>(m_pi, 321, t.data(), static_cast<uint32_t>(t.size()))));
    }
    EXPECT_FALSE((AppelSlot<bool, const void*, uint32_t>(m_pi, 321, nullptr, 64u)));
    // An empty list leaves no series.
    const std::vector<uint8_t> tabVide = {0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_TRUE((AppelSlot<bool, const void*, uint32_t>(m_pi, 321, tabVide.data(), 8u)));
    EXPECT_EQ(m_p->nGetNbSeriesStockees(), 0);
    EXPECT_EQ(m_p->nGetNbSeriesVivantes(), 0);
}

// With a chart the buffer's series go to the chart, and the buffer read
// back holds the chart's series.
TEST_F(CIChampGrapheEssai, SeriesAvecGraphe) {
    CGrapheEssai* g = pclLie();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE((AppelSlot<bool, const void*, uint32_t>(m_pi, 321, gtabSeries.data(),
                                                         static_cast<uint32_t>(gtabSeries.size()))));
    ASSERT_EQ(g->tabSerie.size(), 2u);
    EXPECT_EQ(static_cast<CSerieEssai*>(g->tabSerie[1])->tabOctets, (std::vector<uint8_t>{'x', 'y', 'z'}));
    static_cast<CSerieEssai*>(g->tabSerie[0])->tabOctets = {'q'};  // changed in the chart
    auto* pcl = AppelSlot<CSimpleBuffer*>(m_pi, 322);
    ASSERT_NE(pcl, nullptr);
    const auto* pby = static_cast<const uint8_t*>(pcl->pGetBuffer());
    EXPECT_EQ(std::vector<uint8_t>(pby, pby + pcl->nGetSize()),
              (std::vector<uint8_t>{2, 0, 0, 0, 1, 0, 0, 0, 'q', 3, 0, 0, 0, 'x', 'y', 'z', 2, 0, 0, 0, 'L', 'M'}));
    AppelSlot<void, CSimpleBuffer*>(m_pi, 323, pcl);
    // Labels of the series through the title slots.
    AppelSlot<void, const wchar_t*>(m_pi, 316, L"Nord\r\nSud");
    EXPECT_EQ(static_cast<CSerieEssai*>(g->tabSerie[1])->sLabel, L"Sud");
    EXPECT_STREQ(AppelSlot<const wchar_t*>(m_pi, 317), L"Nord\r\nSud\r\n");
}

// Reserved slots, the two series error slots and the frame animation slots
// change nothing and answer nothing or 0: the blocks, texts, image style,
// references and repaints stay as they were.
TEST_F(CIChampGrapheEssai, ReservesEtAnimation) {
    const auto Etat = [&] {
        std::vector<uint8_t> t;
        const auto Ajoute = [&t](const void* p, size_t n) {
            const auto* pby = static_cast<const uint8_t*>(p);
            t.insert(t.end(), pby, pby + n);
        };
        Ajoute(m_p->pstGetAxes(), sizeof(STGrapheInfoAxes));
        Ajoute(m_p->pstGetDivers(), sizeof(STGrapheInfoDivers));
        Ajoute(m_p->pstGet3D(), sizeof(STGrapheInfo3D));
        const CStyleImage& st = m_p->clGetStyleImage();
        const uint32_t tabN[] = {st.dwGetDureeImage(), st.bAnimationCyclique(), st.bInverseSensAnimation(),
                                 st.bAnimationAllerRetour(), static_cast<uint32_t>(m_p->nGetRefFen()),
                                 static_cast<uint32_t>(m_p->nEntieres), m_p->bGetAnimation()};
        Ajoute(tabN, sizeof tabN);
        for (int i = 0; i < 7; ++i) {
            const std::wstring s = m_p->pcszGetTexte(i);
            Ajoute(s.data(), s.size() * sizeof(wchar_t));
        }
        return t;
    };
    m_p->bSetTexte(0, L"Titre");
    const auto avant = Etat();
    std::vector<int> tabVides = {314, 315, 458, 459, nSlotDe(&IChampGraphe::_CHAMP_LIBRE01),
                                 nSlotDe(&IChampGraphe::_CHAMP_LIBRE02), nSlotDe(&IChampGraphe::_FC_RESERVED1),
                                 nSlotDe(&IChampGraphe::_FC_RESERVED15)};
    for (int n = 208; n <= 219; ++n) tabVides.push_back(n);
    for (int n = 124; n <= 134; ++n) tabVides.push_back(n);
    for (int n : tabVides) AppelSlot<void>(m_pi, n);
    AppelSlot<void, uint32_t>(m_pi, 165, 40u);
    for (int n : {167, 169, 171}) AppelSlot<void, int>(m_pi, n, 1);
    AppelSlot<void, int>(m_pi, 176, 3);
    EXPECT_EQ(Etat(), avant);
    EXPECT_EQ(AppelSlot<uint32_t>(m_pi, 164), 0u);
    for (int n : {166, 168, 170}) EXPECT_FALSE(AppelSlot<bool>(m_pi, n)) << n;
    EXPECT_EQ(AppelSlot<void*>(m_pi, 175), nullptr);
}

// Bad pointers and indexes through the slots: nothing written, no crash.
TEST_F(CIChampGrapheEssai, MauvaisesEntrees) {
    SansGate();
    AppelSlot<void, RECT*>(m_pi, 375, nullptr);
    AppelSlot<void, RECT*>(m_pi, 376, nullptr);
    AppelSlot<void, RECT*>(m_pi, 377, nullptr);
    RECT r{1, 2, 3, 4};
    AppelSlot<void, RECT*>(m_pi, 375, &r);
    EXPECT_EQ(r.right, 0) << "no chart: an empty rectangle";
    const auto* pbyDivers = reinterpret_cast<const uint8_t*>(m_p->pstGetDivers());
    const std::vector<uint8_t> tabAvant(pbyDivers, pbyDivers + sizeof(STGrapheInfoDivers));
    for (int e : {-1, 8, 1 << 30}) {
        AppelSlot<void, int, uint32_t>(m_pi, 327, e, 0x111111u);
        EXPECT_EQ((AppelSlot<uint32_t, int>(m_pi, 328, e)), 0u) << e;
    }
    for (int e : {-1, 4}) {
        AppelSlot<void, int, int>(m_pi, 324, e, 1);
        EXPECT_FALSE((AppelSlot<bool, int>(m_pi, 325, e))) << e;
    }
    EXPECT_EQ(std::memcmp(tabAvant.data(), m_p->pstGetDivers(), tabAvant.size()), 0);
    AppelSlot<void, const RECT*>(m_pi, 136, nullptr);
    AppelSlot<void, POINT*>(m_pi, 153, nullptr);
}

// Redessine reaches the control's (the view's chart picture invalidated);
// SetStyle pushes the five fonts to the chart, GetStyle pulls them.
TEST_F(CIChampGrapheEssai, RedessineEtStyle) {
    AppelSlot<void>(m_pi, 320);
    EXPECT_EQ(m_p->nCaches, 1);
    CGrapheEssai* g = pclLie();
    ASSERT_NE(g, nullptr);
    AppelSlot<void>(m_pi, 318);
    std::string s = sJournal();
    for (int i = 0; i < 5; ++i) EXPECT_NE(s.find("setPolice " + std::to_string(i)), std::string::npos) << s;
    m_j.clear();
    AppelSlot<void>(m_pi, 319);
    s = sJournal();
    for (int i = 0; i < 5; ++i) EXPECT_NE(s.find("getPolice " + std::to_string(i)), std::string::npos) << s;
}

// A holder of the interface keeps the control: the last release through
// the interface frees it (and its chart goes back to the factory).
TEST(CIChampGraphe, LAgregatGardeSonChamp) {
    CGrapheCompte::s_nDetruits = 0;
    auto* p = new CGrapheCompte();
    ASSERT_GE(p->hResInit(), 0);
    void* pi = p->PIGetIChamp();
    const int n = p->nGetRefFen();
    Lache(p);  // the creator lets go
    EXPECT_EQ(p->nGetRefFen(), n - 1);
    AppelSlot<void>(pi, 1);
    EXPECT_EQ(p->nGetRefFen(), n);
    AppelSlot<int>(pi, 2);
    AppelSlot<void, int>(pi, 254, 12);
    EXPECT_EQ(AppelSlot<int>(pi, 255), 12) << "the control still answers";
    EXPECT_EQ(CGrapheCompte::s_nDetruits, 0);
    AppelSlot<int>(pi, 2);
    EXPECT_EQ(CGrapheCompte::s_nDetruits, 1);
}

}  // namespace essai_cichampgraphe

namespace essai_cichampgraphe {

// The image slots whose arguments a caller built elsewhere passes as the
// interface declares them: a chart attached and cleared through slot 188, a
// rectangle and flags through slot 174, a centre through slot 152.
TEST_F(CIChampGrapheEssai, AttacheInvalideEtCentreParSlot) {
    Journal j;
    CGrapheEssai graphe(&j);
    AppelSlot<void, IGraphe*>(m_pi, 188, &graphe);
    EXPECT_EQ(m_p->pclGetGraphe(), &graphe);
    AppelSlot<void, IGraphe*>(m_pi, 188, nullptr);
    EXPECT_EQ(m_p->pclGetGraphe(), nullptr);

    const int nAvant = m_p->nEntieres;
    const tagRECT rc{1, 2, 30, 40};
    AppelSlot<void, const tagRECT*, unsigned>(m_pi, 174, &rc, 1u);
    EXPECT_EQ(m_p->nEntieres, nAvant);  // a part of the control, not all of it
    AppelSlot<void, const tagRECT*, unsigned>(m_pi, 174, nullptr, 1u);
    EXPECT_EQ(m_p->nEntieres, nAvant + 1);

    AppelSlot<void, const tagPOINT&>(m_pi, 152, tagPOINT{4, 9});
    tagPOINT pt{};
    AppelSlot<void, tagPOINT*>(m_pi, 153, &pt);
    EXPECT_EQ(pt.x, 4);
    EXPECT_EQ(pt.y, 9);
}

}  // namespace essai_cichampgraphe
