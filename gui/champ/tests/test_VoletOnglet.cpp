// The tab pane: its record from the fixture writer's files and cut
// short, its language properties (alias, names, colours, state,
// visibility), showing and hiding its controls with it, captions and
// images, and the controls that lie outside the pane area.
#include <gtest/gtest.h>

#include <QtWidgets/QWidget>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "base/values/Any.h"
#include "gui/champ/ChampAVoletBase.h"
#include "gui/champ/VoletOnglet.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/fenetre/tests/FenetreEssai.h"
#include "gui/style/StyleOnglet.h"
#include "gui/valeurs/ValeursOBJ.h"

using namespace kvchampessai;

namespace test_volet_onglet {

std::vector<uint8_t> Fichier(const char* pszNom) {
    std::ifstream f(std::string(KV_VOLETS_PATH) + "/" + pszNom + ".kvvo", std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

void Charge(CKVBuffer& b, const std::vector<uint8_t>& v) {
    b.SetAll(v.data(), v.size());
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
}

std::string Utf8(const wchar_t* psz) {
    std::string s;
    for (const wchar_t* p = psz; p && *p; ++p) s += static_cast<char>(*p);
    return s;
}

std::vector<std::string> Noms(CConteneurChamp& c) {
    std::vector<std::string> v;
    for (int i = 0; i < c.nGetNbChamp(); ++i) v.push_back(Utf8(c.pclGetChamp(i)->pszGetName()));
    return v;
}

// The user code of the error the read raised, 0 when none.
unsigned nLit(CVoletOnglet& v, CKVBuffer& b) {
    try {
        v._vDeserialize(b);
    } catch (const CXError& e) {
        return e.nGetUserErrorCode();
    }
    return 0;
}

CAny Entier(int n) {
    CAny cl;
    SetCAnyEntier(&cl, n);
    return cl;
}
CAny Texte(const wchar_t* psz) {
    CAny cl;
    SetCAnyTexte(&cl, psz);
    return cl;
}
CAny Booleen(bool b) {
    CAny cl;
    SetCAnyBooleen(&cl, b);
    return cl;
}
int nEntier(const CAny& cl) { return nGetINTFromCAny(cl); }

// A tab control: panes of the tab kind, the pane frame at (5, 25) to
// (205, 125) of the control, activation that hides the old pane and shows
// the new one, and a tab style.
class COngletVolets : public CChampAVoletBase {
public:
    COngletVolets() { m_pclStyle = new CStyleOnglet(nullptr); }
    int eGetFamille() override { return 1; }
    int nGetIDObjet() override { return 16; }
    uint32_t dwGetId() override { return 16; }
    int hResCreateStyle() override { return 0; }
    QWidget* vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT*, CVueBase_QT*) override {
        return new CWidgetLieQT<QWidget>(this, clInfo.m_pclParent);
    }
    CVoletBase* vpclCreeVolet(EOtionCree) override { return new CVoletOnglet(this, vnGetNbVoletEx(0)); }
    void vGetRectCadreVolet(tagRECT* prc, unsigned) override { *prc = tagRECT{5, 25, 205, 125}; }
    void vSetVoletActif(int nIndice, int nCause) override {
        CVoletBase* pclAvant = pclGetVoletBaseActif();
        CChampAVoletBase::vSetVoletActif(nIndice, nCause);
        CVoletBase* pclApres = pclGetVoletBaseActif();
        if (pclAvant && pclAvant != pclApres) pclAvant->Desactive();
        if (pclApres && pclApres != pclAvant) pclApres->Active();
    }
    CStyleOnglet* pclStyleOnglet() { return static_cast<CStyleOnglet*>(m_pclStyle); }
    CVoletOnglet* pclVolet(int i) { return pclGetVoletBase(i) ? pclGetVoletBase(i)->pclCastToVoletOnglet() : nullptr; }
};

class VoletOnglet : public kvessai::CQtEssai {
protected:
    // A tab control "ONG" at (20, 40) in the window with nVolets panes,
    // each holding one control at (10, 10) of the pane; created in the
    // parent widget when bCree, pane 0 active.
    COngletVolets* Onglet(int nVolets, bool bCree) {
        auto* pcl = new COngletVolets();
        pcl->SetName(L"ONG");
        PlaceChamp(pcl, 20, 40, 210, 130);
        m_pFen->vAddChampEx(pcl, 4);
        pcl->nRelease();
        for (int i = 0; i < nVolets; ++i) {
            pcl->_AjouteVolet(pcl->vpclCreeVolet(CChampAVoletBase::CREE_DEFAUT), 1);
            auto* pclChamp = new CChampEssai(2);
            pclChamp->SetName((L"SAI_" + std::to_wstring(i)).c_str());
            PlaceChamp(pclChamp, 10, 10, 50, 20);
            pcl->pclVolet(i)->vAddChampEx(pclChamp, 4);
            pclChamp->nRelease();
        }
        if (bCree) {
            CTString s;
            EXPECT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(m_pParent.get()), 1, &s, nullptr));
            pcl->vSetVoletActif(0, 1);
            for (int i = 0; i < nVolets; ++i) {
                tagRECT rc;
                pcl->vGetRectCadreVolet(&rc, 0);
                EXPECT_TRUE(pcl->pclVolet(i)->vbCreate(pcl->pGetFenetre(), rc));
            }
        }
        return pcl;
    }
    void SetUp() override {
        CQtEssai::SetUp();
        m_pParent = std::make_unique<QWidget>();
        m_pFen = std::make_unique<CFenPrincipaleEssai>();
    }
    // The window and its controls go before the widget that holds theirs.
    void TearDown() override {
        m_pFen.reset();
        m_pParent.reset();
        CQtEssai::TearDown();
    }
    CCreationEssai m_clCreation;
    std::unique_ptr<QWidget> m_pParent;
    std::unique_ptr<CFenPrincipaleEssai> m_pFen;
};

// ---------------------------------------------------------------------------
// Records

TEST_F(VoletOnglet, EnregistrementsDuFixture) {
    struct Cas {
        const char* pszFichier;
        const wchar_t* pszLibelle;
        const wchar_t* pszImage;
        int nEtatInitial;
        const wchar_t* pszTexte2;
        bool bVisibleInitial;
        std::vector<std::string> vNoms;
    };
    const Cas tCas[] = {
        {"volet602", L"Onglet &1", L"onglet.png", 4, L"Second texte", false, {"SAI_A", "SAI_B"}},
        {"volet601", L"Deux", L"", 1, L"T2", true, {}},
        // No version word: no second text, no initial visibility.
        {"volet600", L"Ancien", L"ancien.bmp", 0, L"", true, {"SAI_C"}},
        // The controls are read tolerantly: a failing one is dropped.
        {"volet_echec", L"Tolerant", L"", 0, L"", true, {"SAI_D", "SAI_E"}},
    };
    for (const Cas& c : tCas) {
        const std::vector<uint8_t> v = Fichier(c.pszFichier);
        ASSERT_FALSE(v.empty()) << c.pszFichier;
        CKVBuffer b;
        Charge(b, v);
        CVoletOnglet clVolet(nullptr, 0);
        ASSERT_EQ(nLit(clVolet, b), 0u) << c.pszFichier;
        EXPECT_EQ(b.nGetRemaining(), 0u) << c.pszFichier;
        EXPECT_STREQ(clVolet.pszGetLibelle(), c.pszLibelle) << c.pszFichier;
        EXPECT_STREQ(clVolet.sGetImage().pszGet(), c.pszImage) << c.pszFichier;
        EXPECT_EQ(clVolet.nGetEtatInitial(), c.nEtatInitial) << c.pszFichier;
        EXPECT_STREQ(clVolet.sGetTexte2().pszGet(), c.pszTexte2) << c.pszFichier;
        EXPECT_EQ(clVolet.bGetVisibleInitial(), c.bVisibleInitial) << c.pszFichier;
        EXPECT_EQ(Noms(clVolet), c.vNoms) << c.pszFichier;

        // Written (always 602) and read again: the same pane.
        CKVBuffer b2;
        clVolet._vSerialize(b2);
        if (std::string(c.pszFichier) == "volet602") {
            EXPECT_EQ(std::vector<uint8_t>(b2.pbyGetData(), b2.pbyGetData() + b2.nGetSize()), v);
        }
        b2.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        CVoletOnglet clRelu(nullptr, 0);
        ASSERT_EQ(nLit(clRelu, b2), 0u) << c.pszFichier;
        EXPECT_STREQ(clRelu.pszGetLibelle(), c.pszLibelle);
        EXPECT_STREQ(clRelu.sGetTexte2().pszGet(), c.pszTexte2);
        EXPECT_EQ(clRelu.nGetEtatInitial(), c.nEtatInitial);
        EXPECT_EQ(clRelu.bGetVisibleInitial(), c.bVisibleInitial);
        EXPECT_EQ(Noms(clRelu), c.vNoms);
    }
}

TEST_F(VoletOnglet, EnregistrementCoupeNeChangeRien) {
    const std::vector<uint8_t> v = Fichier("volet602");
    ASSERT_GT(v.size(), 8u);
    // Where the container stream starts (its marker).
    size_t nConteneur = 0;
    for (size_t i = 0; i + 4 <= v.size(); ++i)
        if (v[i] == 0xA7 && v[i + 1] == 0xF2 && v[i + 2] == 0xF4 && v[i + 3] == 0xB3) nConteneur = i;
    ASSERT_GT(nConteneur, 0u);
    for (size_t n = 0; n < v.size(); ++n) {
        const std::vector<uint8_t> vCoupe(v.begin(), v.begin() + static_cast<long>(n));
        CKVBuffer b;
        Charge(b, vCoupe);
        CVoletOnglet clVolet(nullptr, 0);
        clVolet.SetLibelleDirect(L"Avant");
        const unsigned nCode = nLit(clVolet, b);
        EXPECT_NE(nCode, 0u) << n;
        if (n < nConteneur) EXPECT_EQ(nCode, 10011u) << n;
        EXPECT_STREQ(clVolet.pszGetLibelle(), L"Avant") << n;
        EXPECT_EQ(clVolet.sGetImage().nTaille(), 0) << n;
        EXPECT_EQ(clVolet.nGetEtatInitial(), 0) << n;
        EXPECT_TRUE(clVolet.bGetVisibleInitial()) << n;
        EXPECT_EQ(clVolet.nGetNbChamp(), 0) << n;
    }
}

// A control read with the smallest z-order, then a record past the data:
// the pane keeps nothing, and taking that control out of the z-order
// never indexes the table below its start.
TEST_F(VoletOnglet, ZOrderExtremeDansUnEnregistrementRefuse) {
    CKVBuffer b;
    Charge(b, Fichier("volet_zorder_min"));
    CVoletOnglet clVolet(nullptr, 0);
    EXPECT_EQ(nLit(clVolet, b), 10011u);
    EXPECT_EQ(clVolet.nGetNbChamp(), 0);
    EXPECT_EQ(clVolet.sGetLibelle().nTaille(), 0);
}

// ---------------------------------------------------------------------------
// Properties

TEST_F(VoletOnglet, AliasEtNoms) {
    COngletVolets* pclOnglet = Onglet(4, false);
    CVoletOnglet* pclVolet = pclOnglet->pclVolet(3);
    EXPECT_STREQ(pclVolet->pszGetAlias(), L"ALIAS_S_4");
    struct Cas {
        const wchar_t* pszAlias;
        const wchar_t* pszAttendu;
    };
    for (const Cas& c : {Cas{L"MON.ALIAS.X", L"MON_ALIAS_X"}, Cas{L"SansPoint", L"SansPoint"}, Cas{L"", L""}}) {
        pclVolet->xSet_PropAlias(Texte(c.pszAlias), nullptr);
        CAny cl;
        pclVolet->xGet_PropAlias(&cl, nullptr);
        CAny clTravail;
        int nOk = 0;
        EXPECT_STREQ(pszGetCSTRFromCAnyRC(cl, &clTravail, &nOk), c.pszAttendu);
    }
    pclVolet->vSetAlias(nullptr);
    EXPECT_STREQ(pclVolet->pszGetAlias(), L"");

    // Named by the alias (in standard form) or by its own name.
    pclVolet->vSetAlias(L"Page.Quatre");
    pclVolet->SetName(L"VOLET4");
    EXPECT_TRUE(pclVolet->vbIsNamedStandard(CNomStandardStatique(L"PAGE_QUATRE")));
    EXPECT_TRUE(pclVolet->vbIsNamedStandard(CNomStandardStatique(L"VOLET4")));
    EXPECT_FALSE(pclVolet->vbIsNamedStandard(CNomStandardStatique(L"ALIAS_S_4")));
    // The search: the pane itself except in modes 0 and 4, then its controls.
    EXPECT_EQ(pclVolet->vpclGetObjetAPCodeObjParNomStandard(CNomStandardStatique(L"PAGE_QUATRE"), 1), pclVolet);
    EXPECT_EQ(pclVolet->vpclGetObjetAPCodeObjParNomStandard(CNomStandardStatique(L"PAGE_QUATRE"), 0), nullptr);

    CAny clNom;
    pclVolet->xGet_PropNom(&clNom, nullptr);
    CAny clTravail;
    int nOk = 0;
    EXPECT_STREQ(pszGetCSTRFromCAnyRC(clNom, &clTravail, &nOk), L"ONG[4]");
    CVoletOnglet clSeul(nullptr, 0);
    CAny clVide;
    clSeul.xGet_PropNom(&clVide, nullptr);
    EXPECT_STREQ(pszGetCSTRFromCAnyRC(clVide, &clTravail, &nOk), L"");
    CAny clType;
    pclVolet->xGet_PropType(&clType, nullptr);
    EXPECT_EQ(nEntier(clType), 57);
}

TEST_F(VoletOnglet, Couleurs) {
    COngletVolets* pclOnglet = Onglet(1, false);
    CVoletOnglet* pclVolet = pclOnglet->pclVolet(0);
    CAny cl;
    // Not set: automatic.
    pclVolet->xGet_PropCouleur(&cl, nullptr);
    EXPECT_EQ(static_cast<uint32_t>(nEntier(cl)), 0xFF000001u);
    // The colour at creation comes back with -3.
    pclVolet->xSet_PropCouleur(Entier(0x123456), nullptr);
    pclVolet->vbCreate(nullptr, tagRECT{0, 0, 10, 10});
    pclVolet->xSet_PropCouleur(Entier(0x00FF00), nullptr);
    pclVolet->xSet_PropCouleur(Entier(-3), nullptr);
    EXPECT_EQ(pclVolet->clGetCouleurTexte().nGetValeur(), 0x123456u);
    // A colour still "not set" becomes black.
    pclVolet->xSet_PropCouleur(Entier(static_cast<int>(0xFBADC0DEu)), nullptr);
    EXPECT_EQ(pclVolet->clGetCouleurTexte().nGetValeur(), CCouleur::Noir.nGetValeur());
    pclVolet->xSet_PropCouleurFond(Entier(-2), nullptr);
    EXPECT_EQ(pclVolet->clGetCouleurFond().nGetValeur(), CCouleur::Sys3DBouton.nGetValeur());
    // Transparent without a colour of its own when the pane frame is.
    pclVolet->xSet_PropCouleurFond(Entier(static_cast<int>(0xFBADC0DEu)), nullptr);
    pclOnglet->pclStyleOnglet()->clGetCadreBas().SetCouleurFond(CCouleur(0xFF000000u));
    EXPECT_TRUE(pclVolet->bVoletEstTransparent());
    pclVolet->xSet_PropCouleurFond(Entier(0xFFFFFF), nullptr);
    EXPECT_FALSE(pclVolet->bVoletEstTransparent());
}

TEST_F(VoletOnglet, EtatEtEtatInitial) {
    COngletVolets* pclOnglet = Onglet(2, true);
    CVoletOnglet* pclVolet = pclOnglet->pclVolet(1);
    // The initial state: below 5 and not 3.
    for (int n : {4, 3, 5, 1}) pclVolet->xSet_PropEtatInitial(Entier(n), nullptr);
    EXPECT_EQ(pclVolet->nGetEtatInitial(), 1);
    // State 3 is never stored; 4 is.
    pclVolet->xSet_PropEtat(Entier(3), nullptr);
    EXPECT_EQ(pclVolet->nGetEtat(), 0);
    pclVolet->xSet_PropEtat(Entier(4), nullptr);
    EXPECT_EQ(pclVolet->nGetEtat(), 4);
    EXPECT_FALSE(pclOnglet->bEstActivable(1));
    // 0x4002 on a hidden pane: shown first, then hidden with state 2.
    pclVolet->xSet_PropEtat(Entier(0), nullptr);
    pclVolet->xSet_PropVisible(Booleen(false), nullptr);
    pclVolet->xSet_PropEtat(Entier(0x4002), nullptr);
    EXPECT_FALSE(pclVolet->bGetVisible());
    EXPECT_EQ(pclVolet->nGetEtat(), 2);
    CAny cl;
    pclVolet->xGet_PropEtat(&cl, nullptr);
    EXPECT_EQ(nEntier(cl), 2);
}

// ---------------------------------------------------------------------------
// Showing and hiding

TEST_F(VoletOnglet, MontreEtCacheAvecSesChamps) {
    COngletVolets* pclOnglet = Onglet(3, true);
    auto Montres = [&] {
        std::vector<bool> v;
        for (int i = 0; i < 3; ++i) v.push_back(pclOnglet->pclVolet(i)->pGetFenetre()->isVisibleTo(m_pParent.get()));
        return v;
    };
    EXPECT_EQ(Montres(), (std::vector<bool>{true, false, false}));
    // A pane's controls live in its support window and follow it.
    CChamp* pclChamp0 = pclOnglet->pclVolet(0)->pclGetChamp(0);
    CChamp* pclChamp1 = pclOnglet->pclVolet(1)->pclGetChamp(0);
    ASSERT_TRUE(pclChamp1->bVivant());
    EXPECT_EQ(pclChamp1->pGetFenetre()->parentWidget(), pclOnglet->pclVolet(1)->pGetFenetre());
    EXPECT_TRUE(pclChamp0->bIsVisible());
    EXPECT_FALSE(pclChamp1->bIsVisible());
    pclOnglet->vSetVoletActif(1, 1);
    EXPECT_EQ(Montres(), (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(pclChamp0->bIsVisible());
    EXPECT_TRUE(pclChamp1->bIsVisible());
    EXPECT_TRUE(pclChamp1->pGetFenetre()->isVisibleTo(m_pParent.get()));

    // Hiding the active pane activates the first activable one from 0.
    pclOnglet->pclVolet(1)->xSet_PropVisible(Booleen(false), nullptr);
    EXPECT_EQ(pclOnglet->nGetNumVoletActif(), 0);
    EXPECT_EQ(Montres(), (std::vector<bool>{true, false, false}));
    // Showing a pane while the active one is visible activates nothing.
    pclOnglet->pclVolet(1)->xSet_PropVisible(Booleen(true), nullptr);
    EXPECT_EQ(pclOnglet->nGetNumVoletActif(), 0);

    // With no other activable pane (1 hidden, 2 greyed) no pane is shown.
    pclOnglet->pclVolet(1)->xSet_PropVisible(Booleen(false), nullptr);
    pclOnglet->pclVolet(2)->SetState(4);
    pclOnglet->pclVolet(0)->xSet_PropVisible(Booleen(false), nullptr);
    EXPECT_EQ(Montres(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(pclChamp0->pGetFenetre()->isVisibleTo(m_pParent.get()));
    // Showing one again when the active pane is hidden makes it active.
    pclOnglet->pclVolet(1)->xSet_PropVisible(Booleen(true), nullptr);
    EXPECT_EQ(pclOnglet->nGetNumVoletActif(), 1);
    EXPECT_EQ(Montres(), (std::vector<bool>{false, true, false}));
    // The active pane hidden with no other to take its place, then shown
    // again: it is shown, not left active and hidden.
    pclOnglet->pclVolet(1)->xSet_PropVisible(Booleen(false), nullptr);
    EXPECT_EQ(Montres(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(pclOnglet->nGetNumVoletActif(), 1);
    pclOnglet->pclVolet(1)->xSet_PropVisible(Booleen(true), nullptr);
    EXPECT_EQ(Montres(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(pclChamp1->pGetFenetre()->isVisibleTo(m_pParent.get()));
}

// Placing the pane: only recorded while it has no support window; then
// the support window moves and its controls follow the growth against
// the anchoring reference rectangle (200 by 100).
TEST_F(VoletOnglet, PlacementEtAncrage) {
    CVoletOnglet clSeul(nullptr, 0);
    clSeul.vSetRectVolet(1, 2, 30, 40, nullptr, 0);
    tagRECT rc{};
    clSeul.GetRectVolet(&rc);
    EXPECT_EQ(rc.left, 1);
    EXPECT_EQ(rc.bottom, 42);

    COngletVolets* pclOnglet = Onglet(1, true);
    CVoletOnglet* pclVolet = pclOnglet->pclVolet(0);
    CChamp* pclChamp = pclVolet->pclGetChamp(0);
    pclChamp->SetFlagAutoResize(0x0008);
    pclChamp->SetTauxAncrage(1000, 1000, 1000, 1000);
    pclVolet->vSetRectVolet(5, 25, 300, 150, nullptr, 0);
    const QRect g = pclVolet->pGetFenetre()->geometry();
    EXPECT_EQ(g, QRect(5, 25, 300, 150));
    const tagSIZE st = pclVolet->stGetGrowAncrageVolet();
    EXPECT_EQ(st.cx, 100);
    EXPECT_EQ(st.cy, 50);
    EXPECT_EQ(pclChamp->nGetLargeur(), 150);
    EXPECT_EQ(pclChamp->nGetPosX(), 10);
}

// ---------------------------------------------------------------------------
// Captions and images

TEST_F(VoletOnglet, LibellesEtImages) {
    COngletVolets* pclOnglet = Onglet(2, false);
    CVoletOnglet* pclVolet = pclOnglet->pclVolet(1);
    CStyleOnglet* pclStyle = pclOnglet->pclStyleOnglet();
    pclVolet->xSet_PropLibelle(Texte(L"Simple"), nullptr);
    EXPECT_STREQ(pclVolet->pszGetLibelle(), L"Simple");
    EXPECT_FALSE(pclStyle->clGetLibelleActif().bGetMultiligne());
    // A line feed in one pane's caption makes both caption styles multi-line.
    pclVolet->xSet_PropLibelle(Texte(L"Deux\nlignes"), nullptr);
    EXPECT_STREQ(pclVolet->pszGetLibelle(), L"Deux\nlignes");
    EXPECT_TRUE(pclStyle->clGetLibelleActif().bGetMultiligne());
    EXPECT_TRUE(pclStyle->clGetLibelleInactif().bGetMultiligne());
    // Graphic-string markup: the image goes to the image, the caption stays.
    pclVolet->xSet_PropLibelle(Texte(L"\x1b" L"BNimage.png[]reste"), nullptr);
    EXPECT_STREQ(pclVolet->pszGetLibelle(), L"Deux\nlignes");
    CAny cl;
    pclVolet->xGet_PropImage(&cl, nullptr);
    CAny clTravail;
    int nOk = 0;
    EXPECT_STREQ(pszGetCSTRFromCAnyRC(cl, &clTravail, &nOk), L"image.png");
    // An empty image name releases the button image.
    pclVolet->xSet_PropImage(Texte(L""), nullptr);
    EXPECT_EQ(pclVolet->sGetImage().nTaille(), 0);
    EXPECT_EQ(pclVolet->piGetImageBouton(), nullptr);
}

// ---------------------------------------------------------------------------
// External controls

TEST_F(VoletOnglet, ChampsExternes) {
    COngletVolets* pclOnglet = Onglet(2, true);
    CVoletOnglet* pclVolet = pclOnglet->pclVolet(0);
    // The pane area's origin in the window: the support window at (5, 25)
    // of the tab control, itself at (20, 40).
    tagPOINT st{0, 0};
    pclVolet->_GetDecalage(&st);
    EXPECT_EQ(st.x, 25);
    EXPECT_EQ(st.y, 65);

    // A control given in window coordinates outside the pane area (200 by
    // 100) stays external: created in the tab control's parent widget.
    auto* pclDehors = new CChampEssai(2);
    pclDehors->SetName(L"SAI_DEHORS");
    PlaceChamp(pclDehors, 400, 70, 50, 20);
    pclVolet->AddChampExterne(pclDehors);
    pclDehors->nRelease();
    // One inside (window (35, 75) is pane (10, 10)): back to pane coordinates.
    auto* pclDedans = new CChampEssai(2);
    pclDedans->SetName(L"SAI_DEDANS");
    PlaceChamp(pclDedans, 35, 75, 50, 20);
    pclVolet->AddChampExterne(pclDedans);
    pclDedans->nRelease();

    EXPECT_TRUE(pclDehors->bDansVoletMaisExterne());
    EXPECT_EQ(pclVolet->nGetNbChampExterne(), 1);
    EXPECT_EQ(pclVolet->pclGetChampExterne(0), pclDehors);
    EXPECT_EQ(pclDehors->nGetPosXInitial(), 400);
    ASSERT_TRUE(pclDehors->bVivant());
    EXPECT_EQ(pclDehors->pGetFenetre()->parentWidget(), m_pParent.get());
    EXPECT_FALSE(pclDedans->bDansVoletMaisExterne());
    EXPECT_EQ(pclDedans->nGetPosXInitial(), 10);
    EXPECT_EQ(pclDedans->nGetPosYInitial(), 10);
    ASSERT_TRUE(pclDedans->bVivant());
    EXPECT_EQ(pclDedans->pGetFenetre()->parentWidget(), pclVolet->pGetFenetre());
    // A control of the pane finds its window through the support window
    // and the tab control.
    int x = 0, y = 0;
    pclDedans->GetOrigineFenetreParent(&x, &y);
    EXPECT_EQ(x, 25);
    EXPECT_EQ(y, 65);
    // A control of type 118 is never external.
    CChampEssai clJamais(118);
    PlaceChamp(&clJamais, 900, 900, 5, 5);
    EXPECT_FALSE(pclVolet->_bChampExterne(&clJamais));

    // The external control is hidden and shown with its pane, its own
    // visible flag kept (else it would never come back).
    EXPECT_TRUE(pclDehors->pGetFenetre()->isVisibleTo(m_pParent.get()));
    pclOnglet->vSetVoletActif(1, 1);
    EXPECT_FALSE(pclDehors->pGetFenetre()->isVisibleTo(m_pParent.get()));
    pclOnglet->vSetVoletActif(0, 1);
    EXPECT_TRUE(pclDehors->pGetFenetre()->isVisibleTo(m_pParent.get()));

    // Removed, a control inside goes back to window coordinates and an
    // external one leaves the list.
    pclDedans->vAddRef();
    pclVolet->vDelChampEx(pclDedans, 0);
    EXPECT_EQ(pclDedans->nGetPosXInitial(), 35);
    EXPECT_EQ(pclDedans->nGetPosYInitial(), 75);
    pclDedans->nRelease();
    pclDehors->vAddRef();
    pclVolet->vDelChampEx(pclDehors, 0);
    EXPECT_FALSE(pclDehors->bDansVoletMaisExterne());
    EXPECT_EQ(pclVolet->nGetNbChampExterne(), 0);
    EXPECT_EQ(pclDehors->nGetPosXInitial(), 400);
    pclDehors->nRelease();
}

}  // namespace test_volet_onglet
