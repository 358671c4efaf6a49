// The edit control's geometry in an open window (offscreen): whether the
// text needs a scroll bar, the line cut of a measure below the 2000-pixel
// height, the scroll settings, the indents and side button taken out of the
// editor's area, a numeric control too narrow for its value, and the text,
// selection and focus put back after a setting that changes the editor.
#include <gtest/gtest.h>

#include <QtGui/QTextCursor>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTextEdit>
#include <string>

#include "base/masks/Masque.h"
#include "base/masks/MasqueDateHeure.h"
#include "base/masks/MasqueNumerique.h"
#include "gui/champ/ParamAncrage.h"
#include "gui/fenetre/OpGraphOnResize.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/saisie/tests/SaisieOuverteEssai.h"
#include "gui/valeurs/tests/ValeursEssai.h"
#include "host/testsupport/ServicesModuleTest.h"

namespace test_champ_saisie_geometrie {

using kvvaleursessai::Entier;

const auto* gpServices = ::testing::AddGlobalTestEnvironment(new kvhost::CServicesModuleTest(true));

const wchar_t* pszErreur(eCHAINEERREUR) { return L"#####"; }

// n lines "ligne i" joined by line feeds.
std::wstring Lignes(int n) {
    std::wstring s;
    for (int i = 0; i < n; ++i) s += (i ? L"\n" : L"") + std::wstring(L"ligne ") + std::to_wstring(i);
    return s;
}

class GeometrieSaisie : public kvsaisieessai::CSaisieOuverteEssai {};

// A size of 0 or less always needs a scroll bar, on one line too; with a
// positive size one line never does; a multi-line control needs one when
// its text is higher (or wider) than the size, answered from the cache for
// the same size.
TEST_F(GeometrieSaisie, BesoinAscenseur) {
    CSaisie* pclMono = Ajoute(200, 30);
    CSaisie* pclMulti = Ajoute(200, 100, true);
    pclMono->SetTextAffiche(Lignes(40).c_str(), 0);
    pclMulti->SetTextAffiche(Lignes(40).c_str(), 0);
    for (CSaisie* pcl : {pclMono, pclMulti}) {
        SCOPED_TRACE(pcl->bMultiligne() ? "multi" : "mono");
        for (int n : {0, -1, -500}) {
            EXPECT_TRUE(pcl->_vbAscenceurVReallyNeeded(n)) << n;
            EXPECT_TRUE(pcl->_vbAscenceurHReallyNeeded(n)) << n;
        }
    }
    EXPECT_FALSE(pclMono->_vbAscenceurVReallyNeeded(20));
    EXPECT_FALSE(pclMono->_vbAscenceurHReallyNeeded(20));
    EXPECT_TRUE(pclMulti->_vbAscenceurVReallyNeeded(100));
    EXPECT_FALSE(pclMulti->_vbAscenceurVReallyNeeded(5000));
    // The cache answers for the same height, whatever the text became.
    EXPECT_TRUE(pclMulti->_vbAscenceurVReallyNeeded(100));
    pclMulti->SetTextAffiche(L"court", 0);
    EXPECT_TRUE(pclMulti->_vbAscenceurVReallyNeeded(100));
    pclMulti->InvalideCacheAscNeeded();
    EXPECT_FALSE(pclMulti->_vbAscenceurVReallyNeeded(100));
    // Wrapping is off (automatic horizontal scrolling): a long line is wider.
    pclMulti->SetTextAffiche(std::wstring(200, L'x').c_str(), 0);
    EXPECT_TRUE(pclMulti->_vbAscenceurHReallyNeeded(150));
    EXPECT_FALSE(pclMulti->_vbAscenceurHReallyNeeded(20000));
}

// Below a maximum height of 2000 the text is cut to the lines that fit
// before it is measured; at 2000 it is measured whole (and the answer is
// kept within the maximum).
TEST_F(GeometrieSaisie, TroncageAvant2000) {
    CSaisie* pcl = Ajoute(200, 100, true);
    const int nLigne = pcl->nGetHauteurMinSaiseMonoligne();
    ASSERT_GT(nLigne, 0);
    const std::wstring s = Lignes(400);
    tagSIZE st1999{0, 0}, st2000{0, 0};
    CTString sTexte(s.c_str());
    ASSERT_TRUE(pcl->vbGetTailleOptimalePourTexte(sTexte, &st1999, tagSIZE{1000, 1999}, 8));
    EXPECT_LT(sTexte.nTaille(), static_cast<long>(s.size())) << "cut before measuring";
    CTString sEntier(s.c_str());
    ASSERT_TRUE(pcl->vbGetTailleOptimalePourTexte(sEntier, &st2000, tagSIZE{1000, 2000}, 8));
    EXPECT_EQ(sEntier.nTaille(), static_cast<long>(s.size()));
    EXPECT_LT(st1999.cy, 1999);
    EXPECT_EQ(st2000.cy, 2000);

    // The cut ends before the line feed that closes that many lines.
    CTString sCoupe(L"a\r\nb\nc\nd");
    EXPECT_TRUE(CSaisie::_bTronqueNbLigneMax(sCoupe, 2));
    EXPECT_STREQ(sCoupe.pszGet(), L"a\r\nb");
    CTString sCourt(L"a\nb");
    EXPECT_FALSE(CSaisie::_bTronqueNbLigneMax(sCourt, 5));
    EXPECT_STREQ(sCourt.pszGet(), L"a\nb");

    // One line measures only when asked (flag 8); an empty control answers
    // (0, 0), or the minimum line height with flag 0x10.
    CSaisie* pclMono = Ajoute(200, 30);
    CTString sMono(L"abc");
    tagSIZE st{0, 0};
    EXPECT_FALSE(pclMono->vbGetTailleOptimalePourTexte(sMono, &st, tagSIZE{500, 500}, 0));
    EXPECT_TRUE(pclMono->bGetTailleOptimaleEx(&st, tagSIZE{500, 500}, 0));
    EXPECT_EQ(st.cx, 0);
    EXPECT_EQ(st.cy, 0);
    EXPECT_TRUE(pclMono->bGetTailleOptimaleEx(&st, tagSIZE{500, 500}, 0x10));
    EXPECT_EQ(st.cy, nLigne);
    EXPECT_FALSE(pclMono->vbGetTailleOptimale(&st, tagSIZE{500, 500}, 1));
}

// The same scroll settings again answer false and change nothing; another
// one answers true; a control without widget stores them and answers false.
// veSetVisibleAscenceurXXX(1, 0) makes the vertical condition 2 (never).
TEST_F(GeometrieSaisie, ReglagesDefilement) {
    CSaisie* pcl = Ajoute(200, 100, true);
    int nAutoV = -1, nAutoH = -1;
    pcl->GetFlagScroll(&nAutoV, &nAutoH, nullptr, nullptr);
    const ECreeAscenceur eV = pcl->eGetQuandCreeAscenceurV(), eH = pcl->eGetQuandCreeAscenceurH();
    EXPECT_FALSE(pcl->_bSetFlagScroll(nAutoV, nAutoH, eV, eH));
    EXPECT_TRUE(pcl->_bSetFlagScroll(nAutoV, nAutoH, CREEASC_SI_BESOIN, eH));
    EXPECT_EQ(pcl->eGetQuandCreeAscenceurV(), CREEASC_SI_BESOIN);

    EXPECT_EQ(pcl->veSetVisibleAscenceurXXX(1, 0), 1);
    EXPECT_EQ(pcl->eGetQuandCreeAscenceurV(), CREEASC_JAMAIS);
    EXPECT_EQ(pcl->veSetVisibleAscenceurXXX(1, 0), 0) << "nothing changed";
    EXPECT_EQ(pcl->veSetVisibleAscenceurXXX(0, 1), 1);
    EXPECT_EQ(pcl->eGetQuandCreeAscenceurH(), CREEASC_TOUJOURS);
    EXPECT_EQ(pcl->GetConditionCreationAscenceur(0), CREEASC_TOUJOURS);

    // Word wrap is the negation of automatic horizontal scrolling.
    pcl->SetAutoHScroll(0);
    EXPECT_TRUE(pcl->bGetRetourALaLigneAutomatique());
    EXPECT_EQ(static_cast<QTextEdit*>(Editeur(pcl))->lineWrapMode(), QTextEdit::WidgetWidth);
    pcl->SetRetourALaLigneAutomatique(false);
    EXPECT_TRUE(pcl->bGetAutoHScroll());
    EXPECT_EQ(static_cast<QTextEdit*>(Editeur(pcl))->lineWrapMode(), QTextEdit::NoWrap);

    // Without a widget: stored, false.
    CSaisie clSans;
    EXPECT_FALSE(clSans._bSetFlagScroll(1, 1, CREEASC_TOUJOURS, CREEASC_TOUJOURS));
    EXPECT_EQ(clSans.eGetQuandCreeAscenceurV(), CREEASC_TOUJOURS);
    clSans.SetConditionCreationAscenceur(CREEASC_SI_BESOIN, 0);
    EXPECT_EQ(clSans.eGetQuandCreeAscenceurH(), CREEASC_SI_BESOIN);
}

// The editor lies in the client area: the input frame, the indents (a
// negative one counts as 0) and the delete button are taken out.
TEST_F(GeometrieSaisie, PlacementEtRetraits) {
    CSaisie* pcl = Ajoute(200, 30);
    QWidget* pEditeur = Editeur(pcl);
    const QRect rAvant = pEditeur->geometry();
    EXPECT_GT(rAvant.width(), 150);
    EXPECT_LE(rAvant.right(), 199);

    pcl->SetRetraitGaucheKV(-5);
    EXPECT_EQ(pcl->nGetRetraitGaucheAPI(), 0);
    EXPECT_EQ(pEditeur->geometry(), rAvant);
    pcl->SetRetraitGaucheKV(10);
    EXPECT_EQ(pcl->nGetRetraitGaucheAPI(), pcl->nConvertKVVersAPI(10));
    EXPECT_EQ(pEditeur->geometry().left(), rAvant.left() + pcl->nGetRetraitGaucheAPI());
    EXPECT_EQ(pEditeur->geometry().right(), rAvant.right());
    pcl->SetRetraitDroitKV(6);
    EXPECT_EQ(pEditeur->geometry().right(), rAvant.right() - pcl->nGetRetraitDroitAPI());
    CAny cl;
    pcl->xGet_PropRetraitDroit(&cl, nullptr);
    EXPECT_EQ(nGetINTFromCAnyValDefaut(cl, -1), 6);
    pcl->SetRetraitGaucheKV(0);
    pcl->SetRetraitDroitKV(-3);
    EXPECT_EQ(pEditeur->geometry(), rAvant);

    // A delete button always shown takes its width at the right, once the
    // control holds a text.
    pcl->SetBoutonSuppression(3);
    pcl->SetTextAffiche(L"abc", 0);
    pcl->UpdateGeometry(0, 0);
    EXPECT_EQ(pEditeur->geometry().right(), rAvant.right() - pcl->nGetLargeurBoutonCalendrier());
    EXPECT_EQ(pcl->nGetLargeurBoutonCalendrier(), pcl->nConvertKVVersAPI(16 + Style(pcl)->clGetCadrePicto().stGetTailleMarge().cx));
}

// A numeric control too narrow for its value shows the overflow text;
// widened, it shows the value again.
TEST_F(GeometrieSaisie, NumeriqueTropEtroit) {
    CSaisie* pcl = Ajoute(30, 30);
    pcl->SetTypeSaisieDirect(TYPESAISIE_NUMERIQUE);
    pcl->vSetklType(ANYTYPE_KLI8);
    pcl->vSetMasque(CMasque::pclGetNewMasqueNumerique(L"9999999999", pszErreur));
    pcl->SetValeur(Entier(1234567890));
    ASSERT_TRUE(pcl->_bAffichageEnOverflow());
    pcl->SetSize(300, 30);
    pcl->UpdateGeometryEx(1, 0, 0);
    EXPECT_EQ(Texte(pcl), L"1234567890");
    EXPECT_FALSE(pcl->_bAffichageEnOverflow());
    pcl->SetSize(30, 30);
    pcl->UpdateGeometryEx(1, 0, 0);
    EXPECT_TRUE(pcl->_bAffichageEnOverflow());
}

// A setting that changes the editor puts back its text, its selection and
// the focus.
TEST_F(GeometrieSaisie, RecreationGardeTexteSelectionFocus) {
    for (const bool bMulti : {false, true}) {
        SCOPED_TRACE(bMulti ? "multi" : "mono");
        CSaisie* pcl = Ajoute(200, bMulti ? 80 : 30, bMulti);
        pcl->SetTextAffiche(L"bonjour", 0);
        Focus(pcl);
        if (auto* pLigne = qobject_cast<QLineEdit*>(Editeur(pcl))) {
            pLigne->setSelection(2, 3);
        } else {
            auto* pTexte = qobject_cast<QTextEdit*>(Editeur(pcl));
            QTextCursor c = pTexte->textCursor();
            c.setPosition(2);
            c.setPosition(5, QTextCursor::KeepAnchor);
            pTexte->setTextCursor(c);
        }
        pcl->_DestroyAndRecreate();
        EXPECT_EQ(Texte(pcl), L"bonjour");
        unsigned nDebut = 0, nFin = 0;
        pcl->GetSelection(&nDebut, &nFin);
        EXPECT_EQ(nDebut, 2u);
        EXPECT_EQ(nFin, 5u);
        EXPECT_TRUE(Editeur(pcl)->hasFocus());
    }
}

// Deferred anchoring: a single-line control whose height follows its
// container asks its widget be redrawn (operation 4) with its surroundings
// (operation 2 on the rectangle grown by 4000); a multi-line one or one
// whose height does not follow asks nothing.
TEST_F(GeometrieSaisie, AncrageDiffere) {
    CSaisie* pclMono = Ajoute(200, 30);
    CSaisie* pclMulti = Ajoute(200, 80, true);
    CSaisie* pclFixe = Ajoute(200, 30);
    pclMono->SetFlagAutoResize(CChamp::ANCRAGE_HAUTEUR);
    pclMulti->SetFlagAutoResize(CChamp::ANCRAGE_HAUTEUR);
    COpGraphOnResize clOps(m_pclFen);
    STParamAncrage st;
    st.pclOpResize = &clOps;
    for (CSaisie* pcl : {pclMulti, pclFixe}) pcl->vDeferAutoRedim(st);
    EXPECT_EQ(clOps.nGetNbOperation(), 0);
    pclMono->vDeferAutoRedim(st);
    ASSERT_EQ(clOps.nGetNbOperation(), 2);
    EXPECT_EQ(clOps.stGetOperation(0).nOperation, 4);
    EXPECT_EQ(clOps.stGetOperation(0).pWidget, pclMono->pGetWidget());
    EXPECT_EQ(clOps.stGetOperation(1).nOperation, 2);
    const tagRECT r = clOps.stGetOperation(1).stRect;
    EXPECT_EQ(r.left, -4000);
    EXPECT_EQ(r.top, -4000);
    EXPECT_EQ(r.right, 4200);
    EXPECT_EQ(r.bottom, 4030);
    // Nothing without the resize operations.
    st.pclOpResize = nullptr;
    pclMono->vDeferAutoRedim(st);
    EXPECT_EQ(clOps.nGetNbOperation(), 2);
}

}  // namespace test_champ_saisie_geometrie
