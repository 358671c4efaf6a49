// The focus protocol: which exit and entry codes run for each cause, and
// what a refusal leaves.
#include <gtest/gtest.h>

#include "gui/objet/tests/ObjetTest.h"

using namespace objettest;

namespace {

enum EQui { PERSONNE, DETENTEUR, CIBLE, AUTRE };

struct SCasFocus {
    const char* pszNom;
    int nCause;
    EQui eDetenteur;
    EQui eEnCours;
    // Code states of the objects before the move.
    bool bDetenteurEnSortie = false;
    bool bEnCoursEnModif = false;
    bool bEnCoursEnEntree = false;
    bool bSortieRefusee = false;
    bool bEntreeRefusee = false;
    bool bBouclee = false;  // the target lies in a looper (cause 3)
    bool bAttendu = true;
    std::vector<std::string> codes;
};

class CEnvironnementFocus : public CEnvironnementTest {
public:
    CObjetAPCodeOBJ* pclGetLooperDeChamp(CObjetAPCodeOBJ* pcl) override { return m_bBouclee ? pcl : nullptr; }
    void LooperDeplaceSaisie(CObjetAPCodeOBJ*, CObjetAPCodeOBJ* pcl) override {
        m_pJournal->push_back("looper " + static_cast<CObjetTest*>(pcl)->sNom());
    }
    bool m_bBouclee = false;
};

const std::vector<SCasFocus>& CasFocus() {
    static const std::vector<SCasFocus> cas = [] {
        std::vector<SCasFocus> v;
        auto ajoute = [&](SCasFocus c) { v.push_back(std::move(c)); };
        // Causes whose move always runs the holder's exit code.
        for (int n : {1, 2, 7, 9, 10}) {
            SCasFocus c{"exit always", n, DETENTEUR, PERSONNE};
            c.codes = {"sortie Ancien", "entree Cible " + std::to_string(n), "focus Cible"};
            ajoute(c);
        }
        {
            SCasFocus c{"click", 3, DETENTEUR, PERSONNE};
            c.codes = {"sortie Ancien", "entree Cible 3", "focus Cible"};
            ajoute(c);
        }
        {
            SCasFocus c{"click in a looper", 3, DETENTEUR, PERSONNE};
            c.bBouclee = true;
            c.codes = {"sortie Ancien", "entree Cible 3", "looper Cible"};
            ajoute(c);
        }
        // Causes that never run it.
        for (int n : {5, 6, 8}) {
            SCasFocus c{"exit never", n, DETENTEUR, PERSONNE};
            c.codes = {"entree Cible " + std::to_string(n), "focus Cible"};
            ajoute(c);
        }
        // The language (4): it depends on who runs the code.
        {
            SCasFocus c{"language, no running object", 4, DETENTEUR, PERSONNE};
            c.codes = {"sortie Ancien", "entree Cible 4", "focus Cible"};
            ajoute(c);
        }
        {
            SCasFocus c{"language, holder leaving already", 4, DETENTEUR, AUTRE};
            c.bDetenteurEnSortie = true;
            c.codes = {"entree Cible 4", "focus Cible"};
            ajoute(c);
        }
        {
            SCasFocus c{"language, from the holder's modification code", 4, DETENTEUR, DETENTEUR};
            c.bEnCoursEnModif = true;
            c.codes = {"sortie Ancien", "entree Cible 4", "focus Cible"};
            ajoute(c);
        }
        {
            SCasFocus c{"language, from the holder's other code", 4, DETENTEUR, DETENTEUR};
            c.codes = {"entree Cible 4", "focus Cible"};
            ajoute(c);
        }
        {
            SCasFocus c{"language, from the target's entry code", 4, DETENTEUR, CIBLE};
            c.bEnCoursEnEntree = true;
            c.codes = {"entree Cible 4", "focus Cible"};
            ajoute(c);
        }
        // Already there, outside an entry code: the widget alone.
        {
            SCasFocus c{"already the holder", 1, CIBLE, PERSONNE};
            c.codes = {"widget"};
            ajoute(c);
        }
        {
            SCasFocus c{"already the holder, click", 3, CIBLE, AUTRE};
            ajoute(c);
        }
        {
            SCasFocus c{"no holder", 1, PERSONNE, PERSONNE};
            c.codes = {"entree Cible 1", "focus Cible"};
            ajoute(c);
        }
        // Refusals.
        {
            SCasFocus c{"exit refused", 1, DETENTEUR, PERSONNE};
            c.bSortieRefusee = true;
            c.bAttendu = false;
            c.codes = {"sortie Ancien"};
            ajoute(c);
        }
        {
            SCasFocus c{"entry refused", 1, DETENTEUR, PERSONNE};
            c.bEntreeRefusee = true;
            c.bAttendu = false;
            c.codes = {"sortie Ancien", "entree Cible 1"};
            ajoute(c);
        }
        return v;
    }();
    return cas;
}

TEST(FocusOBJ, CodesRunByCause) {
    for (const SCasFocus& c : CasFocus()) {
        SCOPED_TRACE(testing::Message() << c.pszNom << ", cause " << c.nCause);
        std::vector<std::string> journal;
        SFenetre fen, autreFen;
        CEnvironnementFocus env;
        env.m_pJournal = &journal;
        env.m_bBouclee = c.bBouclee;
        env.m_pclActive = FenPrincipale(autreFen);
        CEnvironnementInstalle installe(env);
        CObjetTest ancien(L"Ancien", &journal), cible(L"Cible", &journal), autre(L"Autre", &journal);
        for (CObjetTest* p : {&ancien, &cible, &autre}) p->m_pFen = &fen;
        ancien.m_pWidget = Widget(1);
        cible.m_pWidget = Widget(2);
        autre.m_pWidget = Widget(3);
        env.m_champs = {&ancien, &cible, &autre};
        env.m_pFocus = c.eDetenteur == CIBLE ? Widget(2) : Widget(1);
        auto objet = [&](EQui e) -> CObjetTest* {
            return e == DETENTEUR ? &ancien : e == CIBLE ? &cible : e == AUTRE ? &autre : nullptr;
        };
        CObjetTest* pclDetenteur = objet(c.eDetenteur);
        CObjetTest* pclEnCours = objet(c.eEnCours);
        ancien.m_bEnSortie = c.bDetenteurEnSortie;
        ancien.m_bAccepteSortie = !c.bSortieRefusee;
        cible.m_bAccepteEntree = !c.bEntreeRefusee;
        if (pclEnCours) {
            pclEnCours->m_bEnModif = c.bEnCoursEnModif;
            pclEnCours->m_bEnEntree = c.bEnCoursEnEntree;
        }

        EXPECT_EQ(cible.bSetFocusObjet(c.nCause, Widget(2), pclDetenteur, pclEnCours), c.bAttendu);
        EXPECT_EQ(journal, c.codes);
        // The marks of the move are cleared whatever happened.
        EXPECT_EQ(env.m_pclCible, nullptr);
        EXPECT_EQ(env.m_pRecoit, nullptr);
        EXPECT_EQ(CObjetAPCodeOBJ::s_pclGetLastObjetCodeSortieExecute(), nullptr);
        if (c.bAttendu && c.eDetenteur != CIBLE) {
            EXPECT_EQ(env.m_nCause, c.nCause);
            EXPECT_EQ(env.m_pclActive, FenPrincipale(fen));
        }
        // A refused entry gives the active window back.
        if (c.bEntreeRefusee) EXPECT_EQ(env.m_pclActive, FenPrincipale(autreFen));
    }
}

TEST(FocusOBJ, AWindowThatCannotBecomeActiveRunsNoEntryCode) {
    std::vector<std::string> journal;
    SFenetre fen;
    fen.bActivable = false;
    CEnvironnementTest env;
    CEnvironnementInstalle installe(env);
    CObjetTest ancien(L"Ancien", &journal), cible(L"Cible", &journal);
    ancien.m_pFen = cible.m_pFen = &fen;
    EXPECT_FALSE(cible.bSetFocusObjet(1, Widget(2), &ancien, nullptr));
    EXPECT_EQ(journal, std::vector<std::string>{"sortie Ancien"});
}

TEST(FocusOBJ, AnExitCodeThatMovesTheFocusEndsTheMove) {
    std::vector<std::string> journal;
    SFenetre fen;
    CEnvironnementTest env;
    CEnvironnementInstalle installe(env);
    struct CAncien : CObjetTest {
        using CObjetTest::CObjetTest;
        bool _vbAccepteSortie() override {
            // The exit code gives the focus elsewhere (DonneFocus).
            m_pEnv->m_pFocus = m_pVers;
            m_pEnv->m_stReprise = STSauvePRS{this, m_nCommande};
            return CObjetTest::_vbAccepteSortie();
        }
        CEnvironnementTest* m_pEnv = nullptr;
        QWidget* m_pVers = nullptr;
        int m_nCommande = 0;
    };
    CAncien ancien(L"Ancien", &journal);
    CObjetTest cible(L"Cible", &journal);
    ancien.m_pFen = cible.m_pFen = &fen;
    ancien.m_pEnv = &env;
    env.m_pFocus = Widget(1);
    // Elsewhere: refused.
    ancien.m_pVers = Widget(3);
    EXPECT_FALSE(cible.bSetFocusObjet(1, Widget(2), &ancien, nullptr));
    // Onto the requested widget by DonneFocus (command 3): done, no entry code here.
    env.m_pFocus = Widget(1);
    ancien.m_pVers = Widget(2);
    ancien.m_nCommande = 3;
    EXPECT_TRUE(cible.bSetFocusObjet(1, Widget(2), &ancien, nullptr));
    EXPECT_EQ(journal, (std::vector<std::string>{"sortie Ancien", "sortie Ancien"}));
}

}  // namespace
