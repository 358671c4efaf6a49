// Loading and changing the source of an internal window control: the
// source's controls taken over by the destination in the host window, the
// refusal of a source that includes itself at any depth (names compared as
// window names are), bad sources leaving the control empty with the message
// as its caption, replacement and unloading at run time, and an
// internal-window element opened as a window of its own; the total scroll
// area and the anchoring of a larger source after a load and a
// replacement, the ids a loaded destination carries, and the window's
// lookup by full name.
#include <gtest/gtest.h>

#include <QtWidgets/QWidget>

#include <memory>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/strings/NomStandard.h"
#include "base/values/Any.h"
#include "gui/champ/IChamp.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "gui/controles/ChampFenetreInterne.h"
#include "gui/controles/tests/FenetreInterneEssai.h"
#include "host/services/HostElementsCompiles.h"
#include "host/services/HostVM.h"

namespace test_fenetre_interne_chargement {

using kvfenetreinterneessai::CFenetreInterneEssai;

class FenetreInterneChargement : public CFenetreInterneEssai {};

// The names of a container's direct children, in creation order.
std::wstring sEnfants(CConteneurChamp* pcl) {
    std::wstring s;
    for (int i = 0; pcl && i < pcl->nGetNbChamp(); ++i) {
        if (!s.empty()) s += L",";
        s += pcl->pclGetChamp(i)->pszGetName();
    }
    return s;
}

// The host opens: the destination holds the source's two controls, which
// belong to the host window and live in the destination's widget.
TEST_F(FenetreInterneChargement, SourcePriseEnCharge) {
    CChampFenetreInterne* pclFI = pclOuvreHote(L"FEN_Hote");
    ASSERT_NE(pclFI, nullptr);
    EXPECT_EQ(nErreurChargement(pclFI), 0u);
    EXPECT_FALSE(pclFI->bGetModeSource());
    ASSERT_NE(pclFI->pclGetFenBase(), nullptr);
    EXPECT_EQ(sEnfants(pclFI), L"SAI_Un,SAI_Deux");
    ASSERT_NE(pclFI->pGetFenetre(), nullptr);
    for (int i = 0; i < pclFI->nGetNbChamp(); ++i) {
        CChamp* pcl = pclFI->pclGetChamp(i);
        EXPECT_EQ(pcl->pclGetFenPrincipale(), m_pclFen);
        ASSERT_NE(pcl->pGetFenetre(), nullptr);
        EXPECT_EQ(pcl->pGetFenetre()->parentWidget(), pclFI->pGetFenetre());
    }
    // The source window read for it keeps its own controls.
    EXPECT_EQ(CChampFenetreInterne::spclGetChampSource(pclFI->pclGetFenBase())->nGetNbChamp(), 2);
}

// A source holding a destination of itself, directly, under another case
// and accents, or two levels down (FI_B -> FI_C -> FI_B), is refused with
// 10157 where the loop closes; nothing of the refused source is loaded.
TEST_F(FenetreInterneChargement, AutoInclusionRefusee) {
    struct Cas {
        const wchar_t* pszHote;
        const wchar_t* pszRefuse;  // the control whose load is refused
        const wchar_t* pszEnfantsDest;
    };
    const Cas tab[] = {
        {L"FEN_HoteAuto", L"FI_Dest", L""},
        {L"FEN_HoteAcc", L"FI_Dest", L""},
        {L"FEN_HoteCycle", L"FI_VersC", L"FI_VersC"},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(testing::Message() << std::string(c.pszHote, c.pszHote + std::wcslen(c.pszHote)));
        CChampFenetreInterne* pclDest = pclOuvreHote(c.pszHote);
        ASSERT_NE(pclDest, nullptr);
        EXPECT_EQ(sEnfants(pclDest), c.pszEnfantsDest);
        CChampFenetreInterne* pclRefuse = pclFI(c.pszRefuse);
        ASSERT_NE(pclRefuse, nullptr);
        EXPECT_EQ(nErreurChargement(pclRefuse), 10157u);
        EXPECT_EQ(pclRefuse->nGetNbChamp(), 0);
        EXPECT_EQ(pclRefuse->pclGetFenBase(), nullptr);
        EXPECT_STREQ(pclRefuse->pszGetLibelle(), pclRefuse->pclGetErreurChargementFB()->pszGetUserMessage());
        m_pclFen->Ferme(&m_clModule);
        m_pclFen->nRelease();
        m_pclFen = nullptr;
    }
}

// The names of the self-inclusion case above are one window name.
TEST(FenetreInterneNoms, CasseEtAccentsCommeLesFenetres) {
    const CNomStandardPile a(L"fi_acc"), b(L"FI_\u00c0CC");
    EXPECT_STREQ(a.pszGetNomStandard(), b.pszGetNomStandard());
}

// A missing source, a window that is not an internal window and a failure
// of the machine: nothing loaded, the message as caption, the code kept.
TEST_F(FenetreInterneChargement, SourceMauvaiseRienCharge) {
    kvhost::SetEchecElement(L"FI_Echec", 10136);
    struct Cas {
        const wchar_t* pszHote;
        unsigned nCode;
    };
    const Cas tab[] = {{L"FEN_HoteAbsent", 1025u}, {L"FEN_HoteGenre", 0u}, {L"FEN_HoteEchec", 10136u}};
    for (const Cas& c : tab) {
        SCOPED_TRACE(testing::Message() << std::string(c.pszHote, c.pszHote + std::wcslen(c.pszHote)));
        CChampFenetreInterne* pclDest = pclOuvreHote(c.pszHote);
        ASSERT_NE(pclDest, nullptr);
        const CXError* pclErreur = pclDest->pclGetErreurChargementFB();
        ASSERT_NE(pclErreur, nullptr);
        EXPECT_TRUE(pclErreur->bEstErreur());
        EXPECT_EQ(pclErreur->nGetUserErrorCode(), c.nCode);
        EXPECT_EQ(pclDest->nGetNbChamp(), 0);
        EXPECT_EQ(pclDest->pclGetFenBase(), nullptr);
        ASSERT_NE(pclDest->pszGetLibelle(), nullptr);
        EXPECT_NE(std::wstring(pclDest->pszGetLibelle()), L"");
        EXPECT_STREQ(pclDest->pszGetLibelle(), pclErreur->pszGetUserMessage());
        m_pclFen->Ferme(&m_clModule);
        m_pclFen->nRelease();
        m_pclFen = nullptr;
    }
}

// Replacing the source: the old controls go, the new ones live in the
// re-created widget; the same name again reloads the element.
TEST_F(FenetreInterneChargement, Remplacement) {
    CChampFenetreInterne* pclFI = pclOuvreHote(L"FEN_Hote");
    ASSERT_NE(pclFI, nullptr);
    _CXErrorModule<1> clErreur;
    int nDetruits = CChampEssai::s_nDetruits;
    ASSERT_TRUE(pclFI->bChangeFenBaseExec(L"FI_Autre", nullptr, nullptr, &clErreur));
    EXPECT_FALSE(clErreur.bEstErreur());
    // The two inner controls and the two the source window read for them held.
    EXPECT_EQ(CChampEssai::s_nDetruits - nDetruits, 4);
    EXPECT_STREQ(pclFI->pszGetNomLogiqueFenBase(), L"FI_Autre");
    EXPECT_EQ(sEnfants(pclFI), L"SAI_Trois");
    ASSERT_NE(pclFI->pGetFenetre(), nullptr);
    EXPECT_EQ(pclFI->pclGetChamp(0)->pGetFenetre()->parentWidget(), pclFI->pGetFenetre());
    EXPECT_EQ(pclFI->pGetFenetre()->parentWidget(), m_pclFen->pGetFenetre());

    nDetruits = CChampEssai::s_nDetruits;
    ASSERT_TRUE(pclFI->bChangeFenBaseExec(L"FI_Autre", nullptr, nullptr, &clErreur));
    EXPECT_EQ(CChampEssai::s_nDetruits - nDetruits, 2);
    EXPECT_EQ(sEnfants(pclFI), L"SAI_Trois");
    EXPECT_NE(pclFI->pclGetFenBase(), nullptr);
}

// With swipe enabled the destination shows nothing until its source is
// replaced at run time.
TEST_F(FenetreInterneChargement, SwipeRienAvantRemplacement) {
    CChampFenetreInterne* pclFI = pclOuvreHote(L"FEN_HoteSwipe");
    ASSERT_NE(pclFI, nullptr);
    ASSERT_TRUE(pclFI->bGetSwipeActive());
    EXPECT_EQ(pclFI->nGetNbChamp(), 0);
    EXPECT_EQ(pclFI->pclGetFenBase(), nullptr);
    EXPECT_EQ(nErreurChargement(pclFI), 0u);
    _CXErrorModule<1> clErreur;
    ASSERT_TRUE(pclFI->bChangeFenBaseExec(L"FI_Source", nullptr, nullptr, &clErreur));
    EXPECT_EQ(sEnfants(pclFI), L"SAI_Un,SAI_Deux");
}

// An inner control whose closing code refuses stops the replacement: the
// old source and its controls stay.
TEST_F(FenetreInterneChargement, DechargementRefuseGardeLaSource) {
    CChampFenetreInterne* pclFI = pclOuvreHote(L"FEN_Hote");
    ASSERT_NE(pclFI, nullptr);
    ASSERT_TRUE(pclFI->bFIInitialisee());
    CFenPrincipale* pclSource = pclFI->pclGetFenBase();
    kvfenetreinterneessai::CChampEssaiFI::s_bRefuseFermeture = true;
    _CXErrorModule<1> clErreur;
    EXPECT_FALSE(pclFI->bChangeFenBaseExec(L"FI_Autre", nullptr, nullptr, &clErreur));
    EXPECT_EQ(pclFI->pclGetFenBase(), pclSource);
    EXPECT_EQ(sEnfants(pclFI), L"SAI_Un,SAI_Deux");
    EXPECT_STREQ(pclFI->pszGetNomLogiqueFenBase(), L"FI_Source");
    EXPECT_TRUE(pclFI->pclGetChamp(0)->bVivant());
    kvfenetreinterneessai::CChampEssaiFI::s_bRefuseFermeture = false;
    EXPECT_TRUE(pclFI->bChangeFenBaseExec(L"FI_Autre", nullptr, nullptr, &clErreur));
    EXPECT_EQ(sEnfants(pclFI), L"SAI_Trois");
}

// The property FenetreSource set to the name shown reloads the element.
TEST_F(FenetreInterneChargement, FenetreSourceMemeNomRecharge) {
    CChampFenetreInterne* pclFI = pclOuvreHote(L"FEN_Hote");
    ASSERT_NE(pclFI, nullptr);
    CChamp* pclAvant = pclFI->pclGetChamp(0);
    pclAvant->AddRef();
    CAny cl;
    SetCAnyTexte(&cl, L"FI_Source");
    pclFI->xSet_PropFenetreSource(cl, nullptr);
    EXPECT_EQ(sEnfants(pclFI), L"SAI_Un,SAI_Deux");
    EXPECT_NE(pclFI->pclGetChamp(0), pclAvant);
    EXPECT_EQ(pclAvant->pclGetConteneur(), nullptr);
    pclAvant->nRelease();
    EXPECT_TRUE(pclFI->pclGetChamp(0)->bVivant());
}

// The focus inside the control before a replacement is given back to the
// new inner window.
TEST_F(FenetreInterneChargement, FocusRendu) {
    CChampFenetreInterne* pclFI = pclOuvreHote(L"FEN_Hote");
    ASSERT_NE(pclFI, nullptr);
    m_pclFen->SetChampFocusEnCours(pclChamp(L"SAI_Deux"));
    _CXErrorModule<1> clErreur;
    ASSERT_TRUE(pclFI->bChangeFenBaseExec(L"FI_Autre", nullptr, nullptr, &clErreur));
    CChamp* pclFocus = m_pclFen->pclGetChampFocusDirect();
    ASSERT_NE(pclFocus, nullptr);
    EXPECT_STREQ(pclFocus->pszGetName(), L"SAI_Trois");
}

// Failed replacements: no name (10459), an absent source (10024 with the
// machine's message); the old source is gone, nothing half loaded.
TEST_F(FenetreInterneChargement, RemplacementErreurs) {
    struct Cas {
        const wchar_t* pszNom;
        unsigned nCode;
    };
    for (const Cas& c : {Cas{L"", 10459u}, Cas{L"FI_Absent", 10024u}}) {
        CChampFenetreInterne* pclFI = pclOuvreHote(L"FEN_Hote");
        ASSERT_NE(pclFI, nullptr);
        _CXErrorModule<1> clErreur;
        EXPECT_FALSE(pclFI->bChangeFenBaseExec(c.pszNom, nullptr, nullptr, &clErreur));
        EXPECT_EQ(clErreur.nGetUserErrorCode(), c.nCode);
        EXPECT_EQ(pclFI->nGetNbChamp(), 0);
        EXPECT_EQ(pclFI->pclGetFenBase(), nullptr);
        if (c.nCode == 10024u) {
            const std::wstring sMessage(clErreur.pszGetUserMessage());
            EXPECT_NE(sMessage.find(L"FI_Dest"), std::wstring::npos);
            EXPECT_NE(sMessage.find(L"FI_Absent"), std::wstring::npos);
            EXPECT_STREQ(pclFI->pszGetLibelle(), pclFI->pclGetErreurChargementFB()->pszGetUserMessage());
        }
        m_pclFen->Ferme(&m_clModule);
        m_pclFen->nRelease();
        m_pclFen = nullptr;
    }
}

// A destination without source loads nothing and reports nothing; a
// source-mode control refuses a replacement.
TEST_F(FenetreInterneChargement, SansSourceEtModeSource) {
    CChampFenetreInterne* pclFI = pclOuvreHote(L"FEN_HoteVide");
    ASSERT_NE(pclFI, nullptr);
    EXPECT_EQ(pclFI->nGetNbChamp(), 0);
    EXPECT_EQ(nErreurChargement(pclFI), 0u);
    _CXErrorModule<1> clErreur;
    CChampFenetreInterne* pclSource = CChampFenetreInterne::spclGetChampSource(nullptr);
    EXPECT_EQ(pclSource, nullptr);
    auto* pclModeSource = new CChampFenetreInterne();
    pclModeSource->SetModeSource(true);
    EXPECT_FALSE(pclModeSource->bChangeFenBaseExec(L"FI_Source", nullptr, nullptr, &clErreur));
    EXPECT_FALSE(pclModeSource->_bDechargeFenBase());
    pclModeSource->nRelease();
}

// An internal-window element opened as a window: its source control
// becomes a destination of the same element and shows its controls; its
// declarations read the opening call's arguments from position 2 on (the
// first is the window's name).
TEST_F(FenetreInterneChargement, ElementOuvertCommeFenetre) {
    auto pJournal = std::make_shared<kvhost::CHostJournalVM>();
    kvhost::CHostVM vmAppel{"appel", pJournal};
    STKLAppel stAppel{&vmAppel, 1, 0, 0, 7, nullptr};
    m_clModule.ChangeContexteAppel(&stAppel);
    std::vector<kvhost::PFNHostArgument> arguments;
    for (const wchar_t* psz : {L"FI_Source", L"deux"})
        arguments.push_back([psz](CAny* pcl) {
            SetCAnyTexte(pcl, psz);
            return 1;
        });
    vmAppel.SetArguments(7, arguments);
    // The opening road of Ouvre: the name is no window, it opens as an
    // internal window in its support window.
    CFenPrincipale* pclFen = m_clModule._xpclOuvreInternal(L"FI_Source", 2, nullptr, CFenPrincipale::eOuvreDefaut);
    ASSERT_NE(pclFen, nullptr);
    m_pclFen = pclFen;
    CChampFenetreInterne* pclFI = CChampFenetreInterne::spclGetChampSource(pclFen);
    EXPECT_EQ(pclFI, nullptr);  // a destination now
    ASSERT_EQ(pclFen->nGetNbChamp(), 1);
    pclFI = pclFen->pclGetChamp(0)->vpclCastToFenetreInterne();
    ASSERT_NE(pclFI, nullptr);
    EXPECT_TRUE(pclFI->bEstSupportFenetreInterne());
    EXPECT_EQ(pclFI->pclGetComposante(), &m_clModule);
    EXPECT_STREQ(pclFI->pszGetNomLogiqueFenBase(), L"FI_Source");
    EXPECT_EQ(nErreurChargement(pclFI), 0u);
    EXPECT_EQ(sEnfants(pclFI), L"SAI_Un,SAI_Deux");
    EXPECT_TRUE(pclFI->bFIInitialisee());
    std::vector<std::string> lectures;
    for (const std::string& sLigne : pJournal->Lignes())
        if (sLigne.find("bLitArgument") != std::string::npos) lectures.push_back(sLigne);
    ASSERT_FALSE(lectures.empty());
    EXPECT_NE(lectures[0].find("bLitArgument(2, 7)"), std::string::npos) << lectures[0];
    m_clModule.ChangeContexteAppel(nullptr);
}

// A source designed larger than the destination: at the host's opening the
// total scroll area is the source's design client size, the automatic bars
// show and the anchored inner control stays at its design place (scrolled
// over); a replacement keeps the part of the area out of view for later
// growths.
TEST_F(FenetreInterneChargement, SourcePlusGrandeMontreLesBarres) {
    CChampFenetreInterne* pclFI = pclOuvreHote(L"FEN_HoteGrand");
    ASSERT_NE(pclFI, nullptr);
    ASSERT_EQ(nErreurChargement(pclFI), 0u);
    const tagSIZE stDesign{pclFI->nConvertKVVersAPI(600), pclFI->nConvertKVVersAPI(400)};
    tagSIZE stTotale{0, 0};
    pclFI->vAscAuto_GetTailleZoneTotale(&stTotale);
    EXPECT_EQ(stTotale.cx, stDesign.cx);
    EXPECT_EQ(stTotale.cy, stDesign.cy);
    EXPECT_TRUE(pclFI->bAscenceurAutoVertPresent());
    EXPECT_TRUE(pclFI->bAscenceurAutoHorzPresent());
    CChamp* pclCoin = pclChamp(L"FI_Coin");
    ASSERT_NE(pclCoin, nullptr);
    EXPECT_EQ(pclCoin->nGetPosX(), 500);
    EXPECT_EQ(pclCoin->nGetPosY(), 300);

    _CXErrorModule<1> clErreur;
    ASSERT_TRUE(pclFI->bChangeFenBaseExec(L"FI_Grand", nullptr, nullptr, &clErreur));
    EXPECT_TRUE(pclFI->bAscenceurAutoVertPresent());
    tagSIZE stVisible{0, 0};
    pclFI->vAscAuto_GetTailleZoneVisible(&stVisible);
    EXPECT_GT(pclFI->nGetScrollExtraX(), 0);
    EXPECT_EQ(pclFI->nGetScrollExtraX(), stDesign.cx - stVisible.cx);
    EXPECT_EQ(pclFI->nGetScrollExtraY(), stDesign.cy - stVisible.cy);
    pclCoin = pclChamp(L"FI_Coin");
    ASSERT_NE(pclCoin, nullptr);
    EXPECT_EQ(pclCoin->nGetPosX(), 500);
    EXPECT_EQ(pclCoin->nGetPosY(), 300);
}

// Without bars, a replacement anchors the new content to the destination:
// the control anchored to the right and the bottom of a 600 x 400 design
// keeps its distance to the client area's corner, whatever the control's
// frame (the growth is the client size against the design).
TEST_F(FenetreInterneChargement, RemplacementAncreLeContenu) {
    CChampFenetreInterne* pclFI = pclOuvreHote(L"FEN_Hote");
    ASSERT_NE(pclFI, nullptr);
    _CXErrorModule<1> clErreur;
    ASSERT_TRUE(pclFI->bChangeFenBaseExec(L"FI_Grand", nullptr, nullptr, &clErreur));
    ASSERT_FALSE(clErreur.bEstErreur());
    CChamp* pclCoin = pclChamp(L"FI_Coin");
    ASSERT_NE(pclCoin, nullptr);
    EXPECT_EQ(pclCoin->nGetPosX(), pclFI->nGetLargeurInt() - pclFI->nConvertKVVersAPI(600) + 500);
    EXPECT_EQ(pclCoin->nGetPosY(), pclFI->nGetHauteurInt() - pclFI->nConvertKVVersAPI(400) + 300);
    EXPECT_LT(pclCoin->nGetPosX(), 500);
    // The same source again, at the same size, moves nothing more.
    const int nX = pclCoin->nGetPosX(), nY = pclCoin->nGetPosY();
    ASSERT_TRUE(pclFI->bChangeFenBaseExec(L"FI_Grand", nullptr, nullptr, &clErreur));
    pclCoin = pclChamp(L"FI_Coin");
    ASSERT_NE(pclCoin, nullptr);
    EXPECT_EQ(pclCoin->nGetPosX(), nX);
    EXPECT_EQ(pclCoin->nGetPosY(), nY);
}

// A loaded destination carries its source control's id and keeps its own
// for its own codes; the layouts' lookup by id finds the control by any of
// its ids and an inner control at any depth by its own.
TEST_F(FenetreInterneChargement, IdentifiantsApresChargement) {
    constexpr uint64_t ID_DEST = 0x4B56000000002E02, ID_SOURCE = 0x4B56000000002E14, ID_GRAND = 0x4B56000000002EE5,
                       ID_COIN = 0x4B56000000002EE6;
    CChampFenetreInterne* pclFI = pclOuvreHote(L"FEN_Hote");
    ASSERT_NE(pclFI, nullptr);
    EXPECT_EQ(pclFI->qwGetID(), ID_SOURCE);
    EXPECT_EQ(pclFI->qwGetIDDestination(), ID_DEST);
    _CXErrorModule<1> clErreur;
    ASSERT_TRUE(pclFI->bChangeFenBaseExec(L"FI_Grand", nullptr, nullptr, &clErreur));
    EXPECT_EQ(pclFI->qwGetID(), ID_GRAND);
    EXPECT_EQ(pclFI->qwGetIDDestination(), ID_DEST);
    EXPECT_TRUE(pclFI->vbMemeQWID(ID_DEST));
    EXPECT_FALSE(pclFI->vbMemeQWID(ID_SOURCE));

    IDestAgencement* piDest = pclFI;
    EXPECT_EQ(piDest->vpclGetObjetAPCodeFromQWID_IDA(ID_DEST), static_cast<CObjetAPCodeOBJ*>(pclFI));
    EXPECT_EQ(piDest->vpclGetObjetAPCodeFromQWID_IDA(ID_GRAND), static_cast<CObjetAPCodeOBJ*>(pclFI));
    CChamp* pclCoin = pclChamp(L"FI_Coin");
    ASSERT_NE(pclCoin, nullptr);
    EXPECT_EQ(piDest->vpclGetObjetAPCodeFromQWID_IDA(ID_COIN), static_cast<CObjetAPCodeOBJ*>(pclCoin));
    EXPECT_EQ(piDest->vpclGetObjetAPCodeFromQWID_IDA(0x4B56000000009999), nullptr);
}

// The window's lookup by full name is the machine's (the window's own when
// none is given): a dotted name reaches a control inside the internal
// window, names compared without case; an unknown name gives null.
TEST_F(FenetreInterneChargement, ObjetParNomComplet) {
    CChampFenetreInterne* pclFI = pclOuvreHote(L"FEN_Hote");
    ASSERT_NE(pclFI, nullptr);
    CChamp* pclUn = pclChamp(L"SAI_Un");
    ASSERT_NE(pclUn, nullptr);
    IChamp* piUn = pclUn->PIGetIChamp();
    m_vm.EnregistreObjetNomComplet(L"FEN_Hote.FI_Dest.SAI_Un", piUn);
    EXPECT_EQ(m_pclFen->pclGetObjetFenFromNomCompletWithVM(L"fen_hote.FI_DEST.sai_un", nullptr),
              static_cast<CObjetAPCodeOBJ*>(pclUn));
    EXPECT_EQ(m_pclFen->pclGetObjetFenFromNomCompletWithVM(L"FEN_Hote.FI_Dest.SAI_Deux", nullptr), nullptr);
    EXPECT_EQ(m_pclFen->pclGetObjetFenFromNomCompletWithVM(L"", nullptr), nullptr);
    // A machine given is asked in place of the window's.
    kvhost::CHostVM clAutre;
    EXPECT_EQ(m_pclFen->pclGetObjetFenFromNomCompletWithVM(L"FEN_Hote.FI_Dest.SAI_Un", &clAutre), nullptr);
    m_vm.EnregistreObjetNomComplet(L"FEN_Hote.FI_Dest.SAI_Un", nullptr);
    EXPECT_EQ(m_pclFen->pclGetObjetFenFromNomCompletWithVM(L"FEN_Hote.FI_Dest.SAI_Un", nullptr), nullptr);
    piUn->Release();
}

}  // namespace test_fenetre_interne_chargement

