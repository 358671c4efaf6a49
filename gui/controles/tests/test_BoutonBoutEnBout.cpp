// Buttons end to end: the fixture window FEN_Boutons (fenetres_boutons.yaml)
// read from its compiled record, opened offscreen, its buttons driven by
// Qt's events: a mouse click runs the click code once, a release outside
// the button runs nothing, Enter reaches the validation button, Escape the
// cancel button, and Alt with the access letter its button; a validation
// button whose window refuses the mandatory input runs nothing.
#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <cwchar>
#include <map>
#include <vector>
#include <string>

#include "gui/champ/ConteneurChamp.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/controles/Bouton.h"
#include "host/services/HostVM.h"

#define KV_FONCTIONS_OUVERTURES KV_FENETRES_BOUTONS_PATH
#include "gui/fonctions/tests/FonctionsEssai.h"

// The mandatory-input check of the window's edit controls (the edit control
// comes later): refused while gbSaisieRefusee is set.
namespace test_bouton_bout_en_bout {
bool gbSaisieRefusee = false;
}  // namespace test_bouton_bout_en_bout
bool FENP_bTestSaisieObligatoire(CChamp*) { return !test_bouton_bout_en_bout::gbSaisieRefusee; }

namespace test_bouton_bout_en_bout {

// The edit control of FEN_Saisie: its common part only.
class CSaisieEssai : public kvchampessai::CChampEssai {
public:
    CSaisieEssai() : CChampEssai(2) {}
    void _vDeserialize(CKVBuffer& b, const COptionsDeserializeObj& o) override { CChamp::_vDeserialize(b, o); }
};
// The factory while FEN_Saisie is read: the edit control above, the real
// button.
CChamp* pclCreeChampSaisie(int nId) {
    if (nId == 2) return new CSaisieEssai;
    void* p = nullptr;
    if (nId != 4 || CBouton::hResCreateInstance(&p) != 0) return nullptr;
    return dynamic_cast<CBouton*>(static_cast<CObjet*>(p));
}

class BoutonBoutEnBout : public kvfonctionsessai::CFonctionsEssai {
protected:
    void SetUp() override {
        CFonctionsEssai::SetUp();
        for (const wchar_t* psz : {L"Valider", L"Annuler", L"Lettre"}) {
            const std::wstring sNom = std::wstring(L"FEN_Boutons.BTN_") + psz;
            ASSERT_TRUE(m_vm.EnregistreCode(sNom, CBouton::EVE_CLIC, [this, psz](kvhost::CHostExecutionCode&) {
                ++m_clics[psz];
                return 1;
            }));
        }
        ASSERT_TRUE(m_vm.EnregistreCode(L"FEN_Saisie.BTN_Valider", CBouton::EVE_CLIC, [this](kvhost::CHostExecutionCode&) {
            ++m_clics[L"Saisie"];
            return 1;
        }));
        Ouvre(L"FEN_Boutons");
    }
    void Ouvre(const wchar_t* pszFenetre) {
        m_pclFen = ChargeEtOuvre(pszFenetre, nullptr, CFenPrincipale::eOuvreDefaut);
        ASSERT_NE(m_pclFen, nullptr);
        m_tabFenetres.push_back(m_pclFen);
        ASSERT_TRUE(m_pclFen->bVivant());
        m_pDialogue = m_pclFen->pGetFenetre();
        ASSERT_NE(m_pDialogue, nullptr);
        m_pDialogue->show();
        m_pDialogue->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_pDialogue));
    }
    void AvantSuppressions() override {
        for (CFenPrincipale* pcl : m_tabFenetres)
            if (pcl->bVivant()) pcl->Ferme(&m_clModule);
    }
    void ApresSuppressions() override {
        for (CFenPrincipale* pcl : m_tabFenetres) pcl->nRelease();
        m_vm.EffaceCodes();
        gbSaisieRefusee = false;
        CConteneurChamp::s_SetCrochetCreeChamp(nullptr);
    }
    QWidget* Bouton(const wchar_t* pszNom) {
        CChamp* pcl = m_pclFen->pclGetChampFromName(pszNom);
        EXPECT_NE(pcl, nullptr) << "no control";
        return pcl ? pcl->pGetWidget() : nullptr;
    }
    int nClics(const wchar_t* psz) { return m_clics[psz]; }
    // The events run until the button's first click (a shortcut may reach
    // it through the event loop), at most half a second.
    void AttendClic(const wchar_t* psz) {
        QElapsedTimer t;
        t.start();
        while (nClics(psz) == 0 && t.elapsed() < 500) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    int nTousLesClics() {
        int n = 0;
        for (const auto& [s, c] : m_clics) n += c;
        return n;
    }

    CFenPrincipale* m_pclFen = nullptr;
    std::vector<CFenPrincipale*> m_tabFenetres;  // one reference each
    QWidget* m_pDialogue = nullptr;
    std::map<std::wstring, int> m_clics;
};

TEST_F(BoutonBoutEnBout, ClicUneFoisEtRelacheAilleurs) {
    QWidget* p = Bouton(L"BTN_Lettre");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(qobject_cast<QAbstractButton*>(p)->text(), QString("&Lettre"));
    QTest::mouseClick(p, Qt::LeftButton, Qt::NoModifier, QPoint(50, 15));
    EXPECT_EQ(nClics(L"Lettre"), 1);
    EXPECT_EQ(nTousLesClics(), 1);
    // Pressed inside, released outside: nothing runs.
    QTest::mousePress(p, Qt::LeftButton, Qt::NoModifier, QPoint(50, 15));
    QTest::mouseRelease(p, Qt::LeftButton, Qt::NoModifier, QPoint(150, 15));
    EXPECT_EQ(nTousLesClics(), 1);
}

// Opened, each button is laid out for its size (its set-up's layout is
// left to its controller's initialisation): laying it out again changes
// nothing.
TEST_F(BoutonBoutEnBout, MisEnPlaceALOuverture) {
    for (const wchar_t* psz : {L"BTN_Valider", L"BTN_Annuler", L"BTN_Lettre"}) {
        SCOPED_TRACE(std::string(psz, psz + std::wcslen(psz)));
        auto* pclBouton = dynamic_cast<CBouton*>(m_pclFen->pclGetChampFromName(psz));
        ASSERT_NE(pclBouton, nullptr);
        const CRectangle rLib = pclBouton->rcGetCadreLibVue(), rImage = pclBouton->rcGetCadreImageLibVue();
        const tagRECT rc = pclBouton->clGetRectClient();
        EXPECT_GT(rLib.Width(), 0);
        EXPECT_GT(rLib.Height(), 0);
        EXPECT_LE(rLib.Width(), rc.right - rc.left);
        pclBouton->UpdateGeometry(0, 0);
        const CRectangle rLib2 = pclBouton->rcGetCadreLibVue(), rImage2 = pclBouton->rcGetCadreImageLibVue();
        EXPECT_TRUE(rLib2.left == rLib.left && rLib2.top == rLib.top && rLib2.right == rLib.right &&
                    rLib2.bottom == rLib.bottom);
        EXPECT_TRUE(rImage2.left == rImage.left && rImage2.top == rImage.top && rImage2.right == rImage.right &&
                    rImage2.bottom == rImage.bottom);
    }
}

// The keys the window hands to its buttons, from the window or from a
// focused button: Enter the validation button, Escape the cancel button,
// Alt+L the button whose caption carries the access letter.
TEST_F(BoutonBoutEnBout, EntreeEchapEtLettreDAppel) {
    QWidget* pLettre = Bouton(L"BTN_Lettre");
    ASSERT_NE(pLettre, nullptr);
    QTest::keyClick(m_pDialogue, Qt::Key_Return);
    EXPECT_EQ(nClics(L"Valider"), 1);
    QTest::keyClick(m_pDialogue, Qt::Key_Escape);
    EXPECT_EQ(nClics(L"Annuler"), 1);
    EXPECT_TRUE(m_pclFen->bVivant()) << "Escape clicks the cancel button, it does not hide the window";
    // From the focused plain button, Escape goes on to the window.
    pLettre->setFocus();
    QTest::keyClick(pLettre, Qt::Key_Escape);
    EXPECT_EQ(nClics(L"Annuler"), 2);
    m_pDialogue->setFocus();
    QTest::keyClick(m_pDialogue, Qt::Key_L, Qt::AltModifier);
    AttendClic(L"Lettre");
    EXPECT_EQ(nClics(L"Lettre"), 1);
    EXPECT_EQ(nTousLesClics(), 4);
}

// A caption given on screen with an access letter, to a button opened
// without one: Alt with that letter runs its button.
TEST_F(BoutonBoutEnBout, LettreDAppelDUnLibelleDonneEnsuite) {
    auto* pclBouton = dynamic_cast<CBouton*>(m_pclFen->pclGetChampFromName(L"BTN_Annuler"));
    ASSERT_NE(pclBouton, nullptr);
    auto* pBouton = qobject_cast<QAbstractButton*>(pclBouton->pGetWidget());
    ASSERT_NE(pBouton, nullptr);
    EXPECT_TRUE(pBouton->shortcut().isEmpty());
    pclBouton->SetLibelle(L"&Zut");
    EXPECT_EQ(pBouton->text(), QString("&Zut"));
    m_pDialogue->setFocus();
    QTest::keyClick(m_pDialogue, Qt::Key_Z, Qt::AltModifier);
    AttendClic(L"Annuler");
    EXPECT_EQ(nClics(L"Annuler"), 1);
    EXPECT_EQ(nTousLesClics(), 1);
}

// The validation button of a window whose edit control refuses its
// mandatory input: neither a click nor Enter runs its code; accepted, the
// click runs it.
TEST_F(BoutonBoutEnBout, ValidationRefuseeParLaSaisieObligatoire) {
    CConteneurChamp::s_SetCrochetCreeChamp(&pclCreeChampSaisie);
    Ouvre(L"FEN_Saisie");
    CConteneurChamp::s_SetCrochetCreeChamp(nullptr);
    ASSERT_NE(m_pclFen->pclGetChampFromName(L"SAI_Nom"), nullptr);
    QWidget* p = Bouton(L"BTN_Valider");
    ASSERT_NE(p, nullptr);
    gbSaisieRefusee = true;
    QTest::mouseClick(p, Qt::LeftButton, Qt::NoModifier, QPoint(50, 15));
    QTest::keyClick(m_pDialogue, Qt::Key_Return);
    EXPECT_EQ(nClics(L"Saisie"), 0);
    gbSaisieRefusee = false;
    QTest::mouseClick(p, Qt::LeftButton, Qt::NoModifier, QPoint(50, 15));
    EXPECT_EQ(nClics(L"Saisie"), 1);
}

}  // namespace test_bouton_bout_en_bout
