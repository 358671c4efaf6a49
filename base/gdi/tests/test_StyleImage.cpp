// The image style: its setters' bounds, the record written and read back,
// hand-made records of every older form, records cut short, copies with a
// shared rasterizer, the counted form, the interface by raw slot; and the
// image-loading parameters' markers and palette copy.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <vector>

#include "base/abi/IImagePNT.h"
#include "base/errors/XError.h"
#include "base/gdi/StyleImage.h"
#include "base/serial/KVBuffer.h"
#include "base/serial/SimpleBuffer.h"

namespace {

class CRasterizerCompte final : public IRasterizerImage {
public:
    uint32_t AddRef() override { return ++n; }
    uint32_t Release() override { return --n; }
    uint32_t n = 1;
};

// Little-endian words and doubles, as the record lays them out.
struct COctets {
    std::vector<uint8_t> v;
    COctets& operator<<(int32_t n) {
        const uint8_t* p = reinterpret_cast<const uint8_t*>(&n);
        v.insert(v.end(), p, p + 4);
        return *this;
    }
    COctets& operator<<(const COctets& o) {
        v.insert(v.end(), o.v.begin(), o.v.end());
        return *this;
    }
    COctets& operator<<(double d) {
        const uint8_t* p = reinterpret_cast<const uint8_t*>(&d);
        v.insert(v.end(), p, p + 8);
        return *this;
    }
};

// Mode, transparency, states 3 x 2, frame 4, rotation 90, centre (7, 8), both mirrors.
COctets Debut(int32_t nMode = 3, int32_t nTransparence = 2) {
    COctets o;
    o << nMode << nTransparence << 3 << 2 << 4 << 90 << 7 << 8 << 1 << 1;
    return o;
}

template <typename R, typename... A>
R Slot(IStyleImage* pi, int n, A... a) {
    using Fn = R (*)(IStyleImage*, A...);
    return (*reinterpret_cast<Fn**>(pi))[n](pi, a...);
}

TEST(StyleImage, DefautsEtBornes) {
    CStyleImageLocal s;
    EXPECT_EQ(s.eGetMode(), IMG_MODE_NORMAL);
    EXPECT_EQ(s.eGetModeTransparence(), IMG_TRANSPARENCE_MAGENTA);
    EXPECT_EQ(s.clGetCouleurTransparence().nGetValeur(), 0xFF00FFu);
    EXPECT_EQ(s.dwGetDureeImage(), 10u);
    EXPECT_TRUE(s.bAnimationCyclique());
    EXPECT_EQ(s.nGetOpacite(), 255);
    s.SetModeTransparence(static_cast<eIMG_TRANSPARENCE>(7));
    EXPECT_EQ(s.eGetModeTransparence(), IMG_TRANSPARENCE_MAGENTA);

    s.nSetCurrentImage(3);
    s.SetNbImageEtat(0, 70000);
    EXPECT_EQ(s.nGetNbEtatX(), 1);
    EXPECT_EQ(s.nGetNbEtatY(), 65535);
    EXPECT_EQ(s.nGetCurrentImage(), 0);
    // 1-based in, previous 1-based out; 0 stores image 0.
    EXPECT_EQ(s.nSetCurrentImage(5), 1);
    EXPECT_EQ(s.nGetCurrentImage(), 4);
    EXPECT_EQ(s.nSetCurrentImage(0), 5);
    EXPECT_EQ(s.nGetCurrentImage(), 0);

    // Grid 3 x 2: image k sits at column k % 3, row k / 3, the row bounded.
    s.SetNbImageEtat(3, 2);
    const struct { int nImage, x, y; } grille[] = {{1, 0, 0}, {5, 1, 1}, {6, 2, 1}, {11, 1, 1}};
    for (const auto& g : grille) {
        s.nSetCurrentImage(g.nImage);
        EXPECT_EQ(s.nGetCurrentImageX(), g.x) << g.nImage;
        EXPECT_EQ(s.nGetCurrentImageY(), g.y) << g.nImage;
    }

    // -1 and transparent are refused and reported; the unset colour is refused silently.
    const struct { unsigned c; bool bRetour; unsigned cApres; } couleurs[] = {
        {0x123456, false, 0x123456}, {0xFFFFFFFFu, true, 0x123456},
        {0xFF000000u, true, 0x123456}, {COULEUR_INDEFINIE, false, 0x123456}};
    for (const auto& c : couleurs) {
        EXPECT_EQ(s.SetCouleurTransparence(CCouleur(c.c)), c.bRetour) << std::hex << c.c;
        EXPECT_EQ(s.clGetCouleurTransparence().nGetValeur(), c.cApres);
    }

    const struct { int32_t nMode; bool b; } redessin[] = {
        {1, false}, {0x200001, true}, {4, false}, {3, true}, {6, true}, {0x200004, true}};
    for (const auto& r : redessin) {
        s.SetMode(static_cast<eIMG_MODE>(r.nMode));
        EXPECT_EQ(s.bRedrawAllOnResize(), r.b) << std::hex << r.nMode;
    }

    s.SetEchellePerso(1, 1);
    EXPECT_FALSE(s.bEchellePerso());
    s.SetEchellePerso(2, 1);
    EXPECT_TRUE(s.bEchellePerso());
}

TEST(StyleImage, EnregistrementRelu) {
    CStyleImageLocal s;
    s.SetMode(IMG_MODE_MOSAIQUE);
    s.SetModeTransparence(IMG_TRANSPARENCE_PIXEL_HG);
    s.SetNbImageEtat(4, 3);
    s.SetEpaisseurCadreImage(2);
    s.SetRotation(45);
    s.SetCentreRotation({5, 6});
    s.SetFlipHorizontal(true);
    s.SetCouleurTransparence(CCouleur(0x00FF00));
    s.SetEchellePerso(1.5, 0.25);
    s.SetNbRepetition(3, 7);
    s.SetDureeImage(40);
    s.SetAnimationCyclique(false);
    s.SetInverseSensAnimation(true);
    CKVBuffer b;
    b << s;
    ASSERT_EQ(b.nGetSize(), 88u);
    uint32_t dwVersion = 0;
    std::memcpy(&dwVersion, b.pbyGetData(), 4);
    EXPECT_EQ(dwVersion, 12u);

    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CStyleImageLocal r;
    b >> r;
    EXPECT_EQ(b.nGetOffset(), 88u);
    EXPECT_EQ(r.eGetMode(), IMG_MODE_MOSAIQUE);
    EXPECT_EQ(r.eGetModeTransparence(), IMG_TRANSPARENCE_PIXEL_HG);
    EXPECT_EQ(r.nGetNbEtatX(), 4);
    EXPECT_EQ(r.nGetNbEtatY(), 3);
    EXPECT_EQ(r.nGetEpaisseurCadreImage(), 2);
    EXPECT_EQ(r.nGetRotation(), 45);
    EXPECT_EQ(r.GetCentreRotation().x, 5);
    EXPECT_EQ(r.GetCentreRotation().y, 6);
    EXPECT_TRUE(r.bGetFlipHorizontal());
    EXPECT_FALSE(r.bGetFlipVertical());
    EXPECT_EQ(r.clGetCouleurTransparence().nGetValeur(), 0x00FF00u);
    double x = 0, y = 0;
    r.GetEchellePerso(&x, &y);
    EXPECT_EQ(x, 1.5);
    EXPECT_EQ(y, 0.25);
    EXPECT_TRUE(r.bEchellePerso());
    EXPECT_EQ(r.nGetNbRepetitionX(), 3);
    EXPECT_EQ(r.nGetNbRepetitionY(), 7);
    EXPECT_EQ(r.dwGetDureeImage(), 40u);
    EXPECT_FALSE(r.bAnimationCyclique());
    EXPECT_TRUE(r.bInverseSensAnimation());
    EXPECT_TRUE(r == s);

    // Through a simple buffer.
    CSimpleBuffer sb;
    s.Serialise(sb);
    CStyleImageLocal r2;
    r2.Deserialise(sb);
    EXPECT_TRUE(r2 == s);
}

TEST(StyleImage, FormesAnciennes) {
    struct Cas {
        const char* pszNom;
        COctets o;
        int32_t nMode, nTransparence;
        unsigned nCouleur;
        double dEchelleX;
        int nRepetitionX, nRepetitionY;
        bool bEchellePerso;
        size_t nLu;
    };
    COctets v10 = COctets() << 10 << Debut() << 0x0000FF;
    COctets v11 = v10;
    std::memcpy(v11.v.data(), "\x0b\0\0\0", 4);
    v11 << 0 << 2.0 << 1.0 << 5;
    COctets v12 = v11;
    std::memcpy(v12.v.data(), "\x0c\0\0\0", 4);
    v12 << 6 << 20 << 0 << 1;
    // Mode 0 and transparency 0 become 1; low 16 bits 255 too.
    COctets v12zero = COctets() << 12 << Debut(0, 0);
    v12zero << 0 << 0 << 1.0 << 1.0 << 0 << 0 << 10 << 1 << 0;
    COctets v12ff = COctets() << 12 << Debut(0x100FF);
    v12ff << 0 << 0 << 1.0 << 1.0 << 0 << 0 << 10 << 1 << 0;
    const Cas cas[] = {
        // A first word of 5 is no version: the mode of a 40-byte record.
        {"no version", Debut(5), 5, 2, 0xFF00FF, 1.0, 0, 0, false, 40},
        {"version 10", v10, 3, 2, 0x0000FF, 1.0, 0, 0, false, 48},
        {"version 11", v11, 3, 2, 0x0000FF, 2.0, 5, 0, true, 72},
        {"version 12", v12, 3, 2, 0x0000FF, 2.0, 5, 6, true, 88},
        {"mode and transparency 0", v12zero, 1, 1, 0, 1.0, 0, 0, false, 88},
        {"mode 0x100FF", v12ff, 1, 2, 0, 1.0, 0, 0, false, 88},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.pszNom);
        CKVBuffer b;
        b.SetAll(c.o.v.data(), c.o.v.size());
        b.Seek(0, CKVBuffer::eBUFFER_SEEK_FIN);
        b << int32_t(0x5A5A5A5A);  // what follows the record stays unread
        b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        CStyleImageLocal s;
        b >> s;
        EXPECT_EQ(b.nGetOffset(), c.nLu);
        EXPECT_EQ(s.eGetMode(), c.nMode);
        EXPECT_EQ(s.eGetModeTransparence(), c.nTransparence);
        EXPECT_EQ(s.nGetNbEtatX(), 3);
        EXPECT_EQ(s.nGetRotation(), 90);
        EXPECT_TRUE(s.bGetFlipVertical());
        EXPECT_EQ(s.clGetCouleurTransparence().nGetValeur(), c.nCouleur);
        double x = 0;
        s.GetEchellePerso(&x, nullptr);
        EXPECT_EQ(x, c.dEchelleX);
        EXPECT_EQ(s.nGetNbRepetitionX(), c.nRepetitionX);
        EXPECT_EQ(s.nGetNbRepetitionY(), c.nRepetitionY);
        EXPECT_EQ(s.bEchellePerso(), c.bEchellePerso);
    }
}

TEST(StyleImage, EnregistrementCourtOuHorsBornes) {
    CStyleImageLocal modele;
    modele.SetMode(IMG_MODE_ETIRE);
    CKVBuffer ecrit;
    ecrit << modele;
    std::vector<uint8_t> complet(ecrit.pbyGetData(), ecrit.pbyGetData() + ecrit.nGetSize());
    // Cut at every length: the version, the 40-byte form, inside the 84 bytes.
    for (size_t n : {0, 2, 3, 39, 4 + 83}) {
        SCOPED_TRACE(n);
        CKVBuffer b;
        b.SetAll(complet.data(), n);
        CStyleImageLocal s;
        s.SetRotation(33);
        // The module's error 10011; its code is checked where the module
        // defines it (gui/draw's tests).
        EXPECT_THROW(b >> s, CXError);
        EXPECT_EQ(b.nGetOffset(), b.nGetSize());
        EXPECT_EQ(s.nGetRotation(), 33);
        EXPECT_EQ(s.eGetMode(), IMG_MODE_NORMAL);
    }
    // State counts from outside data are bounded: the painter divides by them.
    COctets o = Debut();
    std::memset(o.v.data() + 8, 0, 8);
    CKVBuffer b;
    b.SetAll(o.v.data(), o.v.size());
    CStyleImageLocal s;
    b >> s;
    EXPECT_EQ(s.nGetNbEtatX(), 1);
    EXPECT_EQ(s.nGetNbEtatY(), 1);
}

TEST(StyleImage, CopiesEtRasterizer) {
    CRasterizerCompte r;
    std::optional<CStyleImageLocal> a;
    a.emplace();
    CStyleImageLocal* pa = &*a;
    pa->SetCentreRotation({3, 4});
    pa->SetRasterizer(&r);
    pa->SetOptionExec(9);
    pa->SetOpacite(100);
    pa->SetEchellePerso(2, 2);
    pa->nSetCurrentImage(3);
    EXPECT_EQ(r.n, 2u);
    {
        // Copy construction: the centre back to 0, the rasterizer shared.
        CStyleImageLocal b(*pa);
        EXPECT_EQ(b.GetCentreRotation().x, 0);
        EXPECT_EQ(b.piGetRasterizer(), &r);
        EXPECT_EQ(r.n, 3u);
        EXPECT_EQ(b.dwGetOptionExec(), 9u);
        // Assignment drops the old rasterizer reference.
        b = CStyleImageLocal();
        EXPECT_EQ(b.piGetRasterizer(), nullptr);
        EXPECT_EQ(r.n, 2u);
        // Copie: the current image and the rasterizer, not the option nor the opacity.
        b.Copie(*pa);
        EXPECT_EQ(b.nGetCurrentImage(), 2);
        EXPECT_EQ(b.piGetRasterizer(), &r);
        EXPECT_EQ(b.dwGetOptionExec(), 0u);
        EXPECT_EQ(b.nGetOpacite(), 255);
        EXPECT_FALSE(b.bEchellePerso());
        EXPECT_FALSE(b == *pa);  // the opacities differ
        b.SetOpacite(100);
        EXPECT_TRUE(b == *pa);
        // CopyFrom: neither the current image nor the rasterizer.
        CStyleImageLocal c;
        c.CopyFrom(pa);
        EXPECT_EQ(c.nGetCurrentImage(), 0);
        EXPECT_EQ(c.piGetRasterizer(), nullptr);
        EXPECT_EQ(c.GetCentreRotation().x, 3);
    }
    EXPECT_EQ(r.n, 2u);
    a.reset();
    EXPECT_EQ(r.n, 1u);
}

TEST(StyleImage, FormeCompteeEtSlots) {
    auto* p = new CStyleImageNew;
    IStyleImage* pi = p;
    EXPECT_EQ(Slot<uint32_t>(pi, 1), 2u);  // AddRef
    Slot<void>(pi, 4, IMG_MODE_ETIRE);     // SetMode
    EXPECT_EQ(Slot<eIMG_MODE>(pi, 5), IMG_MODE_ETIRE);
    EXPECT_EQ(Slot<int>(pi, 13, 4), 1);  // nSetCurrentImage
    EXPECT_EQ(Slot<int>(pi, 14), 3);
    EXPECT_TRUE(Slot<bool>(pi, 23));  // bRedrawAllOnResize
    EXPECT_EQ(Slot<CStyleImage*>(pi, 3), p);
    EXPECT_EQ(Slot<int>(pi, 2), 1);  // Release
    EXPECT_EQ(Slot<int>(pi, 41), 0);  // nRelease: deleted (ASan checks)

    // A copy of a counted style held twice is a new object with the
    // caller's one reference: its release frees it (ASan checks), the
    // source keeps its two. An assignment copies the style, not the count.
    auto* pSource = new CStyleImageNew;
    pSource->AddRef();
    pSource->SetMode(IMG_MODE_MOSAIQUE);
    auto* pCopie = new CStyleImageNew(*pSource);
    EXPECT_EQ(pCopie->dwGetRefCount(), 1u);
    EXPECT_EQ(pCopie->eGetMode(), IMG_MODE_MOSAIQUE);
    pCopie->SetMode(IMG_MODE_ETIRE);
    *pSource = *pCopie;
    EXPECT_EQ(pSource->eGetMode(), IMG_MODE_ETIRE);
    EXPECT_EQ(pSource->dwGetRefCount(), 2u);
    EXPECT_EQ(pCopie->nRelease(), 0);
    EXPECT_EQ(pSource->nRelease(), 1);
    EXPECT_EQ(pSource->nRelease(), 0);

    // The plain style is not counted.
    CStyleImageLocal s;
    EXPECT_EQ(Slot<uint32_t>(static_cast<IStyleImage*>(&s), 1), 0u);
    EXPECT_EQ(Slot<int>(static_cast<IStyleImage*>(&s), 41), 0);
}

TEST(ParametrageImage, MarqueursEtPalette) {
    CParametrageImage st;
    EXPECT_EQ(st.nTaille, 72);
    EXPECT_EQ(st.nModeTransparence, 2);
    st.SetCouleurFond(0x123456);
    const uint32_t pal[] = {0x00FF0000, 0x0000FF00};
    st.SetPalette(pal, 2);
    CParametrageImage copie(st);
    EXPECT_EQ(copie.crGetCouleurFond(), 0x123456u);
    ASSERT_NE(copie.pstGetPalette(), nullptr);
    EXPECT_NE(copie.pstGetPalette(), st.pstGetPalette());
    EXPECT_EQ(copie.pstGetPalette()[1], 0x0000FF00u);
    EXPECT_EQ(copie.nNbCouleurPalette, 2);

    // Below a marker the field is absent: not read, not written, not copied.
    CParametrageImage court;
    court.nTaille = 36;
    court.SetCouleurFond(0x777777);
    EXPECT_EQ(court.crGetCouleurFond(), 0xFBADC0DEu);
    court.nTaille = 56;
    court.SetPalette(pal, 2);
    EXPECT_EQ(court.pstGetPalette(), nullptr);
    CParametrageImage cible;
    cible = court;
    EXPECT_EQ(cible.pPalette, nullptr);
    // A count without entries frees the old copy and keeps the count.
    st.SetPalette(nullptr, 5);
    EXPECT_EQ(st.pPalette, nullptr);
    EXPECT_EQ(st.nNbCouleurPalette, 5);
}

}  // namespace
