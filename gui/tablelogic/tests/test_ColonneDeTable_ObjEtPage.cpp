// The column's binding to a data item of the table's browsed file (bare
// and dotted items, refused texts, clearing, dynamic-object members),
// property access through the column control with fallbacks, default
// values and language types by kind, the value, selection and magnifier
// properties, edit permission and the move / insert permissions.
#include <gtest/gtest.h>

#include <string>

#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/lien/LienGeneralise.h"
#include "gui/lien/LienNQ.h"
#include "gui/table/ChampTable.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace test_colonne_objetpage {

struct CTable {
    CTable() {
        CComposanteOBJ::s_pclGetApplicationQT();
        p = new CChampTable();
    }
    ~CTable() { p->nRelease(); }
    CChampTable* p;
};

std::wstring Texte(const CAny& cl) {
    CAny clTravail;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(cl, &clTravail, &nOk);
    return psz ? psz : L"";
}
CAny Valeur(const wchar_t* psz) {
    CAny cl;
    SetCAnyTexte(&cl, psz);
    return cl;
}
CAny Entier(int n) {
    CAny cl;
    SetCAnyEntier(&cl, n);
    return cl;
}
std::wstring Lien(CColonneDeTable* pcl) {
    const wchar_t* psz = pcl->rclGetLienColonne().rclGetLienNQ().sGetLien().pszGet();
    return psz ? psz : L"";
}

TEST(ColonneObjEtPage, DisplayedItemOfTheBrowsedFile) {
    CTable t;
    t.p->SetLiaison(L"CLIENT", L"", L"", L"");
    CColonneDeTable* pcl = t.p->ColonneAjoute(L"COL", 2);
    ASSERT_NE(pcl, nullptr);
    struct {
        const wchar_t* pszTexte;
        std::wstring sLien;       // the data link's text
        std::wstring sAffichee;   // pszGetRubriqueAffichage(-1)
        bool bLie;
    } tab[] = {
        // A bare item takes the browsed file and a dot.
        {L"NOM", L"CLIENT.NOM", L"NOM", true},
        // A dotted name stays as it is (another file: not shown for this one).
        {L"COMMANDE.DATE", L"COMMANDE.DATE", L"", true},
        {L"client.VILLE", L"client.VILLE", L"VILLE", true},
        // A text the link refuses leaves no link, the text stays.
        {L"NOM[", L"", L"", true},
        // Empty clears.
        {L"", L"", L"", false},
    };
    for (const auto& c : tab) {
        pcl->SetRubriqueAffichage(c.pszTexte);
        EXPECT_EQ(Lien(pcl), c.sLien) << c.pszTexte;
        EXPECT_EQ(std::wstring(pcl->pszGetRubriqueAffichage(-1)), c.sAffichee) << c.pszTexte;
        EXPECT_EQ(pcl->bLienNQ(), c.bLie) << c.pszTexte;
        EXPECT_EQ(std::wstring(pcl->sGetLienNQ().pszGet() ? pcl->sGetLienNQ().pszGet() : L""), c.pszTexte);
    }
    pcl->SetRubriqueAffichage(L"NOM");
    EXPECT_TRUE(pcl->bLienSurFichier(L"client"));
    EXPECT_FALSE(pcl->bLienSurFichier(L"COMMANDE"));
    EXPECT_TRUE(pcl->bEstLieARubriqueAffichage(L"nom"));
    EXPECT_FALSE(pcl->bEstLieARubriqueAffichage(L"PRENOM"));
    EXPECT_FALSE(pcl->bLienNQComplexe());
    // The browsed file renamed: the link follows.
    pcl->ChangeFichierParcourt(L"CLIENT", L"FOURNISSEUR");
    EXPECT_EQ(Lien(pcl), L"FOURNISSEUR.NOM");
    pcl->ChangeFichierParcourt(L"AUTRE", L"X");
    EXPECT_EQ(Lien(pcl), L"FOURNISSEUR.NOM");
    // A column linked before the table browsed any file takes the new one.
    CTable t2;
    CColonneDeTable* pclSansFichier = t2.p->ColonneAjoute(L"COL", 2);
    pclSansFichier->SetRubriqueAffichage(L"NOM");
    // An item without a file is no data link yet; the text is kept.
    EXPECT_EQ(Lien(pclSansFichier), L"");
    EXPECT_TRUE(pclSansFichier->bLienNQ());
    pclSansFichier->ChangeFichierParcourt(L"", L"CLIENT");
    EXPECT_EQ(Lien(pclSansFichier), L"CLIENT.NOM");
    pcl->SetRubriqueAffichageDirect(L"CODE", 0);
    EXPECT_EQ(Lien(pcl), L"CLIENT.CODE");
    EXPECT_EQ(std::wstring(pcl->pszGetRubriqueAffichageDirect()), L"CODE");
}

TEST(ColonneObjEtPage, MemberOfADynamicObjectWithoutTable) {
    CTable t;
    CColonneDeTable* pcl = t.p->ColonneAjoute(L"COL", 2);
    pcl->SetTable(nullptr);
    pcl->SetRubriqueAffichage(L":Client.Nom");
    EXPECT_TRUE(pcl->bLienNQ());
    EXPECT_TRUE(pcl->bLienMosaSurColonne());
    EXPECT_EQ(Lien(pcl), L"");
    EXPECT_EQ(std::wstring(pcl->pszGetRubriqueAffichage(-1)), L":Client.Nom");
    pcl->SetTable(t.p);
    // A read or write of a row goes through a cell object made for the
    // copy and freed after it (the leak checker sees one left behind).
    t.p->xnTableAjoute_55(L"", 0x80);
    for (int nSens = 0; nSens < 2; ++nSens) {
        CXErrorModule clCopie;
        EXPECT_TRUE(nSens ? pcl->bEcritDataMosa(0, 0, nullptr, &clCopie)
                          : pcl->bLitDataMosa_Avance(0, 0, nullptr, &clCopie))
            << nSens;
    }
    // A binding the runtime refuses names the column, the member and the source.
    CXErrorModule clErreur;
    EXPECT_FALSE(pcl->bInitColAvantRemplissageMosa(nullptr, L":src", &clErreur));
    const std::wstring sMessage = clErreur.pszGetUserMessage() ? clErreur.pszGetUserMessage() : L"";
    EXPECT_NE(sMessage.find(L"COL"), std::wstring::npos) << sMessage;
    EXPECT_NE(sMessage.find(L":Client.Nom"), std::wstring::npos) << sMessage;
    EXPECT_NE(sMessage.find(L":src"), std::wstring::npos) << sMessage;
    pcl->TermColApresRemplissageMosa();
    // No member: binding before a fill succeeds without doing anything.
    pcl->SetRubriqueAffichage(L"NOM");
    EXPECT_FALSE(pcl->bLienMosaSurColonne());
    EXPECT_TRUE(pcl->bInitColAvantRemplissageMosa(nullptr, L":src", nullptr));
    CAny cl;
    EXPECT_TRUE(pcl->bLitDataMosa_Simple(&cl, nullptr, nullptr));
}

TEST(ColonneObjEtPage, PropertiesThroughTheColumnControl) {
    CTable t;
    CColonneDeTable* pcl = t.p->ColonneAjoute(L"COL", 2);
    ASSERT_NE(pcl->pclGetChamp(), nullptr);
    CAny cl;
    // Visible is answered by the edit control.
    EXPECT_TRUE(pcl->_vGetPropChampBool(73, &cl, false));
    pcl->_vSetPropChamp(73, Entier(0), 1);
    EXPECT_TRUE(pcl->_vGetPropChampBool(73, &cl, true));
    EXPECT_EQ(Texte(cl), L"0");
    // A property the control does not answer gives the fallback, typed.
    struct {
        const char* psz;
        bool (*pfn)(CColonneDeTable*, CAny*);
        uint16_t wType;
        std::wstring sTexte;
    } tab[] = {
        {"int", [](CColonneDeTable* p, CAny* r) { return p->_vGetPropChampInt(-7, r, -1); }, ANYTYPE_KLI4, L"-1"},
        {"bool", [](CColonneDeTable* p, CAny* r) { return p->_vGetPropChampBool(-7, r, true); }, ANYTYPE_KLBOOL, L"1"},
        {"str", [](CColonneDeTable* p, CAny* r) { return p->_vGetPropChampStr(-7, r, nullptr); }, ANYTYPE_KLPSTRW, L""},
        {"any", [](CColonneDeTable* p, CAny* r) { return p->_vGetPropChampAny(-7, r, Valeur(L"x")); }, ANYTYPE_KLPSTRW,
         L"x"},
    };
    for (const auto& c : tab) {
        CAny r;
        EXPECT_FALSE(c.pfn(pcl, &r)) << c.psz;
        EXPECT_EQ(r.nGetTypeCode(), c.wType) << c.psz;
        EXPECT_EQ(Texte(r), c.sTexte) << c.psz;
    }
    // The control's own error passes to the caller of a write.
    EXPECT_ANY_THROW(pcl->_vSetPropChamp(-7, Entier(1), 0));
}

TEST(ColonneObjEtPage, DefaultValuesAndTypesByKind) {
    struct {
        int nType;
        uint16_t wDefaut;
        std::wstring sDefaut;
        uint16_t wKL;
    } tab[] = {
        {CColonneDeTable::TYPE_INTERRUPTEUR, ANYTYPE_KLI4, L"0", ANYTYPE_KLBOOL},
        {132, ANYTYPE_KLI4, L"0", ANYTYPE_KLBOOL},
        {CColonneDeTable::TYPE_JAUGE, ANYTYPE_KLR8, L"0", ANYTYPE_KLR8},
        {CColonneDeTable::TYPE_RATING, ANYTYPE_KLR8, L"0", ANYTYPE_KLR8},
        {CColonneDeTable::TYPE_LIBELLE, ANYTYPE_KLPSTRW, L"", ANYTYPE_KLPSTRW},
        {CColonneDeTable::TYPE_IMAGE, ANYTYPE_KLPSTRW, L"", ANYTYPE_KLPSTRW},
        {CColonneDeTable::TYPE_FENETRE_INTERNE, ANYTYPE_KLPSTRW, L"", 31},
        {CColonneDeTable::TYPE_SAISIE, ANYTYPE_KLPSTRW, L"", ANYTYPE_KLPSTRW},
    };
    for (const auto& c : tab) {
        CAny cl;
        SetCAnyEntier(&cl, 77);
        cl.SetNull();
        CColonneDeTable::_SetDefaultValue(&cl, nullptr, c.nType);
        EXPECT_EQ(cl.wGetType(), c.wDefaut) << c.nType;  // no null mark left
        EXPECT_EQ(Texte(cl), c.sDefaut) << c.nType;
        EXPECT_EQ(CColonneDeTable::_nGetKLTypeFromIdChamp(c.nType, nullptr), c.wKL) << c.nType;
    }
    // Through a column and its edit control.
    CTable t;
    CColonneDeTable* pcl = t.p->ColonneAjoute(L"COL", 2);
    CAny cl;
    pcl->vSetDefaultValue(&cl);
    EXPECT_EQ(Texte(cl), L"");
    EXPECT_TRUE(CColonneDeTable::_bEstTexte(CColonneDeTable::TYPE_SAISIE, pcl->pclGetChamp()));
    EXPECT_TRUE(CColonneDeTable::_bEstTexte(CColonneDeTable::TYPE_LIBELLE, nullptr));
    EXPECT_FALSE(CColonneDeTable::_bEstNumerique(CColonneDeTable::TYPE_SAISIE, pcl->pclGetChamp()));
    EXPECT_EQ(CColonneDeTable::_eGetTypeSaisie(CColonneDeTable::TYPE_IMAGE, nullptr), 6);
}

TEST(ColonneObjEtPage, MoveAndInsertPermissions) {
    CTable t;
    CColonneDeTable* pcl = t.p->ColonneAjoute(L"COL", 2);
    struct {
        uint32_t dwFlags;
        int eDeplaceInsere;
        bool bDeplace, bAvant, bApres;
    } tab[] = {
        {0x00, 3, true, true, true},   {0x22, 2, false, false, true}, {0x02, 2, false, false, true},
        {0x20, 2, false, false, true}, {0x23, 0, false, false, false}, {0x32, 0, false, false, false},
        {0x01, 1, false, true, false}, {0x10, 1, false, true, false}, {0x33, 0, false, false, false},
    };
    for (const auto& c : tab) {
        pcl->SetFlagsDeplacement(c.dwFlags);
        EXPECT_EQ(pcl->eGetDeplaceInsere(), c.eDeplaceInsere) << c.dwFlags;
        EXPECT_EQ(pcl->bDeplacePossible(), c.bDeplace) << c.dwFlags;
        EXPECT_EQ(pcl->bInsereColonneAvantPossible(), c.bAvant) << c.dwFlags;
        EXPECT_EQ(pcl->bInsereColonneApresPossible(), c.bApres) << c.dwFlags;
    }
}

TEST(ColonneObjEtPage, SelectionMagnifierAndValue) {
    CTable t;
    CColonneDeTable* pcl0 = t.p->ColonneAjoute(L"C0", 2);
    CColonneDeTable* pcl1 = t.p->ColonneAjoute(L"C1", 2);
    t.p->xnTableAjoute_55(L"a\tb", 0x80);
    t.p->xnTableAjoute_55(L"c\td", 0x80);
    CAny cl;
    ASSERT_TRUE(pcl1->bSetPropriete(122, Entier(1), nullptr));
    ASSERT_TRUE(pcl1->bGetPropriete(122, &cl, nullptr));
    EXPECT_EQ(Texte(cl), L"1");
    EXPECT_TRUE(t.p->bColonneIsSelected(1));
    EXPECT_FALSE(t.p->bColonneIsSelected(0));
    ASSERT_TRUE(pcl1->bSetPropriete(122, Entier(0), nullptr));
    EXPECT_FALSE(t.p->bColonneIsSelected(1));
    EXPECT_FALSE(t.p->bColonneIsSelected(99));

    struct {
        int nMode;
        int nLu;
    } tabLoupe[] = {{31980, 31980}, {5, 31980}, {0, 0}, {-1, -1}, {31989, 31989}, {31990, 31989}};
    for (const auto& c : tabLoupe) {
        ASSERT_TRUE(pcl0->bSetPropriete(176, Entier(c.nMode), nullptr));
        ASSERT_TRUE(pcl0->bGetPropriete(176, &cl, nullptr));
        EXPECT_EQ(Texte(cl), std::to_wstring(c.nLu)) << c.nMode;
    }

    // The value goes into the cell of the table's value position.
    t.p->SetValeurPosition(1);
    ASSERT_TRUE(pcl1->bSetPropriete(1, Valeur(L"neuf"), nullptr));
    EXPECT_EQ(Texte(*t.p->pclGetCellValueConst(1, 1, false)), L"neuf");
    EXPECT_EQ(Texte(*t.p->pclGetCellValueConst(1, 0, false)), L"b");
    // A column outside any table takes nothing.
    pcl0->SetTable(nullptr);
    EXPECT_TRUE(pcl0->bSetPropriete(1, Valeur(L"x"), nullptr));
    pcl0->SetTable(t.p);
    EXPECT_EQ(Texte(*t.p->pclGetCellValueConst(0, 1, false)), L"c");
}

TEST(ColonneObjEtPage, Editable) {
    CTable t;
    CColonneDeTable* pclSaisie = t.p->ColonneAjoute(L"C0", CColonneDeTable::TYPE_SAISIE);
    CColonneDeTable* pclLibelle = t.p->ColonneAjoute(L"C1", CColonneDeTable::TYPE_LIBELLE);
    EXPECT_TRUE(pclSaisie->vbEstSaisissable(0));
    EXPECT_FALSE(pclLibelle->vbEstSaisissable(0));
    pclSaisie->SetEtatCol(CFenCommun::FEN_GRISE_4);
    EXPECT_FALSE(pclSaisie->vbEstSaisissable(0));
    pclSaisie->SetEtatCol(CFenCommun::FEN_ACTIF);
    pclSaisie->SetSaisissable(false);
    EXPECT_FALSE(pclSaisie->vbEstSaisissable(0));
    EXPECT_EQ(pclSaisie->pszGetNomSource(), nullptr);
}

}  // namespace test_colonne_objetpage
