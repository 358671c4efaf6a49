// The splitter: shares of the growth, limits with a blocking splitter,
// records of every version (hand-made and from the fixture writer), the
// remembered position, the language properties through the property table
// and the handle image drawn on the painter stand-in's recording back end.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "base/abi/IImagePNT.h"
#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include "gui/champ/FenPrincipale.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/fenetre/QTDispatcher.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/fenetre/WidgetLieQT.h"
#include "gui/composante/ObjFactory.h"
#include "gui/controles/ChampSplitter.h"
#include "gui/controles/ControleurChampSplitter.h"
#include "gui/draw/InfoDessin.h"
#include "gui/draw/tests/FixturePeintreEssai.h"
#include "gui/habillage/Cadre.h"
#include "gui/style/Style.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "gui/valeurs/tests/ValeursEssai.h"
#include "base/gdi/StyleImage.h"
#include "gui/application/Exe.h"
#include "gui/composante/ModuleOBJ.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostServices.h"
#include "host/services/HostPersistance.h"
#include "host/services/HostVM.h"
#include "host/testsupport/ServicesModuleTest.h"

namespace {

const auto* gpServices = ::testing::AddGlobalTestEnvironment(new kvhost::CServicesModuleTest(true));

class CFenEssai : public CFenPrincipale {
public:
    IVM* piVM = nullptr;
    bool bIsVisible() override { return true; }
    IVM* piGetVM() override { return piVM; }
};

// A splitter whose screen resolution (and code page, 0: its own) the test
// chooses.
class CSplitterEssai : public CChampSplitter {
public:
    int nDpi = 96;
    unsigned nCodePage = 0;
    int vnGetDeviceCapsLogPixels(int) override { return nDpi; }
    unsigned dwGetCodePage() override { return nCodePage ? nCodePage : CChampSplitter::dwGetCodePage(); }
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
// The values the host's persistence service holds, by "key/name".
std::pair<std::wstring, std::wstring> CleNom(const std::wstring& s) {
    const size_t n = s.find(L'/');
    return {s.substr(0, n), s.substr(n + 1)};
}
std::wstring sLu(const std::wstring& s) {
    kvhost::CValeurPersistante v;
    const auto [sCle, sNom] = CleNom(s);
    return kvhost::bLitPersistance(sCle, sNom, v) ? v.sTexte : std::wstring();
}
void Ecrit(const std::wstring& s, const wchar_t* psz) {
    kvhost::CValeurPersistante v;
    v.sTexte = psz;
    const auto [sCle, sNom] = CleNom(s);
    kvhost::EcritPersistance(sCle, sNom, v);
}
void Efface(const std::wstring& s) {
    const auto [sCle, sNom] = CleNom(s);
    kvhost::SupprimePersistance(sCle, sNom);
}
}  // namespace

// The splitter's window has a virtual machine; the application object
// reaches the host's persistence service through the library shop.
class SplitterMemorise : public SplitterFenetre {
protected:
    void SetUp() override {
        SplitterFenetre::SetUp();
        kvhost::EffacePersistance();
        kvhost::SetLibrairieBoutique(1, ghGetModuleOBJ());
        gpclExe->GivLibShop(kvhost::Boutique());
        gpclExe->LoadVM(&m_vm);
        m_clFen.piVM = &m_vm;
        m_pcl = static_cast<CSplitterEssai*>(pclAjoute(200));
        m_pcl->SetName(L"SPL");
        m_pcl->SetMemorisePosition(true);
    }
    // The application object alone, for the suite: the objects' hooks stay
    // the tests'.
    static void SetUpTestSuite() {
        if (!gpclExe) gpclExe = new CExe();
    }
    static void TearDownTestSuite() {
        if (gpclExe) gpclExe->nRelease();  // the destructor clears gpclExe
    }
    void TearDown() override {
        kvhost::SetLibrairieBoutique(1, nullptr);
        kvhost::EffacePersistance();
    }
    // The four values saved under the key, to be put back.
    std::vector<std::pair<std::wstring, std::wstring>> tabSauve(const wchar_t* pszCle) {
        std::vector<std::pair<std::wstring, std::wstring>> tab;
        for (const wchar_t* psz : {L"QUID", L"Checksum", L"Deplacement", L"PositionOuverture"})
            tab.emplace_back(psz, sLu(std::wstring(pszCle) + L"/" + psz));
        return tab;
    }
    kvhost::CHostVM m_vm;
    // Saves at 96 DPI after moving to 300.
    void Sauve() {
        m_pcl->SetValeur(300);
        ASSERT_EQ(m_pcl->nGetPosX(), 300);
        m_pcl->vSauveConfigurationEnFermeture();
        m_pcl->SetPosition_NoWindowCall(200, 0);
    }
    CSplitterEssai* m_pcl = nullptr;
};

// Saved and restored through the window base's persistent user values
// (the host's service holds them); without a virtual machine, nothing.
TEST_F(SplitterMemorise, RestaureA96Et144) {
    m_clFen.piVM = nullptr;
    Sauve();
    EXPECT_TRUE(kvhost::EcrituresPersistance().empty());
    m_clFen.piVM = &m_vm;
    Sauve();
    EXPECT_EQ(sLu(L"\\SPL/PositionOuverture"), L"300,0,96");
    EXPECT_FALSE(sLu(L"\\SPL/Checksum").empty());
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
    Ecrit(L"\\SPL2/PositionOuverture", L"120,0,96");
    q->vRestaureConfigurationOuverture();
    EXPECT_TRUE(q->bGetRestaure());
    EXPECT_EQ(q->nGetXRestaure(), 180);
    // A missing third field: the current resolution.
    auto* r = static_cast<CSplitterEssai*>(pclAjoute(600));
    r->SetName(L"SPL3");
    r->SetMemorisePosition(true);
    r->nDpi = 144;
    r->vSauveConfigurationEnFermeture();
    Ecrit(L"\\SPL3/PositionOuverture", L"650,0");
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
    const auto mSauve = tabSauve(L"\\SPL");
    for (const Cas& c : tab) {
        SCOPED_TRACE(std::wstring(c.pszNom) + L"=" + (c.pszValeur ? c.pszValeur : L"(absent)"));
        for (const auto& [sNom, sValeur] : mSauve) Ecrit(L"\\SPL/" + sNom, sValeur.c_str());
        if (c.pszValeur)
            Ecrit(std::wstring(L"\\SPL/") + c.pszNom, c.pszValeur);
        else
            Efface(std::wstring(L"\\SPL/") + c.pszNom);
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
        EXPECT_EQ(sLu(L"\\SPLD/Deplacement"), L"100");
        p->SetPosition_NoWindowCall(200, 0);
        Ecrit(L"\\SPLD/PositionOuverture", L"250,0,0");
        Ecrit(L"\\SPLD/Deplacement", pszDeplacement);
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

namespace {
using kvvaleursessai::Entier;
using kvvaleursessai::Texte;
using kvvaleursessai::sTexte;
// Through the property table, as the gate calls it.
bool bEcrit(CChampSplitter* p, int nPropriete, const CAny& v) {
    _CXErrorModule<1> clErreur;
    return static_cast<CObjetAPCodeOBJ*>(p)->bSetPropriete(nPropriete, v, &clErreur);
}
CAny Lit(CChampSplitter* p, int nPropriete) {
    CAny a;
    _CXErrorModule<1> clErreur;
    EXPECT_TRUE(static_cast<CObjetAPCodeOBJ*>(p)->bGetPropriete(nPropriete, &a, &clErreur)) << nPropriete;
    return a;
}
constexpr int PROP_VALEUR = 1, PROP_AUTOEXTENSION = 47, PROP_IMAGE = 52, PROP_IMAGEFOND = 54, PROP_BORNEMIN = 56,
              PROP_BORNEMAX = 57, PROP_VERTICAL = 60;
}  // namespace

// Valeur is clamped to the limits (automatic: 0 and 800 - 6; then the
// fixed bounds); the bounds are stored in product units and read back at
// run time as the current limits, in the editor as stored.
TEST_F(SplitterFenetre, ProprietesValeurEtBornes) {
    CChampSplitter* s = pclAjoute(200);
    struct Cas {
        int nPropriete;
        int nValeur;
        int nPosition;  // the splitter's x afterwards
    };
    const Cas tab[] = {
        {PROP_VALEUR, 5000, 794}, {PROP_VALEUR, -20, 0},   {PROP_VALEUR, 321, 321},
        {PROP_BORNEMIN, 30, 321}, {PROP_VALEUR, 10, 30},   {PROP_BORNEMAX, 500, 30},
        {PROP_VALEUR, 5000, 500}, {PROP_BORNEMIN, -1, 500}, {PROP_VALEUR, -5, 0},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.nPropriete * 10000 + c.nValeur);
        ASSERT_TRUE(bEcrit(s, c.nPropriete, Entier(c.nValeur)));
        EXPECT_EQ(s->nGetPosX(), c.nPosition);
        EXPECT_EQ(nGetINTFromCAnyValDefaut(Lit(s, PROP_VALEUR), -99), c.nPosition);
    }
    EXPECT_EQ(s->nGetBorneMin(), -1);
    EXPECT_EQ(s->nGetBorneMax(), 500);
    EXPECT_EQ(nGetINTFromCAnyValDefaut(Lit(s, PROP_BORNEMAX), -99), 500);
    EXPECT_EQ(nGetINTFromCAnyValDefaut(Lit(s, PROP_BORNEMIN), -99), 0);  // the automatic limit
    m_clFen.SetModeEdition(true);
    EXPECT_EQ(nGetINTFromCAnyValDefaut(Lit(s, PROP_BORNEMIN), -99), -1);  // as stored
    m_clFen.SetModeEdition(false);

    // Horizontal: Valeur is y, and the bar's 400 pixels are its thickness
    // now (maximum 600 - 400).
    ASSERT_TRUE(bEcrit(s, PROP_VERTICAL, Entier(0)));
    EXPECT_FALSE(s->bEstVertical());
    EXPECT_EQ(nGetINTFromCAnyValDefaut(Lit(s, PROP_VERTICAL), -99), 0);
    s->SetBornes(-1, -1);
    for (auto [nValeur, nY] : {std::pair{150, 150}, std::pair{250, 200}}) {
        ASSERT_TRUE(bEcrit(s, PROP_VALEUR, Entier(nValeur)));
        EXPECT_EQ(s->nGetPosY(), nY);
        EXPECT_EQ(s->nGetPosX(), 0);
        EXPECT_EQ(nGetINTFromCAnyValDefaut(Lit(s, PROP_VALEUR), -99), nY);
    }
}

// The handle image's name; the background image only with a nine-image
// caption frame; AutoExtension stores the flags.
TEST_F(SplitterFenetre, ProprietesImages) {
    CChampSplitter* s = pclAjoute(200);
    ASSERT_EQ(s->hResInit(), 0);
    ASSERT_NE(s->pclGetStyle(), nullptr);
    EXPECT_EQ(static_cast<int>(s->pclGetStyle()->clGetCadreLibelle().eGetStyle()), 6);
    ASSERT_TRUE(bEcrit(s, PROP_IMAGE, Texte(L"poignée.png")));
    EXPECT_EQ(sTexte(Lit(s, PROP_IMAGE)), L"poignée.png");
    EXPECT_STREQ(s->pszGetNomImage(), L"poignée.png");
    // Not a nine-image frame: nothing stored, an empty text read.
    ASSERT_TRUE(bEcrit(s, PROP_IMAGEFOND, Texte(L"fond.png")));
    EXPECT_EQ(sTexte(Lit(s, PROP_IMAGEFOND)), L"");
    s->pclGetStyle()->clGetCadreLibelle().SetStyle(CADRE_9IMAGES);
    ASSERT_TRUE(bEcrit(s, PROP_IMAGEFOND, Texte(L"fond.png")));
    EXPECT_EQ(sTexte(Lit(s, PROP_IMAGEFOND)), L"fond.png");
    ASSERT_TRUE(bEcrit(s, PROP_AUTOEXTENSION, Entier(4)));
    EXPECT_EQ(s->wGetFlagAutoResize() & 0xFu, 4u);
    // The caption frame takes the inner rectangle.
    s->SetDimentionInt_NoWindowCall(6, 380);
    s->UpdateGeometry(0, 0);
    const tagRECT rc = s->pclGetStyle()->clGetCadreLibelle().stGetRect();
    EXPECT_EQ(rc.left, 0);
    EXPECT_EQ(rc.top, 0);
    EXPECT_EQ(rc.right, 6);
    EXPECT_EQ(rc.bottom, 380);
}

namespace {
std::vector<std::string> Lignes(const std::string& s, const char* pszDebut) {
    return kvessai::vLignesJournal(s, pszDebut);
}
}  // namespace

// The handle picture loads through the frames' image hook the window part
// installs (the splitter's own image loading: here the application object
// reads the file, without a virtual machine), the painters' shop making the
// image.
class SplitterImage : public kvessai::CFixturePeintre {
protected:
    void SetUp() override {
        CFixturePeintre::SetUp();
        m_bExeAvant = gpclExe != nullptr;
        if (!m_bExeAvant) gpclExe = new CExe();
        gpclExe->GivLibShop(kvhost::Boutique());
        m_sChemin = ::testing::TempDir() + "poignee-essai.png";
        QImage img(6, 30, QImage::Format_RGB32);
        img.fill(QColor(0, 200, 0));
        ASSERT_TRUE(img.save(QString::fromStdString(m_sChemin), "PNG"));
    }
    void TearDown() override {
        std::remove(m_sChemin.c_str());
        if (!m_bExeAvant && gpclExe) gpclExe->nRelease();  // the destructor clears gpclExe
        CFixturePeintre::TearDown();
    }
    std::wstring Chemin() const { return std::wstring(m_sChemin.begin(), m_sChemin.end()); }
    bool m_bExeAvant = false;
    std::string m_sChemin;
};

// The handle image loads on first need, once, and is drawn in the
// rectangle moved by the context's offset with the handle image style; no
// name, or an image that does not load, draws nothing.
TEST_F(SplitterImage, DessinDeLaPoignee) {
    CChampSplitter s;
    s.SetName(L"SPL");
    const tagRECT rc{0, 0, 6, 30};
    auto journal = [&] {
        return sJournalDessin(40, 40, [&](CInfoDessin& clInfo) {
            clInfo.AjouterOffset(5, 7);
            s._DessinImage(clInfo, &rc);
            s._DessinImage(clInfo, &rc);
        });
    };
    EXPECT_TRUE(Lignes(journal(), "DessineImage").empty());
    EXPECT_EQ(s.piGetImage(), nullptr);

    s.xSet_PropImage(Texte(Chemin().c_str()), nullptr);
    const std::vector<std::string> v = Lignes(journal(), "DessineImage");
    ASSERT_EQ(v.size(), 2u);
    EXPECT_NE(v[0].find(" 5,7,"), std::string::npos) << v[0];
    IImagePNT* piImage = s.piGetImage();
    ASSERT_NE(piImage, nullptr);
    EXPECT_EQ(piImage->nGetLargeurImage(), 6);
    EXPECT_EQ(piImage->nGetHauteurImage(), 30);
    // Loaded once: drawn again, the same picture.
    journal();
    EXPECT_EQ(s.piGetImage(), piImage);
    IStyleImage* pi = s.pIGetStyleImage();
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(static_cast<int>(pi->eGetMode()), 2);

    // A new name drops the image; one that does not load draws nothing.
    s.xSet_PropImage(Texte((Chemin() + L".absente").c_str()), nullptr);
    EXPECT_EQ(s.piGetImage(), nullptr);
    EXPECT_TRUE(Lignes(journal(), "DessineImage").empty());
}

namespace {
std::vector<uint8_t> FichierSplitter(const char* pszNom) {
    std::ifstream f(std::string(KV_SPLITTERS_PATH) + "/" + pszNom + ".kvsp", std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}
}  // namespace

// The records of the fixture writer (tests/splitters.yaml): the oldest
// one-word format, versions 800 to 804, a newer record's additions skipped,
// versions out of range and a length past the data refused.
TEST(ChampSplitter, EnregistrementsDuGenerateur) {
    struct Cas {
        const char* pszFichier;
        unsigned nErreur;
        bool bVertical;
        int nMin, nMax;
        bool bMemorise;
        const wchar_t* pszImage;
        int nModeImage;
        size_t nReste;  // bytes left after the read (no error)
    };
    const Cas tab[] = {
        {"splitter_ancien0", 0, false, -1, -1, false, L"", 2, 0},
        {"splitter_ancien1", 0, true, -1, -1, false, L"", 2, 0},
        {"splitter800", 0, false, -1, -1, false, L"", 2, 0},
        {"splitter801", 0, true, -1, -1, false, L"", 2, 0},
        {"splitter802", 0, false, 30, 400, false, L"", 2, 0},
        {"splitter803", 0, true, 10, -1, true, L"", 2, 0},
        {"splitter804", 0, false, 5, 600, true, L"poignée.png", 3, 0},
        {"splitter850", 0, true, 1, 2, false, L"", 2, 4},
        {"splitter901", 10084, true, -1, -1, false, L"", 2, 0},
        {"splitter799", 10014, true, -1, -1, false, L"", 2, 0},
        {"splitter_long", 10011, true, -1, -1, false, L"", 2, 0},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.pszFichier);
        const std::vector<uint8_t> v = FichierSplitter(c.pszFichier);
        ASSERT_FALSE(v.empty());
        CKVBuffer b;
        b.SetAll(v.data(), v.size());
        b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        CChampSplitter s;
        unsigned nErreur = 0;
        try {
            s.xDeserialiseSplitter(b);
        } catch (const CXError& e) {
            nErreur = e.nGetUserErrorCode();
        }
        EXPECT_EQ(nErreur, c.nErreur);
        EXPECT_EQ(s.bEstVertical(), c.bVertical);
        EXPECT_EQ(s.nGetBorneMin(), c.nMin);
        EXPECT_EQ(s.nGetBorneMax(), c.nMax);
        EXPECT_EQ(s.bGetMemorisePosition(), c.bMemorise);
        EXPECT_STREQ(s.pszGetNomImage(), c.pszImage);
        EXPECT_EQ(static_cast<int>(s.rclGetStyleImage().eGetMode()), c.nModeImage);
        if (c.nErreur == 0) EXPECT_EQ(b.nGetRemaining(), c.nReste);
    }
    // Written again and read back: the same splitter.
    const std::vector<uint8_t> v = FichierSplitter("splitter804");
    CKVBuffer b;
    b.SetAll(v.data(), v.size());
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CChampSplitter s;
    s.xDeserialiseSplitter(b);
    CKVBuffer c;
    s.SerialiseSplitter(c);
    c.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CChampSplitter t;
    ASSERT_NO_THROW(t.xDeserialiseSplitter(c));
    EXPECT_EQ(c.nGetRemaining(), 0u);
    EXPECT_STREQ(t.pszGetNomImage(), L"poignée.png");
    EXPECT_EQ(t.nGetBorneMax(), 600);
    EXPECT_EQ(static_cast<int>(t.rclGetStyleImage().eGetMode()), 3);
}

// Moved by Valeur, the splitter re-runs the anchoring of the controls it
// manages: the one on its left (growing in width) grows by the move, the
// one on its right (no flag of its own) moves by it; moved back, both are
// where they were designed.
TEST_F(SplitterFenetre, ValeurDeplaceLesChampsGeres) {
    ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
    QWidget clParent;
    CChampSplitter* s = pclAjoute(200);
    kvchampessai::CChampEssai* p[2];
    const int anX[] = {0, 206}, anL[] = {200, 300};
    for (int i = 0; i < 2; ++i) {
        p[i] = new kvchampessai::CChampEssai();
        m_clFen.vAddChampEx(p[i], 0);
        p[i]->nRelease();
        ASSERT_TRUE(p[i]->vbCreeALEcranGenerique(CInfoCreationFen(&clParent), 1, nullptr, nullptr));
        p[i]->SetPositionInitiale(anX[i], 10);
        p[i]->SetSizeInitialeDirectAPI(anL[i], 100);
        p[i]->SetPositionRefAncrage(anX[i], 10, 0);
        p[i]->SetTailleRefAncrage(anL[i], 100, 0);
        p[i]->SetPosition(anX[i], 10);
        p[i]->SetSize(anL[i], 100);
    }
    p[0]->SetFlagAutoResize(CChamp::ANCRAGE_LARGEUR);
    s->ReInitListeChamp(0);
    ASSERT_EQ(s->nGetNbChampAvant(), 1);
    ASSERT_EQ(s->nGetNbChampApres(), 1);
    // The right control stays: the room behind it (800 - 506) is the
    // splitter's; the left one grows: down to its minimum width (0).
    EXPECT_EQ(s->_nGetPosMax(0), 494);
    EXPECT_EQ(s->_nGetPosMin(0), 0);
    ASSERT_TRUE(bEcrit(s, PROP_VALEUR, Entier(230)));
    EXPECT_EQ(s->nGetPosX(), 230);
    EXPECT_EQ(s->nGetDeplacement(), 30);
    EXPECT_EQ(p[0]->nGetLargeur(), 230);
    EXPECT_EQ(p[1]->nGetPosX(), 236);
    EXPECT_EQ(p[1]->nGetLargeur(), 300);
    ASSERT_TRUE(bEcrit(s, PROP_VALEUR, Entier(200)));
    EXPECT_EQ(s->nGetDeplacement(), 0);
    EXPECT_EQ(p[0]->nGetLargeur(), 200);
    EXPECT_EQ(p[1]->nGetPosX(), 206);
}

// The window destroys its controls in creation order: a managed control
// created before its splitter is gone when the splitter goes, and the
// splitter must not touch it then.
TEST(ChampSplitter, DestructionApresLesChampsGeres) {
    auto* pclFen = new CFenEssai();
    pclFen->SetDimention_NoWindowCall(800, 600);
    pclFen->SetDimentionInt_NoWindowCall(800, 600);
    auto* p = new CChampSimple();
    pclFen->vAddChampEx(p, 0);
    p->nRelease();
    p->SetDimention_NoWindowCall(100, 100);
    p->SetPosition_NoWindowCall(0, 10);
    auto* s = new CChampSplitter();
    pclFen->vAddChampEx(s, 0);
    s->nRelease();
    s->SetDimention_NoWindowCall(6, 400);
    s->SetDimentionInt_NoWindowCall(6, 400);
    s->SetPosition_NoWindowCall(200, 0);
    s->ReInitListeChamp(0);
    ASSERT_EQ(s->nGetNbChampAvant(), 1);
    delete pclFen;
}

// A managed control taken out of the window and freed is no longer in the
// splitter's lists when it computes its limits; a splitter taken out lets
// go of the controls that stay (splitter and flag 0x8000 forgotten).
TEST_F(SplitterFenetre, ChampsGeresQuiPartent) {
    CChampSplitter* s = pclAjoute(200);
    auto ajoute = [this](int x) {
        auto* p = new CChampSimple();
        m_clFen.vAddChampEx(p, 0);
        p->nRelease();
        p->SetDimention_NoWindowCall(100, 100);
        p->SetPosition_NoWindowCall(x, 10);
        return p;
    };
    CChamp* pclGauche = ajoute(0);
    CChamp* pclDroite = ajoute(300);
    s->ReInitListeChamp(0);
    ASSERT_EQ(s->nGetNbChampApres(), 1);
    m_clFen.vDelChampEx(pclDroite, 0);  // freed here
    EXPECT_EQ(s->_nGetPosMax(0), 794);
    EXPECT_EQ(s->nGetNbChampApres(), 0);
    s->AddRef();
    m_clFen.vDelChampEx(s, 0);
    EXPECT_EQ(pclGauche->pclGetSplitter(1, 1), nullptr);
    EXPECT_EQ(pclGauche->wGetFlagAutoResize() & 0x8000u, 0u);
    EXPECT_EQ(s->nGetNbChampAvant(), 0);
    s->nRelease();
}

namespace {
// A window whose machine the test gives.
class CFenAvecVM : public CFenPrincipale {
public:
    bool bIsVisible() override { return true; }
    IVM* piGetVM() override { return &m_vm; }
    kvhost::CHostVM m_vm;
};
}  // namespace

// Image reads back as wide text, or, for an application in ANSI mode
// (string modes 1 and 2), as 8-bit text in code page 1252.
TEST(ChampSplitter, ImageEnModeAnsi) {
    CFenAvecVM clFen;
    auto* s = new CChampSplitter();
    clFen.vAddChampEx(s, 0);
    s->nRelease();
    ASSERT_TRUE(bEcrit(s, PROP_IMAGE, Texte(L"poignée.png")));
    for (int nMode : {0, 1, 2, 3}) {
        SCOPED_TRACE(nMode);
        clFen.m_vm.SetModeChaine(nMode);
        const CAny a = Lit(s, PROP_IMAGE);
        EXPECT_EQ(sTexte(a), L"poignée.png");
        const bool bAnsi = nMode == 1 || nMode == 2;
        EXPECT_EQ(a.nGetTypeCode(), bAnsi ? ANYTYPE_KLDSTRA : ANYTYPE_KLPSTRW);
    }
}


// A move by the user is measured for the window's telemetry: the
// modification code 17 and the event kind 7 on the splitter.
TEST(ChampSplitter, UnDeplacementEstMesure) {
    CFenAvecVM clFen;
    auto* s = new CChampSplitter();
    clFen.vAddChampEx(s, 0);
    s->nRelease();
    ASSERT_EQ(s->piGetVM(), &clFen.m_vm);
    clFen.m_vm.SetTelemetrieActive(true);
    CControleurChampSplitter::DebutEveEtTrt(s, 7, 0, 17);
    std::vector<std::string> v;
    for (const std::string& l : clFen.m_vm.Journal())
        if (l.rfind("tlm:", 0) == 0) v.push_back(l.substr(0, l.rfind(',')));
    EXPECT_EQ(v, (std::vector<std::string>{"tlm:2 piCreeHandleObjet(ptr) -> h1", "tlm:3 EnregistreTraitement(h1, 17",
                                           "tlm:4 EnregistreEvenement(h1, 7"}));
}

namespace {
// A plain control with a widget of its own.
class CChampAvecWidget : public CChampSimple {
public:
    QWidget* vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT* pclControleur,
                                  CVueBase_QT* pclVue) override {
        return new CQTDispatcher<QWidget>(clInfo, pclControleur, pclVue);
    }
};

// A splitter whose inner size is its size once its widget exists, as a
// splitter with a style of no frame.
class CSplitterCree : public CChampSplitter {
public:
    int InitSurOnCreate(int* pnResultat, unsigned long dwParam, long lParam) override {
        SetDimentionInt_NoWindowCall(nGetLargeur(), nGetHauteur());
        return CChampSplitter::InitSurOnCreate(pnResultat, dwParam, lParam);
    }
};

// For a window's creation: the painters come from the host's library shop.
struct STBoutique {
    ILibShop* piAvant = CInformationDLL::ms_piLibShop;
    STBoutique() { CInformationDLL::ms_piLibShop = kvhost::LibShop(); }
    ~STBoutique() {
        CInfoDessin::s_DetruitPeintreTemp();
        CInformationDLL::ms_piLibShop = piAvant;
    }
};

// What a splitter worked out of its window: its lists, the blocking
// splitter of each side and its limits.
struct STEtatSplitter {
    std::vector<CChamp*> avant, apres;
    CChampSplitter *pclBloquantAvant, *pclBloquantApres;
    int nMin, nMax;
    bool operator==(const STEtatSplitter&) const = default;
};
STEtatSplitter Etat(CChampSplitter* s) {
    STEtatSplitter e{{}, {}, s->_pclGetSplitterBloquant(CChampSplitter::OPT_AVANT),
                     s->_pclGetSplitterBloquant(CChampSplitter::OPT_APRES), s->nGetPosMinCourant(), s->nGetPosMaxCourant()};
    for (int i = 0; i < s->nGetNbChampAvant(); ++i) e.avant.push_back(s->pclGetChampAvant(i));
    for (int i = 0; i < s->nGetNbChampApres(); ++i) e.apres.push_back(s->pclGetChampApres(i));
    return e;
}
// A splitter made as the window's records make one, at its place.
CChampSplitter* AjouteSplitterCree(CFenEssai& clFen, int x, int y, int l, int h, bool bVertical) {
    auto* p = new CSplitterCree();
    p->SetVertical(bVertical);
    p->SetFenetrePrincipale(&clFen);
    clFen.vAddChampEx(p, 0);
    p->nRelease();
    p->SetDimention_NoWindowCall(l, h);
    p->SetDimentionInt_NoWindowCall(l, h);
    p->SetPosition_NoWindowCall(x, y);
    p->SetPositionRefAncrage(x, y, 0);
    return p;
}
// Creates the window's controls, keeps what each splitter worked out with
// the window, then makes each splitter set up alone (walking every control
// of the window) and expects the same.
void CreeEtCompare(CFenEssai& clFen, const std::vector<CChampSplitter*>& tabSplitters,
                   std::vector<STEtatSplitter>& tabAvecLaFenetre) {
    try {
        clFen.xCreateChamps(CInfoCreationFen(nullptr), 0);
    } catch (const CXError& e) {
        FAIL() << e.nGetUserErrorCode() << " " << QString::fromWCharArray(e.pszGetUserMessage()).toStdString();
    }
    for (CChampSplitter* s : tabSplitters) tabAvecLaFenetre.push_back(Etat(s));
    for (CChampSplitter* s : tabSplitters) s->vInitApresCreationChamps();
    for (size_t i = 0; i < tabSplitters.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Etat(tabSplitters[i]) == tabAvecLaFenetre[i]);
    }
}
}  // namespace

// Opened with their window, the splitters gather their controls and limits
// once every widget exists, from the frames the window took once: the same
// lists, blocking splitters and limits as each splitter walking every
// control. The fixture mixes splitters whose areas meet (two at equal
// distance, one crossing its neighbour), splitters of the other direction,
// controls in and out of the bands, one astride a splitter, and one made
// after the others at run time.
TEST_F(SplitterFenetre, CreationAvecLaFenetre) {
    const STBoutique stBoutique;
    std::vector<CChampSplitter*> tabSplitters;
    auto splitter = [&](int x, int y, int l, int h, bool bVertical) {
        tabSplitters.push_back(AjouteSplitterCree(m_clFen, x, y, l, h, bVertical));
    };
    auto champ = [&](int x, int y, int l, int h) {
        auto* p = new CChampAvecWidget();
        p->SetFenetrePrincipale(&m_clFen);
        m_clFen.vAddChampEx(p, 0);
        p->nRelease();
        kvchampessai::PlaceChamp(p, x, y, l, h);
        return p;
    };
    splitter(200, 0, 6, 300, true);
    splitter(500, 0, 6, 300, true);
    splitter(500, 100, 6, 300, true);  // the same distance as the one above it
    splitter(350, 250, 6, 100, true);  // crosses the band of the first two
    splitter(0, 320, 800, 6, false);
    splitter(0, 450, 400, 6, false);
    splitter(100, 500, 6, 100, true);  // below every other vertical one
    splitter(30, 150, 160, 60, true);   // wide: its right edge is the nearest to the first,
    splitter(150, 20, 6, 100, true);    // though this one starts nearer
    champ(10, 10, 150, 100);
    champ(210, 40, 280, 50);
    champ(480, 200, 60, 30);  // astride the splitters at 500
    champ(600, 0, 150, 280);
    champ(20, 340, 700, 80);
    champ(0, 470, 90, 100);
    champ(300, 530, 300, 40);
    // Widgets of their own (no parent): each control deletes its own.
    std::vector<STEtatSplitter> tabAvecLaFenetre;
    ASSERT_NO_FATAL_FAILURE(CreeEtCompare(m_clFen, tabSplitters, tabAvecLaFenetre));
    // Worked out by hand: the first splitter's left side stops at the wide
    // one's right edge; its right side at the nearest splitter across its
    // band, the crossing one made after the others; so does the second's
    // left side. The lowest one meets no other vertical splitter.
    EXPECT_EQ(tabAvecLaFenetre[0].pclBloquantAvant, tabSplitters[7]);
    EXPECT_EQ(tabAvecLaFenetre[0].pclBloquantApres, tabSplitters[3]);
    EXPECT_EQ(tabAvecLaFenetre[1].pclBloquantAvant, tabSplitters[3]);
    EXPECT_EQ(tabAvecLaFenetre[6].pclBloquantApres, nullptr);
    EXPECT_EQ(tabAvecLaFenetre[6].pclBloquantAvant, nullptr);
}

// Splitters on a grid share their bands: each row's splitters meet only one
// another, whatever lies between them in the other rows. Rows of equal
// bands, a row offset by half a band (meeting two rows), a tall splitter
// across every row, a column of horizontal ones and controls in each cell:
// the same lists, blocking splitters and limits as each splitter walking
// every control.
TEST_F(SplitterFenetre, GrilleDeSplittersParBandes) {
    const STBoutique stBoutique;
    std::vector<CChampSplitter*> tabSplitters;
    auto splitter = [&](int x, int y, int l, int h, bool bVertical) {
        tabSplitters.push_back(AjouteSplitterCree(m_clFen, x, y, l, h, bVertical));
    };
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 7; ++c) {
            // Widths vary so that a wider splitter's edge is sometimes the nearest.
            splitter(40 + c * 100 + (r == 2 ? 50 : 0), r * 60 + (r == 3 ? 30 : 0), c % 3 == 0 ? 30 : 6, 50, true);
            auto* p = new CChampAvecWidget();
            p->SetFenetrePrincipale(&m_clFen);
            m_clFen.vAddChampEx(p, 0);
            p->nRelease();
            kvchampessai::PlaceChamp(p, 50 + c * 100, r * 60 + 10, 40, 20);
        }
    splitter(390, 0, 6, 320, true);
    for (int r = 0; r < 3; ++r) splitter(0, 330 + r * 40, 750, 6, false);
    std::vector<STEtatSplitter> tabAvecLaFenetre;
    ASSERT_NO_FATAL_FAILURE(CreeEtCompare(m_clFen, tabSplitters, tabAvecLaFenetre));
    // Row 0: the third splitter's left side stops at the second; the
    // fourth's (340, 30 wide) right side at the tall one (390), nearer than
    // the fifth of its row (440); the first's left side meets none.
    EXPECT_EQ(tabAvecLaFenetre[2].pclBloquantAvant, tabSplitters[1]);
    EXPECT_EQ(tabAvecLaFenetre[3].pclBloquantApres, tabSplitters[35]);
    EXPECT_EQ(tabAvecLaFenetre[0].pclBloquantAvant, nullptr);
}

// The window's first anchoring takes again the frames the creation took and
// what each splitter worked out of them, but only while they still hold: a
// splitter moved by another road than its own move (code run between the
// creation and the first show), or one turned to the other direction, is
// seen by the anchoring as by a splitter walking every control.
TEST_F(SplitterFenetre, PremierAncrageApresLaCreation) {
    struct Cas {
        const char* pszNom;
        int nMaxAttendu;  // the left splitter's maximum after the anchoring
        void (*pfnChange)(CChampSplitter* pclDroite);
    };
    const STBoutique stBoutique;
    const Cas tabCas[] = {
        {"nothing changed", 494, [](CChampSplitter*) {}},
        {"moved in place", 594,
         [](CChampSplitter* p) {
             p->SetPosition_NoWindowCall(600, 0);
             p->SetPositionRefAncrage(600, 0, 0);
         }},
        {"turned", 794, [](CChampSplitter* p) { p->SetVertical(false); }},
    };
    for (const Cas& c : tabCas) {
        SCOPED_TRACE(c.pszNom);
        CFenEssai clFen;
        clFen.SetDimention_NoWindowCall(800, 600);
        clFen.SetDimentionInt_NoWindowCall(800, 600);
        clFen.SetTailleRefAncrage(800, 600, 0);
        CChampSplitter* apcl[2];
        for (int i = 0; i < 2; ++i) {
            auto* p = new CSplitterCree();
            p->SetFenetrePrincipale(&clFen);
            clFen.vAddChampEx(p, 0);
            p->nRelease();
            p->SetDimention_NoWindowCall(6, 400);
            p->SetPosition_NoWindowCall(i == 0 ? 200 : 500, 0);
            p->SetPositionRefAncrage(i == 0 ? 200 : 500, 0, 0);
            apcl[i] = p;
        }
        try {
            clFen.xCreateChamps(CInfoCreationFen(nullptr), 0);
        } catch (const CXError& e) {
            FAIL() << e.nGetUserErrorCode();
        }
        ASSERT_EQ(apcl[0]->nGetPosMaxCourant(), 494);
        c.pfnChange(apcl[1]);
        clFen.MAJAncrageChamps(nullptr, 0, 0, 1, 0);
        EXPECT_EQ(apcl[0]->nGetPosMaxCourant(), c.nMaxAttendu);
        // The same as the walk over every control, once no index is left.
        EXPECT_EQ(apcl[0]->_nGetPosMax(CChampSplitter::OPT_TAILLE_INIT), c.nMaxAttendu);
    }
}
