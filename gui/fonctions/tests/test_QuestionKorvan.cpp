// The question dialog's callback over an open window standing for the
// library's dialog (three buttons BTN_1 to BTN_3), known to the machine
// stand-in by its name, with the library's two procedures registered as
// test procedures and the regional settings of the stand-in's language
// information.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/values/Any.h"
#include "gui/application/DescriptionQuestionExec.h"
#include "gui/application/Exe.h"
#include "gui/application/QuestionExec.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/controles/Bouton.h"
#include "gui/controles/Interrupteur.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/fonctions/QuestionKorvan.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "host/services/HostInfoLangue.h"
#include "host/services/HostVariableKL.h"

namespace {

constexpr const wchar_t* kFEN = L"KORVANDIALOGBOX";
constexpr const wchar_t* kSAISIE = L"KVINPUTBOX_INPUT_0000abcd_00001234";

std::wstring Texte(const CAny& cl) {
    CAny clTravail;
    int bOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(cl, &clTravail, &bOk);
    return bOk && psz ? psz : L"";
}

class CQuestionKorvanEssai : public kvchampessai::CFenetreOuverteEssai {
protected:
    void SetUp() override {
        CFenetreOuverteEssai::SetUp();
        OuvreFenetre(400, 200, L"Question");
        m_pclFen->SetName(kFEN);
        // The buttons on rows of their own: the callback puts them on the first's.
        for (int i = 1; i <= 3; ++i) {
            auto* pcl = new CBouton;
            EXPECT_EQ(pcl->hResInit(), 0);
            kvchampessai::PlaceChamp(pcl, 20 + 110 * (i - 1), 140 + 5 * i, 100, 30);
            pcl->SetName((L"BTN_" + std::to_wstring(i)).c_str());
            pcl->SetQWID(0x200 + i);
            m_pclFen->vAddChampEx(pcl, 0);
            m_pclFen->AddChampToTableRechAnyChild(pcl);
            pcl->nRelease();
            EXPECT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
        }
        IObjetAPCodeOBJ* pi = m_pclFen->PIGetObjetAPCodeOBJ();
        pi->vRelease();
        m_piFen = static_cast<IObjetAPCode*>(static_cast<void*>(pi));
        m_vm.EnregistreObjetNomComplet(kFEN, m_piFen);
        m_pLangue = new CHostInfoLangue;
        m_vm.SetInfoLangue(m_pLangue);
        m_vm.EnregistreProcedure(L"KVOBJ_Dialogue.KorvanQuestionInit",
                                 [this](const std::vector<kvhost::CHostParametre>& p, CAny*) {
                                     m_init.push_back(p);
                                     return m_nReponseInit;
                                 });
        m_vm.EnregistreProcedure(L"cdpKVOBJ.KorvanQuestionFerme",
                                 [this](const std::vector<kvhost::CHostParametre>& p, CAny*) {
                                     m_fermetures.push_back(p.empty() ? -999 : static_cast<int>(p[0].nEntier));
                                     return 1;
                                 });
        // Three buttons, "Annuler" answers Escape.
        CDescriptionQuestionExec clDescription;
        clDescription.m_nIdentifiant = 0x0000ABCD00001234ull;
        clDescription.m_nType = CDescriptionQuestionExec::TYPE_QUESTION;
        clDescription.m_sImage.Set(L"image.png");
        for (const wchar_t* psz : {L"Oui", L"Non", L"Annuler"}) clDescription.AjouteBouton(psz);
        clDescription.m_nBoutonDefaut = 0;
        clDescription.m_nBoutonAnnulation = 2;
        m_pQuestion = new CQuestionExec(clDescription);
        m_pQuestion->SetTitre(L"Titre");
        m_pQuestion->SetMessage(L"Votre nom ?");
        m_st.pclQuestion = m_pQuestion;
        m_st.piVM = &m_vm;
        m_st.dwIcone = m_pQuestion->dwGetType();
        m_st.sNomFenetre.Set(kFEN);
        m_st.pclFenetre = m_pclFen;
        gpclExe->m_nDelaiFermetureMessageBox = 0;
    }
    void TearDown() override {
        m_vm.EnregistreObjetNomComplet(kFEN, nullptr);
        m_vm.SetInfoLangue(nullptr);
        m_pLangue->nRelease();
        delete m_pQuestion;
        delete m_pVariable;
        CFenetreOuverteEssai::TearDown();
    }
    // The input question over a variable holding that value.
    void Variable(const CAny& clValeur) {
        m_pVariable = new kvhost::CHostVariableKL(1, clValeur);
        m_pQuestion->SetVariable(m_pVariable);
    }
    void Appelle(const wchar_t* pszNom, eID_FEN_TRAITEMENT e) {
        pfCallbackKorvanQuestion(pszNom, e, static_cast<int64_t>(reinterpret_cast<intptr_t>(&m_st)));
    }
    void Initialise() { Appelle(L"korvandialogbox", 0); }
    CChamp* Saisie() { return m_pclFen->pclGetChampFromName(kSAISIE); }
    CSaisie* Edit() {
        CChamp* pcl = Saisie();
        return pcl ? pcl->vpclCastToChampSaisie() : nullptr;
    }
    CBouton* Bouton(int i) {
        return dynamic_cast<CBouton*>(m_pclFen->pclGetChampFromName((L"BTN_" + std::to_wstring(i)).c_str()));
    }
    // The full width an edit gets: the window's inner width less its x
    // position and a margin of 12, plus the frame's 6.
    int nLargeurPleine(CChamp* pcl) {
        tagRECT rc{};
        m_pclFen->GetCadreInterne(&rc);
        return (rc.right - rc.left) - pcl->nGetPosX() - 12 + 6;
    }

    IObjetAPCode* m_piFen = nullptr;
    CHostInfoLangue* m_pLangue = nullptr;
    CQuestionExec* m_pQuestion = nullptr;
    kvhost::CHostVariableKL* m_pVariable = nullptr;
    STContexteKorvanQuestion m_st;
    int m_nReponseInit = 1;
    std::vector<std::vector<kvhost::CHostParametre>> m_init;
    std::vector<int> m_fermetures;
};

TEST(QuestionKorvanNoms, NomEtMasqueSansDecimales) {
    CDescriptionQuestionExec cl;
    cl.m_nIdentifiant = 0xFEDCBA9800000001ull;
    EXPECT_STREQ(sNomChampSaisieKorvan(cl).pszGet(), L"KVINPUTBOX_INPUT_fedcba98_00000001");
    const struct {
        const wchar_t* pszMasque;
        const wchar_t* pszAttendu;
    } cas[] = {
        {L"999 999,99", L"999 999"},
        {L"+999 999,99;-999 999,99", L"+999 999;-999 999"},
        {L"(999,99)", L"(999)"},
        {L"999,99-", L"999-"},
        {L",99", L""},
        {L"999 999", L"999 999"},
        {L"", L""},
    };
    for (const auto& c : cas) EXPECT_STREQ(sMasqueSansDecimales(c.pszMasque).pszGet(), c.pszAttendu) << c.pszMasque;
}

// The library's initialisation: its nine arguments, then the default and
// cancel buttons and one row of buttons.
TEST_F(CQuestionKorvanEssai, InitialisationBoutons) {
    gpclExe->m_nDelaiFermetureMessageBox = 3000;
    Appelle(L"BTN_1", 0);  // another object's initialisation: nothing
    EXPECT_TRUE(m_init.empty());
    Initialise();
    ASSERT_EQ(m_init.size(), 1u);
    const auto& p = m_init[0];
    ASSERT_EQ(p.size(), 9u);
    EXPECT_EQ(p[0].sTexte, kFEN);
    EXPECT_EQ(p[1].sTexte, L"Titre");
    EXPECT_EQ(p[2].sTexte, L"Votre nom ?");
    EXPECT_EQ(p[3].sTexte, L"Oui\bNon\bAnnuler");
    EXPECT_EQ(p[4].nEntier, 3);   // the cancel button's value
    EXPECT_EQ(p[5].nEntier, 1);   // the default button's number
    EXPECT_EQ(p[6].nEntier, 32);  // the question's icon
    EXPECT_EQ(p[7].sTexte, L"image.png");
    EXPECT_EQ(p[8].nEntier, 3000);
    EXPECT_EQ(Bouton(1)->eGetTypeBouton(), 1);
    EXPECT_EQ(Bouton(2)->eGetTypeBouton(), 0);
    EXPECT_EQ(Bouton(3)->eGetTypeBouton(), 3);
    for (int i = 2; i <= 3; ++i) {
        EXPECT_EQ(Bouton(i)->nGetPosYRefAncrage(), Bouton(1)->nGetPosYRefAncrage()) << i;
        EXPECT_EQ(Bouton(i)->nGetPosXRefAncrage(), 20 + 110 * (i - 1)) << i;
    }
    EXPECT_EQ(Saisie(), nullptr);  // no input
}

// A procedure that fails leaves the buttons as they are; an invalid cancel
// index hands the first button's value.
TEST_F(CQuestionKorvanEssai, InitialisationEchouee) {
    m_nReponseInit = 0;
    m_pQuestion->clGetDescription().m_nBoutonAnnulation = 7;
    Initialise();
    ASSERT_EQ(m_init.size(), 1u);
    EXPECT_EQ(m_init[0][4].nEntier, 1);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(Bouton(i)->eGetTypeBouton(), 0) << i;
    // Without the window known to the machine nothing runs.
    m_vm.EnregistreObjetNomComplet(kFEN, nullptr);
    Initialise();
    EXPECT_EQ(m_init.size(), 1u);
}

// Buttons: the number after "BTN_", "BTN_ESC" for the cancel button; out of
// range, not a number or another prefix: nothing.
TEST_F(CQuestionKorvanEssai, ActionBoutons) {
    m_pQuestion->clGetDescription().m_nBoutonAnnulation = 1;
    for (const wchar_t* psz : {L"BTN_3", L"BTN_ESC", L"btn_esc", L"BTN_4", L"BTN_0", L"BTN_2x", L"BTN_", L"btn_1"})
        Appelle(psz, 18);
    Appelle(L"BTN_1", 17);  // another processing
    EXPECT_EQ(m_fermetures, (std::vector<int>{3, 2}));
    m_pQuestion->clGetDescription().m_nBoutonAnnulation = -1;
    Appelle(L"BTN_ESC", 18);
    EXPECT_EQ(m_fermetures.size(), 2u);
}

// An integer variable: a numeric edit whose mask is the settings' numeric
// mask without its decimal part; the value typed goes back to the variable.
TEST_F(CQuestionKorvanEssai, EntierMasqueSansDecimales) {
    m_pLangue->SetInfoSaisie({1, L"999 999,99", L"999 999,99 \u20ac"});
    CAny cl;
    SetCAnyEntier(&cl, 12);
    Variable(cl);
    Initialise();
    CSaisie* pcl = Edit();
    ASSERT_NE(pcl, nullptr);
    EXPECT_EQ(pcl->eGetTypeSaisie(), TYPESAISIE_NUMERIQUE);
    EXPECT_EQ(pcl->wGetTypeKL(), ANYTYPE_KLI4);
    EXPECT_EQ(Texte(pcl->clGetValeurMasque()), L"999 999");
    // Asked for z-order 100: above every button.
    for (int i = 1; i <= 3; ++i) EXPECT_GT(pcl->nGetZOrder(), Bouton(i)->nGetZOrder()) << i;
    // Its own width: 7 digits of the mask, not the full width.
    tagSIZE st{};
    GetTailleZoneSaisie(pcl, 7, true, &st);
    EXPECT_EQ(pcl->nGetLargeur(), st.cx + 6);
    EXPECT_LT(pcl->nGetLargeur(), nLargeurPleine(pcl));
    // The value typed, copied back on a button.
    CAny clSaisi;
    SetCAnyEntier(&clSaisi, 4321);
    pcl->xSet_PropValeur(clSaisi, nullptr);
    Appelle(L"BTN_2", 18);
    EXPECT_EQ(m_fermetures, (std::vector<int>{2}));
    EXPECT_EQ(m_pVariable->nGetNbAffectations(), 1);
    EXPECT_EQ(nGetINTFromCAny(m_pVariable->clGetValeur()), 4321);
}

// The application's own integer mask goes before the settings.
TEST_F(CQuestionKorvanEssai, MasqueDeLApplication) {
    CAny clMasque;
    SetCAnyTexte(&clMasque, L"99,9");
    m_st.pclMasqueSaisie = &clMasque;
    CAny cl;
    SetCAnyEntier(&cl, 1);
    Variable(cl);
    Initialise();
    ASSERT_NE(Edit(), nullptr);
    EXPECT_EQ(Texte(Edit()->clGetValeurMasque()), L"99,9");
}

// A date-time variable: the date format, a space and the time format with
// its minutes "mm"; stored as "AAAAMMJJHHmmSS".
TEST_F(CQuestionKorvanEssai, DateHeure) {
    CAny cl;
    cl.__SetType(ANYTYPE_KLDATETIME);
    Variable(cl);
    Initialise();
    CSaisie* pcl = Edit();
    ASSERT_NE(pcl, nullptr);
    EXPECT_EQ(pcl->eGetTypeSaisie(), TYPESAISIE_DATE);
    EXPECT_EQ(Texte(pcl->clGetValeurMasque()), L"JJ/MM/AAAA HH:mm:SS");
    EXPECT_STREQ(pcl->pszGetFormatMemorise(), L"AAAAMMJJHHmmSS");
}

// A text with a line break: a multi-line edit at full width, as tall as
// its text.
TEST_F(CQuestionKorvanEssai, TexteMultiligne) {
    CAny cl;
    SetCAnyTexte(&cl, L"Ligne 1\r\nLigne 2\r\nLigne 3");
    Variable(cl);
    Initialise();
    CSaisie* pcl = Edit();
    ASSERT_NE(pcl, nullptr);
    EXPECT_TRUE(pcl->bMultiligne());
    EXPECT_EQ(pcl->nGetLargeur(), nLargeurPleine(pcl));
    tagSIZE stLigne{};
    GetTailleZoneSaisie(pcl, 1, false, &stLigne);
    // Three lines of text: well above two lines of the measuring font.
    EXPECT_GT(pcl->nGetHauteur(), 2 * stLigne.cy + 4);
    EXPECT_EQ(Texte(pcl->rclGetValeurInitiale()), L"Ligne 1\r\nLigne 2\r\nLigne 3");
}

// An empty text without a maximum length: one line at full width, its
// zone 50 characters.
TEST_F(CQuestionKorvanEssai, TexteVide) {
    CAny cl;
    SetCAnyTexte(&cl, L"");
    Variable(cl);
    Initialise();
    CSaisie* pcl = Edit();
    ASSERT_NE(pcl, nullptr);
    EXPECT_FALSE(pcl->bMultiligne());
    EXPECT_EQ(pcl->nGetLargeur(), nLargeurPleine(pcl));
    tagSIZE stZone{}, st50{};
    CalculeTailleZoneSaisie(pcl, &stZone);
    GetTailleZoneSaisie(pcl, 50, false, &st50);
    EXPECT_EQ(stZone.cx, st50.cx);
    EXPECT_EQ(pcl->nGetHauteur(), st50.cy + 4);
}

// A boolean: a check box captioned with the optional caption, at its ideal
// size; its state goes back to the variable.
TEST_F(CQuestionKorvanEssai, BooleenCaseACocher) {
    m_st.sLibelleOptionnel.Set(L"Ne plus demander");
    CAny cl;
    SetCAnyBooleen(&cl, false);
    Variable(cl);
    Initialise();
    auto* pcl = dynamic_cast<CInterrupteur*>(Saisie());
    ASSERT_NE(pcl, nullptr);
    EXPECT_EQ(pcl->nGetNbOption(), 1);
    EXPECT_STREQ(pcl->pszGetLibelleOption(0), L"Ne plus demander");
    const tagSIZE st = pcl->stDonneTailleIdeale();
    EXPECT_EQ(pcl->nGetLargeur(), st.cx);
    EXPECT_EQ(pcl->nGetHauteur(), st.cy);
    CAny clCoche;
    SetCAnyBooleen(&clCoche, true);
    pcl->xSet_PropValeur(clCoche, nullptr);
    Appelle(L"BTN_1", 18);
    EXPECT_EQ(m_fermetures, (std::vector<int>{1}));
    EXPECT_TRUE(bGetBOOLFromCAny(m_pVariable->clGetValeur()));
}

}  // namespace

namespace {

// The way the question window runs, from the window read: the older way
// without declaration code, or with "ICON_PERSO" and none of "ICONE",
// "ICON", "SAI_1"; the newer otherwise, and for a description that cannot
// be built.
TEST_F(CQuestionKorvanEssai, ConventionDeLaFenetre) {
    struct {
        std::vector<const wchar_t*> tabNoms;
        bool bCode;
        bool bAncienne;
    } cas[] = {
        {{L"BTN_1"}, false, true},
        {{L"BTN_1"}, true, false},
        {{L"ICON_PERSO", L"BTN_1"}, true, true},
        {{L"ICON_PERSO", L"ICONE"}, true, false},
        {{L"ICON_PERSO", L"ICON"}, true, false},
        {{L"ICON_PERSO", L"SAI_1"}, true, false},
    };
    constexpr uint64_t kIDENTITE = 0x4B5600000000EE00ull;
    for (const auto& c : cas) {
        auto* pclFen = new CFenPrincipale();
        pclFen->SetQWID(kIDENTITE);
        for (const wchar_t* psz : c.tabNoms) {
            auto* pcl = new CBouton;
            EXPECT_EQ(pcl->hResInit(), 0);
            pcl->SetName(psz);
            pclFen->vAddChampEx(pcl, 0);
            pclFen->AddChampToTableRechAnyChild(pcl);
            pcl->nRelease();
        }
        if (c.bCode)
            m_vm.EnregistreCodeIdentite(kIDENTITE, 0, [](kvhost::CHostExecutionCode&) { return 1; });
        else
            m_vm.EffaceCode(kIDENTITE, 0);
        EXPECT_EQ(bExecCodeObjCompat23(&m_vm, pclFen), c.bAncienne) << c.tabNoms[0] << " " << c.tabNoms.back();
        pclFen->nRelease();
    }
    m_vm.EffaceCode(kIDENTITE, 0);
    const char acPasUneFenetre[] = "\x07\x00\x00\x00\x00\x00";
    EXPECT_FALSE(bExecCodeObjCompat23Buffer(&m_vm, acPasUneFenetre, sizeof acPasUneFenetre));
    EXPECT_FALSE(bExecCodeObjCompat23Buffer(&m_vm, nullptr, 0));
}

}  // namespace
