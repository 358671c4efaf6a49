// The edit control's typing in an open window (offscreen): keys sent with
// QTest to the editor widget go through the controller, the key and
// character steps and the native editor; the modification codes of the
// control and of its window are counted in the host machine's call log.
// Key records without a native event reach the steps directly where Qt's
// own key table gives no such key (Ctrl+A, keypad plus).
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDate>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTextEdit>
#include <cstdio>
#include <string>

#include "base/masks/Masque.h"
#include "base/masks/MasqueDateHeure.h"
#include "base/masks/MasqueNumerique.h"
#include "gui/fenetre/InfoEvenement.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/saisie/VueChampSaisie_QT.h"
#include "gui/saisie/tests/SaisieOuverteEssai.h"
#include "gui/valeurs/tests/ValeursEssai.h"
#include "host/testsupport/ServicesModuleTest.h"

namespace test_champ_saisie_clavier {

const auto* gpServices = ::testing::AddGlobalTestEnvironment(new kvhost::CServicesModuleTest(true));

const wchar_t* pszErreurNum(eCHAINEERREUR e) { return static_cast<int>(e) == 3 ? L"" : L"#####"; }

class SaisieClavier : public kvsaisieessai::CSaisieOuverteEssai {
protected:
    enum EType { TEXTE, MULTILIGNE, NUMERIQUE, DATE };

    void SetUp() override {
        CSaisieOuverteEssai::SetUp();
        m_vm.EnregistreCodeIdentite(0x100, CSaisie::EVE_MODIFICATION, [](kvhost::CHostExecutionCode&) { return 1; });
    }
    // An edit of that kind in the window, its widget made, its
    // modification code declared.
    CSaisie* Ajoute(EType e) {
        auto* pcl = new CSaisie;
        if (e == NUMERIQUE) {
            pcl->SetTypeSaisieDirect(TYPESAISIE_NUMERIQUE);
            pcl->vSetklType(ANYTYPE_KLI4);
            pcl->vSetMasque(CMasque::pclGetNewMasqueNumerique(L"999999", pszErreurNum));
        } else if (e == DATE) {
            pcl->SetTypeSaisieDirect(TYPESAISIE_DATE);
            pcl->vSetMasque(CMasque::pclGetNewMasqueDate(L"JJ/MM/AAAA", nullptr));
        }
        pcl->vInitParametreMasque();
        Place(pcl, 200, 40, e == MULTILIGNE);
        m_vm.EnregistreCodeIdentite(pcl->qwGetID(), CSaisie::EVE_MODIFICATION,
                                    [](kvhost::CHostExecutionCode&) { return 1; });
        return pcl;
    }
    static QLineEdit* Ligne(CSaisie* pcl) { return pcl->pclGetVueSaisie()->pclGetLineEdit(); }
    // The text typed, one key click per character.
    static void Tape(CSaisie* pcl, const char* psz) {
        for (; *psz; ++psz) QTest::keyClick(Editeur(pcl), *psz);
    }
    // Runs of an object's modification code in the call log.
    int nCodesModif(uint64_t nId) const {
        char sz[64];
        std::snprintf(sz, sizeof sz, "bExecuteCode(%#llx, 17,", static_cast<unsigned long long>(nId));
        int n = 0;
        for (const std::string& s : m_vm.Journal())
            if (s.find(sz) != std::string::npos) ++n;
        return n;
    }
    int nCodesChamp(CSaisie* pcl) const { return nCodesModif(pcl->qwGetID()); }
    int nAvisFenetre() const { return nCodesModif(0x100); }
    // A key record of the edit without a native event.
    static CInfoEveClavierSaisie Touche(CSaisie* pcl, int nCode, int nModifieur = 0, int nCombines = 0) {
        CInfoEveClavier cl;
        cl.m_pclSource = Editeur(pcl);
        cl.m_nCharCode = nCode;
        cl.m_bVirtualKey = 1;
        cl.m_nModifieur = nModifieur;
        cl.m_nModifieursCombines = nCombines;
        return CInfoEveClavierSaisie(Editeur(pcl), cl);
    }
    static void Selection(CSaisie* pcl, unsigned* pnDebut, unsigned* pnFin) { pcl->GetSelection(pnDebut, pnFin); }
};

// Typing notifies once per change: the control's modification code and
// the window's notice (kind 1) each run. A change by the program runs no
// code and the window's notice of kind 0 runs no window code either; in
// edit mode nothing is notified at all.
TEST_F(SaisieClavier, ModificationsNotifieesAuChampEtALaFenetre) {
    CSaisie* pcl = Ajoute(TEXTE);
    m_vm.EffaceJournal();
    Tape(pcl, "ab");
    EXPECT_EQ(Texte(pcl), L"ab");
    EXPECT_EQ(nCodesChamp(pcl), 2);
    EXPECT_EQ(nAvisFenetre(), 2);
    EXPECT_TRUE(pcl->bGetEnModification());
    EXPECT_TRUE(pcl->bGetPremiereModifVue());
    EXPECT_EQ(pcl->sGetSauveSaisie(), L"ab");

    m_vm.EffaceJournal();
    pcl->onModification(0, nullptr, nullptr, nullptr, -1);
    EXPECT_EQ(nCodesChamp(pcl), 0);
    EXPECT_EQ(nAvisFenetre(), 0);
    EXPECT_FALSE(pcl->bGetEnModification());

    m_pclFen->SetModeEdition(true);
    Tape(pcl, "c");
    m_pclFen->SetModeEdition(false);
    EXPECT_EQ(nCodesChamp(pcl), 0);
    EXPECT_EQ(nAvisFenetre(), 0);
    EXPECT_EQ(pcl->sGetSauveSaisie(), L"ab") << "nothing saved in edit mode";

    // Typing "a" over a selected "a" is a change although the text stays.
    Ligne(pcl)->setText("a");
    Ligne(pcl)->selectAll();
    m_vm.EffaceJournal();
    Tape(pcl, "a");
    EXPECT_EQ(Texte(pcl), L"a");
    EXPECT_EQ(nCodesChamp(pcl), 1);
    EXPECT_TRUE(pcl->bGetEnModification());

    // The program writes the value: no code, and the control is no longer
    // in a user's modification.
    m_vm.EffaceJournal();
    pcl->xSet_PropValeur(kvvaleursessai::Texte(L"xy"), nullptr);
    EXPECT_EQ(Texte(pcl), L"xy");
    EXPECT_EQ(nCodesChamp(pcl), 0);
    EXPECT_EQ(nAvisFenetre(), 0);
    EXPECT_FALSE(pcl->bGetEnModification());
}

// A character the mask refuses changes nothing and notifies nothing; a
// paste that makes the text invalid for the mask is undone (text and
// selection of the last accepted state).
TEST_F(SaisieClavier, MasqueRefuseCaractereEtCollage) {
    CSaisie* pcl = Ajoute(NUMERIQUE);
    Tape(pcl, "12");
    ASSERT_EQ(Texte(pcl), L"12");
    m_vm.EffaceJournal();
    Tape(pcl, "x");
    EXPECT_EQ(Texte(pcl), L"12");
    EXPECT_EQ(nCodesChamp(pcl), 0);

    QGuiApplication::clipboard()->setText("ab");
    QTest::keyClick(Editeur(pcl), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Texte(pcl), L"12");
    unsigned nDebut = 9, nFin = 9;
    Selection(pcl, &nDebut, &nFin);
    EXPECT_EQ(nDebut, 2u);
    EXPECT_EQ(nFin, 2u);
    EXPECT_EQ(nCodesChamp(pcl), 0);

    // Digits pasted are kept and notified.
    QGuiApplication::clipboard()->setText("34");
    QTest::keyClick(Editeur(pcl), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Texte(pcl), L"1234");
    EXPECT_EQ(nCodesChamp(pcl), 1);
}

// Enter never reaches a single-line editor (no returnPressed, no change);
// in a multi-line control it is a line break, notified.
TEST_F(SaisieClavier, EntreeMonoEtMultiligne) {
    CSaisie* pclLigne = Ajoute(TEXTE);
    int nRetours = 0;
    QObject::connect(Ligne(pclLigne), &QLineEdit::returnPressed, [&] { ++nRetours; });
    Tape(pclLigne, "ab");
    m_vm.EffaceJournal();
    QTest::keyClick(Editeur(pclLigne), Qt::Key_Return);
    EXPECT_EQ(nRetours, 0);
    EXPECT_EQ(Texte(pclLigne), L"ab");
    EXPECT_EQ(nCodesChamp(pclLigne), 0);

    CSaisie* pclMulti = Ajoute(MULTILIGNE);
    Tape(pclMulti, "ab");
    QTest::keyClick(Editeur(pclMulti), Qt::Key_Return);
    Tape(pclMulti, "c");
    EXPECT_EQ(pclMulti->pclGetVueSaisie()->pclGetTextEdit()->toPlainText(), QString("ab\nc"));
    EXPECT_EQ(nCodesChamp(pclMulti), 4);
}

// Ctrl+A selects the whole text and is consumed; Ctrl+Shift+A is not
// taken by the key step. Shift+End in a long single line selects to the
// end without the editor.
TEST_F(SaisieClavier, ToutSelectionnerEtFinDeTexteLong) {
    CSaisie* pcl = Ajoute(TEXTE);
    Ligne(pcl)->setText("abc def");
    Ligne(pcl)->setCursorPosition(2);
    EXPECT_EQ(pcl->nGereKeyDown(Touche(pcl, 65, MODIFIEUR_CONTROL)), 0);
    EXPECT_EQ(Ligne(pcl)->selectedText(), QString("abc def"));

    Ligne(pcl)->setCursorPosition(2);
    EXPECT_NE(pcl->nGereKeyDown(Touche(pcl, 65, MODIFIEUR_SHIFT, MODIFIEURS_SHIFT_CONTROL)), 0);
    EXPECT_FALSE(Ligne(pcl)->hasSelectedText());

    Ligne(pcl)->setText(QString(1100, 'x'));
    Ligne(pcl)->setCursorPosition(10);
    EXPECT_EQ(pcl->nGereKeyDown(Touche(pcl, 35, MODIFIEUR_SHIFT)), 0);
    unsigned nDebut = 0, nFin = 0;
    Selection(pcl, &nDebut, &nFin);
    EXPECT_EQ(nDebut, 10u);
    EXPECT_EQ(nFin, 1100u);
}

// The previous word: the separator before it is selected with it;
// Ctrl+Backspace deletes that in a text control and selects nothing
// itself in a numeric one.
TEST_F(SaisieClavier, MotPrecedent) {
    CSaisie* pcl = Ajoute(TEXTE);
    struct {
        const char* pszTexte;
        int nCurseur;
        unsigned nDebut, nFin;
    } const tab[] = {
        {"abc def", 7, 3, 7},
        {"abc def", 5, 3, 7},
        {"abc", 3, 0, 3},
        {"ab, cd", 6, 3, 6},
    };
    for (const auto& c : tab) {
        Ligne(pcl)->setText(c.pszTexte);
        Ligne(pcl)->setCursorPosition(c.nCurseur);
        pcl->_SelectionneMotPrecedent();
        unsigned nDebut = 0, nFin = 0;
        Selection(pcl, &nDebut, &nFin);
        EXPECT_EQ(nDebut, c.nDebut) << c.pszTexte << " " << c.nCurseur;
        EXPECT_EQ(nFin, c.nFin) << c.pszTexte << " " << c.nCurseur;
    }

    Ligne(pcl)->setText("abc def");
    Ligne(pcl)->setCursorPosition(7);
    m_vm.EffaceJournal();
    QTest::keyClick(Editeur(pcl), Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(Texte(pcl), L"abc");
    EXPECT_EQ(nCodesChamp(pcl), 1);

    CSaisie* pclNum = Ajoute(NUMERIQUE);
    Ligne(pclNum)->setText("12 34");
    Ligne(pclNum)->setCursorPosition(5);
    pclNum->nGereKeyDown(Touche(pclNum, 8, MODIFIEUR_CONTROL));
    unsigned nDebut = 0, nFin = 0;
    Selection(pclNum, &nDebut, &nFin);
    EXPECT_EQ(nDebut, nFin);
}

// In a date control Backspace and Delete are the mask's alone (the text is
// what the mask makes of it, never the editor's deletion); keypad plus is
// consumed in a date-only control, not in a date-with-time one.
TEST_F(SaisieClavier, ToucheDateEtHeure) {
    CSaisie* pcl = Ajoute(DATE);
    for (Qt::Key eTouche : {Qt::Key_Backspace, Qt::Key_Delete}) {
        Ligne(pcl)->setText("15/03/2024");
        Ligne(pcl)->setCursorPosition(eTouche == Qt::Key_Backspace ? 10 : 0);
        CTString sAttendu(L"15/03/2024");
        unsigned nDebut = eTouche == Qt::Key_Backspace ? 10 : 0, nFin = nDebut;
        const bool bGere =
            pcl->pclGetMasque()->bGestionSaisieDEL(eTouche == Qt::Key_Backspace, &nDebut, &nFin, &sAttendu);
        m_vm.EffaceJournal();
        QTest::keyClick(Editeur(pcl), eTouche);
        EXPECT_EQ(Texte(pcl), bGere ? std::wstring(sAttendu.pszGet()) : std::wstring(L"15/03/2024"));
        EXPECT_EQ(nCodesChamp(pcl), bGere ? 1 : 0);
    }
    EXPECT_TRUE(pcl->bGereKeyDownDateHeure(Touche(pcl, 107)));
    EXPECT_FALSE(pcl->bGereKeyDownDateHeure(Touche(pcl, 65)));

    pcl->vSetMasque(CMasque::pclGetNewMasqueDate(L"JJ/MM/AAAA HH:mm", L"AAAAMMJJHHmmSS"));
    if (pcl->bEstTypeSaisieDateHeure()) EXPECT_FALSE(pcl->bGereKeyDownDateHeure(Touche(pcl, 107)));
}

// The maximum size: pasted or inserted text takes what room is left; a full
// control takes nothing (the clipboard text too is cut to nothing).
TEST_F(SaisieClavier, TailleMaximumCinq) {
    CSaisie* pcl = Ajoute(TEXTE);
    pcl->SetTailleMaxSaisieDirect(5);
    Ligne(pcl)->setText("abc");
    Ligne(pcl)->setCursorPosition(3);
    CTString sColle(L"abcdef");
    pcl->_TronqueValPressePapierPourTailleMax(&sColle);
    EXPECT_EQ(std::wstring(sColle.pszGet()), L"ab");
    EXPECT_EQ(pcl->_nInsereTexteAt(L"abcdef", 3), 2);
    EXPECT_EQ(Texte(pcl), L"abcab");

    Ligne(pcl)->setCursorPosition(5);
    EXPECT_EQ(pcl->_nInsereTexteAt(L"abcdef", 5), 0);
    EXPECT_EQ(Texte(pcl), L"abcab");
    CTString sPlein(L"abcdef");
    pcl->_TronqueValPressePapierPourTailleMax(&sPlein);
    EXPECT_EQ(sPlein.nTaille(), 0);

    // A selection replaced leaves its width as room.
    Ligne(pcl)->setSelection(1, 2);
    CTString sSel(L"xyz");
    pcl->_TronqueValPressePapierPourTailleMax(&sSel);
    EXPECT_EQ(std::wstring(sSel.pszGet()), L"xy");

    // A position outside the text is brought in; one line keeps no line break.
    pcl->SetTailleMaxSaisieDirect(0);
    Ligne(pcl)->setText("ab");
    EXPECT_EQ(pcl->_nInsereTexteAt(L"xy\r\nz", 99), 2);
    EXPECT_EQ(Texte(pcl), L"abxy");
}

// Pasting without format into a single line drops the line breaks; a
// text that reached the editor with one loses it before the next key.
TEST_F(SaisieClavier, SautsDeLigneEnMonoligne) {
    CSaisie* pcl = Ajoute(TEXTE);
    QGuiApplication::clipboard()->setText("ab\r\ncd");
    m_vm.EffaceJournal();
    pcl->_CMD_CollerSansFormat();
    EXPECT_EQ(Texte(pcl), L"abcd");
    EXPECT_EQ(nCodesChamp(pcl), 1);

    Ligne(pcl)->setText("x\ny");
    Ligne(pcl)->setCursorPosition(3);
    Tape(pcl, "z");
    EXPECT_EQ(Texte(pcl), L"xyz");

    // Pasted through the editor: the breaks go at once and the paste is
    // notified, the caret after the text pasted.
    Ligne(pcl)->setText("12");
    Ligne(pcl)->setCursorPosition(1);
    QGuiApplication::clipboard()->setText("ab\r\ncd");
    m_vm.EffaceJournal();
    QTest::keyClick(Editeur(pcl), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Texte(pcl), L"1abcd2");
    EXPECT_EQ(Ligne(pcl)->cursorPosition(), 5);
    EXPECT_EQ(nCodesChamp(pcl), 1);
}

// The current date goes in through the control's date mask, the caret at
// its end; simulated typing shows the text and notifies nothing.
TEST_F(SaisieClavier, DateDuJourEtSaisieSimulee) {
    CSaisie* pcl = Ajoute(DATE);
    m_vm.EffaceJournal();
    pcl->_CMD_InsereDateDuJour();
    EXPECT_EQ(Texte(pcl), QDate::currentDate().toString("dd/MM/yyyy").toStdWString());
    EXPECT_EQ(Ligne(pcl)->cursorPosition(), 10);
    EXPECT_EQ(nCodesChamp(pcl), 1);

    CSaisie* pclTexte = Ajoute(TEXTE);
    m_vm.EffaceJournal();
    pclTexte->SimuleSaisieDeTexte(L"abc");
    EXPECT_EQ(Texte(pclTexte), L"abc");
    EXPECT_EQ(Ligne(pclTexte)->cursorPosition(), 3);
    EXPECT_EQ(nCodesChamp(pclTexte), 0);
}

// Commands: cut and delete notify when the text changed; Ctrl+Shift+V is
// consumed by the character step.
TEST_F(SaisieClavier, CommandesEtCollageBloque) {
    CSaisie* pcl = Ajoute(TEXTE);
    Ligne(pcl)->setText("abcd");
    Ligne(pcl)->setSelection(1, 2);
    m_vm.EffaceJournal();
    pcl->_CMD_Couper();
    EXPECT_EQ(Texte(pcl), L"ad");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString("bc"));
    pcl->_CMD_Supprimer();
    EXPECT_EQ(nCodesChamp(pcl), 1) << "nothing selected: nothing deleted";
    pcl->_CMD_Coller();
    EXPECT_EQ(Texte(pcl), L"abcd");
    EXPECT_EQ(nCodesChamp(pcl), 2);

    CInfoEveClavierSaisie cl = Touche(pcl, 86, MODIFIEUR_SHIFT, MODIFIEURS_SHIFT_CONTROL);
    EXPECT_EQ(pcl->nGereChar(cl), 0);
}

}  // namespace test_champ_saisie_clavier
