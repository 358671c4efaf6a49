// The splitter: shares of the growth, limits with a blocking splitter,
// records of every version, and the remembered position.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/composante/ObjFactory.h"
#include "gui/controles/ChampSplitter.h"
#include "host/testsupport/ServicesModuleTest.h"

namespace {

const auto* gpServices = ::testing::AddGlobalTestEnvironment(new kvhost::CServicesModuleTest(true));

class CFenEssai : public CFenPrincipale {
public:
    bool bIsVisible() override { return true; }
};

// A splitter whose screen resolution the test chooses.
class CSplitterEssai : public CChampSplitter {
public:
    int nDpi = 96;
    int vnGetDeviceCapsLogPixels(int) override { return nDpi; }
};

unsigned nLit(CChamp& c, CKVBuffer& b) {
    try {
        c._vDeserialize(b, COptionsDeserializeObj{1});
    } catch (const CXError& e) {
        return e.nGetUserErrorCode();
    }
    return 0;
}

// The control base's record of a fresh splitter, then the given words.
void Enregistrement(CKVBuffer& b, const std::vector<int32_t>& vMots) {
    CChampSplitter s;
    s.CChamp::_vSerialize(b, COptionsSerializeObj{1});
    for (int32_t n : vMots) b << n;
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
}

}  // namespace

// The shares a managed control asks for a growth of 101 and of -101: the
// splitter's own move ratio applies (truncated toward zero) only when it
// moves with the parent on its axis; flag 0x100 cancels the displacement.
TEST(ChampSplitter, PartsDeLaCroissance) {
    struct Cas {
        bool bVertical;
        unsigned nFlags;
        int nTaux;
        int nCroissance;
        int nMove;
    };
    const Cas tab[] = {
        {true, 0, 1000, 101, 7},         // fixed: the displacement alone
        {true, 4, 1000, 101, 108},       // moves right with all the growth
        {true, 4, 500, 101, 57},         // 50.5 truncated
        {true, 4, 500, -101, -43},       // -50.5 truncated toward zero
        {true, 1, 1000, 101, 7},         // moving down is not a vertical splitter's axis
        {false, 1, 1000, 101, 108},      // horizontal, moves down
        {false, 4 | 1, 333, 101, 40},    // 33.633 -> 33
        {true, 4 | 0x100, 1000, 101, 101},  // displacement cancelled
    };
    for (const Cas& c : tab) {
        CChampSplitter s;
        s.SetVertical(c.bVertical);
        s.SetFlagAutoResize(c.nFlags);
        s.SetTauxAncrage(c.nTaux, 1000, c.nTaux, 1000);
        s.SetDeplacementDirect(7);
        SCOPED_TRACE(c.nFlags);
        EXPECT_EQ(s.nGetMoveApres(c.nCroissance), c.nMove);
        EXPECT_EQ(s.nGetGrowAvant(c.nCroissance), c.nMove);
        EXPECT_EQ(s.nGetGrowApres(c.nCroissance), c.nCroissance - c.nMove);
    }
}

class SplitterFenetre : public ::testing::Test {
protected:
    // A window 800 x 600 and splitters 6 pixels thick, 400 high.
    CChampSplitter* pclAjoute(int x, bool bVertical = true) {
        auto* p = new CSplitterEssai();
        p->SetVertical(bVertical);
        p->SetFenetrePrincipale(&m_clFen);
        m_clFen.vAddChampEx(p, 0);
        p->nRelease();
        p->SetDimention_NoWindowCall(bVertical ? 6 : 400, bVertical ? 400 : 6);
        p->SetDimentionInt_NoWindowCall(bVertical ? 6 : 400, bVertical ? 400 : 6);
        p->SetPosition_NoWindowCall(bVertical ? x : 0, bVertical ? 0 : x);
        p->SetPositionRefAncrage(p->nGetPosX(), p->nGetPosY(), 0);
        return p;
    }
    void SetUp() override {
        m_clFen.SetDimention_NoWindowCall(800, 600);
        m_clFen.SetDimentionInt_NoWindowCall(800, 600);
        m_clFen.SetTailleRefAncrage(m_clFen.nGetLargeurInt(), m_clFen.nGetHauteurInt(), 0);
    }
    CFenEssai m_clFen;
};

// Alone in the window: 0 and 800 - 6. Beside another splitter, each area
// stops at the other, which is the blocking splitter of that side; a value
// beyond the maximum is clamped to it.
TEST_F(SplitterFenetre, LimitesAvecSplitterBloquant) {
    ASSERT_EQ(m_clFen.nGetLargeurInt(), 800);
    CChampSplitter* a = pclAjoute(200);
    EXPECT_EQ(a->_nGetPosMin(0), 0);
    EXPECT_EQ(a->_nGetPosMax(0), 794);
    EXPECT_EQ(a->_pclGetSplitterBloquant(CChampSplitter::OPT_APRES), nullptr);

    CChampSplitter* b = pclAjoute(500);
    EXPECT_EQ(a->_nGetPosMax(0), 494);
    EXPECT_EQ(b->_nGetPosMin(0), 206);
    EXPECT_EQ(b->_nGetPosMax(0), 794);
    EXPECT_EQ(a->_pclGetSplitterBloquant(CChampSplitter::OPT_APRES), b);
    EXPECT_EQ(b->_pclGetSplitterBloquant(CChampSplitter::OPT_AVANT), a);

    // A horizontal splitter does not block a vertical one.
    pclAjoute(300, false);
    EXPECT_EQ(a->_nGetPosMax(0), 494);

    a->SetValeur(5000);
    EXPECT_EQ(a->nGetPosX(), 494);
    // The left one now ends at 500: that is the right one's minimum.
    b->SetValeur(-20);
    EXPECT_EQ(b->nGetPosX(), 500);
    EXPECT_EQ(b->_nGetPosMin(0), 500);
}

// Records: the oldest format (one word), versions 800 to 804, and the
// versions and lengths refused.
TEST(ChampSplitter, Enregistrements) {
    struct Cas {
        std::vector<int32_t> vMots;
        unsigned nErreur;
        bool bVertical;
        int nMin, nMax;
        bool bMemorise;
    };
    const Cas tab[] = {
        {{0}, 0, false, -1, -1, false},
        {{1}, 0, true, -1, -1, false},
        {{800, 0}, 0, false, -1, -1, false},
        {{801, 1, 4}, 0, true, -1, -1, false},
        {{802, 0, 12, 30, 400}, 0, false, 30, 400, false},
        {{803, 1, 16, 30, 400, 1}, 0, true, 30, 400, true},
        {{803, 1, 0, 30, 400, 1}, 0, true, 30, 400, true},  // a length of 0 is not checked
        {{799, 0}, 10014, true, -1, -1, false},
        {{2, 0}, 10014, true, -1, -1, false},
        {{901, 0}, 10084, true, -1, -1, false},
        {{803, 1, 400, 30, 400, 1}, 10011, true, -1, -1, false},  // runs past the buffer
        {{803, 1, 12, 30, 400, 1}, 10011, true, -1, -1, false},   // read longer than told
        {{803, 1, 16, 30}, 10011, true, -1, -1, false},           // cut
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.vMots[0]);
        CKVBuffer b;
        Enregistrement(b, c.vMots);
        CChampSplitter s;
        EXPECT_EQ(nLit(s, b), c.nErreur);
        EXPECT_EQ(s.bEstVertical(), c.bVertical);
        EXPECT_EQ(s.nGetBorneMin(), c.nMin);
        EXPECT_EQ(s.nGetBorneMax(), c.nMax);
        EXPECT_EQ(s.bGetMemorisePosition(), c.bMemorise);
        EXPECT_FALSE(s.bGetTabStop());
        EXPECT_STREQ(s.pszGetNomImage(), L"");
        if (c.nErreur == 0) EXPECT_EQ(b.nGetRemaining(), 0u);
    }
}

// Version 804 written and read back, image and style included.
TEST(ChampSplitter, AllerRetour804) {
    CChampSplitter s;
    s.SetVertical(false);
    s.SetBornes(10, 900);
    s.SetMemorisePosition(true);
    CKVBuffer b;
    s._vSerialize(b, COptionsSerializeObj{1});
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CChampSplitter t;
    ASSERT_EQ(nLit(t, b), 0u);
    EXPECT_EQ(b.nGetRemaining(), 0u);
    EXPECT_FALSE(t.bEstVertical());
    EXPECT_EQ(t.nGetBorneMin(), 10);
    EXPECT_EQ(t.nGetBorneMax(), 900);
    EXPECT_TRUE(t.bGetMemorisePosition());
    EXPECT_EQ(static_cast<int>(t.rclGetStyleImage().eGetMode()), 2);
}

// The factory makes a splitter for type 28.
TEST(ChampSplitter, Fabrique) {
    void* p = nullptr;
    ASSERT_EQ(CObjFactory::xResCreateChamp(CObjFactory::KLL_C_ID_SPLITTER, &p), 0);
    auto* pcl = dynamic_cast<CChampSplitter*>(static_cast<CObjet*>(p));
    ASSERT_NE(pcl, nullptr);
    EXPECT_EQ(pcl->dwGetId(), 28u);
    EXPECT_FALSE(pcl->bPrendFocus());
    static_cast<CObjet*>(p)->nRelease();
}

namespace {
// The persistent user values in memory.
class CValeursEssai : public IValeursUtilisateurSplitter {
public:
    std::map<std::wstring, std::wstring> m;
    void SavePersistantUserValue(const wchar_t* pszCle, const wchar_t* pszNom, const wchar_t* pszValeur) override {
        m[std::wstring(pszCle) + L"/" + pszNom] = pszValeur;
    }
    bool bLoadPersistantUserValue(const wchar_t* pszCle, const wchar_t* pszNom, CTString& s) override {
        auto it = m.find(std::wstring(pszCle) + L"/" + pszNom);
        if (it == m.end()) return false;
        s.Set(it->second.c_str());
        return true;
    }
};
}  // namespace

class SplitterMemorise : public SplitterFenetre {
protected:
    void SetUp() override {
        SplitterFenetre::SetUp();
        CChampSplitter::s_SetValeursUtilisateur(&m_clValeurs);
        m_pcl = static_cast<CSplitterEssai*>(pclAjoute(200));
        m_pcl->SetName(L"SPL");
        m_pcl->SetMemorisePosition(true);
    }
    void TearDown() override { CChampSplitter::s_SetValeursUtilisateur(nullptr); }
    // Saves at 96 DPI after moving to 300.
    void Sauve() {
        m_pcl->SetValeur(300);
        ASSERT_EQ(m_pcl->nGetPosX(), 300);
        m_pcl->vSauveConfigurationEnFermeture();
        m_pcl->SetPosition_NoWindowCall(200, 0);
    }
    CValeursEssai m_clValeurs;
    CSplitterEssai* m_pcl = nullptr;
};

TEST_F(SplitterMemorise, RestaureA96Et144) {
    Sauve();
    EXPECT_EQ(m_clValeurs.m[L"SPL/PositionOuverture"], L"300,0,96");
    EXPECT_FALSE(m_clValeurs.m[L"SPL/Checksum"].empty());
    m_pcl->vAfterFirstResize();
    EXPECT_TRUE(m_pcl->bGetRestaure());
    EXPECT_EQ(m_pcl->nGetPosX(), 300);

    // The same saved values read at 144 DPI are scaled by 3/2 (and
    // clamped to the limits).
    auto* q = static_cast<CSplitterEssai*>(pclAjoute(100));
    q->SetName(L"SPL2");
    q->SetMemorisePosition(true);
    q->nDpi = 144;
    // Its own checksum and identifier, the first splitter's position.
    q->vSauveConfigurationEnFermeture();
    m_clValeurs.m[L"SPL2/PositionOuverture"] = L"120,0,96";
    q->vRestaureConfigurationOuverture();
    EXPECT_TRUE(q->bGetRestaure());
    EXPECT_EQ(q->nGetXRestaure(), 180);
    // A missing third field: the current resolution.
    auto* r = static_cast<CSplitterEssai*>(pclAjoute(600));
    r->SetName(L"SPL3");
    r->SetMemorisePosition(true);
    r->nDpi = 144;
    r->vSauveConfigurationEnFermeture();
    m_clValeurs.m[L"SPL3/PositionOuverture"] = L"650,0";
    r->vRestaureConfigurationOuverture();
    EXPECT_EQ(r->nGetXRestaure(), 650);
}

// A changed checksum, a missing or empty field, or a number that is not
// one restore nothing: the splitter stays where it is.
TEST_F(SplitterMemorise, ValeursRefusees) {
    struct Cas {
        const wchar_t* pszNom;
        const wchar_t* pszValeur;  // null: removed
    };
    const Cas tab[] = {
        {L"Checksum", L"12345"}, {L"QUID", L"0"},         {L"PositionOuverture", L"300,"},
        {L"PositionOuverture", L""}, {L"PositionOuverture", L",0,96"}, {L"PositionOuverture", L"300"},
        {L"PositionOuverture", L"3x0,0"}, {L"Checksum", nullptr}, {L"PositionOuverture", nullptr},
    };
    Sauve();
    const auto mSauve = m_clValeurs.m;
    for (const Cas& c : tab) {
        SCOPED_TRACE(std::wstring(c.pszNom) + L"=" + (c.pszValeur ? c.pszValeur : L"(absent)"));
        m_clValeurs.m = mSauve;
        if (c.pszValeur)
            m_clValeurs.m[std::wstring(L"SPL/") + c.pszNom] = c.pszValeur;
        else
            m_clValeurs.m.erase(std::wstring(L"SPL/") + c.pszNom);
        m_pcl->vAfterFirstResize();
        EXPECT_FALSE(m_pcl->bGetRestaure());
        EXPECT_EQ(m_pcl->nGetPosX(), 200);
    }
}

// A saved resolution below 11 counts as the current one. A saved
// displacement that the restored place does not give back (the window's
// size changed) sends the splitter back where it was.
TEST_F(SplitterMemorise, ResolutionEtDeplacement) {
    m_pcl->SetPosition_NoWindowCall(790, 0);  // out of the way of the splitters below
    for (auto [pszDeplacement, nAttendu] : {std::pair{L"", 250}, std::pair{L"50", 250}, std::pair{L"100", 200}}) {
        SCOPED_TRACE(pszDeplacement);
        CSplitterEssai* p = static_cast<CSplitterEssai*>(pclAjoute(200));
        p->SetName(L"SPLD");
        p->SetMemorisePosition(true);
        p->SetValeur(300);
        p->vSauveConfigurationEnFermeture();
        EXPECT_EQ(m_clValeurs.m[L"SPLD/Deplacement"], L"100");
        p->SetPosition_NoWindowCall(200, 0);
        m_clValeurs.m[L"SPLD/PositionOuverture"] = L"250,0,0";
        m_clValeurs.m[L"SPLD/Deplacement"] = pszDeplacement;
        p->vAfterFirstResize();
        EXPECT_TRUE(p->bGetRestaure());
        EXPECT_EQ(p->nGetPosX(), nAttendu);
        m_clFen.vDelChampEx(p, 0);
    }
}

namespace {
// A plain control of the window, without a widget.
class CChampSimple : public CChamp {
public:
    int eGetFamille() override { return 1; }
    int nGetIDObjet() override { return 2; }
    uint32_t dwGetId() override { return 2; }
    QWidget* vpclCreeDispatcherQT(const CInfoCreationFen&, CControleurBase_QT*, CVueBase_QT*) override { return nullptr; }
};
}  // namespace

// The lists: a control on one side only is managed (flag 0x8000, the
// splitter recorded for its side); one reaching more than the splitter's
// thickness into the other side is in neither list; rebuilding forgets the
// old state first; a control deleted at run time leaves its list.
TEST_F(SplitterFenetre, ChampsGeres) {
    CChampSplitter* s = pclAjoute(200);
    auto ajoute = [this](int x, int w) {
        auto* p = new CChampSimple();
        p->SetFenetrePrincipale(&m_clFen);
        m_clFen.vAddChampEx(p, 0);
        p->nRelease();
        p->SetDimention_NoWindowCall(w, 100);
        p->SetPosition_NoWindowCall(x, 10);
        return p;
    };
    CChamp* pclGauche = ajoute(0, 150);
    CChamp* pclPresque = ajoute(100, 104);  // ends 4 pixels into the right side
    CChamp* pclAcheval = ajoute(150, 110);  // ends 54 pixels into it
    CChamp* pclDroite = ajoute(300, 200);
    CChampSplitter::sReInitChampSplitter({s}, 0);
    ASSERT_EQ(s->nGetNbChampAvant(), 2);
    EXPECT_EQ(s->pclGetChampAvant(0), pclGauche);
    EXPECT_EQ(s->pclGetChampAvant(1), pclPresque);
    ASSERT_EQ(s->nGetNbChampApres(), 1);
    EXPECT_EQ(s->pclGetChampApres(0), pclDroite);
    EXPECT_EQ(pclAcheval->wGetFlagAutoResize() & 0xC000u, 0u);
    EXPECT_EQ(pclGauche->wGetFlagAutoResize() & 0xC000u, 0x8000u);
    EXPECT_EQ(pclGauche->pclGetSplitter(1, 1), s);
    EXPECT_EQ(pclDroite->pclGetSplitter(1, 0), s);
    EXPECT_EQ(pclAcheval->pclGetSplitter(1, 0), nullptr);

    // Rebuilt after the right control moved across: the lists follow.
    pclDroite->SetPosition_NoWindowCall(-100, 200);
    s->ReInitListeChamp(0);
    EXPECT_EQ(s->nGetNbChampAvant(), 3);
    EXPECT_EQ(s->nGetNbChampApres(), 0);
    EXPECT_EQ(pclDroite->pclGetSplitter(1, 0), nullptr);
    EXPECT_EQ(pclDroite->pclGetSplitter(1, 1), s);

    s->vOnSupprimeChampExec(pclDroite);
    EXPECT_EQ(s->nGetNbChampAvant(), 2);
}
