// The column's language properties through the property path, by number,
// on a table of three edit columns: state and visibility, options, widths,
// title colours and merges, the values ignored and the errors and warnings
// raised; then the subscripts: column[i] reaching the cell of row i - 1 (and
// column[0] only in permissive mode), and an indexed family of columns whose
// first subscript chooses the sibling column and the second the row.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "gui/application/Exe.h"
#include "gui/champ/Champ.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/table/CelluleTable.h"
#include "gui/table/tests/TableEssai.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace essai_colonne_proprietes {

using namespace kvtableessai;

// Property numbers.
enum : int {
    // The enum is unscoped with int beneath it, so the names pass straight to the int property
    // parameter. The tests further down write a few more numbers (1, 5, 35, 41, 44, 46) as plain
    // literals.
    P_ETAT = 22, P_CADRAGE_H = 40, P_OPTION = 65, P_LARGEUR_MIN = 69, P_VISIBLE = 73, P_LARGEUR = 11,
    P_ELLIPSE = 125, P_FUSION = 157, P_COULEUR_TITRE = 329, P_COULEUR = 20, P_COULEUR_FOND = 21, P_IMAGE_MODE = 85,
    P_TAUX_ANCRAGE_LARGEUR = 93, P_VISIBLE_EXPORT = 326,
};

// A table that counts the refreshes of its edited column, which every
// visibility update asks for.
class CTableCompte : public CTableEssai {
public:
    // Replaces the refresh with a count, so a test sees how many times it was asked for and none
    // is carried out.
    void MAjColonneEnSaisie() override { ++m_nMaj; }
    int m_nMaj = 0;
};
// The table is reference counted: the smart pointer gives back its reference with nRelease instead
// of calling delete. The two casts select the CObjet base reached through CObjetAPCodeOBJ.
struct LacheTableCompte {
    void operator()(CTableCompte* p) const { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }
};
using PTableCompte = std::unique_ptr<CTableCompte, LacheTableCompte>;

// The window environment, keeping the warnings raised on objects.
class CEnvAvertissements : public kvchampessai::CEnvFenetre {
public:
    // Keeps only the warning's number, in the order raised; the object, the scope and the error
    // details are dropped.
    void LeveWarningExec(CObjetAPCodeOBJ*, ePORTEE_WARNING_EXEC, int nWarning, CXError&) override {
        tabWarnings.push_back(nWarning);
    }
    std::vector<int> tabWarnings;
};

// Fixture of every test here: an open window environment whose warnings are recorded, plus a
// builder for the table under test.
class ColonneProprietes : public kvchampessai::CFenetreOuverteEssai {
protected:
    void SetUp() override {
        CFenetreOuverteEssai::SetUp();
        // Set after the base SetUp, so that the recording environment is the last one installed
        // when the test body starts.
        CObjetAPCodeOBJ::s_SetEnvironnement(&m_clAvert);
    }
    void TearDown() override {
        // The subscript test switches the permissive mode on. Resetting it here covers a test that
        // stops early, before the base class takes the environment down.
        m_vm.SetModeGestionErreur(0);
        CFenetreOuverteEssai::TearDown();
    }
    // Edit columns with these names, three rows.
    PTableCompte pTable(std::vector<std::wstring> tabNoms = {L"C0", L"C1", L"C2"}) {
        PTableCompte p(new CTableCompte());
        EXPECT_GE(p->hResInit(), 0);
        p->SetSaisieAuto(false);
        for (const auto& s : tabNoms) EXPECT_NE(p->ColonneAjoute(s.c_str(), 2), nullptr);
        // One text per row, its cells separated by tabs in column order: row 2 is "g", "h", "i",
        // so column 1 of row 2 holds "h".
        for (const wchar_t* psz : {L"a\tb\tc", L"d\te\tf", L"g\th\ti"}) p->xnTableAjoute_55(psz, 0x80);
        return p;
    }
    CEnvAvertissements m_clAvert;
};

CAny Entier(int n) {
    CAny cl;
    SetCAnyEntier(&cl, n);
    return cl;
}

// The error code of a write (0 when it succeeded).
unsigned nEcrit(CObjetAPCodeOBJ& cl, int nPropriete, const CAny& clValeur) {
    CXErrorModule clErreur;
    // A value the column ignores also counts as a success and gives 0. That is why the cases read
    // the property back instead of relying on this code alone.
    if (cl.bSetPropriete(nPropriete, clValeur, &clErreur)) return 0;
    return clErreur.nGetUserErrorCode();
}

int64_t nLit(CObjetAPCodeOBJ& cl, int nPropriete) {
    CAny clValeur;
    CXErrorModule clErreur;
    // EXPECT, not ASSERT: a failed read marks the test as failed, prints the property number and
    // still returns a value.
    EXPECT_TRUE(cl.bGetPropriete(nPropriete, &clValeur, &clErreur)) << nPropriete;
    return nGetI8FromCAny(clValeur);
}

TEST_F(ColonneProprietes, TableDeCas) {
    // One write to column 0 of a fresh table: fnAvant prepares, nValeur is written to nPropriete,
    // the code is compared with nErreur, then fnVerifie looks at the result.
    struct STCas {
        const char* pszNom;
        std::function<void(CTableCompte&, CColonneDeTable&)> fnAvant;
        int nPropriete;
        int nValeur;
        unsigned nErreur;
        std::function<void(CTableCompte&, CColonneDeTable&)> fnVerifie;
    };
    const auto fnRien = [](CTableCompte&, CColonneDeTable&) {};
    const STCas tab[] = {
        {"Etat 2 hides the column and its control", fnRien, P_ETAT, 2, 0,
         [](CTableCompte&, CColonneDeTable& c) {
             EXPECT_FALSE(c.bIsVisible());
             // The state is passed on to the control behind the column, not just kept by the
             // column.
             EXPECT_EQ(c.pclGetChamp()->eGetState(), 2);
             EXPECT_EQ(nLit(c, P_ETAT), 2);
             EXPECT_EQ(nLit(c, P_VISIBLE), 0);
         }},
        {"0x4000 shows the column first, the control gets the state",
         [](CTableCompte&, CColonneDeTable& c) { EXPECT_EQ(nEcrit(c, P_VISIBLE, Entier(0)), 0u); }, P_ETAT, 0x4004, 0,
         [](CTableCompte&, CColonneDeTable& c) {
             // The preparation hid the column, so only this write can have shown it again. The
             // 0x4000 bit is not part of the stored state: 0x4004 reads back as 4.
             EXPECT_TRUE(c.bIsVisible());
             EXPECT_EQ(nLit(c, P_ETAT), 4);
         }},
        {"Option 0x50000: sortable and adjustable, not movable", fnRien, P_OPTION, 0x50000, 0,
         [](CTableCompte&, CColonneDeTable& c) {
             // 0x50000 is 0x10000 + 0x40000, with 0x20000 left clear. The 0x70000 mask keeps these
             // three bits and leaves the other options out of the comparison.
             EXPECT_TRUE(c.bGetEstTriable());
             EXPECT_FALSE(c.bGetDeplacable());
             EXPECT_TRUE(c.bGetAjustable());
             EXPECT_EQ(nLit(c, P_OPTION) & 0x70000, 0x50000);
         }},
        {"Option 0: none of the three", fnRien, P_OPTION, 0, 0,
         [](CTableCompte&, CColonneDeTable& c) { EXPECT_EQ(nLit(c, P_OPTION) & 0x70000, 0); }},
        {"LargeurMin above the width widens the column", fnRien, P_LARGEUR_MIN, 150, 0,
         [](CTableCompte&, CColonneDeTable& c) {
             // The column starts 100 wide, as the next case shows; a minimum of 150 pushes the
             // width up to 150.
             EXPECT_EQ(c.nGetLargeurColAPI(), 150);
             EXPECT_EQ(nLit(c, P_LARGEUR), 150);
             EXPECT_EQ(nLit(c, P_LARGEUR_MIN), 150);
         }},
        {"LargeurMin below the width leaves it", fnRien, P_LARGEUR_MIN, 20, 0,
         [](CTableCompte&, CColonneDeTable& c) {
             EXPECT_EQ(c.nGetLargeurColAPI(), 100);
             EXPECT_EQ(nLit(c, P_LARGEUR_MIN), 20);
         }},
        {"CouleurTitre -3 is the automatic colour", fnRien, P_COULEUR_TITRE, -3, 0,
         [](CTableCompte&, CColonneDeTable& c) {
             // 4278190081 is 0xFF000001. The cast to 32 unsigned bits makes the comparison hold
             // whether the colour was read as a negative or a positive number.
             EXPECT_EQ(static_cast<uint32_t>(nLit(c, P_COULEUR_TITRE)), 4278190081u);
         }},
        {"CouleurTitre keeps a real colour", fnRien, P_COULEUR_TITRE, 0x123456, 0,
         [](CTableCompte&, CColonneDeTable& c) { EXPECT_EQ(nLit(c, P_COULEUR_TITRE), 0x123456); }},
        {"Ellipse 1 is ignored",
         [](CTableCompte&, CColonneDeTable& c) { EXPECT_EQ(nEcrit(c, P_ELLIPSE, Entier(0x4000)), 0u); }, P_ELLIPSE, 1,
         0, [](CTableCompte&, CColonneDeTable& c) { EXPECT_EQ(nLit(c, P_ELLIPSE), 0x4000); }},
        {"Fusion 2 merges with the next visible column", fnRien, P_FUSION, 2, 0,
         [](CTableCompte& t, CColonneDeTable& c) {
             EXPECT_EQ(nLit(c, P_FUSION), 2);
             // The merge value is carried by both columns: the one written and its right-hand
             // neighbour, index 1.
             EXPECT_EQ(t.pclGetColonneSure(1)->nGetFusion(), 2);
         }},
        {"Fusion 0 unmerges both",
         [](CTableCompte&, CColonneDeTable& c) { EXPECT_EQ(nEcrit(c, P_FUSION, Entier(2)), 0u); }, P_FUSION, 0, 0,
         [](CTableCompte& t, CColonneDeTable& c) {
             EXPECT_EQ(c.nGetFusion(), 0);
             EXPECT_EQ(t.pclGetColonneSure(1)->nGetFusion(), 0);
         }},
        {"CadrageH on an edit column", fnRien, P_CADRAGE_H, 2, 0,
         [](CTableCompte&, CColonneDeTable& c) { EXPECT_EQ(nLit(c, P_CADRAGE_H), 2); }},
        {"a negative TauxAncrageLargeur is ignored",
         [](CTableCompte&, CColonneDeTable& c) { EXPECT_EQ(nEcrit(c, P_TAUX_ANCRAGE_LARGEUR, Entier(30)), 0u); },
         P_TAUX_ANCRAGE_LARGEUR, -5, 0,
         [](CTableCompte&, CColonneDeTable& c) { EXPECT_EQ(nLit(c, P_TAUX_ANCRAGE_LARGEUR), 30); }},
        {"VisibleEnExportEtImpression outside -1..1 is ignored",
         [](CTableCompte&, CColonneDeTable& c) { EXPECT_EQ(nEcrit(c, P_VISIBLE_EXPORT, Entier(1)), 0u); },
         P_VISIBLE_EXPORT, 2, 0, [](CTableCompte&, CColonneDeTable& c) { EXPECT_EQ(nLit(c, P_VISIBLE_EXPORT), 1); }},
        {"Couleur -3 deletes the cell drawer",
         [](CTableCompte&, CColonneDeTable& c) {
             EXPECT_EQ(nEcrit(c, P_COULEUR, Entier(0x00FF00)), 0u);
             EXPECT_EQ(nLit(c, P_COULEUR), 0x00FF00);
         },
         P_COULEUR, -3, 0,
         [](CTableCompte&, CColonneDeTable& c) {
             // The text colour was the only one set, so resetting it leaves the drawer nothing to
             // hold. The colour then reads as -1, not as the -3 written.
             EXPECT_EQ(c.pclGetLibDrawer(), nullptr);
             EXPECT_EQ(nLit(c, P_COULEUR), -1);
         }},
        {"the default CouleurFond keeps a drawer with a text colour, transparent",
         [](CTableCompte&, CColonneDeTable& c) {
             EXPECT_EQ(nEcrit(c, P_COULEUR, Entier(0x00FF00)), 0u);
             EXPECT_EQ(nEcrit(c, P_COULEUR_FOND, Entier(0x0000FF)), 0u);
             EXPECT_EQ(nLit(c, P_COULEUR_FOND), 0x0000FF);
         },
         P_COULEUR_FOND, -1, 0,
         [](CTableCompte&, CColonneDeTable& c) {
             // Unlike the previous case, the drawer still has a text colour to carry, so it stays
             // and only the background goes back to -1.
             EXPECT_NE(c.pclGetLibDrawer(), nullptr);
             EXPECT_EQ(nLit(c, P_COULEUR_FOND), -1);
             EXPECT_EQ(nLit(c, P_COULEUR), 0x00FF00);
         }},
        {"a property the edit control lacks is ignored, read as its fallback", fnRien, P_IMAGE_MODE, 3, 0,
         [](CTableCompte&, CColonneDeTable& c) { EXPECT_EQ(nLit(c, P_IMAGE_MODE), 0); }},
        {"Visible to its current value still updates the table", fnRien, P_VISIBLE, 1, 0,
         [](CTableCompte& t, CColonneDeTable& c) {
             EXPECT_TRUE(c.bIsVisible());
             // The count was zeroed just before the write, so this one refresh comes from the
             // write itself although the visibility did not change.
             EXPECT_EQ(t.m_nMaj, 1);
         }},
        {"Visible off", fnRien, P_VISIBLE, 0, 0,
         [](CTableCompte& t, CColonneDeTable& c) {
             EXPECT_FALSE(c.bIsVisible());
             EXPECT_EQ(t.m_nMaj, 1);
         }},
    };
    for (const STCas& cas : tab) {
        SCOPED_TRACE(cas.pszNom);
        // Each case has its own table, so widths, merges and drawers set by one case cannot reach
        // the next.
        PTableCompte p = pTable();
        CColonneDeTable& c = *p->pclGetColonneSure(0);
        cas.fnAvant(*p, c);
        // Must come after fnAvant: a preparation that writes the visibility asks for refreshes
        // too, and these would be added to the ones being checked.
        p->m_nMaj = 0;
        EXPECT_EQ(nEcrit(c, cas.nPropriete, Entier(cas.nValeur)), cas.nErreur);
        cas.fnVerifie(*p, c);
    }
}

TEST_F(ColonneProprietes, FusionHorsDeSesValeursAvertitSansRienChanger) {
    PTableCompte p = pTable();
    CColonneDeTable& c = *p->pclGetColonneSure(0);
    EXPECT_EQ(nEcrit(c, P_FUSION, Entier(1)), 0u);
    // The write reports success, so the recorded warning is the only sign that the value 1 was
    // turned down.
    EXPECT_EQ(m_clAvert.tabWarnings, (std::vector<int>{10620}));
    EXPECT_EQ(c.nGetFusion(), 0);
    EXPECT_EQ(p->pclGetColonneSure(1)->nGetFusion(), 0);
    // The last visible column has nothing to merge with: no warning.
    m_clAvert.tabWarnings.clear();
    EXPECT_EQ(nEcrit(*p->pclGetColonneSure(2), P_FUSION, Entier(1)), 0u);
    EXPECT_TRUE(m_clAvert.tabWarnings.empty());
}

TEST_F(ColonneProprietes, CadrageSurUneColonneImageRefuse) {
    PTableCompte p = pTable();
    CColonneDeTable* pcl = p->ColonneAjoute(L"IMG", CColonneDeTable::TYPE_IMAGE);
    ASSERT_NE(pcl, nullptr);
    EXPECT_EQ(nEcrit(*pcl, P_CADRAGE_H, Entier(2)), 10069u);
    EXPECT_EQ(nEcrit(*pcl, 41, Entier(0)), 10069u);
    // Both refused writes come before this check, so neither may have moved the alignment.
    EXPECT_EQ(pcl->eGetHAlign(), HALIGN_CENTRE) << "the alignment is kept";
    // A read-only property of the column answers 10017 to a write.
    EXPECT_EQ(nEcrit(*p->pclGetColonneSure(0), 46, Entier(0)), 10017u);
}

std::wstring sLit(CObjetAPCodeOBJ& cl, int nPropriete) {
    CAny clValeur;
    CXErrorModule clErreur;
    EXPECT_TRUE(cl.bGetPropriete(nPropriete, &clValeur, &clErreur)) << nPropriete;
    CAny clTravail;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk);
    // The text is copied into the returned string while clValeur and clTravail are still alive. A
    // null pointer gives "<null>", which cannot be mistaken for the empty text expected when no
    // row is current.
    return psz ? psz : L"<null>";
}

CAny Texte(const wchar_t* psz) {
    CAny cl;
    SetCAnyTexte(&cl, psz);
    return cl;
}

// The value and the displayed value are the current row's; the title and
// the data link are texts of the column.
TEST_F(ColonneProprietes, ValeurDeLaLigneCouranteEtTextes) {
    PTableCompte p = pTable();
    CColonneDeTable& c = *p->pclGetColonneSure(1);
    EXPECT_EQ(sLit(c, 1), L"") << "no current row";
    EXPECT_EQ(sLit(c, 46), L"");
    // Rows count from 0 here: row 2 is the third one, whose column 1 holds "h".
    p->ListeSelectNL(2);
    EXPECT_EQ(sLit(c, 1), L"h");
    EXPECT_EQ(sLit(c, 46), L"h");
    EXPECT_EQ(nEcrit(c, 5, Texte(L"Prénom")), 0u);
    // The title written through property 5 is read through property 35, and the column's own
    // getter agrees.
    EXPECT_EQ(sLit(c, 35), L"Prénom");
    EXPECT_STREQ(c.pszGetTitre(), L"Prénom");
    EXPECT_EQ(nEcrit(c, 44, Texte(L"CLIENT.NOM")), 0u);
    EXPECT_EQ(sLit(c, 44), L"CLIENT.NOM");
}

// The row of the cell object a subscript made, and its release.
int64_t nLigneDe(CObjetAPCode* pcl) {
    // -99 stands for "no cell" in the table of expected rows; it cannot be confused with -1, the
    // row column[0] gives in permissive mode.
    if (!pcl) return -99;
    CCelluleTable* pclCellule = pcl->vpclGetObjetAPCodeOBJ()->vpclCastToCelluleTable();
    EXPECT_NE(pclCellule, nullptr);
    const int64_t n = pclCellule ? pclCellule->nGetLigne() : -99;
    // Takes over the caller's reference, so the cell must not be used after this call. The row is
    // read first for the same reason.
    pcl->nRelease();
    return n;
}

TEST_F(ColonneProprietes, IndiceDeColonneVersLaLigne) {
    PTableCompte p = pTable();
    CColonneDeTable& c = *p->pclGetColonneSure(1);
    // Subscripts count from 1 and rows from 0: 3 gives row 2, and 4 is past the three rows. The
    // two values from 0x7FFF0001 up come through unchanged, without the subtraction of 1.
    struct {
        int nIndice;
        bool bPermissif;
        int64_t nLigne;  // -99: no cell, an error
    } tab[] = {
        {1, false, 0}, {3, false, 2}, {0, false, -99}, {4, false, -99}, {-2, false, -99},
        {0, true, -1}, {2, true, 1}, {0x7FFF0001, false, 0x7FFF0001}, {0x7FFF000A, false, 0x7FFF000A},
    };
    for (const auto& cas : tab) {
        SCOPED_TRACE(cas.nIndice);
        m_vm.SetModeGestionErreur(cas.bPermissif ? 1 : 0);
        // A new error object for each case, so a code left by one refusal cannot make the next
        // case look refused.
        CXErrorModule clErreur;
        CObjetAPCode* pcl = c.PICreeSousObjetIndice(cas.nIndice, &clErreur);
        EXPECT_EQ(nLigneDe(pcl), cas.nLigne);
        // Checks both directions: a refusal must set a code, and a cell that was made must leave
        // the code at 0.
        EXPECT_EQ(clErreur.nGetUserErrorCode() != 0, cas.nLigne == -99);
    }
    m_vm.SetModeGestionErreur(0);
    // A column outside any table makes no cell.
    CColonneDeTable* pclSeule = new CColonneDeTable(nullptr, L"SEULE", 2);
    // The error pointer may be null: the refusal is then told by the null result alone.
    EXPECT_EQ(pclSeule->PICreeSousObjetIndice(1, nullptr), nullptr);
    pclSeule->nRelease();
}

TEST_F(ColonneProprietes, FamilleIndiceeSoeurPuisLigne) {
    PTableCompte p = pTable({L"COL[1]", L"COL[2]", L"AUTRE"});
    CColonneDeTable& c1 = *p->pclGetColonneSure(0);
    CColonneDeTable* pclC2 = p->pclGetColonneSure(1);
    CXErrorModule clErreur;
    // The first subscript names the sibling.
    CObjetAPCode* pclSoeur = c1.PICreeSousObjetIndice(2, &clErreur);
    // The subscript returns the sibling column object itself, not a cell. ASSERT, because the
    // following lines depend on having that reference.
    ASSERT_EQ(pclSoeur, static_cast<CObjetAPCode*>(pclC2));
    // The mark is set on the sibling, not on c1; it tells the sibling to read its next subscript
    // as a row instead of a family member.
    EXPECT_TRUE(pclC2->bSousIndiceVersLigne());
    // Its next subscript is a row, of the sibling's column.
    CObjetAPCode* pclCellule = pclC2->PICreeSousObjetIndice(3, &clErreur);
    ASSERT_NE(pclCellule, nullptr);
    // Column 1 shows that the cell belongs to COL[2], although the chain of subscripts started
    // from COL[1].
    EXPECT_EQ(pclCellule->vpclGetObjetAPCodeOBJ()->vpclCastToCelluleTable()->nGetCol(), 1);
    EXPECT_EQ(nLigneDe(pclCellule), 2);
    // The row subscript used up the mark, so a later subscript on COL[2] chooses a sibling again.
    EXPECT_FALSE(pclC2->bSousIndiceVersLigne());
    pclSoeur->nRelease();
    // Releasing the sibling clears a mark still set.
    pclSoeur = c1.PICreeSousObjetIndice(2, &clErreur);
    ASSERT_NE(pclSoeur, nullptr);
    pclSoeur->nRelease();
    // No row subscript followed this time, so the release must clear the mark; otherwise the next
    // subscript on COL[2] would be taken for a row.
    EXPECT_FALSE(pclC2->bSousIndiceVersLigne());
    // A sibling that does not exist.
    EXPECT_EQ(c1.PICreeSousObjetIndice(9, &clErreur), nullptr);
    EXPECT_EQ(clErreur.nGetUserErrorCode(), 10074u);
    // A column outside the family goes straight to the row.
    CXErrorModule clErreur2;
    // AUTRE has no subscript in its name, so 1 means row 0 and not COL[1]. It gets its own error
    // object because clErreur still holds 10074.
    EXPECT_EQ(nLigneDe(p->pclGetColonneSure(2)->PICreeSousObjetIndice(1, &clErreur2)), 0);
}

}  // namespace essai_colonne_proprietes
