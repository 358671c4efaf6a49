// The language's message boxes and question dialogs over the common path:
// the message text from the call's parameters, the types and answers
// through the test player, the system box (a real QMessageBox answered from
// a timer), the one-shot title, the question window's buttons and the
// asynchronous boxes shown without waiting.
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <atomic>
#include <string>
#include <vector>

#include "base/abi/ITestFactory.h"
#include "base/abi/IKLTableau.h"
#include "base/abi/IObjetBase.h"
#include "base/abi/IVM.h"
#include "gui/application/QuestionExec.h"
#include "gui/application/TelemetrieObj.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/fonctions/tests/BoitesEssai.h"
#include "gui/lang/AppelKLL.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostObjetAny.h"
#include "host/services/HostPasserellesExe.h"
#include "host/services/HostTableauKL.h"
#include "host/services/HostVariableKL.h"

namespace {

using kvboitesessai::CBoitesEssai;
using kvboitesessai::gnReponseBoite;

class BoitesMessage : public CBoitesEssai {};

// The open (non-modal or modal) message box, or null.
QMessageBox* pclBoiteOuverte() {
    for (QWidget* p : QApplication::topLevelWidgets())
        if (auto* pcl = qobject_cast<QMessageBox*>(p); pcl && pcl->isVisible()) return pcl;
    return nullptr;
}

// Runs the event loop until the condition holds or two seconds pass.
template <typename F>
bool bAttend(F f) {
    QElapsedTimer t;
    t.start();
    while (!f() && t.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return f();
}

// The dialog the question window was opened with: its second argument, the
// question packed into a value object of the machine (null when none).
kvhost::CHostObjetAny* pclDialogueOuvert(kvhost::CHostVM& vm) {
    const CAny* pcl = vm.pclValeurArgument(1);
    return pcl ? kvhost::CHostObjetAny::pclDe(*pcl) : nullptr;
}
int nEntierMembre(const kvhost::CHostObjetAny* pcl, const wchar_t* pszNom) {
    const std::wstring s = pcl->sTexte(pszNom);
    return s.empty() ? -999 : std::stoi(s);
}
// The buttons' captions and values of a packed dialog.
void LitBoutons(const kvhost::CHostObjetAny* pcl, std::vector<std::wstring>* ptabLibelle,
                std::vector<int>* ptabValeur) {
    ptabLibelle->clear();
    ptabValeur->clear();
    for (kvhost::CHostMembreObjetAny* pclBouton : pcl->pclMembre(L"tabBouton")->Elements()) {
        ptabLibelle->push_back(pclBouton->pclObjet()->sTexte(L"lib"));
        ptabValeur->push_back(nEntierMembre(pclBouton->pclObjet(), L"val"));
    }
}

TEST_F(BoitesMessage, InfoJoinsItsParametersOnLinesAndCutsLongMessages) {
    Parametres({L"a", L"1", L"2"});
    m_clModule.Info(L"a");
    ASSERT_EQ(Boites().size(), 1u);
    EXPECT_EQ(Boites()[0].sTexte, L"a\r\n1\r\n2");
    EXPECT_EQ(Boites()[0].nType, 0x40u);

    // After a default, the parameters start at position 3.
    Parametres({L"0", L"question", L"x"});
    gnReponseBoite = 7;
    EXPECT_FALSE(m_clModule.OuiNon(0, L"question"));
    EXPECT_EQ(Boites()[1].sTexte, L"question\r\nx");

    const std::wstring sLong(5000, L'z');
    Parametres({sLong});
    m_clModule.Erreur(sLong.c_str());
    ASSERT_EQ(Boites().size(), 3u);
    EXPECT_EQ(Boites()[2].sTexte, std::wstring(4096, L'z'));
    EXPECT_EQ(Boites()[2].nType, 0x10u);
}

TEST_F(BoitesMessage, TypesAndAnswersThroughTheTestPlayer) {
    InstallePlayer();
    struct SCas {
        const char* pszNom;
        int (*pfn)(CComposanteOBJ&);
        int nReponse;     // the player's answer
        int nType;        // the type it is asked with
        int nResultat;    // what the function gives
    };
    const SCas aCas[] = {
        {"OuiNon yes", [](CComposanteOBJ& c) { return c.OuiNon(L"m"); }, 6, 0x34, 1},
        {"OuiNon no", [](CComposanteOBJ& c) { return c.OuiNon(L"m"); }, 7, 0x34, 0},
        {"OuiNon default no", [](CComposanteOBJ& c) { return c.OuiNon(0, L"m"); }, 6, 0x134, 1},
        {"OuiNon default yes", [](CComposanteOBJ& c) { return c.OuiNon(1, L"m"); }, 7, 0x34, 0},
        {"OKAnnuler ok", [](CComposanteOBJ& c) { return c.OKAnnuler(L"m"); }, 1, 0x31, 1},
        {"OKAnnuler cancel", [](CComposanteOBJ& c) { return c.OKAnnuler(L"m"); }, 2, 0x31, 0},
        {"OKAnnuler default cancel", [](CComposanteOBJ& c) { return c.OKAnnuler(0, L"m"); }, 1, 0x131, 1},
        {"Confirmer yes", [](CComposanteOBJ& c) { return c.Confirmer(L"m"); }, 6, 0x33, 1},
        {"Confirmer no", [](CComposanteOBJ& c) { return c.Confirmer(L"m"); }, 7, 0x33, 0},
        {"Confirmer cancel", [](CComposanteOBJ& c) { return c.Confirmer(L"m"); }, 2, 0x33, 2},
        {"Confirmer default third", [](CComposanteOBJ& c) { return c.Confirmer(2, L"m"); }, 7, 0x233, 0},
        {"Confirmer default second", [](CComposanteOBJ& c) { return c.Confirmer(0, L"m"); }, 6, 0x133, 1},
        {"Confirmer default other", [](CComposanteOBJ& c) { return c.Confirmer(5, L"m"); }, 6, 0x33, 1},
        {"Confirmer closed", [](CComposanteOBJ& c) { return c.Confirmer(L"m"); }, -1, 0x33, 2},
    };
    for (const SCas& c : aCas) {
        SCOPED_TRACE(c.pszNom);
        m_clPlayer.Efface();
        m_clPlayer.AjouteReponse(c.nReponse);
        Parametres({L"m"});
        EXPECT_EQ(c.pfn(m_clModule), c.nResultat);
        EXPECT_EQ(m_clPlayer.Notices(),
                  std::vector<std::string>{"messagebox " + std::to_string(c.nType) + " vm null"});
    }
    // Nothing reached the system box.
    EXPECT_TRUE(Boites().empty());

    // A player that throws: its error becomes the module's, its answer is given.
    m_clPlayer.AjouteErreur(4321, L"refus", 6);
    EXPECT_TRUE(m_clModule.OuiNon(L"m"));
    EXPECT_EQ(nErreurModule(true), 4321u);

    // A player that lets the box show is told the answer of the system box.
    m_clPlayer.Efface();
    m_clPlayer.AjouteSansReponse();
    gnReponseBoite = 7;
    EXPECT_EQ(m_clModule.Confirmer(L"m"), 0);
    EXPECT_EQ(m_clPlayer.Notices(), (std::vector<std::string>{"messagebox 51 vm null", "affichee 51 7"}));
}

// Erreur() shows the text of the machine's last error (its function 10).
TEST_F(BoitesMessage, ErreurWithoutMessageShowsTheLastError) {
    m_vm.EnregistreFonction(8, 10, [](const std::vector<std::wstring>& a, CAny* p) {
        if (!a.empty()) return 0;
        p->SetPSTRX(L"Division par zéro");
        return 1;
    });
    m_clModule.Erreur();
    ASSERT_EQ(Boites().size(), 1u);
    EXPECT_EQ(Boites()[0].sTexte, L"Division par zéro");
    EXPECT_EQ(Boites()[0].nType, 0x10u);
}

TEST_F(BoitesMessage, OneShotTitleIsUsedOnce) {
    Parametres({L"a"});
    m_clModule.rsGetTitreMessageBox().Set(L"Une fois");
    m_clModule.Info(L"a");
    m_clModule.Info(L"a");
    ASSERT_EQ(Boites().size(), 2u);
    EXPECT_EQ(Boites()[0].sTitre, L"Une fois");
    EXPECT_NE(Boites()[1].sTitre, L"Une fois");
    EXPECT_EQ(m_clModule.rsGetTitreMessageBox().nTaille(), 0);
}

std::vector<int>& DelaisVus() {
    static std::vector<int> s_tab;
    return s_tab;
}
CComposanteOBJ* gpclModuleDelai = nullptr;

TEST_F(BoitesMessage, ClosingDelayInHundredths) {
    EXPECT_EQ(m_clModule.DelaisAvantFermeture(300), 0);
    EXPECT_EQ(gpclExe->m_nDelaiFermetureMessageBox.load(), 3000);
    // InfoAvecDelai applies its delay to its box only: a box opened while
    // it shows (here from inside it, as a timer's code would) and the boxes
    // after it keep the application's delay.
    Parametres({L"5", L"m"});
    DelaisVus().clear();
    gpclModuleDelai = &m_clModule;
    CComposanteOBJ::s_SetMessageBox([](const wchar_t* pszTexte, unsigned, QWidget*, void*, void*, const wchar_t*) {
        DelaisVus().push_back(CExe::snGetDelaiBoiteCourante());
        if (std::wstring(pszTexte) == L"m" && DelaisVus().size() == 1) {
            gpclModuleDelai->_nCommunMessageBox(L"dedans", 0x40, nullptr, nullptr, nullptr, nullptr);
            DelaisVus().push_back(CExe::snGetDelaiBoiteCourante());
        }
        return 1;
    });
    m_clModule._nBoiteAvecDelai(5, L"m", 0x40, 3);
    m_clModule._nCommunMessageBox(L"apres", 0x40, nullptr, nullptr, nullptr, nullptr);
    CComposanteOBJ::s_SetMessageBox(kvboitesessai::nBoiteEnregistree);
    EXPECT_EQ(DelaisVus(), (std::vector<int>{50, 3000, 50, 3000}));
    EXPECT_EQ(m_clModule.DelaisAvantFermeture(0), 300);
    EXPECT_EQ(gpclExe->m_nDelaiFermetureMessageBox.load(), 0);
}

// The default system box: a QMessageBox, answered from a timer by its
// default button (No for OuiNon(0, ...)).
TEST_F(BoitesMessage, RealSystemBoxAnsweredFromATimer) {
    CComposanteOBJ::s_SetMessageBox(nullptr);
    Parametres({L"0", L"Continuer ?"});
    QString sTexteVu;
    QAbstractButton* pclDefautVu = nullptr;
    QAbstractButton* pclNonVu = nullptr;
    QTimer clMinuteur;
    clMinuteur.setInterval(20);
    QObject::connect(&clMinuteur, &QTimer::timeout, [&]() {
        QMessageBox* pcl = pclBoiteOuverte();
        if (!pcl || !pcl->defaultButton()) return;
        sTexteVu = pcl->text();
        pclDefautVu = pcl->defaultButton();
        pclNonVu = pcl->button(QMessageBox::No);
        clMinuteur.stop();
        pcl->defaultButton()->click();
    });
    clMinuteur.start();
    EXPECT_FALSE(m_clModule.OuiNon(0, L"Continuer ?"));
    EXPECT_EQ(sTexteVu, QStringLiteral("Continuer ?"));
    EXPECT_NE(pclNonVu, nullptr);
    EXPECT_EQ(pclDefautVu, pclNonVu);
    CComposanteOBJ::s_SetMessageBox(kvboitesessai::nBoiteEnregistree);
}

// A project that customises its boxes: the box is its window
// "KORVANMESSAGEBOX", opened through the machine with the title, the
// message, the kind and the default-button number; the window's return
// value is the answer. When the window cannot run, the system box shows.
TEST_F(BoitesMessage, ProjectWindowShowsTheBox) {
    kvhost::SetPasserellesExe(true);
    kvhost::VMProjetHote() = {};
    kvhost::VMProjetHote().sNom = L"Compta";
    kvhost::VMProjetHote().bMsgBox = 1;
    gpclExe->GivLibShop(kvhost::Boutique());
    std::vector<std::vector<std::wstring>> tabOuvertures;
    int nValeur = 6;
    m_vm.EnregistreFonction(1, 1, [&](const std::vector<std::wstring>& a, CAny* p) {
        tabOuvertures.push_back(a);
        if (nValeur < 0) return 0;
        const int32_t n = nValeur;
        p->__SetType(ANYTYPE_KLI4);
        p->SetValue(&n);
        return 1;
    });
    struct SCas {
        int (*pfn)(CComposanteOBJ&);
        int nValeur;
        int nResultat;
        std::vector<std::wstring> tabAppel;       // the call's parameters
        std::vector<std::wstring> tabParametres;  // the window's
    };
    const SCas aCas[] = {
        // kind 2 (yes/no) with the second button, 3 (three buttons) with the
        // third, 5 (OK/Cancel) with the first.
        {[](CComposanteOBJ& c) { return c.OuiNon(0, L"m"); }, 6, 1, {L"0", L"m"},
         {L"KORVANMESSAGEBOX", L"Compta", L"m", L"2", L"2"}},
        {[](CComposanteOBJ& c) { return c.Confirmer(2, L"m"); }, 7, 0, {L"2", L"m"},
         {L"KORVANMESSAGEBOX", L"Compta", L"m", L"3", L"3"}},
        {[](CComposanteOBJ& c) { return c.OKAnnuler(L"m"); }, 1, 1, {L"m", L"ligne 2"},
         {L"KORVANMESSAGEBOX", L"Compta", L"m\r\nligne 2", L"5", L"1"}},
    };
    for (const SCas& c : aCas) {
        tabOuvertures.clear();
        nValeur = c.nValeur;
        Parametres(c.tabAppel);
        EXPECT_EQ(c.pfn(m_clModule), c.nResultat);
        ASSERT_EQ(tabOuvertures.size(), 1u);
        EXPECT_EQ(tabOuvertures[0], c.tabParametres);
    }
    EXPECT_TRUE(Boites().empty());
    // The window fails: the system box answers.
    nValeur = -1;
    gnReponseBoite = 6;
    Parametres({L"m"});
    EXPECT_TRUE(m_clModule.OuiNon(L"m"));
    EXPECT_EQ(Boites().size(), 1u);
    EXPECT_EQ(Boites()[0].sTitre, L"Compta");
    kvhost::VMProjetHote() = {};
    kvhost::SetPasserellesExe(false);
}

// Dialogue(message, captions, default, cancel, icon) through the question
// window, which the test plays: it sees the question and answers a value.
TEST_F(BoitesMessage, DialogueButtonsDefaultsAndIcon) {
    struct SVu {
        std::wstring sNom;
        std::wstring sMessage;
        std::vector<int> tabValeur;
        std::vector<std::wstring> tabLibelle;
        int nDefaut = -9, nAnnulation = -9, nType = -9;
        bool bSaisie = true;
    } stVu;
    m_vm.EnregistreFonction(1, 1, [&](const std::vector<std::wstring>& a, CAny* p) {
        if (a.size() != 2) return 0;
        stVu.sNom = a[0];
        const kvhost::CHostObjetAny* pcl = pclDialogueOuvert(m_vm);
        if (!pcl) return 0;
        stVu.sMessage = pcl->sTexte(L"message");
        LitBoutons(pcl, &stVu.tabLibelle, &stVu.tabValeur);
        stVu.nDefaut = nEntierMembre(pcl, L"boutonParDefaut") - 1;
        stVu.nAnnulation = nEntierMembre(pcl, L"boutonAnnulation") - 1;
        stVu.nType = nEntierMembre(pcl, L"type");
        stVu.bSaisie = pcl->pclMembre(L"saisie") != nullptr;
        const int32_t n = 1;
        p->__SetType(ANYTYPE_KLI4);
        p->SetValue(&n);
        return 1;
    });
    Parametres({L"m"});
    EXPECT_EQ(m_clModule.Dialogue(L"m", STTabAny{nullptr, 0}, 1, -1, L"@3"), 1);
    EXPECT_EQ(stVu.sNom, L"KORVANDIALOGBOX");
    EXPECT_EQ(stVu.sMessage, L"m");
    EXPECT_EQ(stVu.tabValeur, (std::vector<int>{1, 0}));  // OK and Cancel
    ASSERT_EQ(stVu.tabLibelle.size(), 2u);
    EXPECT_EQ(stVu.tabLibelle[0], L"OK");
    EXPECT_FALSE(stVu.tabLibelle[1].empty());
    EXPECT_EQ(stVu.nDefaut, 0);
    EXPECT_EQ(stVu.nAnnulation, 1);
    EXPECT_EQ(stVu.nType, 64);  // information
    EXPECT_FALSE(stVu.bSaisie);

    CAny aLibelle[3];
    aLibelle[0].SetPSTRX(L"Un");
    aLibelle[1].SetPSTRX(L"Deux");
    aLibelle[2].SetPSTRX(L"Trois");
    struct SCas {
        int nDefaut, nAnnulation;
        const wchar_t* pszIcone;
        int nDefautVu, nAnnulationVu, nTypeVu;
    };
    const SCas aCas[] = {
        {5, -1, L"@2", 2, 2, 48},   // bounded to the count; a negative cancel is the last
        {0, 1, L"@1", 0, 0, 32},    // below 1 is the first
        {2, 9, L"image.png", 1, 2, 0},  // an image: kind 0, no icon
    };
    for (const SCas& c : aCas) {
        EXPECT_EQ(m_clModule.Dialogue(L"m", STTabAny{aLibelle, 3}, c.nDefaut, c.nAnnulation, c.pszIcone), 1);
        EXPECT_EQ(stVu.tabValeur, (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(stVu.tabLibelle, (std::vector<std::wstring>{L"Un", L"Deux", L"Trois"}));
        EXPECT_EQ(stVu.nDefaut, c.nDefautVu);
        EXPECT_EQ(stVu.nAnnulation, c.nAnnulationVu);
        EXPECT_EQ(stVu.nType, c.nTypeVu);
    }

    // The captions as a language array.
    IKLTableau* piTableau = kvhost::piCreeTableauKL(0);
    CXErrorModule clErreur;
    ASSERT_TRUE(piTableau->bAlloueElements(ANYTYPE_KLPSTRW, 2, &m_vm, &clErreur));
    ASSERT_TRUE(piTableau->bSetElement(0, &aLibelle[0], &clErreur));
    ASSERT_TRUE(piTableau->bSetElement(1, &aLibelle[1], &clErreur));
    EXPECT_EQ(m_clModule.Dialogue(L"m", piTableau, 2, -1, L"@1"), 1);
    EXPECT_EQ(stVu.tabValeur, (std::vector<int>{1, 2}));
    EXPECT_EQ(stVu.nDefaut, 1);
    EXPECT_EQ(stVu.nAnnulation, 1);
    piTableau->dwRelease();

    // The message is built by the machine's string building with the
    // parameters from position 6.
    Parametres({L"Bonjour %1", L"", L"1", L"-1", L"@3", L"Marie"});
    m_clModule.Dialogue(L"Bonjour %1", STTabAny{nullptr, 0}, 1, -1, L"@3");
    EXPECT_EQ(stVu.sMessage, L"Bonjour Marie");

    // The test player is asked first, with -1 for a question.
    InstallePlayer();
    m_clPlayer.AjouteReponse(2);
    Parametres({L"m"});
    EXPECT_EQ(m_clModule.Dialogue(L"m", STTabAny{nullptr, 0}, 1, -1, L"@3"), 2);
    EXPECT_EQ(m_clPlayer.Notices(), std::vector<std::string>{"messagebox -1 vm null"});
}

// Saisie: the question window gets the variable's value and leaves the
// value typed in, which goes to the variable once the window has closed.
TEST_F(BoitesMessage, SaisieFillsItsVariable) {
    std::wstring sValeurVue;
    std::vector<int> tabValeur;
    m_vm.EnregistreFonction(1, 1, [&](const std::vector<std::wstring>& a, CAny* p) {
        if (a.size() != 2) return 0;
        const kvhost::CHostObjetAny* pcl = pclDialogueOuvert(m_vm);
        kvhost::CHostObjetAny* pclSaisie = pcl ? pcl->pclObjet(L"saisie") : nullptr;
        if (!pclSaisie) return 0;
        sValeurVue = pclSaisie->sTexte(L"valeur");
        std::vector<std::wstring> tabLibelle;
        LitBoutons(pcl, &tabLibelle, &tabValeur);
        // The window leaves the value typed in the input's value member.
        CAny clTape;
        clTape.SetPSTRX(L"Bob");
        CXErrorModule clErreur;
        pclSaisie->pclMembre(L"valeur")->vbSetValeur(&clTape, &clErreur);
        const int32_t n = 1;
        p->__SetType(ANYTYPE_KLI4);
        p->SetValue(&n);
        return 1;
    });
    CAny clInitial;
    clInitial.SetPSTRX(L"Alice");
    kvhost::CHostVariableKL clVariable(1, clInitial);
    Parametres({L"Nom ?"});
    EXPECT_EQ(m_clModule.Saisie(CXYString<wchar_t>(L"Nom ?"), &clVariable), 1);
    EXPECT_EQ(sValeurVue, L"Alice");
    EXPECT_EQ(tabValeur, (std::vector<int>{1, 0}));  // OK and Cancel
    CXYString<wchar_t> sFinal;
    clVariable.clGetValeur().__nFillString(sFinal, nullptr);
    EXPECT_STREQ(sFinal.pszGet(), L"Bob");
    EXPECT_EQ(clVariable.nGetNbAffectations(), 1);

    // The test player is asked with -2 for a question with an input.
    InstallePlayer();
    m_clPlayer.AjouteReponse(0);
    EXPECT_EQ(m_clModule.Saisie(CXYString<wchar_t>(L"Nom ?"), &clVariable), 0);
    EXPECT_EQ(m_clPlayer.Notices(), std::vector<std::string>{"messagebox -2 vm null"});
    gpclExe->SetTestFactory(nullptr);

    // Variables an input cannot edit: not a simple one, or without a type.
    kvhost::CHostVariableKL clTableau(2, clInitial);
    kvhost::CHostVariableKL clSansType(1, CAny());
    for (IKLVariable* pi : {static_cast<IKLVariable*>(&clTableau), static_cast<IKLVariable*>(&clSansType),
                            static_cast<IKLVariable*>(nullptr)}) {
        EXPECT_EQ(m_clModule.Saisie(CXYString<wchar_t>(L"Nom ?"), pi), 0);
        EXPECT_EQ(nErreurModule(true), 10204u);
    }
    EXPECT_EQ(clTableau.nGetNbAffectations(), 0);
}

// A language array as the machine hands it in a value: an object (108)
// whose array is the stand-in's.
class CObjetTableauEssai final : public IObjetBase {
public:
    explicit CObjetTableauEssai(IKLTableau* pi) : m_pi(pi) {}
    int vAddRef() override { return ++m_nRef; }
    int vRelease() override {
        const int n = --m_nRef;
        if (n == 0) delete this;
        return n;
    }
    IKLTableau* vpiGetIKLTableau() override { return m_pi; }

private:
    ~CObjetTableauEssai() { m_pi->dwRelease(); }
    std::atomic<int> m_nRef{1};
    IKLTableau* m_pi;
};

kvhost::PFNHostArgument ArgTexte(std::wstring s) {
    return [s](CAny* p) {
        p->SetPSTRX(s.c_str());
        return 1;
    };
}
kvhost::PFNHostArgument ArgEntier(int32_t n) {
    return [n](CAny* p) {
        p->__SetType(ANYTYPE_KLI4);
        p->SetValue(&n);
        return 1;
    };
}

// Saisie(message, variable, captions, default, cancel, icon): the captions
// of an array in third place become the buttons, with the default, cancel
// and icon that follow (1, the last and "@1" when left out) and the
// message's parameters from position 7; an empty array gives OK and Cancel;
// a third argument that is no array is the message's first parameter.
TEST_F(BoitesMessage, SaisieWithCaptionsInAnArray) {
    struct SVu {
        std::wstring sMessage;
        std::vector<std::wstring> tabLibelle;
        int nDefaut = -9, nAnnulation = -9, nType = -9;
    } stVu;
    m_vm.EnregistreFonction(1, 1, [&](const std::vector<std::wstring>& a, CAny* p) {
        if (a.size() != 2) return 0;
        const kvhost::CHostObjetAny* pcl = pclDialogueOuvert(m_vm);
        if (!pcl) return 0;
        stVu.sMessage = pcl->sTexte(L"message");
        std::vector<int> tabValeur;
        LitBoutons(pcl, &stVu.tabLibelle, &tabValeur);
        stVu.nDefaut = nEntierMembre(pcl, L"boutonParDefaut") - 1;
        stVu.nAnnulation = nEntierMembre(pcl, L"boutonAnnulation") - 1;
        stVu.nType = nEntierMembre(pcl, L"type");
        const int32_t n = 2;
        p->__SetType(ANYTYPE_KLI4);
        p->SetValue(&n);
        return 1;
    });
    CXErrorModule clErreur;
    IKLTableau* piTrois = kvhost::piCreeTableauKL(0);
    ASSERT_TRUE(piTrois->bAlloueElements(ANYTYPE_KLPSTRW, 0, &m_vm, &clErreur));
    for (const wchar_t* psz : {L"Oui", L"Non", L"Peut-être"}) {
        CAny cl;
        cl.SetPSTRX(psz);
        ASSERT_TRUE(piTrois->bSetElement(piTrois->nGetNbElements(), &cl, &clErreur));
    }
    IKLTableau* piVide = kvhost::piCreeTableauKL(0);
    auto* pclTrois = new CObjetTableauEssai(piTrois);
    auto* pclVide = new CObjetTableauEssai(piVide);
    auto fArgTableau = [](IObjetBase* pi) -> kvhost::PFNHostArgument {
        return [pi](CAny* p) {
            p->__SetType(ANYTYPE_KLOBJET);
            p->SetValue(pi);
            return 1;
        };
    };
    CAny clInitial;
    clInitial.SetPSTRX(L"Alice");
    kvhost::CHostVariableKL clVariable(1, clInitial);
    const std::vector<std::wstring> tabOuiNon{L"Oui", L"Non", L"Peut-être"};
    struct SCas {
        const char* pszNom;
        std::vector<kvhost::PFNHostArgument> tabArgument;
        std::vector<int> tabAbsent;
        const wchar_t* pszTexte;    // the message argument
        const wchar_t* pszMessage;  // the message the window shows
        size_t nBoutons;
        int nDefaut, nAnnulation, nType;  // nType: the icon flag
    };
    const SCas aCas[] = {
        {"captions, default, icon and a parameter",
         {ArgTexte(L"Bonjour %1"), ArgTexte(L""), fArgTableau(pclTrois), ArgEntier(2), ArgEntier(-1), ArgTexte(L"@2"),
          ArgTexte(L"Marie")},
         {}, L"Bonjour %1", L"Bonjour Marie", 3, 1, 2, 48},
        {"default and cancel left out", {ArgTexte(L"m"), ArgTexte(L""), fArgTableau(pclTrois)}, {}, L"m", L"m", 3, 0,
         2, 32},
        {"default counted absent", {ArgTexte(L"m"), ArgTexte(L""), fArgTableau(pclTrois), ArgEntier(3), ArgEntier(1)},
         {4}, L"m", L"m", 3, 0, 0, 32},
        {"empty array", {ArgTexte(L"m"), ArgTexte(L""), fArgTableau(pclVide), ArgEntier(2)}, {}, L"m", L"m", 2, 0, 1,
         32},
        {"no array: a parameter", {ArgTexte(L"Nom %1"), ArgTexte(L""), ArgTexte(L"x")}, {}, L"Nom %1", L"Nom x", 2, 0,
         1, 32},
    };
    for (const SCas& c : aCas) {
        SCOPED_TRACE(c.pszNom);
        m_vm.SetArguments(kMOT_APPEL, c.tabArgument);
        m_vm.SetArgumentsAbsents(kMOT_APPEL, c.tabAbsent);
        stVu = SVu{};
        EXPECT_EQ(m_clModule.Saisie(CXYString<wchar_t>(c.pszTexte), &clVariable), 2);
        EXPECT_EQ(nErreurModule(true), 0u);
        EXPECT_EQ(stVu.sMessage, c.pszMessage);
        ASSERT_EQ(stVu.tabLibelle.size(), c.nBoutons);
        if (c.nBoutons == 3)
            EXPECT_EQ(stVu.tabLibelle, tabOuiNon);
        else
            EXPECT_EQ(stVu.tabLibelle[0], L"OK");
        EXPECT_EQ(stVu.nDefaut, c.nDefaut);
        EXPECT_EQ(stVu.nAnnulation, c.nAnnulation);
        EXPECT_EQ(stVu.nType, c.nType);
    }
    m_vm.SetArgumentsAbsents(kMOT_APPEL, {});
    // A caption that cannot be read as text: 10009 for the array's place.
    CAny clSansTexte;
    clSansTexte.__SetType(ANYTYPE_KLOBJET);
    ASSERT_TRUE(piVide->bSetElement(0, &clSansTexte, &clErreur));
    m_vm.SetArguments(kMOT_APPEL, {ArgTexte(L"m"), ArgTexte(L""), fArgTableau(pclVide)});
    stVu = SVu{};
    EXPECT_EQ(m_clModule.Saisie(CXYString<wchar_t>(L"m"), &clVariable), 0);
    EXPECT_EQ(nErreurModule(true), 10009u);
    EXPECT_TRUE(stVu.sMessage.empty());
    m_vm.SetArguments(kMOT_APPEL, {});
    pclTrois->vRelease();
    pclVide->vRelease();
}

// What the box saw of its owner and of the application.
struct STAutourBoite {
    CFenPrincipale* pclFen = nullptr;
    bool bVerrou = true;
    CObjetAPCodeOBJ* pclFocusApres = nullptr;
    bool bIdle = false;
};
STAutourBoite gstAutour;

int nBoiteAutour(const wchar_t*, unsigned, QWidget*, void*, void*, const wchar_t*) {
    gstAutour.bVerrou = gstAutour.pclFen->bGetLockWindowUpdate();
    gstAutour.pclFocusApres = gpclExe->m_pclSauveAutourMessageBox;
    gstAutour.bIdle = CTelemetrieObj::spclGetEnCours() && CTelemetrieObj::spclGetEnCours()->_bEnModeIDLE();
    return 1;
}

// While a box is up its owner is not locked, the control that takes the
// focus after a box is set aside and the measurement under way is idle;
// afterwards the control is given back and the measurement runs again.
TEST_F(BoitesMessage, AroundTheBoxLocksFocusAndIdleTime) {
    CFenPrincipale* pclFen = ChargeEtOuvre(L"FEN_Essai", nullptr, 0);
    ASSERT_NE(pclFen, nullptr);
    pclFen->SetLockWindowUpdateFen(1, 0);
    ASSERT_TRUE(pclFen->bGetLockWindowUpdate());
    gpclExe->m_pclSauveAutourMessageBox = pclFen;
    CTelemetrieObj clMesure;
    clMesure.DebutTrt(pclFen, 18);
    ASSERT_EQ(CTelemetrieObj::spclGetEnCours(), &clMesure);
    gstAutour = STAutourBoite{};
    gstAutour.pclFen = pclFen;
    CComposanteOBJ::s_SetMessageBox(nBoiteAutour);
    EXPECT_EQ(m_clModule._nCommunMessageBox(L"m", 0x40, nullptr, pclFen, nullptr, nullptr), 1);
    CComposanteOBJ::s_SetMessageBox(kvboitesessai::nBoiteEnregistree);
    EXPECT_FALSE(gstAutour.bVerrou);
    EXPECT_EQ(gstAutour.pclFocusApres, nullptr);
    EXPECT_TRUE(gstAutour.bIdle);
    EXPECT_EQ(gpclExe->m_pclSauveAutourMessageBox, pclFen);
    EXPECT_FALSE(clMesure._bEnModeIDLE());
    clMesure.RAZ();
    gpclExe->m_pclSauveAutourMessageBox = nullptr;
    pclFen->Ferme(&m_clModule);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    pclFen->nRelease();
}

// DelaiAvantFermeture(window, control, delay) on an open window: the control
// and the delay in milliseconds stored on the window, which is marked as
// closing automatically; the previous delay answered in hundredths; 10001
// and 0 for a window that is not open.
TEST_F(BoitesMessage, ClosingDelayOfAnOpenWindow) {
    CFenPrincipale* pclFen = ChargeEtOuvre(L"FEN_Essai", nullptr, 0);
    ASSERT_NE(pclFen, nullptr);
    auto* pclBouton = new kvchampessai::CChampEssai(4);
    pclBouton->SetName(L"BTN_OK");
    EXPECT_EQ(m_clModule.DelaisAvantFermeture(CXYString<wchar_t>(L"FEN_Essai"), pclBouton, 300), 0);
    EXPECT_EQ(nErreurModule(true), 0u);
    EXPECT_EQ(pclFen->nGetDelaisFermetureAuto(), 3000);
    EXPECT_EQ(std::wstring(pclFen->pszGetBoutonFermetureAuto()), L"BTN_OK");
    EXPECT_TRUE(pclFen->bFermetureAutoArmee());
    EXPECT_TRUE(pclFen->bFermetureAutoEnCours());  // the countdown runs
    EXPECT_EQ(m_clModule.DelaisAvantFermeture(CXYString<wchar_t>(L"FEN_Essai"), nullptr, 50), 300);
    EXPECT_EQ(pclFen->nGetDelaisFermetureAuto(), 500);
    EXPECT_EQ(std::wstring(pclFen->pszGetBoutonFermetureAuto()), L"");
    EXPECT_EQ(m_clModule.DelaisAvantFermeture(CXYString<wchar_t>(L"FEN_Absente"), pclBouton, 50), 0);
    EXPECT_EQ(nErreurModule(true), 10001u);
    pclBouton->nRelease();
    pclFen->Ferme(&m_clModule);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    pclFen->nRelease();
}

// A question window that cannot be opened: -1, nothing shown elsewhere.
TEST_F(BoitesMessage, QuestionWithoutWindowAnswersMinusOne) {
    Parametres({L"m"});
    EXPECT_EQ(m_clModule.Dialogue(L"m", STTabAny{nullptr, 0}, 1, -1, L"@3"), -1);
    EXPECT_TRUE(Boites().empty());
}

// The asynchronous boxes: shown by the system box without waiting, the
// procedure called with the answer mapped by the button set.
TEST_F(BoitesMessage, AsynchronousBoxCallsItsProcedure) {
    std::vector<std::vector<kvhost::CHostParametre>> tabAppels;
    m_vm.EnregistreProcedure(L"Reponse", [&](const std::vector<kvhost::CHostParametre>& t, CAny*) {
        tabAppels.push_back(t);
        return 1;
    });
    CXErrorModule clErreur;
    IAppelMethode* piProcedure = m_vm.piTrouveProcedure(L"Reponse", nullptr, &clErreur);
    ASSERT_NE(piProcedure, nullptr);

    struct SCas {
        const char* pszNom;
        void (*pfn)(CComposanteOBJ&, IAppelMethode*);
        QMessageBox::StandardButton eClic;
        kvhost::CHostParametre::EGenre eGenre;
        int64_t nValeur;  // the integer, or the value's type word
        int nParametres;
    };
    const SCas aCas[] = {
        {"Confirmer no", [](CComposanteOBJ& c, IAppelMethode* p) { c.ConfirmerAsynchrone(L"m", p); }, QMessageBox::No,
         kvhost::CHostParametre::ENTIER, 0, 1},
        {"Confirmer cancel", [](CComposanteOBJ& c, IAppelMethode* p) { c.ConfirmerAsynchrone(2, L"m", p); },
         QMessageBox::Cancel, kvhost::CHostParametre::ENTIER, 2, 1},
        {"OuiNon yes", [](CComposanteOBJ& c, IAppelMethode* p) { c.OuiNonAsynchrone(L"m", p); }, QMessageBox::Yes,
         kvhost::CHostParametre::ANY, ANYTYPE_KLBOOL, 1},
        {"Info", [](CComposanteOBJ& c, IAppelMethode* p) { c.InfoAsynchrone(L"m", p); }, QMessageBox::Ok,
         kvhost::CHostParametre::ENTIER, 0, 0},
    };
    for (const SCas& c : aCas) {
        SCOPED_TRACE(c.pszNom);
        tabAppels.clear();
        c.pfn(m_clModule, piProcedure);
        // Returned at once: the box is open and the procedure not called yet.
        EXPECT_TRUE(tabAppels.empty());
        ASSERT_TRUE(bAttend([] { return pclBoiteOuverte() != nullptr; }));
        QMessageBox* pcl = pclBoiteOuverte();
        ASSERT_NE(pcl->button(c.eClic), nullptr);
        pcl->button(c.eClic)->click();
        ASSERT_TRUE(bAttend([&] { return !tabAppels.empty(); }));
        ASSERT_EQ(tabAppels.size(), 1u);
        ASSERT_EQ(static_cast<int>(tabAppels[0].size()), c.nParametres);
        if (c.nParametres) {
            EXPECT_EQ(tabAppels[0][0].eGenre, c.eGenre);
            EXPECT_EQ(tabAppels[0][0].nEntier & 0xFF, c.nValeur);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The test player answers at once, with nothing shown.
    InstallePlayer();
    m_clPlayer.AjouteReponse(6);
    tabAppels.clear();
    m_clModule.ConfirmerAsynchrone(L"m", piProcedure);
    ASSERT_EQ(tabAppels.size(), 1u);
    EXPECT_EQ(tabAppels[0][0].nEntier, 1);
    EXPECT_EQ(pclBoiteOuverte(), nullptr);

    // A question cannot be asked without waiting: a clear error, no call.
    gpclExe->SetTestFactory(nullptr);
    tabAppels.clear();
    CDescriptionQuestionExec clQuestion;
    clQuestion.m_sMessage.Set(L"?");
    m_clModule.DialogueAsynchrone(&clQuestion, piProcedure);
    EXPECT_EQ(nErreurModule(true), 10188u);
    EXPECT_TRUE(tabAppels.empty());
    EXPECT_EQ(pclBoiteOuverte(), nullptr);
    piProcedure->nRelease();
}

// The project's own windows, served by the machine as fixture windows: the
// test's opening function opens the window the box names, gives it the
// box's title, and answers for it once it is closed.
class BoitesFenetres : public CBoitesEssai {
protected:
    void SetUp() override {
        CBoitesEssai::SetUp();
        std::string sErreur;
        ASSERT_TRUE(kvhost::bChargeElementsCompiles(KV_FONCTIONS_BOITES, sErreur)) << sErreur;
        kvhost::SetPasserellesExe(true);
        kvhost::VMProjetHote() = {};
        kvhost::VMProjetHote().bMsgBox = 1;
        gpclExe->GivLibShop(kvhost::Boutique());
        // The project's question window of the newer kind: its declaration
        // code takes the question.
        ASSERT_TRUE(m_vm.EnregistreCode(L"KORVANDIALOGBOX", 0, [](kvhost::CHostExecutionCode&) { return 1; }));
        m_vm.EnregistreFonction(1, 1, [this](const std::vector<std::wstring>& a, CAny* p) {
            if (a.empty()) return 0;
            CFenPrincipale* pcl = ChargeEtOuvre(a[0].c_str(), nullptr, 0);
            if (!pcl) return 0;
            m_tabVus.push_back({a[0], pcl->pszGetTitre(), a.size()});
            if (a.size() > 1) pcl->SetTitre(a[1].c_str());
            m_sTitreDonne = pcl->pszGetTitre();
            pcl->Ferme(&m_clModule);
            pcl->nRelease();
            const int32_t n = m_nReponse;
            p->__SetType(ANYTYPE_KLI4);
            p->SetValue(&n);
            return 1;
        });
    }
    void TearDown() override {
        kvhost::VMProjetHote() = {};
        kvhost::SetPasserellesExe(false);
        CBoitesEssai::TearDown();
    }
    struct SVu {
        std::wstring sNom;
        std::wstring sTitreFixture;
        size_t nParametres;
    };
    std::vector<SVu> m_tabVus;
    std::wstring m_sTitreDonne;
    int m_nReponse = 6;
};

TEST_F(BoitesFenetres, BoxAndQuestionOpenTheProjectsWindows) {
    Parametres({L"m"});
    m_clModule.rsGetTitreMessageBox().Set(L"Attention");
    EXPECT_TRUE(m_clModule.OuiNon(L"m"));
    ASSERT_EQ(m_tabVus.size(), 1u);
    EXPECT_EQ(m_tabVus[0].sNom, L"KORVANMESSAGEBOX");
    EXPECT_EQ(m_tabVus[0].sTitreFixture, L"Message");
    EXPECT_EQ(m_tabVus[0].nParametres, 5u);
    EXPECT_EQ(m_sTitreDonne, L"Attention");

    m_nReponse = 2;
    EXPECT_EQ(m_clModule.Dialogue(L"m", STTabAny{nullptr, 0}, 1, -1, L"@3"), 2);
    ASSERT_EQ(m_tabVus.size(), 2u);
    EXPECT_EQ(m_tabVus[1].sNom, L"KORVANDIALOGBOX");
    EXPECT_EQ(m_tabVus[1].sTitreFixture, L"Question");
    EXPECT_EQ(m_tabVus[1].nParametres, 2u);
    EXPECT_TRUE(Boites().empty());
}

}  // namespace
