// The bar model: pattern texts, merging of equal neighbours, interleaving,
// height classes and the errors of chains.
#include <gtest/gtest.h>

#include <string>

#include "barcodes/lineaire/Barre.h"

namespace {

// A sequence written "n1 b2 ..." (colour letter, width), with "'" after
// elements of another height class than 1.
std::string sSequence(const CBarreSequence& cl) {
    std::string s;
    for (int i = 0; i < cl.nGetNbBarre(); ++i) {
        const CBarre* p = cl.pclGetBarre(i);
        if (!s.empty()) s += ' ';
        s += p->eGetCouleur() == CBarre::COULEUR_BARRE ? 'n' : p->eGetCouleur() == CBarre::COULEUR_ESPACE ? 'b' : '?';
        s += std::to_string(p->nGetLargeur());
        if (p->eGetHauteur() != CBarre::HAUTEUR_PLEINE) s += std::to_string(p->eGetHauteur());
    }
    return s;
}

std::string sSymbole(const CSymboleChaine& cl, int i) { return sSequence(cl.pclGetSymboleByIndice(i)->clGetBarreSequence()); }

}  // namespace

TEST(BarreLineaire, MotifsEnBarres) {
    CSymboleChaine cl;
    ASSERT_EQ(cl.nGenereSymbole(L"x", L"nbnbbnnbnb"), 0);
    EXPECT_EQ(sSymbole(cl, 0), "n1 b1 n1 b2 n2 b1 n1 b1");
    // A class digit applies to what follows; "," is nothing.
    ASSERT_EQ(cl.nGenereSymbole(L"y", L"3,bn4,bnbnb"), 0);
    EXPECT_EQ(sSymbole(cl, 1), "b13 n13 b14 n14 b14 n14 b14");
    EXPECT_EQ(cl.pclGetSymboleByIndice(1)->eGetType(), CSymbole::SYMBOLE_TEXTE);
    EXPECT_EQ(cl.nGetIndiceSymbole(L"y"), 1);
    EXPECT_EQ(cl.pclGetSymbole(L"z"), nullptr);
    // Names: null and longer than 252 characters are refused.
    EXPECT_EQ(cl.nGenereSymbole(nullptr, L"n"), BARRE_ERR_NOM_NUL);
    static const std::wstring sLong(253, L'a');
    EXPECT_EQ(cl.nGenereSymbole(sLong.c_str(), L"n"), BARRE_ERR_NOM_LONG);
    EXPECT_EQ(cl.nGenereSymbole(sLong.c_str() + 1, L"n"), 0);
    EXPECT_EQ(cl.nGetIndiceSymbole(sLong.c_str()), -1);
    EXPECT_EQ(cl.nGetNbSymbole(), 3);
}

TEST(BarreLineaire, SequencesEtSymbolesEnChaine) {
    CSymboleChaine clJeu;
    ASSERT_EQ(clJeu.nGenereSymbole(L"a", L"nnbb"), 0);
    ASSERT_EQ(clJeu.nGenereSymbole(L"b", L"bn"), 0);
    CSymboleChaine cl;
    ASSERT_EQ(cl.nAddSymbole(*clJeu.pclGetSymbole(L"a"), CSymbole::SYMBOLE_GARDE), 0);
    ASSERT_EQ(cl.nAddSymbole(*clJeu.pclGetSymbole(L"b"), CSymbole::SYMBOLE_DIGIT), 0);
    EXPECT_EQ(cl.pclGetSymboleByIndice(0)->eGetType(), CSymbole::SYMBOLE_GARDE);
    // The space ending "a" and the one starting "b" merge at the seam.
    CBarreSequence clSeq;
    ASSERT_EQ(cl.nGenereSequence(clSeq), 0);
    EXPECT_EQ(sSequence(clSeq), "n2 b3 n1");
    EXPECT_EQ(clSeq.nGetTotalBarreLongueur(), 6);
    EXPECT_DOUBLE_EQ(clSeq.fGetTotalBarreLongueur(2.5), 6.0);
    // Inverting colours, then reversing the order (the even set of EAN).
    ASSERT_EQ(cl.nInverseCouleurSymbole(0), 0);
    EXPECT_EQ(sSymbole(cl, 0), "b2 n2");
    ASSERT_EQ(cl.nInverseSymbole(1), 0);
    EXPECT_EQ(sSymbole(cl, 1), "n1 b1");
    ASSERT_EQ(cl.nModifySymboleHeight(1, CBarre::HAUTEUR_SUPPLEMENT), 0);
    EXPECT_EQ(sSymbole(cl, 1), "n13 b13");
    // Copies keep their own kinds; a copy onto itself changes nothing.
    CSymboleChaine clCopie;
    ASSERT_EQ(clCopie._nCopyFromCSymboleChaine(cl), 0);
    ASSERT_EQ(clCopie._nCopyFromCSymboleChaine(clCopie), 0);
    EXPECT_EQ(clCopie.nGetNbSymbole(), 2);
    EXPECT_EQ(clCopie.pclGetSymboleByIndice(1)->eGetType(), CSymbole::SYMBOLE_DIGIT);
    ASSERT_EQ(clSeq.nCopyFromSequence(clSeq), 0);
    EXPECT_EQ(sSequence(clSeq), "n2 b3 n1");
    // Indexes beyond the chain, an empty chain.
    EXPECT_EQ(cl.nInverseCouleurSymbole(2), BARRE_ERR_INDICE);
    EXPECT_EQ(cl.nInverseSymbole(-1), BARRE_ERR_INDICE);
    EXPECT_EQ(cl.nModifySymboleHeight(5, CBarre::HAUTEUR_GARDE), BARRE_ERR_INDICE);
    ASSERT_EQ(cl.nReset(), 0);
    EXPECT_EQ(cl.nDeleteLastSymbole(), BARRE_ERR_CHAINE_VIDE);
    EXPECT_EQ(cl.nEntrelacer2LastSymbole(), BARRE_ERR_CHAINE_VIDE);
}

TEST(BarreLineaire, EntrelacementDeDeuxChiffres) {
    CSymboleChaine cl;
    ASSERT_EQ(cl.nGenereSymbole(L"0", L"nbnbnnbnnbnb"), 0);
    ASSERT_EQ(cl.nGenereSymbole(L"1", L"nnbnbnbnbnnb"), 0);
    ASSERT_EQ(cl.nEntrelacer2LastSymbole(), 0);
    ASSERT_EQ(cl.nGetNbSymbole(), 1);
    EXPECT_EQ(sSymbole(cl, 0), "n1 b2 n1 b1 n2 b1 n2 b1 n1 b2");
    // Different element counts cannot be interleaved.
    ASSERT_EQ(cl.nGenereSymbole(L"x", L"nb"), 0);
    EXPECT_EQ(cl.nEntrelacer2LastSymbole(), BARRE_ERR_CHAINE_VIDE);
    EXPECT_EQ(cl.nGetNbSymbole(), 2);
}

TEST(BarreLineaire, ClassesDeHauteur) {
    struct {
        CBarre::_eHAUTEUR e;
        int nHaut, nBas;
    } const atCas[] = {
        // Band 10 to 127 (D = 117): 117 / 1.17 = 100, 117 / 6.92 = 16.9, 117 / 1.07 = 109.3.
        {CBarre::HAUTEUR_PLEINE, 10, 127},
        {CBarre::HAUTEUR_DONNEE, 10, 110},
        {CBarre::HAUTEUR_SUPPLEMENT, 26, 119},
        {CBarre::HAUTEUR_GARDE, 10, 119},
    };
    for (const auto& c : atCas) {
        CBarre b(CBarre::COULEUR_BARRE, c.e, 1);
        tagRECT rc = {0, 0, 0, 0};
        ASSERT_TRUE(b.bPositionHauteur(10, 127, rc));
        EXPECT_EQ(rc.top, c.nHaut) << c.e;
        EXPECT_EQ(rc.bottom, c.nBas) << c.e;
    }
    CBarre b(CBarre::COULEUR_BARRE, static_cast<CBarre::_eHAUTEUR>(5), 1);
    tagRECT rc = {1, 2, 3, 4};
    EXPECT_FALSE(b.bPositionHauteur(0, 100, rc));
    EXPECT_EQ(rc.top, 2);
    // An unset element keeps its colour when inverted.
    CBarre n;
    n.bInverseCouleur();
    EXPECT_EQ(n.eGetCouleur(), CBarre::COULEUR_INDEFINIE);
    EXPECT_EQ((CBarre(CBarre::COULEUR_ESPACE, CBarre::HAUTEUR_PLEINE, 2) + CBarre(CBarre::COULEUR_BARRE, CBarre::HAUTEUR_GARDE, 3)).nGetLargeur(), 5);
}
