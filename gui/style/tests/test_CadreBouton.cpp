// Button frames: the looks a new frame gives its four states, style 17 by
// state, the pressed caption's zone, invalid states, copies for a template,
// the record written and read back in both numberings (four states, and the
// seven older ones whose state 3 is state 0's), the aggregate by raw slot,
// and drawing on the painter stand-in's recording back end.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/abi/IPeintre.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/serial/KVBuffer.h"
#include "gui/draw/FondDegrade.h"
#include "gui/draw/InfoDessin.h"
#include "gui/draw/Police.h"
#include "gui/draw/tests/FixturePeintreEssai.h"
#include "gui/habillage/Cadre.h"
#include "gui/habillage/Libelle.h"
#include "gui/style/CadreBouton.h"
#include "gui/style/InfoPosLibreBtn.h"
#include "gui/style/Style.h"
#include "host/services/HostServices.h"

// Named, not anonymous: the area's tests are compiled in unity batches.
namespace essai_cadre_bouton {

TEST(CadreBouton, EtatsEtNumerotationAncienne) {
    for (int e = -1; e <= 4; ++e) EXPECT_EQ(bBoutonEtatEstvalide(e), e >= 0 && e <= 3) << e;
    struct Cas {
        int nAncien;
        bool b;
        BOUTON_ETAT e;
    } const acas[] = {{0, true, BOUTON_NORMAL}, {1, false, BOUTON_NORMAL}, {2, true, BOUTON_SURVOL},
                      {3, false, BOUTON_NORMAL}, {4, true, BOUTON_ENFONCE}, {5, false, BOUTON_DEFAUT},
                      {6, false, BOUTON_NORMAL}, {-1, false, BOUTON_NORMAL}};
    for (const Cas& c : acas) {
        BOUTON_ETAT e = static_cast<BOUTON_ETAT>(9);
        EXPECT_EQ(bEtat20Vers21(c.nAncien, &e), c.b) << c.nAncien;
        EXPECT_EQ(e, c.e) << c.nAncien;
    }
}

TEST(CadreBouton, NeufEtStyle17) {
    CCadreBouton b;
    const int aeNeuf[] = {6, 6, 4, 6};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(b.clGetCadreEtat(i).eGetStyle(), aeNeuf[i]);
        EXPECT_EQ(b.clGetCadreEtat(i).nGetEpaisseur(), 1);
        EXPECT_TRUE(b.clGetCadreEtat(i).bArrondiAvecAntiAlias());
        const CLibelle* p = b.pclGetLibelleConst(i);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->eGetHAlign(), HALIGN_CENTRE);
        EXPECT_EQ(p->eGetVAlign(), VALIGN_CENTRE);
        EXPECT_TRUE(p->bGetGereEtCommercial());
        EXPECT_TRUE(p->bGetBloqueAlignDroite());
    }

    // Only the pressed state looks sunken: only its caption moves.
    b.SetZoneLibelle(tagRECT{10, 20, 110, 40});
    for (int i = 0; i < 4; ++i) {
        const tagRECT& r = b.pclGetLibelle(i)->rGetZone();
        const int d = i == BOUTON_ENFONCE ? 1 : 0;
        EXPECT_TRUE(r.left == 10 + d && r.top == 20 + d && r.right == 110 + d && r.bottom == 40 + d)
            << i << ": " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    }

    // Style 17: hovered 22, pressed 21, default look 17; any other style everywhere.
    b.SetStyle(CADRE_SURVOL);
    const int ae17[] = {17, 22, 21, 17};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(b.clGetCadreEtat(i).eGetStyle(), ae17[i]) << i;
    b.SetStyle(CADRE_3D_RELIEF);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(b.clGetCadreEtat(i).eGetStyle(), CADRE_3D_RELIEF) << i;

    // Every frame and caption takes the settings; the rounding radius is doubled.
    b.SetRayonArrondi(3, 5);
    b.SetCouleur(CCouleur(0x0000FF), CCouleur(0x00FF00));
    b.SetCouleurLibelle(CCouleur(0x123456));
    b.SetMultiligne(true);
    b.SetEllipse(0x8000);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(b.clGetCadreEtat(i).nGetLargeurDiametreArrondi(), 6);
        EXPECT_EQ(b.clGetCadreEtat(i).nGetHauteurDiametreArrondi(), 10);
        CCouleur a, f;
        b.clGetCadreEtat(i).GetCouleurs(&a, &f, nullptr);
        EXPECT_EQ(a.nGetValeur(), 0x0000FFu);
        EXPECT_EQ(f.nGetValeur(), 0x00FF00u);
        EXPECT_EQ(b.clGetCoulLibelle(i).nGetValeur(), 0x123456u);
        EXPECT_EQ(b.pclGetLibelle(i)->dwGetModeEllipse(), 0x8000u);
    }
    EXPECT_TRUE(b.bGetMultiligne());
    // Only a frame with a gradient derives its colours from the base.
    b.clGetCadreEtat(1).SetFondDegrade(1);
    b.SetTouteCouleurSurBaseSiDegrade(CCouleur(0x9BDAE1));
    ASSERT_NE(b.clGetCadreEtat(1).pclGetFondDegrade(), nullptr);
    EXPECT_EQ(b.clGetCadreEtat(1).pclGetFondDegrade()->clGetCouleurDebut().nGetValeur(), 0x9BDAE1u);
    EXPECT_EQ(b.clGetCadreEtat(0).pclGetFondDegrade(), nullptr);

    // Invalid states: no caption, no interface, black text; the frame asked is state 0's.
    for (int e : {-1, 4, 100}) {
        EXPECT_EQ(b.pclGetLibelle(e), nullptr);
        EXPECT_EQ(b.pclGetLibelleConst(e), nullptr);
        EXPECT_EQ(b.piGetCadreEtat(e), nullptr);
        EXPECT_EQ(b.piGetLibelleEtat(e), nullptr);
        EXPECT_EQ(b.clGetCoulLibelle(e).nGetValeur(), CCouleur::Noir.nGetValeur());
        EXPECT_EQ(&b.clGetCadreEtat(e), &b.clGetCadreEtat(0));
    }
}

TEST(CadreBouton, CopiePourGabaritEtPositionsLibres) {
    // A template's look over frames whose styles differ: only the colours.
    CCadreBouton a, b;
    b.SetStyle(CADRE_SURVOL);
    b.SetCouleurFond(CCouleur(0x010203));
    b.SetCouleur(CCouleur(0x0A0B0C), CCouleur(0x0D0E0F));
    b.SetAlign(VALIGN_HAUT, HALIGN_DROITE);
    a.CopyFromPourGabarit(b, nullptr, 8);
    const int aeAvant[] = {6, 6, 4, 6};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(a.clGetCadreEtat(i).eGetStyle(), aeAvant[i]) << i;
        CCouleur c1, c2, c3;
        a.clGetCadreEtat(i).GetCouleurs(&c1, &c2, &c3);
        EXPECT_EQ(c1.nGetValeur(), 0x0A0B0Cu);
        EXPECT_EQ(c2.nGetValeur(), 0x0D0E0Fu);
        EXPECT_EQ(c3.nGetValeur(), 0x010203u);
        EXPECT_EQ(a.pclGetLibelle(i)->eGetHAlign(), HALIGN_CENTRE);  // captions untouched
    }
    // Frames of the same style are copied whole.
    CCadreBouton s;
    s.clGetCadreEtat(0).SetEpaisseur(7);
    a.CopyFromPourGabarit(s, nullptr, 8);
    EXPECT_EQ(a.clGetCadreEtat(0).nGetEpaisseur(), 7);

    // Other flags: frames whole, captions keeping their alignments and ellipsis.
    CCadreBouton c;
    c.SetEllipse(0x4000);
    b.SetEllipse(0x8000);
    b.SetCouleurLibelle(CCouleur(0x334455));
    c.CopyFromPourGabarit(b, nullptr, 0);
    const int ae17[] = {17, 22, 21, 17};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(c.clGetCadreEtat(i).eGetStyle(), ae17[i]) << i;
        EXPECT_EQ(c.pclGetLibelle(i)->eGetHAlign(), HALIGN_CENTRE);
        EXPECT_EQ(c.pclGetLibelle(i)->eGetVAlign(), VALIGN_CENTRE);
        EXPECT_EQ(c.pclGetLibelle(i)->dwGetModeEllipse(), 0x4000u);
        EXPECT_EQ(c.clGetCoulLibelle(i).nGetValeur(), 0x334455u);
    }

    // Free positions: copied only when the other has them, and dropped otherwise.
    CCadre1EtatBtn e1, e2;
    e2.CreeIPLN();
    e2.pclGetPosLibreIcone()->vSetRect(tagRECT{1, 2, 3, 4});
    e2.pclGetPosLibreLibelle()->vSetFlagAutoResize(12);
    e1.CopieIPLNFrom(&e2);
    ASSERT_NE(e1.pclGetPosLibreIcone(), nullptr);
    tagRECT r;
    e1.pclGetPosLibreIcone()->vGetRect(&r);
    EXPECT_EQ(r.bottom, 4);
    EXPECT_EQ(e1.pclGetPosLibreLibelle()->vnGetFlagAutoResize(), 12u);
    const CCadre1EtatBtn e3(e1);  // a copy owns its own positions (ASan would see a double free)
    EXPECT_NE(e3.pclGetPosLibreIcone(), e1.pclGetPosLibreIcone());
    e1.CopieIPLNFrom(&s.clGetCadreEtat(0));
    EXPECT_EQ(e1.pclGetPosLibreIcone(), nullptr);
    EXPECT_EQ(e1.pclGetPosLibreLibelle(), nullptr);
}

// ---------------------------------------------------------------------------
// Record

void EcritPaire(CKVBuffer& b, int nStyle, uint32_t nFond, uint32_t nTexte) {
    CCadre c(static_cast<STYLE_CADRE>(nStyle), 2);
    c.SetCouleurFond(CCouleur(nFond));
    CLibelle l;
    l.SetCouleur(CCouleur(nTexte));
    b << c << l;
}

TEST(CadreBouton, EnregistrementQuatreEtats) {
    CCadreBouton a;
    a.SetStyle(CADRE_SURVOL);
    for (int i = 0; i < 4; ++i) {
        a.clGetCadreEtat(i).SetCouleurFond(CCouleur(0x000010u * (i + 1)));
        a.pclGetLibelle(i)->SetCouleur(CCouleur(0x001000u * (i + 1)));
    }
    CKVBuffer b;
    b << a;
    // The same bytes as the four frames and captions one after the other.
    CKVBuffer t;
    for (int i = 0; i < 4; ++i) t << static_cast<const CCadre&>(a.clGetCadreEtat(i)) << *a.pclGetLibelleConst(i);
    ASSERT_EQ(b.nGetSize(), t.nGetSize());
    EXPECT_EQ(std::memcmp(b.pbyGetData(), t.pbyGetData(), b.nGetSize()), 0);

    b << uint32_t(0xABCDEF01u);
    b.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CStyle clStyle;
    CCadreBouton l;
    l.DeserialiseCadreBtn(b, 272, clStyle);
    uint32_t nSuite = 0;
    b >> nSuite;
    EXPECT_EQ(nSuite, 0xABCDEF01u);
    // Styles 17 to 22 are read back as style 2, as every frame record reads them.
    for (int i = 0; i < 4; ++i) {
        CCouleur f;
        l.clGetCadreEtat(i).GetCouleurs(nullptr, nullptr, &f);
        EXPECT_EQ(f.nGetValeur(), 0x000010u * (i + 1)) << i;
        EXPECT_EQ(l.clGetCoulLibelle(i).nGetValeur(), 0x001000u * (i + 1)) << i;
    }
    // The first caption gave the style its font-unit mode; each caption took it.
    EXPECT_NE(clStyle.nGetModeUniteDemiKM(), CStyle::nMODE_UNITE_NON_LU);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(l.pclGetLibelle(i)->clGetPolice().nGetUnitDemiKMDeserial(), clStyle.nGetModeUniteDemiKM()) << i;
}

// The first nTaille bytes of b read as a seven-state frame (version 271):
// the error code (0 when read), the reader checked within the bytes.
unsigned nErreurSeptEtatsCoupe(const CKVBuffer& b, size_t nTaille) {
    CKVBuffer c;
    c.SetAll(b.pbyGetData(), nTaille);
    CStyle clStyle;
    CCadreBouton m;
    unsigned nErreur = 0;
    try {
        m.DeserialiseCadreBtn(c, 271, clStyle);
    } catch (const CXError& e) {
        nErreur = e.nGetUserErrorCode();
    }
    EXPECT_LE(c.nGetOffset(), c.nGetSize());
    return nErreur;
}

TEST(CadreBouton, EnregistrementSeptEtatsAnciens) {
    // Seven pairs of the older numbering, each with its own style and colours:
    // old 0, 2 and 4 become 0, 1 and 2; state 3 is a copy of state 0.
    CKVBuffer b;
    for (int n = 0; n < 7; ++n) EcritPaire(b, 3 + n, 0x000100u * (n + 1), 0x010000u * (n + 1));
    const size_t nFin = b.nGetSize();
    b.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CStyle clStyle;
    CCadreBouton l;
    l.DeserialiseCadreBtn(b, 271, clStyle);
    EXPECT_EQ(b.nGetOffset(), nFin);
    const struct {
        int nStyle, nAncien;
    } attendu[] = {{3, 0}, {5, 2}, {7, 4}, {3, 0}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(l.clGetCadreEtat(i).eGetStyle(), attendu[i].nStyle);
        EXPECT_EQ(l.clGetCadreEtat(i).nGetEpaisseur(), 2);
        CCouleur f;
        l.clGetCadreEtat(i).GetCouleurs(nullptr, nullptr, &f);
        EXPECT_EQ(f.nGetValeur(), 0x000100u * (attendu[i].nAncien + 1));
        EXPECT_EQ(l.clGetCoulLibelle(i).nGetValeur(), 0x010000u * (attendu[i].nAncien + 1));
    }

    // Cut short in the fifth pair: the frame reader's error 10011.
    EXPECT_EQ(nErreurSeptEtatsCoupe(b, nFin - 3), 10011u);
}


TEST(CadreBouton, EnregistrementSeptEtatsRepetes) {
    // Dropped states that repeat an earlier pair (1 and 6 state 0's, 3 state
    // 2's, 5 a pair of its own, repeated by nothing) are passed over: the
    // states read and the reader's end are those of a record of distinct
    // pairs. Cut inside a repeated pair, the record is still refused.
    const struct {
        int nStyle;
        uint32_t nFond, nTexte;
    } paires[] = {{3, 0x100, 0x10000}, {3, 0x100, 0x10000}, {5, 0x300, 0x30000}, {5, 0x300, 0x30000},
                  {7, 0x500, 0x50000}, {8, 0x600, 0x60000}, {3, 0x100, 0x10000}};
    CKVBuffer b;
    for (const auto& p : paires) EcritPaire(b, p.nStyle, p.nFond, p.nTexte);
    const size_t nFin = b.nGetSize();
    b << uint32_t(0xABCDEF01u);
    b.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CStyle clStyle;
    CCadreBouton l;
    l.DeserialiseCadreBtn(b, 271, clStyle);
    EXPECT_EQ(b.nGetOffset(), nFin);
    const int aiPaire[] = {0, 2, 4, 0};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(l.clGetCadreEtat(i).eGetStyle(), paires[aiPaire[i]].nStyle);
        CCouleur f;
        l.clGetCadreEtat(i).GetCouleurs(nullptr, nullptr, &f);
        EXPECT_EQ(f.nGetValeur(), paires[aiPaire[i]].nFond);
        EXPECT_EQ(l.clGetCoulLibelle(i).nGetValeur(), paires[aiPaire[i]].nTexte);
    }

    for (size_t nCoupe : {size_t{1}, size_t{40}}) EXPECT_EQ(nErreurSeptEtatsCoupe(b, nFin - nCoupe), 10011u) << nCoupe;
}
// ---------------------------------------------------------------------------
// Aggregate

TEST(CadreBouton, AgregatParSlots) {
    CCadreBouton b;  // a member of its style: on the stack here
    auto* pi = static_cast<ICadreBouton*>(b.pIQueryInterface());
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(b.nGetRefCount(), 2);
    auto** t = *reinterpret_cast<void***>(pi);
    EXPECT_EQ(reinterpret_cast<CCadreBouton* (*)(ICadreBouton*)>(t[3])(pi), &b);
    ICadre* piCadre = reinterpret_cast<ICadre* (*)(ICadreBouton*, BOUTON_ETAT)>(t[4])(pi, BOUTON_ENFONCE);
    ASSERT_NE(piCadre, nullptr);
    EXPECT_EQ(piCadre->pclGetObjet(), &b.clGetCadreEtat(2));
    EXPECT_EQ(b.clGetCadreEtat(2).nGetRefCount(), 1);  // no reference kept
    EXPECT_EQ(reinterpret_cast<ICadre* (*)(ICadreBouton*, BOUTON_ETAT)>(t[4])(pi, static_cast<BOUTON_ETAT>(4)), nullptr);
    reinterpret_cast<void (*)(ICadreBouton*, STYLE_CADRE)>(t[5])(pi, CADRE_SURVOL);
    EXPECT_EQ(b.clGetCadreEtat(1).eGetStyle(), CADRE_SURVOL_SURVOLE);
    reinterpret_cast<void (*)(ICadreBouton*, int)>(t[6])(pi, 3);
    EXPECT_EQ(b.clGetCadreEtat(3).nGetEpaisseur(), 3);
    reinterpret_cast<void (*)(ICadreBouton*, CCouleur)>(t[7])(pi, CCouleur(0x102030));
    reinterpret_cast<void (*)(ICadreBouton*, CCouleur)>(t[8])(pi, CCouleur(0x00C0A060));
    CCouleur c1, c2, c3;
    b.clGetCadreEtat(1).GetCouleurs(&c1, &c2, &c3);
    EXPECT_EQ(c1.nGetValeur(), 0x00C0A060u);
    EXPECT_EQ(c2.nGetValeur(), 0x00402000u);  // derived
    EXPECT_EQ(c3.nGetValeur(), 0x102030u);
    reinterpret_cast<void (*)(ICadreBouton*, CCouleur, CCouleur)>(t[9])(pi, CCouleur(0x0000FF), CCouleur(0xF1000000));
    b.clGetCadreEtat(3).GetCouleurs(&c1, &c2, nullptr);
    EXPECT_EQ(c2.nGetValeur(), 0xF1000000u);  // as given
    b.clGetCadreEtat(0).SetStyle(CADRE_3D_RELIEF);
    b.clGetCadreEtat(1).SetStyle(CADRE_AUCUN);
    tagRECT r;
    reinterpret_cast<void (*)(ICadreBouton*, const tagRECT&, tagRECT*)>(t[10])(pi, tagRECT{0, 0, 20, 20}, &r);
    EXPECT_EQ(r.left, 3);  // state 0's thickness
    ILibelle* piLib = reinterpret_cast<ILibelle* (*)(ICadreBouton*, BOUTON_ETAT)>(t[11])(pi, BOUTON_DEFAUT);
    ASSERT_NE(piLib, nullptr);
    EXPECT_EQ(piLib->pclGetObjet(), b.pclGetLibelle(3));
    EXPECT_EQ(reinterpret_cast<ILibelle* (*)(ICadreBouton*, BOUTON_ETAT)>(t[11])(pi, static_cast<BOUTON_ETAT>(-1)), nullptr);
    reinterpret_cast<void (*)(ICadreBouton*, CCouleur)>(t[12])(pi, CCouleur(0x445566));
    reinterpret_cast<void (*)(ICadreBouton*, CCouleur)>(t[13])(pi, CCouleur(0x778899));
    reinterpret_cast<void (*)(ICadreBouton*, EVAlign, EHAlign)>(t[14])(pi, VALIGN_BAS, HALIGN_GAUCHE);
    tagLOGFONTW st{};
    st.lfHeight = -20;
    std::wcscpy(st.lfFaceName, L"Verdana");
    reinterpret_cast<void (*)(ICadreBouton*, const tagLOGFONTW*)>(t[15])(pi, &st);
    reinterpret_cast<void (*)(ICadreBouton*, const tagLOGFONTW*)>(t[15])(pi, nullptr);  // nothing
    reinterpret_cast<void (*)(ICadreBouton*, bool)>(t[16])(pi, true);
    EXPECT_TRUE(reinterpret_cast<bool (*)(ICadreBouton*)>(t[17])(pi));
    reinterpret_cast<void (*)(ICadreBouton*, int)>(t[18])(pi, 5);  // nothing
    for (int i = 0; i < 4; ++i) {
        const CLibelle* p = b.pclGetLibelleConst(i);
        EXPECT_EQ(p->clGetCouleur().nGetValeur(), 0x445566u);
        EXPECT_EQ(p->clGetCouleurFond().nGetValeur(), 0x778899u);
        EXPECT_EQ(p->eGetVAlign(), VALIGN_BAS);
        EXPECT_EQ(p->eGetHAlign(), HALIGN_GAUCHE);
        tagLOGFONTW lu{};
        p->GetPoliceLibelle(&lu);
        EXPECT_STREQ(lu.lfFaceName, L"Verdana");
        EXPECT_TRUE(p->bGetMultiligne());
    }
    reinterpret_cast<void (*)(ICadreBouton*)>(t[1])(pi);
    EXPECT_EQ(b.nGetRefCount(), 3);
    EXPECT_EQ(reinterpret_cast<int (*)(ICadreBouton*)>(t[2])(pi), 2);
    EXPECT_EQ(reinterpret_cast<int (*)(ICadreBouton*)>(t[2])(pi), 1);
    // Never below the style's reference, never destroyed (ASan would see it).
    EXPECT_EQ(pi->Release(), 0);
    EXPECT_EQ(b.nGetRefCount(), 1);
    EXPECT_EQ(b.clGetCadreEtat(0).eGetStyle(), CADRE_3D_RELIEF);
}

// ---------------------------------------------------------------------------
// Drawing on the painter stand-in

class CadreBoutonDessin : public kvessai::CFixturePeintre {
protected:
    std::string sJournal(const std::function<void(CInfoDessin&)>& fn) { return sJournalDessin(80, 40, fn); }

};

TEST_F(CadreBoutonDessin, CadreEtLibelleDeLEtat) {
    const auto prepare = [](CCadreBouton& b) {
        b.SetCouleurFond(CCouleur(0x302010));
        b.SetCouleur(CCouleur(0xC0C0C0), CCouleur(0x404040));
        b.SetRect(tagRECT{2, 3, 42, 23});
        tagLOGFONTW st{};
        st.lfHeight = -10;
        st.lfWeight = 400;
        std::wcscpy(st.lfFaceName, L"DejaVu Sans");
        b.SetPoliceLibelle(st);
        b.SetCouleurLibelle(CCouleur(0x0000FF));
        b.pclGetLibelle(BOUTON_ENFONCE)->SetCouleur(CCouleur(0x00FF00));
        b.SetZoneLibelle(tagRECT{2, 3, 42, 23});
    };
    // The pressed state: its own frame (style 4: a sunken 3-D box) and
    // caption (its own colour, its zone one pixel down and right), as that
    // frame and caption draw alone.
    const std::string sBouton = sJournal([&](CInfoDessin& clInfo) {
        CCadreBouton b;
        prepare(b);
        b.DrawCadre(clInfo, BOUTON_ENFONCE);
        tagRECT r{};
        b.DrawLibelle(clInfo, BOUTON_ENFONCE, L"OK", 0, &r);
        b.DrawCadre(clInfo, 4);  // invalid: nothing
        b.DrawLibelle(clInfo, -1, L"KO", 0, nullptr);
    });
    const std::string sSeul = sJournal([&](CInfoDessin& clInfo) {
        CCadreBouton b;
        prepare(b);
        CCadre c(CADRE_3D_ENFONCE, 1);
        c.CopieFrom(&b.clGetCadreEtat(BOUTON_ENFONCE));
        c.SetRect(tagRECT{2, 3, 42, 23});
        c.Draw(clInfo);
        CLibelle l(*b.pclGetLibelle(BOUTON_ENFONCE));
        l.DrawPeintre(clInfo, L"OK", 0, nullptr);
    });
    EXPECT_EQ(sBouton, sSeul);
    EXPECT_NE(sBouton.find("#00ff00ff"), std::string::npos) << sBouton;  // the pressed caption's colour
    EXPECT_EQ(sBouton.find("KO"), std::string::npos);
    EXPECT_NE(sBouton.find("3,4,"), std::string::npos) << sBouton;  // the moved zone
}

}  // namespace essai_cadre_bouton
