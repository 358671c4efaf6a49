// The slider and the rotary knob: value and pixel on horizontal and vertical
// tracks, at the ends and beyond; the bounds and value setters; the thumb's
// default form; the record written and read back, its versions and a newer
// writer's trailing fields; the knob's angles across the 0/360 boundary, its
// normalisations, its record and its conversion to and from a slider; the
// knob's aggregate by slot; the factory entries 12 and 13.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "base/serial/SimpleBuffer.h"
#include "base/values/Any.h"
#include "gui/application/SystemTimer.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/composante/ObjFactory.h"
#include "gui/controles/CIPotarRotatif.h"
#include "gui/controles/Potar.h"
#include "gui/controles/PotarRotatif.h"
#include "gui/objet/ObjetAPCode.h"
#include "gui/style/StylePotar.h"
#include "gui/valeurs/ValeursOBJ.h"

// Named, not anonymous: the area's tests are compiled in unity batches.
namespace essai_potar {

// A slider (or knob) alive without a widget.
template <class T>
class CEssai : public T {
public:
    bool bVivantEssai = true;
    bool bVivant() override { return bVivantEssai; }
    void Invalidate(const tagRECT*, unsigned) override {}
};

struct Lache {
    void operator()(CChamp* p) const { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }
};
template <class T>
using P = std::unique_ptr<CEssai<T>, Lache>;

// A control of that client size, its geometry computed.
template <class T>
P<T> pNouveau(int w, int h, bool bVertical = false) {
    P<T> p(new CEssai<T>());
    EXPECT_GE(p->hResInit(), 0);
    p->SetDimention_NoWindowCall(w, h);
    p->SetDimentionInt_NoWindowCall(w, h);
    if (bVertical) p->SetVertical(true);
    p->UpdateGeometry(0, 0);
    return p;
}

CAny clEntier(int n) {
    CAny a;
    SetCAnyEntier(&a, n);
    return a;
}

std::vector<uint8_t> Octets(const CKVBuffer& b) { return std::vector<uint8_t>(b.pbyGetData(), b.pbyGetData() + b.nGetSize()); }

unsigned nLit(CPotar& c, const std::vector<uint8_t>& v, size_t* pnReste = nullptr) {
    CKVBuffer b;
    b.SetAll(v.data(), v.size());
    unsigned n = 0;
    try {
        c.xDeserialisePotar(b);
    } catch (const CXError& e) {
        n = e.nGetUserErrorCode();
    }
    if (pnReste) *pnReste = b.nGetRemaining();
    return n;
}

// A 210-pixel slider's track runs from 5 to 204 (the 7-pixel thumb); a
// vertical one's the same along y. A pixel maps to the nearest value, a
// value to the first pixel at or after its place; beyond the ends the value
// leaves the bounds and the user change clamps it.
TEST(Potar, ValeurEtPixel) {
    struct Cas {
        bool bVertical;
        int nPixel, nValeurEcran, nValeurUtilisateur;
    };
    const Cas cas[] = {
        {false, 5, 0, 0},    {false, 204, 100, 100}, {false, 105, 50, 50},  {false, -4000, -2013, 0},
        {false, 9000, 4520, 100}, {true, 5, 0, 0},   {true, 204, 100, 100}, {true, 9000, 4520, 100},
        {true, -4000, -2013, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::to_string(c.bVertical) + " " + std::to_string(c.nPixel));
        P<CPotar> p = c.bVertical ? pNouveau<CPotar>(40, 210, true) : pNouveau<CPotar>(210, 40);
        EXPECT_EQ(p->nGetDebutPiste(), 5);
        EXPECT_EQ(p->nGetFinPiste(), 204);
        EXPECT_EQ(p->_nGetValFromScreen(c.nPixel), c.nValeurEcran);
        p->SetValeur(30);
        p->ChangeValeurFromUser(p->_nGetValFromScreen(c.nPixel));
        EXPECT_EQ(p->nGetValeur(), c.nValeurUtilisateur);
    }
    // A 150-pixel track: value 1 at start + 2 (ceiling of 1.5), pixel start + 3 gives 2.
    P<CPotar> p = pNouveau<CPotar>(161, 40);
    ASSERT_EQ(p->nGetFinPiste() - p->nGetDebutPiste(), 150);
    p->SetValeur(1);
    EXPECT_EQ(p->_nGetPointActif(), p->nGetDebutPiste() + 2);
    EXPECT_EQ(p->_nGetValFromScreen(p->nGetDebutPiste() + 3), 2);
    // Equal bounds: every value at the track start, every pixel the minimum.
    p->SetBorneMax(0);
    EXPECT_EQ(p->_nGetPointActif(), p->nGetDebutPiste());
    // A track that does not extend beyond its start.
    P<CPotar> q = pNouveau<CPotar>(9, 40);
    q->SetValeur(70);
    EXPECT_EQ(q->_nGetPointActif(), q->nGetDebutPiste());
}

// The thumb on the track and the rulers beside it; the minimum size.
TEST(Potar, GeometrieDuCurseur) {
    P<CPotar> p = pNouveau<CPotar>(210, 40);
    p->SetValeur(50);
    const CRectangle& r = p->pclGetCurseur()->stGetRect();
    EXPECT_EQ(r.left, 102);
    EXPECT_EQ(r.right, 109);
    EXPECT_EQ(r.top, 10);
    EXPECT_EQ(r.bottom, 30);
    EXPECT_TRUE(p->_bHasInside(102, 10));
    EXPECT_FALSE(p->_bHasInside(109, 10));
    EXPECT_EQ(p->nGetPosRegleSup(), 3);
    EXPECT_EQ(p->nGetPosRegleInf(), 32);
    // Switching to vertical turns the 7 x 20 thumb into 20 x 7.
    p->SetVertical(true);
    EXPECT_EQ(p->pclGetCurseur()->nGetLargeur(), 20);
    EXPECT_EQ(p->pclGetCurseur()->nGetHauteur(), 7);
    tagRECT rc{0, 0, 10, 10};
    p->DonneTailleCorrecte(&rc);
    EXPECT_EQ(rc.right, 38);  // 20 + 4 + 7 + 7 across
    EXPECT_EQ(rc.bottom, 13);  // 7 + 6 along
}

// The setters of the properties: clamping, crossed bounds, image states.
TEST(Potar, Proprietes) {
    P<CPotar> p = pNouveau<CPotar>(210, 40);
    p->xSet_PropValeur(clEntier(500), nullptr);
    EXPECT_EQ(p->nGetValeur(), 100);
    EXPECT_FALSE(p->bGetModifie());
    p->SetValeur(50);
    p->xSet_PropBorneMin(clEntier(150), nullptr);
    EXPECT_EQ(p->nGetMin(), 150);
    EXPECT_EQ(p->nGetMax(), 150);
    EXPECT_EQ(p->nGetValeur(), 150);
    p->xSet_PropBorneMax(clEntier(-5), nullptr);
    EXPECT_EQ(p->nGetMin(), -5);
    EXPECT_EQ(p->nGetValeur(), -5);
    struct Cas {
        int n, nLu;
        bool bDeuxEtat;
    };
    for (const Cas& c : {Cas{0, 1, false}, Cas{7, 2, true}, Cas{1, 1, false}}) {
        p->xSet_PropImageEtat(clEntier(c.n), nullptr);
        CAny a;
        p->xGet_PropImageEtat(&a, nullptr);
        EXPECT_EQ(nGetINTFromCAny(a), c.nLu);
        EXPECT_EQ(p->pclGetCurseur()->bGetDeuxEtat(), c.bDeuxEtat);
    }
    int nDelai = 0, nIntervalle = 0;
    p->SetRepetitionTime_KV(10, 20);
    EXPECT_EQ(p->GetRepetitionTime_KV(&nDelai, &nIntervalle), 300);
    EXPECT_EQ(nDelai, 300);
    // A user change beyond the maximum gives the maximum and marks the control modified.
    p->SetBorneMax(100);
    p->ChangeValeurFromUser(1000);
    EXPECT_EQ(p->nGetValeur(), 100);
    EXPECT_TRUE(p->bGetModifie());
}

// A user change of a slider or a knob is told to its window: a running
// automatic closing stops (the window's countdown timer is the test's).
class CTimerPotarEssai final : public CSystemTimerBase {
public:
    void vLanceTimer(unsigned int) override { m_bActif = 1; }
    void vStopTimer() override { m_bActif = 0; }
    int vbTimerActif() override { return m_bActif; }

private:
    int m_bActif = 0;
};

template <class T>
void VerifieFermetureAutoArretee() {
    struct CTimerFenetre {
        CFenPrincipale::PFN_CREE_TIMER_FERME_AUTO pfnAvant =
            CFenPrincipale::s_SetCreeTimerFermeAuto([]() -> ISystemTimer* { return new CTimerPotarEssai; });
        ~CTimerFenetre() { CFenPrincipale::s_SetCreeTimerFermeAuto(pfnAvant); }
    } clTimer;
    kvchampessai::CFenPrincipaleEssai clFen;
    P<T> p = pNouveau<T>(210, 40);
    p->SetFenetrePrincipale(&clFen);
    clFen.ActiveFermetureAuto(L"", 5000);
    ASSERT_TRUE(clFen.bFermetureAutoEnCours());
    // A change by program leaves it running; the user's stops it.
    p->SetValeur(10);
    EXPECT_TRUE(clFen.bFermetureAutoEnCours());
    p->ChangeValeurFromUser(30);
    EXPECT_EQ(p->nGetValeur(), 30);
    EXPECT_FALSE(clFen.bFermetureAutoEnCours());
    p->SetFenetrePrincipale(nullptr);
}

TEST(Potar, UnChangementDeLUtilisateurArreteLaFermetureAuto) {
    VerifieFermetureAutoArretee<CPotar>();
    VerifieFermetureAutoArretee<CPotarRotatif>();
}

// The library thumbs' bitmap numbers.
TEST(Potar, CurseurBibliotheque) {
    EXPECT_EQ(CPotar::s_nNumeroBitmap(2), 7518u);
    EXPECT_EQ(CPotar::s_nNumeroBitmap(7), 7525u);
    EXPECT_EQ(CPotar::s_nNumeroBitmap(9), 7524u);
    EXPECT_EQ(CPotar::s_nNumeroBitmap(1), 0u);
    EXPECT_EQ(CPotar::s_nNumeroBitmap(10), 0u);
}

// The record: written and read back; versions out of range; a newer
// writer's trailing field; a record cut at every byte.
TEST(Potar, Enregistrement) {
    P<CPotar> p = pNouveau<CPotar>(210, 40);
    p->SetBorneMin(-20);
    p->SetBorneMax(80);
    p->SetPasDessinRegle(5);
    p->SetDessineRegleINF(false);
    p->SetSelection_TK(2);
    p->SetExtensionFond_TK(true);
    CKVBuffer b;
    p->SerialisePotar(b);
    const std::vector<uint8_t> v = Octets(b);
    P<CPotar> q = pNouveau<CPotar>(210, 40);
    size_t nReste = 99;
    EXPECT_EQ(nLit(*q, v, &nReste), 0u);
    EXPECT_EQ(nReste, 0u);
    EXPECT_EQ(q->nGetMin(), -20);
    EXPECT_EQ(q->nGetMax(), 80);
    EXPECT_EQ(q->nGetPasDessinRegle(), 5);
    EXPECT_FALSE(q->bGetDessineRegleINF());
    EXPECT_EQ(q->eGetSelection_TK(), 2);
    EXPECT_TRUE(q->bGetExtensionFond_TK());
    CKVBuffer b2;
    q->SerialisePotar(b2);
    EXPECT_EQ(Octets(b2), v);

    auto Version = [&](uint32_t n) {
        std::vector<uint8_t> w = v;
        std::memcpy(w.data(), &n, 4);
        return w;
    };
    // Version 7 with four more bytes in the extension: read to the record's end.
    std::vector<uint8_t> w7 = Version(7);
    const size_t nExtension = v.size() - 16;
    uint32_t n20 = 20;
    std::memcpy(w7.data() + nExtension, &n20, 4);
    for (uint8_t o : {1, 2, 3, 4}) w7.push_back(o);
    w7.push_back(0xEE);  // after the record
    struct Cas {
        const char* psz;
        std::vector<uint8_t> v;
        unsigned nErreur;
        size_t nReste;
    };
    const Cas cas[] = {
        {"v7", w7, 0, 1},
        {"v0", Version(0), 10014, 0},
        {"v104", Version(104), 10084, 0},
        {"v2", std::vector<uint8_t>(v.begin(), v.begin() + static_cast<long>(nExtension)), 0, 0},
    };
    std::vector<uint8_t> v2 = cas[3].v;
    uint32_t n2 = 2;
    std::memcpy(v2.data(), &n2, 4);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.psz);
        P<CPotar> r = pNouveau<CPotar>(210, 40);
        size_t n = 99;
        EXPECT_EQ(nLit(*r, c.psz == std::string("v2") ? v2 : c.v, &n), c.nErreur);
        EXPECT_EQ(n, c.nReste);
    }
    for (size_t n = 0; n < v.size(); ++n) {
        P<CPotar> r = pNouveau<CPotar>(210, 40);
        EXPECT_NE(nLit(*r, std::vector<uint8_t>(v.begin(), v.begin() + static_cast<long>(n))), 0u) << n;
    }
}

// ---------------------------------------------------------------------------
// The knob

TEST(PotarRotatif, AnglesEtValeurs) {
    P<CPotarRotatif> p = pNouveau<CPotarRotatif>(200, 200);
    EXPECT_FALSE(p->bGetDessineRegleINF());
    struct CasAngle {
        int64_t nValeur;
        int nAngle;
    };
    for (const CasAngle& c : {CasAngle{0, 225}, CasAngle{50, 360}, CasAngle{100, 495}, CasAngle{-100, 315},
                              CasAngle{300, 315}, CasAngle{10000000000LL, 585}}) {
        EXPECT_EQ(p->nGetAngleForValue(c.nValeur), c.nAngle) << c.nValeur;
    }
    struct CasValeur {
        double dAngle;
        int nValeur;
    };
    for (const CasValeur& c : {CasValeur{225, 0}, CasValeur{360, 50}, CasValeur{495, 100}, CasValeur{585, 133}}) {
        EXPECT_EQ(p->nGetValFromAngle(c.dAngle), c.nValeur) << c.dAngle;
    }
    // Points: straight above the centre 360, below 540, the centre itself 450.
    EXPECT_EQ(p->nGetCentreX(), 100);
    // (The degrees-per-radian factor is rounded: within a millionth.)
    EXPECT_NEAR(p->fGetAngleForPos(100, 10), 360, 1e-6);
    EXPECT_NEAR(p->fGetAngleForPos(100, 190), 540, 1e-6);
    EXPECT_DOUBLE_EQ(p->fGetAngleForPos(100, 100), 450);
    // The user change clamps an angle beyond the end.
    p->ChangeValeurFromUser(p->nGetValFromAngle(585));
    EXPECT_EQ(p->nGetValeur(), 100);
    // Normalisations.
    p->SetAngleMin(-30);
    EXPECT_EQ(p->nGetAngleMin(), 330);
    p->SetAngleMin(225);
    p->SetAngleMax(100);
    EXPECT_EQ(p->nGetAngleMax(), 460);
    p->SetAngleMax(1000);
    EXPECT_EQ(p->nGetAngleMax(), 280);
    p->SetAngleBase(-90);
    EXPECT_EQ(p->nGetAngleBase(), 270);
    // Equal bounds: every value at the start angle; equal angles: every angle the minimum.
    p->SetBorneMin(40);
    p->SetBorneMax(40);
    EXPECT_EQ(p->nGetAngleForValue(99), 225);
    p->SetAngleMax(225);
    EXPECT_EQ(p->nGetValFromAngle(300), 40);
}

TEST(PotarRotatif, GeometrieEtProprietesAbsentes) {
    P<CPotarRotatif> p = pNouveau<CPotarRotatif>(200, 100);
    EXPECT_EQ(p->nGetCentreY(), 50);
    EXPECT_EQ(p->nGetBandeRegle(), 9);  // 49 x 0.2
    EXPECT_EQ(p->nGetRayon(), 40);
    CAny a;
    EXPECT_THROW(p->xGet_PropVertical(&a, nullptr), CXPropNomImplemente);
    EXPECT_THROW(p->xSet_PropImage(a, nullptr), CXPropNomImplemente);
    EXPECT_THROW(p->xGet_PropImageEtat(&a, nullptr), CXPropNomImplemente);
    EXPECT_EQ(p->dwGetIdSerial(), 13u);
}

// Saved as a slider and rebuilt on another knob: the bounds, the rulers
// and the thumb kind come across, the angles do not; the record reports
// type 12 and holds no knob words.
TEST(PotarRotatif, CommePotarLineaire) {
    P<CPotarRotatif> p = pNouveau<CPotarRotatif>(200, 200);
    p->SetBorneMin(-10);
    p->SetBorneMax(30);
    p->SetPasDessinRegle(4);
    p->SetDessineRegleINF(true);
    p->SetAngleMin(10);
    p->SetAngleMax(200);
    CSimpleBuffer clLin;
    p->xSaveAsPotarLin(&clLin);
    EXPECT_FALSE(p->pclGetStylePotarRot()->bGetFormeLineaire());
    CSimpleBuffer clRot;
    p->xToBuffer(&clRot);
    EXPECT_GT(clRot.nGetSize(), clLin.nGetSize());
    P<CPotarRotatif> q = pNouveau<CPotarRotatif>(200, 200);
    q->xCreateFromPotarLin(clLin);
    EXPECT_EQ(q->nGetMin(), -10);
    EXPECT_EQ(q->nGetMax(), 30);
    EXPECT_EQ(q->nGetPasDessinRegle(), 4);
    EXPECT_TRUE(q->bGetDessineRegleINF());
    EXPECT_EQ(q->nGetAngleMin(), 225);
    EXPECT_EQ(q->nGetAngleMax(), 495);
    // The full record carries the angles.
    P<CPotarRotatif> r = pNouveau<CPotarRotatif>(200, 200);
    r->xFromBuffer(&clRot);
    EXPECT_EQ(r->nGetAngleMin(), 10);
    EXPECT_EQ(r->nGetAngleMax(), 200);
    // A plain slider reads the slider form.
    P<CPotar> s = pNouveau<CPotar>(200, 40);
    s->xFromBuffer(&clLin);
    EXPECT_EQ(s->nGetMin(), -10);
}

// The knob's aggregate, through raw slot indexes.
TEST(PotarRotatif, AgregatParSlots) {
    P<CPotarRotatif> p = pNouveau<CPotarRotatif>(200, 200);
    p->CreateAgregat();
    auto* pi = static_cast<IPotarRotatif*>(p->pclGetAgregatChamp());
    ASSERT_NE(pi, nullptr);
    void** vt = *reinterpret_cast<void***>(pi);
    reinterpret_cast<void (*)(IPotarRotatif*, int)>(vt[142])(pi, 7);
    EXPECT_EQ(reinterpret_cast<int (*)(IPotarRotatif*)>(vt[137])(pi), 7);
    reinterpret_cast<void (*)(IPotarRotatif*, int)>(vt[139])(pi, 1);
    EXPECT_EQ(reinterpret_cast<int (*)(IPotarRotatif*)>(vt[136])(pi), 1);
    reinterpret_cast<void (*)(IPotarRotatif*, int)>(vt[151])(pi, -30);
    EXPECT_EQ(reinterpret_cast<int (*)(IPotarRotatif*)>(vt[157])(pi), 330);
    reinterpret_cast<void (*)(IPotarRotatif*, int)>(vt[154])(pi, 2);
    EXPECT_EQ(reinterpret_cast<int (*)(IPotarRotatif*)>(vt[159])(pi), 2);
    reinterpret_cast<void (*)(IPotarRotatif*, CCouleur)>(vt[155])(pi, CCouleur(0x123456));
    EXPECT_EQ(reinterpret_cast<CCouleur (*)(IPotarRotatif*)>(vt[160])(pi).nGetValeur(), 0x123456u);
    tagRECT r1{}, r2{}, r3{};
    EXPECT_EQ(reinterpret_cast<int (*)(IPotarRotatif*, tagRECT&, tagRECT&, tagRECT&)>(vt[150])(pi, r1, r2, r3), 1);
}

// The factory makes both kinds.
TEST(Potar, Fabrique) {
    for (uint32_t n : {12u, 13u}) {
        void* pv = nullptr;
        ASSERT_EQ(CObjFactory::xResCreateChamp(static_cast<CObjFactory::ID_OBJET>(n), &pv), 0) << n;
        auto* pcl = dynamic_cast<CChamp*>(static_cast<CObjet*>(pv));
        ASSERT_NE(pcl, nullptr);
        EXPECT_EQ(pcl->dwGetId(), n);
        static_cast<CObjet*>(pv)->nRelease();
    }
}

}  // namespace essai_potar
