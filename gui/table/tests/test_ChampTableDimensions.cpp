// Heights, widths and anchoring of a table: the default row height and its
// margins, the separator pixel, automatic row heights with their caps, the
// multi-line title band, forced widths, automatic widths and the anchoring
// spread. Text sizes are measured with Qt's own metrics on the font the
// captions are given.
#include <gtest/gtest.h>

#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <cwchar>
#include <string>

#include "base/runtime/DLLExecution.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/draw/InfoDessin.h"
#include "gui/habillage/Libelle.h"
#include "gui/style/StyleListe.h"
#include "gui/style/StyleTable.h"
#include "gui/table/tests/TableEssai.h"
#include "host/services/HostServices.h"

using namespace kvtableessai;

namespace {

// A table that counts the default-height changes it is told of.
class CTableDimensions : public CTableEssai {
public:
    void vonChangeHauteurLigneDefaut(int nAvant, int nApres) override {
        ++m_nChangements;
        CTableEssai::vonChangeHauteurLigneDefaut(nAvant, nApres);
    }
    int m_nChangements = 0;
};

struct LacheDim {
    void operator()(CTableDimensions* p) const { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }
};
using PDim = std::unique_ptr<CTableDimensions, LacheDim>;

constexpr int PIXELS = 12;

tagLOGFONTW stPolice() {
    tagLOGFONTW st{};
    st.lfHeight = -PIXELS;
    st.lfWeight = 400;
    std::wcscpy(st.lfFaceName, L"DejaVu Sans");
    return st;
}

QFont clPoliceQt() {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(PIXELS);
    f.setStyleStrategy(QFont::NoAntialias);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

// The height of one line and the width of a text in that font, as Qt measures.
int nLigneQt() {
    return QFontMetrics(clPoliceQt()).boundingRect(QRect(0, 0, 1000, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                                                   QStringLiteral("A")).height();
}
// The height of n lines of text, as Qt lays them out (line spacing between
// them, the font's height for the last).
int nHauteurLignesQt(int nLignes) {
    QString s = QStringLiteral("x");
    for (int i = 1; i < nLignes; ++i) s += QStringLiteral("\nx");
    return QFontMetrics(clPoliceQt()).boundingRect(QRect(0, 0, 1000, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, s)
        .height();
}
// What the column measures for a cell of n lines joined by "\r\n" (its
// rule: the caption's needed height, plus 6); joined by "\n" alone, a text
// narrower than the column measures 6 less, so just its lines.
int nHauteurCelluleQt(int nLignes) { return nHauteurLignesQt(nLignes) + 6; }
// What the column needs for a one-line text: its width, the column's left
// and right margins (the table's, 1 and 3) and 5.
int nLargeurCelluleQt(const QString& s);
int nLargeurQt(const QString& s) {
    return QFontMetrics(clPoliceQt()).boundingRect(QRect(0, 0, 1000000, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, s)
        .width();
}

int nLargeurCelluleQt(const QString& s) { return nLargeurQt(s) + 1 + 3 + 5; }

CStyleTable& clStyle(CChampTable& cl) { return *dynamic_cast<CStyleTable*>(cl.pclGetStyleListe()); }

// A table of text columns 100 wide with the test font on every caption, rows
// of the default height 20 without margins, the separator off, in a client
// area of that size.
PDim pDim(int nColonnes, int nLargeurClient = 300, int nHauteurClient = 400) {
    CComposanteOBJ::s_pclGetApplicationQT();
    PDim p(new CTableDimensions());
    EXPECT_GE(p->hResInit(), 0);
    p->SetSaisieAuto(false);
    for (int i = 0; i < nColonnes; ++i) {
        const std::wstring s = L"C" + std::to_wstring(i);
        CColonneDeTable* pcl = p->ColonneAjoute(s.c_str(), 2);
        pcl->SetLargeurColEcr(100);
        pcl->SetEstTriable(false);
        pcl->SetRechercheAutorisee(false);
    }
    CStyleTable& st = clStyle(*p);
    for (CLibelle* pcl : {&st.clGetLibellePair(), &st.clGetLibelleImpair(), &st.clGetStyleLigne().clGetLibelleLigneSelect(),
                          &st.clGetCadreTitreColonne().clGetLibelle()})
        pcl->SetPoliceLibelle(stPolice());
    st.SetOption(0, 0, 1, 1, 1, 0);
    p->SetMargeColonne(tagRECT{1, 0, 3, 0});
    p->SetHauteurLigneSansMarge(20);
    p->SetDimentionInt_NoWindowCall(nLargeurClient, nHauteurClient);
    p->m_nChangements = 0;
    return p;
}

// Multi-line column, wrapping words or not.
void Multiligne(CChampTable& cl, int nCol, bool bRetour = false) {
    CColonneDeTable* pcl = cl.pclGetColonneByCreateOrder(nCol);
    pcl->SetMultiligne(true);
    pcl->SetRetourALaLigneAuto(bRetour);
}

// Measures go through the painter stand-in of the host's library shop.
class ChampTableDimensions : public ::testing::Test {
protected:
    void SetUp() override {
        m_piShopAvant = CInformationDLL::ms_piLibShop;
        CInformationDLL::ms_piLibShop = kvhost::LibShop();
    }
    void TearDown() override {
        CInfoDessin::s_DetruitPeintreTemp();
        CInformationDLL::ms_piLibShop = m_piShopAvant;
    }
    decltype(CInformationDLL::ms_piLibShop) m_piShopAvant = nullptr;
    // Rows grow at run time only: a table outside a window is in the editor.
    kvchampessai::CFenPrincipaleEssai m_clFen;
};

}  // namespace

// Margins 1, 0, 3, 0 and a height of 18 at creation; the default height is
// top + height + bottom; a height given with margins 0 and 0 is stored
// whole; the same margins again change nothing.
TEST_F(ChampTableDimensions, MargesEtHauteurParDefaut) {
    PTable p0 = pTable(1);
    tagRECT rc{};
    p0->GetMargeColonne(&rc);
    EXPECT_EQ(rc.left, 1);
    EXPECT_EQ(rc.top, 0);
    EXPECT_EQ(rc.right, 3);
    EXPECT_EQ(rc.bottom, 0);
    EXPECT_TRUE(p0->bMargeGaucheColonneEstDefaut());
    EXPECT_EQ(p0->vnHauteurDefautLigneNoCache(), 18);

    PDim p = pDim(1);
    p->SetMargeColonne(tagRECT{1, 2, 3, 4});
    EXPECT_EQ(p->nHauteurDefautLigne(0), 26);
    EXPECT_EQ(p->m_nChangements, 1);
    p->SetMargeColonne(tagRECT{1, 0, 3, 0});
    p->vSetHauteurDefautLigne(p->nConvertAPIVersKVKM(20));
    EXPECT_EQ(p->nGetHauteurLigneDefautKV(), 20);
    EXPECT_EQ(p->nHauteurDefautLigne(0), 20);
    const int n = p->m_nChangements;
    p->SetMargeColonne(tagRECT{1, 0, 3, 0});
    EXPECT_EQ(p->m_nChangements, n);
    EXPECT_TRUE(p->bMargeGaucheColonneEstDefaut());
}

// In the editor a new default height drops the rows' own heights, and
// nothing else their row styles hold: the cell width, the collapsed breaks
// and the selection caption stay with the row.
TEST_F(ChampTableDimensions, HauteurParDefautEnEditionGardeLeStyleDesLignes) {
    PDim p = pDim(1);
    for (const wchar_t* psz : {L"a", L"b"}) p->xnTableAjoute_55(psz, 0x80);
    ASSERT_TRUE(p->bModeEdition());
    CStyleLigne* pclStyle = p->pclGetOrCreateStyleLigne(1);
    ASSERT_NE(pclStyle, nullptr);
    pclStyle->SetHauteurLigne(p->nConvertAPIVersKVKM(40));
    pclStyle->SetLargeurCellule(77);
    pclStyle->AjouteIndRuptReplie(0);
    pclStyle->clGetLibelleLigneSelect().SetCouleurFond(CCouleur(0x00123456));
    ASSERT_TRUE(pclStyle->bAHauteurPropre());
    p->SetHauteurLigneSansMarge(24);
    ASSERT_GT(p->m_nChangements, 0);
    const STElemListe* pst = p->pstGetValLigne(1);
    ASSERT_NE(pst, nullptr);
    ASSERT_EQ(pst->pclStyleLigne, pclStyle);
    EXPECT_FALSE(pclStyle->bAHauteurPropre());
    EXPECT_EQ(p->nHauteurLigneSansRupture(1, 0), p->nHauteurLigneSansRupture(0, 0));
    EXPECT_EQ(pclStyle->nGetLargeurCellule(), 77);
    EXPECT_TRUE(pclStyle->bRuptEstReplie(0));
    EXPECT_EQ(pclStyle->clGetLibelleLigneSelect().clGetCouleurFond().nGetValeur(), 0x00123456u);
}

// The table's style tells its table of a new row height and of new options
// (the hook the lists' area installs for the styles): once each, the table
// then repaints and re-lays its rows.
TEST_F(ChampTableDimensions, LeStyleDitSaHauteurALaTable) {
    PDim p = pDim(1);
    CStyleTable& st = clStyle(*p);
    // Bound to its table, as the table's creation binds it.
    ASSERT_EQ(p->InitStylePourEd(), &st);
    ASSERT_EQ(st.pclGetChamp(), p.get());
    st.SetHauteurLigneListeOnly(30);
    EXPECT_EQ(p->m_nChangements, 1);
    st.SetOption(0, 0, 1, 1, 1, 0);
    EXPECT_EQ(p->m_nChangements, 2);
    // A style bound to no control tells nobody.
    CStyleTable clSeul;
    clSeul.SetHauteurLigneListeOnly(30);
    EXPECT_EQ(p->m_nChangements, 2);
}

// The separator (style option 1) adds a pixel to every row, not with
// flags 1; the automatic height compares without it.
TEST_F(ChampTableDimensions, SeparateurHorizontal) {
    PDim p = pDim(1);
    p->SetFenetrePrincipale(&m_clFen);
    p->xnTableAjoute_55(L"a", 0x80);
    EXPECT_EQ(p->nHauteurLigneSansRupture(0, 0), 20);
    clStyle(*p).SetOption(1, 0, 1, 1, 1, 0);
    EXPECT_EQ(p->nHauteurLigneSansRupture(0, 0), 21);
    EXPECT_EQ(p->nHauteurLigneSansRupture(0, 1), 20);
    EXPECT_EQ(p->nHauteurDefautLigne(1), 21);
    // Three lines: the row is one pixel taller than its data.
    Multiligne(*p, 0);
    p->xnTableModifie_55(L"a\r\nb\r\nc", 0, 0);
    p->_GestionHauteurLigneAuto(0, 0, -1);
    const int nData = std::max(20, nHauteurCelluleQt(3));
    EXPECT_EQ(p->nHauteurLigneSansRupture(0, 0), nData + 1);
    // Measured again, it does not grow by the separator.
    p->_GestionHauteurLigneAuto(0, 0, -1);
    EXPECT_EQ(p->nHauteurLigneSansRupture(0, 0), nData + 1);
}

// Caps: a maximum of n lines is n line heights (at least the default
// height); without one a client c high with default height d caps at
// c - d - 1 (c when 2d is not below c).
TEST_F(ChampTableDimensions, HauteurMaximale) {
    const int h = nLigneQt();
    struct Cas {
        int nLignesMax, nClient, nLignesTexte, nAttendu;
    };
    for (const Cas& c : {Cas{2, 400, 3, std::max(20, 2 * h)}, Cas{0, 100, 10, 79}, Cas{0, 400, 3, std::max(20, nHauteurCelluleQt(3))},
                         Cas{0, 30, 10, 30}}) {
        PDim p = pDim(1, 300, c.nClient);
        p->SetFenetrePrincipale(&m_clFen);
        p->SetNbLigneMax(c.nLignesMax);
        Multiligne(*p, 0);
        std::wstring s = L"x";
        for (int i = 1; i < c.nLignesTexte; ++i) s += L"\r\nx";
        p->xnTableAjoute_55(s.c_str(), 0x80);
        p->_GestionHauteurLigneAuto(0, 0, -1);
        EXPECT_EQ(p->nHauteurLigneSansRupture(0, 0), c.nAttendu) << c.nLignesMax << " " << c.nClient;
    }
}

// Never below the default height; the column that fixed the height is the
// only one that shrinks it; a column not multi-line is not measured.
TEST_F(ChampTableDimensions, HauteurAutomatiqueParColonne) {
    PDim p = pDim(3);
    p->SetFenetrePrincipale(&m_clFen);
    Multiligne(*p, 0);
    Multiligne(*p, 1);
    p->xnTableAjoute_55(L"a\r\nb\r\nc\r\nd\tx\ty\r\nz\r\nw\r\nv\r\nu", 0x80);
    p->_GestionHauteurLigneAuto(0, 0, 2);  // not multi-line: nothing
    EXPECT_EQ(p->nHauteurLigneSansRupture(0, 0), 20);
    p->_GestionHauteurLigneAuto(0, 0, 0);
    EXPECT_EQ(p->nHauteurLigneSansRupture(0, 0), std::max(20, nHauteurCelluleQt(4)));
    EXPECT_EQ(p->_nGetNumColQuiFixeHauteurMax(0), 0);
    // Column 1 holds two lines: asking for it does not shrink the row.
    p->xnTableModifie_55(L"a\r\nb\r\nc\r\nd\tx\r\ny\tz", 0, 0);
    p->_GestionHauteurLigneAuto(0, 0, 1);
    EXPECT_EQ(p->nHauteurLigneSansRupture(0, 0), std::max(20, nHauteurCelluleQt(4)));
    // Column 0 shrinks to one line (a line without a line feed in a
    // caption that does not wrap: the default height): every column is
    // measured again.
    p->xnTableModifie_55(L"a\tx\r\ny\tz", 0, 0);
    p->_GestionHauteurLigneAuto(0, 0, 0);
    EXPECT_EQ(p->nHauteurLigneSansRupture(0, 0), std::max(20, nHauteurCelluleQt(2)));
    // One line everywhere: back to the default height, never below it.
    p->xnTableModifie_55(L"a\tx\tz", 0, 0);
    p->_GestionHauteurLigneAuto(0, 0, -1);
    EXPECT_EQ(p->nHauteurLigneSansRupture(0, 0), 20);
}

// Multi-line titles: under 30 usable pixels or a single word adds nothing;
// 7 lines count as 5.
TEST_F(ChampTableDimensions, HauteurTitreMultiligne) {
    PDim p = pDim(2);
    p->SetTitreMultilignes(true);
    CadreTitreColonne& clCadre = clStyle(*p).clGetCadreTitreColonne();
    CLibelle& clTitre = clCadre.clGetLibelle();
    clTitre.SetRetourALaLigne(false);
    CInfoDessinPourCalcTaille clInfo;
    const int n1 = clTitre.nGetHauteur1LigneTexte(&clInfo);
    EXPECT_EQ(n1, nLigneQt());
    tagRECT rMarge{};
    clCadre.GetMargeLibelle(&rMarge);
    const int nMarges = std::max(0, static_cast<int>(rMarge.left)) + std::max(0, static_cast<int>(rMarge.right));
    struct Cas {
        int nUtile;
        const wchar_t* pszTitre;
        int nLignes;
    };
    for (const Cas& c : {Cas{29, L"un\r\ndeux", 0}, Cas{30, L"un\r\ndeux", 2}, Cas{300, L"mot", 0},
                         Cas{300, L"a b\r\nc\r\nd\r\ne\r\nf\r\ng\r\nh", 5}}) {
        CColonneDeTable* pcl = p->pclGetColonneByCreateOrder(0);
        pcl->SetLargeurColEcr(c.nUtile + nMarges);
        pcl->SetTitre(c.pszTitre);
        p->pclGetColonneByCreateOrder(1)->SetTitre(L"x");
        int h = 0, n = 0;
        p->_CalculHautEtNbLigneTitrecol(0, n1, clInfo, &h, &n);
        EXPECT_EQ(n, c.nLignes) << c.nUtile;
        EXPECT_EQ(h, c.nLignes * n1);
        // The band is the tallest title, plus what the designed height
        // has beyond one line.
        EXPECT_EQ(p->_nCalculeHauteurTitre(n1 + 3), c.nLignes * n1 > n1 + 3 ? c.nLignes * n1 + 3 : n1 + 3);
    }
    // A height set by program wins.
    p->SetHauteurTitreParCode(40);
    EXPECT_EQ(p->_nCalculeHauteurTitre(n1), p->nConvertCODEKLVersAPI(40, 0));
}

// Forced widths at 3 or less become 4, unforced negative ones 0, then the
// minimum; a hidden column only stores its width.
TEST_F(ChampTableDimensions, LargeurForcee) {
    struct Cas {
        int nLargeur, bForce, nMin, nAttendu;
    };
    for (const Cas& c : {Cas{2, 1, 2, 4}, Cas{-5, 1, 2, 4}, Cas{-5, 0, 2, 2}, Cas{2, 1, 14, 14}, Cas{-5, 0, 14, 14},
                         Cas{3, 1, 0, 4}, Cas{-5, 0, 0, 0}, Cas{50, 0, 14, 50}}) {
        PDim p = pDim(2);
        CColonneDeTable* pcl = p->pclGetColonneByCreateOrder(0);
        pcl->SetLargeurMinEcr(c.nMin);
        p->_ChangeLargeurColonne(0, c.nLargeur, c.bForce);
        EXPECT_EQ(pcl->nGetLargeurColAPI(), c.nAttendu) << c.nLargeur << " " << c.bForce << " " << c.nMin;
    }
    PDim p = pDim(2);
    p->pclGetColonneByCreateOrder(1)->SetVisible(false);
    p->ColonneChangeLargeur(1, 60);
    EXPECT_EQ(p->pclGetColonneByCreateOrder(1)->nGetLargeurColAPI(), 60);
    EXPECT_EQ(p->pclGetColonneByCreateOrder(1)->nGetLargeurRefAncrage(), 100);
    // A visible column moves its anchoring reference by the same amount.
    p->ColonneChangeLargeur(0, 60);
    EXPECT_EQ(p->pclGetColonneByCreateOrder(0)->nGetLargeurRefAncrage(), 60);
}

// Anchoring 7 and -7 pixels over three columns of equal rate: 3, 2, 2 (the
// first takes the remainder) and -3, -2, -2; nothing outside a window.
TEST_F(ChampTableDimensions, AncrageReparti) {
    struct Cas {
        int nDelta;
        int anAttendu[3];
    };
    for (const Cas& c : {Cas{7, {103, 102, 102}}, Cas{-7, {97, 98, 98}}, Cas{6, {102, 102, 102}}}) {
        PDim p = pDim(3);
        for (int i = 0; i < 3; ++i) p->pclGetColonneByCreateOrder(i)->SetTauxAncrage(1);
        p->_AppliqueAncrageCol_Multi(c.nDelta, 4);
        EXPECT_EQ(p->pclGetColonneByCreateOrder(0)->nGetLargeurColAPI(), 100);  // no window
        kvchampessai::CFenPrincipaleEssai clFen;
        p->SetFenetrePrincipale(&clFen);
        p->_AppliqueAncrageCol_Multi(c.nDelta, 4);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(p->pclGetColonneByCreateOrder(i)->nGetLargeurColAPI(), c.anAttendu[i]) << c.nDelta << " " << i;
        // Mode 5 moves the reference widths only.
        p->_AppliqueAncrageCol_Multi(c.nDelta, 5);
        EXPECT_EQ(p->pclGetColonneByCreateOrder(0)->nGetLargeurRefAncrage(), c.anAttendu[0]);
        EXPECT_EQ(p->pclGetColonneByCreateOrder(0)->nGetLargeurColAPI(), c.anAttendu[0]);
        p->SetFenetrePrincipale(nullptr);
    }
    // Unequal rates: 10 over rates 1 and 3 gives 2 + 1 and 7.
    PDim p = pDim(2);
    kvchampessai::CFenPrincipaleEssai clFen;
    p->SetFenetrePrincipale(&clFen);
    p->pclGetColonneByCreateOrder(0)->SetTauxAncrage(1);
    p->pclGetColonneByCreateOrder(1)->SetTauxAncrage(3);
    p->_AppliqueAncrageCol_Multi(10, 4);
    EXPECT_EQ(p->pclGetColonneByCreateOrder(0)->nGetLargeurColAPI(), 103);
    EXPECT_EQ(p->pclGetColonneByCreateOrder(1)->nGetLargeurColAPI(), 107);
    p->SetFenetrePrincipale(nullptr);
}

// Automatic widths: the widest value in the row caption plus the column's
// left and right margins and 5, the title's need, the minimum; the client width left
// shared with the first columns taking the remainder.
TEST_F(ChampTableDimensions, AjustementAutomatique) {
    PDim p = pDim(2, 0, 400);
    p->xnTableAjoute_55(L"iiii\tWW", 0x80);
    p->xnTableAjoute_55(L"WWWWWW\tW", 0x80);
    for (int i = 0; i < 2; ++i) p->pclGetColonneByCreateOrder(i)->SetTitre(L"");
    p->AjusteLargeurColonnes(false);
    EXPECT_EQ(p->pclGetColonneByCreateOrder(0)->nGetLargeurColAPI(), std::max(14, nLargeurCelluleQt(QStringLiteral("WWWWWW"))));
    EXPECT_EQ(p->pclGetColonneByCreateOrder(1)->nGetLargeurColAPI(), std::max(14, nLargeurCelluleQt(QStringLiteral("WW"))));
    EXPECT_EQ(p->pclGetColonneByCreateOrder(0)->nGetLargeurRefAncrage(), p->pclGetColonneByCreateOrder(0)->nGetLargeurColAPI());
    // A client of 301: the spare is shared, one more pixel to the first.
    p->SetDimentionInt_NoWindowCall(301, 400);
    p->pclGetColonneByCreateOrder(0)->SetLargeurInitialeColAPI(400);
    p->pclGetColonneByCreateOrder(1)->SetLargeurInitialeColAPI(400);
    p->AjusteLargeurColonnes(false);
    const int a = p->pclGetColonneByCreateOrder(0)->nGetLargeurColAPI();
    const int b = p->pclGetColonneByCreateOrder(1)->nGetLargeurColAPI();
    EXPECT_EQ(a + b, 301);
    const int w0 = std::max(14, nLargeurCelluleQt(QStringLiteral("WWWWWW"))), w1 = std::max(14, nLargeurCelluleQt(QStringLiteral("WW")));
    const int nReste = 301 - w0 - w1;
    EXPECT_EQ(a, w0 + nReste / 2 + nReste % 2);
    EXPECT_TRUE(p->bTouteLaLargeurEstOccupee());
    EXPECT_EQ(p->_nGetLargeurChar(5), 50);
    EXPECT_EQ(p->_nGetLargeurChar(100), 301);
}

// A start-up difference of 19 pixels goes to the anchored columns, 20 does not.
TEST_F(ChampTableDimensions, AncrageAuDemarrage) {
    for (int nDiff : {19, -19, 20}) {
        PDim p = pDim(2, 200 + nDiff, 400);
        kvchampessai::CFenPrincipaleEssai clFen;
        p->SetFenetrePrincipale(&clFen);
        p->SetConditionCreationAscenceur(1, true);
        p->SetConditionCreationAscenceur(0, false);
        p->pclGetColonneByCreateOrder(0)->SetTauxAncrage(1);
        p->pclGetColonneByCreateOrder(1)->SetTauxAncrage(1);
        p->_AncrageInitialColonnes();
        const int nAttendu = nDiff == 20 ? 200 : 200 + nDiff;
        EXPECT_EQ(p->nGetSigmaLargeurColVisible(), nAttendu) << nDiff;
        p->SetFenetrePrincipale(nullptr);
    }
}

// A value written into a multi-line cell at run time grows its row.
TEST_F(ChampTableDimensions, HauteurSuitLaValeur) {
    PDim p = pDim(2);
    p->SetFenetrePrincipale(&m_clFen);
    Multiligne(*p, 1);
    p->xnTableAjoute_55(L"a\tb", 0x80);
    EXPECT_EQ(p->nHauteurLigneSansRupture(0, 0), 20);
    CAny v;
    SetCAnyTexte(&v, L"1\r\n2\r\n3");
    p->SetPropValeurCellule(1, 0, v);
    EXPECT_EQ(p->nHauteurLigneSansRupture(0, 0), std::max(20, nHauteurCelluleQt(3)));
    // Line feeds alone in a text narrower than the column: 6 less.
    SetCAnyTexte(&v, L"1\n2\n3");
    p->SetPropValeurCellule(1, 0, v);
    EXPECT_EQ(p->nHauteurLigneSansRupture(0, 0), std::max(20, nHauteurLignesQt(3)));
    p->SetFenetrePrincipale(nullptr);
}

// Merged titles (merge bits 1: with the next visible column, 2: with the
// previous one): the first title spans the merge up to and including the
// first column that does not carry it on, hidden columns counting 0; a title
// merged into its left neighbour is 0 wide.
TEST_F(ChampTableDimensions, TitresFusionnes) {
    PDim p = pDim(5);
    const int w[5] = {100, 60, 40, 30, 20};
    for (int i = 0; i < 5; ++i) p->pclGetColonneByCreateOrder(i)->SetLargeurColEcr(w[i]);
    struct Cas {
        int anFusion[5];
        bool bCache2;
        int anAttendu[5];
    };
    const Cas tabCas[] = {
        {{0, 0, 0, 0, 0}, false, {100, 60, 40, 30, 20}},
        {{1, 2, 0, 0, 0}, false, {160, 0, 40, 30, 20}},
        {{1, 3, 2, 0, 1}, false, {200, 0, 0, 30, 20}},
        {{1, 3, 3, 2, 0}, true, {190, 0, 0, 0, 20}},
    };
    for (const Cas& c : tabCas) {
        for (int i = 0; i < 5; ++i) p->pclGetColonneByCreateOrder(i)->SetFusion(c.anFusion[i]);
        p->pclGetColonneByCreateOrder(2)->SetVisible(!c.bCache2);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(p->_nGetLargeurTitreCol(i), c.anAttendu[i]) << i << " " << c.anFusion[0] << c.anFusion[1] << c.anFusion[2];
    }
    EXPECT_EQ(p->_nGetLargeurTitreCol(9), 0);
}

// Merged cells: a cell merged to the right spans the following visible
// columns of the merge (hidden ones count 0), a covered one is 0 wide; a
// cell merged downwards spans the rows of the merge, a covered one is 0 high.
TEST_F(ChampTableDimensions, CellulesFusionnees) {
    PDim p = pDim(4);
    for (int i = 0; i < 3; ++i) p->xnTableAjoute_55(L"a\tb\tc\td", 0x80);
    p->pclGetColonneByCreateOrder(2)->SetVisible(false);
    auto Fusion = [&](int64_t l, int c, uint32_t dw) { p->pclGetOrCreateStyleCell(l, c)->SetFlags(dw); };
    Fusion(0, 0, CChampTable::FUSION_DROITE);
    Fusion(0, 1, CChampTable::FUSION_GAUCHE | CChampTable::FUSION_DROITE);
    Fusion(0, 2, CChampTable::FUSION_GAUCHE | CChampTable::FUSION_DROITE);
    Fusion(0, 3, CChampTable::FUSION_GAUCHE);
    EXPECT_EQ(p->nGetLargeurCellule(0, 0), 300);  // 100 + 100 + 0 + 100
    EXPECT_EQ(p->nGetLargeurCellule(0, 1), 0);
    EXPECT_EQ(p->nGetLargeurCellule(1, 0), 100);
    Fusion(1, 3, CChampTable::FUSION_BAS);
    Fusion(2, 3, CChampTable::FUSION_HAUT);
    EXPECT_EQ(p->nGetHauteurCellule(1, 3), 40);
    EXPECT_EQ(p->nGetHauteurCellule(2, 3), 0);
    EXPECT_EQ(p->nGetHauteurCellule(2, 0), 20);
}

// The growing column takes what the client has beyond the other columns;
// there is none while a visible column has an anchoring rate, nor in the
// editor. After a layout it alone is re-anchored.
TEST_F(ChampTableDimensions, ColonneExtensible) {
    PDim p = pDim(3, 350, 400);
    p->ForceColonneExtensible(1);
    EXPECT_EQ(p->_vnNumColGrowing(), -1);  // the editor
    p->SetFenetrePrincipale(&m_clFen);
    EXPECT_EQ(p->_vnNumColGrowing(), 1);
    p->CopieTailleColonneVersInitial(300);
    EXPECT_EQ(p->pclGetColonneByCreateOrder(1)->nGetLargeurColAPI(), 150);
    p->SetDimentionInt_NoWindowCall(250, 400);
    p->_AppliqueAncrageCol_Mono(1);
    EXPECT_EQ(p->pclGetColonneByCreateOrder(1)->nGetLargeurColAPI(), 50);
    // Never below the minimum.
    p->SetDimentionInt_NoWindowCall(100, 400);
    p->_AppliqueAncrageCol_Mono(1);
    EXPECT_EQ(p->pclGetColonneByCreateOrder(1)->nGetLargeurColAPI(), p->pclGetColonneByCreateOrder(1)->nGetLargeurMinEcr());
    p->pclGetColonneByCreateOrder(2)->SetTauxAncrage(1);
    EXPECT_EQ(p->_vnNumColGrowing(), -1);
    p->SetFenetrePrincipale(nullptr);
}

// A user resize left of the growing column is absorbed by it, unless it
// would go below its minimum; a resize of the growing column itself is not.
TEST_F(ChampTableDimensions, ColonneExtensibleAbsorbe) {
    PDim p = pDim(3, 300, 400);
    p->SetFenetrePrincipale(&m_clFen);
    p->ForceColonneExtensible(2);
    p->ColonneChangeLargeur(0, 150);
    EXPECT_EQ(p->pclGetColonneByCreateOrder(0)->nGetLargeurColAPI(), 150);
    EXPECT_EQ(p->pclGetColonneByCreateOrder(2)->nGetLargeurColAPI(), 50);
    p->ColonneChangeLargeur(0, 200);  // the growing column would be 0
    EXPECT_EQ(p->pclGetColonneByCreateOrder(0)->nGetLargeurColAPI(), 200);
    EXPECT_EQ(p->pclGetColonneByCreateOrder(2)->nGetLargeurColAPI(), 50);
    p->ColonneChangeLargeur(2, 80);
    EXPECT_EQ(p->pclGetColonneByCreateOrder(2)->nGetLargeurColAPI(), 80);
    EXPECT_EQ(p->pclGetColonneByCreateOrder(0)->nGetLargeurColAPI(), 200);
    p->SetFenetrePrincipale(nullptr);
}
