// The main window's side of its layouts: a window without layouts, the
// choice among equal layouts, applying the current layout again, the size
// a layout gives at opening and from the program, the layout-change event
// and its permission, and the layouts block of the window record with its
// declared size.
#include <gtest/gtest.h>

#include <QtCore/QRect>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "gui/agencement/Agencement.h"
#include "gui/agencement/TableAgencement.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/IFenPrincipale.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/valeurs/tests/ValeursEssai.h"
#include "gui/objet/EnvironnementObjet.h"

namespace test_fen_principale_agencement {

constexpr int EVE_AGENCEMENT = 264;

// Every window is alive; the event codes run are counted.
class CEnvAgencement : public IEnvironnementObjet {
public:
    int nEvenements = 0;
    bool bFenVivante(CFenPrincipale*) override { return true; }
    bool bFenModeEdition(CFenPrincipale*) override { return false; }
    bool bFenPreExecutePcode(CFenPrincipale*, CObjetAPCodeOBJ*, int nEvenement, int) override {
        if (nEvenement == EVE_AGENCEMENT) ++nEvenements;
        return false;
    }
};

// A window of 400 x 300 (client size the same, no frame) whose permission
// for the layout-change event the test gives.
class CFenAgc : public kvchampessai::CFenPrincipaleEssai {
public:
    bool bPermission = true;
    int nPermissions = 0;
    CFenAgc() {
        SetTailleEtLimites(400, 300, 0, 0, 20000, 20000);
        SetTailleClientInitiale(400, 300);
        SetSize(400, 300);
    }
    bool vbPreExecutePcode(CObjetAPCodeOBJ* pclObjet, eID_FEN_TRAITEMENT eEvenement, EOptionPEP eOption) override {
        if (static_cast<int>(eEvenement) != EVE_AGENCEMENT)
            return CFenPrincipaleEssai::vbPreExecutePcode(pclObjet, eEvenement, eOption);
        ++nPermissions;
        return bPermission;
    }
    // A layout of that client size (product units).
    void Ajoute(int l, int h) {
        CAgencement* p = piGetTableAgencementFen()->_pclAjouteAgencement();
        p->SetTailleClient(l, h);
    }
    void SetRedimensionnable(bool b) {
        IFenPrincipale* pi = PIGetIFenPrincipale();
        pi->SetRedimentionnable(b ? 1 : 0);
        nRelease();
    }
    tagSIZE stTaille() { return tagSIZE{nGetLargeur(), nGetHauteur()}; }
    // Without a widget the client size follows the outer size (no frame),
    // as a live window's does.
    void SetSize(int l, int h) override {
        CFenPrincipaleEssai::SetSize(l, h);
        SetDimentionInt_NoWindowCall(l, h);
    }
};

class FenPrincipaleAgencement : public ::testing::Test {
protected:
    void SetUp() override { CObjetAPCodeOBJ::s_SetEnvironnement(&m_env); }
    void TearDown() override { CObjetAPCodeOBJ::s_SetEnvironnement(nullptr); }
    CEnvAgencement m_env;
};

// Without layouts (or with the design alone) nothing is chosen, applied or
// run.
TEST_F(FenPrincipaleAgencement, SansAgencement) {
    for (int nNb : {0, 1}) {
        SCOPED_TRACE(nNb);
        CFenAgc f;
        if (nNb) f.Ajoute(300, 200);
        EXPECT_EQ(f.nGetAgencementCourant(), -1);
        EXPECT_FALSE(f.bPossedeAgencements());
        EXPECT_FALSE(f.bAgencementValide(-1));
        EXPECT_FALSE(f.bAgencementValide(0));
        EXPECT_EQ(f.nRechercheMeilleurAgencement(2), -1);
        tagSIZE st{0, 0};
        EXPECT_FALSE(f.bGetTailleMeilleurAgencement(0, &st));
        for (int eCause : {0, 1, 2}) f.ChoisiEtAppliqueMielleurAgencement(eCause);
        int bChange = -1;
        f.AppliqueAgencement(0, 2, &bChange);
        EXPECT_EQ(bChange, 0);
        EXPECT_EQ(f.nGetAgencementCourant(), -1);
        EXPECT_EQ(f.nPermissions, 0);
        EXPECT_EQ(m_env.nEvenements, 0);
    }
}

// Two layouts that compare equal: the first is chosen; the program's choice
// runs no event; a resizable window keeps its size, a fixed one takes the
// layout's.
TEST_F(FenPrincipaleAgencement, DeuxEgauxLePremierGagne) {
    CFenAgc f;
    f.Ajoute(300, 200);
    f.Ajoute(500, 400);
    f.Ajoute(500, 400);
    f.SetSize(1000, 800);
    const struct {
        int i;
        bool bValide;
    } tabValides[] = {{-1, true}, {0, true}, {2, true}, {3, false}};
    for (const auto& c : tabValides) EXPECT_EQ(f.bAgencementValide(c.i), c.bValide) << c.i;
    EXPECT_EQ(f.nRechercheMeilleurAgencement(2), 1);
    tagSIZE st{0, 0};
    ASSERT_TRUE(f.bGetTailleMeilleurAgencement(0, &st));
    EXPECT_EQ(st.cx, 500);
    EXPECT_EQ(st.cy, 400);

    f.ChoisiEtAppliqueMielleurAgencement(2);
    EXPECT_EQ(f.nGetAgencementCourant(), 1);
    EXPECT_EQ(f.stTaille().cx, 1000);
    EXPECT_EQ(m_env.nEvenements, 0);
    EXPECT_FALSE(f.bChoixAgencementEnCours());
    EXPECT_FALSE(f.bApplicationAgencementEnCours());

    f.SetRedimensionnable(false);
    int bChange = 0;
    f.AppliqueAgencement(0, 2, &bChange);
    EXPECT_EQ(bChange, 1);
    EXPECT_EQ(f.nGetAgencementCourant(), 0);
    EXPECT_EQ(f.stTaille().cx, 300);
    EXPECT_EQ(f.stTaille().cy, 200);

    // In edition mode no layout is chosen.
    f.SetModeEdition(true);
    EXPECT_EQ(f.nRechercheMeilleurAgencement(2), -1);
}

// The choice passed on by internal windows (cause 1) waits for the first
// show; it runs the event only when the layout changed.
TEST_F(FenPrincipaleAgencement, LeCourantANouveauNeChangeRien) {
    CFenAgc f;
    f.Ajoute(300, 200);
    f.Ajoute(500, 400);
    f.SetSize(1000, 800);
    f.ChoisiEtAppliqueMielleurAgencement(1);
    EXPECT_EQ(f.nGetAgencementCourant(), -1);
    f._FirstShowWindow(0);
    f.ChoisiEtAppliqueMielleurAgencement(1);
    EXPECT_EQ(f.nGetAgencementCourant(), 1);
    EXPECT_EQ(m_env.nEvenements, 1);
    f.ChoisiEtAppliqueMielleurAgencement(1);
    int bChange = -1;
    f.AppliqueAgencement(1, 2, &bChange);
    EXPECT_EQ(bChange, 0);
    EXPECT_EQ(m_env.nEvenements, 1);
    // A disabled table is not chosen from.
    f.piGetTableAgencementFen()->SetDesactive(true);
    f.SetSize(400, 300);
    f.ChoisiEtAppliqueMielleurAgencement(1);
    EXPECT_EQ(f.nGetAgencementCourant(), 1);
}

// At opening the choice ignores the current size; a window whose placement
// is not fixed yet takes the layout's size, one shown keeps its size. The
// event asks the window's permission first: refused, it waits.
TEST_F(FenPrincipaleAgencement, TailleALOuverture) {
    for (bool bPermission : {true, false}) {
        SCOPED_TRACE(bPermission);
        CEnvAgencement env;
        CObjetAPCodeOBJ::s_SetEnvironnement(&env);
        CFenAgc f;
        f.bPermission = bPermission;
        f.Ajoute(300, 200);
        f.Ajoute(500, 400);
        f.SetSize(1000, 800);
        f.ChoisiEtAppliqueMielleurAgencement(0);
        EXPECT_EQ(f.nGetAgencementCourant(), 0);
        EXPECT_EQ(f.stTaille().cx, 300);
        EXPECT_EQ(f.stTaille().cy, 200);
        EXPECT_EQ(f.nPermissions, 1);
        EXPECT_EQ(env.nEvenements, bPermission ? 1 : 0);

        f._FirstShowWindow(0);
        int bChange = 0;
        f.AppliqueAgencement(1, 0, &bChange);
        EXPECT_EQ(bChange, 1);
        EXPECT_EQ(f.stTaille().cx, 300);
        CObjetAPCodeOBJ::s_SetEnvironnement(&m_env);
    }
}

// The layouts block: its size counts from its own start; a block whose
// table used less is skipped to its end, one whose table overruns it, or
// that ends past the data, fails with 10011.
TEST_F(FenPrincipaleAgencement, BlocAgencementsEtSaTaille) {
    CFenAgc src;
    src.Ajoute(300, 200);
    src.Ajoute(500, 400);
    CKVBuffer bTable;
    src.piGetTableAgencementFen()->SerialiseTabAgc(bTable);
    const std::vector<uint8_t> vTable(bTable.pbyGetData(), bTable.pbyGetData() + bTable.nGetSize());
    const int32_t n = static_cast<int32_t>(8 + vTable.size());
    struct Cas {
        const char* pszNom;
        int32_t nTaille;
        unsigned nErreur;
        size_t nFin;
    };
    const Cas tabCas[] = {
        {"exact", n, 0, static_cast<size_t>(n)},
        {"no size", 0, 0, static_cast<size_t>(n)},
        {"larger: skipped to its end", n + 4, 0, static_cast<size_t>(n + 4)},
        {"the table overruns it", n - 4, 10011, 0},
        {"past the data", n + 100, 10011, 0},
    };
    for (const Cas& c : tabCas) {
        SCOPED_TRACE(c.pszNom);
        CKVBuffer b;
        b << c.nTaille << int32_t{1};
        for (uint8_t by : vTable) b << by;
        b << int32_t{7} << int32_t{8};  // what follows the block
        b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        CFenAgc f;
        unsigned nErreur = 0;
        try {
            f.xDeserialiseTabAgencement(b);
        } catch (const CXError& e) {
            nErreur = e.nGetUserErrorCode();
        }
        EXPECT_EQ(nErreur, c.nErreur);
        if (c.nErreur) continue;
        EXPECT_EQ(b.nGetOffset(), c.nFin);
        EXPECT_TRUE(f.bPossedeAgencements());
    }
}

// The overlap lists after a layout moved every control are the ones the
// controls' own moves make one by one: a window of 120 live controls, some
// overlapping, some anchored, and a super control under a control with
// two children, its layout 1 placing every control elsewhere.
namespace {

struct STFenListes {
    CFenAgc clFen;
    std::vector<CChamp*> vChamps;  // the window's own, then the children
    QWidget clParent;
};

QRect rcListes(int i, int a) {
    if (i == 0) return QRect(10 + 5 * a, 10, 200, 100);  // the super control
    if (i == 1) return QRect(150, 60 + 7 * a, 80, 80);  // over it
    const int k = i - 2;
    return QRect((k % 12) * 30 + a * ((k * 7) % 19), 120 + (k / 12) * 22 + a * ((k * 5) % 13), 34, 24);
}

void CreeFenListes(STFenListes& st, bool bAgencement) {
    CAgencement* apAgc[2] = {nullptr, nullptr};
    if (bAgencement) {
        CTableAgencement* pclTable = st.clFen.piGetTableAgencementFen();
        for (CAgencement*& p : apAgc) {
            p = pclTable->_pclAjouteAgencement();
            p->SetTailleClient(400, 300);
        }
    }
    for (int i = 0; i < 120; ++i) {
        CChamp* p = i == 0 ? new kvchampessai::CChampConteneurEssai() : new kvchampessai::CChampEssai();
        st.clFen.vAddChampEx(p, 0);
        p->nRelease();
        const QRect rc = rcListes(i, 0);
        kvchampessai::PlaceChamp(p, rc.x(), rc.y(), rc.width(), rc.height());
        if (i % 17 == 4) p->SetFlagAutoResize(0x8);
        for (int a = 0; a < 2 && bAgencement; ++a) {
            apAgc[a]->vSetChampEtPropVal(p, 30, kvvaleursessai::Entier(rcListes(i, a).x()));
            apAgc[a]->vSetChampEtPropVal(p, 31, kvvaleursessai::Entier(rcListes(i, a).y()));
        }
        st.vChamps.push_back(p);
    }
    auto* pSuper = static_cast<kvchampessai::CChampConteneurEssai*>(st.vChamps[0]);
    for (int i = 0; i < 2; ++i) {
        auto* p = new kvchampessai::CChampEssai();
        pSuper->rclConteneur().vAddChampEx(p, 0);
        p->nRelease();
        kvchampessai::PlaceChamp(p, 100 + 40 * i, 40, 60, 30);
        st.vChamps.push_back(p);
    }
    st.clFen.InitListeZOrder();
    pSuper->rclConteneur().InitListeZOrder();
    for (int i = 0; i < 120; ++i)
        ASSERT_TRUE(st.vChamps[i]->vbCreeALEcranGenerique(CInfoCreationFen(&st.clParent), 1, nullptr, nullptr));
    for (int i = 120; i < 122; ++i)
        ASSERT_TRUE(st.vChamps[i]->vbCreeALEcranGenerique(CInfoCreationFen(pSuper->pGetFenetre()), 1, nullptr, nullptr));
}

// Each control's lists as the indexes of the controls listed, sorted.
std::vector<std::vector<int>> vListes(const STFenListes& st) {
    std::vector<std::vector<int>> v;
    const auto Indice = [&](CChamp* p) {
        return static_cast<int>(std::find(st.vChamps.begin(), st.vChamps.end(), p) - st.vChamps.begin());
    };
    for (CChamp* p : st.vChamps) {
        std::vector<int> vDessus, vDessous;
        for (int i = 0; i < p->nGetNbChampDessus(); ++i) vDessus.push_back(Indice(p->pclGetChampDessus(i)));
        for (int i = 0; i < p->nGetNbChampDessous(); ++i) vDessous.push_back(-1 - Indice(p->pclGetChampDessous(i)));
        std::sort(vDessus.begin(), vDessus.end());
        std::sort(vDessous.begin(), vDessous.end());
        vDessus.insert(vDessus.end(), vDessous.begin(), vDessous.end());
        v.push_back(vDessus);
    }
    return v;
}

}  // namespace

TEST_F(FenPrincipaleAgencement, ListesDeSuperpositionCommeParDeplacements) {
    STFenListes stAgc, stMain;
    CreeFenListes(stAgc, true);
    CreeFenListes(stMain, false);
    ASSERT_EQ(vListes(stAgc), vListes(stMain));
    int bChange = 0;
    stAgc.clFen.AppliqueAgencement(1, 2, &bChange);
    ASSERT_EQ(bChange, 1);
    // Moved one by one to where the layout put them.
    for (int i = 0; i < 120; ++i) {
        CChamp* p = stAgc.vChamps[static_cast<size_t>(i)];
        EXPECT_EQ(QPoint(p->nGetPosX(), p->nGetPosY()), rcListes(i, 1).topLeft()) << i;
        stMain.vChamps[static_cast<size_t>(i)]->SetPosition(p->nGetPosX(), p->nGetPosY());
    }
    const std::vector<std::vector<int>> v = vListes(stAgc);
    EXPECT_EQ(v, vListes(stMain));
    // The fixture holds overlaps: the control over the super control lies
    // over its children too.
    EXPECT_EQ(v[120], (std::vector<int>{1, 121}));
    size_t nListes = 0;
    for (const auto& l : v) nListes += l.size();
    EXPECT_GT(nListes, 100u);
}

namespace {
// A control whose end-of-layout call takes another control out of the
// window (as event code may), and that journals its own calls and its
// destruction.
class CChampFinAgc : public kvchampessai::CChampEssai {
public:
    CChampFinAgc(std::vector<int>& v, int n) : m_v(v), m_n(n) {}
    ~CChampFinAgc() override { m_v.push_back(-1 - m_n); }
    CChamp* pclARetirer = nullptr;
    void vOnFinApplicationAgencement1Champ() override {
        m_v.push_back(m_n);
        if (CChamp* p = std::exchange(pclARetirer, nullptr)) p->pclGetConteneur()->vDelChampEx(p, 0);
    }

private:
    std::vector<int>& m_v;
    int m_n;
};
}  // namespace

// The window lends its plain controls to its layouts without a reference
// on each: a control its container lets go while a layout applies (here
// one that only its container holds, no layout naming it) lives until the
// layout is done (it still gets its own end call), then goes; a control
// added since the previous application is placed by the next.
TEST_F(FenPrincipaleAgencement, ChampRetireEnCoursDAgencement) {
    std::vector<int> vJournal;
    CFenAgc f;
    CTableAgencement* pclTable = f.piGetTableAgencementFen();
    CAgencement* apAgc[2] = {pclTable->_pclAjouteAgencement(), pclTable->_pclAjouteAgencement()};
    for (CAgencement* p : apAgc) p->SetTailleClient(400, 300);
    std::vector<CChampFinAgc*> v;
    const auto Ajoute = [&](int n, bool bPlace) {
        auto* p = new CChampFinAgc(vJournal, n);
        f.vAddChampEx(p, 0);
        p->nRelease();
        kvchampessai::PlaceChamp(p, 10 * n, 10, 8, 8);
        for (int a = 0; a < 2 && bPlace; ++a) {
            apAgc[a]->vSetChampEtPropVal(p, 30, kvvaleursessai::Entier(10 * n + a));
            apAgc[a]->vSetChampEtPropVal(p, 31, kvvaleursessai::Entier(50 * a));
        }
        v.push_back(p);
    };
    for (int n = 0; n < 4; ++n) Ajoute(n, n < 3);
    int bChange = 0;
    f.AppliqueAgencement(1, 2, &bChange);
    ASSERT_EQ(bChange, 1);
    EXPECT_EQ(vJournal, (std::vector<int>{0, 1, 2, 3}));
    vJournal.clear();
    v[0]->pclARetirer = v[3];
    f.AppliqueAgencement(0, 2, &bChange);
    ASSERT_EQ(bChange, 1);
    EXPECT_EQ(vJournal, (std::vector<int>{0, 1, 2, 3, -4}));
    ASSERT_EQ(f.nGetNbChamp(), 3);
    vJournal.clear();
    Ajoute(4, true);
    f.AppliqueAgencement(1, 2, &bChange);
    ASSERT_EQ(bChange, 1);
    EXPECT_EQ(vJournal, (std::vector<int>{0, 1, 2, 4}));
    EXPECT_EQ(QPoint(v[4]->nGetPosX(), v[4]->nGetPosY()), QPoint(41, 50));
}

}  // namespace test_fen_principale_agencement
