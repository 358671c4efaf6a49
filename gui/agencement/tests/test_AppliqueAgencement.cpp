// Applying a layout to its window, on a test window with a few test
// controls: the execution and edit sizings and the order of the overrides
// (containers first, current counterparts first), the anchoring kept out of
// the sizing for overrides that would break it, the style override, the
// initial positions, re-entry from inside an application, and the copy that
// holds the window's current values.
#include <gtest/gtest.h>

#include <QtCore/QPoint>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "gui/agencement/Agencement.h"
#include "gui/agencement/TableAgencement.h"
#include "gui/champ/ParamAncrage.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "gui/valeurs/tests/ValeursEssai.h"

namespace test_applique_agencement {

using Journal = std::vector<std::string>;

using kvvaleursessai::Entier;

std::string sTaille(const tagSIZE& st) { return std::to_string(st.cx) + "x" + std::to_string(st.cy); }

// A test control that writes into the journal what it is given: the
// properties written ("A:11=200", with "*" while it is marked as changing
// layout), the end of the application, the styles it takes for a layout.
class CChampJournal : public kvchampessai::CChampEssai {
public:
    CChampJournal(Journal& j, const char* pszNom, int nId, uint64_t qwID)
        : CChampEssai(nId), m_clOp(this), m_j(j), m_sNom(pszNom) {
        SetQWID(qwID);
    }
    void xSetPropriete(int nPropriete, const CAny& v) override {
        m_j.push_back(m_sNom + ":" + std::to_string(nPropriete) + "=" + std::to_string(nGetINTFromCAny(v)) +
                      (m_bEnChangement ? "*" : ""));
        CChampEssai::xSetPropriete(nPropriete, v);
        if (fnEcrit) fnEcrit();
    }
    // Run after each property written (as a control's code may run).
    std::function<void()> fnEcrit;
    void vSetInChangeAgencement(bool b) override {
        m_bEnChangement = b;
        CChampEssai::vSetInChangeAgencement(b);
    }
    // Moves counted; a tab pane's and a super control's offsets as given;
    // whether the class keeps the base setters of the position properties.
    void SetPosition(int nX, int nY) override {
        ++nDeplacements;
        CChampEssai::SetPosition(nX, nY);
        if (fnDeplace) fnDeplace();
    }
    std::function<void()> fnDeplace;
    int _vnGetDecalageXOnglet() override { return nOngletX; }
    int _vnGetDecalageYOnglet() override { return nOngletY; }
    tagSIZE vstGetDecalageSiDansSC() override { return stSC; }
    bool vbPositionParProprietesDeBase() const override { return bPositionDeBase; }
    int nDeplacements = 0, nOngletX = 0, nOngletY = 0;
    tagSIZE stSC{0, 0};
    bool bPositionDeBase = true;
    void vOnFinApplicationAgencement1Champ() override {
        m_j.push_back(m_sNom + ":fin");
        if (fnFin) fnFin();
    }
    bool _vbChagePropStyle(CKVBuffer& b, int bPourAgencement) override {
        m_j.push_back(m_sNom + ":style" + std::to_string(bPourAgencement));
        return CChampEssai::_vbChagePropStyle(b, bPourAgencement);
    }
    // The operation run after the layout, when asked for.
    void* vpiGetOpAvantAgencement() override {
        if (!bAvecOp) return nullptr;
        ++nOps;
        return static_cast<IOpAvantAgencement*>(&m_clOp);
    }

    std::function<void()> fnFin;
    bool bAvecOp = false;
    int nOps = 0;

private:
    class COp : public IOpAvantAgencement {
    public:
        explicit COp(CChampJournal* p) : m_p(p) {}
        void vApresApplicationAgencement() override { m_p->m_j.push_back(m_p->m_sNom + ":op"); }
        void vRelease() override { --m_p->nOps; }

    private:
        CChampJournal* m_p;
    };
    COp m_clOp;
    Journal& m_j;
    std::string m_sNom;
    bool m_bEnChangement = false;
};

// The test window: its controls (one reference each) found by identity, a
// window part in edit mode or none, an editor frame, and a journal of what
// it is asked, with the controls whose anchoring is ignored at that moment.
class CDestApplique : public IDestAgencement {
public:
    ~CDestApplique() {
        for (CChampJournal* p : vChamps) p->nRelease();
    }
    CChampJournal* pclAjoute(const char* pszNom, int nId, uint64_t qwID) {
        auto* p = new CChampJournal(j, pszNom, nId, qwID);
        vChamps.push_back(p);
        return p;
    }
    std::string sIgnores() {
        std::string s;
        for (CChampJournal* p : vChamps)
            if (p->vbIgnoreAncrage()) s += "!" + std::to_string(p->qwGetID());
        return s;
    }

    Journal j;
    std::vector<CChampJournal*> vChamps;
    kvchampessai::CFenPrincipaleEssai clFen;
    bool bAvecFen = false;
    int nCadreL = 0, nCadreH = 0;

    CFenCommun* vpclGetFenCommunIDA() override { return bAvecFen ? &clFen : nullptr; }
    const CFenCommun* vpclGetFenCommunIDAConst() const override { return bAvecFen ? &clFen : nullptr; }
    void vSetInRedimPourAgencement(bool b) override { j.push_back(std::string("redim") + (b ? "1" : "0")); }
    bool vbGetInRedimPourAgencement() override { return false; }
    void vSetSizeBaseAncrageClientIDA(const tagSIZE& st) override { j.push_back("base " + sTaille(st)); }
    void vChampGetListeTousLesChampsFilsIDA(CTTableauPtr<CChamp>& tab) override {
        for (CChampJournal* p : vChamps) tab.xAjoute(p);
    }
    void vGetGrowAncrageIDA(const tagSIZE& st, int* pnDX, int* pnDY) override {
        j.push_back("grow " + sTaille(st) + sIgnores());
        *pnDX = 7;
        *pnDY = -3;
    }
    void vAppliqueAncrageIDA(int nDX, int nDY) override {
        j.push_back("ancre " + std::to_string(nDX) + "," + std::to_string(nDY) + sIgnores());
    }
    void vSetTailleClientInitialeIDA(const tagSIZE& st) override { j.push_back("initiale " + sTaille(st)); }
    void vAscAuto_SetTailleZoneTotaleIDA(const tagSIZE&) override {}
    void vSetSizeEtAppliqueAncrageIDA(const tagSIZE& st) override { j.push_back("taille " + sTaille(st) + sIgnores()); }
    void vMajAscAutoSurChangeAgencement() override {}
    void vEmuleMobile_GestionMaximisation() override {}
    CObjetAPCodeOBJ* vpclGetObjetAPCodeFromQWID_IDA(uint64_t qwID) override {
        for (CChampJournal* p : vChamps)
            if (p->qwGetID() == qwID) return p;
        return nullptr;
    }
    void vSetIPlateformeIDA(void*) override {}
    int vnGetLargeurCadreEdIDA() override { return nCadreL; }
    int vnGetHauteurCadreEdIDA() override { return nCadreH; }
    int vnGetLargeurClientInitialeIDA() override { return 0; }
    int vnGetHauteurClientInitialeIDA() override { return 0; }
    void vDessinIDA(void*) override {}
    void vOnFinApplicationAgencementIDA() override { j.push_back("fin"); }
    void vRestaureSizeBaseAncrageToCurrentIDA() override { j.push_back("restaure"); }
    void* vpclGetEspaceDeDockageIDA() override { return nullptr; }
    void vAppliqueGabaritSombreChamp(CChamp* p) override { j.push_back("sombre " + std::to_string(p->qwGetID())); }
};

// A window with a plain control A (identity 1) and a super control C
// (identity 2), and a table of two layouts: layout 1 (400 x 300) overrides
// both, layout 0 is the design.
class AppliqueAgencement : public ::testing::Test {
protected:
    AppliqueAgencement() {
        pclA = d.pclAjoute("A", 2, 1);
        pclC = d.pclAjoute("C", 40, 2);
        t.vpiAjouteAgencement()->Release();
        p1 = t._pclAjouteAgencement();
        p1->SetTailleClient(400, 300);
    }
    // Controls P and Q that layout 1 places at (40, 50), applied once.
    std::pair<CChampJournal*, CChampJournal*> AjoutePQPlaces() {
        CChampJournal* pclP = d.pclAjoute("P", 2, 30);
        CChampJournal* pclQ = d.pclAjoute("Q", 2, 31);
        for (CChampJournal* p : {pclP, pclQ}) {
            p1->vSetChampEtPropVal(p, 30, Entier(40));
            p1->vSetChampEtPropVal(p, 31, Entier(50));
        }
        Applique(p1);
        return {pclP, pclQ};
    }
    // The overrides written and the window's answers, the journal emptied.
    Journal Applique(CAgencement* p) {
        d.j.clear();
        p->vAppliqueAgencementSurFen();
        Journal j;
        j.swap(d.j);
        return j;
    }

    CDestApplique d;
    CTableAgencement t{&d};
    CChampJournal* pclA;
    CChampJournal* pclC;
    CAgencement* p1;
};

TEST_F(AppliqueAgencement, ExecutionContainersFirstCounterpartsFirst) {
    p1->vSetChampEtPropVal(pclA, 30, Entier(15));   // XInitial
    p1->vSetChampEtPropVal(pclA, 11, Entier(200));  // Largeur
    p1->vSetChampEtPropVal(pclA, 74, Entier(0));    // VisibleInitial
    p1->vSetChampEtPropVal(pclC, 33, Entier(120));  // HauteurInitiale
    pclA->bAvecOp = true;
    const Journal jAttendu = {
        // Execution sizing before the overrides: the growth for the layout size.
        "grow 400x300", "redim1", "ancre 7,-3", "redim0",
        // Pass 1: the container; pass 2: the others. Counterpart, then the property.
        "C:10=120*", "C:33=120*", "A:8=15*", "A:30=15*", "A:11=200*", "A:73=0*", "A:74=0*",
        // After the overrides: the layout size is the anchoring base, the
        // window's own size (none: 0 x 0) is then applied by anchoring.
        "base 400x300", "initiale 400x300", "taille 0x0",
        "A:fin", "C:fin", "A:op", "fin"};
    EXPECT_EQ(Applique(p1), jAttendu);
    EXPECT_EQ(pclA->nOps, 0) << "operation released";
    EXPECT_EQ(t.nGetAgencementCourant(), 1);
    EXPECT_FALSE(t.bInAppliqueAgencement());
}

TEST_F(AppliqueAgencement, EditionSizesTheWindowAndAppliesTwice) {
    d.bAvecFen = true;
    d.clFen.SetModeEdition(true);
    d.nCadreL = 4;
    d.nCadreH = 30;
    p1->vSetChampEtPropVal(pclA, 11, Entier(200));
    p1->vSetChampEtPropVal(pclC, 32, Entier(90));
    const Journal jAttendu = {"redim1", "restaure", "base 400x300", "redim0",
                              "C:11=90*", "C:32=90*", "A:11=200*",
                              "C:11=90*", "C:32=90*", "A:11=200*",
                              "A:fin", "C:fin", "fin"};
    EXPECT_EQ(Applique(p1), jAttendu);
    // The initial size is the frame plus the layout; the anchoring
    // reference is the layout size.
    EXPECT_EQ(d.clFen.nGetLargeurInitiale(), 404);
    EXPECT_EQ(d.clFen.nGetLargeurRefAncrage(), 400);
    EXPECT_EQ(d.clFen.nGetHauteurRefAncrage(), 300);
    EXPECT_EQ(t.nGetAgencementCourant(), 1);
}

TEST_F(AppliqueAgencement, InsideAnApplicationNothingHappens) {
    CAgencement* p0 = t.pclGetAgencement(0);
    p0->vSetChampEtPropVal(pclA, 11, Entier(50));
    p1->vSetChampEtPropVal(pclA, 11, Entier(200));
    size_t nAvant = 0, nApres = 0;
    pclA->fnFin = [&] {
        nAvant = d.j.size();
        p0->vAppliqueAgencementSurFen();
        nApres = d.j.size();
    };
    const Journal j = Applique(p1);
    EXPECT_EQ(nApres, nAvant) << "the inner application wrote something";
    EXPECT_EQ(t.nGetAgencementCourant(), 1);
    // Once done, the other layout applies.
    pclA->fnFin = nullptr;
    const Journal j0 = Applique(p0);
    EXPECT_NE(std::find(j0.begin(), j0.end(), "A:11=50*"), j0.end());
    EXPECT_EQ(t.nGetAgencementCourant(), 0);
}

TEST_F(AppliqueAgencement, AnchoringTheOverridesWouldBreakIsIgnoredWhileSizing) {
    // Property 47 (AutoExtension), 92..95 (rates), with or without XInitial
    // (30) and LargeurInitiale (32); the control's own flags count too.
    struct Cas {
        const char* pszNom;
        std::vector<std::pair<int, int>> vSurcharges;
        unsigned nFlagsChamp;
        bool bIgnore;
        bool bIgnoreApres = bIgnore;  // in the sizing after the overrides
    } const acas[] = {
        {"width grows, no initial width", {{47, 8}}, 0, true},
        {"width grows, initial width", {{47, 8}, {32, 100}}, 0, false},
        {"moves, initial X", {{47, 4}, {30, 5}}, 0, false},
        {"moves, no initial X", {{47, 1}, {32, 5}}, 0, true},
        // The control's flags before the overrides; the override's 0 after.
        {"no flags in the override, the control's", {{47, 0}}, 4, true, false},
        {"right rate, no initial X", {{92, 50}}, 0, true},
        {"width rate, initial width", {{93, 50}, {32, 10}}, 0, false},
        {"height rate, no initial width", {{95, 50}}, 0, true},
        {"other properties only", {{11, 10}}, 8, false},
    };
    for (const Cas& c : acas) {
        p1->SupprimetSurchargeChamp(pclA);
        for (auto [nProp, nVal] : c.vSurcharges) p1->vSetChampEtPropVal(pclA, nProp, Entier(nVal));
        pclA->SetFlagAutoResize(c.nFlagsChamp);
        const Journal j = Applique(p1);
        const std::string sIgnore = c.bIgnore ? "!1" : "";
        EXPECT_EQ(j.at(0), "grow 400x300" + sIgnore) << c.pszNom;
        EXPECT_EQ(j.at(2), "ancre 7,-3" + sIgnore) << c.pszNom;
        EXPECT_NE(std::find(j.begin(), j.end(), std::string("taille 0x0") + (c.bIgnoreApres ? "!1" : "")), j.end())
            << c.pszNom;
        EXPECT_FALSE(pclA->vbIgnoreAncrage()) << c.pszNom << ": left set";
    }
    // One of two anchoring overrides removed: the other still counts.
    p1->SupprimetSurchargeChamp(pclA);
    pclA->SetFlagAutoResize(0);
    p1->vSetChampEtPropVal(pclA, 47, Entier(8));
    p1->vSetChampEtPropVal(pclA, 92, Entier(50));
    p1->SupprimetSurchargeChampEtProp(pclA, 47);
    EXPECT_EQ(Applique(p1).at(0), "grow 400x300!1");
    p1->SupprimetSurchargeChampEtProp(pclA, 92);
    p1->vSetChampEtPropVal(pclA, 11, Entier(10));
    EXPECT_EQ(Applique(p1).at(0), "grow 400x300");
}

// A table bound to another control again (the identities changed hands)
// is told container or not for its new control: the container's overrides
// still come first.
TEST_F(AppliqueAgencement, ContainersFirstOnceTheTablesAreBoundAgain) {
    p1->vSetChampEtPropVal(pclA, 11, Entier(200));
    p1->vSetChampEtPropVal(pclC, 10, Entier(120));
    const auto nOu = [](const Journal& j, const char* psz) { return std::find(j.begin(), j.end(), psz) - j.begin(); };
    Journal j = Applique(p1);
    EXPECT_LT(nOu(j, "C:10=120*"), nOu(j, "A:11=200*"));
    pclA->SetQWID(2);
    pclC->SetQWID(1);
    t.RestaurePtrChampFromQID();
    j = Applique(p1);
    ASSERT_LT(nOu(j, "C:11=200*"), static_cast<std::ptrdiff_t>(j.size()));
    EXPECT_LT(nOu(j, "C:11=200*"), nOu(j, "A:10=120*"));
}

// What an application found of the tables (the containers', the anchoring
// ones) is kept to the next while no table changes, and follows a change:
// between applications, and during the containers' pass, where a
// control's code drops a table with an anchoring override (the pass goes on
// over the tables as they then are, and the sizing after the overrides no
// longer reads the table dropped).
TEST_F(AppliqueAgencement, TablesKnownFollowTheirChanges) {
    const auto nOu = [](const Journal& j, const char* psz) { return std::find(j.begin(), j.end(), psz) - j.begin(); };
    p1->vSetChampEtPropVal(pclA, 11, Entier(200));
    Journal j = Applique(p1);
    EXPECT_EQ(nOu(j, "grow 400x300"), 0);
    j = Applique(p1);
    EXPECT_EQ(nOu(j, "grow 400x300"), 0);
    // A container's override and an anchoring override (AutoExtension on
    // the width without LargeurInitiale: ignored while sizing) come in.
    p1->vSetChampEtPropVal(pclC, 10, Entier(120));
    p1->vSetChampEtPropVal(pclA, 47, Entier(0x8));
    j = Applique(p1);
    EXPECT_EQ(nOu(j, "grow 400x300!1"), 0);
    ASSERT_LT(nOu(j, "A:11=200*"), static_cast<std::ptrdiff_t>(j.size()));
    EXPECT_LT(nOu(j, "C:10=120*"), nOu(j, "A:11=200*"));
    // C's code drops A's table while C's override is written.
    pclC->fnEcrit = [this] {
        CChampJournal* pclAncien = pclA;
        CAgencement* pclAgc = p1;
        pclC->fnEcrit = nullptr;
        pclAgc->SupprimetSurchargeChamp(pclAncien);
    };
    j = Applique(p1);
    EXPECT_LT(nOu(j, "C:10=120*"), static_cast<std::ptrdiff_t>(j.size()));
    EXPECT_EQ(nOu(j, "A:11=200*"), static_cast<std::ptrdiff_t>(j.size()));
    EXPECT_EQ(nOu(j, "taille 0x0"), nOu(j, "initiale 400x300") + 1) << "A's anchoring no longer ignored";
}

// The second pass places the controls whose only overrides are XInitial
// and YInitial from what it read of them, read again once an override's
// value changes; a control's code that drops a table during that pass
// leaves it unread.
TEST_F(AppliqueAgencement, PlacingsKnownFollowTheirValues) {
    auto [pclP, pclQ] = AjoutePQPlaces();
    EXPECT_EQ(QPoint(pclP->nGetPosX(), pclP->nGetPosY()), QPoint(40, 50));
    p1->vSetChampEtPropVal(pclP, 30, Entier(60));
    Applique(p1);
    EXPECT_EQ(QPoint(pclP->nGetPosX(), pclP->nGetPosY()), QPoint(60, 50));
    EXPECT_EQ(pclP->nDeplacements, 2);
    EXPECT_EQ(pclQ->nDeplacements, 1) << "Q left where it stood";
    // Each drops the other's table when it moves: the first placed, the
    // other not read again.
    p1->vSetChampEtPropVal(pclP, 31, Entier(70));
    p1->vSetChampEtPropVal(pclQ, 31, Entier(70));
    for (CChampJournal* p : {pclP, pclQ})
        p->fnDeplace = [this, p, pclAutre = p == pclP ? pclQ : pclP] {
            CChampJournal* pclVise = pclAutre;
            CAgencement* pclAgc = p1;
            p->fnDeplace = nullptr;
            pclAgc->SupprimetSurchargeChamp(pclVise);
        };
    Applique(p1);
    EXPECT_EQ((pclP->nGetPosY() == 70) + (pclQ->nGetPosY() == 70), 1);
    EXPECT_EQ(p1->nNGetNbChamp(), 1);
}

TEST_F(AppliqueAgencement, StyleOfResolvedControlsOnly) {
    // The control's own style as a value, kept by the layout.
    CAny clStyle;
    _CXErrorModule<1> clErreur;
    ASSERT_TRUE(pclA->bGetPropriete(284, &clStyle, &clErreur));
    p1->vSetChampEtPropVal(pclA, 284, clStyle);
    // A control the window does not have: its style stays unapplied.
    {
        // The same record with a third table for identity 0x999.
        kvchampessai::CChampEssai clAutre(2);
        clAutre.SetQWID(0x999);
        CAgencement clTmp(nullptr, nullptr);
        clTmp.vSetChampEtPropVal(&clAutre, 284, clStyle);
        clTmp.vSetChampEtPropVal(pclA, 284, clStyle);
        CKVBuffer b2;
        clTmp.SerialiseAgc(b2);
        b2.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        p1->DeserialiseAgc(b2);
    }
    p1->RestaurePtrChampFromQID();
    ASSERT_EQ(p1->nNGetNbChamp(), 2);
    const Journal j = Applique(p1);
    std::vector<std::string> vStyles;
    for (const std::string& s : j)
        if (s.find("style") != std::string::npos || s.find("sombre") != std::string::npos) vStyles.push_back(s);
    EXPECT_EQ(vStyles, (std::vector<std::string>{"A:style1", "sombre 1"}));
    // No property write for the style: the control takes it directly.
    EXPECT_EQ(std::find(j.begin(), j.end(), "A:284=0*"), j.end());
}

TEST_F(AppliqueAgencement, InitialPositionsKeptRelativeToTheWindow) {
    p1->vSetChampEtPropVal(pclC, 30, Entier(50));
    p1->vSetChampEtPropVal(pclA, 31, Entier(20));
    d.j.clear();
    p1->InitXY();
    // The container takes its X as current position only (mode 1).
    EXPECT_EQ(d.j, (Journal{"C:8=50*"}));
    CAssocPropVal* pclX = p1->_pclChercheTableAssocChamp(pclC, nullptr)->pclCherchePourProp(30);
    CAssocPropVal* pclY = p1->_pclChercheTableAssocChamp(pclA, nullptr)->pclCherchePourProp(31);
    EXPECT_EQ(pclX->m_bPositionStockee, 1);
    EXPECT_EQ(pclX->m_nPositionStockee, 50);
    EXPECT_EQ(pclY->m_bPositionStockee, 1);
    EXPECT_EQ(pclY->m_nPositionStockee, 20);
    // The container anchors from its initial X and current Y.
    EXPECT_EQ(pclC->nGetPosXRefAncrage(), pclC->nGetPosXInitialAPI());
    EXPECT_EQ(pclC->nGetPosYRefAncrage(), pclC->nGetPosY());
    // Applying uses the stored positions.
    pclX->m_nPositionStockee = 61;
    const Journal j = Applique(p1);
    EXPECT_NE(std::find(j.begin(), j.end(), "C:8=61*"), j.end());
    EXPECT_NE(std::find(j.begin(), j.end(), "C:30=61*"), j.end());
    EXPECT_NE(std::find(j.begin(), j.end(), "A:9=20*"), j.end());
}

// A control's XInitial and YInitial overrides, one after the other (before
// and after the initial positions are stored): the control moves once and
// ends as writing Colonne, XInitial, Ligne and YInitial through its
// properties leaves a twin (current and initial position, anchoring
// reference), inside a tab pane and a super control; a class that replaces
// the position setters still gets the four writes, whose values the twin
// is given.
TEST_F(AppliqueAgencement, PositionWrittenInOneStep) {
    for (bool bInitXY : {false, true}) {
        SCOPED_TRACE(bInitXY ? "stored positions" : "values");
        const uint64_t qw = bInitXY ? 10 : 20;
        const std::string sP = bInitXY ? "P2" : "P1", sB = bInitXY ? "B2:" : "B1:";
        CChampJournal* pclP = d.pclAjoute(sP.c_str(), 2, qw);
        CChampJournal* pclB = d.pclAjoute(sB.substr(0, 2).c_str(), 2, qw + 1);
        CChampJournal* pclJumeau = d.pclAjoute("J", 2, qw + 2);
        for (CChampJournal* p : {pclP, pclB, pclJumeau}) {
            p->SetPositionInitiale(10, 12);
            p->SetPosition_NoWindowCall(11, 13);
            p->SetPositionRefAncrage(100, 200, 0);
            p->nOngletX = 7, p->nOngletY = 5, p->stSC = tagSIZE{3, 4};
        }
        pclB->bPositionDeBase = false;
        for (CChampJournal* p : {pclP, pclB}) {
            p1->vSetChampEtPropVal(p, 30, Entier(40));
            p1->vSetChampEtPropVal(p, 31, Entier(50));
        }
        if (bInitXY) p1->InitXY();
        const Journal j = Applique(p1);
        // B's four writes, in order, given to the twin.
        std::vector<std::pair<int, int>> vEcritures;
        for (const std::string& s : j) {
            if (s.rfind(sB, 0) != 0 || s == sB + "fin") continue;
            const size_t nEgal = s.find('=');
            vEcritures.emplace_back(std::stoi(s.substr(3, nEgal - 3)), std::stoi(s.substr(nEgal + 1)));
        }
        ASSERT_EQ(vEcritures.size(), 4u);
        EXPECT_EQ(vEcritures[0].first, 8);
        EXPECT_EQ(vEcritures[1].first, 30);
        EXPECT_EQ(vEcritures[2].first, 9);
        EXPECT_EQ(vEcritures[3].first, 31);
        _CXErrorModule<1> clErreur;
        for (const auto& [n, v] : vEcritures) ASSERT_TRUE(pclJumeau->bSetPropriete(n, Entier(v), &clErreur));
        EXPECT_EQ(pclP->nGetPosX(), pclJumeau->nGetPosX());
        EXPECT_EQ(pclP->nGetPosY(), pclJumeau->nGetPosY());
        EXPECT_EQ(pclP->nGetPosXInitialAPI(), pclJumeau->nGetPosXInitialAPI());
        EXPECT_EQ(pclP->nGetPosYInitialAPI(), pclJumeau->nGetPosYInitialAPI());
        EXPECT_EQ(pclP->nGetPosXRefAncrage(), pclJumeau->nGetPosXRefAncrage());
        EXPECT_EQ(pclP->nGetPosYRefAncrage(), pclJumeau->nGetPosYRefAncrage());
        EXPECT_EQ(pclP->nDeplacements, 1);
        EXPECT_EQ(pclB->nDeplacements, 2);
        EXPECT_EQ(std::count(j.begin(), j.end(), sP + ":fin"), 1);
        EXPECT_EQ(std::count_if(j.begin(), j.end(), [&](const std::string& s) { return s.rfind(sP + ":", 0) == 0; }), 1)
            << "no property written one by one";
        // The writes moved the twin, offsets taken, off where it stood.
        EXPECT_EQ(pclJumeau->nGetPosX(), vEcritures[0].second - 3 - 7);
        EXPECT_EQ(pclJumeau->nGetPosYInitialAPI(), vEcritures[3].second - 5);
        EXPECT_NE(pclJumeau->nGetPosYRefAncrage(), 200);
    }
}

// A control the layout leaves where it stands (current and initial
// position, anchoring reference) is not moved again; one moved meanwhile
// is put back.
TEST_F(AppliqueAgencement, ControlAlreadyInPlaceNotMoved) {
    auto [pclP, pclQ] = AjoutePQPlaces();
    EXPECT_EQ(pclP->nDeplacements, 1);
    EXPECT_EQ(QPoint(pclP->nGetPosX(), pclP->nGetPosY()), QPoint(40, 50));
    pclQ->SetPosition_NoWindowCall(1, 2);
    const Journal j = Applique(p1);
    EXPECT_EQ(pclP->nDeplacements, 1);
    EXPECT_EQ(QPoint(pclP->nGetPosX(), pclP->nGetPosY()), QPoint(40, 50));
    EXPECT_EQ(QPoint(pclP->nGetPosXRefAncrage(), pclP->nGetPosYRefAncrage()), QPoint(40, 50));
    EXPECT_EQ(std::count(j.begin(), j.end(), "P:fin"), 1);
    EXPECT_EQ(pclQ->nDeplacements, 2);
    EXPECT_EQ(QPoint(pclQ->nGetPosX(), pclQ->nGetPosY()), QPoint(40, 50));
}

TEST_F(AppliqueAgencement, CopyHoldsTheCurrentValues) {
    _CXErrorModule<1> clErreur;
    ASSERT_TRUE(pclA->bSetPropriete(93, Entier(500), &clErreur));  // TauxAncrageLargeur
    p1->vSetChampEtPropVal(pclA, 93, Entier(100));
    p1->vSetLibelle(L"Tablette");
    CAgencement* pclCopie = p1->_pclCreeAgencementSauvegardeFen();
    EXPECT_STREQ(pclCopie->vpszGetLibelle(), L"Tablette");
    EXPECT_EQ(pclCopie->nGetLargeur(), 400);
    CAny v;
    ASSERT_TRUE(pclCopie->bPossedePropSurChamp(93, pclA, &v));
    EXPECT_EQ(nGetINTFromCAny(v), 500);
    ASSERT_TRUE(p1->bPossedePropSurChamp(93, pclA, &v));
    EXPECT_EQ(nGetINTFromCAny(v), 100);
    EXPECT_EQ(pclCopie->vpiGetTabAgencementParent(), &t);
    EXPECT_EQ(t.nGetAgencementFromPtr(pclCopie), -1) << "not in the table";
    pclCopie->Release();
}

// A splitter of the window (type 28): it rebuilds the lists of its managed
// controls twice, once every control is told of the layout and before the
// operations run, with the options of the mode.
class CSplitterJournal : public CChampJournal, public ISplitterAncrage {
public:
    CSplitterJournal(Journal& j, uint64_t qwID) : CChampJournal(j, "S", 28, qwID), m_j(j) {}
    int nGetMoveApres(int) override { return 0; }
    int nGetGrowAvant(int) override { return 0; }
    int nGetGrowApres(int nGrowth) override { return nGrowth; }
    void ReInitListeChamp(unsigned nOptions) override { m_j.push_back("S:reinit" + std::to_string(nOptions)); }

private:
    Journal& m_j;
};

TEST_F(AppliqueAgencement, SplittersRebuildTheirListsTwice) {
    d.vChamps.push_back(new CSplitterJournal(d.j, 3));
    pclA->bAvecOp = true;
    for (bool bEdition : {false, true}) {
        d.bAvecFen = bEdition;
        d.clFen.SetModeEdition(bEdition);
        const Journal j = Applique(p1);
        const auto it = std::find(j.begin(), j.end(), "S:fin");
        ASSERT_NE(it, j.end());
        const std::string sReinit = bEdition ? "S:reinit8" : "S:reinit0";
        const Journal jFin(it + 1, j.end());
        EXPECT_EQ(jFin, (Journal{sReinit, sReinit, "A:op", "fin"})) << (bEdition ? "edit" : "run");
    }
}

}  // namespace test_applique_agencement
