// The control that holds controls: its optimal size from its children
// (rates, axes, splitters), what it passes on to its children (reset,
// change of plane, window), the lookup tables, its growth from its parent,
// and its record (the control part, then the children).
#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtGui/QPalette>
#include <vector>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/draw/InfoDessin.h"
#include "gui/draw/tests/FixturePeintreEssai.h"
#include "gui/controles/ChampConteneurChamp.h"
#include "gui/controles/ChampSplitter.h"
#include "base/strings/NomStandard.h"
#include "gui/objet/ObjetAPCode.h"

using namespace kvchampessai;

namespace {

// A child that says its optimal inner size and counts what it is asked.
class CFilsEssai : public CChampEssai {
public:
    explicit CFilsEssai(int nId = 2) : CChampEssai(nId) {}
    bool bAUneTailleOptimale = true;
    tagSIZE stOptimale{0, 0};
    int nResets = 0;
    int nChangePlan = 0;
    bool vbGetTailleOptimale(tagSIZE* pst, tagSIZE, unsigned) override {
        if (!bAUneTailleOptimale) return false;
        *pst = stOptimale;
        return true;
    }
    bool vbResetValue(int) override {
        ++nResets;
        return false;
    }
    void onChangePlanFenetre(int, int, unsigned, void**) override { ++nChangePlan; }
    int nModeAdapte = 0;  // fits its content in this mode (0: does not)
    bool vbEstAdapteAuContenu(int* pnMode) override {
        if (nModeAdapte == 0) return false;
        if (pnMode) *pnMode = nModeAdapte;
        return true;
    }
};

// The container control under test, of any type id, without a widget.
class CConteneurEssai : public CChampConteneurChamp {
public:
    explicit CConteneurEssai(int nId = 40) : m_nId(nId) {}
    int nResets = 0;
    int eGetFamille() override { return 1; }
    int nGetIDObjet() override { return m_nId; }
    uint32_t dwGetId() override { return static_cast<uint32_t>(m_nId); }
    // A plain widget (none with bSansWidget).
    bool bSansWidget = true;
    QWidget* vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT*, CVueBase_QT*) override {
        if (bSansWidget) return nullptr;
        return new CWidgetLieQT<QWidget>(this, clInfo.m_pclParent);
    }
    bool vbResetValue(int nFlags) override {
        ++nResets;
        return CChampConteneurChamp::vbResetValue(nFlags) || true;
    }
    // The fitting modes of a child that need anchoring (none by default).
    int nModeNecessiteAncrage = 0;
    bool vbAdapteTailleNecesiiteAncrage(int nMode) override { return nMode != 0 && nMode == nModeNecessiteAncrage; }

private:
    int m_nId;
};

// A child of 100 x 50 inside, with its anchoring flags and rates.
// A container with its widget, in a window already on screen (held by the
// window); null when its widget cannot be made.
CConteneurEssai* pclConteneurALEcran(CFenPrincipaleEssai& clFen) {
    auto* pclConteneur = new CConteneurEssai();
    pclConteneur->bSansWidget = false;
    clFen.vAddChampEx(pclConteneur, 0);
    pclConteneur->nRelease();
    if (!pclConteneur->vbCreeALEcranGenerique(CInfoCreationFen(clFen.pGetFenetre()), 1, nullptr, nullptr)) return nullptr;
    return pclConteneur;
}

CFilsEssai* pclAjouteFils(CConteneurEssai& c, unsigned nFlags, int nTauxL, int nTauxH, tagSIZE stOptimale,
                          const wchar_t* pszNom = nullptr) {
    auto* p = new CFilsEssai();
    p->SetFlagAutoResize(nFlags);
    p->SetTauxAncrage(1000, nTauxL, 1000, nTauxH);
    p->SetDimention_NoWindowCall(104, 54);
    p->SetDimentionInt_NoWindowCall(100, 50);
    p->stOptimale = stOptimale;
    if (pszNom) p->SetName(pszNom);
    c.vAddChampEx(p, 0);
    p->nRelease();
    return p;
}

}  // namespace

// The container of 200 x 100 grows by what its most demanding child needs,
// scaled back by that child's rate; a rate of 0 counts as 1000; an axis the
// child does not grow on needs nothing; a child that gives no size, or that
// a splitter keeps from growing, does not count.
TEST(ChampConteneurChamp, TailleOptimaleDesFils) {
    struct Fils {
        unsigned nFlags;
        int nTauxL, nTauxH;
        tagSIZE stOptimale;
        bool bRepond;
    };
    struct Cas {
        const char* psz;
        std::vector<Fils> vFils;
        bool bReponse;
        int nLargeur, nHauteur;
    };
    const Cas tab[] = {
        {"width at 1000, 30 more", {{0x8, 1000, 1000, {130, 50}, true}}, true, 230, 100},
        {"width at 500, 30 more", {{0x8, 500, 1000, {130, 50}, true}}, true, 260, 100},
        {"width rate 0 counts as 1000", {{0x8, 0, 1000, {130, 50}, true}}, true, 230, 100},
        {"height only: the wider optimum needs no width", {{0x2, 1000, 250, {300, 60}, true}}, true, 200, 140},
        {"both axes", {{0xA, 1000, 1000, {110, 40}, true}}, true, 210, 90},
        {"the largest need wins", {{0x8, 1000, 1000, {120, 50}, true}, {0x8, 500, 1000, {115, 50}, true}}, true, 230, 100},
        {"a smaller optimum shrinks", {{0x8, 1000, 1000, {90, 50}, true}}, true, 190, 100},
        {"no anchoring flag", {{0x5, 1000, 1000, {130, 50}, true}}, false, 200, 100},
        {"both rates 0", {{0xA, 0, 0, {130, 90}, true}}, false, 200, 100},
        {"no optimal size", {{0x8, 1000, 1000, {130, 50}, false}}, false, 200, 100},
        {"no child", {}, false, 200, 100},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.psz);
        CConteneurEssai clConteneur;
        clConteneur.SetDimention_NoWindowCall(200, 100);
        for (const Fils& f : c.vFils)
            pclAjouteFils(clConteneur, f.nFlags, f.nTauxL, f.nTauxH, f.stOptimale)->bAUneTailleOptimale = f.bRepond;
        tagSIZE st{-1, -1};
        EXPECT_EQ(clConteneur.bGetTailleOptimaleSousChamp(&st, tagSIZE{0, 0}, 0), c.bReponse);
        EXPECT_EQ(st.cx, c.nLargeur);
        EXPECT_EQ(st.cy, c.nHauteur);
        EXPECT_FALSE(clConteneur.bEnCalculTailleOptimale());
    }
}

// A splitter beside the child keeps it from growing unless the splitter
// grows itself (its flag 0x1).
TEST(ChampConteneurChamp, TailleOptimaleEtSplitter) {
    for (unsigned nFlagsSplitter : {0u, 1u}) {
        SCOPED_TRACE(nFlagsSplitter);
        CConteneurEssai clConteneur;
        clConteneur.SetDimention_NoWindowCall(200, 100);
        CFilsEssai* p = pclAjouteFils(clConteneur, 0x8, 1000, 1000, {130, 50});
        CChampEssai clSplitter(28);
        clSplitter.SetFlagAutoResize(nFlagsSplitter);
        p->SetSplitter(1, 1, &clSplitter);
        tagSIZE st{0, 0};
        EXPECT_EQ(clConteneur.bGetTailleOptimaleSousChamp(&st, tagSIZE{0, 0}, 0), nFlagsSplitter == 1);
        EXPECT_EQ(st.cx, nFlagsSplitter == 1 ? 230 : 200);
        p->SetSplitter(1, 1, nullptr);
    }
}

// Flag 0x4 resets only the container; otherwise every child resets with it,
// and the answer is the container's own.
TEST(ChampConteneurChamp, ResetValeur) {
    for (int nFlags : {0, 0x4, 0x5}) {
        SCOPED_TRACE(nFlags);
        CConteneurEssai clConteneur;
        CFilsEssai* a = pclAjouteFils(clConteneur, 0, 1000, 1000, {0, 0});
        CFilsEssai* b = pclAjouteFils(clConteneur, 0, 1000, 1000, {0, 0});
        EXPECT_TRUE(clConteneur.vbResetValue(nFlags));
        EXPECT_EQ(clConteneur.nResets, 1);
        const int nAttendu = (nFlags & 0x4) ? 0 : 1;
        EXPECT_EQ(a->nResets, nAttendu);
        EXPECT_EQ(b->nResets, nAttendu);
    }
}

// A change of plane reaches the children only for a container in a plane,
// and, outside an internal window, only for types 40 and 43.
TEST(ChampConteneurChamp, ChangementDePlan) {
    struct Cas {
        int nId;
        int nPlan;
        int nAttendu;
    };
    for (const Cas& c : {Cas{40, 2, 1}, Cas{43, 2, 1}, Cas{2, 2, 0}, Cas{40, 0, 0}}) {
        SCOPED_TRACE(c.nId * 100 + c.nPlan);
        CConteneurEssai clConteneur(c.nId);
        clConteneur.rclGetPlans().SetPropPlanSimpleInt(c.nPlan);
        CFilsEssai* p = pclAjouteFils(clConteneur, 0, 1000, 1000, {0, 0});
        clConteneur.onChangePlanFenetre(1, 2, 0, nullptr);
        EXPECT_EQ(p->nChangePlan, c.nAttendu);
    }
}

// The children are registered in, and removed from, another container's
// lookup of all descendants; a null container is left alone.
TEST(ChampConteneurChamp, TablesDeRecherche) {
    CConteneurEssai clConteneur;
    pclAjouteFils(clConteneur, 0, 1000, 1000, {0, 0}, L"SAI_A");
    CFenPrincipaleEssai clFen;
    CConteneurChamp* pclTables = &clFen;
    CConteneurChamp* const pclAucun = nullptr;
    clConteneur.vAddFilsToTableRechAnyChild(pclTables);
    EXPECT_NE(clFen.clGetTableRechAnyChild().Cherche(L"SAI_A"), nullptr);
    clConteneur.vDelFilsToTableRechAnyChild(pclAucun, 0);
    clConteneur.vAddFilsToTableRechAnyChild(pclAucun);
    EXPECT_NE(clFen.clGetTableRechAnyChild().Cherche(L"SAI_A"), nullptr);
    clConteneur.vDelFilsToTableRechAnyChild(pclTables, 0);
    EXPECT_EQ(clFen.clGetTableRechAnyChild().Cherche(L"SAI_A"), nullptr);
    EXPECT_EQ(clConteneur.nGetTotalNbSousChamp(), 1);
    EXPECT_TRUE(clConteneur.vbPossedeChamp(clConteneur.pclGetChamp(0)));
    EXPECT_EQ(clConteneur.pclCastToChampConteneurChamp(), &clConteneur);
    EXPECT_EQ(static_cast<CChamp&>(clConteneur).vpclCastToConteneurChamps(), static_cast<CConteneurChamp*>(&clConteneur));

    // Names: mode 1 finds the container itself by its name, modes 0 and 4
    // only the container's objects; mode 2 the container's objects first.
    clConteneur.SetName(L"SC_A");
    clConteneur.AddChampToTableRechAnyChild(clConteneur.pclGetChamp(0));
    CObjetAPCodeOBJ* pclFils = clConteneur.pclGetChamp(0);
    struct Cas {
        const wchar_t* pszNom;
        int nGenre;
        CObjetAPCodeOBJ* pclAttendu;
    };
    const Cas tab[] = {
        {L"SC_A", 1, &clConteneur}, {L"SC_A", 0, nullptr}, {L"SC_A", 4, nullptr}, {L"SAI_A", 1, pclFils},
        {L"SAI_A", 2, pclFils},     {L"SAI_A", 4, pclFils}, {L"", 1, nullptr},    {L"AUTRE", 2, nullptr},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.nGenre);
        CNomStandardStatique clNom(c.pszNom);
        EXPECT_EQ(clConteneur.vpclGetObjetAPCodeObjParNomStandard(clNom, c.nGenre), c.pclAttendu);
    }
}

// The window given to the container goes to its children, each declared to
// it; a child added later takes the container's window; taken away, the
// children leave it.
TEST(ChampConteneurChamp, FenetrePrincipaleDesFils) {
    CFenPrincipaleEssai clFen, clAutre;
    auto* pclConteneur = new CConteneurEssai();
    clFen.vAddChampEx(pclConteneur, 0);
    pclConteneur->nRelease();
    CFilsEssai* a = pclAjouteFils(*pclConteneur, 0, 1000, 1000, {0, 0});
    pclConteneur->SetFenetrePrincipale(&clFen);
    EXPECT_EQ(a->pclGetFenPrincipale(), &clFen);
    EXPECT_TRUE(clFen.bChampDeclare(a));
    CFilsEssai* b = pclAjouteFils(*pclConteneur, 0, 1000, 1000, {0, 0});
    EXPECT_EQ(b->pclGetFenPrincipale(), &clFen);
    // Moved to another window: the first one no longer lists the children.
    pclConteneur->SetFenetrePrincipale(&clAutre);
    EXPECT_FALSE(clFen.bChampDeclare(a));
    EXPECT_TRUE(clAutre.bChampDeclare(a));
    pclConteneur->SetFenetrePrincipale(nullptr);
    EXPECT_FALSE(clAutre.bChampDeclare(a));
    EXPECT_EQ(a->pclGetFenPrincipale(), nullptr);
    pclConteneur->SetFenetrePrincipale(&clFen);
}

// Deleting every child at run time empties the container at every depth.
TEST(ChampConteneurChamp, SuppressionDesFils) {
    CConteneurEssai clConteneur;
    auto* pclSous = new CConteneurEssai();
    clConteneur.vAddChampEx(pclSous, 0);
    pclSous->nRelease();
    pclAjouteFils(*pclSous, 0, 1000, 1000, {0, 0});
    pclAjouteFils(clConteneur, 0, 1000, 1000, {0, 0});
    CTTableauPtr<CChamp> tab;
    clConteneur.vGetListeTousLesChampsFils(tab);
    EXPECT_EQ(tab.nGetNbElement(), 3);
    EXPECT_EQ(clConteneur.pclGetSousChamp(1), pclSous->pclGetChamp(0));
    clConteneur.vDeleteAllChildExec();
    EXPECT_EQ(clConteneur.nGetNbChamp(), 0);
}

// The container's growth for its window: rate × the window's growth / 1000
// on each axis it grows on.
TEST(ChampConteneurChamp, CroissanceDepuisLaFenetre) {
    CFenPrincipaleEssai clFen;
    clFen.SetDimentionInt_NoWindowCall(800, 600);
    clFen.SetTailleRefAncrage(800, 600, 0);
    clFen.SetDimentionInt_NoWindowCall(901, 650);
    auto* pclConteneur = new CConteneurEssai();
    clFen.vAddChampEx(pclConteneur, 0);
    pclConteneur->nRelease();
    const tagSIZE stFen = clFen.vstGetGrowAncrageConteneur(&clFen);
    ASSERT_EQ(stFen.cx, 101);
    ASSERT_EQ(stFen.cy, 50);
    pclConteneur->SetFlagAutoResize(0x8);
    pclConteneur->SetTauxAncrage(1000, 500, 1000, 1000);
    tagSIZE st = pclConteneur->vstGetGrowAncrageConteneur(&clFen);
    EXPECT_EQ(st.cx, 50);
    EXPECT_EQ(st.cy, 0);
    pclConteneur->SetFlagAutoResize(0xA);
    st = pclConteneur->vstGetGrowAncrageConteneur(&clFen);
    EXPECT_EQ(st.cx, 50);
    EXPECT_EQ(st.cy, 50);
}

// The record: the control part, then the children; read back, the
// children are made again with their names and orders.
TEST(ChampConteneurChamp, Enregistrement) {
    CCreationEssai clCreation;
    CConteneurEssai clSource;
    clSource.SetName(L"SC_Source");
    pclAjouteFils(clSource, 0, 1000, 1000, {0, 0}, L"SAI_A");
    pclAjouteFils(clSource, 0, 1000, 1000, {0, 0}, L"SAI_B");
    CKVBuffer b;
    clSource._vSerialize(b, COptionsSerializeObj{1});
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CConteneurEssai clLu;
    ASSERT_NO_THROW(clLu._vDeserialize(b, COptionsDeserializeObj{1}));
    EXPECT_EQ(b.nGetRemaining(), 0u);
    ASSERT_EQ(clLu.nGetNbChamp(), 2);
    EXPECT_STREQ(clLu.pclGetChamp(0)->pszGetName(), L"SAI_A");
    EXPECT_STREQ(clLu.pclGetChamp(1)->pszGetName(), L"SAI_B");
    EXPECT_EQ(clLu.pclGetChamp(0)->pclGetConteneur(), static_cast<CConteneurChamp*>(&clLu));
    // Cut inside the children: the error goes on, nothing half-read stays.
    CKVBuffer c;
    c.SetAll(b.pbyGetData(), b.nGetSize() - 3);
    CConteneurEssai clCoupe;
    EXPECT_THROW(clCoupe._vDeserialize(c, COptionsDeserializeObj{1}), CXError);
    EXPECT_LE(clCoupe.nGetNbChamp(), 1);
}

// Resized, the container hands the change of its size to its children's
// anchoring: a child growing in width at rate 500 takes half of it.
TEST(ChampConteneurChamp, TailleAvecAncrage) {
    ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
    CFenPrincipaleEssai clFen;
    ASSERT_TRUE(clFen.vbCreeALEcranGenerique(CInfoCreationFen(nullptr), 1, nullptr, nullptr));
    CConteneurEssai* pclConteneur = pclConteneurALEcran(clFen);
    ASSERT_NE(pclConteneur, nullptr);
    pclConteneur->SetSize(200, 100);
    pclConteneur->SetTailleRefAncrage(200, 100, 0);
    CFilsEssai* p = pclAjouteFils(*pclConteneur, 0x8, 500, 1000, {0, 0});
    ASSERT_TRUE(p->vbCreeALEcranGenerique(CInfoCreationFen(pclConteneur->pGetFenetre()), 1, nullptr, nullptr));
    p->SetPosition(10, 10);
    p->SetSize(104, 54);
    p->SetPositionRefAncrage(10, 10, 0);
    p->SetTailleRefAncrage(104, 54, 0);
    pclConteneur->vSetSize_AvecAncrageEx(300, 100, 0);
    EXPECT_EQ(pclConteneur->nGetLargeur(), 300);
    EXPECT_EQ(p->nGetLargeur(), 154);
    EXPECT_EQ(p->nGetHauteur(), 54);
    // Shrunk back by 60: the child gives back 30.
    pclConteneur->vSetSize_AvecAncrageEx(240, 100, 0);
    EXPECT_EQ(p->nGetLargeur(), 124);
}

namespace {
class ConteneurDessin : public kvessai::CFixturePeintre {};
}  // namespace

// Drawn as a value on the raster painter: the container's widget and its
// children land at the rectangle's corner; its descendants are in looper
// drawing only while it draws.
TEST_F(ConteneurDessin, DessinCommeValeur) {
    ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
    CFenPrincipaleEssai clFen;
    ASSERT_TRUE(clFen.vbCreeALEcranGenerique(CInfoCreationFen(nullptr), 1, nullptr, nullptr));
    CConteneurEssai* pclConteneur = pclConteneurALEcran(clFen);
    ASSERT_NE(pclConteneur, nullptr);
    QWidget* pWidget = pclConteneur->pGetFenetre();
    ASSERT_NE(pWidget, nullptr);
    pWidget->setGeometry(0, 0, 40, 20);
    pWidget->setAutoFillBackground(true);
    QPalette clPalette = pWidget->palette();
    clPalette.setColor(QPalette::Window, QColor(255, 0, 0));
    pWidget->setPalette(clPalette);
    CFilsEssai* p = pclAjouteFils(*pclConteneur, 0, 1000, 1000, {0, 0});

    m_api.pfnSetRendu(0);
    QImage image(100, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(255, 255, 255));
    {
        CInfoDessin clInfo(&image);
        ASSERT_NE(clInfo.piGetPeintreNoRef(nullptr), nullptr);
        CAny clValeur;
        pclConteneur->DrawValueRect(clInfo, clValeur, tagRECT{50, 30, 90, 50});
        EXPECT_FALSE(p->bInDessinZR());
    }
    EXPECT_EQ(image.pixelColor(85, 45), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(45, 45), QColor(255, 255, 255));
    EXPECT_EQ(image.pixelColor(85, 25), QColor(255, 255, 255));
    // Without a painter nothing is drawn.
    CInfoDessin clSansPeintre;
    pclConteneur->vRedrawRect(clSansPeintre, tagRECT{0, 0, 10, 10});
}

// The window grows by 100: the container growing in width at rate 500
// takes 50, and hands its own growth to its children, so that a child
// growing in width at rate 1000 also takes 50. Setting the references
// again from the present sizes (flag 0x1) reaches the children.
TEST(ChampConteneurChamp, AncrageDepuisLaFenetre) {
    ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
    CFenPrincipaleEssai clFen;
    ASSERT_TRUE(clFen.vbCreeALEcranGenerique(CInfoCreationFen(nullptr), 1, nullptr, nullptr));
    clFen.SetDimentionInt_NoWindowCall(800, 600);
    clFen.SetTailleRefAncrage(800, 600, 0);
    auto* pclConteneur = new CConteneurEssai();
    pclConteneur->bSansWidget = false;
    clFen.vAddChampEx(pclConteneur, 0);
    pclConteneur->nRelease();
    ASSERT_TRUE(pclConteneur->vbCreeALEcranGenerique(CInfoCreationFen(clFen.pGetFenetre()), 1, nullptr, nullptr));
    pclConteneur->SetSize(200, 100);
    pclConteneur->SetPositionRefAncrage(0, 0, 0);
    pclConteneur->SetTailleRefAncrage(200, 100, 0);
    pclConteneur->SetFlagAutoResize(0x8);
    pclConteneur->SetTauxAncrage(1000, 500, 1000, 1000);
    CFilsEssai* p = pclAjouteFils(*pclConteneur, 0x8, 1000, 1000, {0, 0});
    ASSERT_TRUE(p->vbCreeALEcranGenerique(CInfoCreationFen(pclConteneur->pGetFenetre()), 1, nullptr, nullptr));
    p->SetSize(104, 54);
    p->SetPositionRefAncrage(0, 0, 0);
    p->SetTailleRefAncrage(104, 54, 0);
    clFen.SetDimentionInt_NoWindowCall(900, 600);
    clFen.GestionChampsAutoRedim(0);
    EXPECT_EQ(pclConteneur->nGetLargeur(), 250);
    EXPECT_EQ(p->nGetLargeur(), 154);
    pclConteneur->SetTailleRefAncrage(250, 100, 0x1);
    EXPECT_EQ(pclConteneur->nGetLargeurRefAncrage(), 250);
    EXPECT_EQ(p->nGetLargeurRefAncrage(), 154);
}

// In the editor, a resize rebuilds the lists of the splitters the
// container holds (the editor's option) and makes each child's present
// rectangle its initial one.
TEST(ChampConteneurChamp, TailleEnEditionEtSplitters) {
    CFenPrincipaleEssai clFen;
    clFen.SetModeEdition(true);
    auto* pclConteneur = new CConteneurEssai();
    clFen.vAddChampEx(pclConteneur, 0);
    pclConteneur->nRelease();
    pclConteneur->SetDimention_NoWindowCall(400, 200);
    auto* s = new CChampSplitter();
    pclConteneur->vAddChampEx(s, 0);
    s->nRelease();
    s->SetPosition_NoWindowCall(200, 0);
    s->SetDimention_NoWindowCall(6, 200);
    s->SetDimentionInt_NoWindowCall(6, 200);
    CFilsEssai* p = pclAjouteFils(*pclConteneur, 0, 1000, 1000, {0, 0});
    p->SetPosition_NoWindowCall(10, 10);
    ASSERT_EQ(s->nGetNbChampAvant(), 0);
    pclConteneur->vSetSize_AvecAncrageEx(500, 200, 0);
    EXPECT_EQ(s->nGetNbChampAvant(), 1);
    EXPECT_EQ(p->pclGetSplitter(1, 1), s);
    EXPECT_EQ(p->nGetPosXInitial(), 10);
    EXPECT_EQ(pclConteneur->nGetLargeur(), 500);
}

// Fitting to content: a child that fits its content counts only in a mode
// the container says needs anchoring, and gives its mode. The offset of a
// tab's child is the container's position (no frame, no tab).
TEST(ChampConteneurChamp, AdapteAuContenuEtDecalage) {
    CConteneurEssai clConteneur;
    CFilsEssai* a = pclAjouteFils(clConteneur, 0, 1000, 1000, {0, 0});
    CFilsEssai* b = pclAjouteFils(clConteneur, 0, 1000, 1000, {0, 0});
    int nMode = -1;
    EXPECT_FALSE(clConteneur.vbEstAdapteAuContenu(&nMode));
    a->nModeAdapte = CChamp::ADAPTE_LARGEUR;
    b->nModeAdapte = CChamp::ADAPTE_HAUTEUR;
    EXPECT_FALSE(clConteneur.vbEstAdapteAuContenu(&nMode));
    clConteneur.nModeNecessiteAncrage = CChamp::ADAPTE_HAUTEUR;
    EXPECT_TRUE(clConteneur.vbEstAdapteAuContenu(&nMode));
    EXPECT_EQ(nMode, CChamp::ADAPTE_HAUTEUR);
    EXPECT_TRUE(clConteneur.vbEstAdapteAuContenu(nullptr));

    clConteneur.SetPosition_NoWindowCall(30, 40);
    int x = -1, y = -1;
    clConteneur.vGetDecalageOnglet(&x, &y);
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 40);
}
