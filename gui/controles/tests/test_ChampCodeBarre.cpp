// The bar-code control: its defaults and properties, when it regenerates,
// its record (the fixture writer's records, a round trip), and, with the
// real bar-code module loaded into the library shop, the symbols it draws on
// the raster back end read back by zbarimg, a control smaller than its
// symbol, no bar-code module, and a value the module cannot convert.
#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/abi/ICodeBarre.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/serial/KVBuffer.h"
#include "base/testing/ErreurEssai.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/champ/tests/PeintreEssai.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/controles/ChampCodeBarre.h"
#include "gui/controles/VueChampCodeBarre.h"
#include "gui/controles/tests/CodeBarreEssai.h"
#include "gui/controles/tests/ZbarEssai.h"
#include "gui/draw/InfoDessin.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "host/driver/ModulesBoutique.h"
#include "host/services/HostBoutique.h"

// Named, not anonymous: the area's tests are compiled in unity batches.
namespace essai_champcodebarre {

// A bar-code control placed at 0, 0 without a widget, with its counting
// view made on request.
class CCodeBarreEssai : public CChampCodeBarre {
public:
    CCodeBarreEssai(int w, int h) {
        kvchampessai::PlaceChamp(this, 0, 0, w, h);
        SetDimentionInt_NoWindowCall(w, h);
    }
    bool bVivant() override { return false; }
    CVueBase* vpclCreateVue(int nType) override { return nType == 3 ? new kvtest::CVueCompteCodeBarre(this) : nullptr; }
    CControleurBase* vpclCreateControleur(int) override { return nullptr; }
    kvtest::CVueCompteCodeBarre* pVue() {
        _CreeVueEtControleur();
        return dynamic_cast<kvtest::CVueCompteCodeBarre*>(pclGetVue());
    }
    // The symbol drawn off screen, or a null image.
    QImage Image() {
        auto* p = static_cast<QImage*>(hGetDCMemoireExt());
        return p ? p->copy() : QImage();
    }
};

struct Lache {
    void operator()(CChampCodeBarre* p) const { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }
};
using PCodeBarre = std::unique_ptr<CCodeBarreEssai, Lache>;

PCodeBarre pCodeBarre(int w = 200, int h = 100) {
    auto* p = new CCodeBarreEssai(w, h);
    EXPECT_GE(p->hResInit(), 0);
    return PCodeBarre(p);
}

CAny clEntier(int32_t n) {
    CAny cl;
    SetCAnyEntier(&cl, n);
    return cl;
}

CAny clTexte(const wchar_t* psz) {
    CAny cl;
    cl.__SetType(ANYTYPE_KLDSTRW, 0);
    cl.SetValueFromUNICODE(psz ? psz : L"");
    return cl;
}

int32_t nProp(CChampCodeBarre& c, void (CChampCodeBarre::*pfn)(CAny*, const STProp*)) {
    CAny cl;
    (c.*pfn)(&cl, nullptr);
    return nGetINTFromCAny(cl);
}

std::wstring sProp(CChampCodeBarre& c, void (CChampCodeBarre::*pfn)(CAny*, const STProp*)) {
    CAny cl, clTravail;
    (c.*pfn)(&cl, nullptr);
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(cl, &clTravail, &nOk);
    return psz ? psz : L"";
}

// ---------------------------------------------------------------------------
// Without the bar-code module

TEST(ChampCodeBarre, DefaultsOfAControlWithoutRecord) {
    PCodeBarre p = pCodeBarre();
    EXPECT_EQ(p->dwGetId(), 26u);
    EXPECT_EQ(p->nGetIDObjet(), 26);
    EXPECT_EQ(p->_nvGetNomTypeID(), 3459);
    // Type is the control's type, whatever the symbology and the click handling.
    EXPECT_EQ(nProp(*p, &CChampCodeBarre::xGet_PropType), 26);
    EXPECT_EQ(nProp(*p, &CChampCodeBarre::xGet_PropCadrageH), 1);
    EXPECT_EQ(nProp(*p, &CChampCodeBarre::xGet_PropCadrageV), 1);
    EXPECT_EQ(nProp(*p, &CChampCodeBarre::xGet_PropOption), 0x12400000);
    EXPECT_EQ(sProp(*p, &CChampCodeBarre::xGet_PropValeurInitiale), L"01234567890");
    const CParamCodeBarre& cl = p->clGetParam();
    EXPECT_EQ(cl.veGetTypeCodeBarre(), CB_UPCA);
    EXPECT_EQ(cl.vnGetNbRow(), 0);
    EXPECT_EQ(cl.vnGetNbCol(), 0);
    EXPECT_EQ(cl.veGetSousTypeEncodage(), 0);
    EXPECT_EQ(cl.vcoGetCouleurBarre(), 0u);
    EXPECT_EQ(cl.vcoGetCouleurFond(), 0xFFFFFFu);
    EXPECT_EQ(cl.vnGetLevelCorrection(), -1);
    // Not in the tab order.
    EXPECT_EQ(p->bGetTabStop(), false);
    // Without a view there is nothing to regenerate and no error text.
    EXPECT_FALSE(p->_bInitCodeBarre(nullptr));
    EXPECT_STREQ(p->pszGetMessageErreur(), L"");
}

// The views are made for kinds 3, 5 and 7 only, and answer their interfaces.
TEST(ChampCodeBarre, ViewsByKind) {
    CChampCodeBarre* pcl = nullptr;
    ASSERT_EQ(CChampCodeBarre::hResCreateInstance(reinterpret_cast<void**>(&pcl)), 0);
    ASSERT_NE(pcl, nullptr);
    auto* p = dynamic_cast<CChampCodeBarre*>(static_cast<CObjet*>(static_cast<void*>(pcl)));
    ASSERT_NE(p, nullptr);
    for (int nType : {0, 1, 2, 3, 4, 5, 6, 7, 8}) {
        SCOPED_TRACE(nType);
        std::unique_ptr<CVueBase> v(p->vpclCreateVue(nType));
        const bool bAttendu = nType == 3 || nType == 5 || nType == 7;
        ASSERT_EQ(v != nullptr, bAttendu);
        if (!v) continue;
        IVueChamp* pi = v->vpiGetVueChamp();
        ASSERT_NE(pi, nullptr);
        EXPECT_NE(pi->vpiGetVueChampCodeBarre(), nullptr);
        EXPECT_NE(pi->vpiGetVueChampImage(), nullptr);
    }
    Lache{}(p);
}

TEST(ChampCodeBarre, AlignmentProperties) {
    struct Cas {
        bool bHorizontal;
        int32_t nValeur;
        uint32_t dwAttendu;  // the options afterwards
        int32_t nLu;
    };
    const Cas tab[] = {
        {true, 2, 0x18400000u, 2},  {true, 0, 0x14400000u, 0},  {true, 1, 0x12400000u, 1},
        {true, 3, 0x12400000u, 1},  {true, -1, 0x12400000u, 1}, {false, 0, 0x13000000u, 0},
        {false, 2, 0x12800000u, 2}, {false, 5, 0x12400000u, 1},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(std::to_string(c.bHorizontal) + " " + std::to_string(c.nValeur));
        PCodeBarre p = pCodeBarre();
        kvtest::CVueCompteCodeBarre* pv = p->pVue();
        ASSERT_NE(pv, nullptr);
        if (c.bHorizontal)
            p->xSet_PropCadrageH(clEntier(c.nValeur));
        else
            p->xSet_PropCadrageV(clEntier(c.nValeur));
        EXPECT_EQ(p->clGetParam().vdwGetOption(), c.dwAttendu);
        EXPECT_EQ(nProp(*p, c.bHorizontal ? &CChampCodeBarre::xGet_PropCadrageH : &CChampCodeBarre::xGet_PropCadrageV),
                  c.nLu);
        // A refused value regenerates nothing.
        EXPECT_EQ(pv->nInit, c.nValeur >= 0 && c.nValeur <= 2 ? 1 : 0);
    }
    // Several bits of one axis: the left (top) one is read first, the centre
    // next; none set reads as centred.
    struct Lu {
        uint32_t dw;
        int nH, nV;
    };
    for (const Lu& l : {Lu{0x0E000000u, 0, 1}, Lu{0x0A000000u, 1, 1}, Lu{0x08000000u, 2, 1}, Lu{0x01C00000u, 1, 0},
                        Lu{0x00C00000u, 1, 1}, Lu{0x00800000u, 1, 2}, Lu{0u, 1, 1}}) {
        EXPECT_EQ(CChampCodeBarre::snCadrageDepuisOptions(l.dw, true), l.nH) << std::hex << l.dw;
        EXPECT_EQ(CChampCodeBarre::snCadrageDepuisOptions(l.dw, false), l.nV) << std::hex << l.dw;
    }
}

// What regenerates: the Option property only when it changes, the
// aggregate's options always, rows and columns never by themselves.
TEST(ChampCodeBarre, WhatRegenerates) {
    PCodeBarre p = pCodeBarre();
    kvtest::CVueCompteCodeBarre* pv = p->pVue();
    ASSERT_NE(pv, nullptr);
    p->xSet_PropOption(clEntier(0x12400000));
    EXPECT_EQ(pv->nInit, 0);
    p->xSet_PropOption(clEntier(0x02400000));
    EXPECT_EQ(pv->nInit, 1);
    EXPECT_EQ(nProp(*p, &CChampCodeBarre::xGet_PropOption), 0x02400000);
    p->SetOptionCodeBarre(0x02400000);
    EXPECT_EQ(pv->nInit, 2);
    p->clGetParam().vSetNbRow(10);
    p->clGetParam().vSetNbCol(12);
    EXPECT_EQ(pv->nInit, 2);
    // In the editor (a control without window counts as being in it) the
    // initial value is set again as the value first.
    const int nParChangement = p->bModeEdition() ? 2 : 1;
    p->SetTypeCodeBarre(CB_DATAMATRIX);
    p->SetSousTypeEncodage(SOUSENC_URL);
    EXPECT_EQ(pv->nInit, 2 + 2 * nParChangement);
    EXPECT_EQ(p->clGetParam().veGetTypeCodeBarre(), CB_DATAMATRIX);
    EXPECT_EQ(p->clGetParam().veGetSousTypeEncodage(), SOUSENC_URL);
    const int nAvant = pv->nInit;
    p->xSet_PropValeur(clTexte(L"abc"));
    p->xSet_PropValeurInitiale(clTexte(L"xyz"));
    EXPECT_EQ(pv->nInit, nAvant + 2);
    EXPECT_EQ(sProp(*p, &CChampCodeBarre::xGet_PropValeurInitiale), L"xyz");
    // The size changes regenerate too.
    p->UpdateGeometry(0, 0);
    EXPECT_EQ(pv->nInit, nAvant + 3);
}

// The colour at creation (-3) is restored and regenerates even when it is
// the one held; an unchanged colour does nothing.
TEST(ChampCodeBarre, ColoursAndTheColourAtCreation) {
    kvchampessai::CPeintreActif clPeintre(0);
    PCodeBarre p = pCodeBarre();
    kvtest::CVueCompteCodeBarre* pv = p->pVue();
    ASSERT_NE(pv, nullptr);
    int nAvant = pv->nInit;
    // Without a bar-code object the view refuses the colour: stored, not regenerated.
    p->xSet_PropCouleur(clEntier(0x0000FF));
    EXPECT_EQ(p->clGetParam().vcoGetCouleurBarre(), 0x0000FFu);
    EXPECT_EQ(nProp(*p, &CChampCodeBarre::xGet_PropCouleur), 0x0000FF);
    p->xSet_PropCouleurFond(clEntier(0x00FFFF));
    EXPECT_EQ(p->clGetParam().vcoGetCouleurFond(), 0x00FFFFu);
    p->xSet_PropCouleur(clEntier(-3));
    EXPECT_EQ(p->clGetParam().vcoGetCouleurBarre(), 0u);
    p->xSet_PropCouleurFond(clEntier(-3));
    EXPECT_EQ(p->clGetParam().vcoGetCouleurFond(), 0xFFFFFFu);
    EXPECT_EQ(pv->nInit, nAvant);
    CInfoDessin::s_DetruitPeintreTemp();
}

// ---------------------------------------------------------------------------
// Record

std::vector<uint8_t> tabFichier(const std::string& sChemin) {
    std::vector<uint8_t> tab(8192);
    FILE* pf = std::fopen(sChemin.c_str(), "rb");
    if (!pf) return {};
    tab.resize(std::fread(tab.data(), 1, tab.size(), pf));
    std::fclose(pf);
    return tab;
}

// The records of codesbarres.yaml (also the fuzz target's seeds): fields by
// version, sizes checked, and a failing record applying nothing.
TEST(ChampCodeBarreEnregistrement, RecordsOfAnIndependentWriter) {
    struct Cas {
        const char* pszNom;
        unsigned nErreur;
        int32_t nType;
        uint32_t dwOptions;
        const wchar_t* pszInitiale;
        int32_t nLignes, nColonnes, nSousType;
        bool bJusquAuBout;  // the reader ends at the buffer's end
    };
    // Before reading, the control holds rows 7, columns 8, sub-type 9.
    const Cas tab[] = {
        {"version3", 0, 23, 0x04800000u, L"Bonjour", 4, 5, 7, true},
        {"version2", 0, 21, 0x10000000u, L"DM", 12, 14, 9, true},
        {"version1", 0, 5, 0u, L"ABC-123", 7, 8, 9, true},
        {"version101", 0, 5, 0x12400000u, L"futur", 0, 0, 0, true},
        {"sans_taille", 0, 3, 0x12400000u, L"978020137962", 0, 0, 0, true},
        {"vide", 0, 1, 0x12400000u, L"", 0, 0, 0, true},
        {"version0", 10014, 1, 0x12400000u, L"01234567890", 7, 8, 9, false},
        {"version102", 10084, 1, 0x12400000u, L"01234567890", 7, 8, 9, false},
        {"taille_courte", 10011, 1, 0x12400000u, L"01234567890", 7, 8, 9, false},
        {"taille_hors", 10011, 1, 0x12400000u, L"01234567890", 7, 8, 9, true},
        {"coupe", 10011, 1, 0x12400000u, L"01234567890", 7, 8, 9, true},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.pszNom);
        const std::vector<uint8_t> tabOctets = tabFichier(std::string(KV_CODESBARRES_PATH) + "/" + c.pszNom + ".kvcbr");
        ASSERT_FALSE(tabOctets.empty());
        CKVBuffer b;
        b.Set(tabOctets.data(), tabOctets.size());
        b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        PCodeBarre p = pCodeBarre();
        p->clGetParam().vSetNbRow(7);
        p->clGetParam().vSetNbCol(8);
        p->clGetParam().vSetSousTypeEncodage(static_cast<ETypeSousEncodage>(9));
        EXPECT_EQ(kvtest::nErreur([&] { p->xDeserialiseCodeBarre(b); }), c.nErreur);
        EXPECT_LE(b.nGetOffset(), b.nGetSize());
        if (c.bJusquAuBout) EXPECT_EQ(b.nGetOffset(), b.nGetSize());
        const CParamCodeBarre& cl = p->clGetParam();
        EXPECT_EQ(cl.veGetTypeCodeBarre(), c.nType);
        EXPECT_EQ(cl.vdwGetOption(), c.dwOptions);
        EXPECT_STREQ(p->pszGetValeurInitialeCB(), c.pszInitiale);
        EXPECT_EQ(cl.vnGetNbRow(), c.nLignes);
        EXPECT_EQ(cl.vnGetNbCol(), c.nColonnes);
        EXPECT_EQ(cl.veGetSousTypeEncodage(), c.nSousType);
    }
}

// The record written: version 3, its size, the persistent fields only; it
// reads back to the same fields and ends where it was written.
TEST(ChampCodeBarreEnregistrement, RoundTrip) {
    PCodeBarre p = pCodeBarre();
    CParamCodeBarre& cl = p->clGetParam();
    cl.vSetTypeCodeBarre(CB_QRCODE);
    cl.vSetOption(0x08800000u);
    cl.vSetNbRow(3);
    cl.vSetNbCol(4);
    cl.vSetSousTypeEncodage(SOUSENC_WIFI);
    cl.vSetCouleurBarre(0x123456);
    cl.vSetChaine(L"pas dans l'enregistrement");
    p->xSet_PropValeurInitiale(clTexte(L"Très bien"));
    CKVBuffer b;
    p->SerialiseCodeBarre(b);
    const size_t nEcrit = b.nGetSize();
    uint32_t dwVersion = 0, dwTaille = 0;
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    b >> dwVersion >> dwTaille;
    EXPECT_EQ(dwVersion, 3u);
    EXPECT_EQ(dwTaille, nEcrit - 4);
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    PCodeBarre q = pCodeBarre();
    q->xDeserialiseCodeBarre(b);
    EXPECT_EQ(b.nGetOffset(), nEcrit);
    const CParamCodeBarre& cq = q->clGetParam();
    EXPECT_EQ(cq.veGetTypeCodeBarre(), CB_QRCODE);
    EXPECT_EQ(cq.vdwGetOption(), 0x08800000u);
    EXPECT_EQ(cq.vnGetNbRow(), 3);
    EXPECT_EQ(cq.vnGetNbCol(), 4);
    EXPECT_EQ(cq.veGetSousTypeEncodage(), SOUSENC_WIFI);
    EXPECT_STREQ(q->pszGetValeurInitialeCB(), L"Très bien");
    // Colours and the current text are not in the record.
    EXPECT_EQ(cq.vcoGetCouleurBarre(), 0u);

    // The whole control record: the control base's and the image control's
    // parts come first, the bar-code part last.
    p->SetGereClic(false);
    CKVBuffer t;
    p->_vSerialize(t, COptionsSerializeObj{1});
    const size_t nTotal = t.nGetOffset();
    t.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    PCodeBarre r = pCodeBarre();
    ASSERT_EQ(kvtest::nErreur([&] { r->_vDeserialize(t, COptionsDeserializeObj{1}); }), 0u);
    EXPECT_EQ(t.nGetOffset(), nTotal);
    EXPECT_FALSE(r->bGereClic());
    EXPECT_EQ(r->clGetParam().veGetTypeCodeBarre(), CB_QRCODE);
    EXPECT_EQ(r->clGetParam().vdwGetOption(), 0x08800000u);
    EXPECT_EQ(r->clGetParam().veGetSousTypeEncodage(), SOUSENC_WIFI);
    EXPECT_STREQ(r->pszGetValeurInitialeCB(), L"Très bien");
}

// ---------------------------------------------------------------------------
// With the bar-code module

using kvtest::bZbarDisponible;
using kvtest::sZbar;

// Whether the picture has a dark pixel.
bool bAPixelSombre(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) return true;
    return false;
}

class ChampCodeBarreModule : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string s;
        s_bCharge = kvhost::bChargeModuleBoutique(40, KV_BARCMOD_PATH, s);
        s_sErreur = s;
    }
    static void TearDownTestSuite() { kvhost::DechargeModuleBoutique(40); }
    void SetUp() override {
        ASSERT_TRUE(s_bCharge) << s_sErreur;
        ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
        m_pPeintre = std::make_unique<kvchampessai::CPeintreActif>(0);
        ASSERT_TRUE(m_pPeintre->api.pfnSetRendu);
    }
    void TearDown() override {
        CInfoDessin::s_DetruitPeintreTemp();
        m_pPeintre.reset();
    }
    // A control of that size, its type set, its value given.
    static PCodeBarre pGenere(int w, int h, eTYPECODEBARRE eType, const wchar_t* pszValeur) {
        PCodeBarre p = pCodeBarre(w, h);
        EXPECT_NE(p->pVue(), nullptr);
        p->clGetParam().vSetTypeCodeBarre(eType);
        p->xSet_PropValeur(clTexte(pszValeur));
        return p;
    }
    static inline bool s_bCharge = false;
    static inline std::string s_sErreur;
    std::unique_ptr<kvchampessai::CPeintreActif> m_pPeintre;
};

// A QR code and a Code 128 drawn into the control, read back by zbarimg.
TEST_F(ChampCodeBarreModule, SymbolsReadBackByZbarimg) {
    struct Cas {
        const char* pszNom;
        eTYPECODEBARRE eType;
        const wchar_t* pszValeur;
        const char* pszAttendu;
        int w, h;
    };
    const Cas tab[] = {
        {"cb_qr", CB_QRCODE, L"https://example.org/kv?issue=151", "https://example.org/kv?issue=151", 200, 200},
        {"cb_code128", CB_CODE128, L"KV-151-Code128", "KV-151-Code128", 320, 120},
    };
    const bool bZbar = bZbarDisponible();
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.pszNom);
        PCodeBarre p = pGenere(c.w, c.h, c.eType, c.pszValeur);
        EXPECT_STREQ(p->pszGetMessageErreur(), L"");
        EXPECT_STREQ(p->clGetParam().vpszGetChaine(), c.pszValeur);
        // The value reads back as the parameters' text.
        EXPECT_EQ(sProp(*p, &CChampCodeBarre::xGet_PropValeur), c.pszValeur);
        const QImage image = p->Image();
        ASSERT_EQ(image.width(), c.w);
        ASSERT_TRUE(bAPixelSombre(image));
        // Regenerating without a value keeps the symbol.
        EXPECT_TRUE(p->_bInitCodeBarre(nullptr));
        if (bZbar) EXPECT_EQ(sZbar(image, c.pszNom), c.pszAttendu);
    }
    if (!bZbar) GTEST_SKIP() << "zbarimg is not available";
}

// A control smaller than its symbol: the initialisation succeeds and the
// symbol is drawn at its smallest size from the top left corner, cut at the
// control's edges (the same pixels as the top left of a control of exactly
// that size, which zbarimg reads).
TEST_F(ChampCodeBarreModule, SmallerControlDrawsTheSmallestSymbolFromTheTopLeft) {
    const wchar_t* pszTexte = L"KV-151-0123456789";
    PCodeBarre p = pGenere(30, 24, CB_CODE128, pszTexte);
    kvtest::CVueCompteCodeBarre* pv = p->pVue();
    ASSERT_NE(pv, nullptr);
    EXPECT_TRUE(pv->vbInitCodeBarre(nullptr));
    EXPECT_STREQ(p->pszGetMessageErreur(), L"");
    const int w = pv->nGetLargeurDessin(), h = pv->nGetHauteurDessin();
    EXPECT_GT(w, 30);
    EXPECT_GE(h, 24);
    EXPECT_TRUE(p->_bInitCodeBarre(nullptr));
    const QImage petite = p->Image();
    ASSERT_EQ(petite.size(), QSize(30, 24));
    ASSERT_TRUE(bAPixelSombre(petite));

    PCodeBarre q = pGenere(w, h, CB_CODE128, pszTexte);
    const QImage entiere = q->Image();
    ASSERT_EQ(entiere.size(), QSize(w, h));
    EXPECT_EQ(entiere.copy(0, 0, 30, 24), petite);
    // zbarimg wants a quiet zone around the bars: the full symbol on white.
    QImage marge(w + 40, h + 40, QImage::Format_ARGB32);
    marge.fill(0xFFFFFFFFu);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) marge.setPixel(x + 20, y + 20, entiere.pixel(x, y));
    if (bZbarDisponible()) EXPECT_EQ(sZbar(marge, "cb_min"), "KV-151-0123456789");
}

// Symbologies in a control of 12 x 10: initialised at their smallest size
// (larger than the control) and drawn from the top left corner. (The square
// matrix symbologies QR Code, Aztec and MaxiCode give their smallest size in
// modules, which their placement does not accept: they are not listed.)
TEST_F(ChampCodeBarreModule, SymbologiesInATinyControl) {
    struct Cas {
        eTYPECODEBARRE eType;
        const wchar_t* pszValeur;
    };
    const Cas tab[] = {
        {CB_UPCA, L"01234567890"}, {CB_EAN13, L"978020137962"}, {CB_EAN8, L"9638507"},
        {CB_CODE128, L"KV-151"},   {CB_CODE39, L"KV151"},       {CB_CODE93, L"KV151"},
        {CB_INTER2OF5, L"123456"}, {CB_CODABAR, L"A123B"},      {CB_DATAMATRIX, L"Data Matrix"},
        {CB_PDF417, L"PDF417"},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(static_cast<int>(c.eType));
        PCodeBarre p = pGenere(12, 10, c.eType, c.pszValeur);
        kvtest::CVueCompteCodeBarre* pv = p->pVue();
        EXPECT_TRUE(pv->vbInitCodeBarre(nullptr));
        EXPECT_STREQ(p->pszGetMessageErreur(), L"");
        EXPECT_TRUE(pv->nGetLargeurDessin() > 12 || pv->nGetHauteurDessin() > 10);
        EXPECT_TRUE(p->_bInitCodeBarre(nullptr));
        EXPECT_TRUE(bAPixelSombre(p->Image()));
    }
}

// The initial value: written, it becomes the value; a reset gives it back
// as the value; in the editor a new type encodes it again.
TEST_F(ChampCodeBarreModule, InitialValueAndReset) {
    PCodeBarre p = pGenere(300, 120, CB_CODE128, L"valeur");
    p->xSet_PropValeurInitiale(clTexte(L"initiale"));
    EXPECT_STREQ(p->clGetParam().vpszGetChaine(), L"initiale");
    p->xSet_PropValeur(clTexte(L"autre"));
    EXPECT_STREQ(p->clGetParam().vpszGetChaine(), L"autre");
    p->vbResetValue(0);
    EXPECT_STREQ(p->clGetParam().vpszGetChaine(), L"initiale");
    // A control without window counts as being in the editor.
    ASSERT_TRUE(p->bModeEdition());
    p->xSet_PropValeur(clTexte(L"autre"));
    EXPECT_TRUE(p->SetTypeCodeBarre(CB_QRCODE));
    EXPECT_STREQ(p->clGetParam().vpszGetChaine(), L"initiale");
    if (bZbarDisponible()) EXPECT_EQ(sZbar(p->Image(), "cb_initiale"), "initiale");
}

// A change of size regenerates into an off-screen painter of the new size.
TEST_F(ChampCodeBarreModule, ResizedControlRedrawsAtItsNewSize) {
    PCodeBarre p = pGenere(120, 60, CB_CODE128, L"KV-151");
    ASSERT_EQ(p->Image().size(), QSize(120, 60));
    p->SetDimentionInt_NoWindowCall(260, 90);
    p->UpdateGeometry(140, 30);
    const QImage image = p->Image();
    ASSERT_EQ(image.size(), QSize(260, 90));
    // Centred at the new size: bars on both sides of the old width.
    bool bDroite = false;
    for (int y = 0; y < 90 && !bDroite; ++y)
        for (int x = 140; x < 260 && !bDroite; ++x) bDroite = qGray(image.pixel(x, y)) < 128;
    EXPECT_TRUE(bDroite);
    EXPECT_TRUE(bAPixelSombre(image.copy(0, 0, 120, 90)));
}

// On screen: a bar-code control made in a widget gets its bar-code view;
// its creation regenerates the initial value, and its widget's paint shows
// the symbol through the view, which zbarimg reads.
TEST_F(ChampCodeBarreModule, ControlOnScreenPaintsTheSymbol) {
    QWidget clParent;
    clParent.resize(260, 140);
    void* pv = nullptr;
    ASSERT_EQ(CChampCodeBarre::hResCreateInstance(&pv), 0);
    auto* pcl = dynamic_cast<CChampCodeBarre*>(static_cast<CObjet*>(pv));
    ASSERT_NE(pcl, nullptr);
    pcl->clGetParam().vSetTypeCodeBarre(CB_CODE128);
    pcl->xSet_PropValeurInitiale(clTexte(L"KV-ECRAN-151"));
    kvchampessai::PlaceChamp(pcl, 0, 0, 240, 120);
    ASSERT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(&clParent), 1, nullptr, nullptr));
    EXPECT_NE(pcl->piGetVueCodeBarre(), nullptr);
    EXPECT_STREQ(pcl->clGetParam().vpszGetChaine(), L"KV-ECRAN-151");
    EXPECT_STREQ(pcl->pszGetMessageErreur(), L"");
    ASSERT_NE(pcl->pGetFenetre(), nullptr);
    const QImage image = pcl->pGetFenetre()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), QSize(240, 120));
    EXPECT_TRUE(bAPixelSombre(image));
    if (bZbarDisponible()) EXPECT_EQ(sZbar(image, "cb_ecran"), "KV-ECRAN-151");
    Lache{}(pcl);
}

// No bar-code module (the shop answers none): the shop's message, no symbol,
// every view operation refused.
TEST_F(ChampCodeBarreModule, NoModuleGivesTheShopsMessageAndNoSymbol) {
    kvhost::SetModuleAbsentBoutique(40, true);
    PCodeBarre p = pGenere(200, 200, CB_QRCODE, L"rien");
    kvhost::SetModuleAbsentBoutique(40, false);
    kvtest::CVueCompteCodeBarre* pv = p->pVue();
    ASSERT_NE(pv, nullptr);
    EXPECT_EQ(pv->piGetCodeBarre(), nullptr);
    const std::wstring sMessage = p->pszGetMessageErreur();
    EXPECT_NE(sMessage.find(L"module 40"), std::wstring::npos) << std::string(sMessage.begin(), sMessage.end());
    EXPECT_FALSE(pv->vbSetCouleur(0xFF));
    EXPECT_FALSE(pv->vbSetCouleurFond(0xFF));
    QImage image = p->Image();
    ASSERT_FALSE(image.isNull());
    EXPECT_FALSE(bAPixelSombre(image));
    {
        CInfoDessin clInfo(&image);
        EXPECT_FALSE(pv->vbDessin(clInfo));
        pv->vDessinClientAt(clInfo);
    }
    EXPECT_FALSE(bAPixelSombre(image));
}

// A value the module cannot convert (a plain text where a position is
// expected): the error text is the module's, the parameters' text is cleared
// and the result is a failure. A value converted whose text the symbology
// refuses (letters for EAN-13) fails with the module's text too, its text kept.
TEST_F(ChampCodeBarreModule, UnconvertibleValue) {
    struct Cas {
        eTYPECODEBARRE eType;
        ETypeSousEncodage eSousType;
        const wchar_t* pszValeur;
        const wchar_t* pszTexteApres;
    };
    // A null value is a value without type (no text at all).
    const Cas tab[] = {
        {CB_QRCODE, SOUSENC_POSITION, L"pas une position", L""},
        {CB_EAN13, SOUSENC_AUCUN, L"pas des chiffres", L"pas des chiffres"},
        {CB_CODE128, SOUSENC_AUCUN, nullptr, L""},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(static_cast<int>(c.eType));
        PCodeBarre p = pGenere(200, 100, CB_EAN13, L"978020137962");
        EXPECT_STREQ(p->pszGetMessageErreur(), L"");
        kvtest::CVueCompteCodeBarre* pv = p->pVue();
        p->clGetParam().vSetTypeCodeBarre(c.eType);
        p->clGetParam().vSetSousTypeEncodage(c.eSousType);
        const CAny cl = c.pszValeur ? clTexte(c.pszValeur) : CAny();
        EXPECT_FALSE(pv->vbInitCodeBarre(&cl));
        EXPECT_STRNE(p->pszGetMessageErreur(), L"");
        EXPECT_STREQ(p->clGetParam().vpszGetChaine(), c.pszTexteApres);
    }
}

// Colours reach the bar-code object: bars drawn in the bar colour on the
// background colour; the colour at creation restores black.
TEST_F(ChampCodeBarreModule, ColoursReachTheSymbol) {
    PCodeBarre p = pGenere(200, 200, CB_QRCODE, L"couleurs");
    kvtest::CVueCompteCodeBarre* pv = p->pVue();
    const int nAvant = pv->nInit;
    p->xSet_PropCouleur(clEntier(0x0000FF));      // red (0x00BBGGRR)
    p->xSet_PropCouleurFond(clEntier(0x00FF00));  // green
    EXPECT_EQ(pv->nInit, nAvant + 2);
    const QImage image = p->Image();
    bool bRouge = false, bVert = false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb rgb = image.pixel(x, y);
            bRouge |= qRed(rgb) > 200 && qGreen(rgb) < 60 && qBlue(rgb) < 60;
            bVert |= qGreen(rgb) > 200 && qRed(rgb) < 60 && qBlue(rgb) < 60;
        }
    EXPECT_TRUE(bRouge);
    EXPECT_TRUE(bVert);
    // The same colour again does nothing; the colour at creation regenerates.
    p->xSet_PropCouleur(clEntier(0x0000FF));
    EXPECT_EQ(pv->nInit, nAvant + 2);
    p->xSet_PropCouleur(clEntier(-3));
    EXPECT_EQ(pv->nInit, nAvant + 3);
    EXPECT_EQ(p->clGetParam().vcoGetCouleurBarre(), 0u);
    p->xSet_PropCouleur(clEntier(-3));
    EXPECT_EQ(pv->nInit, nAvant + 4);
}

}  // namespace essai_champcodebarre
