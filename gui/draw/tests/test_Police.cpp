// Fonts: defaults and attributes, the scale by resolution on the painter's
// fonts (the stand-in's recording painter measures a line as its pixel
// height), screen fonts, the half-unit migration, the stored form and the
// alternative font.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "base/errors/XError.h"
#include "base/platform/XMalloc.h"
#include "base/gdi/Rectangle2D.h"
#include "base/runtime/DLLExecution.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/serial/KVBuffer.h"
#include "gui/draw/HashTableFont.h"
#include "gui/draw/LogFontEcran.h"
#include "gui/draw/Police.h"
#include "host/services/HostServices.h"

namespace {

class CContexte : public IContextePolice {
public:
    explicit CContexte(int nDPI, bool bDemi = false) : m_nDPI(nDPI), m_bDemi(bDemi) {}
    int nGetResolutionContextePolice() override { return m_nDPI; }
    bool bContexteDemiKM() override { return m_bDemi; }
    int m_nDPI;
    bool m_bDemi;
};

// A recording painter of the stand-in (one reference for the caller).
IPeintre* piPeintreEnregistreur() {
    // The back end is chosen when the painter is made: the environment is
    // put back at once for the other tests of this program.
    const char* pszAvant = std::getenv("KV_PEINTRE");
    const std::string sAvant = pszAvant ? pszAvant : "";
    setenv("KV_PEINTRE", "enregistrement", 1);
    auto* pi = static_cast<IMainPnt*>(kvhost::LibShop()->pQueryProxy(PROXY_MAINPNT, MODULE_PEINTRE, NOM_MAINPNT, nullptr));
    IPeintre* piPeintre = pi ? pi->piCreePeintreHorsEcran(100, 100, 0, 0) : nullptr;
    if (pi) pi->ReleaseMainPnt();
    if (pszAvant) setenv("KV_PEINTRE", sAvant.c_str(), 1);
    else unsetenv("KV_PEINTRE");
    return piPeintre;
}

}  // namespace

TEST(Police, DefautsEtAttributs) {
    CPolice p;
    EXPECT_STREQ(p.GetNomPolice(), L"Tahoma");
    EXPECT_EQ(p.nGetTaille96Dpi(), -11);
    EXPECT_EQ(p.stGetLogFont().lfWeight, 400);
    EXPECT_EQ(p.stGetLogFont().lfPitchAndFamily, 0x21);
    EXPECT_EQ(p.clGetCouleur().nGetValeur(), 0u);
    EXPECT_EQ(p.nGetResolutionPolice(), 96);
    EXPECT_EQ(p.nGetZoom(), 100);
    CContexte c(144);
    EXPECT_EQ(CPolice(&c).nGetResolutionPolice(), 144);

    p.SetTailleKL(9);
    EXPECT_EQ(p.nGetTaille96Dpi(), -12);
    p.SetTaille(12, 192);
    EXPECT_EQ(p.nGetTaille96Dpi(), -6);
    p.SetTaille(-15, 144);  // -|MulDiv(-15, 96, 144)|
    EXPECT_EQ(p.nGetTaille96Dpi(), -10);
    p.SetAngle(45);
    EXPECT_EQ(p.stGetLogFont().lfEscapement, 450);
    EXPECT_EQ(p.stGetLogFont().lfOrientation, 450);
    EXPECT_EQ(p.dGetAngle(), 0.0);
    p.SetAngleActif(true);
    EXPECT_EQ(p.dGetAngle(), 45.0);
    p.SetGras(true);
    EXPECT_TRUE(p.bEstGras());
    p.SetSouligne(true), p.SetBarre(true), p.SetItalique(true);
    EXPECT_TRUE(p.bEstSouligne() && p.bEstBarre() && p.bEstItalique());

    // Face names: 31 characters and the terminator.
    const std::wstring s40(40, L'x');
    p.SetNomPolice(s40.c_str());
    EXPECT_EQ(std::wcslen(p.GetNomPolice()), 31u);
    p.SetNomPolice(std::wstring(31, L'y').c_str());
    EXPECT_EQ(std::wcslen(p.GetNomPolice()), 31u);
    struct { const wchar_t* psz; bool b; } const faces[] = {
        {L"arial", true}, {L"VERDANA", true}, {L"Tahoma", true}, {L"Arial Black", false}, {L"Ari", false}};
    for (const auto& f : faces) {
        p.SetNomPolice(f.psz);
        EXPECT_EQ(p.bSansRetraitGauche(), f.b);
    }
    EXPECT_EQ(CPolice::MulDiv_Low(7, 3, 2), 10);
    EXPECT_EQ(CPolice::MulDiv_Low(-7, 3, 2), -10);
    EXPECT_EQ(CPolice::MulDiv_Low(7, 3, 0), -1);
}

TEST(Police, HauteurSelonResolution) {
    IPeintre* piPeintre = piPeintreEnregistreur();
    ASSERT_NE(piPeintre, nullptr);
    // The painter's pixel height is the 96-dpi height times resolution / 96,
    // rounded half away from zero.
    struct { int nDPI; int nPixels; int nEcran; } const cas[] = {{96, 11, -11}, {120, 14, -14}, {144, 17, -17}};
    for (const auto& c : cas) {
        CContexte ctx(c.nDPI);
        CPolice p(&ctx);
        IPolice* pi = p.piConstruitIPolice(piPeintre);
        ASSERT_NE(pi, nullptr);
        EXPECT_DOUBLE_EQ(pi->dGetEchelleDPIIPolice(), c.nDPI / 96.0);
        CSize2D t;
        ASSERT_EQ(piPeintre->MesureTexte(pi, L"x", &t), PNT_OK);
        EXPECT_EQ(t.cy, c.nPixels) << c.nDPI;
        pi->Release();

        // Screen fonts: 96 dpi to the resolution and back.
        CLogFontEcran e;
        e.CopieFromCLogFont96(p.stGetLogFont(), c.nDPI);
        EXPECT_EQ(e.lfHeight, c.nEcran);
        e.lfHeight = -2 * c.nDPI / 8;  // 24 px at 96 dpi
        p.SetLogFontEcran(&e);
        EXPECT_EQ(p.nGetTaille96Dpi(), -24);
    }
    piPeintre->Release();
}

TEST(Police, MigrationDemiUnites) {
    CPolice p;
    CLogFont96 st = p.stGetLogFont();
    st.lfWidth = 7;
    p.SetLogFont(&st);
    p.SetUnitDemiKMDeserial(0);
    p.MigrePolice(MIGRE_VERS_DEMI);
    EXPECT_EQ(p.nGetTaille96Dpi(), -5);
    EXPECT_EQ(p.stGetLogFont().lfWidth, 3);
    EXPECT_EQ(p.nGetUnitDemiKMDeserial(), 1);
    p.MigrePolice(MIGRE_VERS_DEMI_2);  // already there
    EXPECT_EQ(p.nGetTaille96Dpi(), -5);
    p.MigrePolice(MIGRE_VERS_NORMAL);
    EXPECT_EQ(p.nGetTaille96Dpi(), -10);
    EXPECT_EQ(p.nGetUnitDemiKMDeserial(), 0);
    p.MigrePolice(EFlagMigre20(9));
    EXPECT_EQ(p.nGetTaille96Dpi(), -10);

    // Unset setting: half units when the context counts them at 192 dpi.
    CContexte demi(192, true), normal(192, false);
    CPolice q(&demi);
    EXPECT_TRUE(q.bUnitDemiKM());
    q.MigrePolice(MIGRE_VERS_NORMAL_2);
    EXPECT_EQ(q.nGetTaille96Dpi(), -22);
    CPolice r(&normal);
    r.MigrePolice(MIGRE_VERS_NORMAL_DEMI);  // unset counts as half units
    EXPECT_EQ(r.nGetTaille96Dpi(), -22);
    CPolice s;
    s.MigrePolice(MIGRE_DEPUIS_192);
    EXPECT_EQ(s.nGetTaille96Dpi(), -22);
    EXPECT_EQ(s.nGetResolutionPolice(), 192);
    EXPECT_TRUE(CPolice::sbUnitDemiKM(&demi));
    EXPECT_FALSE(CPolice::sbUnitDemiKM(&normal));
    EXPECT_FALSE(CPolice::sbUnitDemiKMSelonDpi(&demi, 96));
    EXPECT_FALSE(CPolice::sbUnitDemiKM(nullptr));
}

TEST(Police, EnregistrementEtMigration) {
    CPolice p;
    p.SetNomPolice(L"Verdana");
    p.SetTaille96Dpi(20);
    p.SetCouleur(CCouleur(0x123456));
    CKVBuffer b;
    b << p;
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CPolice q;
    EXPECT_EQ(q.DeserialisePoliceEtMigre(b, MIGRE_AUCUNE), 1);
    EXPECT_STREQ(q.GetNomPolice(), L"Verdana");
    EXPECT_EQ(q.nGetTaille96Dpi(), -20);
    EXPECT_EQ(q.clGetCouleur().nGetValeur(), 0x123456u);
    EXPECT_EQ(b.nGetOffset(), b.nGetSize());
    // With a flag: migrated, and the answer is 0.
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CPolice m;
    m.SetUnitDemiKMDeserial(1);
    EXPECT_EQ(m.DeserialisePoliceEtMigre(b, MIGRE_VERS_NORMAL), 0);
    EXPECT_EQ(m.nGetTaille96Dpi(), -40);

    // Cut short: unchanged, 10011, the reader at the data's end.
    for (size_t n : {size_t{0}, size_t{10}, b.nGetSize() - 2}) {
        CKVBuffer c;
        c.SetAll(b.pbyGetData(), n);
        c.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        CPolice x;
        CXError e(KLL_pstGetMyModuleInfo());
        EXPECT_EQ(x.DeserialisePoliceEtMigre(c, MIGRE_AUCUNE, &e), 0) << n;
        EXPECT_EQ(e.nGetUserErrorCode(), 10011u) << n;
        EXPECT_STREQ(x.GetNomPolice(), L"Tahoma");
        EXPECT_EQ(c.nGetOffset(), c.nGetSize());
    }

    // Records read one after the other, equal ones repeated (as a window's
    // controls repeat their fonts) and ones that differ by a letter or by
    // the colour alone: each gives its own font.
    struct Cas {
        const wchar_t* pszNom;
        uint32_t nCouleur;
    };
    const Cas tabCas[] = {{L"Verdana", 1}, {L"Verdana", 1}, {L"Verdano", 1}, {L"Verdana", 2}, {L"Verdana", 2}};
    CKVBuffer d;
    for (const Cas& c : tabCas) {
        CPolice e;
        e.SetNomPolice(c.pszNom);
        e.SetCouleur(CCouleur(c.nCouleur));
        d << e;
    }
    d.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    for (const Cas& c : tabCas) {
        CPolice e;
        EXPECT_TRUE(e.bDeserialisePoliceEtMigre(d, MIGRE_AUCUNE));
        EXPECT_STREQ(e.GetNomPolice(), c.pszNom);
        EXPECT_EQ(e.clGetCouleur().nGetValeur(), c.nCouleur);
    }
    EXPECT_EQ(d.nGetOffset(), d.nGetSize());

    // A marked face name cut by the end of the data is read in the older
    // form (32 bytes of 8-bit text); the same first bytes followed by the
    // rest of the name then read the name itself.
    CPolice l;
    l.SetNomPolice(L"ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    CKVBuffer w;
    w << l;
    ASSERT_GT(w.nGetSize(), 64u);
    CKVBuffer coupe;
    coupe.SetAll(w.pbyGetData(), 64);
    coupe.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CPolice a;
    EXPECT_TRUE(a.bDeserialisePoliceEtMigre(coupe, MIGRE_AUCUNE));
    EXPECT_STRNE(a.GetNomPolice(), L"ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    w.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CPolice entier;
    EXPECT_TRUE(entier.bDeserialisePoliceEtMigre(w, MIGRE_AUCUNE));
    EXPECT_STREQ(entier.GetNomPolice(), L"ABCDEFGHIJKLMNOPQRSTUVWXYZ");

    // The same record held packed: its first read unpacks it, the next one
    // reads the plain bytes.
    CKVBuffer z(CKVBuffer::eBUFFER_PACKMETHOD_ZLW, 0, 64);
    z.Set(w.pbyGetData(), w.nGetSize());
    void* pBloc = nullptr;
    size_t nBloc = 0;
    z.TakeCodedMemory(&pBloc, &nBloc);
    CKVBuffer code(CKVBuffer::eBUFFER_PACKMETHOD_ZLW, 0, 64);
    code.SetCodedSize(nBloc);
    std::memcpy(code.pbyGetData(), pBloc, nBloc);
    XMALLOC_Del_(pBloc);
    for (int i = 0; i < 2; ++i) {
        code.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        CPolice f;
        EXPECT_TRUE(f.bDeserialisePoliceEtMigre(code, MIGRE_AUCUNE)) << i;
        EXPECT_STREQ(f.GetNomPolice(), L"ABCDEFGHIJKLMNOPQRSTUVWXYZ") << i;
    }
}

TEST(Police, CopieEtPoliceAlternative) {
    CContexte c120(120), c144(144);
    CPolice p(&c120);
    p.SetNomPolice(L"Arial");
    p.SetCouleur(CCouleur(0xFF));
    p.SetZoom(150);
    p.ForceAlphabetEdition(204);
    ASSERT_NE(p.pclGetAlternative(), nullptr);
    EXPECT_EQ(p.pclGetAlternative()->nGetCharSet(), 204);
    EXPECT_EQ(p.nGetCharSet(), 0);

    const CPolice copie(p);
    EXPECT_EQ(copie.nGetResolutionPolice(), 96);
    EXPECT_EQ(copie.pclGetAlternative(), nullptr);
    EXPECT_EQ(copie.nGetZoom(), 150);
    EXPECT_STREQ(copie.GetNomPolice(), L"Arial");

    CPolice a(&c144);
    a = p;
    EXPECT_EQ(a.clGetCouleur().nGetValeur(), 0xFFu);
    EXPECT_EQ(a.nGetZoom(), 150);
    EXPECT_STREQ(a.GetNomPolice(), L"Arial");
    ASSERT_NE(a.pclGetAlternative(), nullptr);
    EXPECT_EQ(a.pclGetAlternative()->nGetCharSet(), 204);
    EXPECT_EQ(a.pclGetAlternative()->nGetResolutionPolice(), 144);  // its own context kept
    CPolice sans;
    sans = p;
    EXPECT_EQ(sans.nGetResolutionPolice(), 120);  // the source's context taken
    p.ForceAlphabetEdition(127);
    EXPECT_EQ(p.pclGetAlternative(), nullptr);
    // An attribute change drops the alternative font.
    a.SetGras(true);
    EXPECT_EQ(a.pclGetAlternative(), nullptr);
    // Custom fonts compare by number; others by their native handle (none here).
    EXPECT_TRUE(a.bMemeFonte(copie));
    a.SetPoliceCustom(3);
    EXPECT_FALSE(a.bMemeFonte(copie));

    // Zoom and forced character set of the cache record's conversion.
    STLOGFONTRES st;
    st.stLogFont = copie.stGetLogFont();
    st.stLogFont.lfHeight = 12;  // a cell height: -12 - 3 first
    tagLOGFONTW lf;
    CPolice::ms_byCharSetForce = 161;
    copie._ConvertFontDataVersLogFontWin32(st, &lf, 0);
    EXPECT_EQ(lf.lfHeight, -23);  // -15 x 150 / 100 = -22.5, half away from zero
    EXPECT_EQ(lf.lfCharSet, 161);
    st.stLogFont.lfCharSet = 2;
    copie._ConvertFontDataVersLogFontWin32(st, &lf, 0);
    EXPECT_EQ(lf.lfCharSet, 2);
    CPolice::ms_byCharSetForce = 127;

    // Resolution follows the context on DiscardCache.
    CPolice d;
    d.DiscardCache(&c144);
    EXPECT_EQ(d.nGetResolutionPolice(), 144);
    d.DiscardCache(nullptr);
    EXPECT_EQ(d.nGetResolutionPolice(), 96);
}

TEST(Police, CleDuCache) {
    STLOGFONTRES a, b;
    a.stLogFont = CPolice().stGetLogFont();
    b = a;
    CTHashTableFont t;
    EXPECT_TRUE(t.bCleEgales(&a, &b));
    EXPECT_EQ(t.dwVHashVal(&a), t.dwVHashVal(&b));
    // Worked in python3 over the 32 bytes (28 fixed, the face "A"):
    // h = 0; for i, c in enumerate(b): h = (h + c) ^ i; then + 1 + 2 + 3.
    CLogFont96 z;
    z.lfFaceName[0] = L'A';
    STLOGFONTRES k;
    k.stLogFont = z;
    k.nMot = 1, k.byCharSet = 2, k.nMot2 = 3;
    EXPECT_EQ(t.dwVHashVal(&k), 71u);
    b.byCharSet = 1;
    EXPECT_FALSE(t.bCleEgales(&a, &b));
    // Byte equality of a's face only: a longer face in b still counts.
    STLOGFONTRES c = a;
    std::wcscpy(c.stLogFont.lfFaceName, L"TahomaBold");
    EXPECT_TRUE(bSTLOGFONTEgaux(a, c));
    EXPECT_FALSE(bSTLOGFONTEgaux(c, a));
}

TEST(Police, PoliceVideDuPeintre) {
    // SetLogFont(null) takes the painter's empty font through an off-screen
    // painter of the service; a custom font is assigned that way too.
    ILibShop* piAvant = CInformationDLL::ms_piLibShop;
    CInformationDLL::ms_piLibShop = kvhost::LibShop();
    CPolice p;
    EXPECT_EQ(p.SetLogFont(nullptr), 1);
    EXPECT_STREQ(p.GetNomPolice(), L"");
    EXPECT_EQ(p.nGetTaille96Dpi(), -12);
    CPolice c;
    c.SetPoliceCustom(4);
    CPolice a;
    a = c;
    EXPECT_EQ(a.nGetTaille96Dpi(), -12);
    EXPECT_TRUE(a.bMemeFonte(c));
    CInformationDLL::ms_piLibShop = piAvant;
}

TEST(Police, CopieAvecFonteLogiqueCommeAffectationPuisFonte) {
    // A custom font (the menus') keeps its own description; a plain one with
    // an alternative font loses the alternative; a target with its own
    // context keeps it, one without takes the source's.
    ILibShop* piAvant = CInformationDLL::ms_piLibShop;
    CInformationDLL::ms_piLibShop = kvhost::LibShop();
    CContexte c120(120), c144(144);
    CPolice custom(&c120);
    custom.SetNomPolice(L"Tahoma");
    custom.SetTaille96Dpi(-17);
    custom.SetCouleur(CCouleur(0x123456));
    custom.SetPoliceCustom(4);
    CPolice alternative(&c120);
    alternative.SetNomPolice(L"Arial");
    alternative.SetZoom(150);
    alternative.ForceAlphabetEdition(204);
    ASSERT_NE(alternative.pclGetAlternative(), nullptr);
    for (const CPolice* pSource : {&custom, &alternative})
        for (IContextePolice* piCible : {static_cast<IContextePolice*>(nullptr), static_cast<IContextePolice*>(&c144)}) {
            SCOPED_TRACE(pSource->GetNomPolice());
            CPolice attendu(piCible), obtenu(piCible);
            attendu = *pSource;
            attendu.SetLogFont(&pSource->stGetLogFont());
            obtenu.CopieAvecFonteLogique(*pSource);
            EXPECT_EQ(std::memcmp(&obtenu.stGetLogFont(), &attendu.stGetLogFont(), sizeof(CLogFont96)), 0);
            EXPECT_STREQ(obtenu.GetNomPolice(), pSource->GetNomPolice());
            EXPECT_EQ(obtenu.clGetCouleur().nGetValeur(), attendu.clGetCouleur().nGetValeur());
            EXPECT_EQ(obtenu.nGetZoom(), attendu.nGetZoom());
            EXPECT_EQ(obtenu.nGetResolutionPolice(), attendu.nGetResolutionPolice());
            EXPECT_EQ(obtenu.piGetContextePolice(), attendu.piGetContextePolice());
            EXPECT_TRUE(obtenu.bMemeFonte(attendu));
            EXPECT_EQ(obtenu.pclGetAlternative(), nullptr);
        }
    // Onto itself: the alternative font goes, the rest stays.
    alternative.CopieAvecFonteLogique(alternative);
    EXPECT_EQ(alternative.pclGetAlternative(), nullptr);
    EXPECT_STREQ(alternative.GetNomPolice(), L"Arial");
    CInformationDLL::ms_piLibShop = piAvant;
}
