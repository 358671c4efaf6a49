// A control's value besides the program's: reset to the initial value, the
// data-file link text, the binding to a member of a dynamic object and its
// errors, and the value kept between runs under the control's key, whose
// mark (identifier, checksum of identifier and type) must match to restore.
#include <gtest/gtest.h>

#include <string>

#include "base/errors/XError.h"
#include "base/objects/tests/ObjetsTestOutils.h"
#include "base/runtime/MyModuleInfo.h"
#include "gui/application/Exe.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "gui/valeurs/tests/ValeursEssai.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostPersistance.h"
#include "host/services/HostVM.h"

using namespace kvchampessai;
using namespace kvvaleursessai;

namespace {

// A control whose value is a text.
class CChampTexteEssai : public CChampEssai {
public:
    explicit CChampTexteEssai(int nId = 2) : CChampEssai(nId) { bSansWidget = true; }
    std::wstring sValeur;
    void xGet_PropValeur(CAny* pcl, const STProp*) override { SetCAnyTexte(pcl, sValeur.c_str()); }
    void xSet_PropValeur(const CAny& cl, const STProp*) override {
        CAny clTravail;
        int nOk = 0;
        const wchar_t* psz = pszGetCSTRFromCAnyRC(cl, &clTravail, &nOk);
        sValeur = psz ? psz : L"";
    }
};

// The application object with the test machine and the shop, so that the
// persistence service of the host is reached.
class ValeurChamp : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
        ASSERT_TRUE(OBJ_bCreeExe());
        gpclExe->LoadVM(&m_vm);
        gpclExe->GivLibShop(kvhost::Boutique());
        kvhost::EffacePersistance();
        m_fen.SetName(L"FEN");
        m_fen2.SetName(L"FEN2");
    }
    void TearDown() override {
        kvhost::EffacePersistance();
        OBJ_LibereExe();
    }
    // A control of that type, name and identifier in a window, memorising its value.
    CChampTexteEssai* pclAjoute(CFenPrincipaleEssai& fen, int nId, const wchar_t* pszNom, uint64_t qwId) {
        auto* pcl = new CChampTexteEssai(nId);
        pcl->SetName(pszNom);
        fen.vAddChampEx(pcl, 0);
        pcl->nRelease();
        pcl->SetQWID(qwId);
        pcl->xSet_PropMemoriserLaValeur(Booleen(true), nullptr);
        return pcl;
    }
    std::wstring sLu(CChamp& cl, const wchar_t* pszCle) {
        CTString sCle, s;
        cl._GetNomCleConfiguration(sCle);
        if (!cl.bReadPersistantUserValue(sCle.pszGet(), pszCle, &s)) return L"<absent>";
        return s.pszGet();
    }

    kvhost::CHostVM m_vm;
    CFenPrincipaleEssai m_fen, m_fen2;
};

TEST_F(ValeurChamp, SauvePuisRestaure) {
    CChampTexteEssai* pcl = pclAjoute(m_fen, 2, L"SAISIE", 0x1234567800000010ull);
    CTString sCle;
    pcl->_GetNomCleConfiguration(sCle);
    EXPECT_EQ(std::wstring(sCle.pszGet()), L"FEN\\SAISIE");
    pcl->sValeur = L"Bonjour";
    pcl->_SauveValeurPersistante();
    EXPECT_EQ(sLu(*pcl, L"QUID"), L"1234567800000010");
    // (0x12345678 + 0x10) + 2 x 456
    EXPECT_EQ(sLu(*pcl, L"Checksum"), std::to_wstring(0x12345688 + 912));
    EXPECT_EQ(sLu(*pcl, L"Val"), L"Bonjour");
    pcl->sValeur = L"autre";
    EXPECT_TRUE(pcl->_bRestaureValeurPersistante());
    EXPECT_EQ(pcl->sValeur, L"Bonjour");
    // Without the memorise flag nothing is written or read.
    pcl->xSet_PropMemoriserLaValeur(Booleen(false), nullptr);
    pcl->sValeur = L"x";
    pcl->_SauveValeurPersistante();
    EXPECT_FALSE(pcl->_bRestaureValeurPersistante());
    EXPECT_EQ(pcl->sValeur, L"x");
    EXPECT_EQ(sLu(*pcl, L"Val"), L"Bonjour");
}

TEST_F(ValeurChamp, MarqueDUnAutreChampRefusee) {
    // The value is written by SAISIE (type 2) of FEN; the same identifier
    // in another type, under another name or in another window is refused
    // and keeps its value; the same control again is accepted.
    const uint64_t qwId = 0xABCD00000001ull;
    CChampTexteEssai* pclSource = pclAjoute(m_fen, 2, L"SAISIE", qwId);
    pclSource->sValeur = L"memorise";
    pclSource->_SauveValeurPersistante();
    m_fen.vDelChampEx(pclSource, 0);
    struct Cas {
        CFenPrincipaleEssai* pclFen;
        int nId;
        const wchar_t* pszNom;
        bool bAccepte;
    } cas[] = {
        {&m_fen, 3, L"SAISIE", false},   // another control type: checksum differs
        {&m_fen, 2, L"AUTRE", false},    // another name: nothing under its key
        {&m_fen2, 2, L"SAISIE", false},  // another window: nothing under its key
        {&m_fen, 2, L"SAISIE", true},
    };
    for (const Cas& c : cas) {
        CChampTexteEssai* pcl = pclAjoute(*c.pclFen, c.nId, c.pszNom, qwId);
        pcl->sValeur = L"garde";
        EXPECT_EQ(pcl->_bRestaureValeurPersistante(), c.bAccepte) << c.nId << ' ' << std::wstring(c.pszNom);
        EXPECT_EQ(pcl->sValeur, c.bAccepte ? L"memorise" : L"garde");
        c.pclFen->vDelChampEx(pcl, 0);
    }
    // A checksum written for another type under the control's own key.
    CChampTexteEssai* pcl = pclAjoute(m_fen, 2, L"SAISIE", qwId);
    CTString sCle;
    pcl->_GetNomCleConfiguration(sCle);
    pcl->SavePersistantUserValue(sCle.pszGet(), L"Checksum", std::to_wstring(1 + 3 * 456).c_str());
    pcl->sValeur = L"garde";
    EXPECT_FALSE(pcl->_bRestaureValeurPersistante());
    EXPECT_EQ(pcl->sValeur, L"garde");
}

TEST_F(ValeurChamp, SansIdentifiantNiQuid) {
    // Status bit 0x40: no "QUID", a checksum of the type alone, so another
    // identifier restores the value.
    CChampTexteEssai* pcl = pclAjoute(m_fen, 2, L"SAISIE", 0x77ull);
    pcl->SetSansIdPersistance(true);
    pcl->sValeur = L"v";
    pcl->_SauveValeurPersistante();
    EXPECT_EQ(sLu(*pcl, L"QUID"), L"<absent>");
    EXPECT_EQ(sLu(*pcl, L"Checksum"), L"912");
    m_fen.vDelChampEx(pcl, 0);
    CChampTexteEssai* pclAutre = pclAjoute(m_fen, 2, L"SAISIE", 0x99ull);
    pclAutre->SetSansIdPersistance(true);
    EXPECT_TRUE(pclAutre->_bRestaureValeurPersistante());
    EXPECT_EQ(pclAutre->sValeur, L"v");
    // With the identifier again the mark lacks "QUID".
    pclAutre->SetSansIdPersistance(false);
    EXPECT_FALSE(pclAutre->_bRestaureValeurPersistante());
}

TEST_F(ValeurChamp, MemoriserParLeMenuAutomatique) {
    CChampTexteEssai* pcl = pclAjoute(m_fen, 2, L"SAISIE", 5);
    pcl->xSet_PropMemoriserLaValeur(Booleen(false), nullptr);
    pcl->sValeur = L"a";
    // Off and not forced: the toggle forces, memorises and saves.
    pcl->_CMD_ChangeFlagMemoriserCetteValeur();
    EXPECT_TRUE(pcl->bGetValeurPersistantee());
    EXPECT_TRUE(pcl->_bGetSauveValeurForceFAA());
    EXPECT_EQ(sLu(*pcl, L"Val"), L"a");
    // Forced: the toggle stops memorising.
    pcl->_CMD_ChangeFlagMemoriserCetteValeur();
    EXPECT_FALSE(pcl->bGetValeurPersistantee());
    EXPECT_FALSE(pcl->_bGetSauveValeurForceFAA());
    pcl->sValeur = L"b";
    pcl->_CMD_ChangeFlagMemoriserValeurAff();
    EXPECT_TRUE(pcl->_bGetSauveValeurForceFAA());
    EXPECT_EQ(sLu(*pcl, L"Val"), L"b");
}

TEST_F(ValeurChamp, ResetValeurInitiale) {
    CChampTexteEssai cl;
    cl.sValeur = L"present";
    EXPECT_FALSE(cl.vbResetValue(12));
    EXPECT_EQ(cl.sValeur, L"present");
    cl.xSet_PropValeurInitiale(Texte(L"depart"), nullptr);
    EXPECT_TRUE(cl.vbResetValue(12));
    EXPECT_EQ(cl.sValeur, L"depart");
    // A control without a value property has nothing to reset.
    CChampEssai clSansValeur;
    clSansValeur.xSet_PropValeurInitiale(Texte(L"depart"), nullptr);
    EXPECT_FALSE(clSansValeur.vbResetValue(12));
}

TEST_F(ValeurChamp, LienVersUnMembreDObjet) {
    kvobjetstest::CFactoryHote clFactory;
    CChampTexteEssai* pcl = pclAjoute(m_fen, 2, L"SAISIE", 1);
    ASSERT_FALSE(pcl->bModeEdition());
    pcl->xSet_PropLienNQ(Texte(L"CLIENT.NOM"), nullptr);
    pcl->xSet_PropLienNQ(Texte(L":MonObjet.Membre"), nullptr);
    EXPECT_TRUE(pcl->CObjetCible::bAvecLiaison());
    EXPECT_TRUE(pcl->bEstCibleMosa());
    EXPECT_EQ(pcl->pszGetLienAsText()[0], L'\0');
    CAny v;
    pcl->xGet_PropLienNQ(&v, nullptr);
    EXPECT_EQ(sTexte(v), L":MonObjet.Membre");
    bool bVu = false;
    for (const std::wstring& s : kvhost::Objets().Journal())
        if (s.find(L"cible.SetLiaisonSource") == 0 && s.find(L"MonObjet.Membre") != std::wstring::npos) bVu = true;
    EXPECT_TRUE(bVu);
}

TEST_F(ValeurChamp, TransfertRefuseParLaLiaison) {
    kvobjetstest::CFactoryHote clFactory;
    CChampTexteEssai* pcl = pclAjoute(m_fen, 2, L"SAISIE", 1);
    pcl->xSet_PropLienNQ(Texte(L":MonObjet.Membre"), nullptr);
    CXError clErreur(KLL_pstGetMyModuleInfo());
    EXPECT_TRUE(pcl->vbRubriqueVersChamp(0, &clErreur));
    EXPECT_TRUE(pcl->vbChampVersRubrique(0, &clErreur));
    kvhost::Objets().bReponseLiaison = false;
    EXPECT_FALSE(pcl->vbRubriqueVersChamp(0, &clErreur));
    std::wstring s = clErreur.pszGetUserMessage() ? clErreur.pszGetUserMessage() : L"";
    EXPECT_NE(s.find(L"SAISIE"), std::wstring::npos) << s;
    // The other way a failure the binding left undescribed is still an error.
    CXError clErreur2(KLL_pstGetMyModuleInfo());
    EXPECT_FALSE(pcl->vbChampVersRubrique(0, &clErreur2));
    EXPECT_EQ(clErreur2.eGetErrorLevel(), ERRORLEVEL_FATALE);
    s = clErreur2.pszGetUserMessage() ? clErreur2.pszGetUserMessage() : L"";
    EXPECT_NE(s.find(L"SAISIE"), std::wstring::npos) << s;
    // A file that is neither the link's nor a bound source is not this control's.
    EXPECT_TRUE(pcl->FichierVersUnChamp(L"AUTRE", 0, &clErreur2));
    EXPECT_FALSE(pcl->FichierVersUnChamp(L":MonObjet", 0, &clErreur2));
}

TEST_F(ValeurChamp, EstLieASource) {
    CChampTexteEssai cl;  // no window: the binding is kept without binding
    cl.xSet_PropLienNQ(Texte(L":MonObjet.Membre"), nullptr);
    struct Cas {
        const wchar_t* psz;
        bool b;
    } cas[] = {
        {L":MonObjet", true},         {L"MonObjet", true},      {L"monobjet.MEMBRE", true},
        {L":MonObjet.Membre", true},  {L":MonObj", false},      {L"MonObjet.Membre.X", false},
        {L"", false},                 {nullptr, false},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(cl.bEstLieASourceMosa(c.psz), c.b) << (c.psz ? std::wstring(c.psz) : std::wstring(L"null"));
    // A look-alike name: bound to MonObjetB, not to MonObjet.
    cl.xSet_PropLienNQ(Texte(L":MonObjetB.Membre"), nullptr);
    EXPECT_FALSE(cl.bEstLieASourceMosa(L":MonObjet"));
    EXPECT_TRUE(cl.bEstLieASourceMosa(L":MonObjetB"));
    // A data-file link: no binding at all.
    cl.xSet_PropLienNQ(Texte(L"CLIENT.NOM"), nullptr);
    EXPECT_FALSE(cl.bEstLieASourceMosa(L"CLIENT"));
}

TEST_F(ValeurChamp, LienTexteEtFichierDeBase) {
    CChampTexteEssai cl;
    ASSERT_TRUE(cl.vbSetLienAsText(L"CLIENT.NOM", nullptr));
    // "BASE=FILE" renames the file only when FILE is the link's.
    EXPECT_TRUE(cl.vbSetLienAsText(L"FOURNISSEUR=AUTRE", nullptr));
    EXPECT_EQ(std::wstring(cl.rclGetLienNQ().stGetPrimaire().m_sFichier.pszGet()), L"CLIENT");
    EXPECT_TRUE(cl.vbSetLienAsText(L"FOURNISSEUR=client", nullptr));
    EXPECT_EQ(std::wstring(cl.rclGetLienNQ().stGetPrimaire().m_sFichier.pszGet()), L"FOURNISSEUR");
}

TEST_F(ValeurChamp, ErreursDeLiaison) {
    CChampTexteEssai cl;
    cl.SetName(L"SAISIE");
    struct Cas {
        unsigned nFlags;
        int bCreation;
        eERRORLEVEL eNiveauCause;
        unsigned nCode;
        eERRORLEVEL eNiveau;
    } cas[] = {
        {0, 1, ERRORLEVEL_FATALE, 10419, ERRORLEVEL_FATALE},
        {0, 0, ERRORLEVEL_FATALE, 10085, ERRORLEVEL_FATALE},
        {0, 0, ERRORLEVEL_FIN_PROGRAMME, 10085, ERRORLEVEL_FIN_PROGRAMME},
        {0x40, 1, ERRORLEVEL_FATALE, 10419, ERRORLEVEL_NONFATALE},
    };
    for (const Cas& c : cas) {
        CXError clCause(KLL_pstGetMyModuleInfo());
        clCause.SetUserError(KLL_pstGetMyModuleInfo(), 10075, L"X.Y");
        clCause.SetErrorLevel(c.eNiveauCause);
        const std::wstring sCause = clCause.pszGetUserMessage();
        CXError clSortie(KLL_pstGetMyModuleInfo());
        cl.TraiteRuntimeErrorUserPourLiaison(c.nFlags, c.bCreation, L"SAISIE", &clSortie, &clCause);
        EXPECT_EQ(clSortie.nGetUserErrorCode(), c.nCode);
        EXPECT_EQ(clSortie.eGetErrorLevel(), c.eNiveau) << c.nFlags;
        const std::wstring s = clSortie.pszGetUserMessage() ? clSortie.pszGetUserMessage() : L"";
        // The control's name and the cause's message, once.
        EXPECT_NE(s.find(L"SAISIE"), std::wstring::npos) << s;
        EXPECT_NE(s.find(sCause), std::wstring::npos) << s;
        EXPECT_EQ(s.find(sCause), s.rfind(sCause)) << s;
    }
}

}  // namespace
