// The column's side of cell editing: per-row (generic) properties applied to
// the column control for one paint or one entry and put back, the value
// before the entry and its cancel, the control placed over a cell of a
// table on screen, the entry test guarding against its own entry code, and
// the search-cache names of indexed column families.
#include <gtest/gtest.h>

#include <QtCore/QPointer>

#include <QtWidgets/QWidget>

#include <functional>
#include <string>
#include <vector>

#include "base/values/Any.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/draw/tests/FixturePeintreEssai.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/fenetre/VueBase_QT.h"
#include "gui/habillage/Libelle.h"
#include "gui/objet/EnvironnementObjet.h"
#include "gui/controles/ChampImage.h"
#include "gui/controles/ChampJauge.h"
#include "gui/controles/Interrupteur.h"
#include "gui/listes/ChampCombo.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/style/StyleCellule.h"
#include "gui/style/StyleCombo.h"
#include "gui/style/StyleInterrupteur.h"
#include "gui/style/StyleJauge.h"
#include "gui/style/StyleListe.h"
#include "gui/style/StyleSaisie.h"
#include "gui/table/tests/TableEssai.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "host/services/HostVM.h"

namespace test_colonne_saisie {

using kvtableessai::pTable;
using kvtableessai::PTable;
using kvtableessai::sCellule;

constexpr int P_TAILLE = 17, P_MOT_DE_PASSE = 43;

CAny Texte(const wchar_t* psz) {
    CAny cl;
    SetCAnyTexte(&cl, psz);
    return cl;
}
CAny Entier(int n) {
    CAny cl;
    SetCAnyEntier(&cl, n);
    return cl;
}
std::wstring sTexte(const CAny& cl) {
    CAny clTravail;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(cl, &clTravail, &nOk);
    return nOk && psz ? psz : L"";
}
CSaisie* pclSaisie(CColonneDeTable* pcl) { return dynamic_cast<CSaisie*>(pcl->pclGetChamp()); }

// ---------------------------------------------------------------------------
// Generic properties

// A table of one edit column whose control has its own maximum size (30)
// and no password; row 1 carries two properties of its own (a password and
// a size of 2), row 0 none.
struct CTablePropLigne {
    PTable p = pTable(1, {L"abc", L"abc"});
    CColonneDeTable* pclCol = p->pclGetColonneByCreateOrder(0);
    CTablePropLigne() {
        pclSaisie(pclCol)->SetPassword(false);
        EXPECT_TRUE(pclCol->pclGetChamp()->bSetPropriete(P_TAILLE, Entier(30), nullptr));
        p->SetProprieteGeneriqueSurCellule(P_MOT_DE_PASSE, 1, 0, Entier(1));
        p->SetProprieteGeneriqueSurCellule(P_TAILLE, 1, 0, Entier(2));
    }
    // The control's own two values.
    void VerifiePropresValeurs() {
        CAny cl;
        ASSERT_TRUE(pclCol->pclGetChamp()->bGetPropriete(P_TAILLE, &cl, nullptr));
        EXPECT_EQ(nGetINTFromCAny(cl), 30);
        EXPECT_FALSE(pclSaisie(pclCol)->bGetMotDePasse());
        EXPECT_FALSE(pclCol->pclGetChamp()->bInDessinZR());
    }
};

// Applied for a row, the row's values reach the control; restored, the
// control has its own values again and the saved table is gone. A row
// without properties of its own saves nothing.
TEST(ColonnePropGenerique, AppliqueesPuisRestaurees) {
    CTablePropLigne cl;
    CHTablePropVal* pclSauve = nullptr;
    cl.pclCol->_SetPropGeneriqueAvantDessin(0, &pclSauve);
    EXPECT_EQ(pclSauve, nullptr);
    cl.VerifiePropresValeurs();

    cl.pclCol->_SetPropGeneriqueAvantDessin(1, &pclSauve);
    ASSERT_NE(pclSauve, nullptr);
    CAny clTaille;
    ASSERT_TRUE(cl.pclCol->pclGetChamp()->bGetPropriete(P_TAILLE, &clTaille, nullptr));
    EXPECT_EQ(nGetINTFromCAny(clTaille), 2);
    EXPECT_TRUE(pclSaisie(cl.pclCol)->bGetMotDePasse());
    EXPECT_FALSE(cl.pclCol->pclGetChamp()->bInDessinZR());
    cl.pclCol->_RestaurePropGeneriqueApresDessin(1, &pclSauve);
    EXPECT_EQ(pclSauve, nullptr);
    cl.VerifiePropresValeurs();

    // The same for an entry: applied into the column's own table, restored
    // with the entry's end; a second application for another row first
    // forgets the table held.
    cl.pclCol->SetPropGeneriquePourSaisie(1);
    EXPECT_TRUE(pclSaisie(cl.pclCol)->bGetMotDePasse());
    cl.pclCol->RestaurePropGeneriquePourSaisie();
    cl.VerifiePropresValeurs();
    cl.pclCol->RestaurePropGeneriquePourSaisie();  // nothing held: nothing done
    cl.VerifiePropresValeurs();
}

// A per-row property the control does not have (a list's Triee on an
// edit) is ignored; the others still apply and come back.
TEST(ColonnePropGenerique, ProprieteAbsenteDuChampIgnoree) {
    constexpr int P_TRIEE = 68;
    CTablePropLigne cl;
    ASSERT_FALSE(cl.pclCol->pclGetChamp()->bGetPropriete(P_TRIEE, nullptr, nullptr));
    cl.p->SetProprieteGeneriqueSurCellule(P_TRIEE, 1, 0, Entier(1));
    CHTablePropVal* pclSauve = nullptr;
    cl.pclCol->_SetPropGeneriqueAvantDessin(1, &pclSauve);
    EXPECT_TRUE(pclSaisie(cl.pclCol)->bGetMotDePasse());
    cl.pclCol->_RestaurePropGeneriqueApresDessin(1, &pclSauve);
    cl.VerifiePropresValeurs();
}

// A table that never got a per-row property leaves the control alone (and
// an entry left in progress when the column goes frees what it held).
TEST(ColonnePropGenerique, TableSansProprieteParLigne) {
    PTable p = pTable(1, {L"abc"});
    CColonneDeTable* pclCol = p->pclGetColonneByCreateOrder(0);
    ASSERT_FALSE(p->bAvecStyleCellule());
    CHTablePropVal* pclSauve = nullptr;
    pclCol->_SetPropGeneriqueAvantDessin(0, &pclSauve);
    EXPECT_EQ(pclSauve, nullptr);

    CTablePropLigne cl;
    cl.pclCol->SetPropGeneriquePourSaisie(1);  // freed with the table's columns
}

// The paint of the cell of row 1 shows the row's password of two
// characters at most ("**"), and the
// control has its own two values once the paint is over; row 0 paints its
// text.
class ColonnePropGeneriqueDessin : public kvessai::CFixturePeintre {};

TEST_F(ColonnePropGeneriqueDessin, LaPeintureRendLesValeursDuChamp) {
    CTablePropLigne cl;
    CLibelle clDrawer;
    auto vTextes = [&](int64_t nLigne) {
        const std::string s = sJournalDessin(100, 20, [&](CInfoDessin& clInfo) {
            cl.pclCol->DrawValueCellRect(clInfo, Texte(L"abc"), nLigne, tagRECT{0, 0, 100, 20}, &clDrawer, 0, 0, 0,
                                         nullptr, nullptr, 0);
        });
        return kvessai::vLignesJournal(s, "DessineTexte");
    };
    // Both of the row's values take part: a password of at most 2
    // characters.
    const auto tab1 = vTextes(1);
    ASSERT_EQ(tab1.size(), 1u);
    EXPECT_NE(tab1[0].find("\"**\""), std::string::npos) << tab1[0];
    cl.VerifiePropresValeurs();
    const auto tab0 = vTextes(0);
    ASSERT_EQ(tab0.size(), 1u);
    EXPECT_NE(tab0[0].find("abc"), std::string::npos) << tab0[0];
}

// ---------------------------------------------------------------------------
// Values, selection and cancel

// A combo column's control holds no edit: a selection is (0, 0); a column
// whose control is no edit keeps no text selection.
TEST(ColonneSaisie, SelectionSansEdition) {
    PTable p = pTable(0);
    CColonneDeTable* pclCombo = p->ColonneAjoute(L"CB", CColonneDeTable::TYPE_COMBO);
    CColonneDeTable* pclCase = p->ColonneAjoute(L"CC", CColonneDeTable::TYPE_INTERRUPTEUR);
    for (CColonneDeTable* pcl : {pclCombo, pclCase}) {
        unsigned nDebut = 7, nFin = 7;
        pcl->_GetSelection(&nDebut, &nFin);
        EXPECT_EQ(nDebut, 0u);
        EXPECT_EQ(nFin, 0u);
        EXPECT_FALSE(pcl->bSelectionDeTexteEnCours());
        EXPECT_FALSE(pcl->_bRestaureSelectionApresEntree());
        EXPECT_FALSE(pcl->bEstSaisie());
    }
    CSaisie* pclEdit = nullptr;
    EXPECT_TRUE(p->ColonneAjoute(L"CS", CColonneDeTable::TYPE_SAISIE)->bEstSaisie(&pclEdit));
    EXPECT_NE(pclEdit, nullptr);
}

// ---------------------------------------------------------------------------
// On screen

class CFenVM : public kvchampessai::CFenPrincipaleEssai {
public:
    IVM* piVM = nullptr;
    IVM* piGetVM() override { return piVM; }
};
class CEnvVivant : public IEnvironnementObjet {
public:
    bool bFenVivante(CFenPrincipale*) override { return true; }
};

// A table of two edit columns on screen in a window whose virtual machine
// runs the columns' codes (identities 0x701 and 0x702).
struct CTableEcran {
    CEnvVivant clEnv;
    kvhost::CHostVM clVM;
    CFenVM clFen;
    PTable p;
    CTableEcran() {
        CObjetAPCodeOBJ::s_SetEnvironnement(&clEnv);
        clFen.piVM = &clVM;
        p = pTable(2, {L"a\tb", L"c\td"});
        p->SetQWID(0x900);
        p->pclGetColonneByCreateOrder(0)->SetQWID(0x701);
        p->pclGetColonneByCreateOrder(1)->SetQWID(0x702);
        clFen.vAddChampEx(p.get(), 0);
        EXPECT_TRUE(clFen.vbCreeALEcranGenerique(CInfoCreationFen(nullptr), 1, nullptr, nullptr));
        EXPECT_TRUE(p->vbCreeALEcranGenerique(CInfoCreationFen(clFen.pGetFenetre()), 1, nullptr, nullptr));
        p->InitEnCreationAvantLe1erMessage();
    }
    ~CTableEcran() {
        p.reset();
        CObjetAPCodeOBJ::s_SetEnvironnement(nullptr);
    }
};

// Created with the window, the control waits off screen; placed for an
// entry it stands over the rectangle (moved by the client zone's offset),
// shown, with the value; parked again by a zero rectangle at -2000 it keeps
// the column's width.
TEST(ColonneSaisieEcran, PlaceeSurLaCellule) {
    CTableEcran cl;
    CColonneDeTable* pclCol = cl.p->pclGetColonneByCreateOrder(1);
    CChamp* pclChamp = pclCol->pclGetChamp();
    ASSERT_TRUE(pclChamp->bVivant());
    EXPECT_TRUE(pclCol->bChampEstHorsEcran());
    EXPECT_EQ(pclChamp->pGetFenetre()->parentWidget(), cl.p->pGetFenetre());

    tagRECT rcZone{0, 0, 0, 0};
    CVueBase_QT::s_bCalculeOffsetZoneClient(cl.p.get(), nullptr, &rcZone);
    tagRECT rc{10, 20, 110, 38};
    const CAny clValeur = Texte(L"d");
    pclCol->vMAJSaisie(&rc, &clValeur, nullptr);
    const QRect r = pclChamp->pGetFenetre()->geometry();
    EXPECT_EQ(r.x(), 10 + rcZone.left);
    EXPECT_EQ(r.y(), 20 + rcZone.top);
    EXPECT_EQ(r.width(), 100);
    EXPECT_EQ(r.height(), 18);
    EXPECT_FALSE(pclCol->bChampEstHorsEcran());
    EXPECT_FALSE(pclChamp->pGetFenetre()->isHidden());
    CAny clLu;
    pclSaisie(pclCol)->GetValeur(&clLu);
    EXPECT_EQ(sTexte(clLu), L"d");
    EXPECT_EQ(sTexte(pclCol->clGetValeurAvantSaisie()), L"d");

    tagRECT rcHors{-2000, -2000, -2000, -2000};
    pclCol->vMAJSaisie(&rcHors, nullptr, nullptr);
    const QRect rHors = pclChamp->pGetFenetre()->geometry();
    EXPECT_EQ(rHors.x(), -2000 + rcZone.left);
    EXPECT_EQ(rHors.width(), pclCol->nGetLargeurColAPI());
    EXPECT_EQ(rHors.height(), 18);
}

// The table initialised again (as the widget's controller does before its
// first message, and again here): each column's control keeps the widget
// it was given, parked off screen, so its controller and view go on
// working on the widget shown.
TEST(ColonneSaisieEcran, InitialiseeDeuxFoisGardeSonWidget) {
    CTableEcran cl;
    CColonneDeTable* pclCol = cl.p->pclGetColonneByCreateOrder(0);
    CChamp* pclChamp = pclCol->pclGetChamp();
    QPointer<QWidget> pWidget = pclChamp->pGetFenetre();
    ASSERT_FALSE(pWidget.isNull());
    tagRECT rc{10, 20, 110, 38};
    const CAny clValeur = Texte(L"a");
    pclCol->vMAJSaisie(&rc, &clValeur, nullptr);
    cl.p->InitEnCreationAvantLe1erMessage();
    EXPECT_FALSE(pWidget.isNull());
    EXPECT_EQ(pclChamp->pGetFenetre(), pWidget.data());
    EXPECT_TRUE(pclCol->bChampEstHorsEcran());
    EXPECT_EQ(pWidget->pos(), QPoint(pclChamp->nGetPosX(), pclChamp->nGetPosY()));
}

// The column's entry code asking the same column again is answered yes
// without running the code a second time; a code that answers a boolean
// false refuses the entry.
TEST(ColonneSaisieEcran, EntreeSansReentrance) {
    CTableEcran cl;
    CColonneDeTable* pclCol = cl.p->pclGetColonneByCreateOrder(0);
    int nAppels = 0;
    bool bInterne = false;
    bool bRefuse = false;
    cl.clVM.EnregistreCodeIdentite(0x701, 15, [&](kvhost::CHostExecutionCode& code) {
        ++nAppels;
        bInterne = pclCol->_vbAccepteEntree(1);
        if (bRefuse) code.RepondBooleen(false);
        return 1;
    });
    EXPECT_TRUE(pclCol->_vbAccepteEntree(1));
    EXPECT_EQ(nAppels, 1);
    EXPECT_TRUE(bInterne);
    bRefuse = true;
    EXPECT_FALSE(pclCol->_vbAccepteEntree(2));
    EXPECT_EQ(nAppels, 2);
}

// Focus given by program (cause 4) from outside the table runs the table's
// entry code before the column's; from another column of the same table it
// does not.
TEST(ColonneSaisieEcran, EntreeParProgrammeDepuisLExterieur) {
    CTableEcran cl;
    cl.p->SetActionPossible(3);
    cl.p->SetLigneFocus(0);
    CColonneDeTable* pclCol = cl.p->pclGetColonneByCreateOrder(0);
    std::vector<std::string> tabJournal;
    cl.clVM.EnregistreCodeIdentite(0x900, 15, [&](kvhost::CHostExecutionCode&) {
        tabJournal.push_back("table");
        return 1;
    });
    cl.clVM.EnregistreCodeIdentite(0x701, 15, [&](kvhost::CHostExecutionCode&) {
        tabJournal.push_back("colonne");
        return 1;
    });
    struct {
        CChamp* pclFocus;
        std::vector<std::string> tabAttendu;
    } aCas[] = {
        {nullptr, {"table", "colonne"}},
        {cl.p->pclGetColonneByCreateOrder(1)->pclGetChamp(), {"colonne"}},
    };
    for (const auto& c : aCas) {
        if (cl.p->vbEnSaisie()) cl.p->SortieDeSaisie(false);
        tabJournal.clear();
        cl.clFen.SetChampFocusEnCours(c.pclFocus);
        EXPECT_TRUE(pclCol->_vbAccepteEntree(4));
        EXPECT_EQ(tabJournal, c.tabAttendu) << (c.pclFocus != nullptr);
        EXPECT_TRUE(cl.p->vbEnSaisie());
    }
}

// The value the control gets when the entry begins is the value before the
// entry: after typing reached the cell, the cancel puts it back in the
// current row's cell (and no other).
TEST(ColonneSaisieEcran, AnnuleSaisieRemetLaValeurDEntree) {
    CTableEcran cl;
    CChampTable* p = cl.p.get();
    CColonneDeTable* pclCol = p->pclGetColonneByCreateOrder(1);
    p->SetLigneFocus(1);
    const CAny clEntree = Texte(L"d");
    pclCol->_SetValSaisie(&clEntree, 1);
    EXPECT_EQ(sTexte(pclCol->clGetValeurAvantSaisie()), L"d");
    CAny clLu;
    pclSaisie(pclCol)->GetValeur(&clLu);
    EXPECT_EQ(sTexte(clLu), L"d");

    // Typing: the control's value goes into the row.
    pclSaisie(pclCol)->SetValeur(Texte(L"tapé"));
    pclCol->onModifChampSaisie();
    EXPECT_EQ(sCellule(*p, 1, 1), L"tapé");

    pclCol->AnnuleSaisie();
    EXPECT_EQ(sCellule(*p, 1, 1), L"d");
    EXPECT_EQ(sCellule(*p, 0, 1), L"b");
    EXPECT_EQ(sCellule(*p, 1, 0), L"c");

    // Without a current row the cancel touches nothing.
    p->SetLigneFocus(-1);
    pclCol->AnnuleSaisie();
    EXPECT_EQ(sCellule(*p, 1, 1), L"d");
}

// ---------------------------------------------------------------------------
// Style of the column control

bool bMemeRect(const tagRECT& a, const tagRECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
std::string sRect(const tagRECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}
tagRECT rReductionInterne(const CCadreLibelle& cl) {
    tagRECT r{-9, -9, -9, -9};
    cl.GetReductionCadreInterne(&r);
    return r;
}
CStyleSaisie* pclStyleSaisie(CChamp* pcl) { return pcl ? dynamic_cast<CStyleSaisie*>(pcl->pclGetStyle()) : nullptr; }

// The table's scroll-bar arrow colour, which the edit and combo columns copy.
constexpr uint32_t nFLECHE_TABLE = 0x123456;

// A column of a kind, made alone or in a table whose column margins are
// (2, 4, 5, 6) and whose scroll bars have their own arrow colour.
struct CColonneStyle {
    PTable p;
    CColonneDeTable* pclCol = nullptr;
    bool bTable;
    CColonneStyle(int nType, bool bAvecTable) : bTable(bAvecTable) {
        if (bTable) {
            p = pTable(0);
            p->SetMargeColonne(2, 4, 5, 6);
            dynamic_cast<CStyleListe*>(p->pclGetStyle())->clGetStyleAscenseur().SetCouleurFleche(CCouleur(nFLECHE_TABLE));
            pclCol = p->ColonneAjoute(L"COL", nType);
        } else {
            pclCol = new CColonneDeTable(nullptr, L"COL", nType);
        }
    }
    ~CColonneStyle() {
        if (!bTable) pclCol->nRelease();
    }
    // The reduction a cell's frame takes: the column margins, one more at
    // the top and the right; top 1 and bottom 0 alone.
    tagRECT rAttendue() const { return bTable ? tagRECT{2, 5, 6, 6} : tagRECT{1, 1, 4, 0}; }
};

// Left on the control's style as a description read may leave it, so that
// the pass after the read must bring the column's look back.
void Derange(CChamp* pcl) {
    if (!pcl || !pcl->pclGetStyle()) return;
    pcl->pclGetStyle()->SetUseXPTheme(1);
    pcl->pclGetStyle()->clGetCadreLibelle().SetStyle(CADRE_3D_RELIEF);
    if (CStyleSaisie* pclStyle = pclStyleSaisie(pcl)) {
        pclStyle->clGetCadreSaisie().SetStyle(CADRE_3D_RELIEF);
        pclStyle->clGetCadreLibelle().SetReductionCadreInterne(tagRECT{9, 9, 9, 9});
    }
}

// Every kind after construction (pass 1) and after a description read
// (pass 0), alone and in a table: the control's style has no theme and a
// background frame, then what the kind asks.
TEST(ColonneStyleChamp, ParGenreApresConstructionEtLecture) {
    using FnVerif = std::function<void(CColonneStyle&, int nPasse)>;
    auto VerifieBase = [](CChamp* pcl, int nStyleCadre) {
        ASSERT_NE(pcl->pclGetStyle(), nullptr);
        EXPECT_EQ(pcl->pclGetStyle()->bGetUseXPTheme(), 0);
        EXPECT_EQ(pcl->pclGetStyle()->clGetCadreLibelle().eGetStyle(), nStyleCadre);
    };
    struct STCas {
        int nType;
        FnVerif fnVerifie;
    } aCas[] = {
        {CColonneDeTable::TYPE_SAISIE,
         [&](CColonneStyle& c, int nPasse) {
             CChamp* pcl = c.pclCol->pclGetChamp();
             // Sunken only when made alone (the table does not edit).
             VerifieBase(pcl, nPasse == 1 && !c.bTable ? CADRE_3D_ENFONCE : CADRE_FOND);
             CStyleSaisie* pclStyle = pclStyleSaisie(pcl);
             ASSERT_NE(pclStyle, nullptr);
             EXPECT_EQ(pclStyle->clGetCadreSaisie().eGetStyle(), CADRE_FOND);
             const tagRECT r = rReductionInterne(pclStyle->clGetCadreLibelle());
             EXPECT_TRUE(bMemeRect(r, c.rAttendue())) << sRect(r);
             EXPECT_TRUE(bMemeRect(c.pclCol->stGetReductionSaisie(), c.rAttendue()));
             EXPECT_EQ(pclStyle->clGetStyleAscenseur().clGetCouleurFleche().nGetValeur() == nFLECHE_TABLE, c.bTable);
         }},
        {CColonneDeTable::TYPE_INTERRUPTEUR,
         [&](CColonneStyle& c, int) {
             auto* pcl = dynamic_cast<CInterrupteur*>(c.pclCol->pclGetChamp());
             ASSERT_NE(pcl, nullptr);
             VerifieBase(pcl, CADRE_FOND);
             const CCadreLibelle& clCadre = pcl->pclGetStyleInterrupteur()->clGetCadreLibelle();
             EXPECT_EQ(clCadre.clGetLibelle().clGetCouleur().nGetValeur(), CCouleur::Transparent.nGetValeur());
             CCouleur clClair, clFonce;
             clCadre.GetCouleurs(&clClair, &clFonce, nullptr);
             EXPECT_EQ(clClair.nGetValeur(), CCouleur::Transparent.nGetValeur());
             EXPECT_EQ(clFonce.nGetValeur(), CCouleur::Transparent.nGetValeur());
             ASSERT_EQ(pcl->nGetNbOption(), 1);
             EXPECT_STREQ(pcl->pszGetLibelleOption(0), L"");
             EXPECT_STREQ(pcl->pszGetLibelle() ? pcl->pszGetLibelle() : L"", L"");
         }},
        {CColonneDeTable::TYPE_IMAGE,
         [&](CColonneStyle& c, int) {
             auto* pcl = dynamic_cast<CChampImage*>(c.pclCol->pclGetChamp());
             ASSERT_NE(pcl, nullptr);
             EXPECT_EQ(pcl->clGetStyleImage().eGetModeTransparence(), IMG_TRANSPARENCE_MAGENTA);
         }},
        {CColonneDeTable::TYPE_JAUGE,
         [&](CColonneStyle& c, int nPasse) {
             auto* pcl = dynamic_cast<CChampJauge*>(c.pclCol->pclGetChamp());
             ASSERT_NE(pcl, nullptr);
             VerifieBase(pcl, CADRE_FOND);
             // The gradient only at construction: the read's own choice stays.
             CStyleJauge* pclStyle = pcl->pclGetStyleJauge();
             EXPECT_EQ(pclStyle->bGetDegrade(), nPasse == 1);
             if (nPasse == 1) EXPECT_EQ(pclStyle->clGetFondDegrade().nGetAngle(), 45);
         }},
        {CColonneDeTable::TYPE_COMBO,
         [&](CColonneStyle& c, int nPasse) {
             auto* pcl = dynamic_cast<CChampCombo*>(c.pclCol->pclGetChamp());
             ASSERT_NE(pcl, nullptr);
             VerifieBase(pcl, CADRE_FOND);
             CStyleCombo* pclStyle = pcl->pclGetStyleCombo();
             EXPECT_TRUE(bMemeRect(rReductionInterne(pclStyle->clGetCadreLibelle()), tagRECT{0, 0, 0, 0}));
             EXPECT_EQ(pclStyle->clGetCadreSaisie().eGetStyle(), CADRE_FOND);
             EXPECT_EQ(pclStyle->clGetStyleAscenseur().clGetCouleurFleche().nGetValeur() == nFLECHE_TABLE, c.bTable);
             EXPECT_FALSE(pcl->bAvecMarge());
             // The drop-down button mode 0 (set before the read) hides the button.
             EXPECT_EQ(pcl->bBoutonDDCache(), nPasse == 0);
             CAny clH;
             pcl->xGet_PropCadrageH(&clH, nullptr);
             EXPECT_EQ(nGetINTFromCAny(clH), HALIGN_DROITE);
             // The edit part exists from the end of the construction on.
             if (nPasse == 0) {
                 CStyleSaisie* pclPartie = pclStyleSaisie(pcl->pclGetPartieSaisie());
                 ASSERT_NE(pclPartie, nullptr);
                 EXPECT_EQ(pclPartie->clGetCadreLibelle().eGetStyle(), CADRE_FOND);
                 EXPECT_EQ(pclPartie->clGetCadreSaisie().eGetStyle(), CADRE_FOND);
                 const tagRECT r = rReductionInterne(pclPartie->clGetCadreLibelle());
                 EXPECT_TRUE(bMemeRect(r, c.rAttendue())) << sRect(r);
             }
         }},
    };
    for (const STCas& cas : aCas)
        for (bool bTable : {false, true}) {
            SCOPED_TRACE("kind " + std::to_string(cas.nType) + (bTable ? " in a table" : " alone"));
            CColonneStyle c(cas.nType, bTable);
            ASSERT_NE(c.pclCol, nullptr);
            CChamp* pcl = c.pclCol->pclGetChamp();
            // The alignment a combo column's parts take.
            if (cas.nType == CColonneDeTable::TYPE_COMBO) {
                c.pclCol->SetHAlign(HALIGN_DROITE);
                c.pclCol->_UpdateStyleChampSaisie(1);
            }
            cas.fnVerifie(c, 1);

            Derange(pcl);
            if (auto* pclCase = dynamic_cast<CInterrupteur*>(pcl)) {
                pclCase->SetOptionCount(3);
                pclCase->SetOptionText(0, L"Oui");
                pclCase->SetLibelle(L"Titre");
            }
            if (auto* pclJauge = dynamic_cast<CChampJauge*>(pcl)) pclJauge->pclGetStyleJauge()->SetDegrade(false);
            if (auto* pclCombo = dynamic_cast<CChampCombo*>(pcl)) {
                pclCombo->SetAvecMarge(1);
                Derange(pclCombo->pclGetPartieSaisie());
                c.pclCol->SetModeBoutonCombo(0);
            }
            c.pclCol->_UpdateStyleChampSaisie(0);
            cas.fnVerifie(c, 0);
        }
}

// The row background reaches the edit's frame with the margins; an edit of
// the special frame kind keeps no reduction; a combo's edit part takes both.
TEST(ColonneStyleChamp, MargeDeSaisie) {
    const CCouleur clFond(0x00C0FF);
    CColonneStyle cEdit(CColonneDeTable::TYPE_SAISIE, true);
    CStyleSaisie* pclStyle = pclStyleSaisie(cEdit.pclCol->pclGetChamp());
    pclStyle->clGetCadreLibelle().SetReductionCadreInterne(tagRECT{0, 0, 0, 0});
    cEdit.pclCol->UpdateMargeSaisie(clFond);
    EXPECT_TRUE(bMemeRect(rReductionInterne(pclStyle->clGetCadreLibelle()), cEdit.rAttendue()));
    EXPECT_EQ(pclStyle->clGetCadreLibelle().clGetCouleurFond().nGetValeur(), clFond.nGetValeur());

    pclStyle->clGetCadreLibelle().SetStyle(CADRE_SPECIAL);
    cEdit.pclCol->UpdateMargeSaisie(CCouleur(0x101010));
    EXPECT_TRUE(bMemeRect(rReductionInterne(pclStyle->clGetCadreLibelle()), tagRECT{0, 0, 0, 0}));
    EXPECT_EQ(pclStyle->clGetCadreLibelle().clGetCouleurFond().nGetValeur(), 0x101010u);

    CColonneStyle cCombo(CColonneDeTable::TYPE_COMBO, true);
    auto* pclCombo = dynamic_cast<CChampCombo*>(cCombo.pclCol->pclGetChamp());
    ASSERT_NE(pclCombo, nullptr);
    cCombo.pclCol->UpdateMargeSaisie(clFond);
    CStyleSaisie* pclPartie = pclStyleSaisie(pclCombo->pclGetPartieSaisie());
    ASSERT_NE(pclPartie, nullptr);
    EXPECT_TRUE(bMemeRect(rReductionInterne(pclPartie->clGetCadreLibelle()), cCombo.rAttendue()));
    EXPECT_EQ(pclPartie->clGetCadreLibelle().clGetCouleurFond().nGetValeur(), clFond.nGetValeur());
    // The combo's own frame keeps none.
    EXPECT_TRUE(bMemeRect(rReductionInterne(pclCombo->pclGetStyleCombo()->clGetCadreLibelle()), tagRECT{0, 0, 0, 0}));
}

// ---------------------------------------------------------------------------
// The state given with the window

// A container column standing for a container control (or none).
class CColonneConteneurEssai : public CColonneDeTable {
public:
    CColonneConteneurEssai(CChamp* pclConteneur) : CColonneDeTable(nullptr, L"CONT", TYPE_SAISIE), m_pcl(pclConteneur) {}
    void* vpclCastToColonneDeTableConteneur() override { return this; }
    CChamp* vpclGetChampConteneur() override { return m_pcl; }

private:
    CChamp* m_pcl;
};
class CTableEnSaisie : public kvtableessai::CTableEssai {
public:
    void ForceEnSaisie(bool b) { m_bEnSaisie = b ? 1 : 0; }
};

// A plain column starts in its control's initial state. A container column
// starts in its container's (0 without one); outside edit its control's
// initial state becomes that one, in edit it is left.
TEST(ColonneEtatInitial, ColonneConteneur) {
    constexpr int ETAT_GRISE = CFenCommun::FEN_GRISE, ETAT_LECTURE = CFenCommun::FEN_LECTURE_SEULE;
    {
        CColonneStyle c(CColonneDeTable::TYPE_SAISIE, false);
        c.pclCol->pclGetChamp()->xSet_PropEtatInitial(Entier(ETAT_LECTURE), nullptr);
        c.pclCol->vInitSurOnCreate();
        EXPECT_EQ(static_cast<int>(c.pclCol->pclGetChamp()->eGetState()), ETAT_LECTURE);
    }
    kvchampessai::CChampEssai clConteneur(40);
    clConteneur.xSet_PropEtatInitial(Entier(ETAT_GRISE), nullptr);
    struct {
        bool bAvecConteneur;
        bool bEnSaisie;
        int nEtatAttendu;
        int nEtatInitialChampAttendu;
    } aCas[] = {
        {true, false, ETAT_GRISE, ETAT_GRISE},
        {true, true, ETAT_GRISE, ETAT_LECTURE},
        {false, false, 0, 0},
    };
    for (const auto& cas : aCas) {
        SCOPED_TRACE(std::to_string(cas.bAvecConteneur) + std::to_string(cas.bEnSaisie));
        CComposanteOBJ::s_pclGetApplicationQT();
        std::unique_ptr<CTableEnSaisie, kvtableessai::LacheTable> p(new CTableEnSaisie());
        ASSERT_GE(p->hResInit(), 0);
        auto* pclCol = new CColonneConteneurEssai(cas.bAvecConteneur ? &clConteneur : nullptr);
        pclCol->pclGetChamp()->xSet_PropEtatInitial(Entier(ETAT_LECTURE), nullptr);
        p->ColonneAjoute(pclCol);
        pclCol->nRelease();
        p->ForceEnSaisie(cas.bEnSaisie);
        pclCol->vInitSurOnCreate();
        EXPECT_EQ(static_cast<int>(pclCol->pclGetChamp()->eGetState()), cas.nEtatAttendu);
        EXPECT_EQ(pclCol->pclGetChamp()->nGetEtatInitial(), cas.nEtatInitialChampAttendu);
        p->ForceEnSaisie(false);
    }
}

// ---------------------------------------------------------------------------
// Indexed columns

// NOM[1], NOM[2] and NOM[4]: two associated columns follow each other from
// 1; all three keep their search cache under "NOM"; a plain column under
// its own name.
TEST(ColonneIndicee, FamilleEtNomDeCache) {
    PTable p = pTable(0);
    CColonneDeTable* ptab[] = {p->ColonneAjoute(L"NOM[1]", 2), p->ColonneAjoute(L"NOM[2]", 2),
                               p->ColonneAjoute(L"NOM[4]", 2)};
    CColonneDeTable* pclSimple = p->ColonneAjoute(L"PRENOM", 2);
    for (CColonneDeTable* pcl : ptab) {
        EXPECT_EQ(pcl->nGetNbColIndiceAssocie(), 2) << pcl->pszGetName();
        EXPECT_STREQ(pcl->vczGetNomCacheRechKL()->pszGetNom(), L"NOM");
        EXPECT_STREQ(pcl->vczGetNomCacheRechKL()->pszGetNom(), L"NOM");  // kept, not rebuilt
    }
    EXPECT_EQ(pclSimple->nGetNbColIndiceAssocie(), 0);
    EXPECT_STREQ(pclSimple->vczGetNomCacheRechKL()->pszGetNom(), L"PRENOM");
}

}  // namespace test_colonne_saisie
