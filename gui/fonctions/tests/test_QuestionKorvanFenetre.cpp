// Saisie and Dialogue through the library's question window of the older
// kind (questions_korvan.yaml: ICON_PERSO, BTN_1, BTN_2, no SAI_1, no
// declaration code): the question callback is installed while the window
// runs and drives it. The machine's Ouvre is the test's: it loads the window
// (into the window the question prepared), makes it known by name, opens
// it, plays the user and closes it with the answer the library's closing
// procedure was given.
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QPoint>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QWidget>

#include <functional>
#include <string>
#include <vector>

#include "base/values/Any.h"
#include "gui/application/DescriptionQuestionExec.h"
#include "gui/application/Exe.h"
#include "gui/controles/Bouton.h"
#include "gui/fonctions/QuestionKorvan.h"
#include "gui/fonctions/tests/BoitesEssai.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "host/services/HostVariableKL.h"

namespace test_question_korvan_fenetre {

constexpr const wchar_t* kFEN = L"KORVANDIALOGBOX";

int gnRappelsAutres = 0;
void RappelAutre(const wchar_t*, eID_FEN_TRAITEMENT, int64_t) { ++gnRappelsAutres; }

class QuestionKorvanFenetre : public kvboitesessai::CBoitesEssai {
protected:
    void SetUp() override {
        CBoitesEssai::SetUp();
        std::string sErreur;
        ASSERT_TRUE(kvhost::bChargeElementsCompiles(KV_FONCTIONS_QUESTIONS_KORVAN, sErreur)) << sErreur;
        gnRappelsAutres = 0;
        gpclExe->SetCallBack(&RappelAutre);
        m_vm.EnregistreProcedure(L"KVOBJ_Dialogue.KorvanQuestionInit",
                                 [this](const std::vector<kvhost::CHostParametre>& p, CAny*) {
                                     m_init.push_back(p);
                                     if (m_bFermeALInit && m_pclFen) m_pclFen->Ferme(&m_clModule);
                                     return 1;
                                 });
        m_vm.EnregistreProcedure(L"cdpKVOBJ.KorvanQuestionFerme",
                                 [this](const std::vector<kvhost::CHostParametre>& p, CAny*) {
                                     m_fermetures.push_back(p.empty() ? -999 : static_cast<int>(p[0].nEntier));
                                     return 1;
                                 });
        m_vm.EnregistreFonction(1, 1, [this](const std::vector<std::wstring>& a, CAny* p) { return nOuvre(a, p); });
    }
    void TearDown() override {
        gpclExe->SetCallBack(nullptr);
        m_vm.EnregistreObjetNomComplet(kFEN, nullptr);
        CBoitesEssai::TearDown();
    }

    // The machine's Ouvre of the question window.
    int nOuvre(const std::vector<std::wstring>& a, CAny* p) {
        m_ouvertures.push_back(a);
        if (m_bOuvertureEchoue || a.empty()) return 0;
        m_bRappelPendant = gpclExe->pfnGetCallBack() == &pfCallbackKorvanQuestion;
        CFenPrincipale* pclPreparee = gpclExe->pclGetFenetrePourProchainChargement();
        CFenPrincipale* pcl = CComposanteOBJ::_xpclsChargeFen(&m_vm, a[0].c_str(), nullptr, nullptr, 0, 0);
        if (!pcl) return 0;
        m_bFenetrePreparee = pclPreparee && pcl == pclPreparee;
        IObjetAPCodeOBJ* pi = pcl->PIGetObjetAPCodeOBJ();
        pi->vRelease();
        m_vm.EnregistreObjetNomComplet(kFEN, static_cast<IObjetAPCode*>(static_cast<void*>(pi)));
        m_pclFen = pcl;
        m_clModule.SetOuvertureFenetreEnCours(true);
        CComposanteOBJ::sOuvreApresChargement(&m_clModule, pcl, 0, nullptr, &m_vm, 0);
        CBouton* pclDefaut = Bouton(pcl, L"BTN_1");
        m_nTypeDefaut = pclDefaut ? pclDefaut->eGetTypeBouton() : -1;
        if (pcl->bVivant() && m_pfnUtilisateur) m_pfnUtilisateur(pcl);
        m_vm.EnregistreObjetNomComplet(kFEN, nullptr);
        if (pcl->bVivant()) pcl->Ferme(&m_clModule);
        m_pclFen = nullptr;
        pcl->nRelease();
        const int32_t n = m_fermetures.empty() ? 0 : m_fermetures.back();
        p->__SetType(ANYTYPE_KLI4);
        p->SetValue(&n);
        return 1;
    }
    CBouton* Bouton(CFenPrincipale* pcl, const wchar_t* psz) {
        return dynamic_cast<CBouton*>(pcl->pclGetChampFromName(psz));
    }
    // A click of the left button on the control's widget.
    static void Clic(QWidget* p) {
        const QPoint pt(p->width() / 2, p->height() / 2);
        QMouseEvent appui(QEvent::MouseButtonPress, pt, p->mapToGlobal(pt), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(p, &appui);
        QMouseEvent relache(QEvent::MouseButtonRelease, pt, p->mapToGlobal(pt), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(p, &relache);
    }
    // What the application is left with once the question is over.
    void ApplicationRendue() {
        EXPECT_EQ(gpclExe->pfnGetCallBack(), &RappelAutre);
        EXPECT_EQ(gpclExe->nGetCtxFenSuivant(), 0);
        EXPECT_EQ(gpclExe->pclGetFenetrePourProchainChargement(), nullptr);
        EXPECT_FALSE(gpclExe->m_bMessageBoxPersoEnCours);
    }

    std::vector<std::vector<std::wstring>> m_ouvertures;
    std::vector<std::vector<kvhost::CHostParametre>> m_init;
    std::vector<int> m_fermetures;
    std::function<void(CFenPrincipale*)> m_pfnUtilisateur;
    CFenPrincipale* m_pclFen = nullptr;
    bool m_bOuvertureEchoue = false;
    bool m_bFermeALInit = false;
    bool m_bRappelPendant = false;
    bool m_bFenetrePreparee = false;
    int m_nTypeDefaut = -1;  // BTN_1's button type once the window has opened
};

// Saisie on an integer: the callback builds the input box when the window
// initialises; a click on BTN_1 copies the value typed into the variable
// and the question answers the button's value.
TEST_F(QuestionKorvanFenetre, SaisieEntierParLeRappel) {
    CAny clInitial;
    SetCAnyEntier(&clInitial, 12);
    kvhost::CHostVariableKL clVariable(1, clInitial);
    std::wstring sNomSaisie = sNomChampSaisieKorvan(CDescriptionQuestionExec()).pszGet();
    bool bSaisieVue = false;
    m_pfnUtilisateur = [&](CFenPrincipale* pcl) {
        CChamp* pclChamp = pcl->pclGetChampFromName(sNomSaisie.c_str());
        CSaisie* pclSaisie = pclChamp ? pclChamp->vpclCastToChampSaisie() : nullptr;
        ASSERT_NE(pclSaisie, nullptr);
        bSaisieVue = true;
        EXPECT_EQ(pclSaisie->eGetTypeSaisie(), TYPESAISIE_NUMERIQUE);
        EXPECT_EQ(nGetINTFromCAny(pclSaisie->rclGetValeurInitiale()), 12);
        // The buttons on the row of the first.
        EXPECT_EQ(Bouton(pcl, L"BTN_2")->nGetPosYRefAncrage(), Bouton(pcl, L"BTN_1")->nGetPosYRefAncrage());
        CAny clTape;
        SetCAnyEntier(&clTape, 42);
        pclSaisie->xSet_PropValeur(clTape, nullptr);
        QWidget* pWidget = Bouton(pcl, L"BTN_1")->pGetWidget();
        ASSERT_NE(pWidget, nullptr);
        pWidget->window()->show();
        Clic(pWidget);
    };
    Parametres({L"Votre \u00e2ge ?"});
    EXPECT_EQ(m_clModule.Saisie(CXYString<wchar_t>(L"Votre \u00e2ge ?"), &clVariable), 1);
    ASSERT_TRUE(bSaisieVue);
    // Opened by its name alone, in the window the question prepared, with
    // the callback installed meanwhile.
    ASSERT_EQ(m_ouvertures.size(), 1u);
    EXPECT_EQ(m_ouvertures[0], std::vector<std::wstring>{kFEN});
    EXPECT_TRUE(m_bRappelPendant);
    EXPECT_TRUE(m_bFenetrePreparee);
    ASSERT_EQ(m_init.size(), 1u);
    ASSERT_EQ(m_init[0].size(), 9u);
    EXPECT_EQ(m_init[0][0].sTexte, kFEN);
    EXPECT_EQ(m_init[0][2].sTexte, L"Votre \u00e2ge ?");
    EXPECT_EQ(m_fermetures, std::vector<int>{1});
    // The callback alone wrote the variable.
    EXPECT_EQ(nGetINTFromCAny(clVariable.clGetValeur()), 42);
    EXPECT_EQ(clVariable.nGetNbAffectations(), 1);
    EXPECT_EQ(nErreurModule(), 0u);
    ApplicationRendue();
    // The other callback saw nothing of the question's window.
    EXPECT_EQ(gnRappelsAutres, 0);
}

// Dialogue through the older window: no input box; BTN_2's event run
// through the code runner answers its value. A window that fails to open
// answers -1 with no error for the application; a window the library's
// initialisation closes is left alone.
TEST_F(QuestionKorvanFenetre, DialogueSansSaisie) {
    CAny aLibelle[2];
    aLibelle[0].SetPSTRX(L"Un");
    aLibelle[1].SetPSTRX(L"Deux");
    std::wstring sNomSaisie = sNomChampSaisieKorvan(CDescriptionQuestionExec()).pszGet();
    m_pfnUtilisateur = [&](CFenPrincipale* pcl) {
        EXPECT_EQ(pcl->pclGetChampFromName(sNomSaisie.c_str()), nullptr);
        // The default and cancel buttons marked by the callback.
        EXPECT_EQ(Bouton(pcl, L"BTN_1")->eGetTypeBouton(), 1);
        EXPECT_EQ(Bouton(pcl, L"BTN_2")->eGetTypeBouton(), 3);
        Bouton(pcl, L"BTN_2")->ExecutePCode(CBouton::EVE_CLIC);
    };
    Parametres({L"m"});
    EXPECT_EQ(m_clModule.Dialogue(L"m", STTabAny{aLibelle, 2}, 1, 2, L"@2"), 2);
    ASSERT_EQ(m_init.size(), 1u);
    EXPECT_EQ(m_init[0][3].sTexte, L"Un\bDeux");
    EXPECT_EQ(m_init[0][6].nEntier, 48);  // the warning icon
    EXPECT_EQ(m_fermetures, std::vector<int>{2});
    ApplicationRendue();

    m_bOuvertureEchoue = true;
    EXPECT_EQ(m_clModule.Dialogue(L"m", STTabAny{aLibelle, 2}, 1, 2, L"@2"), -1);
    EXPECT_EQ(nErreurModule(), 0u);
    ApplicationRendue();

    m_bOuvertureEchoue = false;
    m_bFermeALInit = true;
    m_fermetures.clear();
    m_pfnUtilisateur = nullptr;
    EXPECT_EQ(m_clModule.Dialogue(L"m", STTabAny{aLibelle, 2}, 1, 2, L"@2"), 0);
    EXPECT_TRUE(m_fermetures.empty());
    EXPECT_EQ(m_nTypeDefaut, 0);  // the closed window's buttons untouched
    ApplicationRendue();
    EXPECT_EQ(gnRappelsAutres, 0);
}

}  // namespace test_question_korvan_fenetre
