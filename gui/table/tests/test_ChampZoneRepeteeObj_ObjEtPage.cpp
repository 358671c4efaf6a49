// The looper's attributes: created as looper attributes, by number (and
// neutral for numbers that name none), bound by name, the exported ones,
// the automatic attributes of check boxes and on/off buttons, the values of
// Visible / Etat copied into rows already there, multi-column row
// stepping, and the row pushed into the bound controls when browsed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/values/Any.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/controles/Bouton.h"
#include "gui/controles/Interrupteur.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/table/BlocRuptureZR.h"
#include "gui/table/ChampZoneRepeteeObj.h"
#include "gui/tablelogic/AttributZR.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace essai_zr_attributs {

// A looper whose break parts can hold row controls and whose column groups
// of a multi-column display with breaks are given by the test.
class CZREssai : public CChampZoneRepeteeObj {
public:
    // The size is read before the push, so each block gets its own place in m_tabRupture as its
    // index: 0 for the first, 1 for the second. No test deletes the block; the looper's table
    // keeps the pointer.
    CBlocRuptureZR* pclAjouteRupture() {
        auto* pcl = new CBlocRuptureZR(this, static_cast<int>(m_tabRupture.size()));
        m_tabRupture.push_back(pcl);
        return pcl;
    }
    // The row number indexes m_tabElem directly, with no range check. Callers must pass a row that
    // exists, since -1 would turn into a huge index.
    uint32_t dwFlagsLigne(long n) const { return m_tabElem[static_cast<size_t>(n)].dwFlags; }
    // Groups start at these rows.
    std::vector<long> m_tabDebutGroupe;
    // Keeps the last start that is not past nLigne, so the list must be in ascending order. With
    // starts 0, 3, 4, 7, row 5 gives 4 and row 8 gives 7. An empty list gives 0.
    long nGetNumElem1erColZRMCAvecRuputure(long nLigne) override {
        long nDebut = 0;
        for (long n : m_tabDebutGroupe)
            if (n <= nLigne) nDebut = n;
        return nDebut;
    }
};

// Gives back one reference. The count is reached through the CObjet under CObjetAPCodeOBJ, so T
// must derive from that class. Null is accepted and does nothing.
template <class T>
void Lache(T* p) {
    if (p) static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease();
}

// Holds one reference to the looper and one to each control made through pclChamp, and gives them
// all back at the end of the test. Tests must not release these references themselves.
struct CFixture {
    CFixture() {
        CComposanteOBJ::s_pclGetApplicationQT();
        p = new CZREssai();
        EXPECT_GE(p->hResInit(), 0);
    }
    // The looper is released before the controls, so the fixture's own references still hold them
    // while the looper goes away.
    ~CFixture() {
        Lache(p);
        for (CChamp* pcl : tabChamps) Lache(pcl);
    }
    // Takes over a control that was just created: initialises it, names it and records it for
    // release. The name must be set before a binding is made, because SetChampAssocieAttribut
    // finds controls by name.
    template <class T>
    T* pclChamp(T* pcl, const wchar_t* pszNom) {
        EXPECT_GE(pcl->hResInit(), 0);
        pcl->SetName(pszNom);
        tabChamps.push_back(pcl);
        return pcl;
    }
    CZREssai* p;
    std::vector<CChamp*> tabChamps;
};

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

TEST(ZoneRepeteeAttributs, EveryColumnIsALooperAttribute) {
    CFixture f;
    CAttributZR* pclA = f.p->AjouteAttribut(L"ATT_A");
    ASSERT_NE(pclA, nullptr);
    EXPECT_FALSE(pclA->bEstAttributAuto());
    CColonneDeTable* pclCol = f.p->ColonneAjoute(L"COL", 2);
    ASSERT_NE(pclCol, nullptr);
    EXPECT_NE(pclCol->vpclCastToAttributZR(), nullptr);
    int nIndice = -1;
    CAttributBase* pclAuto = f.p->vpclAjouteAttributRuptureOuZR(L"ATT_AUTO", &nIndice);
    ASSERT_NE(pclAuto, nullptr);
    EXPECT_NE(pclAuto->vpclCastToAttributZR(), nullptr);
    EXPECT_TRUE(pclAuto->bEstAttributAuto());
    // The automatic one stands after the others.
    EXPECT_EQ(nIndice, 2);
    // A non-automatic attribute goes before the automatic ones.
    CAttributZR* pclB = f.p->AjouteAttribut(L"ATT_B");
    // ATT_B takes index 2 and moves the automatic attribute from 2 to 3. An index kept from before
    // an insertion, such as nIndice here, may therefore name another attribute afterwards.
    EXPECT_EQ(f.p->pclGetAttribut(2), pclB);
    EXPECT_EQ(f.p->pclGetAttribut(3), pclAuto);
}

TEST(ZoneRepeteeAttributs, NumbersNamesAndExchange) {
    CFixture f;
    f.p->AjouteAttribut(L"ATT_A");
    f.p->AjouteAttribut(L"ATT_B");
    EXPECT_EQ(std::wstring(f.p->pszGetNomAttribut(0)), L"ATT_A");
    f.p->ChangeNomAttribut(1, L"ATT_C");
    EXPECT_EQ(std::wstring(f.p->pszGetNomAttribut(1)), L"ATT_C");
    // Names follow their attributes: ATT_A, ATT_C becomes ATT_C, ATT_A. The checks after the loop
    // compare against this swapped order.
    f.p->EchangeAttribut(0, 1);
    EXPECT_EQ(std::wstring(f.p->pszGetNomAttribut(0)), L"ATT_C");
    EXPECT_EQ(std::wstring(f.p->pszGetNomAttribut(1)), L"ATT_A");
    // Numbers that name no attribute: empty, nothing, null.
    for (int n : {-1, 2, 1000, INT32_MIN}) {
        EXPECT_EQ(std::wstring(f.p->pszGetNomAttribut(n)), L"") << n;
        EXPECT_EQ(f.p->pclGetAttribut(n), nullptr) << n;
        f.p->ChangeNomAttribut(n, L"X");
        // Only one of the two numbers is bad here, since 0 names a real attribute. The exchange
        // must still leave attribute 0 where it is.
        f.p->EchangeAttribut(n, 0);
        f.p->SetChampAssocieAttribut(n, L"X", 1);
        int nProp = 0;
        EXPECT_EQ(std::wstring(f.p->pszGetChampAssocieAttribut(n, &nProp)), L"") << n;
        EXPECT_EQ(nProp, CAttributBase::PROP_AUCUNE);
        EXPECT_EQ(f.p->PIGetAttributExport(n, 0), nullptr);
    }
    // The renames, exchanges and bindings tried with bad numbers have left both real attributes as
    // they were.
    EXPECT_EQ(std::wstring(f.p->pszGetNomAttribut(0)), L"ATT_C");
    EXPECT_EQ(std::wstring(f.p->pszGetNomAttribut(1)), L"ATT_A");
}

TEST(ZoneRepeteeAttributs, BindingByNameAndExport) {
    CFixture f;
    // The position in this table is also the attribute's index. Two entries are marked exported,
    // at 0 and 1, which gives the export count of 2 checked below and makes export number 2 name
    // nothing.
    struct {
        int nPropriete;
        bool bExporte;
    } tab[] = {{1, true}, {5, true}, {22, false}, {73, false}, {CAttributBase::PROP_AUCUNE, false}};
    for (int i = 0; i < 5; ++i) {
        f.p->AjouteAttribut((L"ATT_" + std::to_wstring(i)).c_str());
        f.p->SetChampAssocieAttribut(i, (L"SAI_" + std::to_wstring(i)).c_str(), tab[i].nPropriete);
    }
    for (int i = 0; i < 5; ++i) {
        int nProp = 0;
        EXPECT_EQ(std::wstring(f.p->pszGetChampAssocieAttribut(i, &nProp)), L"SAI_" + std::to_wstring(i));
        EXPECT_EQ(nProp, tab[i].nPropriete);
        EXPECT_EQ(CChampZoneRepeteeObj::sbEstAttributExporte(f.p->pclGetAttribut(i)), tab[i].bExporte) << i;
    }
    EXPECT_EQ(f.p->nGetNbAttributExport(0), 2);
    // The interface comes with one reference for the caller.
    void* pi0 = f.p->PIGetAttributExport(0, 0);
    EXPECT_NE(pi0, nullptr);
    // Gives back the reference that came with pi0. The interface is only a void pointer, so the
    // release goes through the attribute itself.
    Lache(f.p->pclGetAttribut(0));
    void* pi1 = f.p->PIGetAttributExport(1, 0);
    // This call also hands out a reference to the same attribute, which is why attribute 1 is
    // released twice below. Export number 1 and column number 1 coincide because attributes 0 and
    // 1 are both exported.
    void* piCol1 = f.p->pICreateAndGetColonne(1);
    EXPECT_EQ(pi1, piCol1);
    Lache(f.p->pclGetAttribut(1));
    Lache(f.p->pclGetAttribut(1));
    EXPECT_EQ(f.p->PIGetAttributExport(2, 0), nullptr);

    // A null name removes the binding; on an unbound attribute it changes nothing.
    f.p->SetChampAssocieAttribut(0, nullptr, 0);
    int nProp = 0;
    EXPECT_EQ(std::wstring(f.p->pszGetChampAssocieAttribut(0, &nProp)), L"");
    // Only the name goes. The property stays at 1, the number given when the binding was made, and
    // neither the 0 passed above nor the 9 passed below replaces it.
    EXPECT_EQ(nProp, 1);
    f.p->SetChampAssocieAttribut(0, nullptr, 9);
    EXPECT_EQ(std::wstring(f.p->pszGetChampAssocieAttribut(0, &nProp)), L"");
    EXPECT_EQ(nProp, 1);
    // The two getters differ on an unbound attribute: pszGetChampAssocieAttribut answers an empty
    // string, this one a null pointer. Callers of this one must test for null before reading the
    // name.
    EXPECT_EQ(f.p->pclGetAttribut(0)->pszGetNomChampParRef(), nullptr);
}

TEST(ZoneRepeteeAttributs, RebindingDropsTheControlOfTheOldName) {
    CFixture f;
    CBlocRuptureZR* pclRupture = f.p->pclAjouteRupture();
    auto* pclCase = f.pclChamp(new CInterrupteur(), L"CASE");
    // The control has to be in the looper before the binding, because the name is looked up among
    // the looper's controls.
    pclRupture->clGetHaut().AddChamp(pclCase);
    auto* pclAutre = f.pclChamp(new CInterrupteur(), L"AUTRE");
    pclRupture->clGetHaut().AddChamp(pclAutre);
    f.p->AjouteAttribut(L"ATT");
    // The lookup ignores case: "case" finds the control named CASE.
    f.p->SetChampAssocieAttribut(0, L"case", 1);
    EXPECT_EQ(f.p->pclGetAttribut(0)->pclGetChampAssocie(), pclCase);
    f.p->SetChampAssocieAttribut(0, L"AUTRE", 1);
    EXPECT_EQ(f.p->pclGetAttribut(0)->pclGetChampAssocie(), pclAutre);
    // No control bears this name. The attribute must not go on pointing to AUTRE, or later values
    // would be pushed into a control it is no longer bound to.
    f.p->SetChampAssocieAttribut(0, L"ABSENT", 1);
    EXPECT_EQ(f.p->pclGetAttribut(0)->pclGetChampAssocie(), nullptr);
}

TEST(ZoneRepeteeAttributs, AutomaticAttributesByKind) {
    CFixture f;
    auto* pclCase = f.pclChamp(new CInterrupteur(), L"CASE");
    auto* pclOnOff = f.pclChamp(new CBouton(), L"BTN_ONOFF");
    // Switching the button to on/off must come before its attributes are created. It is what gives
    // it properties 1 and 132, while the plain button below gets no attribute.
    pclOnOff->SetOnOff(1);
    auto* pclBouton = f.pclChamp(new CBouton(), L"BTN");
    auto* pclSaisie = f.pclChamp(new CSaisie(), L"SAI");
    struct {
        CChamp* pcl;
        std::vector<int> tabProprietes;
    } tab[] = {
        {pclCase, {1}},
        {pclOnOff, {1, 132}},
        {pclBouton, {}},
        {pclSaisie, {1}},
    };
    for (const auto& c : tab) {
        const int nAvant = f.p->nGetNbColonneEtAttribut();
        CChampZoneRepeteeObj::sCreeAttributsPourUnChamp(f.p, c.pcl);
        // A second pass finds them and creates nothing more.
        CChampZoneRepeteeObj::sCreeAttributsPourUnChamp(f.p, c.pcl);
        // All four controls share one looper, so the growth is compared rather than the total. For
        // the on/off button it must be 2, although two passes were made.
        EXPECT_EQ(f.p->nGetNbColonneEtAttribut() - nAvant, static_cast<int>(c.tabProprietes.size())) << c.pcl->pszGetName();
        for (int n : c.tabProprietes) {
            CAttributBase* pcl = f.p->vpclGetAttributAssocieChamp(c.pcl, n, nullptr);
            ASSERT_NE(pcl, nullptr) << c.pcl->pszGetName() << " " << n;
            EXPECT_TRUE(pcl->bEstAttributAuto());
            EXPECT_NE(pcl->vpclCastToAttributZR(), nullptr);
        }
    }
    // No target or no control: nothing.
    CChampZoneRepeteeObj::sCreeAttributsPourUnChamp(nullptr, pclCase);
    CChampZoneRepeteeObj::sCreeAttributsPourUnChamp(f.p, nullptr);
    // Starts at a value that is not the expected answer, so the -1 below shows that the index is
    // written even when there is no looper.
    int nIndice = 7;
    EXPECT_EQ(CChampZoneRepeteeObj::s_pclCreeAttributPourChampEtProprieteSiEnexistant(nullptr, pclCase, 1, &nIndice),
              nullptr);
    EXPECT_EQ(nIndice, -1);
}

TEST(ZoneRepeteeAttributs, ControlsOfTheLooperGetTheirAttributes) {
    CFixture f;
    CBlocRuptureZR* pclRupture = f.p->pclAjouteRupture();
    auto* pclCase = f.pclChamp(new CInterrupteur(), L"CASE");
    pclRupture->clGetHaut().AddChamp(pclCase);
    // Finds the check box through the break part it sits in and gives it an attribute for property
    // 1.
    f.p->_CreeAttributPourSaisie();
    EXPECT_NE(f.p->vpclGetAttributAssocieChamp(pclCase, 1, nullptr), nullptr);
    const int n = f.p->nGetNbColonneEtAttribut();
    // The attribute is already there, so this notification must not add a second one for the same
    // control and property.
    f.p->onModifLiaisonFichierChamp(pclCase);
    EXPECT_EQ(f.p->nGetNbColonneEtAttribut(), n);
}

TEST(ZoneRepeteeAttributs, RowSteppingOfMultiColumnLoopers) {
    CFixture f;
    // Without breaks and with option 1, a step covers one multi-column row: with 3 columns, row 5
    // leads to 8 and back to 2. Option 0 moves by a single row, to 6 or 4.
    struct {
        int nColonnes;
        bool bRupture;
        std::vector<long> tabGroupes;
        int nOption;
        int64_t nLigne, nSuivante, nPrecedente;
    } tab[] = {
        {1, false, {}, 1, 5, 6, 4},
        {3, false, {}, 1, 5, 8, 2},
        {3, false, {}, 0, 5, 6, 4},
        // With breaks: the groups of columns start at 0, 3, 4, 7.
        {3, true, {0, 3, 4, 7}, 1, 3, 4, 0},
        {3, true, {0, 3, 4, 7}, 1, 4, 7, 3},
        // The group after the last: the last probed start.
        {3, true, {0, 3, 4, 7}, 1, 8, 7, 7},
        {3, true, {0, 3, 4, 7}, 1, 0, 3, -1},
    };
    for (const auto& c : tab) {
        // A new looper for each case, because the break part and the column count set below would
        // otherwise carry over into the next one.
        CFixture g;
        g.p->SetNbColonneListe(c.nColonnes);
        if (c.bRupture) g.p->pclAjouteRupture();
        g.p->m_tabDebutGroupe = c.tabGroupes;
        // Several columns are not enough for this to be true: the cases with 3 columns and no
        // break part expect false.
        EXPECT_EQ(g.p->bMultiColonneZRAvecRuputure(), c.bRupture);
        EXPECT_EQ(g.p->_vnGetNumLigneSuivanteDirect(c.nLigne, c.nOption), c.nSuivante) << c.nColonnes << " " << c.nLigne;
        EXPECT_EQ(g.p->_vnGetNumLignePrecedenteDirect(c.nLigne, c.nOption), c.nPrecedente) << c.nColonnes << " " << c.nLigne;
    }
}

TEST(ZoneRepeteeAttributs, EditableKinds) {
    CFixture f;
    auto* pclCase = f.pclChamp(new CInterrupteur(), L"CASE");
    auto* pclBouton = f.pclChamp(new CBouton(), L"BTN");
    EXPECT_TRUE(CChampZoneRepeteeObj::_bEstSaisissable(pclCase, 0));
    EXPECT_FALSE(CChampZoneRepeteeObj::_bEstSaisissable(pclBouton, 0));
    EXPECT_FALSE(CChampZoneRepeteeObj::_bEstSaisissable(nullptr, 0));
    // A looper starts without automatic entry.
    EXPECT_FALSE(f.p->_vbSaisieAuto());
}

TEST(ZoneRepeteeAttributs, BrowsedRowIntoTheBoundControls) {
    CFixture f;
    CBlocRuptureZR* pclRupture = f.p->pclAjouteRupture();
    auto* pclCase = f.pclChamp(new CInterrupteur(), L"CASE");
    pclRupture->clGetHaut().AddChamp(pclCase);
    f.p->AjouteAttribut(L"ATT");
    // The attribute holds the control's colour row by row.
    f.p->SetChampAssocieAttribut(0, L"CASE", 20);
    ASSERT_EQ(f.p->pclGetAttribut(0)->pclGetChampAssocie(), pclCase);
    // The colour is given as text and read back from the control as a number.
    f.p->xnTableAjoute_55(L"255", 0x80);
    f.p->xnTableAjoute_55(L"65280", 0x80);
    // Reads the control and not the row, so it shows what was really pushed. The result starts at
    // 0, which no check expects, so a failed conversion cannot pass unnoticed.
    auto Couleur = [&] {
        CAny cl;
        EXPECT_TRUE(pclCase->bGetPropriete(20, &cl, nullptr));
        int64_t n = 0;
        cl.nGetINT_64(&n);
        return n;
    };
    f.p->_vSetPosParcourtExterne(1);
    EXPECT_EQ(Couleur(), 65280);
    f.p->_vSetPosParcourtExterne(0);
    EXPECT_EQ(Couleur(), 255);
    // -1 is no row: the control keeps its value.
    f.p->_vSetPosParcourtExterne(-1);
    EXPECT_EQ(Couleur(), 255);
}

TEST(ZoneRepeteeAttributs, ContentChangeOfTheFocusRowWhileEditing) {
    CFixture f;
    CBlocRuptureZR* pclRupture = f.p->pclAjouteRupture();
    auto* pclCase = f.pclChamp(new CInterrupteur(), L"CASE");
    pclRupture->clGetHaut().AddChamp(pclCase);
    f.p->AjouteAttribut(L"ATT");
    f.p->SetChampAssocieAttribut(0, L"CASE", 20);
    f.p->xnTableAjoute_55(L"255", 0x80);
    f.p->xnTableAjoute_55(L"65280", 0x80);
    auto Couleur = [&] {
        CAny cl;
        EXPECT_TRUE(pclCase->bGetPropriete(20, &cl, nullptr));
        int64_t n = 0;
        cl.nGetINT_64(&n);
        return n;
    };
    f.p->_vSetPosParcourtExterne(0);
    ASSERT_EQ(Couleur(), 255);
    // Editing, the focus row and the column must all fit before a change reaches the control. The
    // looper has a single attribute, so column 7 names none, just like -1.
    struct {
        bool bEnSaisie;
        long nFocus, nLigne;
        int nColonne;
        int64_t nCouleur;
    } tab[] = {
        // Not editing, another row, or no attribute: the control keeps its value.
        {false, 1, 1, 0, 255},
        {true, 0, 1, 0, 255},
        {true, 1, 1, -1, 255},
        {true, 1, 1, 7, 255},
        // Editing on the focus row: the row's value goes into the control.
        {true, 1, 1, 0, 65280},
    };
    for (const auto& c : tab) {
        // Puts 255 from row 0 back into the control before each case, so a colour left by the case
        // before cannot decide the result.
        f.p->_vSetPosParcourtExterne(0);
        f.p->SetEnSaisieZR(c.bEnSaisie);
        f.p->SetLigneFocus(c.nFocus);
        f.p->_vonModifContenuLigne(c.nLigne, c.nColonne, 1);
        EXPECT_EQ(Couleur(), c.nCouleur) << c.bEnSaisie << " " << c.nFocus << " " << c.nColonne;
    }
    f.p->SetLigneFocus(-1);
    // A row not shown (no window here) keeps its display code for later.
    EXPECT_NE(f.p->dwFlagsLigne(1) & STElemListe::AFFICHAGE_A_EXECUTER, 0u);
}

TEST(ZoneRepeteeAttributs, AContentChangeWhoseControlRefusesLeavesTheLooperWorking) {
    CFixture f;
    CBlocRuptureZR* pclRupture = f.p->pclAjouteRupture();
    auto* pclCase = f.pclChamp(new CInterrupteur(), L"CASE");
    pclRupture->clGetHaut().AddChamp(pclCase);
    f.p->AjouteAttribut(L"ATT");
    f.p->AjouteAttribut(L"REFUSE");
    f.p->SetChampAssocieAttribut(0, L"CASE", 20);
    // A property the check box does not have: pushing it throws.
    f.p->SetChampAssocieAttribut(1, L"CASE", 164);
    // The tab separates the columns: 255 goes into ATT and x into REFUSE.
    f.p->xnTableAjoute_55(L"255\tx", 0x80);
    f.p->xnTableAjoute_55(L"65280\ty", 0x80);
    // With no row browsed, nothing is pushed yet, and the first push comes from the content change
    // below.
    f.p->_vSetPosParcourtExterne(-1);
    f.p->SetEnSaisieZR(true);
    f.p->SetLigneFocus(1);
    // Column 1 is REFUSE, so the push into the check box throws, and the exception is expected to
    // reach the caller.
    EXPECT_ANY_THROW(f.p->_vonModifContenuLigne(1, 1, 1));
    // The next change of the focus row runs in full.
    f.p->_vonModifContenuLigne(1, 0, 1);
    CAny cl;
    EXPECT_TRUE(pclCase->bGetPropriete(20, &cl, nullptr));
    EXPECT_EQ(nGetINTFromCAnyValDefaut(cl, 0), 65280);
    f.p->SetLigneFocus(-1);
    f.p->SetEnSaisieZR(false);
}

TEST(ZoneRepeteeAttributs, AttributeForAControlProperty) {
    CFixture f;
    f.p->AjouteAttribut(L"ATT");
    // The rows exist before the attribute is created, so the new column joins a table that is
    // already filled.
    f.p->xnTableAjoute_55(L"a", 0x80);
    f.p->xnTableAjoute_55(L"b", 0x80);
    auto* pclCase = f.pclChamp(new CInterrupteur(), L"CASE");
    int nIndice = -1;
    // The control was never added to the looper, so the binding here comes from the pointer and
    // not from a name lookup. ATT holds index 0, so the new attribute gets 1.
    CAttributZR* pcl = f.p->_pclCreeAttributPourChampZR(pclCase, 73, &nIndice);
    ASSERT_NE(pcl, nullptr);
    EXPECT_EQ(pcl->nGetProprieteAssociee(), 73);
    EXPECT_EQ(pcl->pclGetChampAssocie(), pclCase);
    EXPECT_EQ(nIndice, 1);
}

}  // namespace essai_zr_attributs
