// The image animation of a button by state: the parameters' slots and
// block (counts refused, a step count past the bound, sizes), the step
// walker through the animator on a test clock and a recording timer
// (intervals, one-shot and round-trip runs, the one-shot press of a plain
// and of a radio-like button), the cutting of a sheet on the painter
// stand-in and the frame names.
#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtGui/QImage>
#include <array>
#include <vector>

#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "base/abi/tests/AppelSlot.h"
#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "base/serial/SimpleBuffer.h"
#include "gui/controles/AnimImageBouton.h"
#include "gui/draw/tests/FixturePeintreEssai.h"

namespace essai_anim_image_bouton {

using kvabitest::nSlotDe;
using kvabitest::STSlot;
using kvabitest::sEcarts;

// ---- Slots ----

TEST(AnimImageBouton, SlotsOfTheInterfaces) {
// Builds one row from a method: its name as text, the slot expected and the slot read from the
// method pointer.
#define KV_S(I, nom, n) STSlot{#nom, n, nSlotDe(&I::nom)}
    const std::vector<STSlot> tab = {
        KV_S(IParamAnimBouton1Etat, nNbGetEtapesY, 0), KV_S(IParamAnimBouton1Etat, SetEtapesY, 1),
        KV_S(IParamAnimBouton1Etat, bGetAllerRetour, 2), KV_S(IParamAnimBouton1Etat, SetAllerRetour, 3),
        KV_S(IParamAnimBouton1Etat, bGetBoucle, 4), KV_S(IParamAnimBouton1Etat, SetBoucle, 5),
        KV_S(IParamAnimBouton1Etat, nGetDuree, 6), KV_S(IParamAnimBouton1Etat, SetDuree, 7),
        KV_S(IParamAnimBouton1Etat, bSensInverse, 8), KV_S(IParamAnimBouton1Etat, SetSensInverse, 9),
        KV_S(IParamAnimBouton, Serialise, 0), KV_S(IParamAnimBouton, bDesesialise, 1),
        KV_S(IParamAnimBouton, piGetAnimParEtat, 2),
        KV_S(IBoutonOuImage, vstGetTailleImageLibelleDestApi, 0), KV_S(IBoutonOuImage, vpclGetParamAnimBouton, 1),
        KV_S(IBoutonOuImage, veGetEtatBtn, 2), KV_S(IBoutonOuImage, vMajTailleRectImageBtn, 3),
        KV_S(IBoutonOuImage, vpiGetOuChargeImageSource, 4), KV_S(IBoutonOuImage, vbModeEdition, 5),
        KV_S(IBoutonOuImage, vIndalidePourAnim, 6), KV_S(IBoutonOuImage, vbEstBoutonRadio, 7),
        KV_S(IBoutonOuImage, vnGetNbEtatAnimX, 8), KV_S(IBoutonOuImage, vnGetNbEtatAnimXPossible, 9),
        KV_S(IBoutonOuImage, vpclGetAnimateur, 10), KV_S(IBoutonOuImage, vpszGetFileNameImageLibelle, 11),
        KV_S(IParcourtVignetteAnimBtn, VisiteTousLesEtat, 0),
        KV_S(IAnimable, vbOnEtapeAnimation, 0), KV_S(IAnimable, vbEnBoucle, 4),
    };
#undef KV_S
    // sEcarts puts the differences into one text, so a failure shows the slots that moved and not
    // just that one did.
    EXPECT_EQ(sEcarts(tab), "");

    // Called by raw index as a caller built elsewhere does: the setters clamp.
    CParamAnimBouton cl;
    // The cast to the interface comes before the loss of the type: a raw call needs the address of
    // the interface's own table, which need not be the object's address.
    void* pi = static_cast<IParamAnimBouton*>(&cl);
    // Slot 2 is piGetAnimParEtat, called here with column 3. The next line checks that it gives
    // the same object as the typed call.
    auto* piEtat = kvabitest::AppelSlot<IParamAnimBouton1Etat*>(pi, 2, 3);
    ASSERT_EQ(piEtat, cl.piGetAnimParEtat(3));
    // Columns run from 1 to 5, so 6 gets null.
    EXPECT_EQ(kvabitest::AppelSlot<IParamAnimBouton1Etat*>(pi, 2, 6), nullptr);
    // Slots 1 and 7 set the steps and the duration, slots 0 and 6 read them back: -4 steps become
    // 0 and a duration of -9 becomes 1.
    kvabitest::AppelSlot<void>(piEtat, 1, -4);
    kvabitest::AppelSlot<void>(piEtat, 7, -9);
    EXPECT_EQ(kvabitest::AppelSlot<int>(piEtat, 0), 0);
    EXPECT_EQ(kvabitest::AppelSlot<int>(piEtat, 6), 1);
}

// ---- The block ----

std::vector<int32_t> Bloc(int32_t nTaille, int32_t nNb, const std::vector<std::array<int32_t, 4>>& etats) {
    // Three header words (size, 1, count), then five words for each state: 1, steps, round trip,
    // loop, duration. Five states make 3 + 5 * 5 = 28 words, or 112 bytes.
    std::vector<int32_t> v = {nTaille, 1, nNb};
    for (const auto& e : etats) v.insert(v.end(), {1, e[0], e[1], e[2], e[3]});
    // A negative nTaille asks for the true size, so a case can have a wrong count or a wrong step
    // number while its size stays right.
    if (nTaille < 0) v[0] = static_cast<int32_t>(v.size() * 4);
    return v;
}
// Each row is steps, round trip, loop, duration, for columns 1 to 5. Steps of 0 and 1000 are the
// two ends of the accepted range.
const std::vector<std::array<int32_t, 4>> g_etats = {
    {3, 0, 1, 300}, {4, 1, 0, 800}, {0, 0, 0, 1000}, {2, 0, 0, 20}, {1000, 1, 1, 5}};

// The error a reader throws, 0 when it reads; the parameters of column 1
// (steps) afterwards.
unsigned nErreurLecture(const std::vector<int32_t>& v, CParamAnimBouton& cl, size_t nOctets = SIZE_MAX) {
    CKVBuffer b;
    // nOctets cuts the data short without touching the size written in the block. The default
    // SIZE_MAX leaves it whole.
    b.SetAll(v.data(), std::min(nOctets, v.size() * 4));
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    try {
        // Reports a refusal by throwing CXError, whereas bDesesialise answers false; the tests
        // check both ways in.
        cl.xDeserialise(b);
    } catch (const CXError& e) {
        return e.nGetUserErrorCode();
    }
    return 0;
}

TEST(AnimImageBouton, BlockWrittenAndRead) {
    CParamAnimBouton cl;
    // Columns count from 1 and g_etats from 0, hence k - 1 throughout.
    for (int k = 1; k <= 5; ++k) {
        IParamAnimBouton1Etat* pi = cl.piGetAnimParEtat(k);
        pi->SetEtapesY(g_etats[k - 1][0]);
        pi->SetAllerRetour(g_etats[k - 1][1]);
        pi->SetBoucle(g_etats[k - 1][2]);
        pi->SetDuree(g_etats[k - 1][3]);
    }
    cl.piGetAnimParEtat(2)->SetSensInverse(true);  // not stored
    CSimpleBuffer clBloc;
    cl.Serialise(&clBloc);
    const std::vector<int32_t> attendu = Bloc(112, 5, g_etats);
    // Asserted, not just expected, because the comparison below reads 28 words from the buffer and
    // a shorter one would be read past its end.
    ASSERT_EQ(clBloc.nGetSize(), 112u);
    EXPECT_EQ(std::vector<int32_t>(static_cast<const int32_t*>(clBloc.pGetBuffer()),
                                   static_cast<const int32_t*>(clBloc.pGetBuffer()) + 28),
              attendu);

    CParamAnimBouton clLu;
    ASSERT_TRUE(clLu.bDesesialise(clBloc));
    for (int k = 1; k <= 5; ++k) {
        IParamAnimBouton1Etat* pi = clLu.piGetAnimParEtat(k);
        EXPECT_EQ(pi->nNbGetEtapesY(), g_etats[k - 1][0]) << k;
        EXPECT_EQ(pi->bGetAllerRetour(), g_etats[k - 1][1] != 0) << k;
        EXPECT_EQ(pi->bGetBoucle(), g_etats[k - 1][2] != 0) << k;
        EXPECT_EQ(pi->nGetDuree(), g_etats[k - 1][3]) << k;
        // Holds for column 2 as well, which was set to run backward before writing: the direction
        // is not in the block, so a fresh reader keeps false.
        EXPECT_FALSE(pi->bSensInverse());
    }
}

// Counts other than 5 and step counts past 1000 are refused with 10013
// (each step becomes a frame image); sizes are checked when not 0. A
// refused block leaves the parameters as they were.
TEST(AnimImageBouton, BlocksRefused) {
    std::vector<std::array<int32_t, 4>> trop = g_etats;
    // The fault sits in column 2, so column 1 has already been seen as valid when the block is
    // refused.
    trop[1][0] = 1000000;
    std::vector<std::array<int32_t, 4>> negatif = g_etats;
    negatif[2][0] = -1;
    struct Cas {
        const char* psz;
        std::vector<int32_t> v;
        size_t nOctets;
        unsigned nErreur;
    };
    // The true length is 112 bytes, so a stated size of 100 is less than the reader needs and 200
    // more than there is. The cut at 50 falls inside the second state, which covers bytes 32 to 51
    // after 12 of header and 20 of the first state. The block of 4 states has a correct size, so
    // only its count can refuse it.
    const std::vector<Cas> tab = {
        {"count 4", Bloc(-1, 4, {g_etats.begin(), g_etats.begin() + 4}), SIZE_MAX, 10013},
        {"steps 10^6", Bloc(-1, 5, trop), SIZE_MAX, 10013},
        {"negative steps", Bloc(-1, 5, negatif), SIZE_MAX, 10013},
        {"size 0 not checked", Bloc(0, 5, g_etats), SIZE_MAX, 0},
        {"size shorter than read", Bloc(100, 5, g_etats), SIZE_MAX, 10011},
        {"size past the data", Bloc(200, 5, g_etats), SIZE_MAX, 10011},
        {"cut in a record", Bloc(-1, 5, g_etats), 50, 10011},
    };
    for (const Cas& cas : tab) {
        CParamAnimBouton cl;
        EXPECT_EQ(nErreurLecture(cas.v, cl, cas.nOctets), cas.nErreur) << cas.psz;
        if (cas.nErreur) {
            // Column 1 has 3 steps in each refused block. Finding 0 shows that nothing was stored
            // before the error, not even the columns read ahead of the bad one.
            EXPECT_EQ(cl.piGetAnimParEtat(1)->nNbGetEtapesY(), 0) << cas.psz;
            CSimpleBuffer clBloc(cas.v.data(), std::min(cas.nOctets, cas.v.size() * 4));
            EXPECT_FALSE(cl.bDesesialise(clBloc)) << cas.psz;
        }
    }

    // A later writer's additions inside the size are skipped.
    std::vector<int32_t> v = Bloc(120, 5, g_etats);
    // The block now has 31 words, 124 bytes, while its size says 120. The reader must pass over 77
    // and 88 and stop in front of 99, hence the offset of 120 below.
    v.insert(v.end(), {77, 88, 99});
    CParamAnimBouton cl;
    CKVBuffer b;
    b.SetAll(v.data(), v.size() * 4);
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    cl.xDeserialise(b);
    EXPECT_EQ(b.nGetOffset(), 120u);
    EXPECT_EQ(cl.piGetAnimParEtat(5)->nNbGetEtapesY(), 1000);
}

// ---- A control, a test clock and a recording timer ----

uint32_t g_dwHorloge = 0;
// Stands in for the animator's tick count; time moves only when a test writes g_dwHorloge.
uint32_t dwHorloge() { return g_dwHorloge; }

// Never fires by itself. It records what the animator asks for, and Tics calls the handler in its
// place.
class CTimerEssai final : public ISystemTimer {
public:
    // The way for a test to reach a timer that the animator creates on its own; null when the
    // latest one is gone.
    static inline CTimerEssai* s_pDernier = nullptr;
    int nRef = 1;
    IOnTicTimer* piHandler = nullptr;
    unsigned nIntervalle = 0;
    bool bActif = false;
    CTimerEssai() { s_pDernier = this; }
    int vAddRef() override { return ++nRef; }
    int vRelease() override {
        // The count is copied before the possible delete, since nRef may no longer be read
        // afterwards.
        const int n = --nRef;
        if (n == 0) delete this;
        return n;
    }
    ~CTimerEssai() override {
        // Cleared only if it still names this timer: a newer one may have been created before this
        // one is destroyed.
        if (s_pDernier == this) s_pDernier = nullptr;
        if (piHandler) piHandler->Release();
    }
    void vSetTickHandler(IOnTicTimer* pi) override {
        // The new handler is counted before the old one is released, so setting the same handler
        // again cannot destroy it. Null just lets the old one go.
        if (pi) pi->AddRef();
        if (piHandler) piHandler->Release();
        piHandler = pi;
    }
    void vLanceTimer(unsigned n) override { nIntervalle = n, bActif = true; }
    void vStopTimer() override { bActif = false; }
    int vbTimerActif() override { return bActif; }
    void vSetTypeTimer(ETypeTimer) override {}
};
// The timer leaves with a count of 1, which belongs to the animator.
ISystemTimer* piCreeTimer() { return new CTimerEssai; }

class CBoutonEssai final : public IBoutonOuImage {
public:
    CParamAnimBouton clParam;
    // Created with the button and deleted by its destructor; the manager reaches it through
    // vpclGetAnimateur.
    CAnimateurObj* pclAnimateur = new CAnimateurObj;
    CGestAnimImageLibelleBtn* pclGest = nullptr;  // its position is noted on each repaint
    std::vector<STPosAnim> vPositions;
    int nEtat = 0;
    bool bRadio = false;
    int nCoche = 0;
    // What the sheet claims to hold, which a test may set to 7 or 0; vnGetNbEtatAnimXPossible
    // stays at 5.
    int nColonnes = 5;
    CSize2D stDest{10, 10};
    IImagePNT* piPlanche = nullptr;  // one reference, handed out with one more
    ~CBoutonEssai() {
        delete pclAnimateur;
        if (piPlanche) piPlanche->Release();
    }
    // Sets one column, counted from 1, in a single call. The interface is returned so that a test
    // can go on with it, as RunsOverTheClock does to reverse the direction.
    IParamAnimBouton1Etat* Colonne(int k, int nEtapes, int nDuree, bool bAllerRetour = false, bool bBoucle = false) {
        IParamAnimBouton1Etat* pi = clParam.piGetAnimParEtat(k);
        pi->SetEtapesY(nEtapes);
        pi->SetDuree(nDuree);
        pi->SetAllerRetour(bAllerRetour);
        pi->SetBoucle(bBoucle);
        return pi;
    }

    CSize2D vstGetTailleImageLibelleDestApi() override { return stDest; }
    CParamAnimBouton* vpclGetParamAnimBouton() override { return &clParam; }
    int veGetEtatBtn(int) override { return nEtat; }
    void vMajTailleRectImageBtn() override {}
    IImagePNT* vpiGetOuChargeImageSource() override {
        // Adds a reference for the caller at each call, so the button's own stays valid until its
        // destructor. Without a sheet the answer is null.
        if (piPlanche) piPlanche->AddRef();
        return piPlanche;
    }
    bool vbModeEdition() override { return false; }
    void vIndalidePourAnim() override {
        // This is how the tests see an animation: each repaint request stores the column and step
        // current at that moment. Nothing is stored until pclGest is set.
        if (pclGest) vPositions.push_back(pclGest->stGetPosCourante());
    }
    bool vbEstBoutonRadio(int* pn) override {
        *pn = nCoche;
        return bRadio;
    }
    int vnGetNbEtatAnimX() override { return nColonnes; }
    int vnGetNbEtatAnimXPossible() override { return 5; }
    CAnimateurObj* vpclGetAnimateur() override { return pclAnimateur; }
    const wchar_t* vpszGetFileNameImageLibelle() override { return L"img\\btn.png"; }
};

class AnimImageBoutonTemps : public ::testing::Test {
protected:
    void SetUp() override {
        // These pointers are static and shared by every animator of the process, so the former
        // ones are kept and put back in TearDown. Otherwise the tests that follow would run on a
        // clock that stands still.
        m_pfnHorloge = CAnimateurObj::ms_pfnGetTickCount;
        m_pfnTimer = CAnimateurObj::ms_pfnCreeSystemTimer;
        CAnimateurObj::ms_pfnGetTickCount = &dwHorloge;
        CAnimateurObj::ms_pfnCreeSystemTimer = &piCreeTimer;
        g_dwHorloge = 1000;
    }
    void TearDown() override {
        CAnimateurObj::ms_pfnGetTickCount = m_pfnHorloge;
        CAnimateurObj::ms_pfnCreeSystemTimer = m_pfnTimer;
    }
    // Ticks at these times after dwDebut (the start of the run); the
    // positions shown are returned.
    static std::vector<STPosAnim> Tics(CBoutonEssai& b, std::initializer_list<uint32_t> l, uint32_t dwDebut) {
        // Positions noted earlier, such as those from starting the run, are dropped so that the
        // answer holds only what these ticks showed.
        b.vPositions.clear();
        for (uint32_t t : l) {
            g_dwHorloge = dwDebut + t;
            CTimerEssai* pi = CTimerEssai::s_pDernier;
            // A stopped timer would not fire, so the tick is left out. Times listed after the end
            // of a run therefore add nothing to the result.
            if (!pi || !pi->bActif || !pi->piHandler) continue;
            // Timer and handler are both held during the tick: vOnTic may end the run and drop the
            // animator's references, and the calls after it would then use a deleted object.
            pi->vAddRef();
            IOnTicTimer* piHandler = pi->piHandler;
            piHandler->AddRef();
            piHandler->vOnTic();
            piHandler->Release();
            pi->vRelease();
        }
        return b.vPositions;
    }
    static std::vector<int> Etapes(const std::vector<STPosAnim>& v, int nColonne) {
        std::vector<int> r;
        // x is the column and y the step. A position in another column becomes a negative number,
        // -101 for column 1 when 2 is expected, so it cannot pass for a step.
        for (const STPosAnim& st : v) r.push_back(st.x == nColonne ? st.y : -100 - st.x);
        return r;
    }
    uint32_t (*m_pfnHorloge)() = nullptr;
    ISystemTimer* (*m_pfnTimer)() = nullptr;
};

// The interval is the duration per step, at least 10 ms; one step starts
// nothing; parameters without any animation leave the manager unbound.
TEST_F(AnimImageBoutonTemps, IntervalsAndStarts) {
    struct Cas {
        int nEtapes, nDuree;
        bool bDemarre;
        unsigned nIntervalle;
    };
    // 100 ms over 3 steps gives 33; 20 ms over 3 would give 6 and is raised to 10. With a single
    // step there is nothing to play, so no interval is checked.
    for (const Cas& cas : {Cas{1, 100, false, 0}, Cas{3, 100, true, 33}, Cas{3, 20, true, 10}}) {
        CBoutonEssai b;
        b.Colonne(1, cas.nEtapes, cas.nDuree);
        // Without this column the one-step case would leave the manager unbound, as the end of
        // this test shows, and would say nothing about starting.
        b.Colonne(4, 2, 100);  // some column animates: the manager binds
        CGestAnimImageLibelleBtn g;
        g.Init(&b);
        ASSERT_TRUE(g.bEstLie());
        // State 0 is the normal one and plays column 1.
        g.OnChangeEtatn(0, 0);
        EXPECT_EQ(b.pclAnimateur->bEnCours(), cas.bDemarre) << cas.nEtapes << " " << cas.nDuree;
        if (cas.bDemarre) {
            EXPECT_EQ(g.vnGetIntervallePrefere(), int(cas.nIntervalle));
            ASSERT_NE(CTimerEssai::s_pDernier, nullptr);
            EXPECT_EQ(CTimerEssai::s_pDernier->nIntervalle, cas.nIntervalle);
        }
        g.Term();
    }
    CBoutonEssai b;
    b.Colonne(1, 1, 100);
    CGestAnimImageLibelleBtn g;
    g.Init(&b);
    EXPECT_FALSE(g.bEstLie());
}

// A round trip of 4 steps shows 0, 1, 2, 3, 3, 2, 1, 0 over one run and
// stops on its last step; a one-shot run of 3 and a backward one.
TEST_F(AnimImageBoutonTemps, RunsOverTheClock) {
    CBoutonEssai b;
    // Four steps there and four back make eight positions in 800 ms, one each 100 ms. The last
    // step appears twice in a row, once for each direction.
    b.Colonne(1, 4, 800, true);
    CGestAnimImageLibelleBtn g;
    b.pclGest = &g;
    g.Init(&b);
    g.OnChangeEtatn(0, 0);
    // The start time is passed by value, so it stays fixed while Tics moves g_dwHorloge. Nine
    // ticks give eight positions, since the run is already over at 800.
    EXPECT_EQ(Etapes(Tics(b, {0, 100, 200, 300, 400, 500, 600, 700, 800}, g_dwHorloge), 1),
              (std::vector<int>{0, 1, 2, 3, 3, 2, 1, 0}));
    EXPECT_FALSE(b.pclAnimateur->bEnCours());

    b.Colonne(1, 3, 300)->SetSensInverse(true);
    // The manager is unbound and bound again so that the second run starts afresh with the changed
    // column.
    g.Term();
    g.Init(&b);
    g.OnChangeEtatn(0, 0);
    // Each step lasts 100 ms, so 0 and 50 fall in the same one and cause a single repaint. The run
    // is over as soon as step 0 shows at 250, without waiting for 300.
    EXPECT_EQ(Etapes(Tics(b, {0, 50, 150, 250}, g_dwHorloge), 1), (std::vector<int>{2, 1, 0}));
    EXPECT_FALSE(b.pclAnimateur->bEnCours());
}

// The pressed column plays once: a plain button shows it only when
// released; a radio-like one plays it when checked and holds its last step
// whatever follows, then plays it backward when unchecked and goes on with
// its normal column.
TEST_F(AnimImageBoutonTemps, OneShotPressedColumn) {
    {
        CBoutonEssai b;
        b.Colonne(2, 3, 300);
        CGestAnimImageLibelleBtn g;
        b.pclGest = &g;
        g.Init(&b);
        g.OnChangeEtatn(0, 0);
        g.OnChangeEtatn(2, 0);
        // The press is taken as the current state, yet no run starts before the release.
        EXPECT_FALSE(b.pclAnimateur->bEnCours());
        EXPECT_EQ(g.nGetEtatCourant(), 2);
        g.OnChangeEtatn(1, 0);  // released while hovered
        ASSERT_TRUE(b.pclAnimateur->bEnCours());
        // Hovering asks for another state, but the positions shown belong to column 2: the press
        // is played out first.
        EXPECT_EQ(Etapes(Tics(b, {0, 100, 200, 300}, g_dwHorloge), 2), (std::vector<int>{0, 1, 2}));
        // Forced, the press plays at once.
        g.OnChangeEtatn(2, 1);
        EXPECT_TRUE(b.pclAnimateur->bEnCours());
        g.Term();
    }
    CBoutonEssai b;
    b.bRadio = true;
    // The normal column is animated too, so that the end of this test can see it take over after
    // the backward run.
    b.Colonne(1, 2, 200);
    b.Colonne(2, 3, 300);
    CGestAnimImageLibelleBtn g;
    b.pclGest = &g;
    g.Init(&b);
    // The manager learns of the check through vbEstBoutonRadio, so nCoche is changed before the
    // state call that makes it look.
    b.nCoche = 1;
    // The state passed is the normal one, 0; the check alone turns it into the pressed one.
    g.OnChangeEtatn(0, 0);  // checked: pressed
    EXPECT_EQ(g.nGetEtatCourant(), 2);
    ASSERT_TRUE(b.pclAnimateur->bEnCours());
    EXPECT_EQ(Etapes(Tics(b, {0, 100, 200, 300}, g_dwHorloge), 2), (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(b.pclAnimateur->bEnCours());
    // While the button stays checked, none of the four states starts a run or moves the picture
    // away from column 2, step 2.
    for (int nEtat : {1, 0, 3, 2}) g.OnChangeEtatn(nEtat, 0);
    EXPECT_FALSE(b.pclAnimateur->bEnCours());
    EXPECT_EQ(g.stGetPosCourante(), (STPosAnim{2, 2}));

    b.nCoche = 0;
    g.OnChangeEtatn(0, 0);
    ASSERT_TRUE(b.pclAnimateur->bEnCours());
    const uint32_t t0 = g_dwHorloge;
    // Backward 2, 1, 0; then the normal column starts again from its step 0.
    const std::vector<STPosAnim> v = Tics(b, {0, 100, 200}, t0);
    // Three ticks give four positions: the one at 200 shows the last backward step and then at
    // once the first step of the normal column.
    EXPECT_EQ(v, (std::vector<STPosAnim>{{2, 2}, {2, 1}, {2, 0}, {1, 0}}));
    EXPECT_TRUE(b.pclAnimateur->bEnCours());
    // Column 1 has 2 steps in 200 ms. Its step 0 was noted by the previous call, so only step 1 is
    // left at 100, and the run is over there.
    EXPECT_EQ(Etapes(Tics(b, {100, 200}, g_dwHorloge), 1), (std::vector<int>{1}));
    EXPECT_FALSE(b.pclAnimateur->bEnCours());
    g.Term();
}

// ---- Cutting a sheet ----

TEST(AnimImageBouton, CuttingTable) {
    // nX is the number of columns the sheet reports, w and h its size in pixels, nMax the largest
    // step count asked for.
    struct Cas {
        int nX, w, h, nMax;
        STDecoupagePlanche st;
    };
    // The expected values are columns, frame width, frame height and rows. In the first row 7
    // columns are cut to 5, so 50 / 5 = 10 wide and 30 / 3 = 10 high. In the third, -3 columns and
    // 0 steps both become 1, so the frame is the whole sheet.
    const Cas tab[] = {
        {7, 50, 30, 3, {5, 10, 10, 3}},
        {0, 50, 30, 3, {1, 50, 10, 3}},
        {-3, 50, 30, 0, {1, 50, 30, 1}},
        {2, 50, 30, 1, {2, 25, 30, 1}},
        // No more steps than pixel rows: frames never 0 high.
        {5, 50, 4, 1000, {5, 10, 1, 4}},
        {5, 50, 0, 3, {5, 10, 0, 1}},
    };
    for (const Cas& cas : tab) {
        const STDecoupagePlanche st = CGestAnimImageLibelleBtn::s_stDecoupe(cas.nX, cas.w, cas.h, cas.nMax);
        EXPECT_EQ(st.nColonnes, cas.st.nColonnes) << cas.nX << " " << cas.h;
        EXPECT_EQ(st.nLargeur, cas.st.nLargeur) << cas.nX << " " << cas.h;
        EXPECT_EQ(st.nHauteur, cas.st.nHauteur) << cas.nX << " " << cas.h;
        EXPECT_EQ(st.nLignes, cas.st.nLignes) << cas.nX << " " << cas.h;
    }
}

class AnimImageBoutonPlanche : public kvessai::CFixturePeintre {
protected:
    // A sheet of five 10-pixel columns of their own colour, nLignes rows.
    static IImagePNT* piPlanche(int nHauteur) {
        QImage image(50, nHauteur, QImage::Format_ARGB32);
        // The colour depends on x alone, so the tests can tell columns apart by colour but not the
        // steps of one column.
        for (int x = 0; x < 50; ++x)
            for (int y = 0; y < nHauteur; ++y) image.setPixel(x, y, s_rgb(x / 10));
        QByteArray png;
        QBuffer tampon(&png);
        tampon.open(QIODevice::WriteOnly);
        // Encoded in memory as PNG, which keeps colours exactly, so the frames can be compared
        // with s_rgb without a tolerance.
        image.save(&tampon, "PNG");
        IImagePNT* pi = CInfoDessin::piCreeImagePNT(nullptr, nullptr, 0);
        // A sheet that does not load is released here and null is returned, which
        // SheetsOfSevenAndZeroColumns asserts on.
        if (pi && !pi->bChargeDepuisBuffer(png.constData(), int(png.size()), 0, 0)) {
            pi->Release();
            return nullptr;
        }
        return pi;
    }
    // Five distinct colours, from (10, 200, 0) for column 0 to (170, 80, 0) for column 4.
    static QRgb s_rgb(int i) { return qRgb(40 * i + 10, 200 - 30 * i, 0); }
    // The centre colour of a frame drawn on a raster painter.
    static QRgb rgbVignette(IImagePNT* piVignette) {
        m_api.pfnSetRendu(0);
        IPeintre* pi = CInfoDessin::piCreePeintreMemoire(CSize2D(10, 10), 0, 0, nullptr);
        pi->DessineImage(piVignette, nullptr, CRectangle2D(0, 0, 10, 10));
        // The pixel is copied out before the painter, which holds the picture, is released.
        const QRgb rgb = m_api.pfnImage(pi)->pixel(5, 5);
        pi->Release();
        return rgb;
    }
};

// A sheet reporting 7 columns is cut into 5, one reporting 0 into 1; each
// frame shows its own column.
TEST_F(AnimImageBoutonPlanche, SheetsOfSevenAndZeroColumns) {
    for (int nColonnes : {7, 0}) {
        CBoutonEssai b;
        b.nColonnes = nColonnes;
        b.Colonne(1, 2, 100);
        b.Colonne(5, 2, 100);
        // The reference made by piPlanche passes to the button, whose destructor releases it.
        b.piPlanche = piPlanche(20);
        ASSERT_NE(b.piPlanche, nullptr);
        CGestAnimImageLibelleBtn g;
        g.Init(&b);
        // Comes after Init, which gives the manager its button; the frames are looked up only
        // afterwards.
        g.OnInitAnimationService();
        if (nColonnes == 7) {
            for (int x = 1; x <= 5; ++x) {
                IImagePNT* pi = g.piGetVignette({x, 0});
                ASSERT_NE(pi, nullptr) << x;
                EXPECT_EQ(pi->nGetLargeurImage(), 10);
                // Columns count from 1 in positions and from 0 in the sheet, hence x - 1.
                EXPECT_EQ(rgbVignette(pi), s_rgb(x - 1)) << x;
            }
            // Two steps on 20 pixel rows give two frames of 10, so the second step of the last
            // column exists.
            EXPECT_NE(g.piGetVignette({5, 1}), nullptr);
        } else {
            // The sheet counts as one column with two steps. Column 5 is animated in the
            // parameters but has no frame to show.
            ASSERT_NE(g.piGetVignette({1, 1}), nullptr);
            EXPECT_EQ(g.piGetVignette({2, 0}), nullptr);
            EXPECT_EQ(g.piGetVignette({5, 0}), nullptr);
        }
        g.Term();
    }
}

// Steps past the sheet's pixel rows are not cut; a frame drawn at the
// current step lands in the rectangle moved by the offset.
TEST_F(AnimImageBoutonPlanche, StepsLimitedToRowsAndDrawing) {
    CBoutonEssai b;
    b.Colonne(1, 900, 100);
    b.piPlanche = piPlanche(3);
    CGestAnimImageLibelleBtn g;
    g.Init(&b);
    // The largest step count stays as asked, 900; only the cutting is limited, here to the 3 pixel
    // rows.
    EXPECT_EQ(g.nGetMaxEtapes(), 900);
    m_api.pfnSetRendu(0);
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    // Filled with white so that a pixel the drawing did not touch can be recognised below.
    image.fill(Qt::white);
    {
        // Lives in a block of its own so that it is destroyed before the image's pixels are read.
        CInfoDessin clInfo(&image);
        clInfo.AjouterOffset(20, 20);
        // The rectangle 0 to 10 moved by 20 covers 20 to 30: pixel (25, 25) takes the colour of
        // the first column and (5, 5) stays white.
        g.DessinALEtapeCourante(clInfo, CRectangle2D(0, 0, 10, 10));
    }
    // The third pixel row is step 2, the last one cut; step 3 has no frame.
    EXPECT_NE(g.piGetVignette({1, 2}), nullptr);
    EXPECT_EQ(g.piGetVignette({1, 3}), nullptr);
    EXPECT_EQ(image.pixel(25, 25), s_rgb(0));
    EXPECT_EQ(image.pixel(5, 5), qRgb(255, 255, 255));
    g.Term();
}

// ---- Frame names ----

TEST(AnimImageBouton, FrameNames) {
    struct Cas {
        const wchar_t* psz;
        STPosAnim st;
        const wchar_t* pszAttendu;
    };
    // The folder is dropped at the last slash of either kind, and column and two-digit step go
    // before the last dot. A dot in a folder name, as in a.b, does not count as an extension. An
    // empty or null path gives an empty name.
    const Cas tab[] = {
        {L"img\\btn.png", {2, 3}, L"btn_2_03.png"},
        {L"C:/a.b/c\\fond", {1, 12}, L"fond_1_12"},
        {L"anim.x.gif", {5, 0}, L"anim.x_5_00.gif"},
        {L"", {1, 0}, L""},
        {nullptr, {1, 0}, L""},
    };
    for (const Cas& cas : tab)
        EXPECT_EQ(CGestAnimImageLibelleBtn::s_sNomImage(cas.psz, cas.st), cas.pszAttendu) << (cas.psz ? "" : "null");
}

TEST_F(AnimImageBoutonTemps, VisitOfEveryColumn) {
    struct CVisiteur final : IVisiteurVignetteAnimBtn {
        std::vector<std::wstring> v;
        // The name is copied into a string at once, so the test does not depend on how long the
        // pointer passed in stays valid.
        void vVisite(const STPosAnim&, IImagePNT*, const wchar_t* psz) override { v.emplace_back(psz); }
    } visiteur;
    CBoutonEssai b;
    b.Colonne(2, 4, 100);
    CGestAnimImageLibelleBtn g;
    g.Init(&b);
    g.VisiteTousLesEtat(&visiteur);
    // One visit for each of the five columns, not for each step. The number in the name is the
    // column's step count, at least 1, so column 2 with 4 steps gives btn_2_04.png. The button has
    // no sheet here, and the names come all the same.
    EXPECT_EQ(visiteur.v, (std::vector<std::wstring>{L"btn_1_01.png", L"btn_2_04.png", L"btn_3_01.png",
                                                      L"btn_4_01.png", L"btn_5_01.png"}));
    g.Term();
}

}  // namespace essai_anim_image_bouton
