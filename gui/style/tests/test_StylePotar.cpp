// The slider's, the knob's and the ruler's style records: written and read
// back, an older slider record without its frames, the knob in linear form
// writing exactly a slider's record, the ruler skipping a newer writer's
// words, records cut at every byte; the knob style's aggregate by slot.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "gui/style/StylePotar.h"
#include "gui/style/tests/EnregistrementStyleEssai.h"

namespace essai_style_potar {

using kvessai_style::Ecrit;
using kvessai_style::Fichier;
using kvessai_style::Lit;
using kvessai_style::Octets;
using kvessai_style::STLu;

uint32_t C(CCouleur cl) { return cl.nGetValeur(); }

// The offset of the slider's version word in its record: the base and the two image styles.
size_t nPositionVersion(const CStylePotar& s) {
    CKVBuffer b;
    b << static_cast<const CStyle&>(s);
    b << static_cast<const CStyleImage&>(const_cast<CStylePotar&>(s).clGetStyleImageFond());
    b << static_cast<const CStyleImage&>(const_cast<CStylePotar&>(s).clGetStyleImageCurseur());
    return b.nGetSize();
}

void Mot(Octets& v, size_t n, uint32_t w) { std::memcpy(v.data() + n, &w, 4); }

TEST(StylePotar, Defauts) {
    CStylePotar s;
    EXPECT_FALSE(s.clGetCadreLibelle().bGetPresenceLibelle());
    EXPECT_EQ(C(s.clGetCouleurGrad()), C(CCouleur::Noir));
    EXPECT_EQ(s.clGetCadreSupport().eGetStyle(), CADRE_FOND);
    EXPECT_EQ(s.clGetCurseur().eGetStyle(), CADRE_3D_RELIEF);
    EXPECT_TRUE(s.clGetCurseur().bAUneImage());
    EXPECT_EQ(s.clGetCurseur().clGetStyleImage().eGetModeTransparence(), 2);
    CStylePotarRot r;
    EXPECT_EQ(r.nGetTailleBord(), 4);
    EXPECT_TRUE(r.bGetCreuxAutour());
    EXPECT_FALSE(r.bGetGrabLie());
    CStyleReglette g;
    EXPECT_EQ(g.m_nType, 3u);
    EXPECT_EQ(C(g.m_clCouleur), C(CCouleur::Automatique));
    EXPECT_EQ(g.m_nParam2, 80u);
}

TEST(StylePotar, AllerRetour) {
    CStylePotar s;
    s.SetName(L"STY_Potar");
    s.SetCouleurGrad(CCouleur(0x123456));
    s.clGetCadreSupport().SetStyle(CADRE_3D_ENFONCE);
    s.clGetCurseur().SetCouleurFond(CCouleur(0x654321));
    s.clGetStyleImageCurseur().SetNbImageEtat(2, 1);
    const Octets v = Ecrit(s);
    CStylePotar t;
    const STLu r = Lit(v, t);
    EXPECT_EQ(r.nErreur, 0u);
    EXPECT_EQ(r.nReste, 0u);
    EXPECT_EQ(C(t.clGetCouleurGrad()), 0x123456u);
    EXPECT_EQ(t.clGetCadreSupport().eGetStyle(), CADRE_3D_ENFONCE);
    // The thumb takes the thumb image style.
    EXPECT_EQ(t.clGetCurseur().clGetStyleImage().nGetNbEtatX(), 2);
    EXPECT_EQ(Ecrit(t), v);
}

// A version-1 record stops after the colour: the frames keep their
// defaults and the thumb still takes the thumb image style.
TEST(StylePotar, Version1SansCadres) {
    CStylePotar s;
    s.clGetStyleImageCurseur().SetNbImageEtat(2, 1);
    s.clGetCadreSupport().SetStyle(CADRE_LIGNE);
    Octets v = Ecrit(s);
    const size_t n = nPositionVersion(s);
    Mot(v, n, 1);
    v.resize(n + 8);
    CStylePotar t;
    const STLu r = Lit(v, t);
    EXPECT_EQ(r.nErreur, 0u);
    EXPECT_EQ(r.nReste, 0u);
    EXPECT_EQ(t.clGetCadreSupport().eGetStyle(), CADRE_FOND);
    EXPECT_EQ(t.clGetCurseur().clGetStyleImage().nGetNbEtatX(), 2);
}

TEST(StylePotar, BoutonRotatifEtFormeLineaire) {
    CStylePotarRot s;
    s.SetTailleBord(9);
    s.SetCreuxAutour(false);
    s.SetGradLie(true);
    const Octets v = Ecrit(s);
    CStylePotarRot t;
    EXPECT_EQ(Lit(v, t).nReste, 0u);
    EXPECT_EQ(t.nGetTailleBord(), 9);
    EXPECT_FALSE(t.bGetCreuxAutour());
    EXPECT_TRUE(t.bGetGrabLie());
    // In linear form: exactly a slider's record, read back reading nothing more.
    s.SetFormeLineaire(true);
    const Octets vLin = Ecrit(s);
    CStylePotar p;
    EXPECT_EQ(vLin, Ecrit(CStylePotar()));
    EXPECT_EQ(vLin.size() + 16, v.size());
    EXPECT_EQ(Lit(vLin, p).nReste, 0u);
    CStylePotarRot u;
    u.SetFormeLineaire(true);
    EXPECT_EQ(Lit(vLin, u).nReste, 0u);
    EXPECT_EQ(u.nGetTailleBord(), 4);
}

// The fixture writer's records: read field by field, written back byte for byte.
TEST(StylePotar, EnregistrementsDuGenerateur) {
    const Octets v2 = Fichier("potar2");
    ASSERT_FALSE(v2.empty());
    CStylePotar s;
    STLu r = Lit(v2, s);
    EXPECT_EQ(r.nErreur, 0u);
    EXPECT_EQ(r.nReste, 0u);
    EXPECT_EQ(C(s.clGetCouleurGrad()), 0x123456u);
    EXPECT_EQ(s.clGetCadreSupport().eGetStyle(), CADRE_LIGNE);
    EXPECT_EQ(s.clGetCurseur().eGetStyle(), CADRE_LIGNE);
    EXPECT_EQ(s.clGetStyleImageFond().nGetNbEtatX(), 2);
    EXPECT_EQ(s.clGetStyleImageCurseur().nGetNbEtatY(), 3);
    EXPECT_EQ(s.clGetCurseur().clGetStyleImage().nGetNbEtatY(), 3);
    EXPECT_EQ(Ecrit(s), v2);

    CStylePotar s1;
    r = Lit(Fichier("potar1"), s1);
    EXPECT_EQ(r.nErreur, 0u);
    EXPECT_EQ(r.nReste, 0u);
    EXPECT_EQ(s1.clGetCadreSupport().eGetStyle(), CADRE_FOND);
    EXPECT_EQ(s1.clGetCurseur().eGetStyle(), CADRE_3D_RELIEF);
    EXPECT_EQ(s1.clGetCurseur().clGetStyleImage().nGetNbEtatY(), 3);

    const Octets vRot = Fichier("potar_rot");
    CStylePotarRot t;
    r = Lit(vRot, t);
    EXPECT_EQ(r.nReste, 0u);
    EXPECT_EQ(t.nGetTailleBord(), 9);
    EXPECT_FALSE(t.bGetCreuxAutour());
    EXPECT_TRUE(t.bGetGrabLie());
    EXPECT_EQ(Ecrit(t), vRot);
    // The linear form is exactly the slider's record.
    const Octets vLin = Fichier("potar_rot_lineaire");
    EXPECT_EQ(vLin, v2);
    CStylePotarRot u;
    u.SetFormeLineaire(true);
    EXPECT_EQ(Lit(vLin, u).nReste, 0u);
}

TEST(StyleReglette, EnregistrementsDuGenerateur) {
    struct Cas {
        const char* psz;
        unsigned nErreur;
    };
    for (const Cas& c : {Cas{"reglette", 0}, Cas{"reglette_recente", 0}, Cas{"reglette_depasse", 10011}}) {
        SCOPED_TRACE(c.psz);
        const Octets v = Fichier(c.psz);
        ASSERT_FALSE(v.empty());
        CKVBuffer b;
        b.SetAll(v.data(), v.size());
        CStyleReglette g;
        unsigned n = 0;
        try {
            g.Deserialise(b);
        } catch (const CXError& e) {
            n = e.nGetUserErrorCode();
        }
        EXPECT_EQ(n, c.nErreur);
        EXPECT_EQ(b.nGetRemaining(), 0u);
        if (!n) {
            EXPECT_EQ(g.m_nType, 5u);
            EXPECT_EQ(C(g.m_clCouleur), 0x102030u);
            EXPECT_EQ(g.m_nParam2, 90u);
        }
    }
}

// Cut at every byte: 10011, the reader at the end, never a crash.
TEST(StylePotar, Tronque) {
    CStylePotarRot s;
    const Octets v = Ecrit(s);
    for (size_t n = 0; n < v.size(); ++n) {
        CStylePotarRot t;
        const STLu r = Lit(Octets(v.begin(), v.begin() + static_cast<long>(n)), t);
        EXPECT_NE(r.nErreur, 0u) << n;
    }
}

// The knob style with its aggregate in reach.
class CStylePotarRotEssai : public CStylePotarRot {
public:
    using CStylePotarRot::pGetAgregat;
};

TEST(StylePotar, AgregatParSlots) {
    CStylePotarRotEssai s;
    s.CreateAgregat();
    auto* pi = static_cast<IStylePotarRot*>(s.pGetAgregat());
    ASSERT_NE(pi, nullptr);
    void** vt = *reinterpret_cast<void***>(pi);
    reinterpret_cast<void (*)(IStylePotarRot*, int)>(vt[25])(pi, 12);
    EXPECT_EQ(reinterpret_cast<int (*)(IStylePotarRot*)>(vt[28])(pi), 12);
    reinterpret_cast<void (*)(IStylePotarRot*, int)>(vt[26])(pi, 0);
    EXPECT_EQ(reinterpret_cast<int (*)(IStylePotarRot*)>(vt[29])(pi), 0);
    reinterpret_cast<void (*)(IStylePotarRot*, int)>(vt[27])(pi, 1);
    EXPECT_EQ(reinterpret_cast<int (*)(IStylePotarRot*)>(vt[30])(pi), 1);
    reinterpret_cast<void (*)(IStylePotarRot*, CCouleur)>(vt[22])(pi, CCouleur(0xABCDEF));
    EXPECT_EQ(C(reinterpret_cast<CCouleur (*)(IStylePotarRot*)>(vt[21])(pi)), 0xABCDEFu);
    EXPECT_EQ(reinterpret_cast<CStyle* (*)(IStylePotarRot*)>(vt[3])(pi), &s);
}

// The ruler: written and read back; a newer writer's extra words skipped
// through the tail size; an overrun or a cut record gives 10011.
TEST(StyleReglette, Enregistrement) {
    CStyleReglette g;
    g.m_nType = 5;
    g.m_clCouleur = CCouleur(0x102030);
    g.m_nParam1 = 7;
    g.m_nParam2 = 90;
    CKVBuffer b;
    g.Serialise(b);
    Octets v(b.pbyGetData(), b.pbyGetData() + b.nGetSize());
    ASSERT_EQ(v.size(), 24u);
    struct Cas {
        const char* psz;
        Octets v;
        unsigned nErreur;
        size_t nReste;
    };
    Octets vPlus = v;
    for (uint8_t o : {1, 2, 3, 4, 9}) vPlus.push_back(o);
    Mot(vPlus, 4, 25);
    vPlus.push_back(0xEE);  // after the record: not consumed
    Octets vCourt = v;
    Mot(vCourt, 4, 12);
    const Cas cas[] = {
        {"plain", v, 0, 0},
        {"newer", vPlus, 0, 1},
        {"overrun", vCourt, 10011, 0},
        {"cut", Octets(v.begin(), v.begin() + 15), 10011, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.psz);
        CKVBuffer l;
        l.SetAll(c.v.data(), c.v.size());
        CStyleReglette h;
        unsigned nErreur = 0;
        try {
            h.Deserialise(l);
        } catch (const CXError& e) {
            nErreur = e.nGetUserErrorCode();
        }
        EXPECT_EQ(nErreur, c.nErreur);
        EXPECT_EQ(l.nGetRemaining(), c.nReste);
        if (!c.nErreur) {
            EXPECT_EQ(h.m_nType, 5u);
            EXPECT_EQ(C(h.m_clCouleur), 0x102030u);
            EXPECT_EQ(h.m_nParam2, 90u);
        }
    }
}

}  // namespace essai_style_potar
