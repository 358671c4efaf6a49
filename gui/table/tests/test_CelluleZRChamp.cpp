// Cells of looper rows: what a row control's cell reads and writes through
// the looper's attributes (no row, the row still to be added, the
// automatic-entry row), its full name and object id, an 8-bit compatible
// control, animation properties, a container control's child, the break
// cell's lookup, and the stack level over a plain value.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/abi/IVM.h"
#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/controles/ChampFenetreInterne.h"
#include "gui/objet/NiveauPile.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/table/BlocRuptureZR.h"
#include "gui/table/CelluleZRChamp.h"
#include "gui/table/ChampZoneRepeteeObj.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "gui/valeurs/tests/ValeursEssai.h"

namespace essai_cellule_zr {

using kvvaleursessai::sTexte;

template <class T>
void Lache(T* p) {
    if (p) static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease();
}

// A virtual machine in 8-bit compatible string mode.
class CVMAnsi final : public IVM {
public:
    intptr_t nGetInfo(int nInfo, int, IVM*) override { return nInfo == INFO_MODE_CHAINE ? 1 : 0; }
};

// An edit control that may run under that machine.
class CSaisieEssai : public CSaisie {
public:
    IVM* piGetVM() override { return m_piVM ? m_piVM : CSaisie::piGetVM(); }
    IVM* m_piVM = nullptr;
};

// A looper whose break blocks the test adds.
class CZREssai : public CChampZoneRepeteeObj {
public:
    CBlocRuptureZR* pclAjouteRupture() {
        auto* pcl = new CBlocRuptureZR(this, static_cast<int>(m_tabRupture.size()));
        m_tabRupture.push_back(pcl);
        return pcl;
    }
};

struct CFixture {
    explicit CFixture(bool bSaisieAuto = false) {
        CComposanteOBJ::s_pclGetApplicationQT();
        p = new CZREssai();
        EXPECT_GE(p->hResInit(), 0);
        p->SetName(L"LOOP");
        p->SetSaisieAuto(bSaisieAuto);
        pclEdt = new CSaisieEssai();
        pclEdt->SetName(L"EDT");
    }
    ~CFixture() {
        Lache(pclEdt);
        Lache(p);
    }
    CZREssai* p;
    CSaisieEssai* pclEdt;
};

CAny Texte(const wchar_t* psz) {
    CAny cl;
    SetCAnyTexte(&cl, psz);
    return cl;
}

std::wstring sLit(CObjetAPCodeOBJ& cl, int nPropriete) {
    CAny v;
    CXErrorModule clErreur;
    try {
        if (!cl.bGetPropriete(nPropriete, &v, &clErreur))
            return L"<error " + std::to_wstring(clErreur.nGetUserErrorCode()) + L">";
    } catch (const CXError& e) {
        // A getter's error passes the property path.
        return L"<error " + std::to_wstring(e.nGetUserErrorCode()) + L">";
    }
    return sTexte(v);
}

bool bEcrit(CObjetAPCodeOBJ& cl, int nPropriete, const CAny& v) {
    CXErrorModule clErreur;
    return cl.bSetPropriete(nPropriete, v, &clErreur);
}

TEST(CelluleZRChamp, WithoutARowEveryPropertyReadsTheEmptyText) {
    CFixture f;
    f.p->xnTableAjoute_55(L"", 0x80);
    // A value on row 0 so that an attribute holds the control's value.
    CCelluleZRChamp clPleine(f.p, f.pclEdt, 0);
    ASSERT_TRUE(bEcrit(clPleine, 1, Texte(L"plein")));
    for (int64_t nLigne : {int64_t{-1}, CCelluleZRChamp::LIGNE_A_AJOUTER}) {
        CCelluleZRChamp cl(f.p, f.pclEdt, nLigne);
        for (int n : {1, 5, 20, 21, 66}) EXPECT_EQ(sLit(cl, n), L"") << nLigne << " " << n;
        // The integer getters read the empty text as 0.
        EXPECT_EQ(sLit(cl, 22), L"0");
        EXPECT_EQ(cl.vnGetProp_Etat(), 0);
        EXPECT_FALSE(cl.vbGetProp_Visible());
        // Writing without a row does nothing.
        if (nLigne == -1) {
            EXPECT_TRUE(bEcrit(cl, 1, Texte(L"x")));
            EXPECT_EQ(f.p->llListeOccurrence(), 1);
        }
    }
    EXPECT_EQ(sLit(clPleine, 1), L"plein");
}

TEST(CelluleZRChamp, WritingTheRowStillToBeAddedAddsOneRowOnce) {
    CFixture f;
    f.p->xnTableAjoute_55(L"", 0x80);
    CCelluleZRChamp cl(f.p, f.pclEdt, CCelluleZRChamp::LIGNE_A_AJOUTER);
    ASSERT_TRUE(bEcrit(cl, 1, Texte(L"un")));
    EXPECT_EQ(f.p->llListeOccurrence(), 2);
    EXPECT_EQ(cl.nGetLigne(), 1);
    ASSERT_TRUE(bEcrit(cl, 1, Texte(L"deux")));
    EXPECT_EQ(f.p->llListeOccurrence(), 2);
    EXPECT_EQ(sLit(cl, 1), L"deux");
    // Another property of the same control on the same row.
    ASSERT_TRUE(bEcrit(cl, 5, Texte(L"libellé")));
    EXPECT_EQ(sLit(cl, 5), L"libellé");
    EXPECT_EQ(f.p->llListeOccurrence(), 2);
    // Row 0 kept its empty value.
    CCelluleZRChamp cl0(f.p, f.pclEdt, 0);
    EXPECT_EQ(sLit(cl0, 1), L"");
}

TEST(CelluleZRChamp, WritingTheAutomaticEntryRowMakesItReal) {
    CFixture f(true);
    f.p->xnTableAjoute_55(L"", 0x80);
    ASSERT_EQ(f.p->llListeOccurrence(), 2);
    ASSERT_TRUE(f.p->vbLigneSaisieAuto(1));
    CCelluleZRChamp cl(f.p, f.pclEdt, 1);
    ASSERT_TRUE(bEcrit(cl, 1, Texte(L"saisi")));
    EXPECT_EQ(f.p->llListeOccurrence(), 3);
    EXPECT_FALSE(f.p->vbLigneSaisieAuto(1));
    EXPECT_TRUE(f.p->vbLigneSaisieAuto(2));
    EXPECT_EQ(sLit(cl, 1), L"saisi");
    // The automatic-entry row reads empty.
    CCelluleZRChamp clAuto(f.p, f.pclEdt, 2);
    EXPECT_EQ(sLit(clAuto, 1), L"");
}

TEST(CelluleZRChamp, WithoutAnAttributeTheControlAnswers) {
    CFixture f;
    f.p->xnTableAjoute_55(L"", 0x80);
    CCelluleZRChamp cl(f.p, f.pclEdt, 0);
    // The control's own note and position while no attribute holds them.
    f.pclEdt->SetPosition_NoWindowCall(17, 5);
    EXPECT_EQ(cl.vnGetProp_X(), f.pclEdt->vnGetProp_X());
    EXPECT_EQ(cl.vnGetProp_Y(), f.pclEdt->vnGetProp_Y());
    // A property the control does not have: the control's error.
    EXPECT_EQ(sLit(cl, 132), L"<error 10017>");
    // Once written, the row's attribute answers, the control keeps its own.
    CAny clX;
    SetCAnyEntier(&clX, 99);
    ASSERT_TRUE(bEcrit(cl, 8, clX));
    EXPECT_EQ(cl.vnGetProp_X(), 99);
    EXPECT_NE(f.pclEdt->vnGetProp_X(), 99);
    CAny clVisible;
    SetCAnyBooleen(&clVisible, true);
    ASSERT_TRUE(bEcrit(cl, 73, clVisible));
    EXPECT_TRUE(cl.vbGetProp_Visible());
}

TEST(CelluleZRChamp, FullNameAndObjectId) {
    CFixture f;
    CCelluleZRChamp cl(f.p, f.pclEdt, 2);
    EXPECT_EQ(sLit(cl, 0), L"LOOP[3].EDT");
    // The row still to be added has no number yet.
    CCelluleZRChamp clAAjouter(f.p, f.pclEdt, CCelluleZRChamp::LIGNE_A_AJOUTER);
    EXPECT_EQ(sLit(clAAjouter, 0), L"LOOP[0].EDT");
    EXPECT_STREQ(cl.pszGetName(), L"EDT");
    EXPECT_EQ(cl.nGetIDObjet(), 54);
    EXPECT_EQ(cl._nvGetNomTypeID(), 8321);
    EXPECT_EQ(cl.vpclCastToCelluleZRChamp(), &cl);
    // Without container: a null text.
    CCelluleZRChamp clSeule(static_cast<CChampZoneRepeteeObj*>(nullptr), f.pclEdt, 2);
    CAny v;
    clSeule.xGet_PropNom(&v, nullptr);
    EXPECT_TRUE(v.bIsNull());
    // Without control.
    CCelluleZRChamp clVide(f.p, nullptr, 0);
    EXPECT_EQ(clVide.nGetIDObjet(), 54);
    EXPECT_EQ(clVide.vwGetTypePourPropriete(), 31);

    auto* pclFI = new CChampFenetreInterne();
    pclFI->SetName(L"FI");
    CCelluleZRChamp clFI(f.p, pclFI, 0);
    EXPECT_EQ(clFI.nGetIDObjet(), 31);
    Lache(pclFI);
}

TEST(CelluleZRChamp, AnEightBitControlGetsEightBitText) {
    CFixture f;
    CVMAnsi clVM;
    f.p->xnTableAjoute_55(L"", 0x80);
    CCelluleZRChamp cl(f.p, f.pclEdt, 0);
    ASSERT_TRUE(bEcrit(cl, 1, Texte(L"\u00e9t\u00e9")));
    // Wide while the control is not in 8-bit mode.
    CAny v;
    cl._GetProp(1, &v);
    const unsigned nLarge = v.nGetTypeCode();
    EXPECT_TRUE(nLarge == ANYTYPE_KLDSTRW || nLarge == ANYTYPE_KLPSTRW) << nLarge;
    f.pclEdt->m_piVM = &clVM;
    CAny a;
    cl._GetProp(1, &a);
    const unsigned nType = a.nGetTypeCode();
    EXPECT_TRUE(nType == ANYTYPE_KLDSTRA || nType == ANYTYPE_KLPSTRA) << nType;
    const char* psz = nullptr;
    ASSERT_EQ(a.nGetPCASTR(&psz), 0);
    EXPECT_STREQ(psz, "\xe9t\xe9");
    f.pclEdt->m_piVM = nullptr;
}

TEST(CelluleZRChamp, AnimationIsRefusedWithTheControlsName) {
    CFixture f;
    f.p->xnTableAjoute_55(L"", 0x80);
    CCelluleZRChamp cl(f.p, f.pclEdt, 0);
    for (int nSens = 0; nSens < 2; ++nSens) {
        try {
            CAny v;
            if (nSens) cl.xSet_PropAnimation(v, nullptr);
            else cl.xGet_PropAnimation(&v, nullptr);
            ADD_FAILURE() << nSens;
        } catch (const CXError& e) {
            EXPECT_EQ(e.nGetUserErrorCode(), 10154u);
        }
    }
}

TEST(CelluleZRChamp, AControlContainerCellMovesToTheNamedChild) {
    CFixture f;
    f.p->xnTableAjoute_55(L"", 0x80);
    auto* pclFI = new CChampFenetreInterne();
    pclFI->SetName(L"FI");
    auto* pclFils = new CSaisie();
    pclFils->SetName(L"FILS");
    pclFI->AddChamp(pclFils);
    pclFI->AddChampToTableRechAnyChild(pclFils);
    CCelluleZRChamp cl(f.p, pclFI, 0);
    CNomStandardPile clNom(L"FILS"), clAutre(L"AUTRE");
    EXPECT_EQ(cl.vpclGetObjetAPCodeObjParNomStandard(clAutre, 0), nullptr);
    EXPECT_EQ(cl.vpclGetObjetAPCodeObjParNomStandard(clNom, 0), &cl);
    EXPECT_EQ(cl.pclGetInstanceChampSurLigne(), pclFils);
    EXPECT_EQ(sLit(cl, 0), L"LOOP[1].FILS");
    // A plain control has no children to move to.
    CCelluleZRChamp clEdt(f.p, f.pclEdt, 0);
    EXPECT_EQ(clEdt.vpclGetObjetAPCodeObjParNomStandard(clNom, 0), nullptr);
    pclFI->DelChampToTableRechAnyChild(pclFils);
    pclFI->DelChamp(pclFils);
    Lache(pclFils);
    Lache(pclFI);
}

TEST(CelluleZRChamp, TheBreakCellGivesCellsOfTheBreaksControls) {
    CFixture f;
    f.p->xnTableAjoute_55(L"", 0x80);
    CBlocRuptureZR* pclBloc = f.p->pclAjouteRupture();
    auto* pclCase = new CSaisie();
    pclCase->SetName(L"DANSRUPT");
    pclBloc->clGetHaut().AddChamp(pclCase);
    pclBloc->clGetHaut().AddChampToTableRechAnyChild(pclCase);
    CCelluleRuptureTableRupture clRupture(&pclBloc->clGetHaut(), 0);
    EXPECT_EQ(clRupture.nGetIDObjet(), 54);
    CNomStandardPile clNom(L"DANSRUPT"), clAutre(L"AUTRE");
    EXPECT_EQ(clRupture.vpclGetObjetAPCodeObjParNomStandard(clAutre, 0), nullptr);
    CObjetAPCodeOBJ* pcl = clRupture.vpclGetObjetAPCodeObjParNomStandard(clNom, 0);
    ASSERT_NE(pcl, nullptr);
    // Counted from 0: the caller's reference is the first and its release
    // deletes the cell (checked by the leak checker).
    pcl->AddRef();
    auto* pclCellule = dynamic_cast<CCelluleRuptureTableChamp*>(pcl);
    ASSERT_NE(pclCellule, nullptr);
    EXPECT_EQ(pclCellule->pclGetInstanceChampSurLigne(), pclCase);
    // Its values go to the looper's attributes.
    EXPECT_TRUE(bEcrit(*pclCellule, 1, Texte(L"r")));
    EXPECT_EQ(sLit(*pclCellule, 1), L"r");
    pcl->nRelease();
    pclBloc->clGetHaut().DelChampToTableRechAnyChild(pclCase);
    // The part does not own its controls.
    pclBloc->clGetHaut().DelChamp(pclCase);
    Lache(pclCase);
}

TEST(CelluleZRChamp, ACellThatOutlivesItsLooperAnswersAsACellWithoutContainer) {
    CComposanteOBJ::s_pclGetApplicationQT();
    auto* p = new CZREssai();
    ASSERT_GE(p->hResInit(), 0);
    p->SetName(L"LOOP");
    auto* pclEdt = new CSaisieEssai();
    pclEdt->SetName(L"EDT");
    p->xnTableAjoute_55(L"", 0x80);
    CBlocRuptureZR* pclBloc = p->pclAjouteRupture();
    // The cells the language may keep past the looper: of a row control, of
    // a control of a break block, of a break part; one goes before the
    // looper and leaves the looper's list.
    auto* pclCellule = new CCelluleZRChamp(p, pclEdt, 0);
    auto* pclAvant = new CCelluleZRChamp(p, pclEdt, 0);
    auto* pclBlocCellule = new CCelluleRuptureTableChamp(pclBloc, pclEdt, 0);
    auto* pclRupture = new CCelluleRuptureTableRupture(&pclBloc->clGetHaut(), 0);
    ASSERT_TRUE(bEcrit(*pclCellule, 1, Texte(L"v")));
    ASSERT_EQ(sLit(*pclCellule, 1), L"v");
    Lache(pclAvant);
    Lache(p);
    for (CCelluleZRChamp* pcl : {pclCellule, static_cast<CCelluleZRChamp*>(pclBlocCellule)}) {
        EXPECT_EQ(pcl->piGetConteneurAttributs(), nullptr);
        EXPECT_EQ(sLit(*pcl, 1), L"");
        EXPECT_EQ(pcl->vnGetProp_X(), 0);
        CAny v;
        pcl->xGet_PropNom(&v, nullptr);
        EXPECT_TRUE(v.bIsNull());
        EXPECT_TRUE(bEcrit(*pcl, 1, Texte(L"w")));
        EXPECT_EQ(pcl->pclGetConteneur(), nullptr);
    }
    EXPECT_EQ(pclBlocCellule->pclGetBloc(), nullptr);
    CNomStandardPile clNom(L"EDT");
    EXPECT_EQ(pclRupture->vpclGetObjetAPCodeObjParNomStandard(clNom, 0), nullptr);
    Lache(pclCellule);
    Lache(pclBlocCellule);
    Lache(pclRupture);
    Lache(pclEdt);
}

TEST(CelluleZRChamp, TheStackLevelOverAPlainValue) {
    CAny v;
    CIPileOBJPourProp cl(&v);
    cl.EmpileStringW(L"w");
    EXPECT_EQ(v.nGetTypeCode(), ANYTYPE_KLDSTRW);
    cl.EmpileStringA("a");
    EXPECT_EQ(v.nGetTypeCode(), ANYTYPE_KLDSTRA);
    cl.EmpileChaine(L"c");
    EXPECT_EQ(v.nGetTypeCode(), ANYTYPE_KLPSTRW);
    cl.EmpileBooleen(true);
    EXPECT_EQ(v.nGetTypeCode(), ANYTYPE_KLBOOL);
    cl.EmpileEntier(42);
    EXPECT_EQ(v.nGetTypeCode(), ANYTYPE_KLI4);
    EXPECT_EQ(cl.vnGetEntier(), 42);
    // The target handed to itself stays.
    EXPECT_TRUE(cl.bEmpileCAny(v));
    EXPECT_EQ(cl.vnGetEntier(), 42);
    EXPECT_TRUE(cl.bEmpileCAny(Texte(L"17")));
    EXPECT_EQ(cl.vnGetEntier(), 17);
    EXPECT_FALSE(cl.bRemplitPile());
    EXPECT_FALSE(cl.bRecupereAnyValeur());
}

}  // namespace essai_cellule_zr
