// The looper's names and life: the order of its name lookups (kind 2
// against the others, an indexed attribute name, the template before the
// breaks), every template control removed with the focused one among them,
// the window of the template and break controls, and creation at window
// creation (the support window parked under the looper's widget, the
// template's widgets inside it, 20 empty rows in a window loaded for
// translation).
#include <gtest/gtest.h>

#include <QtWidgets/QWidget>
#include <vector>

#include "gui/champ/FenPrincipale.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/draw/tests/FixturePeintreEssai.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/table/BlocRuptureZR.h"
#include "gui/table/ChampZoneRepeteeObj.h"
#include "gui/table/FenSupportChampZR.h"
#include "gui/tablelogic/AttributZR.h"

namespace essai_zr_vie {

class CZREssai : public CChampZoneRepeteeObj {
public:
    CBlocRuptureZR* pclAjouteRupture() {
        auto* pcl = new CBlocRuptureZR(this, static_cast<int>(m_tabRupture.size()));
        m_tabRupture.push_back(pcl);
        return pcl;
    }
};

// An edit control that says when it goes.
class CSaisieSuivie : public CSaisie {
public:
    explicit CSaisieSuivie(bool* pbDetruit) : m_pbDetruit(pbDetruit) {}
    ~CSaisieSuivie() override {
        if (m_pbDetruit) *m_pbDetruit = true;
    }
    bool* m_pbDetruit;
};

template <class T>
void Lache(T* p) {
    if (p) static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease();
}

struct CFixture {
    CFixture() {
        CComposanteOBJ::s_pclGetApplicationQT();
        p = new CZREssai();
        EXPECT_GE(p->hResInit(), 0);
        p->SetName(L"ZR");
    }
    ~CFixture() {
        Lache(p);
        for (CChamp* pcl : tabChamps) Lache(pcl);
    }
    // A control the fixture keeps one reference on.
    CSaisie* pclChamp(const wchar_t* pszNom, bool* pbDetruit = nullptr) {
        auto* pcl = new CSaisieSuivie(pbDetruit);
        EXPECT_GE(pcl->hResInit(), 0);
        pcl->SetName(pszNom);
        tabChamps.push_back(pcl);
        return pcl;
    }
    CZREssai* p;
    std::vector<CChamp*> tabChamps;
};

CObjetAPCodeOBJ* pclCherche(CChampZoneRepeteeObj* p, const wchar_t* pszNom, int nGenre) {
    CNomStandardPile clNom(pszNom);
    return p->vpclGetObjetAPCodeObjParNomStandard(clNom, nGenre);
}

// ---------------------------------------------------------------------------
// Names

// A name borne by an attribute and by a template control: kind 2 finds the
// control (template first), the other kinds the attribute; the looper's own
// name answers the looper except in kinds 0 and 4; a break control is found
// after the template; an empty or unknown name finds nothing.
TEST(ZoneRepeteeVie, NameLookupOrders) {
    CFixture f;
    CSaisie* pclX = f.pclChamp(L"X");
    CSaisie* pclR = f.pclChamp(L"R");
    f.p->vAddChampEx(pclX, 4);  // registered by name in the template
    f.p->pclAjouteRupture()->clGetHaut().vAddChampEx(pclR, 4);
    CAttributZR* pclAttX = f.p->AjouteAttribut(L"X");
    CAttributZR* pclAttR = f.p->AjouteAttribut(L"R");
    ASSERT_NE(pclAttX, nullptr);
    ASSERT_NE(pclAttR, nullptr);

    EXPECT_EQ(pclCherche(f.p, L"X", 2), pclX);
    EXPECT_EQ(pclCherche(f.p, L"R", 2), pclR);  // the breaks before the attributes
    for (int nGenre : {0, 1, 3}) {
        SCOPED_TRACE(nGenre);
        EXPECT_EQ(pclCherche(f.p, L"X", nGenre), pclAttX);
        EXPECT_EQ(pclCherche(f.p, L"R", nGenre), pclAttR);
    }
    EXPECT_EQ(pclCherche(f.p, L"ZR", 1), f.p);
    EXPECT_EQ(pclCherche(f.p, L"ZR", 2), f.p);  // the looper's own lookup, last
    EXPECT_EQ(pclCherche(f.p, L"ZR", 0), nullptr);
    EXPECT_EQ(pclCherche(f.p, L"ZR", 4), nullptr);
    EXPECT_EQ(pclCherche(f.p, L"", 2), nullptr);
    EXPECT_EQ(pclCherche(f.p, L"INCONNU", 1), nullptr);

    // Without the attributes the other kinds reach the template, then the
    // breaks.
    f.p->ColonneSupprime(1);
    f.p->ColonneSupprime(0);
    ASSERT_EQ(f.p->nGetNbAttribut(), 0);
    EXPECT_EQ(pclCherche(f.p, L"X", 1), pclX);
    EXPECT_EQ(pclCherche(f.p, L"R", 1), pclR);
}

// The control an attribute's name designates: an indexed name first asks
// the template controls in list order (one not in the name table counts),
// a plain name the template's name table first; a template control before
// a break control of the same name; nothing for an unknown name.
TEST(ZoneRepeteeVie, ControlForAnAttributeName) {
    CFixture f;
    CSaisie* pclHorsTable = f.pclChamp(L"E[2]");
    CSaisie* pclDansTable = f.pclChamp(L"E[2]");
    CSaisie* pclPlainHors = f.pclChamp(L"F");
    CSaisie* pclPlainDans = f.pclChamp(L"F");
    f.p->vAddChampEx(pclHorsTable, 0);
    f.p->vAddChampEx(pclPlainHors, 0);
    f.p->vAddChampEx(pclDansTable, 4);
    f.p->vAddChampEx(pclPlainDans, 4);
    EXPECT_EQ(f.p->pclGetChampPourAttribut(L"E[2]"), pclHorsTable);
    EXPECT_EQ(f.p->pclGetChampPourAttribut(L"F"), pclPlainDans);

    CSaisie* pclRupture = f.pclChamp(L"G");
    CSaisie* pclModele = f.pclChamp(L"G");
    f.p->pclAjouteRupture()->clGetHaut().vAddChampEx(pclRupture, 0);
    f.p->vAddChampEx(pclModele, 0);
    EXPECT_EQ(f.p->pclGetChampPourAttribut(L"G"), pclModele);
    EXPECT_EQ(f.p->pclGetChampFromNameDansRuptures(L"G"), pclModele);
    EXPECT_EQ(f.p->pclGetChampPourAttribut(L"H"), nullptr);
    EXPECT_EQ(f.p->pclGetChampPourAttribut(nullptr), nullptr);

    // Through the table: an attribute bound by name finds the template's.
    CAttributZR* pclAtt = f.p->AjouteAttribut(L"ATT");
    ASSERT_NE(pclAtt, nullptr);
    f.p->SetChampAssocieAttribut(0, L"G", 1);
    EXPECT_EQ(f.p->pclGetChampAssocieAttribut(0), pclModele);
}

// ---------------------------------------------------------------------------
// Template upkeep

// Every template control goes, the focused one included and let go first:
// each is freed at once (the template held the last reference), the
// looper holds nothing afterwards; break controls stay.
TEST(ZoneRepeteeVie, DeleteAllChildrenReleasesTheFocusedControl) {
    CFixture f;
    bool bA = false, bB = false;
    for (bool* pb : {&bA, &bB}) {
        auto* pcl = new CSaisieSuivie(pb);
        ASSERT_GE(pcl->hResInit(), 0);
        f.p->vAddChampEx(pcl, 4);
        Lache(pcl);
        if (pb == &bB) f.p->vSetFocusChampZR(pcl, 0);
    }
    CSaisie* pclRupture = f.pclChamp(L"R");
    f.p->pclAjouteRupture()->clGetHaut().vAddChampEx(pclRupture, 0);
    ASSERT_EQ(f.p->rclGetModele().nGetNbChamp(), 2);
    ASSERT_NE(f.p->vpclGetChampFocusZR(), nullptr);
    f.p->vDeleteAllChildExec();
    EXPECT_TRUE(bA);
    EXPECT_TRUE(bB);
    EXPECT_EQ(f.p->vpclGetChampFocusZR(), nullptr);
    EXPECT_EQ(f.p->rclGetModele().nGetNbChamp(), 0);
    EXPECT_EQ(f.p->pclGetChampPourAttribut(L"R"), pclRupture);
    f.p->vDeleteAllChildExec();  // nothing left: nothing happens
}

// The window reaches the template and break controls: each takes it and is
// declared to it; moving to another window leaves the first; no window
// undeclares them from the last one.
TEST(ZoneRepeteeVie, MainWindowReachesTemplateAndBreakControls) {
    CFixture f;
    CSaisie* pclModele = f.pclChamp(L"M");
    CSaisie* pclRupture = f.pclChamp(L"R");
    f.p->vAddChampEx(pclModele, 0);
    f.p->pclAjouteRupture()->clGetBas().vAddChampEx(pclRupture, 0);
    auto* pclA = new CFenPrincipale();
    auto* pclB = new CFenPrincipale();
    f.p->SetFenetrePrincipale(pclA);
    for (CChamp* pcl : {static_cast<CChamp*>(pclModele), static_cast<CChamp*>(pclRupture)}) {
        EXPECT_EQ(pcl->pclGetFenPrincipale(), pclA);
        EXPECT_TRUE(pclA->bChampDeclare(pcl));
    }
    EXPECT_EQ(f.p->pclGetFenPrincipale(), pclA);
    f.p->SetFenetrePrincipale(pclB);
    for (CChamp* pcl : {static_cast<CChamp*>(pclModele), static_cast<CChamp*>(pclRupture)}) {
        EXPECT_EQ(pcl->pclGetFenPrincipale(), pclB);
        EXPECT_TRUE(pclB->bChampDeclare(pcl));
        EXPECT_FALSE(pclA->bChampDeclare(pcl));
    }
    f.p->SetFenetrePrincipale(nullptr);
    for (CChamp* pcl : {static_cast<CChamp*>(pclModele), static_cast<CChamp*>(pclRupture)}) {
        EXPECT_EQ(pcl->pclGetFenPrincipale(), nullptr);
        EXPECT_FALSE(pclB->bChampDeclare(pcl));
    }
    Lache(pclA);
    Lache(pclB);
}

// The container above learns the attributes, the template controls and the
// break controls by name, and forgets them all.
TEST(ZoneRepeteeVie, NameSearchTableOfTheContainerAbove) {
    CFixture f;
    kvchampessai::CFenPrincipaleEssai clFen;
    CSaisie* pclModele = f.pclChamp(L"M");
    CSaisie* pclRupture = f.pclChamp(L"R");
    f.p->vAddChampEx(pclModele, 0);
    f.p->pclAjouteRupture()->clGetHaut().vAddChampEx(pclRupture, 0);
    ASSERT_NE(f.p->AjouteAttribut(L"ATT"), nullptr);
    CConteneurChamp& clConteneur = clFen;
    f.p->vAddFilsToTableRechAnyChild(&clConteneur);
    EXPECT_EQ(clConteneur.clGetTableRechAnyChild().Cherche(L"M"), pclModele);
    EXPECT_EQ(clConteneur.clGetTableRechAnyChild().Cherche(L"R"), pclRupture);
    EXPECT_NE(clConteneur.clGetTableRechAnyChild().Cherche(L"ATT"), nullptr);
    f.p->vDelFilsToTableRechAnyChild(&clConteneur, 0);
    for (const wchar_t* psz : {L"M", L"R", L"ATT"}) EXPECT_EQ(clConteneur.clGetTableRechAnyChild().Cherche(psz), nullptr);
}

// ---------------------------------------------------------------------------
// Creation

// A looper read in a window but without a widget yet: the support window is
// made and parked, with no widget, for any row; a window loaded for
// translation gets 20 empty rows, others none, nor one in direct access.
TEST(ZoneRepeteeVie, CreationWithoutWidgetAndTheTwentyRows) {
    struct Cas {
        const char* pszNom;
        bool bTraduction;
        bool bAccesDirect;
        long nLignes;
    };
    const Cas tab[] = {
        {"ordinary window", false, false, 0},
        {"loaded for translation", true, false, CChampZoneRepeteeObj::NB_LIGNES_VIDES_TRADUCTION},
        {"translation, direct access", true, true, 0},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.pszNom);
        CFixture f;
        auto* pclFen = new CFenPrincipale();
        pclFen->SetLuPourTraduction(c.bTraduction);
        f.p->SetFenetrePrincipale(pclFen);
        if (c.bAccesDirect) f.p->SetAccesDirect(1);
        int n = 0;
        f.p->InitSurOnCreate(&n, 0, 0);
        CFenSupportChampZR* pclSupport = f.p->pclGetFenSupportAt(0);
        ASSERT_NE(pclSupport, nullptr);
        EXPECT_EQ(f.p->pclGetFenSupportAt(7), pclSupport);
        EXPECT_EQ(pclSupport->pclGetZRParent(), f.p);
        EXPECT_FALSE(pclSupport->bVivant());
        EXPECT_EQ(pclSupport->nGetPosX(), CChampZoneRepeteeObj::POSITION_SUPPORT_PARQUE);
        EXPECT_EQ(pclSupport->nGetPosY(), CChampZoneRepeteeObj::POSITION_SUPPORT_PARQUE);
        EXPECT_EQ(f.p->nGetLigneSupport(), -1);
        EXPECT_EQ(f.p->nGetNbElement(), c.nLignes);
        // A second creation keeps the one support window.
        f.p->InitSurOnCreate(&n, 0, 0);
        EXPECT_EQ(f.p->pclGetFenSupportAt(0), pclSupport);
        f.p->vTermSurOnDestroy();
        EXPECT_EQ(f.p->pclGetFenSupportAt(0), nullptr);
        f.p->SetFenetrePrincipale(nullptr);
        Lache(pclFen);
    }
}

// Controls on screen need the drawing service.
class ZoneRepeteeVieEcran : public kvessai::CFixturePeintre {
protected:
    void SetUp() override {
        CComposanteOBJ::s_pclGetApplicationQT();
        CFixturePeintre::SetUp();
    }
};

// On screen: the support window's widget is a child of the looper's, parked
// out of sight, and the template controls' widgets live inside it; the
// support's size follows the row height. Ending the looper frees them all.
TEST_F(ZoneRepeteeVieEcran, CreationOnScreen) {
    bool bDetruit = false;
    {
        CFixture f;
        kvchampessai::CFenPrincipaleEssai clFen;
        ASSERT_TRUE(clFen.vbCreeALEcranGenerique(CInfoCreationFen(nullptr), 0, nullptr, nullptr));
        auto* pclSaisie = new CSaisieSuivie(&bDetruit);
        ASSERT_GE(pclSaisie->hResInit(), 0);
        pclSaisie->SetName(L"SAI");
        f.p->vAddChampEx(pclSaisie, 4);
        Lache(pclSaisie);
        f.p->SetSizeInitiale(300, 200);
        f.p->SetHauteurLigneZR(40);
        ASSERT_TRUE(f.p->vbCreeALEcranGenerique(CInfoCreationFen(clFen.pGetFenetre()), 1, nullptr, nullptr));
        CFenSupportChampZR* pclSupport = f.p->pclGetFenSupportAt(0);
        ASSERT_NE(pclSupport, nullptr);
        ASSERT_TRUE(pclSupport->bVivant());
        QWidget* pWidget = pclSupport->pGetFenetre();
        EXPECT_EQ(pWidget->parentWidget(), f.p->pGetFenetre());
        EXPECT_EQ(pWidget->pos(), QPoint(CChampZoneRepeteeObj::POSITION_SUPPORT_PARQUE,
                                         CChampZoneRepeteeObj::POSITION_SUPPORT_PARQUE));
        EXPECT_EQ(pclSupport->nGetHauteurInitialeAPI(), f.p->nConvertKVVersAPI(40));
        EXPECT_GE(f.p->nGetLargeurCelluleRef(), 0);
        ASSERT_TRUE(pclSaisie->bVivant());
        EXPECT_EQ(pclSaisie->pGetFenetre()->parentWidget(), pWidget);
        // An attribute was made for the edit control's value.
        EXPECT_TRUE(f.p->bAttributSurPropExiste(1));
        EXPECT_EQ(f.p->nGetNbElement(), 0);
        // Terminated early, the support window and its widgets go at once.
        f.p->vTermSurOnDestroy();
        EXPECT_EQ(f.p->pclGetFenSupportAt(0), nullptr);
        EXPECT_FALSE(pclSaisie->bVivant());
        EXPECT_FALSE(bDetruit);
    }
    EXPECT_TRUE(bDetruit);
}

// The looper goes while still on screen: its support window and the
// template's widgets go with it.
TEST_F(ZoneRepeteeVieEcran, DestroyedOnScreen) {
    CFixture f;
    kvchampessai::CFenPrincipaleEssai clFen;
    ASSERT_TRUE(clFen.vbCreeALEcranGenerique(CInfoCreationFen(nullptr), 0, nullptr, nullptr));
    CSaisie* pclSaisie = f.pclChamp(L"SAI");
    f.p->vAddChampEx(pclSaisie, 4);
    ASSERT_TRUE(f.p->vbCreeALEcranGenerique(CInfoCreationFen(clFen.pGetFenetre()), 1, nullptr, nullptr));
    ASSERT_TRUE(pclSaisie->bVivant());
    // The looper's widget destroyed by Qt first, then the looper.
    delete f.p->pGetFenetre();
    EXPECT_FALSE(f.p->bVivant());
    EXPECT_FALSE(pclSaisie->bVivant());
    Lache(f.p);
    f.p = nullptr;
}

}  // namespace essai_zr_vie
