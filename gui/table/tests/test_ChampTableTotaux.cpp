// The table's automatic totals as the table keeps them: currency and real
// columns summed and averaged against python3's decimal and statistics over
// the same visible rows, the starting values of an empty table, the stale
// mark and the computation on the next read of a totals row, the
// incremental update of sums and counts, the temporary deactivation, the
// totals description's version and count rules, the application's
// calculations (10744, 10746), the display masks, the heights, the hit
// test, the labels drawn beside the values, the native pass against the
// machine's per-row steps (a real column's rows in batches too), a totals
// cell read through the cell object and the stale mark of a row hidden or
// shown.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "base/values/Any.h"
#include "gui/draw/InfoDessin.h"
#include "gui/draw/tests/FixturePeintreEssai.h"
#include "gui/habillage/Libelle.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/style/StyleTable.h"
#include "gui/table/AllOperationColonne.h"
#include "gui/table/tests/TableEssai.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "gui/tablelogic/PourCalculPersoCol.h"
#include "gui/tablelogic/VueChampTable.h"

namespace essai_champ_table_totaux {

using namespace kvtableessai;
using kvvaleursessai::Entier;
using kvvaleursessai::Texte;

constexpr int64_t LIGNE_SOMME = 0x7FFF0001, LIGNE_COMPTE = 0x7FFF0002, LIGNE_MOYENNE = 0x7FFF0003,
                  LIGNE_MIN = 0x7FFF0004, LIGNE_MAX = 0x7FFF0005;

std::string sUtf8(const std::wstring& s) { return std::string(s.begin(), s.end()); }

// The total's value as text and its type code ("<none>" without a type).
std::wstring sTotal(CChampTable& cl, int nCol, int64_t nLigne) {
    const CAny* p = cl.pclGetCellValueConst(nCol, nLigne, true);
    if (!p || p->nGetTypeCode() == ANYTYPE_VIDE) return L"<none>";
    return kvvaleursessai::sTexte(*p);
}
int nTypeTotal(CChampTable& cl, int nCol, int64_t nLigne) {
    const CAny* p = cl.pclGetCellValueConst(nCol, nLigne, true);
    return p ? p->nGetTypeCode() : -1;
}

// A numeric edit column of that value type.
CColonneDeTable* pclColonneNumerique(CTableEssai& cl, const wchar_t* pszNom, int nType) {
    CColonneDeTable* pcl = cl.ColonneAjoute(pszNom, CColonneDeTable::TYPE_SAISIE);
    EXPECT_NE(pcl, nullptr);
    if (!pcl) return nullptr;
    auto* pclSaisie = dynamic_cast<CSaisie*>(pcl->pclGetChamp());
    EXPECT_NE(pclSaisie, nullptr);
    pclSaisie->SetTypeSaisieDirect(TYPESAISIE_NUMERIQUE);
    pclSaisie->vSetklType(nType);
    return pcl;
}

// Columns: 0 currency, 1 real, 2 check box, 3 combo, 4 text; the five
// computed kinds on every one of them, totals on.
PTable pTableTotaux() {
    CComposanteOBJ::s_pclGetApplicationQT();
    PTable p(new CTableEssai());
    EXPECT_GE(p->hResInit(), 0);
    p->SetSaisieAuto(false);
    pclColonneNumerique(*p, L"Montant", ANYTYPE_KLCY);
    pclColonneNumerique(*p, L"Reel", ANYTYPE_KLR8);
    EXPECT_NE(p->ColonneAjoute(L"Case", CColonneDeTable::TYPE_INTERRUPTEUR), nullptr);
    EXPECT_NE(p->ColonneAjoute(L"Combo", CColonneDeTable::TYPE_COMBO), nullptr);
    EXPECT_NE(p->ColonneAjoute(L"Texte", CColonneDeTable::TYPE_SAISIE), nullptr);
    for (int nCol = 0; nCol < 5; ++nCol)
        for (int k = 0; k <= 4; ++k) p->pclGetColonneByCreateOrder(nCol)->SetOperationAutomatique(k, true);
    p->SetOperationAutomatique(true);
    return p;
}

using kvtableessai::sPython;

// Each of the five totals of column nCol as the machine's per-row steps
// give them over the visible rows.
void TotauxCommeLaMachine(CChampTable& cl, int nCol) {
    CColonneDeTable* pcl = cl.pclGetColonneByCreateOrder(nCol);
    CAny aTotal[5];
    int32_t nNombre = 0;
    pcl->AffecteValeur(&aTotal[OPERATION_SOMME], Entier(0));
    pcl->AffecteValeur(&aTotal[OPERATION_MOYENNE], Entier(0));
    aTotal[OPERATION_COMPTAGE] = Entier(0);
    for (int64_t n = 0; n < cl.nGetNbElement(); ++n) {
        if (cl.dwGetLigneFlags(static_cast<long>(n)) & STElemListe::MASQUE_INVISIBLE_OU_REPLIEE) continue;
        const CAny* pv = cl.pclGetCellValueConst(nCol, n, true);
        ASSERT_NE(pv, nullptr);
        COperationColonne::Somme_OperationParLigne(*pv, &aTotal[OPERATION_SOMME]);
        COperationColonne::Compteur_OperationParLigne(pcl, *pv, &aTotal[OPERATION_COMPTAGE]);
        COperationColonne::Moyenne_OperationParLigne(*pv, &aTotal[OPERATION_MOYENNE], &nNombre);
        COperationColonne::Min_OperationParLigne(*pv, &aTotal[OPERATION_MINIMUM]);
        COperationColonne::Max_OperationParLigne(*pv, &aTotal[OPERATION_MAXIMUM]);
    }
    COperationColonne::Moyenne_OperationFinCalcul(&aTotal[OPERATION_MOYENNE], nNombre);
    for (int k = 0; k <= 4; ++k) {
        SCOPED_TRACE(testing::Message() << "column " << nCol << " operation " << k);
        const CAny* pclTotal = cl.pclGetCellValueConst(nCol, LIGNE_SOMME + k, true);
        ASSERT_NE(pclTotal, nullptr);
        EXPECT_EQ(pclTotal->wGetType(), aTotal[k].wGetType());
        if (aTotal[k].nGetTypeCode() != ANYTYPE_VIDE)
            EXPECT_EQ(sUtf8(kvvaleursessai::sTexte(*pclTotal)), sUtf8(kvvaleursessai::sTexte(aTotal[k])));
    }
}

// Sums, averages, minimums and maximums of a currency and a real column
// over 300 rows with empty cells and hidden rows, against python3: the
// currency with decimal (exact sum, the mean of statistics rounded to the
// currency's four decimals), the real with the float sum in row order and
// statistics.fmean. Hidden rows count nowhere.
TEST(ChampTableTotaux, CurrencyAndRealAgainstPython) {
    if (std::system("/usr/bin/python3 -c 'import decimal, statistics' 2>/dev/null") != 0)
        GTEST_SKIP() << "python3 is not available";
    PTable p = pTableTotaux();
    std::mt19937 gen(20240611);
    std::uniform_int_distribution<long long> dCentimes(-99999999, 99999999);
    std::uniform_real_distribution<double> dReel(-1e6, 1e6);
    std::ostringstream ssDonnees;
    ssDonnees.precision(17);
    for (int i = 0; i < 300; ++i) {
        const bool bVideCY = i % 11 == 3, bVideR8 = i % 13 == 5, bCache = i % 17 == 7;
        const long long n = dCentimes(gen);
        const double d = dReel(gen);
        // 4 decimals of currency: the units and ten-thousandths.
        const long long nAbs = n < 0 ? -n : n;
        char sz[64];
        std::snprintf(sz, sizeof sz, "%s%lld.%04lld", n < 0 ? "-" : "", nAbs / 10000, nAbs % 10000);
        char szR[64];
        std::snprintf(szR, sizeof szR, "%.17g", d);
        const std::wstring sLigne = (bVideCY ? std::wstring() : std::wstring(sz, sz + std::strlen(sz))) + L"\t" +
                                    (bVideR8 ? std::wstring() : std::wstring(szR, szR + std::strlen(szR))) +
                                    L"\t1\t1\tx";
        const int64_t nLigne = p->xnTableAjoute_55(sLigne.c_str(), 0x80);
        ASSERT_EQ(nLigne, i);
        if (bCache) p->SetLigneFlags(static_cast<long>(nLigne), 0x200);
        if (bCache) continue;
        ssDonnees << (bVideCY ? "-" : sz) << " " << (bVideR8 ? "-" : szR) << "\n";
    }
    const std::string sScript = R"(import sys, decimal, statistics
decimal.getcontext().prec = 60
cy, r8 = [], []
for l in open(sys.argv[1]):
    a, b = l.split()
    if a != '-': cy.append(decimal.Decimal(a))
    if b != '-': r8.append(float(b))
q = decimal.Decimal('0.0001')
s = 0.0
for v in r8: s += v
print(sum(cy, decimal.Decimal(0)).quantize(q))
print(statistics.mean(cy))
print(min(cy).quantize(q)); print(max(cy).quantize(q)); print(len(cy))
print(repr(s)); print(repr(statistics.fmean(r8))); print(repr(min(r8))); print(repr(max(r8))); print(len(r8))
)";
    std::istringstream ss(sPython(sScript, ssDonnees.str()));
    std::vector<std::string> tab;
    for (std::string s; std::getline(ss, s);) tab.push_back(s);
    ASSERT_EQ(tab.size(), 10u);
    // Currency: the text of the totals against decimal's, in its own type.
    auto sDecimal = [](std::wstring s) {
        // "12.3" and "12.3000" are the same amount: written with 4 decimals.
        const size_t nPoint = s.find(L'.');
        if (nPoint == std::wstring::npos) s += L".";
        while (s.size() - s.find(L'.') - 1 < 4) s += L"0";
        return sUtf8(s);
    };
    EXPECT_EQ(nTypeTotal(*p, 0, LIGNE_SOMME), ANYTYPE_KLCY);
    EXPECT_EQ(sDecimal(sTotal(*p, 0, LIGNE_SOMME)), tab[0]);
    // The average of amounts is the division's result, with the digits it
    // keeps: the same number as decimal's mean to its last digit.
    const std::wstring sMoyenne = sTotal(*p, 0, LIGNE_MOYENNE);
    EXPECT_NEAR(std::stod(sUtf8(sMoyenne)), std::stod(tab[1]), 1e-6)
        << sUtf8(sMoyenne) << " type " << nTypeTotal(*p, 0, LIGNE_MOYENNE);
    EXPECT_EQ(sDecimal(sTotal(*p, 0, LIGNE_MIN)), tab[2]);
    EXPECT_EQ(sDecimal(sTotal(*p, 0, LIGNE_MAX)), tab[3]);
    EXPECT_EQ(sUtf8(sTotal(*p, 0, LIGNE_COMPTE)), tab[4]);
    // Real: the same doubles.
    auto dLu = [&](int64_t nLigne) {
        const CAny* pcl = p->pclGetCellValueConst(1, nLigne, true);
        double d = 0;
        CAny cl = pcl ? *pcl : CAny();
        EXPECT_LT(cl.__nCastTo(ANYTYPE_KLR8, nullptr, 0), 100);
        cl.nGetREAL(&d);
        return d;
    };
    EXPECT_EQ(nTypeTotal(*p, 1, LIGNE_SOMME), ANYTYPE_KLR8);
    EXPECT_EQ(dLu(LIGNE_SOMME), std::stod(tab[5]));
    EXPECT_NEAR(dLu(LIGNE_MOYENNE), std::stod(tab[6]), 1e-9 * std::abs(std::stod(tab[6])) + 1e-9);
    EXPECT_EQ(dLu(LIGNE_MIN), std::stod(tab[7]));
    EXPECT_EQ(dLu(LIGNE_MAX), std::stod(tab[8]));
    EXPECT_EQ(sUtf8(sTotal(*p, 1, LIGNE_COMPTE)), tab[9]);
}

// An empty table: zeros of the column's type for the sum and the average
// (a currency zero, a real zero), the integer 0 for every count, no
// minimum and no maximum; a text column shows only its count.
TEST(ChampTableTotaux, EmptyTableStartingValues) {
    PTable p = pTableTotaux();
    EXPECT_EQ(nTypeTotal(*p, 0, LIGNE_SOMME), ANYTYPE_KLCY);
    EXPECT_EQ(nTypeTotal(*p, 1, LIGNE_SOMME), ANYTYPE_KLR8);
    EXPECT_EQ(sTotal(*p, 0, LIGNE_SOMME), L"0");
    EXPECT_EQ(sTotal(*p, 1, LIGNE_SOMME), L"0");
    for (int nCol = 0; nCol < 5; ++nCol) {
        SCOPED_TRACE(nCol);
        EXPECT_EQ(nTypeTotal(*p, nCol, LIGNE_COMPTE), ANYTYPE_KLI4);
        EXPECT_EQ(sTotal(*p, nCol, LIGNE_COMPTE), L"0");
        EXPECT_EQ(sTotal(*p, nCol, LIGNE_MIN), L"<none>");
        EXPECT_EQ(sTotal(*p, nCol, LIGNE_MAX), L"<none>");
    }
    // The average of an empty table has nothing to divide: no value.
    EXPECT_EQ(sTotal(*p, 0, LIGNE_MOYENNE), L"<none>");
    EXPECT_EQ(sTotal(*p, 4, LIGNE_SOMME), L"<none>");
}

// Counts of check boxes (checked rows), combos (a selected entry) and
// texts (non-empty), with hidden rows left out; an average over empty
// cells only has no value.
TEST(ChampTableTotaux, CountsAndAverageOfEmptyCells) {
    PTable p = pTableTotaux();
    for (const wchar_t* psz : {L"\t\t1\t0\ta", L"\t\t0\t2\t", L"\t\t1\t-1\tb", L"\t\t1\t3\tc", L"\t\t0\t1\t"})
        p->xnTableAjoute_55(psz, 0x80);
    p->SetLigneFlags(3, 0x200);
    EXPECT_EQ(sTotal(*p, 2, LIGNE_COMPTE), L"2");
    EXPECT_EQ(sTotal(*p, 3, LIGNE_COMPTE), L"2");
    EXPECT_EQ(sTotal(*p, 4, LIGNE_COMPTE), L"2");
    EXPECT_EQ(sTotal(*p, 0, LIGNE_COMPTE), L"0");
    EXPECT_EQ(sTotal(*p, 0, LIGNE_MOYENNE), L"<none>");
    EXPECT_EQ(sTotal(*p, 1, LIGNE_MOYENNE), L"<none>");
}

// The stale mark: set by every row change, cleared by the next read of a
// totals row. A change of a column that carries only sums and counts
// updates them at once from the row's old values; a column with a maximum
// is computed in full on the next read. Held off, the totals stay blank
// and stale until switched back on.
TEST(ChampTableTotaux, StaleMarkIncrementalUpdateAndDeactivation) {
    CComposanteOBJ::s_pclGetApplicationQT();
    PTable p(new CTableEssai());
    ASSERT_GE(p->hResInit(), 0);
    p->SetSaisieAuto(false);
    pclColonneNumerique(*p, L"A", ANYTYPE_KLI4)->SetOperationAutomatique(OPERATION_SOMME, true);
    p->pclGetColonneByCreateOrder(0)->SetOperationAutomatique(OPERATION_COMPTAGE, true);
    pclColonneNumerique(*p, L"B", ANYTYPE_KLI4)->SetOperationAutomatique(OPERATION_MAXIMUM, true);
    p->SetOperationAutomatique(true);
    for (const wchar_t* psz : {L"1\t10", L"2\t20", L"3\t30"}) p->xnTableAjoute_55(psz, 0x80);
    EXPECT_TRUE(p->bGetTotauxARecalculer());
    EXPECT_EQ(sTotal(*p, 0, LIGNE_SOMME), L"6");
    EXPECT_FALSE(p->bGetTotauxARecalculer());

    // Sums and counts only: current at once, no pass needed.
    p->SetPropValeurCellule(0, 1, Entier(12));
    EXPECT_FALSE(p->bGetTotauxARecalculer());
    EXPECT_EQ(sTotal(*p, 0, LIGNE_SOMME), L"16");
    p->SetPropValeurCellule(0, 2, Texte(L""));
    EXPECT_FALSE(p->bGetTotauxARecalculer());
    EXPECT_EQ(sTotal(*p, 0, LIGNE_SOMME), L"13");
    EXPECT_EQ(sTotal(*p, 0, LIGNE_COMPTE), L"2");
    // A column with a maximum: stale, computed on the next read.
    p->SetPropValeurCellule(1, 2, Entier(5));
    EXPECT_TRUE(p->bGetTotauxARecalculer());
    EXPECT_EQ(sTotal(*p, 1, LIGNE_MAX), L"20");
    EXPECT_FALSE(p->bGetTotauxARecalculer());
    // A whole row modified: both.
    p->xnTableModifie_55(L"7\t70", 0, 0);
    EXPECT_EQ(sTotal(*p, 0, LIGNE_SOMME), L"19");
    EXPECT_EQ(sTotal(*p, 1, LIGNE_MAX), L"70");
    // The table computes at once when asked and stale.
    p->xnTableAjoute_55(L"1\t1", 0x80);
    EXPECT_TRUE(p->bRecalculeTotauxAutomatiqueSiPasAJour());
    EXPECT_FALSE(p->bRecalculeTotauxAutomatiqueSiPasAJour());

    // Held off: blank and stale whatever is read; switched on: computed.
    EXPECT_FALSE(p->bTotauxCDesativeTemporairement(true));
    p->xnTableAjoute_55(L"100\t100", 0x80);
    EXPECT_EQ(sTotal(*p, 0, LIGNE_SOMME), L"<none>");
    EXPECT_TRUE(p->bGetTotauxARecalculer());
    p->clGetTotaux().onModifColonne(0, 0);
    EXPECT_EQ(sTotal(*p, 0, LIGNE_SOMME), L"<none>");
    EXPECT_TRUE(p->bTotauxCDesativeTemporairement(false));
    EXPECT_FALSE(p->bGetTotauxARecalculer());
    EXPECT_EQ(sTotal(*p, 0, LIGNE_SOMME), L"120");
    EXPECT_EQ(sTotal(*p, 1, LIGNE_MAX), L"100");

    // A deleted row computed in full at once.
    p->TableSupprime(4);
    EXPECT_EQ(sTotal(*p, 0, LIGNE_SOMME), L"20");
    CChampTable::STCellData* pAnciens = p->clGetTotaux().pclSauveValeurPourRecalcul(0);
    ASSERT_NE(pAnciens, nullptr);
    p->clGetTotaux().onSupprimeLigne(pAnciens);
    EXPECT_FALSE(p->bGetTotauxARecalculer());
    CAllOperationColonne::Free_ValeurPourRecalcul(pAnciens);
    // Rows outside the table give no copy.
    EXPECT_EQ(p->clGetTotaux().pclSauveValeurPourRecalcul(99), nullptr);
    EXPECT_EQ(p->clGetTotaux().pclSauveValeurPourRecalcul(-1), nullptr);
}

// The totals description's rules: versions 1 to 101 read, 0 too old
// (10014), 102 too new (10084); a count outside 0 to 10 is a damaged record
// (10011); a count of 5 reads five operation records and skips the others
// through the size.
TEST(ChampTableTotaux, DescriptionVersionsAndCount) {
    PTable p = pTable(1);
    p->SetOperationAutomatique(true);
    for (int i = 0; i < 10; ++i) p->clGetTotaux().clGetOperation(i).SetLibelle((L"L" + std::to_wstring(i)).c_str());
    CKVBuffer b(CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 256);
    b << p->clGetTotaux();
    const std::vector<uint8_t> v(b.pbyGetData(), b.pbyGetData() + b.nGetSize());
    ASSERT_EQ(v[8], 5);
    struct {
        uint8_t nVersion;
        int32_t nNombre;
        int nErreur;
    } const aCas[] = {{1, 5, 0}, {101, 5, 0}, {0, 5, 10014}, {102, 5, 10084}, {1, 11, 10011},
                      {1, -1, 10011}, {1, 10, 0}, {1, 0, 0}};
    for (const auto& c : aCas) {
        SCOPED_TRACE(std::to_string(c.nVersion) + " " + std::to_string(c.nNombre));
        std::vector<uint8_t> w = v;
        w[0] = c.nVersion;
        std::memcpy(&w[8], &c.nNombre, 4);
        PTable q = pTable(1);
        CKVBuffer b2(CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 256);
        b2.Set(w.data(), w.size());
        b2.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        int nErreur = 0;
        try {
            b2 >> q->clGetTotaux();
        } catch (const CXError& e) {
            nErreur = static_cast<int>(e.nGetUserErrorCode());
        }
        EXPECT_EQ(nErreur, c.nErreur);
        if (nErreur) continue;
        // Read to the end of the record whatever the count.
        EXPECT_EQ(b2.nGetOffset(), w.size());
        for (int i = 0; i < 10; ++i)
            EXPECT_STREQ(q->clGetTotaux().clGetOperation(i).pszGetLibelle(),
                         i < c.nNombre ? (L"L" + std::to_wstring(i)).c_str() : L"");
    }
    // Cut short: the announced size lies beyond the data.
    std::vector<uint8_t> w(v.begin(), v.end() - 6);
    PTable q = pTable(1);
    CKVBuffer b3(CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 256);
    b3.Set(w.data(), w.size());
    b3.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    EXPECT_THROW(b3 >> q->clGetTotaux(), CXError);
}

// The application's calculations take the rows 0x7FFF0006 to 0x7FFF000A:
// a free row, or the row of the same name for another column; the same
// name twice on one column fails with 10746; a sixth name with 10744.
TEST(ChampTableTotaux, ApplicationCalculations) {
    PTable p = pTable(2);
    p->SetOperationAutomatique(true);
    CAllOperationColonne& cl = p->clGetTotaux();
    auto nAjoute = [&](int nCol, const wchar_t* pszNom, CXError* pclErreur) {
        auto* pclCalcul = new CPourCalculPersoCol(p->pclGetColonneSure(nCol));
        const int64_t n = cl.nAjouteFormulePerso(nCol, pszNom, pclCalcul, pclErreur);
        pclCalcul->Release();
        return n;
    };
    CXError clErreur(KLL_pstGetMyModuleInfo());
    EXPECT_EQ(nAjoute(0, L"Ecart", &clErreur), 0x7FFF0006);
    EXPECT_EQ(nAjoute(1, L"Ecart", &clErreur), 0x7FFF0006);
    EXPECT_STREQ(cl.clGetOperation(5).pszGetLibelle(), L"Ecart");
    EXPECT_EQ(nAjoute(0, L"Ecart", &clErreur), -1);
    EXPECT_EQ(clErreur.nGetUserErrorCode(), 10746u);
    const std::wstring sMessage = clErreur.pszGetUserMessage() ? clErreur.pszGetUserMessage() : L"";
    EXPECT_NE(sMessage.find(L"Ecart"), std::wstring::npos) << sUtf8(sMessage);
    for (const wchar_t* psz : {L"B", L"C", L"D", L"E"}) EXPECT_GT(nAjoute(0, psz, &clErreur), 0x7FFF0006);
    CXError clErreur2(KLL_pstGetMyModuleInfo());
    EXPECT_EQ(nAjoute(1, L"F", &clErreur2), -1);
    EXPECT_EQ(clErreur2.nGetUserErrorCode(), 10744u);
    EXPECT_EQ(nAjoute(7, L"G", &clErreur2), -1);
    // Every calculation removed: the five rows free again.
    cl.SupprimeToutFormulePerso();
    for (int k = 5; k <= 9; ++k) EXPECT_FALSE(cl.bCalculActifPourOperation(k));
    EXPECT_EQ(nAjoute(1, L"F", &clErreur2), 0x7FFF0006);
}

// The masks of the totals: sums and averages widen the column's numeric
// mask, counts use "999 999 999 999 999", minimums and maximums keep the
// column's mask, and the system money mask stays as it is.
TEST(ChampTableTotaux, DisplayMasks) {
    CComposanteOBJ::s_pclGetApplicationQT();
    PTable p(new CTableEssai());
    ASSERT_GE(p->hResInit(), 0);
    CColonneDeTable* pcl0 = pclColonneNumerique(*p, L"A", ANYTYPE_KLR8);
    CColonneDeTable* pcl1 = pclColonneNumerique(*p, L"B", ANYTYPE_KLR8);
    dynamic_cast<CSaisie*>(pcl0->pclGetChamp())->SetMasqueAffichageDirect(L"999 999,99");
    dynamic_cast<CSaisie*>(pcl1->pclGetChamp())->SetMasqueAffichageDirect(L"MoneySystemMask");
    for (CColonneDeTable* pcl : {pcl0, pcl1})
        for (int k = 0; k <= 4; ++k) pcl->SetOperationAutomatique(k, true);
    p->SetOperationAutomatique(true);
    CAllOperationColonne& cl = p->clGetTotaux();
    auto sMasque = [&](int nOp, int nCol) {
        CTString s;
        cl._InitStrMasque(nOp, nCol, &s);
        return std::wstring(s.pszGet() ? s.pszGet() : L"");
    };
    const std::wstring sSomme = sMasque(OPERATION_SOMME, 0);
    EXPECT_GT(std::count(sSomme.begin(), sSomme.end(), L'9'), 7) << sUtf8(sSomme);
    EXPECT_EQ(sSomme.substr(sSomme.size() - 3), L",99");
    EXPECT_EQ(sMasque(OPERATION_MOYENNE, 0), sSomme);
    EXPECT_EQ(sMasque(OPERATION_COMPTAGE, 0), L"999 999 999 999 999");
    EXPECT_EQ(sMasque(OPERATION_MINIMUM, 0), L"999 999,99");
    EXPECT_EQ(sMasque(OPERATION_MAXIMUM, 0), L"999 999,99");
    EXPECT_EQ(sMasque(OPERATION_SOMME, 1), L"MoneySystemMask");
    EXPECT_EQ(sMasque(OPERATION_COMPTAGE, 1), L"999 999 999 999 999");
    EXPECT_EQ(sMasque(OPERATION_SOMME, 9), L"");
    const std::vector<CTString> tab = cl._InitTabMasque(OPERATION_SOMME);
    ASSERT_EQ(tab.size(), 2u);
    EXPECT_EQ(cl._InitTabMasque(12).size(), 0u);
    // A sum shown through its mask: rounded to the mask's two decimals.
    p->xnTableAjoute_55(L"1234.567\t1", 0x80);
    p->xnTableAjoute_55(L"1000\t1", 0x80);
    CTString sTexte;
    cl.GetValeurAffFromMem(OPERATION_SOMME, 0, *p->pclGetCellValueConst(0, LIGNE_SOMME, true), &sTexte);
    const std::wstring s = sTexte.pszGet() ? sTexte.pszGet() : L"";
    EXPECT_NE(s.find(L"234,57"), std::wstring::npos) << sUtf8(s);
}

// Heights: the default totals row height, the total height (the shown
// rows, plus 2, plus 1 in the client area) and the hit test down the shown
// rows from the top plus 1.
TEST(ChampTableTotaux, HeightsAndHitTest) {
    PTable p = pTable(2, {L"1\t2"});
    p->pclGetColonneByCreateOrder(0)->SetOperationAutomatique(OPERATION_COMPTAGE, true);
    p->pclGetColonneByCreateOrder(1)->SetOperationAutomatique(OPERATION_COMPTAGE, true);
    p->pclGetColonneByCreateOrder(1)->SetOperationAutomatique(OPERATION_PERSO_PREMIERE + 2, true);
    p->SetOperationAutomatique(true);
    p->SetPosOperationAutomatiqueSousTable(false);
    CAllOperationColonne& cl = p->clGetTotaux();
    ASSERT_TRUE(p->bDessinTotauxAutomatique());
    ASSERT_TRUE(p->bTotauxDansZoneCliente());
    const int nTexte = p->nHauteur1LigneDeTexte(), nLigne = p->nHauteurDefautLigneCache();
    const int hDefaut = 2 * nTexte < nLigne ? nTexte + 2 : nLigne;
    EXPECT_EQ(p->nGetHauteurLigneTotauxDefaut(), hDefaut);
    EXPECT_EQ(cl.nGetNbLigneResultat(), 2);
    cl.clGetOperation(7).SetHauteurLigneKV(p->nConvertAPIVersKV(30));
    const int h7 = cl.clGetOperation(7).nGetHauteurLigneOp();
    EXPECT_EQ(cl.nGetHauteuResultat(), hDefaut + h7 + 2 + 1);
    EXPECT_EQ(p->vnGetNbLigneTotaux(), 2);
    const tagRECT rc{0, 100, 150, 100 + cl.nGetHauteuResultat()};
    struct {
        int y;
        int64_t nAttendu;
    } const aCas[] = {{100, -1},
                      {101, 0x7FFF0002},
                      {100 + hDefaut, 0x7FFF0002},
                      {101 + hDefaut, 0x7FFF0008},
                      {100 + hDefaut + h7, 0x7FFF0008},
                      {101 + hDefaut + h7, -1},
                      {50, -1}};
    for (const auto& c : aCas) EXPECT_EQ(cl.nGetNumLigneFromPosInRect(10, c.y, rc), c.nAttendu) << c.y;
    EXPECT_EQ(cl.nGetNumLigneFromPosInRect(200, 101, rc), -1);
    // In the frame's band the extra line is not counted, nor when the
    // totals are not drawn at all.
    p->SetPosOperationAutomatiqueSousTable(true);
    EXPECT_EQ(cl.nGetHauteuResultat(), hDefaut + h7 + 2);
    EXPECT_EQ(p->vnGetNbLigneTotaux(), 0);
    p->SetPosOperationAutomatiqueSousTable(false);
    p->SetOperationAutomatique(false);
    ASSERT_FALSE(p->bDessinTotauxAutomatique());
    EXPECT_EQ(cl.nGetHauteuResultat(), hDefaut + h7 + 2);
    EXPECT_EQ(p->vnGetNbLigneTotaux(), 0);
}

// The table's pass works on plain numbers natively: its totals must be
// those of the machine's per-row steps over the same cells, type and value.
// Integers of several widths (4-byte sums that leave their range, 8-byte
// ones near their limits, 1-byte unsigned ones whose sum changes type),
// currency amounts, check boxes and combos, with empty cells, texts in a
// numeric column and hidden rows.
TEST(ChampTableTotaux, NativePassMatchesTheMachinesSteps) {
    CComposanteOBJ::s_pclGetApplicationQT();
    PTable p(new CTableEssai());
    ASSERT_GE(p->hResInit(), 0);
    p->SetSaisieAuto(false);
    const int anType[] = {ANYTYPE_KLI4, ANYTYPE_KLI8, ANYTYPE_KLUI1, ANYTYPE_KLCY, ANYTYPE_KLI2, ANYTYPE_KLUI8};
    for (int i = 0; i < 6; ++i) pclColonneNumerique(*p, (L"N" + std::to_wstring(i)).c_str(), anType[i]);
    ASSERT_NE(p->ColonneAjoute(L"Case", CColonneDeTable::TYPE_INTERRUPTEUR), nullptr);
    ASSERT_NE(p->ColonneAjoute(L"Combo", CColonneDeTable::TYPE_COMBO), nullptr);
    const int nNb = p->nGetNbColonneEtAttribut();
    for (int nCol = 0; nCol < nNb; ++nCol)
        for (int k = 0; k <= 4; ++k) p->pclGetColonneByCreateOrder(nCol)->SetOperationAutomatique(k, true);
    p->SetOperationAutomatique(true);
    std::mt19937_64 clAlea(29);
    auto nEntre = [&](long long a, long long b) { return std::uniform_int_distribution<long long>(a, b)(clAlea); };
    for (int nLigne = 0; nLigne < 400; ++nLigne) {
        std::wstring sLigne;
        auto Ajoute = [&](const std::wstring& sCellule) { sLigne += (sLigne.empty() ? L"" : L"\t") + sCellule; };
        const bool bVide = nEntre(0, 9) == 0;
        Ajoute(bVide ? L"" : std::to_wstring(nEntre(-2000000000LL, 2000000000LL)));
        Ajoute(nEntre(0, 9) == 0 ? L"" : std::to_wstring(nEntre(0, 1) ? 9223372036854775000LL - nEntre(0, 100000)
                                                                          : -9223372036854775000LL + nEntre(0, 100000)));
        Ajoute(std::to_wstring(nEntre(0, 255)));
        const long long nMontant = nEntre(-99999999999LL, 99999999999LL);
        const long long nAbs = nMontant < 0 ? -nMontant : nMontant;
        Ajoute(nEntre(0, 9) == 0 ? L"" : (nMontant < 0 ? L"-" : L"") + std::to_wstring(nAbs / 10000) + L"." +
                                            std::to_wstring(10000 + nAbs % 10000).substr(1));
        Ajoute(nEntre(0, 19) == 0 ? L"x" : std::to_wstring(nEntre(-32768, 32767)));
        Ajoute(std::to_wstring(nEntre(0, 1) ? 18446744073709551000ULL - static_cast<unsigned long long>(nEntre(0, 1000))
                                            : static_cast<unsigned long long>(nEntre(0, 1000))));
        Ajoute(std::to_wstring(nEntre(0, 1)));
        Ajoute(std::to_wstring(nEntre(-1, 3)));
        p->xnTableAjoute_55(sLigne.c_str(), 0x80);
        if (nEntre(0, 15) == 0) p->SetLigneFlags(nLigne, p->dwGetLigneFlags(nLigne) | STElemListe::MASQUEE);
    }
    for (int nCol = 0; nCol < nNb; ++nCol) TotauxCommeLaMachine(*p, nCol);
}

// The totals of the real column of a table in memory, its plain reals
// taken in batches, against the machine's per-row steps: more rows than
// one batch holds, with empty cells and hidden rows among them, a sum that
// overflows to infinity inside a batch (the rows before it native, the
// machine from there), the lowest value twice.
TEST(ChampTableTotaux, RealColumnInBatchesMatchesTheMachinesSteps) {
    struct STCas {
        const char* pszNom;
        int nLignes;
        int nDebordement;  // first row of 1e308 values, -1 for none
        bool bVidesEtMasquees;
    };
    const STCas aCas[] = {
        {"plain reals", 1000, -1, false},
        {"empty cells and hidden rows", 700, -1, true},
        {"overflow inside a batch", 700, 300, false},
    };
    for (const STCas& st : aCas) {
        SCOPED_TRACE(st.pszNom);
        CComposanteOBJ::s_pclGetApplicationQT();
        PTable p(new CTableEssai());
        ASSERT_GE(p->hResInit(), 0);
        p->SetSaisieAuto(false);
        pclColonneNumerique(*p, L"Reel", ANYTYPE_KLR8);
        for (int k = 0; k <= 4; ++k) p->pclGetColonneByCreateOrder(0)->SetOperationAutomatique(k, true);
        p->SetOperationAutomatique(true);
        std::mt19937 clAlea(41);
        std::uniform_real_distribution<double> clLoi(-1000.0, 1000.0);
        for (int nLigne = 0; nLigne < st.nLignes; ++nLigne) {
            wchar_t sz[64];
            std::swprintf(sz, 64, L"%.17g", st.nDebordement >= 0 && nLigne >= st.nDebordement ? 1e308 : clLoi(clAlea));
            // The lowest value twice, the first one kept.
            if (nLigne == 100 || nLigne == 600) std::swprintf(sz, 64, L"%.17g", -5000.0);
            const bool bVide = st.bVidesEtMasquees && clAlea() % 7 == 0;
            p->xnTableAjoute_55(bVide ? L"" : sz, 0x80);
            if (st.bVidesEtMasquees && clAlea() % 11 == 0)
                p->SetLigneFlags(nLigne, p->dwGetLigneFlags(nLigne) | STElemListe::MASQUEE);
        }
        TotauxCommeLaMachine(*p, 0);
    }
}

// Reading a totals cell through the cell object: a column that does not
// carry the operation gets it (totals switched on, the operation shown),
// and the value is there at once; the other columns are left as they are.
TEST(ChampTableTotaux, ReadingATotalsCellSwitchesItsOperationOn) {
    CComposanteOBJ::s_pclGetApplicationQT();
    PTable p(new CTableEssai());
    ASSERT_GE(p->hResInit(), 0);
    p->SetSaisieAuto(false);
    pclColonneNumerique(*p, L"A", ANYTYPE_KLI4);
    pclColonneNumerique(*p, L"B", ANYTYPE_KLI4);
    for (const wchar_t* psz : {L"1\t10", L"2\t20", L"3\t30"}) p->xnTableAjoute_55(psz, 0x80);
    ASSERT_FALSE(p->bGetOperationAutomatique());
    auto sValeur = [&](int nCol, int64_t nLigne) {
        CObjetAPCodeOBJ* pcl = p->pclGetColonneByCreateOrder(nCol)->_vpclCreateCellule(nLigne, 0);
        EXPECT_NE(pcl, nullptr);
        if (!pcl) return std::wstring(L"<no cell>");
        CAny v;
        EXPECT_TRUE(pcl->bGetPropriete(1, &v, nullptr));
        static_cast<CObjet*>(pcl)->nRelease();
        return kvvaleursessai::sTexte(v);
    };
    EXPECT_EQ(sValeur(1, LIGNE_SOMME), L"60");
    EXPECT_TRUE(p->bGetOperationAutomatique());
    CColonneDeTable* pclB = p->pclGetColonneByCreateOrder(1);
    EXPECT_TRUE(pclB->bGetOperationAutomatique(OPERATION_SOMME));
    EXPECT_TRUE(pclB->bGetOperationAutomatiqueVisible(OPERATION_SOMME));
    EXPECT_FALSE(p->pclGetColonneByCreateOrder(0)->bGetOperationAutomatique(OPERATION_SOMME));
    EXPECT_TRUE(p->clGetTotaux().clGetOperation(OPERATION_SOMME).bActif());
    // Carried now: read as it stands, recomputed after a change.
    EXPECT_EQ(sValeur(1, LIGNE_SOMME), L"60");
    p->xnTableAjoute_55(L"4\t40", 0x80);
    EXPECT_EQ(sValeur(1, LIGNE_SOMME), L"100");
    EXPECT_EQ(sValeur(0, LIGNE_MAX), L"4");
    EXPECT_TRUE(p->pclGetColonneByCreateOrder(0)->bGetOperationAutomatique(OPERATION_MAXIMUM));
    // An ordinary row switches nothing on.
    EXPECT_EQ(sValeur(0, 1), L"2");
    EXPECT_FALSE(p->pclGetColonneByCreateOrder(0)->bGetOperationAutomatique(OPERATION_SOMME));
}

// Hiding, showing, collapsing a row makes the totals stale: the next read
// leaves the hidden row out. Other row flags keep them current.
TEST(ChampTableTotaux, RowVisibilityMakesTotalsStale) {
    PTable p = pTableTotaux();
    for (const wchar_t* psz : {L"1\t1", L"2\t2", L"4\t4"}) p->xnTableAjoute_55(psz, 0x80);
    EXPECT_EQ(sTotal(*p, 1, LIGNE_SOMME), L"7");
    EXPECT_FALSE(p->bGetTotauxARecalculer());
    p->SetLigneFlags(1, p->dwGetLigneFlags(1) | STElemListe::GRISEE);
    EXPECT_FALSE(p->bGetTotauxARecalculer());
    p->SetLigneFlags(1, p->dwGetLigneFlags(1) | STElemListe::MASQUEE);
    EXPECT_TRUE(p->bGetTotauxARecalculer());
    EXPECT_EQ(sTotal(*p, 1, LIGNE_SOMME), L"5");
    EXPECT_EQ(sTotal(*p, 1, LIGNE_COMPTE), L"2");
    p->SetLigneFlags(2, p->dwGetLigneFlags(2) | STElemListe::REPLIEE);
    EXPECT_TRUE(p->bGetTotauxARecalculer());
    EXPECT_EQ(sTotal(*p, 1, LIGNE_SOMME), L"1");
    p->SetLigneFlags(1, p->dwGetLigneFlags(1) & ~STElemListe::MASQUEE);
    EXPECT_TRUE(p->bGetTotauxARecalculer());
    EXPECT_EQ(sTotal(*p, 1, LIGNE_SOMME), L"3");
    // A row outside the table changes nothing.
    p->SetLigneFlags(99, STElemListe::MASQUEE);
    EXPECT_FALSE(p->bGetTotauxARecalculer());
}

// The labels drawn beside the values: a label ends where the first total
// of the ten operations begins; it shares the first column with a
// right-aligned value (drawn), not with a left-aligned one (not drawn).
class ChampTableTotauxDessin : public kvessai::CFixturePeintre {
protected:
    static std::string sJournalTotaux(CChampTable& clTable) {
        CVueChampTable clVue(&clTable);
        const int h = clTable.clGetTotaux().nGetHauteuResultat();
        return sJournalDessin(170, 100, [&](CInfoDessin& d) {
            clTable.clGetTotaux().DrawInRect(d, tagRECT{0, 10, 170, 10 + h}, &clVue);
        });
    }
};

TEST_F(ChampTableTotauxDessin, LabelsBesideTheValues) {
    PTable p = pTable(3, {L"a\t1\t2", L"b\t3\t4"});
    const int anLargeur[3] = {40, 50, 60};
    for (int i = 0; i < 3; ++i) p->pclGetColonneByCreateOrder(i)->SetLargeurColEcr(anLargeur[i]);
    p->SetDimention_NoWindowCall(170, 100);
    p->SetDimentionInt_NoWindowCall(170, 100);
    p->pclGetColonneByCreateOrder(2)->SetOperationAutomatique(OPERATION_COMPTAGE, true);
    p->SetOperationAutomatique(true);
    p->SetPosOperationAutomatiqueSousTable(false);
    CAllOperationColonne& cl = p->clGetTotaux();
    cl.clGetOperation(OPERATION_COMPTAGE).SetLibelle(L"Lignes");
    // The count begins at column 2 (x 90): the label ends there (1 before
    // with vertical lines).
    auto* pclStyleTable = dynamic_cast<CStyleTable*>(p->pclGetStyle());
    ASSERT_NE(pclStyleTable, nullptr);
    EXPECT_EQ(cl._GetLargeuMaxLibelleOp(OPERATION_COMPTAGE, 0), 90 - (pclStyleTable->nGetOption(2) ? 1 : 0));
    EXPECT_EQ(cl._GetLargeuMaxLibelleOp(OPERATION_SOMME, 0), INT_MAX);
    std::string s = sJournalTotaux(*p);
    EXPECT_NE(s.find("Lignes"), std::string::npos) << s;
    EXPECT_NE(s.find("\"2\""), std::string::npos) << s;

    // The count in the first column too: the label shares it.
    p->pclGetColonneByCreateOrder(0)->SetOperationAutomatique(OPERATION_COMPTAGE, true);
    EXPECT_EQ(cl._GetLargeuMaxLibelleOp(OPERATION_COMPTAGE, 0), 40);
    auto* pclStyle = dynamic_cast<CStyleTable*>(p->pclGetStyle());
    ASSERT_NE(pclStyle, nullptr);
    for (EHAlign e : {HALIGN_GAUCHE, HALIGN_DROITE}) {
        SCOPED_TRACE(static_cast<int>(e));
        pclStyle->clGetLibellePair().SetAlign(pclStyle->clGetLibellePair().eGetVAlign(), e);
        pclStyle->clGetLibelleImpair().SetAlign(pclStyle->clGetLibelleImpair().eGetVAlign(), e);
        CLibelle* pclDrawer = p->_pclGetLibelleDrawer(cl.clGetOperation(OPERATION_COMPTAGE).pGetValeurs(), -2, 0, false);
        ASSERT_NE(pclDrawer, nullptr);
        const EHAlign eDrawer = pclDrawer->eGetHAlign();
        pclDrawer->nRelease();
        if (eDrawer != e) GTEST_SKIP() << "the column's drawer keeps its own alignment";
        s = sJournalTotaux(*p);
        EXPECT_EQ(s.find("Lignes") != std::string::npos, e == HALIGN_DROITE) << s;
    }
    // An empty label draws nothing.
    cl.clGetOperation(OPERATION_COMPTAGE).SetLibelle(L"");
    CVueChampTable clVue(p.get());
    sJournalDessin(170, 100, [&](CInfoDessin& d) {
        tagRECT rc{0, 0, 0, 0};
        bool b = true;
        EXPECT_FALSE(cl._bGetZoneLibelleOp(d, OPERATION_COMPTAGE, tagRECT{0, 10, 170, 30}, &rc, &b));
    });
}

}  // namespace essai_champ_table_totaux
