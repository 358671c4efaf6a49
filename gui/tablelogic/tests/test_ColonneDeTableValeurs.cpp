// Cell values of a column, one table of cases per kind: number and PDF
// tests on values, storing through the column control, reading a cell back
// (empty numeric texts, durations), displayed texts (check boxes, ratings,
// numbers and dates against the masks' own worked examples), and what a
// cell paints on the recording painter (empty numbers, combo buttons and
// text places, check-box states read from texts), with the measured heights
// cached per text and font and graphic strings measured by their drawing;
// a column's cells read as the title's search text while it is typed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cwchar>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <QtCore/QString>

#include "base/dates/Euro.h"
#include "base/masks/Masque.h"
#include "base/masks/MasqueDateHeure.h"
#include "base/masks/MasqueNumerique.h"
#include "base/strings/Tstring.h"
#include "base/values/Any.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/controles/GestionEuro.h"
#include "gui/controles/Interrupteur.h"
#include "gui/controles/InterrupteurTable.h"
#include "gui/draw/tests/FixturePeintreEssai.h"
#include "gui/habillage/Libelle.h"
#include "gui/lien/ChaineErreur.h"
#include "gui/listes/ChampCombo.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/style/StyleCellule.h"
#include "gui/table/tests/TableEssai.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace test_colonne_valeurs {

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
CAny DuType(const CAny& clSource, uint16_t wType) {
    CAny cl = clSource;
    EXPECT_EQ(cl.__nCastTo(wType, nullptr, 0), 0);
    return cl;
}
std::wstring sTexte(const CAny& cl) {
    CAny clTravail;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(cl, &clTravail, &nOk);
    return nOk && psz ? psz : L"";
}

struct CColonneEssai {
    explicit CColonneEssai(int nType) : p(new CColonneDeTable(nullptr, nullptr, nType)) {}
    ~CColonneEssai() { p->nRelease(); }
    CColonneDeTable* operator->() { return p; }
    CSaisie* pclSaisie() { return dynamic_cast<CSaisie*>(p->pclGetChamp()); }
    CColonneDeTable* p;
};

const wchar_t* pszErreurMasque(eCHAINEERREUR) { return L"+++++"; }

// ---------------------------------------------------------------------------
// Number tests and PDF detection

TEST(ColonneValeurs, NombresSurValeurs) {
    struct {
        const wchar_t* psz;
        bool bI4, bNombre;
    } aCas[] = {
        {L"0", true, true},           {L"0.", true, true},        {L"-12", true, true},
        {L" 12", true, true},         {L"12", true, true},        {L"007", false, false},
        {L"2147483648", false, true}, {L"1-2", false, true},      {L"123456789012", false, true},
        {L"12a", false, true},        {L"", false, false},        {L"abc", false, false},
        {L"-2147483649", false, true}, {L"2147483647", true, true},
    };
    for (const auto& c : aCas) {
        EXPECT_EQ(bCanyRepresenteUnI4Strict(Texte(c.psz)), c.bI4) << QString::fromWCharArray(c.psz).toStdString();
        EXPECT_EQ(bCanyRepresenteUnNombre(Texte(c.psz)), c.bNombre) << QString::fromWCharArray(c.psz).toStdString();
    }
    // Numbers of any numeric type are numbers; booleans are not.
    EXPECT_TRUE(bCanyRepresenteUnI4Strict(Entier(0)));
    EXPECT_TRUE(bCanyRepresenteUnI4Strict(DuType(Texte(L"1.5"), ANYTYPE_KLR8)));
    EXPECT_FALSE(bCanyRepresenteUnI4Strict(DuType(Entier(1), ANYTYPE_KLBOOL)));
}

TEST(ColonneValeurs, DetectionPDF) {
    const std::wstring sLong = L"c:\\" + std::wstring(254, L'a') + L".pdf";  // 261 characters
    ASSERT_EQ(sLong.size(), 261u);
    struct {
        const wchar_t* psz;
        bool b;
    } aCas[] = {
        {L"doc.pdf", true},          {L"C:\\Docs\\Rapport.PDF", true}, {L"/tmp/a.Pdf", true},
        {L"pdf", false},             {L"c:\\x\\pdf", false},           {L"a.pdf.txt", false},
        {L"", false},                {L"dossier.pdf\\image.png", false}, {sLong.c_str(), false},
        {sLong.c_str() + 1, true},
    };
    for (const auto& c : aCas) {
        EXPECT_EQ(bEstNomImagePDF(c.psz), c.b) << QString::fromWCharArray(c.psz).toStdString();
        EXPECT_EQ(_bEstPDF(Texte(c.psz)), c.b) << QString::fromWCharArray(c.psz).toStdString();
    }
    EXPECT_FALSE(bEstNomImagePDF(nullptr));

    auto Binaire = [](const char* p, size_t n) {
        CAny cl;
        cl.__SetType(ANYTYPE_KLBIN);
        cl.SetValue(p, static_cast<TAILLEANY>(n));
        return cl;
    };
    EXPECT_TRUE(_bEstPDF(Binaire("%PDF-1.7", 8)));
    EXPECT_FALSE(_bEstPDF(Binaire("%PDF", 4))) << "more than 4 bytes";
    EXPECT_FALSE(_bEstPDF(Binaire("%PNG....", 8)));
    CAny clNull = Binaire("%PDF-1.7", 8);
    clNull.SetNull();
    EXPECT_FALSE(_bEstPDF(clNull));
    EXPECT_FALSE(_bEstPDF(Entier(7)));
}

// ---------------------------------------------------------------------------
// Storing

TEST(ColonneValeurs, StockageCombo) {
    CColonneEssai cl(CColonneDeTable::TYPE_COMBO);
    struct {
        CAny clSource;
        int nType;
        const wchar_t* pszTexte;
    } aCas[] = {
        {Texte(L"12"), ANYTYPE_KLI4, L"12"},
        {Texte(L"-12"), ANYTYPE_KLI4, L"-12"},
        {DuType(Entier(5), ANYTYPE_KLI8), ANYTYPE_KLI8, L"5"},
        {Texte(L"007"), ANYTYPE_KLDSTRW, L"007"},
        {Texte(L"abc"), ANYTYPE_KLDSTRW, L"abc"},
    };
    for (auto& c : aCas) {
        CAny clCellule;
        cl->AffecteValeur(&clCellule, c.clSource);
        EXPECT_EQ(clCellule.nGetTypeCode(), c.nType) << sTexte(c.clSource).size();
        if (c.pszTexte) EXPECT_EQ(sTexte(clCellule), c.pszTexte);
    }
}

TEST(ColonneValeurs, StockageSaisieEtInterrupteur) {
    CColonneEssai clNum(CColonneDeTable::TYPE_SAISIE);
    clNum.pclSaisie()->SetTypeSaisieDirect(TYPESAISIE_NUMERIQUE);
    clNum.pclSaisie()->vSetklType(ANYTYPE_KLI4);
    CAny clCellule;
    clNum->AffecteValeur(&clCellule, Texte(L""));
    EXPECT_EQ(clCellule.nGetTypeCode(), Texte(L"").nGetTypeCode()) << "an empty text stays as it is";
    clNum->AffecteValeur(&clCellule, Texte(L"42"));
    EXPECT_EQ(clCellule.nGetTypeCode(), ANYTYPE_KLI4);
    int n = 0;
    EXPECT_EQ(clCellule.nGetI4(&n), 0);
    EXPECT_EQ(n, 42);

    CColonneEssai clDuree(CColonneDeTable::TYPE_SAISIE);
    clDuree.pclSaisie()->SetTypeSaisieDirect(TYPESAISIE_DUREE);
    CAny clD;
    clD.__SetType(ANYTYPE_KLDUREE);
    const int64_t ll = 90000;
    clD.SetValue(&ll);
    clDuree->AffecteValeur(&clCellule, clD);
    EXPECT_EQ(clCellule.nGetTypeCode(), ANYTYPE_KLDUREE);

    // A two-state check box stores booleans; a three-state one keeps the value.
    CColonneEssai clCase(CColonneDeTable::TYPE_INTERRUPTEUR);
    clCase->AffecteValeur(&clCellule, Entier(1));
    EXPECT_EQ(clCellule.nGetTypeCode(), ANYTYPE_KLBOOL);
    auto* pclCase = dynamic_cast<CInterrupteur*>(clCase->pclGetChamp());
    ASSERT_NE(pclCase, nullptr);
    pclCase->SetTroisEtat(true);
    clCase->AffecteValeur(&clCellule, Entier(2));
    EXPECT_EQ(clCellule.nGetTypeCode(), ANYTYPE_KLI4);
}

// ---------------------------------------------------------------------------
// Reading a cell through the table

TEST(ColonneValeurs, LectureNumeriqueVideEtDuree) {
    auto p = kvtableessai::pTable(2);
    CColonneDeTable* pclNum = p->pclGetColonneByCreateOrder(0);
    CColonneDeTable* pclDuree = p->pclGetColonneByCreateOrder(1);
    auto* pclSaisieNum = dynamic_cast<CSaisie*>(pclNum->pclGetChamp());
    auto* pclSaisieDuree = dynamic_cast<CSaisie*>(pclDuree->pclGetChamp());
    ASSERT_TRUE(pclSaisieNum && pclSaisieDuree);
    pclSaisieNum->SetTypeSaisieDirect(TYPESAISIE_NUMERIQUE);
    pclSaisieNum->vSetklType(ANYTYPE_KLI4);
    pclSaisieDuree->SetTypeSaisieDirect(TYPESAISIE_DUREE);

    // Row 0 of an empty table: the empty text in the column's type.
    CAny cl;
    pclNum->GetValeur(&cl, 0);
    EXPECT_EQ(cl.nGetTypeCode(), ANYTYPE_KLI4);
    pclNum->GetValeur(&cl, -1);
    EXPECT_EQ(cl.nGetTypeCode(), ANYTYPE_KLI4);

    p->xnTableAjoute_55(L"\t0000013000000", 0x80);
    pclNum->GetValeur(&cl, 0);
    EXPECT_EQ(cl.nGetTypeCode(), ANYTYPE_KLI4) << "an empty text reads as 0";
    int n = -1;
    EXPECT_EQ(cl.nGetI4(&n), 0);
    EXPECT_EQ(n, 0);

    // The duration column has no date mask: its stored-format property is
    // empty, so the text is read as "JHHMMSSLLL" (1 h 30 min).
    pclDuree->GetValeur(&cl, 0);
    ASSERT_EQ(cl.nGetTypeCode(), ANYTYPE_KLDUREE);
    int64_t ll = 0;
    cl.nFillBuffer(&ll);
    EXPECT_EQ(ll, 5400000);
    EXPECT_EQ(CColonneDeTable::ssFormatDuree(Entier(3)), CTString(L"JHHMMSSLLL"));
    EXPECT_EQ(CColonneDeTable::ssFormatDuree(Texte(L"")), CTString(L"JHHMMSSLLL"));
    EXPECT_EQ(CColonneDeTable::ssFormatDuree(Texte(L"HHMMSS")), CTString(L"HHMMSS"));
}

// The follower column of a currency column: the column the currency
// manager's linked control names; none without a manager or a name.
TEST(ColonneValeurs, ColonneEuroSuiveur) {
    auto p = kvtableessai::pTable(3);
    CColonneDeTable* pcl = p->pclGetColonneByCreateOrder(0);
    auto* pclSaisie = dynamic_cast<CSaisie*>(pcl->pclGetChamp());
    ASSERT_NE(pclSaisie, nullptr);
    EXPECT_EQ(pcl->nGetNumColonneEuroSuiveur(), -1);
    EXPECT_STREQ(pcl->pszGetNomDevise(), L"");
    pclSaisie->SetTypeSaisieDirect(TYPESAISIE_NUMERIQUE);
    pclSaisie->vSetklType(ANYTYPE_KLCY);
    EXPECT_TRUE(pcl->bEstMonetaire());
    EXPECT_FALSE(pcl->bEstMonetaireEuro());
    auto* pclEuro = new CGestionEuro(nullptr, nullptr);
    pclSaisie->SetGestionEuro(pclEuro);
    pclEuro->nRelease();
    pclSaisie->SetOptionSaisie(0x100);
    ASSERT_TRUE(pcl->bEstMonetaireEuro());
    EXPECT_EQ(pcl->nGetNumColonneEuroSuiveur(), -1) << "no linked control";
    pclSaisie->pIGetGestionEuro()->SetChampLie(L"C2");
    EXPECT_EQ(pcl->nGetNumColonneEuroSuiveur(), 2);
    pclSaisie->pIGetGestionEuro()->SetChampLie(L"AUCUNE");
    EXPECT_EQ(pcl->nGetNumColonneEuroSuiveur(), -1);
    pclSaisie->SetOptionSaisie(0);
}

// Two currency columns that follow each other: a value given to one reaches
// the other's cell of the current row once, and the chain stops there.
TEST(ColonneValeurs, ColonnesEuroSuiveusesEnBoucle) {
    // Euros in C0, a currency of two units to the euro in C1.
    CTauxDeChange clTaux;
    clTaux.m_wNbDevise = 2;
    clTaux.m_pdwTaux = static_cast<uint32_t*>(std::malloc(2 * sizeof(uint32_t)));
    clTaux.m_aszNom = static_cast<wchar_t(*)[DEVISE_TAILLE_NOM]>(std::malloc(2 * sizeof *clTaux.m_aszNom));
    clTaux.bChange(0, TAUX_EURO, L"EUR");
    clTaux.bChange(1, 2000000, L"DEUX");
    struct Fin {
        CTauxDeChange& cl;
        ~Fin() { cl.Term(); }
    } clFin{clTaux};
    auto p = kvtableessai::pTable(2, {L"\t"});
    CColonneDeTable* apcl[2] = {p->pclGetColonneByCreateOrder(0), p->pclGetColonneByCreateOrder(1)};
    for (int i = 0; i < 2; ++i) {
        auto* pclSaisie = dynamic_cast<CSaisie*>(apcl[i]->pclGetChamp());
        ASSERT_NE(pclSaisie, nullptr);
        pclSaisie->SetTypeSaisieDirect(TYPESAISIE_NUMERIQUE);
        pclSaisie->vSetklType(ANYTYPE_KLCY);
        auto* pclEuro = new CGestionEuro(&clTaux, nullptr);
        pclEuro->SetDeviseMem(static_cast<uint16_t>(i));
        pclEuro->SetDeviseAff(static_cast<uint16_t>(i));
        pclSaisie->SetGestionEuro(pclEuro);
        pclEuro->nRelease();
        pclSaisie->SetOptionSaisie(0x100);
        pclSaisie->pIGetGestionEuro()->SetChampLie(i == 0 ? L"C1" : L"C0");
    }
    ASSERT_EQ(apcl[0]->nGetNumColonneEuroSuiveur(), 1);
    ASSERT_EQ(apcl[1]->nGetNumColonneEuroSuiveur(), 0);
    p->SetLigneFocus(0);
    apcl[0]->GestionColonneEuroSuiveur(DuType(Texte(L"12.5"), ANYTYPE_KLCY), nullptr);
    EXPECT_EQ(sTexte(*p->pclGetCellValueConst(1, 0, true)), L"25") << "12.5 euros in the currency of C1";
    EXPECT_EQ(sTexte(*p->pclGetCellValueConst(0, 0, true)), L"") << "the chain does not come back to C0";
    for (CColonneDeTable* pcl : apcl) dynamic_cast<CSaisie*>(pcl->pclGetChamp())->SetOptionSaisie(0);
}

// ---------------------------------------------------------------------------
// Displayed texts

TEST(ColonneValeurs, TextesAffichesParGenre) {
    struct {
        int nType;
        CAny clValeur;
        const wchar_t* pszAttendu;
    } aCas[] = {
        {CColonneDeTable::TYPE_INTERRUPTEUR, DuType(Entier(1), ANYTYPE_KLBOOL), L"X"},
        {CColonneDeTable::TYPE_INTERRUPTEUR, DuType(Entier(0), ANYTYPE_KLBOOL), L" "},
        {CColonneDeTable::TYPE_INTERRUPTEUR, Entier(7), L"X"},
        {CColonneDeTable::TYPE_RATING, Entier(2), L"***"},
        {CColonneDeTable::TYPE_RATING, Entier(0), L"*"},
        {CColonneDeTable::TYPE_RATING, Entier(-1), L""},
        {CColonneDeTable::TYPE_IMAGE, Texte(L"a.png"), L""},
        {CColonneDeTable::TYPE_HTML, Entier(12), L"12"},
        {CColonneDeTable::TYPE_LIBELLE, Texte(L"abc"), L"abc"},
    };
    for (auto& c : aCas) {
        CTString s(L"avant");
        CColonneDeTable::_sGetValeurAffFromMem(0, c.clValeur, &s, c.nType, nullptr, nullptr);
        EXPECT_EQ(std::wstring(s.pszGet()), c.pszAttendu) << c.nType;
    }
    // A kind without a displayed text leaves the text as it was.
    CTString s(L"avant");
    CColonneDeTable::_sGetValeurAffFromMem(0, Entier(1), &s, 999, nullptr, nullptr);
    EXPECT_EQ(std::wstring(s.pszGet()), L"avant");
    // The "no value" mark shows the error text of kind 3.
    CAny clSansValeur = Texte(L"x");
    clSansValeur.SetNullBD();
    CColonneDeTable::_sGetValeurAffFromMem(0, clSansValeur, &s, CColonneDeTable::TYPE_LIBELLE, nullptr, nullptr);
    EXPECT_EQ(std::wstring(s.pszGet()), sTexte(rclGetChaineErreur1(3)));
}

// The masks' worked examples: lines "F mask value display input" of the
// numeric file, "F D A mask value shown" of the date file.
std::vector<std::vector<std::wstring>> vLignesF(const char* pszFichier) {
    std::ifstream f(std::string(KV_MASQUES_DATA) + "/" + pszFichier);
    EXPECT_TRUE(f.good()) << pszFichier;
    std::vector<std::vector<std::wstring>> v;
    std::string l;
    while (std::getline(f, l)) {
        if (l.rfind("F\t", 0) != 0) continue;
        std::vector<std::wstring> champs;
        std::stringstream ss(l);
        std::string c;
        while (std::getline(ss, c, '\t')) {
            QString q = QString::fromUtf8(c.c_str());
            if (q.startsWith(QChar(0xAB)) && q.endsWith(QChar(0xBB))) q = q.mid(1, q.size() - 2);
            champs.push_back(q.toStdWString());
        }
        v.push_back(champs);
    }
    return v;
}

TEST(ColonneValeurs, TextesAffichesNombresSelonMasques) {
    const auto v = vLignesF("numerique.txt");
    ASSERT_GT(v.size(), 10u);
    int nVerifies = 0;
    for (const auto& c : v) {
        ASSERT_EQ(c.size(), 5u);
        // Without a mask the edit uses its own default one; "$" stands for
        // the region's currency, which is not the mask tests' region here.
        if (c[1].empty() || c[1].find(L'$') != std::wstring::npos) continue;
        CColonneEssai cl(CColonneDeTable::TYPE_SAISIE);
        CSaisie* pcl = cl.pclSaisie();
        pcl->SetTypeSaisieDirect(TYPESAISIE_NUMERIQUE);
        pcl->vSetklType(ANYTYPE_KLR8);
        pcl->vSetMasque(CMasque::pclGetNewMasqueNumerique(c[1].c_str(), pszErreurMasque));
        pcl->vInitParametreMasque();
        CAny clValeur;
        SetCAnyTexte(&clValeur, c[2].c_str());
        if (clValeur.__nCastTo(ANYTYPE_KLR8, nullptr, 0) != 0) continue;  // not a plain number
        CTString s;
        cl->GetValeurAffFromMem(0, clValeur, &s);
        EXPECT_EQ(std::wstring(s.pszGet()), c[3]) << "mask " << QString::fromStdWString(c[1]).toStdString();
        ++nVerifies;
    }
    EXPECT_GT(nVerifies, 10);
}

TEST(ColonneValeurs, TextesAffichesDatesSelonMasques) {
    const auto v = vLignesF("masque_date.txt");
    int nVerifies = 0;
    for (const auto& c : v) {
        if (c.size() != 6 || c[1] != L"D" || c[2] != L"A") continue;
        CColonneEssai cl(CColonneDeTable::TYPE_SAISIE);
        CSaisie* pcl = cl.pclSaisie();
        pcl->SetTypeSaisieDirect(TYPESAISIE_DATE);
        pcl->vSetklType(ANYTYPE_KLDATEW);
        pcl->vSetMasque(CMasque::pclGetNewMasqueDate(c[3].c_str(), nullptr));
        CTString s;
        cl->GetValeurAffFromMem(0, Texte(c[4].c_str()), &s);
        EXPECT_EQ(std::wstring(s.pszGet()), c[5]) << "mask " << QString::fromStdWString(c[3]).toStdString();
        ++nVerifies;
    }
    EXPECT_GT(nVerifies, 3);
}

// ---------------------------------------------------------------------------
// Painting and measuring

CLibelle* pclDrawer(CLibelle* p) {
    tagLOGFONTW st{};
    st.lfHeight = -10;
    st.lfWeight = 400;
    std::wcscpy(st.lfFaceName, L"DejaVu Sans");
    p->SetPoliceLibelle(st);
    return p;
}

class ColonneDessin : public kvessai::CFixturePeintre {
protected:
    void SetUp() override {
        ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
        CFixturePeintre::SetUp();
    }
    static std::vector<std::string> vTextes(const std::string& s) { return kvessai::vLignesJournal(s, "DessineTexte"); }
};

TEST_F(ColonneDessin, NumeriqueVideNePeintRien) {
    CColonneEssai cl(CColonneDeTable::TYPE_SAISIE);
    cl.pclSaisie()->SetTypeSaisieDirect(TYPESAISIE_NUMERIQUE);
    cl.pclSaisie()->vSetklType(ANYTYPE_KLI4);
    CLibelle clDrawer;
    pclDrawer(&clDrawer);
    clDrawer.SetCouleurFond(CCouleur(0xFFFFFFFFu));
    auto Journal = [&](const CAny& clValeur) {
        return sJournalDessin(100, 20, [&](CInfoDessin& clInfo) {
            cl->DrawValueCellRect(clInfo, clValeur, 0, tagRECT{0, 0, 100, 20}, &clDrawer, 0, 0, 0, nullptr, nullptr, 0);
        });
    };
    EXPECT_EQ(Journal(Texte(L"")), "") << "no background for colour -1, no text";
    CAny clNull = Entier(3);
    clNull.SetNull();
    EXPECT_TRUE(vTextes(Journal(clNull)).empty());
    const auto v = vTextes(Journal(Entier(42)));
    ASSERT_EQ(v.size(), 1u);
    EXPECT_NE(v[0].find("42"), std::string::npos) << v[0];
    // A painted background colour fills the cell first.
    clDrawer.SetCouleurFond(CCouleur(0x00302010u));
    const auto vFond = kvessai::vLignesJournal(Journal(Texte(L"")), "RemplitRectangle");
    EXPECT_EQ(vFond.size(), 1u);
}

TEST_F(ColonneDessin, BoutonComboSelonMode) {
    CColonneEssai cl(CColonneDeTable::TYPE_COMBO);
    ASSERT_NE(dynamic_cast<CChampCombo*>(cl->pclGetChamp()), nullptr);
    ASSERT_GT(cl->nGetLargeurBoutonCombo(), 0);
    CLibelle clDrawer;
    pclDrawer(&clDrawer);
    clDrawer.SetCouleurFond(CCouleur(0xFFFFFFFFu));
    struct {
        int nMode;
        bool bCourante, bBouton;
    } aCas[] = {
        {0, false, false}, {0, true, false}, {1, false, false}, {1, true, true}, {2, false, true}, {2, true, true},
    };
    for (const auto& c : aCas) {
        cl->SetModeBoutonCombo(c.nMode);
        EXPECT_EQ(cl->bBoutonComboVisible(c.bCourante), c.bBouton) << c.nMode << c.bCourante;
        const std::string s = sJournalDessin(100, 20, [&](CInfoDessin& clInfo) {
            cl->DrawValueCellRect(clInfo, Texte(L"abc"), 0, tagRECT{0, 0, 100, 20}, &clDrawer, c.bCourante ? 1 : 0, 0, 0,
                                  nullptr, nullptr, 0);
        });
        EXPECT_EQ(kvessai::vLignesJournal(s, "RemplitRectangle").size(), c.bBouton ? 1u : 0u)
            << c.nMode << c.bCourante << "\n" << s;
    }
    // A column the user cannot enter shows no button.
    cl->SetModeBoutonCombo(2);
    cl->SetSaisissable(false);
    EXPECT_FALSE(cl->bBoutonComboVisible(true));
    // The button: the cell's right part, 2 pixels in from top and bottom.
    cl->SetSaisissable(true);
    tagRECT rBouton{}, rTexte{};
    cl->GetRectBtnCombo(tagRECT{10, 0, 110, 20}, &rBouton, &rTexte);
    const int w = cl->nGetLargeurBoutonCombo();
    const int nDroite = 110 - (cl->nGetMargeDroite() - 1);
    EXPECT_EQ(rBouton.right, nDroite);
    EXPECT_EQ(rBouton.left, nDroite - w);
    EXPECT_EQ(rBouton.top, 2);
    EXPECT_EQ(rBouton.bottom, 18);
    EXPECT_EQ(rTexte.right, nDroite - w);
    // Narrower than the button: the whole cell.
    cl->GetRectBtnCombo(tagRECT{0, 0, 4, 20}, &rBouton, &rTexte);
    EXPECT_LE(rBouton.right - rBouton.left, 4 - (cl->nGetMargeDroite() - 1));
}

TEST_F(ColonneDessin, NumeriqueTropLarge) {
    CColonneEssai cl(CColonneDeTable::TYPE_SAISIE);
    CLibelle clDrawer;
    pclDrawer(&clDrawer);
    CInfoDessinPourCalcTaille clInfo;
    int w = 0, z = 0;
    clDrawer.GetNeededSizePeintre(clInfo, L"123456", &w, nullptr, 2, 0);
    clDrawer.GetNeededSizePeintre(clInfo, L"0", &z, nullptr, 2, 0);
    ASSERT_GT(z, 2);
    EXPECT_FALSE(cl->_bNumeriqueTropLarge(clInfo, &clDrawer, L"123456", w + 1));
    EXPECT_FALSE(cl->_bNumeriqueTropLarge(clInfo, &clDrawer, L"123456", w)) << "exactly as wide";
    EXPECT_FALSE(cl->_bNumeriqueTropLarge(clInfo, &clDrawer, L"123456", w - (z - 1) / 2));
    EXPECT_TRUE(cl->_bNumeriqueTropLarge(clInfo, &clDrawer, L"123456", w - (z + 1) / 2));
}

TEST_F(ColonneDessin, HauteurMesureeUneFoisParTexteEtPolice) {
    CColonneEssai cl(CColonneDeTable::TYPE_SAISIE);
    CLibelle clDrawer;
    pclDrawer(&clDrawer);
    EXPECT_EQ(cl->nGetHauteurData(&clDrawer, Texte(L""), 100, 0, 100), 0);
    const int h1 = cl->nGetHauteurData(&clDrawer, Texte(L"un\ndeux\ntrois"), 100, 0, 200);
    EXPECT_GT(h1, 6);
    // The cache answers whatever the width and height.
    EXPECT_EQ(cl->nGetHauteurData(&clDrawer, Texte(L"un\ndeux\ntrois"), 5, 0, 5), h1);
    // Another font measures again.
    tagLOGFONTW st{};
    st.lfHeight = -30;
    st.lfWeight = 400;
    std::wcscpy(st.lfFaceName, L"DejaVu Sans");
    clDrawer.SetPoliceLibelle(st);
    EXPECT_GT(cl->nGetHauteurData(&clDrawer, Texte(L"un\ndeux\ntrois"), 100, 0, 200), h1);
    EXPECT_EQ(CColonneDeTable::sdwHashTexte(L""), 5381u);
    EXPECT_EQ(CColonneDeTable::sdwHashTexte(L"a"), 5381u * 33u + 97u);
    // Kinds other than edits answer 0 unless forced.
    CColonneEssai clLib(CColonneDeTable::TYPE_LIBELLE);
    EXPECT_EQ(clLib->nGetHauteurData(&clDrawer, Texte(L"abc"), 100, 0, 100), 0);
    EXPECT_GT(clLib->nGetHauteurData(&clDrawer, Texte(L"abc"), 100, 1, 100), 6);
}

TEST_F(ColonneDessin, LargeurParGenre) {
    CLibelle clDrawer;
    pclDrawer(&clDrawer);
    CColonneEssai clCase(CColonneDeTable::TYPE_INTERRUPTEUR);
    EXPECT_EQ(clCase->nGetLargeurData(&clDrawer, Entier(1), 0), 20);
    CColonneEssai clImage(CColonneDeTable::TYPE_IMAGE);
    EXPECT_EQ(clImage->nGetLargeurData(&clDrawer, Texte(L"x"), 0), 20);
    CColonneEssai clLib(CColonneDeTable::TYPE_LIBELLE);
    CInfoDessinPourCalcTaille clInfo;
    int w = 0;
    clDrawer.GetNeededSizePeintre(clInfo, L"abcdef", &w, nullptr, 2, 0);
    EXPECT_EQ(clLib->nGetLargeurData(&clDrawer, Texte(L"abcdef"), 0),
              w + clLib->nGetMargeGauche(0) + clLib->nGetMargeDroite() + 5);
}

}  // namespace test_colonne_valeurs

namespace test_colonne_valeurs {

// A check-box cell paints the box (when asked and the column is enterable)
// with the cell's value, then leaves the check box's own value as it was;
// its caption starts 6 pixels right of the box.
TEST_F(ColonneDessin, CaseACocherPeintLaValeurDeLaCellule) {
    CColonneEssai cl(CColonneDeTable::TYPE_INTERRUPTEUR);
    auto* pclCase = dynamic_cast<CInterrupteurTable*>(cl->pclGetChamp());
    ASSERT_NE(pclCase, nullptr);
    CLibelle clDrawer;
    pclDrawer(&clDrawer);
    clDrawer.SetCouleurFond(CCouleur(0xFFFFFFFFu));
    auto Journal = [&](const CAny& clValeur, int bCase, const wchar_t* pszLibelle) {
        return sJournalDessin(100, 20, [&](CInfoDessin& clInfo) {
            cl->DrawValueCellRect(clInfo, clValeur, 0, tagRECT{0, 0, 100, 20}, &clDrawer, 0, 0, 0, pszLibelle, nullptr,
                                  bCase);
        });
    };
    // (The journal shows the check image, not which of its states is drawn.)
    const std::string sCoche = Journal(DuType(Entier(1), ANYTYPE_KLBOOL), 1, nullptr);
    EXPECT_EQ(kvessai::vLignesJournal(sCoche, "DessineImage").size(), 1u) << sCoche;
    EXPECT_EQ(pclCase->nGetValeurOption(0), 0) << "the check box keeps its own value";
    // A column the user may not enter still shows its checked boxes, even
    // when the boxes of unchecked values are hidden.
    cl->SetSaisissable(false);
    pclCase->SetInvisibleSiZero(true);
    EXPECT_EQ(kvessai::vLignesJournal(Journal(DuType(Entier(1), ANYTYPE_KLBOOL), 1, nullptr), "DessineImage").size(),
              1u);
    pclCase->SetInvisibleSiZero(false);
    cl->SetSaisissable(true);
    EXPECT_EQ(Journal(DuType(Entier(1), ANYTYPE_KLBOOL), 0, nullptr), "") << "no box asked for";
    const auto v = vTextes(Journal(DuType(Entier(1), ANYTYPE_KLBOOL), 1, L"oui"));
    ASSERT_EQ(v.size(), 1u);
    EXPECT_NE(v[0].find("oui"), std::string::npos);
}

// A graphic string is measured by its drawing, not by its raw characters.
TEST_F(ColonneDessin, ChaineGraphiqueMesuree) {
    CColonneEssai cl(CColonneDeTable::TYPE_LIBELLE);
    CLibelle clDrawer;
    pclDrawer(&clDrawer);
    const std::wstring s = std::wstring(1, wchar_t(27)) + L"[b]gras" + std::wstring(1, wchar_t(27)) + L"[/b]";
    CInfoDessinPourCalcTaille clInfo;
    int wBrut = 0;
    clDrawer.GetNeededSizePeintre(clInfo, s.c_str(), &wBrut, nullptr, 2, 0);
    const int nMarges = cl->nGetMargeGauche(0) + cl->nGetMargeDroite() + 5;
    const int w = cl->nGetLargeurData(&clDrawer, Texte(s.c_str()), 0) - nMarges;
    EXPECT_GT(w, 0);
    EXPECT_LT(w, wBrut);
    EXPECT_GT(cl->nGetHauteurData(&clDrawer, Texte(s.c_str()), 100, 1, 100), 6);
}

// A text holding the escape character is a graphic string: painted through
// the string's own drawing, never as its raw characters.
TEST_F(ColonneDessin, ChaineGraphique) {
    CColonneEssai cl(CColonneDeTable::TYPE_LIBELLE);
    CLibelle clDrawer;
    pclDrawer(&clDrawer);
    const std::wstring s = std::wstring(1, wchar_t(27)) + L"[b]gras" + std::wstring(1, wchar_t(27)) + L"[/b]";
    const std::string sJ = sJournalDessin(100, 20, [&](CInfoDessin& clInfo) {
        cl->DrawValueCellRect(clInfo, Texte(s.c_str()), 0, tagRECT{0, 0, 100, 20}, &clDrawer, 0, 0, 0, nullptr, nullptr, 0);
    });
    EXPECT_EQ(sJ.find("\x1b"), std::string::npos) << sJ;
}

}  // namespace test_colonne_valeurs

namespace test_colonne_valeurs {

// ---------------------------------------------------------------------------
// Cells of columns in a table

// A table whose title search box is being typed in, in one column.
class CTableLoupe : public kvtableessai::CTableEssai {
public:
    bool bInModifLoupe(const CColonneDeTable* pclCol) override { return pclCol && pclCol == m_pclColLoupe; }
    void GetValRechercheLoupe(CAny* pclSortie) override {
        if (pclSortie) SetCAnyTexte(pclSortie, m_sLoupe.c_str());
    }
    const CColonneDeTable* m_pclColLoupe = nullptr;
    std::wstring m_sLoupe;
};

// While the user types in the title's search box, reading a cell of the
// column asks the table for the search text.
TEST(ColonneValeurs, LectureDuTexteDeLaLoupe) {
    CComposanteOBJ::s_pclGetApplicationQT();
    std::unique_ptr<CTableLoupe, kvtableessai::LacheTable> p(new CTableLoupe());
    ASSERT_GE(p->hResInit(), 0);
    p->SetSaisieAuto(false);
    ASSERT_NE(p->ColonneAjoute(L"C0", 2), nullptr);
    ASSERT_NE(p->ColonneAjoute(L"C1", 2), nullptr);
    CColonneDeTable* pcl = p->pclGetColonneByCreateOrder(0);
    EXPECT_FALSE(p->CChampTable::bInModifLoupe(pcl)) << "the table itself has no search box";
    p->m_pclColLoupe = pcl;
    p->m_sLoupe = L"ab";
    CAny cl;
    pcl->GetValeur(&cl, 0);
    EXPECT_EQ(sTexte(cl), L"") << "row 0 of an empty table first";
    p->xnTableAjoute_55(L"x\ty", 0x80);
    pcl->GetValeur(&cl, 0);
    EXPECT_EQ(sTexte(cl), L"ab");
    p->pclGetColonneByCreateOrder(1)->GetValeur(&cl, 0);
    EXPECT_EQ(sTexte(cl), L"y") << "only the column searched";
    p->m_pclColLoupe = nullptr;
    pcl->GetValeur(&cl, 0);
    EXPECT_EQ(sTexte(cl), L"x");
}

// The texts a table reads as check-box states.
TEST(ColonneValeurs, EtatsDeCaseReconnusParLaTable) {
    auto p = kvtableessai::pTable(1);
    struct {
        CAny clValeur;
        bool bReconnu, bCoche;
        int nForme;
    } aCas[] = {
        {Texte(L"O"), true, true, 3},  {Texte(L"n"), true, false, 3}, {Texte(L"1"), true, true, 5},
        {Texte(L"0"), true, false, 5}, {Texte(L"X"), false, false, 0}, {Texte(L"Oui"), false, false, 0},
        {Texte(L""), false, false, 0}, {Entier(1), false, false, 0},
    };
    for (const auto& c : aCas) {
        bool bCoche = !c.bCoche;
        int nForme = -1;
        SCOPED_TRACE(sTexte(c.clValeur).c_str()[0] ? QString::fromStdWString(sTexte(c.clValeur)).toStdString() : "-");
        EXPECT_EQ(p->bGetInterValueBool(c.clValeur, &bCoche, &nForme), c.bReconnu);
        if (!c.bReconnu) continue;
        EXPECT_EQ(bCoche, c.bCoche);
        EXPECT_EQ(nForme, c.nForme);
    }
}

class ColonneDessinTable : public ColonneDessin {};

// A check-box cell holding "O" or "N" paints as checked or unchecked.
TEST_F(ColonneDessinTable, CaseSelonTexteReconnu) {
    auto p = kvtableessai::pTable(0);
    CColonneDeTable* cl = p->ColonneAjoute(L"CASE", CColonneDeTable::TYPE_INTERRUPTEUR);
    ASSERT_NE(cl, nullptr);
    CLibelle clDrawer;
    pclDrawer(&clDrawer);
    auto Journal = [&](const CAny& clValeur) {
        return sJournalDessin(100, 20, [&](CInfoDessin& clInfo) {
            cl->DrawValueCellRect(clInfo, clValeur, 0, tagRECT{0, 0, 100, 20}, &clDrawer, 0, 0, 0, nullptr, nullptr, 1);
        });
    };
    const std::string sCoche = Journal(DuType(Entier(1), ANYTYPE_KLBOOL));
    const std::string sNonCoche = Journal(DuType(Entier(0), ANYTYPE_KLBOOL));
    ASSERT_NE(sCoche, sNonCoche) << "the journal tells the states apart";
    EXPECT_EQ(Journal(Texte(L"O")), sCoche);
    EXPECT_EQ(Journal(Texte(L"n")), sNonCoche);
    EXPECT_EQ(Journal(Texte(L"1")), sCoche);
}

// Cells drawn in modes 100 to 105 (their own style or their column's
// drawer) mark the table for full repaints when it scrolls sideways, once
// the table hands out the cell's caption; a gradient column drawer marks
// the gradient column.
TEST_F(ColonneDessinTable, RepeintCompletSelonModeDeDessin) {
    struct {
        bool bColonne;
        int nMode;
        bool bMarque;
    } aCas[] = {{true, 100, true},  {false, 105, true},
                {true, 99, false},  {false, 106, false},
                {true, CStyleCellule::nMODE_DEGRADE, true}, {false, CStyleCellule::nMODE_DEGRADE, false}};
    for (const auto& c : aCas) {
        SCOPED_TRACE(testing::Message() << (c.bColonne ? "column " : "cell ") << c.nMode);
        auto p = kvtableessai::pTable(1, {L"a"});
        CColonneDeTable* cl = p->pclGetColonneByCreateOrder(0);
        CStyleCellule* pclStyle = nullptr;
        if (c.bColonne) {
            cl->_CreeStyleSiInexistant();
            pclStyle = cl->pclGetLibDrawer();
        } else {
            pclStyle = p->pclGetOrCreateStyleCell(0, 0);
        }
        ASSERT_NE(pclStyle, nullptr);
        pclStyle->SetModeDessin(c.nMode);
        EXPECT_FALSE(p->bRepeintCompletSurScroll());
        CLibelle* pcl = p->_pclGetLibelleDrawer(p->pGetDataLigne(0), 0, 0, false);
        ASSERT_NE(pcl, nullptr);
        pcl->nRelease();
        EXPECT_EQ(p->bRepeintCompletSurScroll(), c.bMarque);
    }
}

// A combo cell: in a rotated table the button keeps the cell's right edge;
// a right-aligned text leaves the button's room and the left margin.
TEST_F(ColonneDessinTable, ComboDansLaTable) {
    auto p = kvtableessai::pTable(0);
    CColonneDeTable* cl = p->ColonneAjoute(L"CB", CColonneDeTable::TYPE_COMBO);
    ASSERT_NE(cl, nullptr);
    const int w = cl->nGetLargeurBoutonCombo();
    ASSERT_GT(w, 0);
    tagRECT rBouton{}, rTexte{};
    cl->GetRectBtnCombo(tagRECT{10, 0, 110, 20}, &rBouton, &rTexte);
    EXPECT_EQ(rBouton.right, 110 - (cl->nGetMargeDroite() - 1));
    p->SetModeRotation90(true);
    cl->GetRectBtnCombo(tagRECT{10, 0, 110, 20}, &rBouton, &rTexte);
    EXPECT_EQ(rBouton.right, 110);
    EXPECT_EQ(rTexte.right, 110 - w);
    p->SetModeRotation90(false);

    // A left margin of 6: the text still starts at the cell's left.
    p->SetMargeColonne(6, 0, 3, 0);
    ASSERT_GT(cl->nGetMargeGauche(1), 0);
    CLibelle clDrawer;
    pclDrawer(&clDrawer);
    auto Journal = [&](int nMode, EHAlign eH) {
        cl->SetModeBoutonCombo(nMode);
        cl->SetHAlign(eH);
        return vTextes(sJournalDessin(200, 20, [&](CInfoDessin& clInfo) {
            cl->DrawValueCellRect(clInfo, Texte(L"abc"), 0, tagRECT{0, 0, 200, 20}, &clDrawer, 0, 0, 0, nullptr,
                                  nullptr, 0);
        }));
    };
    const auto vGauche = Journal(0, HALIGN_GAUCHE);
    const auto vDroite0 = Journal(0, HALIGN_DROITE);
    const auto vDroite1 = Journal(1, HALIGN_DROITE);
    ASSERT_EQ(vGauche.size(), 1u);
    ASSERT_EQ(vDroite0.size(), 1u);
    ASSERT_EQ(vDroite1.size(), 1u);
    // The text's place: the journal's last field is x,y,w,h.
    auto X = [](const std::string& s, bool bDroite) {
        int x = 0, y = 0, l = 0, h = 0;
        std::sscanf(s.c_str() + s.rfind(' ') + 1, "%d,%d,%d,%d", &x, &y, &l, &h);
        return bDroite ? x + l : x;
    };
    EXPECT_EQ(X(vGauche[0], false), 0) << "no left margin of mode 1 while painting";
    EXPECT_EQ(X(vDroite1[0], true), X(vDroite0[0], true) - w) << "the button's room left free";
}

// The test table with the edit state a cell in edit would give.
class CTableEdition : public kvtableessai::CTableEssai {
public:
    void ForceColonneEnSaisie(int n) { m_nColonneEnSaisie = n; }
};

// A combo whose value comes from its edit part paints as an edit cell
// with that edit control: an empty number shows nothing, a password shows
// stars, a number too wide for the text zone ends in an ellipsis.
TEST_F(ColonneDessinTable, ComboAvecPartieSaisie) {
    auto p = kvtableessai::pTable(0);
    CColonneDeTable* cl = p->ColonneAjoute(L"CB", CColonneDeTable::TYPE_COMBO);
    ASSERT_NE(cl, nullptr);
    auto* pclCombo = dynamic_cast<CChampCombo*>(cl->pclGetChamp());
    ASSERT_NE(pclCombo, nullptr);
    pclCombo->SetAvecSaisie(1);
    CSaisie* pclPartie = pclCombo->CreeChampDeSaisie();
    ASSERT_NE(pclPartie, nullptr);
    ASSERT_TRUE(pclCombo->bValeurDepuisSaisie());
    CLibelle clDrawer;
    pclDrawer(&clDrawer);
    auto Textes = [&](const CAny& clValeur, int nLargeur) {
        return vTextes(sJournalDessin(nLargeur, 20, [&](CInfoDessin& clInfo) {
            cl->DrawValueCellRect(clInfo, clValeur, 0, tagRECT{0, 0, nLargeur, 20}, &clDrawer, 0, 0, 0, nullptr,
                                  nullptr, 0);
        }));
    };
    pclPartie->SetPassword(true);
    auto v = Textes(Texte(L"abc"), 200);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_NE(v[0].find("***"), std::string::npos) << v[0];
    EXPECT_EQ(v[0].find("abc"), std::string::npos) << v[0];
    pclPartie->SetPassword(false);
    pclPartie->SetTypeSaisieDirect(TYPESAISIE_NUMERIQUE);
    pclPartie->vSetklType(ANYTYPE_KLI4);
    EXPECT_TRUE(Textes(Texte(L""), 200).empty()) << "an empty number shows nothing";
    v = Textes(Entier(42), 200);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_NE(v[0].find("42"), std::string::npos) << v[0];
    // Too wide: the background again, under the ellipsis mode.
    clDrawer.SetCouleurFond(CCouleur(0x00302010u));
    auto Fonds = [&](const CAny& clValeur) {
        return kvessai::vLignesJournal(sJournalDessin(40, 20, [&](CInfoDessin& clInfo) {
            cl->DrawValueCellRect(clInfo, clValeur, 0, tagRECT{0, 0, 40, 20}, &clDrawer, 0, 0, 0, nullptr, nullptr, 0);
        }), "RemplitRectangle").size();
    };
    EXPECT_EQ(Fonds(Entier(4)), 1u);
    EXPECT_EQ(Fonds(Entier(123456789)), 2u);
}

// A combo without edit part: its view draws the value found in the list,
// in the cell caption's text colour (the row's or the selection's), over
// the background the cell already has.
TEST_F(ColonneDessinTable, ComboSansPartieSaisieParSaVue) {
    auto p = kvtableessai::pTable(0);
    CColonneDeTable* cl = p->ColonneAjoute(L"CB", CColonneDeTable::TYPE_COMBO);
    ASSERT_NE(cl, nullptr);
    auto* pclCombo = dynamic_cast<CChampCombo*>(cl->pclGetChamp());
    ASSERT_NE(pclCombo, nullptr);
    pclCombo->SetAvecSaisie(0);
    auto pclListe = kvtableessai::pChamp(L"LISTE");
    pclListe->xnListeAjoute(L"abc");
    pclCombo->SetListeCombo(pclListe.get());
    ASSERT_FALSE(pclCombo->bValeurDepuisSaisie());
    CLibelle clDrawer;
    pclDrawer(&clDrawer);
    clDrawer.SetCouleurFond(CCouleur(0x00302010u));
    clDrawer.SetCouleur(CCouleur(0x00123456u));
    const std::string s = sJournalDessin(200, 20, [&](CInfoDessin& clInfo) {
        cl->DrawValueCellRect(clInfo, Texte(L"abc"), 0, tagRECT{0, 0, 200, 20}, &clDrawer, 0, 0, 0, nullptr, nullptr, 0);
    });
    const auto v = vTextes(s);
    ASSERT_EQ(v.size(), 1u) << s;
    EXPECT_NE(v[0].find("\"abc\""), std::string::npos) << v[0];
    EXPECT_NE(v[0].find("#563412ff"), std::string::npos) << "the caption's text colour: " << v[0];
    EXPECT_EQ(kvessai::vLignesJournal(s, "RemplitRectangle").size(), 1u) << "only the cell's own background: " << s;
    // A value the list does not hold shows no text.
    EXPECT_TRUE(vTextes(sJournalDessin(200, 20, [&](CInfoDessin& clInfo) {
                    cl->DrawValueCellRect(clInfo, Texte(L"zzz"), 0, tagRECT{0, 0, 200, 20}, &clDrawer, 0, 0, 0,
                                          nullptr, nullptr, 0);
                })).empty());
    pclCombo->SetListeCombo(nullptr);
}

// Button mode 2 paints a button in every row; only the edited row's shows
// the combo's own state (pressed, open): the others look normal.
TEST_F(ColonneDessinTable, BoutonComboNormalHorsLigneEditee) {
    CComposanteOBJ::s_pclGetApplicationQT();
    std::unique_ptr<CTableEdition, kvtableessai::LacheTable> p(new CTableEdition());
    ASSERT_GE(p->hResInit(), 0);
    p->SetSaisieAuto(false);
    CColonneDeTable* cl = p->ColonneAjoute(L"CB", CColonneDeTable::TYPE_COMBO);
    ASSERT_NE(cl, nullptr);
    p->xnTableAjoute_55(L"a", 0x80);
    p->xnTableAjoute_55(L"b", 0x80);
    auto* pclCombo = dynamic_cast<CChampCombo*>(cl->pclGetChamp());
    ASSERT_NE(pclCombo, nullptr);
    cl->SetModeBoutonCombo(2);
    p->SetLigneFocus(0);
    p->ForceColonneEnSaisie(0);
    CLibelle clDrawer;
    pclDrawer(&clDrawer);
    auto Journal = [&](int64_t nLigne, bool bClique) {
        pclCombo->SetDropDownClique(bClique ? 1 : 0);
        return sJournalDessin(100, 20, [&](CInfoDessin& clInfo) {
            cl->DrawValueCellRect(clInfo, Texte(L""), nLigne, tagRECT{0, 0, 100, 20}, &clDrawer, 1, 0, 0, nullptr,
                                  nullptr, 0);
        });
    };
    ASSERT_NE(Journal(0, true), Journal(0, false)) << "the edited row shows the pressed button";
    EXPECT_EQ(Journal(1, true), Journal(1, false)) << "another row's button stays normal";
    p->ForceColonneEnSaisie(-1);
    EXPECT_EQ(Journal(0, true), Journal(0, false)) << "no cell in edit: every button normal";
    pclCombo->SetDropDownClique(0);
}

}  // namespace test_colonne_valeurs
