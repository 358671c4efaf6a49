// The bar-code parameter set: its defaults, its virtual slots by raw index,
// the picture's reference contract (vSetImage takes over the caller's
// reference, vpiGetImage hands out a new one), bCopy, and sets crossing
// between two copies of the code: this binary's (the bar-code module's code
// is linked in) and a library built like a module with its own copy
// (barcodes/testing/ModuleParamEssai.h). The host's counted images delete
// themselves at their last release, so a double release shows under
// AddressSanitizer and a lost one under the leak checker and the count of
// live images.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "barcodes/contenu/SousTypeContenu.h"
#include "barcodes/objet/CodeBarre.h"
#include "barcodes/testing/FixtureBARC.h"
#include "barcodes/testing/ModuleParamEssai.h"
#include "base/abi/tests/AppelSlot.h"
#include "base/gdi/ParamCodeBarre.h"
#include "base/runtime/DLLExecution.h"
#include "base/values/Any.h"
#include "host/services/HostImages.h"

namespace essai_paramcodebarre {

using kvabitest::AppelSlot;
using kvabitest::nSlotDe;
using kvabitest::sEcarts;
using kvabitest::STSlot;

#define KV_PCB(nom, n) \
    STSlot { #nom, n, nSlotDe(&CParamCodeBarre::nom) }

// The other module's table, loaded once for the process.
const STModuleParamEssai* pstAutre() {
    static const STModuleParamEssai* s_pst = [] {
        void* h = dlopen(KV_PARAM_ESSAI_PATH, RTLD_NOW | RTLD_LOCAL);
        EXPECT_NE(h, nullptr) << dlerror();
        if (!h) return static_cast<const STModuleParamEssai*>(nullptr);
        auto pfn = reinterpret_cast<PFN_pstGetModuleParamEssai>(dlsym(h, KV_NOM_MODULE_PARAM_ESSAI));
        EXPECT_NE(pfn, nullptr);
        return pfn ? pfn() : nullptr;
    }();
    return s_pst;
}

// References held on a counted image (one taken and given back to read it).
uint32_t nRefs(IImagePNT* pi) {
    pi->AddRef();
    return pi->Release();
}

const tagRECT grcRempli = {3, 4, 230, 140};

// Every field set to a value of its own, through the virtual setters (so in
// the code of the module that made the set); the image's reference goes to
// the set.
void Remplit(CParamCodeBarre* p, IImagePNT* piImage) {
    p->vSetCouleurBarre(0x112233);
    p->vSetCouleurFond(0x445566);
    p->vSetTypeCodeBarre(CB_QRCODE);
    p->vSetChaine(L"HELLO 42");
    p->vSetRect(grcRempli);
    p->vSetOption(0x12400000);
    p->vSetNbRow(7);
    p->vSetNbCol(9);
    p->vSetRatio(2.5);
    p->vSetLevelCorrection(3);
    p->vSetHeight(12.5);
    p->vSetWidth(2);
    p->vSetSousTypeEncodage(SOUSENC_URL);
    p->vSetImage(piImage);
    p->vSetProportionImage(0.2);
}

// The fields that differ from Remplit's, by name.
std::string sEcartsRemplit(const CParamCodeBarre* p, IImagePNT* piImage) {
    std::string s;
    auto note = [&s](bool b, const char* psz) {
        if (!b) s += std::string(psz) + " ";
    };
    note(p->vcoGetCouleurBarre() == 0x112233, "bar colour");
    note(p->vcoGetCouleurFond() == 0x445566, "background");
    note(p->veGetTypeCodeBarre() == CB_QRCODE, "type");
    note(std::wcscmp(p->vpszGetChaine(), L"HELLO 42") == 0, "text");
    const tagRECT& rc = p->vclGetRect();
    note(rc.left == 3 && rc.top == 4 && rc.right == 230 && rc.bottom == 140, "rectangle");
    note(p->vdwGetOption() == 0x12400000, "options");
    note(p->vnGetNbRow() == 7, "rows");
    note(p->vnGetNbCol() == 9, "columns");
    note(p->vfGetRatio() == 2.5, "ratio");
    note(p->vnGetLevelCorrection() == 3, "level");
    note(p->vfGetHeight() == 12.5, "height");
    note(p->vnGetWidth() == 2, "width");
    note(p->veGetSousTypeEncodage() == SOUSENC_URL, "sub-type");
    IImagePNT* pi = p->vpiGetImage();
    note(pi == piImage, "image");
    if (pi) pi->Release();
    note(p->vdGetProportionImage() == 0.2, "proportion");
    return s;
}

// The fields that differ from a new set's, by name.
std::string sEcartsDefauts(const CParamCodeBarre* p) {
    std::string s;
    auto note = [&s](bool b, const char* psz) {
        if (!b) s += std::string(psz) + " ";
    };
    note(p->nGetVersion() == 4, "version");
    note(p->vcoGetCouleurBarre() == 0, "bar colour");
    note(p->vcoGetCouleurFond() == 0xFFFFFF, "background");
    note(p->veGetTypeCodeBarre() == 0, "type");
    note(p->vpszGetChaine() != nullptr && p->vpszGetChaine()[0] == 0, "text");
    const tagRECT& rc = p->vclGetRect();
    note(rc.left == 0 && rc.top == 0 && rc.right == 0 && rc.bottom == 0, "rectangle");
    note(p->vdwGetOption() == 0, "options");
    note(p->vnGetNbRow() == 0 && p->vnGetNbCol() == 0, "matrix");
    note(p->vfGetRatio() == 0, "ratio");
    note(p->vnGetLevelCorrection() == -1, "level");
    note(p->vfGetHeight() == 0 && p->vnGetWidth() == 0, "row size");
    note(p->veGetSousTypeEncodage() == 0, "sub-type");
    IImagePNT* pi = p->vpiGetImage();
    note(pi == nullptr, "image");
    if (pi) pi->Release();
    note(p->vdGetProportionImage() == 0, "proportion");
    return s;
}

class ParamCodeBarre : public CFixtureBARC {
protected:
    void SetUp() override {
        CFixtureBARC::SetUp();
        m_pst = pstAutre();
        ASSERT_NE(m_pst, nullptr);
        m_pst->Initialise(CInformationModule::ms_piStrMemAlloc);
        m_nImagesAvant = kvhost::nGetNbImagePNTVivantes();
    }
    void TearDown() override {
        EXPECT_EQ(kvhost::nGetNbImagePNTVivantes(), m_nImagesAvant) << "images leaked or released twice";
        if (m_pst) m_pst->Initialise(nullptr);
        CFixtureBARC::TearDown();
    }
    // A new image with one reference, the caller's.
    static IImagePNT* piImage() { return kvhost::MainPnt().piCreeImageVide(); }

    const STModuleParamEssai* m_pst = nullptr;
    int m_nImagesAvant = 0;
};

// The operations at their slots, in the order both modules share.
TEST(ParamCodeBarreSlots, OrdreDesOperations) {
    const std::vector<STSlot> tab = {
        KV_PCB(nGetVersion, 2),
        KV_PCB(bCopy, 3),
        KV_PCB(vcoGetCouleurBarre, 4),
        KV_PCB(vSetCouleurBarre, 5),
        KV_PCB(vcoGetCouleurFond, 6),
        KV_PCB(vSetCouleurFond, 7),
        KV_PCB(veGetTypeCodeBarre, 8),
        KV_PCB(vSetTypeCodeBarre, 9),
        KV_PCB(vpszGetChaine, 10),
        STSlot{"vSetChaine(psz)", 11,
               nSlotDe(static_cast<void (CParamCodeBarre::*)(const wchar_t*)>(&CParamCodeBarre::vSetChaine))},
        STSlot{"vSetChaine(s)", 12,
               nSlotDe(static_cast<void (CParamCodeBarre::*)(const CXYString<wchar_t>&)>(
                   &CParamCodeBarre::vSetChaine))},
        KV_PCB(vclGetRect, 13),
        KV_PCB(vSetRect, 14),
        KV_PCB(vdwGetOption, 15),
        KV_PCB(vSetOption, 16),
        KV_PCB(vnGetNbRow, 17),
        KV_PCB(vSetNbRow, 18),
        KV_PCB(vnGetNbCol, 19),
        KV_PCB(vSetNbCol, 20),
        KV_PCB(vfGetRatio, 21),
        KV_PCB(vSetRatio, 22),
        KV_PCB(vnGetLevelCorrection, 23),
        KV_PCB(vSetLevelCorrection, 24),
        KV_PCB(vfGetHeight, 25),
        KV_PCB(vSetHeight, 26),
        KV_PCB(vnGetWidth, 27),
        KV_PCB(vSetWidth, 28),
        KV_PCB(veGetSousTypeEncodage, 29),
        KV_PCB(vSetSousTypeEncodage, 30),
        KV_PCB(vpiGetImage, 31),
        KV_PCB(vSetImage, 32),
        KV_PCB(vdGetProportionImage, 33),
        KV_PCB(vSetProportionImage, 34),
    };
    EXPECT_EQ(sEcarts(tab), "");
}

// A set of the other module driven by raw slots only, as a caller compiled
// against its own declaration would: each setter's value read back through
// this module's named getter, and each getter's answer by its raw slot.
TEST_F(ParamCodeBarre, SlotsBrutsSurUnJeuDeLAutreModule) {
    CParamCodeBarre* p = m_pst->pclCree();
    ASSERT_NE(p, nullptr);
    const tagRECT rc = {1, 2, 30, 40};
    AppelSlot<void>(p, 5, 0xABCDEFu);
    AppelSlot<void>(p, 7, 0x123456u);
    AppelSlot<void>(p, 9, CB_CODE128);
    AppelSlot<void>(p, 11, L"raw");
    AppelSlot<void>(p, 14, &rc);
    AppelSlot<void>(p, 16, 0x02000000u);
    AppelSlot<void>(p, 18, 5);
    AppelSlot<void>(p, 20, 6);
    AppelSlot<void>(p, 22, 3.0);
    AppelSlot<void>(p, 24, 2);
    AppelSlot<void>(p, 26, 9.5);
    AppelSlot<void>(p, 28, 4);
    AppelSlot<void>(p, 30, SOUSENC_WIFI);
    AppelSlot<void>(p, 34, 0.25);
    EXPECT_EQ(AppelSlot<int>(p, 2), 4);
    EXPECT_EQ(p->vcoGetCouleurBarre(), 0xABCDEFu);
    EXPECT_EQ(AppelSlot<unsigned>(p, 4), 0xABCDEFu);
    EXPECT_EQ(AppelSlot<unsigned>(p, 6), 0x123456u);
    EXPECT_EQ(AppelSlot<int>(p, 8), CB_CODE128);
    EXPECT_STREQ(AppelSlot<const wchar_t*>(p, 10), L"raw");
    const tagRECT* prc = AppelSlot<const tagRECT*>(p, 13);
    EXPECT_EQ(prc, &p->vclGetRect());
    EXPECT_EQ(prc->right, 30);
    EXPECT_EQ(prc->bottom, 40);
    EXPECT_EQ(AppelSlot<unsigned>(p, 15), 0x02000000u);
    EXPECT_EQ(AppelSlot<int>(p, 17), 5);
    EXPECT_EQ(AppelSlot<int>(p, 19), 6);
    EXPECT_EQ(AppelSlot<double>(p, 21), 3.0);
    EXPECT_EQ(AppelSlot<int>(p, 23), 2);
    EXPECT_EQ(AppelSlot<double>(p, 25), 9.5);
    EXPECT_EQ(AppelSlot<int>(p, 27), 4);
    EXPECT_EQ(AppelSlot<int>(p, 29), SOUSENC_WIFI);
    EXPECT_EQ(AppelSlot<double>(p, 33), 0.25);
    // The counted string's overload shares the buffer.
    const CXYString<wchar_t> s(L"shared");
    AppelSlot<void>(p, 12, &s);
    EXPECT_EQ(p->vpszGetChaine(), s.pszGet());
    EXPECT_EQ(s.nGetRefCount(), 2);
    // The picture: slot 32 takes over the reference, slot 31 hands out a new one.
    IImagePNT* pi = piImage();
    AppelSlot<void>(p, 32, pi);
    EXPECT_EQ(nRefs(pi), 1u);
    IImagePNT* piLu = AppelSlot<IImagePNT*>(p, 31);
    EXPECT_EQ(piLu, pi);
    EXPECT_EQ(nRefs(pi), 2u);
    piLu->Release();
    // The deleting destructor at slot 1 runs the other module's code.
    AppelSlot<void>(p, 1);
    EXPECT_EQ(s.nGetRefCount(), 1);
}

// A new set of either module: version 4, black on white, type 0, an empty
// (not null) text, an empty rectangle, level -1, every other number 0.
TEST_F(ParamCodeBarre, DefautsDesDeuxModules) {
    CParamCodeBarre clIci;
    EXPECT_EQ(sEcartsDefauts(&clIci), "");
    CParamCodeBarre* p = m_pst->pclCree();
    EXPECT_EQ(sEcartsDefauts(p), "");
    // The two copies are two classes: each has its own table.
    EXPECT_NE(*reinterpret_cast<void**>(p), *reinterpret_cast<void**>(&clIci));
    // The constructor from a null source gives the defaults too.
    CParamCodeBarre* pCopieNulle = m_pst->pclCreeCopie(nullptr);
    EXPECT_EQ(sEcartsDefauts(pCopieNulle), "");
    m_pst->Detruit(pCopieNulle);
    m_pst->Detruit(p);
}

// The picture's references, on a set of each module: vSetImage takes over
// the caller's reference, vpiGetImage adds one, vSetImage(null) releases the
// one held, and a new picture releases the former.
TEST_F(ParamCodeBarre, ContratDesReferencesDeLImage) {
    CParamCodeBarre clIci;
    CParamCodeBarre* pAutre = m_pst->pclCree();
    for (CParamCodeBarre* p : {&clIci, pAutre}) {
        IImagePNT* pi1 = piImage();
        IImagePNT* pi2 = piImage();
        pi2->AddRef();  // kept by the test to watch it
        p->vSetImage(pi1);
        EXPECT_EQ(nRefs(pi1), 1u);
        IImagePNT* piLu = p->vpiGetImage();
        EXPECT_EQ(piLu, pi1);
        EXPECT_EQ(nRefs(pi1), 2u);
        piLu->Release();
        // The same picture handed over again: one reference held.
        pi1->AddRef();
        p->vSetImage(pi1);
        EXPECT_EQ(nRefs(pi1), 1u);
        const int nAvant = kvhost::nGetNbImagePNTVivantes();
        p->vSetImage(pi2);  // pi1's last reference goes
        EXPECT_EQ(kvhost::nGetNbImagePNTVivantes(), nAvant - 1);
        EXPECT_EQ(nRefs(pi2), 2u);
        p->vSetImage(nullptr);
        EXPECT_EQ(nRefs(pi2), 1u);
        EXPECT_EQ(p->vpiGetImage(), nullptr);
        pi2->Release();
    }
    // The destructor releases the picture held.
    pAutre->vSetImage(piImage());
    m_pst->Detruit(pAutre);
}

// bCopy, run by each module's code: a null source changes nothing and
// answers false; an empty text clears the target's; a set copied onto itself
// keeps its values and its one reference to the picture.
TEST_F(ParamCodeBarre, CopieNulleVideEtSurSoiMeme) {
    const std::vector<std::pair<const char*, std::function<bool(CParamCodeBarre*, const CParamCodeBarre*)>>> copies =
        {
            {"here", [](CParamCodeBarre* c, const CParamCodeBarre* s) { return c->bCopy(s); }},
            {"other", [this](CParamCodeBarre* c, const CParamCodeBarre* s) { return m_pst->bCopie(c, s); }},
        };
    for (const auto& [pszQui, copie] : copies) {
        SCOPED_TRACE(pszQui);
        CParamCodeBarre clCible;
        IImagePNT* pi = piImage();
        Remplit(&clCible, pi);
        EXPECT_FALSE(copie(&clCible, nullptr));
        EXPECT_EQ(sEcartsRemplit(&clCible, pi), "");
        EXPECT_TRUE(copie(&clCible, &clCible));
        EXPECT_EQ(sEcartsRemplit(&clCible, pi), "");
        EXPECT_EQ(nRefs(pi), 1u);
        // Its own characters given back as a new text.
        clCible.vSetChaine(clCible.vpszGetChaine());
        EXPECT_STREQ(clCible.vpszGetChaine(), L"HELLO 42");
        // From a new set of the other module: the text is cleared, not kept,
        // and the picture is released.
        CParamCodeBarre* pVide = m_pst->pclCree();
        EXPECT_TRUE(copie(&clCible, pVide));
        EXPECT_EQ(sEcartsDefauts(&clCible), "");
        EXPECT_EQ(clCible.vpszGetChaine()[0], 0);
        m_pst->Detruit(pVide);
    }
}

// A full set crossing both ways: every field and the picture read through
// the other module's getters, the picture held once by each set, all given
// back when both are gone.
TEST_F(ParamCodeBarre, JeuPasseDUnModuleALAutre) {
    {
        // Made here, copied there (constructor from a pointer), then there
        // into a set made here.
        CParamCodeBarre clIci;
        IImagePNT* pi = piImage();
        Remplit(&clIci, pi);
        CParamCodeBarre* pAutre = m_pst->pclCreeCopie(&clIci);
        EXPECT_EQ(sEcartsRemplit(pAutre, pi), "");
        EXPECT_EQ(nRefs(pi), 2u);
        CParamCodeBarre clRetour;
        EXPECT_TRUE(m_pst->bCopie(&clRetour, pAutre));
        EXPECT_EQ(sEcartsRemplit(&clRetour, pi), "");
        EXPECT_EQ(nRefs(pi), 3u);
        m_pst->Detruit(pAutre);
        EXPECT_EQ(nRefs(pi), 2u);
    }
    {
        // Made there, filled by its own code, copied here both ways.
        CParamCodeBarre* pAutre = m_pst->pclCree();
        IImagePNT* pi = piImage();
        Remplit(pAutre, pi);
        CParamCodeBarre clCopie(pAutre);
        EXPECT_EQ(sEcartsRemplit(&clCopie, pi), "");
        CParamCodeBarre clCible;
        EXPECT_TRUE(clCible.bCopy(pAutre));
        EXPECT_EQ(sEcartsRemplit(&clCible, pi), "");
        EXPECT_EQ(nRefs(pi), 3u);
        m_pst->Detruit(pAutre);
        EXPECT_EQ(nRefs(pi), 2u);
    }
}

// The bar-code object reads a set made by the other module through its
// virtual getters: the symbol is generated from it, and the picture's
// reference it takes for the call is given back.
TEST_F(ParamCodeBarre, LObjetCodeBarreLitUnJeuDeLAutreModule) {
    CParamCodeBarre* p = m_pst->pclCree();
    p->vSetTypeCodeBarre(CB_QRCODE);
    p->vSetChaine(L"HELLO");
    p->vSetRect(grcRempli);
    p->vSetCouleurBarre(0x0000FF);
    p->vSetLevelCorrection(2);
    IImagePNT* pi = piImage();
    p->vSetImage(pi);
    CCodeBarre* pcl = new CCodeBarre(0);
    EXPECT_EQ(pcl->nInitComplet(p), 0) << pcl->pszGetLastErrorMessage();
    EXPECT_EQ(pcl->clGetCouleurBarre(), 0x0000FFu);
    int nLargeur = 0, nHauteur = 0;
    EXPECT_EQ(pcl->nGetRectangleMin(nLargeur, nHauteur), 0);
    EXPECT_GT(nLargeur, 0);
    pcl->Release();
    EXPECT_EQ(nRefs(pi), 1u);
    m_pst->Detruit(p);
}

// The bar-code object fills a set of the other module through its virtual
// setters as it fills one of its own: the same texts for a plain value under
// each sub-type, and an unconvertible value clears the text of both.
TEST_F(ParamCodeBarre, LObjetCodeBarreRemplitUnJeuDeLAutreModule) {
    struct Cas {
        eTYPECODEBARRE eType;
        ETypeSousEncodage eSousType;
        const wchar_t* pszValeur;
    };
    const Cas tab[] = {
        {CB_QRCODE, SOUSENC_AUCUN, L"HELLO"},
        {CB_QRCODE, SOUSENC_URL, L"example.org/kv"},
        {CB_QRCODE, SOUSENC_TELEPHONE, L"0612"},
        {CB_CODE128, SOUSENC_URL, L"KV-151"},  // the sub-type counts for 2D codes only
    };
    CCodeBarre* pcl = new CCodeBarre(0);
    for (const Cas& c : tab) {
        SCOPED_TRACE(std::to_string(c.eType) + " " + std::to_string(c.eSousType));
        CAny v;
        CSousTypeContenu::s_SetTexte(&v, c.pszValeur);
        CParamCodeBarre clIci;
        CParamCodeBarre* pAutre = m_pst->pclCree();
        for (CParamCodeBarre* p : {&clIci, pAutre}) {
            p->vSetTypeCodeBarre(c.eType);
            p->vSetSousTypeEncodage(c.eSousType);
            p->vSetChaine(L"before");
        }
        EXPECT_EQ(pcl->vnConvertParamFromAny(&clIci, v, nullptr), 0) << pcl->pszGetLastErrorMessage();
        EXPECT_EQ(pcl->vnConvertParamFromAny(pAutre, v, nullptr), 0) << pcl->pszGetLastErrorMessage();
        EXPECT_NE(std::wstring(clIci.vpszGetChaine()), L"before");
        EXPECT_STREQ(pAutre->vpszGetChaine(), clIci.vpszGetChaine());
        m_pst->Detruit(pAutre);
    }
    pcl->Release();
}

}  // namespace essai_paramcodebarre
