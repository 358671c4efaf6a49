// The radio buttons' model without a window: the value as a number or a
// returned value, the exclusive choice, a hidden checked option, the arrows
// at the end, and the record read back with every option active.
#include <gtest/gtest.h>

#include <string>

#include "base/serial/KVBuffer.h"
#include "base/serial/SimpleBuffer.h"
#include "base/values/Any.h"
#include "gui/controles/Option.h"
#include "gui/controles/Selecteur.h"
#include "gui/fenetre/InfoEvenement.h"
#include "gui/style/StyleInterrupteur.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace test_selecteur {

// Radio buttons drawn in a looper row or a table column.
class CSelecteurColonne : public CSelecteur {
public:
    bool vbEstChampColTable(CColonneDeTable** pp = nullptr) override {
        if (pp) *pp = nullptr;
        return true;
    }
};

template <class T = CSelecteur>
T* pclCreeSel(int nOptions) {
    void* pv = nullptr;
    EXPECT_EQ(hResCreeChamp<T>(&pv), 0);
    T* pcl = dynamic_cast<T*>(static_cast<CObjet*>(pv));
    for (int i = 0; i < nOptions; ++i) pcl->AjouteOptionEtendue((L"R" + std::to_wstring(i + 1)).c_str());
    pcl->SelectionneOption(0, 0);
    return pcl;
}

CAny EntierSel(int n) {
    CAny cl;
    SetCAnyEntier(&cl, n);
    return cl;
}
CAny TexteSel(const wchar_t* psz) {
    CAny cl;
    SetCAnyTexte(&cl, psz);
    return cl;
}

// The value read as text ("NULL" for NULL).
std::wstring sValeurSel(CSelecteur* pcl) {
    CAny cl;
    pcl->GetValeurSelecteur(&cl);
    if (cl.bIsNull()) return L"NULL";
    CAny clTravail;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(cl, &clTravail, &nOk);
    return psz ? psz : L"";
}

int nCochees(CSelecteur* pcl) {
    int n = 0;
    for (int i = 0; i < pcl->nGetNbOption(); ++i) n += pcl->eGetCheck(i) == COption::COCHE;
    return n;
}

}  // namespace test_selecteur

TEST(Selecteur, Identite) {
    CSelecteur* pcl = test_selecteur::pclCreeSel(2);
    EXPECT_EQ(pcl->dwGetId(), 6u);
    EXPECT_EQ(pcl->_nvGetNomTypeID(), 755);
    EXPECT_EQ(pcl->nGetMinimumOption(), 2);
    CObjetAPCodeOBJ* pclObjet = pcl;
    EXPECT_EQ(pclObjet->vpclCastToChampSelecteur(), pcl);
    EXPECT_EQ(pclObjet->vpclCastToChampInterrupteur(), pcl);
    EXPECT_EQ(pcl->pclGetOption(0)->nGetIDObjet(), 51);
    ASSERT_NE(pcl->pclGetStyleInterrupteur(), nullptr);
    EXPECT_EQ(pcl->pclGetStyleInterrupteur()->eGetStyleCoche(), CSelecteur::nSTYLE_COCHE_RADIO);
    pcl->nRelease();
}

// The value kept while a looper row is drawn with the control comes back
// afterwards: the chosen option's number.
TEST(Selecteur, ValeurGardeePendantUneLigneDeLooper) {
    CSelecteur* pcl = test_selecteur::pclCreeSel(3);
    pcl->SelectionneOption(2, 0);
    pcl->vSauveParamAvantRedrawZR();
    pcl->SelectionneOption(0, 0);
    pcl->vRestaureParamApresRedrawZR();
    EXPECT_EQ(pcl->nGetOptionSelectionnee(), 2);
    pcl->nRelease();
}

// Writing the value: numbers, 0 outside and inside a looper row, -1, NULL.
TEST(Selecteur, Valeur) {
    using namespace test_selecteur;
    struct Cas {
        const char* pszNom;
        bool bColonne;
        CAny clValeur;
        const wchar_t* pszLu;
        int nCochees;
    };
    CAny clNull = TexteSel(L"");
    clNull.SetNull();
    const Cas cas[] = {
        {"3 chooses the third", false, EntierSel(3), L"3", 1},
        {"0 outside loopers: unchanged", false, EntierSel(0), L"2", 1},
        {"0 in a looper row: the first", true, EntierSel(0), L"1", 1},
        {"-1: none", false, EntierSel(-1), L"-1", 0},
        {"NULL: read back as NULL", false, clNull, L"NULL", 0},
        {"out of range: unchanged", false, EntierSel(9), L"2", 1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.pszNom);
        CSelecteur* pcl = c.bColonne ? pclCreeSel<CSelecteurColonne>(3) : pclCreeSel(3);
        pcl->xSet_PropValeur(EntierSel(2), nullptr);
        pcl->xSet_PropValeur(c.clValeur, nullptr);
        EXPECT_EQ(sValeurSel(pcl), c.pszLu);
        EXPECT_EQ(nCochees(pcl), c.nCochees);
        pcl->nRelease();
    }
}

// Returned values: a matching text chooses its option, another none.
TEST(Selecteur, ValeurRenvoyee) {
    using namespace test_selecteur;
    CSelecteur* pcl = pclCreeSel(3);
    pcl->SetValeurRenvoyeeMode(true);
    pcl->pclGetOption(0)->SetValeurRenvoyee(L"A");
    pcl->pclGetOption(1)->SetValeurRenvoyee(L"B");
    pcl->xSet_PropValeur(TexteSel(L"B"), nullptr);
    EXPECT_EQ(sValeurSel(pcl), L"B");
    EXPECT_EQ(pcl->eGetCheck(1), COption::COCHE);
    pcl->xSet_PropValeur(TexteSel(L"Z"), nullptr);
    EXPECT_EQ(sValeurSel(pcl), L"-1");
    // An option without returned value reads as its number.
    pcl->SetValeurRenvoyeeMode(false);
    pcl->xSet_PropValeur(EntierSel(3), nullptr);
    pcl->SetValeurRenvoyeeMode(true);
    EXPECT_EQ(sValeurSel(pcl), L"3");
    pcl->vbResetValue(0);
    EXPECT_EQ(sValeurSel(pcl), L"A");
    pcl->nRelease();
}

// Hiding or greying the checked option moves the value to the first active
// visible option.
TEST(Selecteur, OptionCocheeMasquee) {
    using namespace test_selecteur;
    CSelecteur* pcl = pclCreeSel(3);
    pcl->xSet_PropValeur(EntierSel(1), nullptr);
    CAny clFaux;
    SetCAnyBooleen(&clFaux, false);
    pcl->pclGetOption(0)->xSet_PropVisible(clFaux, nullptr);
    EXPECT_EQ(sValeurSel(pcl), L"2");
    pcl->SetOptionActive(1, false);
    EXPECT_EQ(sValeurSel(pcl), L"3");
    pcl->nRelease();
}

// Down on the last active option: the focus mark goes back to the checked
// option, the value stays.
TEST(Selecteur, BasSurLaDerniere) {
    using namespace test_selecteur;
    CSelecteur* pcl = pclCreeSel(3);
    pcl->xSet_PropValeur(EntierSel(2), nullptr);
    pcl->SetOptionActive(2, false);
    pcl->CliqueSurOption(1, 0, 0);
    CInfoEveClavier cl;
    cl.m_nCharCode = 40;
    EXPECT_TRUE(pcl->bOnToucheSelecteur(cl));
    EXPECT_EQ(pcl->nGetOptionCourante(), 1);
    EXPECT_EQ(sValeurSel(pcl), L"2");
    pcl->CliqueSurOption(2, 0, 0);
    EXPECT_TRUE(pcl->bOnToucheSelecteur(cl));
    EXPECT_EQ(pcl->nGetOptionCourante(), 1);
    EXPECT_TRUE(pcl->bOptionFocus(1));
    EXPECT_EQ(sValeurSel(pcl), L"2");
    pcl->nRelease();
}

// A record whose options were stored checked and greyed reads back with
// the first option checked and every option active; saved as a check box
// it reports type 5 and reads back through the conversion.
TEST(Selecteur, Enregistrement) {
    using namespace test_selecteur;
    CSelecteur* pcl = pclCreeSel(3);
    for (int i = 0; i < 3; ++i) {
        pcl->pclGetOption(i)->SetValeurDirect(COption::COCHE);
        pcl->pclGetOption(i)->SetState(COption::ETAT_GRISE);
    }
    CKVBuffer b(CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    pcl->SerialiseInterrupteur(b, false);
    CSelecteur* pcl2 = pclCreeSel(1);
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    pcl2->xDeserialiseInterrupteur(b);
    ASSERT_EQ(pcl2->nGetNbOption(), 3);
    EXPECT_EQ(nCochees(pcl2), 1);
    EXPECT_EQ(pcl2->eGetCheck(0), COption::COCHE);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pcl2->pclGetOption(i)->eGetEtat(), 0);

    CSimpleBuffer clSimple;
    pcl2->xSaveAsInterrupteur(&clSimple);
    EXPECT_EQ(pcl2->dwGetId(), 6u);
    ASSERT_GE(clSimple.nGetSize(), 4u);
    uint32_t dwType = 0;
    std::memcpy(&dwType, clSimple.pGetBuffer(), 4);
    EXPECT_EQ(dwType, 5u);
    CSelecteur* pcl3 = pclCreeSel(0);
    pcl3->xCreateFromInterrupteur(clSimple);
    EXPECT_EQ(pcl3->nGetNbOption(), 3);
    EXPECT_STREQ(pcl3->pszGetLibelleOption(2), L"R3");
    pcl->nRelease();
    pcl2->nRelease();
    pcl3->nRelease();
}

// Removing the checked option with notification moves the choice first;
// inserting before the current option keeps it on the same option.
TEST(Selecteur, InsertionEtSuppression) {
    using namespace test_selecteur;
    CSelecteur* pcl = pclCreeSel(3);
    pcl->xSet_PropValeur(EntierSel(2), nullptr);
    pcl->CliqueSurOption(1, 0, 0);
    pcl->InsereOptionEtendue(1, true, L"N");
    EXPECT_EQ(pcl->nGetOptionCourante(), 2);
    EXPECT_STREQ(pcl->pszGetLibelleOption(2), L"R2");
    EXPECT_EQ(pcl->pclGetOption(3)->nGetIndice(), 3);
    EXPECT_EQ(sValeurSel(pcl), L"3");
    EXPECT_TRUE(pcl->bSupprimeOption(2, true));
    EXPECT_EQ(pcl->nGetNbOption(), 3);
    EXPECT_EQ(sValeurSel(pcl), L"1");
    EXPECT_EQ(pcl->pclGetOption(2)->nGetIndice(), 2);
    pcl->nRelease();
}
