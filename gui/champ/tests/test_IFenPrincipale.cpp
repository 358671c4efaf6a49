// The window's interface aggregate on a window read from a fixture record:
// the slot layout of its three tables, every named slot called by raw index
// as a caller built elsewhere makes it (each cast to its own signature), the
// stored settings written and read back, the count shared with the window,
// the reserved slots and the aggregate's end with its window.
#include <gtest/gtest.h>

#include <QtGui/QImage>

#include <cstring>
#include <dlfcn.h>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "base/abi/IConvertisseurUniteEcran.h"
#include "base/abi/tests/AppelSlot.h"
#include "base/serial/KVBuffer.h"
#include "base/errors/XError.h"
#include "base/serial/SimpleBuffer.h"
#include "base/strings/NomStandard.h"
#include "base/values/Any.h"
#include "gui/champ/CIFenPrincipale.h"
#include "gui/champ/Champ.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/PlanDeLaFenetre.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/draw/FondDegrade.h"
#include "gui/draw/InfoDessin.h"
#include "gui/draw/tests/ApiPeintreEssai.h"
#include "gui/champ/tests/PeintreEssai.h"
#include "gui/draw/PaletteDonneCouleur.h"
#include "gui/menu/Menu.h"
#include "gui/style/Style.h"

namespace test_ifen_principale {

using kvabitest::AppelSlot;
using kvchampessai::CCreationEssai;

using kvabitest::nSlotDe;
using kvabitest::STSlot;
using kvabitest::sEcarts;
// The expected index is written by hand and the real one is worked out by nSlotDe from the member
// pointer, so a row links one name to one position. #nom keeps the name as text for the report,
// and a name the interface does not declare stops the build.
#define KV_F(nom, n) STSlot{#nom, n, nSlotDe(&IFenPrincipale::nom)}
#define KV_O(nom, n) STSlot{#nom, n, nSlotDe(&IObjetAPCodeOBJTable::nom)}
#define KV_C(nom, n) STSlot{#nom, n, nSlotDe(&IConteneurChamp::nom)}

// Returns the bytes of one fixture record. EXPECT_TRUE is not fatal: with a missing file the
// failure is recorded with the name and an empty vector is returned, so the caller still runs on
// zero bytes. Binary mode keeps the bytes exactly as stored.
std::vector<uint8_t> Lit(const std::string& sNom) {
    std::ifstream f(std::string(KV_FENETRES_PATH) + "/" + sNom + ".kvw", std::ios::binary);
    EXPECT_TRUE(f.good()) << sNom;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}

// A window that counts its destructions.
class CFenCompte : public CFenPrincipale {
public:
    // The counter is static and is not reset between the tests of a run, so a test must compare it
    // with a value read just before rather than with a fixed number.
    ~CFenCompte() override { ++s_nDetruites; }
    static inline int s_nDetruites = 0;
};

// The v7263 window of the reader's fixtures (two controls SAI_Nom and
// BTN_OK, a main menu, a context menu) with its interface; the test holds
// the window's first reference. Every raw call notes its slot so that the
// test can tell it called every named slot.
class IFenPrincipaleSlots : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for every test, so the changes a test makes to the
    // window do not reach the next one. The record is copied into the buffer and the position put
    // back to 0 before the window reads it.
    IFenPrincipaleSlots() {
        const std::vector<uint8_t> v = Lit("v7263");
        CKVBuffer b;
        b.SetAll(v.data(), v.size());
        b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        m_pclFen->_vDeserializeFen(b, COptionsDeserializeObj());
        m_pi = m_pclFen->PIGetIFenPrincipale();
        // From here m_pi is a borrowed pointer: it is good only as long as the window's own
        // reference is held. A test that releases the window must not use m_pi or the three raw
        // pointers afterwards.
        m_pclFen->nRelease();  // the reference PIGetIFenPrincipale added
        // The three raw pointers are not the same address. Each cast moves the pointer to the base
        // that owns the table before the type is lost in void*; storing m_pi directly in m_p2 or
        // m_p3 would call the slots of the first table instead.
        m_p1 = m_pi;
        m_p2 = static_cast<IObjetAPCodeOBJTable*>(m_pi);
        m_p3 = static_cast<IConteneurChamp*>(m_pi);
    }
    ~IFenPrincipaleSlots() override {
        // Null when a test has taken the window over and released it itself, as
        // DernierReleaseDetruitLaFenetre does; without the check the window would be released
        // twice.
        if (m_pclFen) m_pclFen->nRelease();
    }
    // Slot n of the first, second or third table.
    template <typename R = void, typename... A>
    R F(int n, A... a) {
        // The index is noted before the call. ChaqueSlotParIndex compares this set with the full
        // list of expected slots at its end.
        m_vus1.insert(n);
        // A... is given explicitly by the callers because it forms the signature of the raw call.
        // Left to deduction, nullptr would be passed as std::nullptr_t and a literal 0 as int,
        // whatever the slot takes.
        return AppelSlot<R, A...>(m_p1, n, a...);
    }
    // Unlike F and C, this one notes nothing: the test of the second table keeps its own set
    // through a small lambda.
    template <typename R = void, typename... A>
    R O(int n, A... a) {
        return AppelSlot<R, A...>(m_p2, n, a...);
    }
    // Notes its slots in a set apart from those of F, since the same number names different
    // methods in the two tables.
    template <typename R = void, typename... A>
    R C(int n, A... a) {
        m_vus3.insert(n);
        return AppelSlot<R, A...>(m_p3, n, a...);
    }

    // Declared before the window, so it is built first. The fixture's destructor body releases the
    // window before the members are destroyed, so this object is still there when the window ends.
    CCreationEssai m_clCreation;
    CFenCompte* m_pclFen = new CFenCompte();
    IFenPrincipale* m_pi = nullptr;
    void* m_p1 = nullptr;
    void* m_p2 = nullptr;
    void* m_p3 = nullptr;
    // Indexes called through F and through C during the current test.
    std::set<int> m_vus1, m_vus3;
};

// A caller built elsewhere reaches a method by its position alone, so inserting, removing or
// moving a virtual method in one of these interfaces would send it to the wrong one. This test
// fixes the positions; a change of order that still compiles is caught here.
TEST(IFenPrincipale, SlotsDesTroisTables) {
    // The first table in full, 0 to 302, reserved slots included: a reserved slot taken out would
    // shift everything after it.
    const std::vector<STSlot> tab1 = {
        KV_F(DestroyAgregat, 0), KV_F(AddRef, 1), KV_F(Release, 2), KV_F(pclGetObjet, 3), KV_F(Create, 4),
        KV_F(Destroy, 5), KV_F(dwGetId, 6), KV_F(hGetHwnd, 7), KV_F(bCreeALEcran, 8), KV_F(SetPosition, 9),
        KV_F(SetPositionInitialeEd, 10), KV_F(SetSize, 11), KV_F(SetSizeInitialeEd, 12), KV_F(nGetPosX, 13),
        KV_F(nGetPosY, 14), KV_F(nGetPosXInitial, 15), KV_F(nGetPosYInitial, 16), KV_F(nGetLargeur, 17),
        KV_F(nGetHauteur, 18), KV_F(nGetLargeurInitiale, 19), KV_F(nGetHauteurInitiale, 20),
        KV_F(nGetLargeurInt, 21), KV_F(nGetHauteurInt, 22), KV_F(GetOffsetZoneClient, 23), KV_F(ShowWindow, 24),
        KV_F(EnableWindow, 25), KV_F(bIsWindowVisible, 26), KV_F(bIsWindowEnabled, 27), KV_F(SetState, 28),
        KV_F(eGetState, 29), KV_F(SetCursor, 30), KV_F(GetCadreInterne, 31), KV_F(DonneTailleCorrecte, 32),
        KV_F(bPCodeEstUtilise, 33), KV_F(MAJZoneNC, 34), KV_F(ExecutePCode, 35), KV_F(piGetVM, 36),
        KV_F(hGetMemoryDC, 37), KV_F(nGetNumHelp, 38), KV_F(SetNumHelp, 39), KV_F(pclGetTableWMCodeUtilise, 40),
        KV_F(AddWMEvent, 41), KV_F(bGetTailleTexte, 42), KV_F(GetCheminCleConfiguration, 43),
        KV_F(GetCheckSumConfiguration, 44), KV_F(PIGetMenuFaa, 45), KV_F(SetPositionEx, 46),
        KV_F(piCreeTableFaa, 47), KV_F(vbCopieHdcWin32VersChamp, 48), KV_F(vbCodeInitExecuteEntierement, 49),
        KV_F(vGetNomCompletPourTest, 50), KV_F(_FC_RESERVED1, 51), KV_F(_FC_RESERVED2, 52),
        KV_F(_FC_RESERVED3, 53), KV_F(_FC_RESERVED4, 54), KV_F(_FC_RESERVED5, 55), KV_F(_FC_RESERVED6, 56),
        KV_F(_FC_RESERVED7, 57), KV_F(_FC_RESERVED8, 58), KV_F(_FC_RESERVED9, 59), KV_F(_FC_RESERVED10, 60),
        KV_F(_FC_RESERVED11, 61), KV_F(_FC_RESERVED12, 62), KV_F(_FC_RESERVED13, 63), KV_F(_FC_RESERVED14, 64),
        KV_F(_FC_RESERVED15, 65), KV_F(AddChamp, 66), KV_F(xSauve, 67), KV_F(xCree, 68), KV_F(bOuvre, 69),
        KV_F(bDoModal, 70), KV_F(ChangePositionChamp, 71), KV_F(SetModeOuverture, 72), KV_F(eGetModeOuverture, 73),
        KV_F(pclGetFenPrincipale, 74), KV_F(SetUSerContext, 75), KV_F(SetImageFond, 76), KV_F(pszGetImageFond, 77),
        KV_F(ChargeImageFond, 78), KV_F(pICreateAndGetStyle, 79), KV_F(SetIcone, 80), KV_F(pszGetIcone, 81),
        KV_F(SetBarreMessage, 82), KV_F(bGetBarreMessage, 83), KV_F(SetBarreDeTitre, 84),
        KV_F(bGetBarreDeTitre, 85), KV_F(SetMenuSysteme, 86), KV_F(bGetMenuSysteme, 87),
        KV_F(SetIconeReduction, 88), KV_F(bGetIconeReduction, 89), KV_F(SetIconeAgrandissement, 90),
        KV_F(bGetIconeAgrandissement, 91), KV_F(SetAscenceurAuto, 92), KV_F(bGetAscenceurAuto, 93),
        KV_F(SetGenreMDI, 94), KV_F(eGetGenreMDI, 95), KV_F(pIGetMenu, 96), KV_F(pIGetCtxMenu, 97),
        KV_F(AddCtxMenu, 98), KV_F(SetReductionZoneMDI, 99), KV_F(GetReductionZoneMDI, 100),
        KV_F(SetCreateNewNQContext, 101), KV_F(bGetCreateNewNQContext, 102), KV_F(SetParent, 103),
        KV_F(pszGetCtxMenuName, 104), KV_F(bDeleteCtxMenu, 105), KV_F(MAJPresenceMenu, 106), KV_F(CreeGroupe, 107),
        KV_F(SupprimeGroupe, 108), KV_F(RenommeGroupe, 109), KV_F(pszGetNomGroupe, 110), KV_F(bGroupeExiste, 111),
        KV_F(nGetHauteurBarreMessage, 112), KV_F(bGetRedimentionnable, 113), KV_F(SetRedimentionnable, 114),
        KV_F(SetTypeCadre, 115), KV_F(eGetTypeCadre, 116), KV_F(FermeToutesLesFilles, 117),
        KV_F(SetDessinGrip, 118), KV_F(bGetMDessinGrip, 119), KV_F(SetGestionGrandePolice, 120),
        KV_F(eGetGestionGrandePolice, 121), KV_F(SetUseDecorFond9image, 122), KV_F(bGetUseDecorFond9image, 123),
        KV_F(PIGetDecor9Images, 124), KV_F(SetDeplaceParZoneClient, 125), KV_F(bDeplaceParZoneClient, 126),
        KV_F(CopieTo, 127), KV_F(SetContextHelpBtn, 128), KV_F(bGetContextHelpBtn, 129),
        KV_F(SetNomFicherAideCtx, 130), KV_F(pszGetNomFicherAideCtx, 131), KV_F(SetGripInvisible, 132),
        KV_F(bGetGripInvisible, 133), KV_F(SetResolutionPolice, 134), KV_F(nGetResolutionPolice, 135),
        KV_F(SetFermetureAuto, 136), KV_F(nGetDelaisFermetureAuto, 137), KV_F(pszGetBoutonFermetureAuto, 138),
        KV_F(GetRectGrip, 139), KV_F(SetSauvePositionFenetre, 140), KV_F(bGetSauvePositionFenetre, 141),
        KV_F(SetGroupeVisibleSiActif, 142), KV_F(pszGetGroupesVisibleSiActif, 143), KV_F(SetModeEditionVrai, 144),
        KV_F(SetAjouteLibFermeAuto, 145), KV_F(bGetAjouteLibFermeAuto, 146),
        KV_F(SetNomImagePersonnaliseeGrip, 147), KV_F(pszGetNomImagePersonnaliseeGrip, 148),
        KV_F(AjouteCaseBarreMessage, 149), KV_F(SupprimeCaseBarreMessage, 150),
        KV_F(nGetNumCaseBarreFromName, 151), KV_F(nGetNbCaseBarreMessage, 152), KV_F(pIGetCaseBarreMessage, 153),
        KV_F(GetRectCaseBarreMessage, 154), KV_F(SetDetoureFenetre, 155), KV_F(bGetDetoureFenetre, 156),
        KV_F(SetStyleCadreCaseBarreMessage, 157), KV_F(eSetStyleCadreCaseBarreMessage, 158),
        KV_F(AjoutePICaseBarreMessage, 159), KV_F(pIGetChampPopUp, 160), KV_F(piCreeFlux, 161),
        KV_F(SupprimeFlux, 162), KV_F(RenommeFlux, 163), KV_F(nGetNbFlux, 164), KV_F(piGetFlux, 165),
        KV_F(bFluxExiste, 166), KV_F(SetTypeCE, 167), KV_F(eGetTypeCE, 168), KV_F(SetBtnOKBarreDeTitreCE, 169),
        KV_F(bGetBtnOKBarreDeTitreCE, 170), KV_F(SetDesactiveAncrage, 171), KV_F(SetSizeBaseAncrage, 172),
        KV_F(DeclareCodeCUF, 173), KV_F(SetCUFAutorise, 174), KV_F(bGetCUFAutorise, 175),
        KV_F(UnDeclareCodeCUF, 176), KV_F(bLettreAppelUtilisee, 177), KV_F(ForceAlphabetEdition, 178),
        KV_F(GetRectBoutonMCU, 179), KV_F(SetTypeAnimOuverture, 180), KV_F(dwGetTypeAnimOuverture, 181),
        KV_F(SetDureeAnimOuverture, 182), KV_F(dwGettDureeAnimOuverture, 183), KV_F(SetTypeAnimFermeture, 184),
        KV_F(dwGetTypeAnimFermeture, 185), KV_F(SetDureeAnimFermeture, 186), KV_F(dwGettDureeAnimFermeture, 187),
        KV_F(SetAdapterTaille, 188), KV_F(bGetAdapterTaille, 189), KV_F(SetEffetSurFenInactives, 190),
        KV_F(bGetEffetSurFenInactives, 191), KV_F(SetNomPhysique, 192), KV_F(pszGetNomPhysique, 193),
        KV_F(SetPosMenuSiDetoure, 194), KV_F(GetPosMenuSiDetoure, 195), KV_F(GetRectMenuPourEdition, 196),
        KV_F(SetDeplaceSourisSurBtnDefaut, 197), KV_F(bGetDeplaceSourisSurBtnDefaut, 198),
        KV_F(SetEmuleCadreVista, 199), KV_F(bGetEmuleCadreVista, 200), KV_F(SetReductionCadreKV, 201),
        KV_F(GetReductionCadreKVI, 202), KV_F(bFenDansComposant, 203), KV_F(SetListeModele, 204),
        KV_F(pszGetListeModele, 205), KV_F(SetDesactiveFAA_OBSOLETE, 206), KV_F(dwGetDesactiveFAA_OBSOLETE, 207),
        KV_F(bGetCadreSystemeSousVista, 208), KV_F(SetCadreSystemeSousVista, 209), KV_F(dwGetUSerContext, 210),
        KV_F(SetFondeDegrade, 211), KV_F(bGetFondeDegrade, 212), KV_F(piGetFondDegrade, 213),
        KV_F(SetModeAucuneImagePourRAD, 214), KV_F(bGetModeAucuneImagePourRAD, 215),
        KV_F(SetModeMigreVersNouveau, 216), KV_F(SetParamPlateformeCE_OBSOLETE, 217),
        KV_F(SetRectUtileGabarit, 218), KV_F(GetRectUtileGabarit, 219), KV_F(piGetTableEveAnimChampOB, 220),
        KV_F(SetAutoCompacteBarreDOutil, 221), KV_F(bGetAutoCompacteBarreDOutil, 222),
        KV_F(bBarreDOutilPresente, 223), KV_F(SetThumbnailButtonCallback, 224), KV_F(VisiteTout, 225),
        KV_F(SetIPlateformeCE, 226), KV_F(DessineChaineGraphique, 227), KV_F(ForceCodePageEdition, 228),
        KV_F(SetOrienationFenAndroid, 229), KV_F(eGetOrienationFenAndroid, 230),
        KV_F(SetBackNeFermePasAndroid, 231), KV_F(bGetBackNeFermePasAndroid, 232), KV_F(FermeFen, 233),
        KV_F(FenEtat1erPlan, 234), KV_F(SetNbOptionMenuPrincipalePhone7, 235),
        KV_F(nGetNbOptionMenuPrincipalePhone7, 236), KV_F(SetAvecActionBar, 237), KV_F(bGetAvecActionBar, 238),
        KV_F(piGetActionBar, 239), KV_F(bGetPopover, 240), KV_F(SetPopover, 241),
        KV_F(SetCBOnOuvreSansContexteKLE, 242), KV_F(pGetIOSViewController, 243), KV_F(bGetWidgetAndroid, 244),
        KV_F(SetWidgetAndroid, 245), KV_F(nGetFrequenceRefreshWidget, 246), KV_F(SeFrequenceRefreshWidget, 247),
        KV_F(pszGetImagePreviewWidget, 248), KV_F(SetImagePreviewWidget, 249), KV_F(nGetFacteurVga, 250),
        KV_F(SetFacteurVga, 251), KV_F(SetPlatformeMobile_PourMigrationPre21, 252),
        KV_F(piGetTableAgencementFen, 253), KV_F(piGetSlidingMenu, 254),
        KV_F(piGetMaFenetreCoulissanteGauche, 255), KV_F(piGetMaFenetreCoulissanteDroite, 256),
        KV_F(SetBarreSysIos, 257), KV_F(eGetTBarreSysIos, 258), KV_F(piGetIFIPourFSelecteur, 259),
        KV_F(SetImageLoaderEd, 260), KV_F(SetAvecGabaritEd, 261), KV_F(SetInfoSimulationObj, 262),
        KV_F(VisiteGroupe, 263), KV_F(piGetParametreOuvre, 264), KV_F(nGetDpiEd, 265), KV_F(vpiImageFenetre, 266),
        KV_F(bAppliqueModifEditionEnExec, 267), KV_F(nConvertPoint, 268), KV_F(nConvertRect, 269),
        KV_F(piGetModifE3, 270), KV_F(SetParamResultTlm, 271), KV_F(bGetUniteMultiplateforme, 272),
        KV_F(SetUniteMultiplateforme, 273), KV_F(nConvertUnite2D, 274), KV_F(GetResultTlmEd, 275),
        KV_F(SetGabaritFaaEd, 276), KV_F(eGetModeChangeGabaritSurOuvre, 277),
        KV_F(SetModeChangeGabaritSurOuvre, 278), KV_F(eGetModeClavierVirtuel, 279),
        KV_F(SetModeClavierVirtuel, 280), KV_F(piGetPullToRefresh, 281), KV_F(piGetPlanDeLaFenetre, 282),
        KV_F(vSetInfoFenetreProjet, 283), KV_F(bHasOffsetSystemBarIphoneX, 284),
        KV_F(SetOffsetSystemBarIphoneX, 285), KV_F(piGetPaletteSiGabarit, 286), KV_F(SetInfoLangueEd, 287),
        KV_F(bSauveConfigPanneauEd, 288), KV_F(bRestaureConfigPanneauEd, 289),
        KV_F(GetRectInterneSansPanneau, 290), KV_F(SetRegleMetierEd, 291), KV_F(onModifRegleMetierEd, 292),
        KV_F(SetEst1ereFenetreDuProjetEd, 293), KV_F(xSauve_New, 294), KV_F(xCree_DeserialisationTexte, 295),
        KV_F(SetInvalidateObserver, 296), KV_F(VisiteChampDuGroupe, 297), KV_F(bGetIgnoreThemeSombre, 298),
        KV_F(SetbIgnoreThemeSombre, 299), KV_F(bChangeThemeVersFonceEd, 300), KV_F(SetModePageSheet, 301),
        KV_F(bGetModePageSheet, 302),
    };
    // Compared with an empty text rather than tested as a bool, so that a failure prints what
    // sEcarts returned.
    EXPECT_EQ(sEcarts(tab1), "");
    // The object-with-code table is the controls' (its whole layout is
    // checked with theirs); its head and both ends here.
    const std::vector<STSlot> tab2 = {
        KV_O(DestroyAgregat, 0), KV_O(pclGetObjet, 3), KV_O(pszGetName, 4), KV_O(piGetVM, 10),
        KV_O(_OAP18_RESERVED20, 69), KV_O(pclGetObjetAPCode, 70), KV_O(vbEstChampDansRuban, 95),
        KV_O(_OAPO9_RESERVED13, 101),
    };
    EXPECT_EQ(sEcarts(tab2), "");
    // The third table in full, 0 to 20, with its four reserved slots at the end.
    const std::vector<STSlot> tab3 = {
        KV_C(DestroyAgregat, 0), KV_C(AddRef, 1), KV_C(Release, 2), KV_C(pclGetObjet, 3), KV_C(nGetNbChamp, 4),
        KV_C(pclGetChamp, 5), KV_C(pICreateAndGetChamp, 6), KV_C(pclGetChampFromName, 7), KV_C(AddChamp, 8),
        KV_C(DelChamp, 9), KV_C(nGetNbChampTotal, 10), KV_C(pclGetChampProfondeur, 11), KV_C(InitListeZOrder, 12),
        KV_C(pclGetChampFromZOrder, 13), KV_C(ChangeOrdreCreation, 14), KV_C(DelChampRecursif, 15),
        KV_C(piGetChampProfondeur, 16), KV_C(_CC_RESERVERD3, 17), KV_C(_CC_RESERVERD4, 18),
        KV_C(_CC_RESERVERD5, 19), KV_C(_CC_RESERVERD6, 20),
    };
    EXPECT_EQ(sEcarts(tab3), "");
}

// Every named slot of the first and third tables called through its raw
// index with its own signature; each answer checked against the window.
// Not called here: DestroyAgregat (the window's end calls it, below),
// bOuvre and bDoModal (a real opening and a modal loop).
TEST_F(IFenPrincipaleSlots, ChaqueSlotParIndex) {
    // f is the typed way to the same window: most answers of the raw calls are compared with it.
    // The sections below share this one window and follow each other, so a value written in one
    // may be what a later one expects; moving a block can change results further down.
    CFenPrincipale& f = *m_pclFen;
    RECT rc{1, 2, 3, 4};
    POINT pt{5, 6};
    tagSIZE st{0, 0};
    CTString s;
    int nX = 7, nY = 8;

    // IObjet, IFen, IFenCommun (1..50)
    const int nRef = f.nGetRefFen();
    // Called as returning void, since only the effect on the count matters here. The release that
    // follows returns the count after the drop, so it gives back nRef and leaves the window as it
    // was found.
    F(1);
    EXPECT_EQ(f.nGetRefFen(), nRef + 1);
    EXPECT_EQ(F<int>(2), nRef);
    // The CObjet base is reached through CObjetAPCode, which names the exact subobject the slot
    // has to return; the comparison is on that address.
    EXPECT_EQ(F<CObjet*>(3), static_cast<CObjet*>(static_cast<CObjetAPCode*>(&f)));
    // The window is already loaded: Create answers 0 and the name passed, AUTRE, does not replace
    // the record's, as the next check shows.
    EXPECT_EQ((F<int, const wchar_t*, unsigned, RECT, QWidget*, void*, void*>(4, L"AUTRE", 0u, rc, nullptr, nullptr,
                                                                                nullptr)),
              0);
    EXPECT_STREQ(f.pszGetName(), L"v7263");
    F(5);  // no widget: nothing to destroy
    EXPECT_EQ(F<uint32_t>(6), 1u);
    EXPECT_EQ(F<QWidget*>(7), nullptr);
    EXPECT_EQ((F<int, QWidget*, int>(8, nullptr, 0)), 0);
    F<void, int, int>(9, 30, 40);
    EXPECT_EQ(F<int>(13), 30);
    EXPECT_EQ(F<int>(14), 40);
    // The initial position is compared with what the window says and not with 11 and 12: the rule
    // tested is that interface and window agree. The sizes below are checked the same way, while
    // the current position just above must read back exactly 30 and 40.
    F<void, int, int>(10, 11, 12);
    EXPECT_EQ(F<int>(15), f.nGetPosXInitial());
    EXPECT_EQ(F<int>(16), f.nGetPosYInitial());
    F<void, int, int>(11, 420, 310);
    EXPECT_EQ(F<int>(17), f.nGetLargeur());
    EXPECT_EQ(F<int>(18), f.nGetHauteur());
    F<void, int, int>(12, 420, 310);
    EXPECT_EQ(F<int>(19), f.nGetLargeurInitiale());
    EXPECT_EQ(F<int>(20), f.nGetHauteurInitiale());
    EXPECT_EQ(F<int>(21), f.nGetLargeurInt());
    EXPECT_EQ(F<int>(22), f.nGetHauteurInt());
    F<void, int*, int*>(23, &nX, &nY);
    F<void, int>(24, 0);
    F<void, int>(25, 1);
    EXPECT_EQ(F<int>(26), f.bIsWindowVisible() ? 1 : 0);
    EXPECT_EQ(F<int>(27), f.bIsWindowEnabled() ? 1 : 0);
    F<void, IFenCommun::FEN_ETAT>(28, IFenCommun::FEN_GRISE);
    EXPECT_EQ(F<IFenCommun::FEN_ETAT>(29), IFenCommun::FEN_GRISE);
    // Back to the active state, so that the rest of the test does not run on a greyed window.
    F<void, IFenCommun::FEN_ETAT>(28, IFenCommun::FEN_ACTIF);
    F<void, void*>(30, nullptr);
    F<void, RECT*>(31, &rc);
    F<void, RECT*>(32, &rc);
    // The window's own event codes: 34 always considered, 13 only optional.
    EXPECT_EQ((F<int, eID_FEN_TRAITEMENT>(33, 34)), 1);
    // Code 13 is refused here but accepted by slot 45 of the second table, which also looks in the
    // optional list. The two answers must stay different.
    EXPECT_EQ((F<int, eID_FEN_TRAITEMENT>(33, 13)), 0);
    F(34);
    F<void, eID_FEN_TRAITEMENT>(35, 13);  // no code context: nothing runs
    EXPECT_EQ(F<IVM*>(36), nullptr);
    EXPECT_EQ((F<void*, CXError*>(37, nullptr)), nullptr);
    F<void, int>(39, 55);  // no help numbers on this platform
    EXPECT_EQ(F<int>(38), f.nGetNumHelp());
    (void)F<const uint32_t*>(40);
    F<void, unsigned, IAppelMethode*>(41, 0x200u, nullptr);
    (void)F<int, const wchar_t*, tagSIZE*, int>(42, L"abc", &st, 0);
    F<void, CTString*>(43, &s);
    F<void, CTString*>(44, &s);
    EXPECT_EQ(F<void*>(45), nullptr);
    F<void, int, int, int>(46, 30, 40, 0);
    EXPECT_EQ(F<void*>(47), nullptr);
    EXPECT_EQ((F<int, void*, int, int, CXError*>(48, nullptr, 0, 0, nullptr)), 0);
    EXPECT_EQ(F<int>(49), 0);
    F<void, CTString*>(50, &s);
    // Called here so that the range has no gap when the set of noted slots is checked at the end.
    // That these slots leave the window unchanged is the matter of SlotsReservesInertes.
    for (int n = 51; n <= 65; ++n) F(n);

    // Controls and opening (66..74)
    CChamp* pclBouton = f.CConteneurChamp::pclGetChampFromName(L"BTN_OK");
    ASSERT_NE(pclBouton, nullptr);
    // The test takes a reference of its own first: the control is about to leave the container
    // twice, and must outlive each removal to be added again.
    pclBouton->AddRef();
    // The count goes from 2 to 1 with the removal and back to 2 with slot 66 of the first table;
    // then the same round is made with slot 8 of the third. Both ways of adding act on the same
    // list and put the control back at the end, index 1.
    C<void, CChamp*>(9, pclBouton);
    EXPECT_EQ(C<int>(4), 1);
    F<void, CChamp*>(66, pclBouton);
    EXPECT_EQ(C<int>(4), 2);
    C<void, CChamp*>(9, pclBouton);
    C<void, CChamp*>(8, pclBouton);
    EXPECT_EQ(C<int>(4), 2);
    EXPECT_EQ(C<CChamp*>(5, 1), pclBouton);
    // The container holds the control again, so the test can give its reference back and go on
    // using the pointer.
    pclBouton->nRelease();
    // Saving and reading with a null buffer must simply return.
    F<void, CSimpleBuffer*>(67, nullptr);
    F<void, CSimpleBuffer*>(68, nullptr);
    // To the place it holds: nothing moves.
    F<void, CChamp*, int, int>(71, pclBouton, 1, 0);
    F<void, int>(72, 6);
    EXPECT_EQ(F<int>(73), 6);
    EXPECT_EQ(F<CFenPrincipale*>(74), &f);

    // Background, style, icon (75..81)
    F<void, uint32_t>(75, 0xDEADBEEFu);
    EXPECT_EQ(F<uint32_t>(210), 0xDEADBEEFu);
    // This name comes from the record, so it has to be read before the next call empties it.
    // Emptying it is in turn what makes slot 78 load nothing.
    EXPECT_STREQ(F<const wchar_t*>(77), L"fond.png");
    F<void, const wchar_t*>(76, L"");
    F(78);  // no name: nothing loads
    IStyle* piStyle = F<IStyle*>(79);
    ASSERT_NE(piStyle, nullptr);
    EXPECT_EQ(static_cast<void*>(piStyle), f.pclGetStyle()->pIQueryInterface());
    // Two releases for the two pointers obtained above, one from slot 79 and one from
    // pIQueryInterface in the comparison.
    f.pclGetStyle()->nRelease();
    f.pclGetStyle()->nRelease();
    F<void, const wchar_t*>(80, L"icone.ico");
    EXPECT_STREQ(F<const wchar_t*>(81), L"icone.ico");

    // Set only from the record: the interface's setters change nothing.
    struct STFixe {
        // Setter slot, getter slot, value written, and the value the getter must still give
        // afterwards.
        int nSet, nGet, nEcrit, nAttendu;
    };
    // In each row the value written differs from the one expected, otherwise a setter that took
    // effect would go unseen. Example: {167, 168, 3, 7} writes 3 and must still read 7, the type
    // held by the record.
    const STFixe tabFixe[] = {
        {82, 83, 0, 1}, {84, 85, 0, 1}, {86, 87, 0, 1}, {94, 95, 2, 0}, {118, 119, 1, 0}, {132, 133, 1, 0},
        {155, 156, 1, 0}, {167, 168, 3, 7}, {169, 170, 1, 0}, {174, 175, 1, 0}, {190, 191, 0, 1},
        {199, 200, 1, 0}, {221, 222, 1, 0}, {235, 236, 5, 0}, {237, 238, 1, 0},
    };
    for (const STFixe& c : tabFixe) {
        F<void, int>(c.nSet, c.nEcrit);
        EXPECT_EQ(F<int>(c.nGet), c.nAttendu) << c.nSet;
    }
    // Same idea for the slots that work on uint32_t: 5 is written to each and the matching getters
    // must still answer 0.
    for (int n : {180, 182, 184, 186, 206}) F<void, uint32_t>(n, 5u);
    for (int n : {181, 183, 185, 187, 207}) EXPECT_EQ(F<uint32_t>(n), 0u) << n;

    // Neutral answers
    for (int n : {112, 164, 223, 267, 288, 289, 292, 232, 230, 203, 152}) EXPECT_EQ(F<int>(n), 0) << n;
    for (int n : {124, 220, 239, 243, 254, 255, 256, 259, 266, 270, 281}) EXPECT_EQ(F<void*>(n), nullptr) << n;
    for (int n : {153, 165}) EXPECT_EQ((F<void*, int>(n, 0)), nullptr) << n;
    EXPECT_EQ((F<IObjetAPCodeOBJ*, int>(160, 0)), nullptr);
    EXPECT_EQ((F<void*, const wchar_t*>(161, L"FLUX")), nullptr);
    // The menus: the main menu's and a context menu's IMenu (one reference
    // each, released through its slot 2), the context menus' names by index.
    for (void* p : {F<void*>(96), F<void*, const wchar_t*>(97, F<const wchar_t*, int>(104, 0))}) {
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(AppelSlot<int>(p, 114), 1);  // bMenu: a menu's interface
        // Slot 2 of the menu's own table is its Release. Without it the reference handed out by 96
        // or 97 would keep the menu alive after the window.
        AppelSlot<int>(p, 2);
    }
    // Absent name, index out of range, and a group index asked before a group exists: each gives
    // null. The last one has to come before slot 107 creates the group G.
    EXPECT_EQ((F<void*, const wchar_t*>(97, L"MENU_Absent")), nullptr);
    EXPECT_EQ((F<const wchar_t*, int>(104, 99)), nullptr);
    EXPECT_EQ((F<const wchar_t*, int>(110, 0)), nullptr);
    EXPECT_EQ(F<const wchar_t*>(148), nullptr);
    // G is not the name of a context menu, a message bar case or a flow here, so each of the three
    // answers 0.
    for (int n : {105, 151, 166}) EXPECT_EQ((F<int, const wchar_t*>(n, L"G")), 0) << n;
    // The group slots reach the window's groups: create, again, exists.
    EXPECT_EQ((F<int, const wchar_t*>(107, L"G")), 0);
    // 0 means created and 1 means already there. The second call uses a small g and gets 1, so
    // group names are compared without regard to case.
    EXPECT_EQ((F<int, const wchar_t*>(107, L"g")), 1);
    EXPECT_EQ((F<int, const wchar_t*>(111, L"G")), 1);
    EXPECT_EQ((F<int, const wchar_t*, const wchar_t*>(109, L"G", L"H")), 0);
    EXPECT_EQ((F<int, unsigned>(177, 65u)), 0);
    EXPECT_EQ((F<int, int>(158, 0)), 1);
    EXPECT_EQ((F<int, void*>(263, nullptr)), 0);
    EXPECT_EQ((F<int, void*, int>(225, nullptr, 0)), 0);
    EXPECT_EQ((F<int, const wchar_t*, void*>(297, L"G", nullptr)), 0);
    EXPECT_EQ((F<int, void*>(291, nullptr)), 0);
    // Asked as bool and not as int: a function that returns bool is only bound to fill the low
    // byte on common platforms, and reading a whole int could pick up leftover bits.
    EXPECT_FALSE(F<bool>(300));
    // These calls have no result to compare. They have to return without harm when made with their
    // own signature, and they count towards the set checked at the end of the test.
    for (int n : {106, 117, 234}) F(n);
    for (int n : {173, 176, 178, 216, 228, 229, 231, 252, 293, 150}) F<void, int>(n, 1);
    for (int n : {98, 159, 217, 260, 262, 275, 276, 283, 287}) F<void, void*>(n, nullptr);
    for (int n : {108, 147, 162, 295}) F<void, const wchar_t*>(n, L"G");
    F<void, const wchar_t*, const wchar_t*>(163, L"A", L"B");
    F<void, const wchar_t*, int>(149, L"CASE", 10);
    F<void, int, int>(157, 0, 1);
    F<void, IFenPrincipale*>(127, nullptr);
    F<void, IPlateforme*>(226, nullptr);
    F<void, CSimpleBuffer*>(294, nullptr);
    F<void, IPeintre*, const wchar_t*, const RECT*, unsigned>(227, nullptr, L"texte", &rc, 0u);

    // Rectangles and points left as given, or emptied (GetRectBoutonMCU).
    const RECT rcTemoin{9, 9, 9, 9};
    for (int n : {100, 139, 196, 202}) {
        // A new copy for each slot, so that one which wrote to it could not spoil the check of the
        // next. For 100 and 202 the matching setter is called first: even after a write, the
        // getter must leave the 9s.
        RECT r = rcTemoin;
        if (n == 100) F<void, const RECT*>(99, &rc);
        if (n == 202) F<void, const RECT*>(201, &rc);
        F<void, RECT*>(n, &r);
        EXPECT_EQ(r.left, 9) << n;
    }
    RECT r = rcTemoin;
    // r is still all 9s after this call, so the zeros found after slot 179 can only have been
    // written by that slot.
    F<void, int, RECT*>(154, 0, &r);
    EXPECT_EQ(r.right, 9);
    F<void, RECT*>(179, &r);
    EXPECT_TRUE(r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0);
    F<void, int, int>(194, 1, 2);
    // Set again because slot 23 received the address of nX earlier and may have changed it. The 1
    // written by slot 194 must not come back: nX stays at 7.
    nX = 7;
    F<void, int*, int*>(195, &nX, &nY);
    EXPECT_EQ(nX, 7);
    // Four different values, so that two sides exchanged on the way would be seen. The rectangle
    // read into starts at zero for the same reason: a slot that did nothing would fail.
    const RECT rcEcrit{10, 20, 30, 40};
    F<void, const RECT*>(218, &rcEcrit);
    RECT rcGabarit{0, 0, 0, 0};
    F<void, RECT*>(219, &rcGabarit);
    EXPECT_TRUE(rcGabarit.left == 10 && rcGabarit.top == 20 && rcGabarit.right == 30 && rcGabarit.bottom == 40);
    // r holds only zeros at this point, left by slot 179. Its right and bottom sides must now be
    // those of the client area.
    F<void, RECT*>(290, &r);
    const tagRECT rcClient = f.clGetRectClient();
    EXPECT_EQ(r.right, rcClient.right);
    EXPECT_EQ(r.bottom, rcClient.bottom);
    EXPECT_EQ((F<int, POINT*, int>(268, &pt, 0)), 0);
    EXPECT_EQ((F<int, RECT*, int>(269, &rc, 0)), 0);
    EXPECT_EQ(pt.x, 5);

    // Objects of the window
    EXPECT_EQ(F<void*>(253), static_cast<void*>(f.piGetTableAgencementFen()));
    IPlanDeLaFenetre* piPlans = F<IPlanDeLaFenetre*>(282);
    ASSERT_NE(piPlans, nullptr);
    EXPECT_EQ(piPlans->vngetOccurrence(), 2);
    CPaletteDonneCouleur* pclPalette = F<CPaletteDonneCouleur*, int>(286, 0);
    ASSERT_NE(pclPalette, nullptr);
    // Slot 286 gives the caller a reference, which is returned here.
    pclPalette->Release();
    F<void, int>(211, 1);
    EXPECT_EQ(F<int>(212), 1);
    IFondDegrade* piDegrade = F<IFondDegrade*>(213);
    ASSERT_NE(piDegrade, nullptr);
    // The interface returned stands for the gradient held inside the window, not for a copy: its
    // object has the same address as the window's own.
    EXPECT_EQ(piDegrade->pclGetObjet(), &f.clGetFondDegrade());
    piDegrade->Release();
    EXPECT_EQ(F<IParametreFenetre*>(264), nullptr);
    EXPECT_EQ(F<int>(265), f.vnGetDeviceCapsLogPixels(0));
    // The last two arguments are equal, so there is nothing to convert and 250 comes back as 250.
    EXPECT_EQ((F<int, int, int, int>(274, 250, 1, 1)), 250);
    F<void, int>(122, 0);
    EXPECT_EQ(F<int>(123), 0);

    // Callbacks and observers kept as given.
    int nTemoin = 0;
    F<void, void*>(224, &nTemoin);
    EXPECT_EQ(f.pGetThumbnailButtonCallback(), &nTemoin);
    F<void, void*>(242, &nTemoin);
    EXPECT_EQ(f.pGetCBOnOuvreSansContexteKLE(), &nTemoin);
    // An int in the place of an interface: the window may store and return the pointer but not
    // call through it, as the int would then be read as a table of methods.
    F<void, IParamResultatTlm*>(271, reinterpret_cast<IParamResultatTlm*>(&nTemoin));
    EXPECT_EQ(static_cast<void*>(f.piGetParamResultTlmFenetre()), &nTemoin);
    F<void, void*>(296, nullptr);

    // Templates, anchoring, VGA factor
    F<void, int>(261, 1);
    EXPECT_STREQ(f.pszGetNomGabarit(), L"?");
    F<void, int>(261, 0);
    EXPECT_STREQ(f.pszGetNomGabarit(), L"");
    F<void, int>(171, 1);
    F<void, int, int>(172, 500, 400);
    // The size given is an outer size, and the reference kept is that size less the frame. With an
    // outer width of 420 and an inner one of 410, 500 would be kept as 500 + 410 - 420 = 490. The
    // height follows the same rule.
    EXPECT_EQ(f.stGetTailleReference().cx, 500 + f.nGetLargeurInt() - f.nGetLargeur());
    EXPECT_EQ(f.stGetTailleReference().cy, 400 + f.nGetHauteurInt() - f.nGetHauteur());

    // The parent: another window by its interface; one whose parent is this
    // window is refused, null clears it.
    CFenPrincipale* pclAutre = new CFenPrincipale();
    IFenPrincipale* piAutre = pclAutre->PIGetIFenPrincipale();
    F<void, IFenPrincipale*>(103, piAutre);
    EXPECT_EQ(f.pclGetFenParente(), pclAutre);
    // f already has this window as its parent. Accepting f as parent here would close a loop
    // between the two, so the call is refused and the parent stays null.
    piAutre->SetParent(m_pi);
    EXPECT_EQ(pclAutre->pclGetFenParente(), nullptr);
    // The link is cleared before the other window is released, so that f does not go on naming a
    // window that has ended.
    F<void, IFenPrincipale*>(103, nullptr);
    EXPECT_EQ(f.pclGetFenParente(), nullptr);
    piAutre->Release();
    pclAutre->nRelease();

    // The container table (4..16)
    EXPECT_EQ(C<int>(4), f.CConteneurChamp::nGetNbChamp());
    CChamp* pclSaisie = C<CChamp*, const wchar_t*>(7, L"SAI_Nom");
    ASSERT_NE(pclSaisie, nullptr);
    // The fixture's order: SAI_Nom at 0 and BTN_OK at 1, the button having been put back last
    // above.
    EXPECT_EQ((C<CChamp*, int>(5, 0)), pclSaisie);
    IObjetAPCodeOBJ* piChamp = C<IObjetAPCodeOBJ*, int>(6, 0);
    ASSERT_NE(piChamp, nullptr);
    EXPECT_EQ(piChamp->vpclGetObjetAPCodeOBJ(), static_cast<CObjetAPCodeOBJ*>(pclSaisie));
    // Slot 6 returns an interface with a reference, to be given back, while slots 5 and 7 return
    // the control itself, which is not released here.
    piChamp->vRelease();
    EXPECT_EQ(C<int>(10), 2);
    EXPECT_EQ((C<CChamp*, int>(11, 1)), pclBouton);
    piChamp = C<IObjetAPCodeOBJ*, int>(16, 1);
    ASSERT_NE(piChamp, nullptr);
    piChamp->vRelease();
    // The order list is set up before slot 13 reads an entry from it.
    C(12);
    EXPECT_NE((C<CChamp*, int>(13, 1)), nullptr);
    // Moves the button from index 1 to 0, which puts SAI_Nom at 1.
    C<void, CChamp*, int>(14, pclBouton, 0);
    EXPECT_EQ((C<CChamp*, int>(5, 0)), pclBouton);
    // The test holds no reference on this control, so pclSaisie must not be used after the
    // removal. One control is left, the button.
    C<void, CChamp*>(15, pclSaisie);
    EXPECT_EQ(C<int>(4), 1);
    EXPECT_EQ((C<CChamp*, const wchar_t*>(7, L"SAI_Nom")), nullptr);
    // Both tables must lead to the same object, whichever pointer the caller holds.
    EXPECT_EQ(C<CObjet*>(3), F<CObjet*>(3));
    C(1);
    EXPECT_EQ(C<int>(2), f.nGetRefFen());

    // Settings written and read back; the VGA factor is kept only from 100
    // to 200; the rows written twice are those written only when they differ.
    struct STReglage {
        // Same four columns as the table of fixed values, but here the value expected is in
        // general the one written.
        int nSet, nGet, nEcrit, nAttendu;
    };
    // The setter comes first in a row even when its index is the higher one, as with 114 and 113.
    // The order of the rows counts: 250 and 99 are outside the range of the VGA factor and must
    // leave the 150 written just before, then 100 and 200, the two limits, are both accepted.
    const STReglage tabReglages[] = {
        {72, 73, 2, 2},      {88, 89, 0, 0},      {88, 89, 0, 0},      {88, 89, 1, 1},    {90, 91, 0, 0},
        {90, 91, 0, 0},      {92, 93, 1, 1},      {101, 102, 1, 1},    {114, 113, 0, 0},  {115, 116, 2, 2},
        {115, 116, 2, 2},    {115, 116, 0, 0},    {120, 121, 2, 2},    {125, 126, 1, 1},  {128, 129, 1, 1},
        {128, 129, 1, 1},    {134, 135, 120, 120}, {140, 141, 0, 0},   {145, 146, 0, 0},  {188, 189, 1, 1},
        {197, 198, 1, 1},    {209, 208, 1, 1},    {214, 215, 1, 1},    {214, 215, 1, 1},  {214, 215, 0, 0},
        {241, 240, 1, 1},    {245, 244, 1, 1},    {247, 246, 30, 30},  {251, 250, 150, 150}, {251, 250, 250, 150},
        {251, 250, 99, 150}, {251, 250, 100, 100}, {251, 250, 200, 200}, {257, 258, 2, 2}, {273, 272, 1, 1},
        {278, 277, 2, 2},    {280, 279, 1, 1},    {285, 284, 0, 0},
    };
    for (const STReglage& c : tabReglages) {
        F<void, int>(c.nSet, c.nEcrit);
        EXPECT_EQ(F<int>(c.nGet), c.nAttendu) << c.nSet << " " << c.nEcrit;
    }
    // The window's own fields were written.
    EXPECT_EQ(f.eGetTypeCadre(), 0);
    // The value of the last row for this setting. The checks around it follow the same rule: 0 for
    // the frame type, 2 for the opening mode and 30 for the refresh.
    EXPECT_EQ(f.nGetFacteurVga(), 200);
    EXPECT_EQ(f.eGetModeOuverture(), 2);
    EXPECT_EQ(f.nGetFrequenceRefreshWidget(), 30);
    // The sequence goes through a change, the same value twice, and a change back. It ends on
    // true, which the check on the window after the loop relies on.
    for (bool b : {true, false, false, true}) {
        F<void, bool>(299, b);
        EXPECT_EQ(F<bool>(298), b);
        F<void, bool>(301, b);
        EXPECT_EQ(F<bool>(302), b);
    }
    EXPECT_TRUE(f.bGetModePageSheet());
    // Texts are copied when stored.
    struct STTexte {
        int nSet, nGet;
    };
    for (STTexte c : {STTexte{76, 77}, STTexte{130, 131}, STTexte{142, 143}, STTexte{192, 193}, STTexte{204, 205},
                      STTexte{249, 248}}) {
        // A local array that is altered right after the call. Had the window kept the pointer
        // instead of the text, the getter would give Xexte1.
        wchar_t sz[] = L"Texte1";
        F<void, const wchar_t*>(c.nSet, sz);
        sz[0] = L'X';
        EXPECT_STREQ(F<const wchar_t*>(c.nGet), L"Texte1") << c.nSet;
        // A null text empties the setting, and the getter then answers an empty string rather than
        // null.
        F<void, const wchar_t*>(c.nSet, nullptr);
        EXPECT_STREQ(F<const wchar_t*>(c.nGet), L"") << c.nSet;
    }
    // Automatic closing: both stored, nothing started.
    F<void, const wchar_t*, int>(136, L"BTN_OK", 5);
    EXPECT_EQ(F<int>(137), 5);
    EXPECT_STREQ(F<const wchar_t*>(138), L"BTN_OK");

    // Edition mode last: it changes how the window answers from here on.
    F(144);
    EXPECT_TRUE(f.bModeEdition());
    F(233);  // no widget to close

    // The slots that have to be called, 1 to 302 without the two that open the window. A slot
    // added to the table needs a call above and a new upper bound here.
    std::set<int> attendus1;
    for (int n = 1; n <= 302; ++n)
        if (n != 69 && n != 70) attendus1.insert(n);
    std::set<int> attendus3;
    for (int n = 1; n <= 16; ++n) attendus3.insert(n);
    std::vector<int> manque;
    for (int n : attendus1)
        if (!m_vus1.count(n)) manque.push_back(n);
    // Missing slots of the third table are reported with 1000 added: 1007 is slot 7 of that table,
    // 7 is slot 7 of the first.
    for (int n : attendus3)
        if (!m_vus3.count(n)) manque.push_back(1000 + n);
    EXPECT_TRUE(manque.empty()) << ::testing::PrintToString(manque);
}

// Every named slot of the object-with-code table called through its raw
// index with its own signature.
TEST_F(IFenPrincipaleSlots, ChaqueSlotDuSecondPointeur) {
    CFenPrincipale& f = *m_pclFen;
    std::set<int> vus;
    // Notes the index and returns it, so it can wrap the number inside the call. The few calls
    // made with a bare number repeat a slot that is already noted.
    auto O2 = [&](int n) {
        vus.insert(n);
        return n;
    };
    CTString s;
    CAny a;
    // Handed to the slots that take a CXError*.
    _CXErrorModule<1> clErreur;
    const int nRef = f.nGetRefFen();
    O(O2(1));
    EXPECT_EQ(O<int>(O2(2)), nRef);
    EXPECT_EQ(O<CObjet*>(O2(3)), F<CObjet*>(3));
    EXPECT_STREQ(O<const wchar_t*>(O2(4)), L"v7263");
    // The name is changed and checked on the window, then put back, as are the other things this
    // test borrows.
    O<void, const wchar_t*>(O2(5), L"FEN_Renommee");
    EXPECT_STREQ(f.pszGetName(), L"FEN_Renommee");
    O<void, const wchar_t*>(5, L"v7263");
    const uint64_t qwID = f.qwGetID();
    EXPECT_EQ(O<uint64_t>(O2(6)), qwID);
    O(O2(7));
    // Slot 7 has just run, so the identifier is written back before it is compared. The check of
    // slot 52 further down relies on the same value.
    O<void, uint64_t>(O2(25), qwID);
    EXPECT_EQ(f.qwGetID(), qwID);
    (void)O<INQContextExtended*>(O2(8));
    EXPECT_EQ((O<CObjetAPCode*, int, CXError*>(O2(9), 0, &clErreur)), nullptr);
    EXPECT_EQ(O<IVM*>(O2(10)), nullptr);
    IObjetAPCodeOBJ* piNom = O<IObjetAPCodeOBJ*, const wchar_t*, int>(O2(11), L"SAI_Nom", 2);
    // A search may answer null, and what it does return carries a reference to give back. The
    // other searches by name in this test are treated alike.
    if (piNom) piNom->vRelease();
    IObjetAPCodeOBJ* piFace = O<IObjetAPCodeOBJ*>(O2(12));
    ASSERT_NE(piFace, nullptr);
    piFace->vRelease();
    (void)O<CObjetAPCodeOBJ*, const wchar_t*, int>(O2(13), L"SAI_Nom", 2);
    EXPECT_EQ(O<CObjetAPCodeOBJ*>(O2(14)), static_cast<CObjetAPCodeOBJ*>(&f));
    // Slots that return a pointer and have none to give for this window.
    for (int n : {15, 17, 19, 23, 28, 33, 36, 38, 41, 46, 50, 51, 88, 91, 93}) EXPECT_EQ(O<void*>(O2(n)), nullptr) << n;
    (void)O<const wchar_t*, CXError*>(O2(16), &clErreur);
    EXPECT_EQ((O<void*, const wchar_t*, int>(O2(18), L"P", 0)), nullptr);
    EXPECT_EQ(O<int>(O2(20)), 1);
    EXPECT_EQ(O<int>(O2(21)), 1);
    (void)O<IObjetAPCodeOBJ*>(O2(22));
    (void)O<IObjetAPCodeOBJ*>(O2(24));
    (void)O<IObjetBase*>(O2(26));
    EXPECT_EQ((O<int, ISurchargeTraitement*>(O2(27), nullptr)), 1);
    (void)O<IObjetBase*>(O2(29));
    (void)O<int>(O2(30));
    EXPECT_EQ((O<CObjetAPCode*, int, CXError*>(O2(31), 0, &clErreur)), nullptr);
    EXPECT_EQ((O<CObjetAPCode*, const CAny&, CXError*>(O2(32), a, &clErreur)), nullptr);
    (void)O<int>(O2(34));
    (void)O<void*, int>(O2(35), 0);
    (void)O<int, unsigned>(O2(37), 0u);
    (void)O<IObjetAPCodeOBJ*>(O2(39));
    O<void, CTString*>(O2(40), &s);
    EXPECT_EQ(O<int>(O2(42)), f.vbIsValidExec() ? 1 : 0);
    O<void, int>(O2(43), 0);
    (void)O<uint16_t, int>(O2(44), 35);
    EXPECT_EQ((O<int, int>(O2(45), 34)), 1);
    EXPECT_EQ((O<int, int>(45, 13)), 1);  // the optional table counts too
    // 18 is in neither the list of codes always considered nor the optional one, whereas 34 is in
    // the first and 13 in the second.
    EXPECT_EQ((O<int, int>(45, 18)), 0);
    // A new converter, the caller's.
    IConvertisseurUniteEcran* piConv = O<IConvertisseurUniteEcran*>(O2(47));
    ASSERT_NE(piConv, nullptr);
    piConv->vRelease();
    (void)O<const wchar_t*>(O2(48));
    O<void, CTString*>(O2(49), &s);
    // Cleared first, so that the identifier found in it afterwards was put there by the slot.
    STIDFormatTexte stID{};
    O<void, STIDFormatTexte*>(O2(52), &stID);
    EXPECT_EQ(stID.qwID, qwID);
    CNomStandardStatique clNom(L"BTN_OK");
    // The reference type is spelled out so that the object is passed by address, as the slot takes
    // it, and not copied.
    piNom = O<IObjetAPCodeOBJ*, const CNomStandard&, int>(O2(53), clNom, 2);
    if (piNom) piNom->vRelease();
    O<void, CTString*, int>(O2(54), &s, 0);
    EXPECT_EQ(O<CObjetAPCode*>(O2(70)), static_cast<CObjetAPCode*>(&f));
    (void)O<CObjetAPCode*, const wchar_t*, int>(O2(71), L"SAI_Nom", 2);
    // The window's IFenCommun (the first pointer of its interface) with one
    // reference.
    auto* piCommun = static_cast<IFenCommun*>(O<void*>(O2(72)));
    ASSERT_NE(piCommun, nullptr);
    EXPECT_EQ(piCommun, static_cast<IFenCommun*>(f.pclGetAgregatFen()));
    // The pointer came with a reference on the window itself, hence one more than at the start
    // until the Release below.
    EXPECT_EQ(f.nGetRefFen(), nRef + 1);
    piCommun->Release();
    // The slot gives an untyped pointer. The cast fits only because it points at an
    // IObjetAPCodeOBJ, whose vRelease then drops the reference.
    if (void* pFen = O<void*>(O2(73))) static_cast<IObjetAPCodeOBJ*>(pFen)->vRelease();
    (void)O<void*>(O2(74));
    (void)O<void*>(O2(75));
    (void)O<void*>(O2(76));
    (void)O<CTString>(O2(77));
    if (IObjetAPCodeOBJ* pi = O<IObjetAPCodeOBJ*>(O2(78))) pi->vRelease();
    EXPECT_EQ(O<QWidget*>(O2(79)), nullptr);
    EXPECT_EQ((O<uint32_t, uint64_t, uint64_t>(O2(80), 0xFFFFu, 0u)), 0u);
    EXPECT_EQ(O<const wchar_t*>(O2(81)), nullptr);
    (void)O<const wchar_t*>(O2(82));
    EXPECT_EQ((O<int, int, INiveauPile*, CXError*>(O2(83), 1, nullptr, &clErreur)), 0);
    EXPECT_EQ((O<int, eID_FEN_TRAITEMENT, eTypeCodeOBJ>(O2(84), 34, 0)), 1);
    O<void, int>(O2(85), 1252);
    // The address wanted is that of the window's IJaugeExec base, so the cast comes before the
    // change to void*.
    EXPECT_EQ(O<void*>(O2(86)), static_cast<void*>(static_cast<IJaugeExec*>(&f)));
    EXPECT_EQ(O<int>(O2(87)), 0);
    // The window's type through the property path, both ways of the slot pair.
    EXPECT_TRUE((O<bool, int, CAny*, CXError*>(O2(90), 2, &a, &clErreur)));
    (void)O<bool, int, const CAny&, CXError*>(O2(89), 2, a, &clErreur);
    (void)O<int>(O2(92));
    EXPECT_EQ((O<int, unsigned>(O2(94), 0x200u)), 0);
    EXPECT_EQ(O<int>(O2(95)), 0);
    // Back to the count read at the start: a reference on the window taken by one of the calls
    // above and not given back would show here.
    EXPECT_EQ(f.nGetRefFen(), nRef);

    std::vector<int> manque;
    // 55 to 69 are left out: they are the reserved slots in the middle of this table, called by
    // SlotsReservesInertes.
    for (int n = 1; n <= 95; ++n)
        if ((n <= 54 || n >= 70) && !vus.count(n)) manque.push_back(n);
    EXPECT_TRUE(manque.empty()) << ::testing::PrintToString(manque);
}

// Releasing the last reference through the interface destroys the window,
// and the aggregate with it; every pointer counts the window.
// The menus by interface (96 to 98): the main menu's IMenu with one
// reference; a menu added through its IMenu, which the window then holds
// with a reference of its own, found by name (case ignored) as the same
// interface, and deleted, which frees it (ASan tells); null adds nothing.
TEST_F(IFenPrincipaleSlots, MenusParInterface) {
    CMenu* pclPrincipal = m_pclFen->pclGetMenuPrincipal();
    ASSERT_NE(pclPrincipal, nullptr);
    // Slot 96 adds one to this count and slot 2 of the menu takes it off again. The menu must end
    // with the references it had, or the window could not free it.
    const int nRef = pclPrincipal->nGetRefCount();
    void* pi = F<void*>(96);
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(pclPrincipal->nGetRefCount(), nRef + 1);
    EXPECT_EQ(AppelSlot<int>(pi, 146), pclPrincipal->nGetNbOption());
    EXPECT_EQ(AppelSlot<CObjetAPCodeOBJ*>(pi, 14), static_cast<CObjetAPCodeOBJ*>(pclPrincipal));
    EXPECT_EQ(AppelSlot<int>(pi, 2), nRef);

    // The count of this menu through the test: 1 when built, 2 with its interface, 1 after
    // nRelease, 2 once the window holds it, 3 when found by name, then 2 and 1 after the two
    // releases. Deleting it by name drops the last one.
    auto* pclAjoute = new CMenu(nullptr, L"", 1);
    pclAjoute->SetName(L"MENU_Ajoute");
    IMenu* piAjoute = pclAjoute->PIGetIMenu();
    pclAjoute->nRelease();  // the interface's reference is left
    const int nMenus = m_pclFen->nGetNbMenuContextuel();
    F<void, void*>(98, piAjoute);
    F<void, void*>(98, nullptr);
    ASSERT_EQ(m_pclFen->nGetNbMenuContextuel(), nMenus + 1);
    // The new menu goes to the end of the list, so its index is the number of menus there were
    // before.
    EXPECT_EQ(m_pclFen->pclGetMenuContextuel(nMenus), pclAjoute);
    EXPECT_EQ(pclAjoute->nGetRefCount(), 2);
    void* piTrouve = F<void*, const wchar_t*>(97, L"menu_ajoute");
    EXPECT_EQ(piTrouve, static_cast<void*>(piAjoute));
    EXPECT_EQ(AppelSlot<int>(piTrouve, 2), 2);
    EXPECT_EQ(AppelSlot<int>(piAjoute, 2), 1);  // the window's is left
    // The menu is gone after this call: neither pclAjoute nor its two interface pointers may be
    // used again, and only the number of menus is checked.
    EXPECT_EQ((F<int, const wchar_t*>(105, L"MENU_Ajoute")), 1);
    EXPECT_EQ(m_pclFen->nGetNbMenuContextuel(), nMenus);
}

TEST_F(IFenPrincipaleSlots, DernierReleaseDetruitLaFenetre) {
    // The test takes over the fixture's reference. With the member set to null, the fixture's
    // destructor releases nothing.
    CFenCompte* pclFen = m_pclFen;
    m_pclFen = nullptr;
    const int n0 = pclFen->nGetRefFen();
    for (void* p : {m_p1, m_p2, m_p3}) {
        // One reference added and dropped through each of the three pointers: n0 + 1, then n0. Had
        // a table its own counter, the window's count would not move.
        AppelSlot<void>(p, 1);
        EXPECT_EQ(pclFen->nGetRefFen(), n0 + 1);
        EXPECT_EQ(AppelSlot<int>(p, 2), n0);
    }
    // The module's five-slot face of the window is the same aggregate.
    IObjetAPCodeOBJ* piFace = pclFen->PIGetObjetAPCodeOBJ();
    // Reached through the concrete class CIFenPrincipale. The address must be that of this base
    // within the same aggregate, not of a separate object.
    EXPECT_EQ(piFace, static_cast<IObjetAPCodeOBJ*>(static_cast<CIFenPrincipale*>(m_pi)));
    if (piFace) piFace->vRelease();
    // This call adds a reference, so the count is 2 and the Release after it returns 1. What
    // remains is the one taken over from the fixture.
    EXPECT_EQ(pclFen->PIGetIFenPrincipale(), m_pi);
    EXPECT_EQ(m_pi->Release(), 1);
    const int nAvant = CFenCompte::s_nDetruites;
    // The last reference is dropped through the third table, to show that the window can be ended
    // from a pointer other than the first. The window and its aggregate no longer exist after
    // this, so only the static counter is read.
    EXPECT_EQ(AppelSlot<int>(m_p3, 2), 0);
    EXPECT_EQ(CFenCompte::s_nDetruites, nAvant + 1);
}

// The reserved slots of the three tables can be called and do nothing.
TEST_F(IFenPrincipaleSlots, SlotsReservesInertes) {
    const int n0 = m_pclFen->nGetRefFen();
    // 15 reserved slots in the first table, 15 and 6 in the second, 4 in the third, called with no
    // argument. The state checked afterwards is the reference count, the name, the number of
    // controls and the aggregate.
    for (int n = 51; n <= 65; ++n) F(n);
    for (int n = 55; n <= 69; ++n) O(n);
    for (int n = 96; n <= 101; ++n) O(n);
    for (int n = 17; n <= 20; ++n) C(n);
    EXPECT_EQ(m_pclFen->nGetRefFen(), n0);
    EXPECT_STREQ(m_pclFen->pszGetName(), L"v7263");
    EXPECT_EQ(m_pclFen->CConteneurChamp::nGetNbChamp(), 2);
    EXPECT_EQ(m_pclFen->pclGetAgregatFen(), m_pi);
}

// The window's own fixed answers.
TEST_F(IFenPrincipaleSlots, ReponsesDeLaFenetre) {
    CFenPrincipale& f = *m_pclFen;
    EXPECT_EQ(f.dwGetId(), 1u);
    // Both lists end with -1. The 7 and the 11 entries compared include that end mark, so a code
    // added or removed moves it and fails the test. Slot 33 answers from the first list alone.
    const int32_t* pn = f.pclGetTablePcodeUtilise();
    EXPECT_EQ(std::vector<int32_t>(pn, pn + 7), (std::vector<int32_t>{34, 0, 2, 234, 177, 230, -1}));
    pn = f._vpclGetTablePcodeOptionnelUtilise();
    EXPECT_EQ(std::vector<int32_t>(pn, pn + 11),
              (std::vector<int32_t>{13, 11, 12, 17, 238, 245, 246, 247, 264, 285, -1}));
    CTString s;
    f.GetNomComplet(&s);
    EXPECT_STREQ(s.pszGet(), L"v7263");
    // The alias replaces the name in the full name, and its dot becomes an underscore.
    f.SetAlias(L"ALIAS.FEN");
    f.GetNomComplet(&s);
    EXPECT_STREQ(s.pszGet(), L"ALIAS_FEN");
    // Mobile types 0, 4 and 5 are free windows (the fixture's is 7).
    EXPECT_FALSE(f.bEstLibreEnMobile());
    EXPECT_TRUE(f.bEstMaximiseeEnMobile());
    CFenPrincipale* pclNeuve = new CFenPrincipale();
    EXPECT_TRUE(pclNeuve->bEstLibreEnMobile());  // 4 when built
    pclNeuve->nRelease();
    // The frame thickness: the outer initial size less the client initial
    // size (the same once read on this platform).
    EXPECT_EQ(f.vnGetLargeurCadreEdIDA(), 0);
    // Makes the client size 10 narrower and 20 lower than the outer one, so the frame measures
    // must go from 0 to 10 and 20.
    f.SetTailleClientInitiale(f.nGetLargeurInitiale() - 10, f.nGetHauteurInitiale() - 20);
    EXPECT_EQ(f.vnGetLargeurCadreEdIDA(), 10);
    EXPECT_EQ(f.vnGetHauteurCadreEdIDA(), 20);
    f.SetSansTestFactory(true);
    EXPECT_EQ(f._piGetTestFactory(), nullptr);
    EXPECT_TRUE(f.bGetEffetSurFenInactives());
    EXPECT_FALSE(f.bEstFenPRN() || f.bInCreate() || f.bOuverteMaisInvisible() || f.bGetCUFAutorise());
    EXPECT_EQ(f.piCreeFlux(L"F"), nullptr);
}

#undef KV_F
#undef KV_O
#undef KV_C

// DessineChaineGraphique through the window's interface (slot 227): the
// graphic string's rectangle command and its text reach the painter inside
// the rectangle given; an empty text or no painter draws nothing.
TEST_F(IFenPrincipaleSlots, DessineChaineGraphique) {
    // Declared before the image and the drawing object, so it is destroyed after them. If the
    // journal function could not be obtained, the test stops at once and prints the loader's
    // reason.
    kvchampessai::CPeintreActif clPeintre(1);
    ASSERT_TRUE(clPeintre.api.pfnJournal) << dlerror();
    QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
    // Works on the image through its address, so the image must live longer; the order of
    // declaration sees to it.
    CInfoDessin clDessin(&image);
    IPeintre* pi = clDessin.piGetPeintreNoRef(nullptr);
    ASSERT_NE(pi, nullptr);
    // Reads the painter's journal again at each call and keeps the lines that begin with Remplit
    // or Dessine, the other entries being ignored. rfind with position 0 tests only the start of
    // the line.
    auto vTraces = [&] {
        std::vector<std::string> v;
        for (const std::string& s : kvessai::vLignesJournal(clPeintre.api.pfnJournal(pi)))
            if (s.rfind("Remplit", 0) == 0 || s.rfind("Dessine", 0) == 0) v.push_back(s);
        return v;
    };
    const RECT rc{20, 10, 180, 60};
    // The journal only grows, so the lines of the real drawing are those found after this number.
    const size_t nAvant = vTraces().size();
    // An empty text with a painter, then a full text without one. The journal must be no longer
    // after the two calls.
    F<void, IPeintre*, const wchar_t*, const RECT*, unsigned>(227, pi, L"", &rc, 0u);
    F<void, IPeintre*, const wchar_t*, const RECT*, unsigned>(227, nullptr, L"\x1bR(0,0,10,10)ab", &rc, 0u);
    EXPECT_EQ(vTraces().size(), nAvant);
    // The text is an escape character, the command R with its rectangle, then the letters ab. The
    // hexadecimal escape ends by itself before R, which is not a hexadecimal digit.
    F<void, IPeintre*, const wchar_t*, const RECT*, unsigned>(227, pi, L"\x1bR(0,0,10,10)ab", &rc, 0u);
    const std::vector<std::string> v = vTraces();
    // Fatal, since the loop below starts at nAvant and would have nothing to gather without new
    // lines.
    ASSERT_GT(v.size(), nAvant);
    std::string sTout;
    for (size_t i = nAvant; i < v.size(); ++i) sTout += v[i] + "\n";
    // It is enough that the letters appear somewhere in the new lines, as the painter may note
    // them among other details. On failure all the lines gathered are printed.
    EXPECT_NE(sTout.find("ab"), std::string::npos) << sTout;
}

}  // namespace test_ifen_principale
