/*
 * Computes the result of a computed series in one scan of the chart, then answers the value of a
 * category from what it stored. vDemarreParcours must run before values are asked: it resets the
 * old result, sums over the points of the source series and divides at the end. A null chart, a
 * source without points or a quotient that is not finite leaves the result undetermined and no
 * value is answered, except by the constant, which does not depend on the scan.
 */
#include "charts/series/CalculateurSerie.h"

#include <cmath>
#include <cstdint>

#include "charts/model/Graphe.h"
#include "charts/model/Graphe2DAvecAxe.h"
#include "charts/series/Data.h"

namespace {

// The abscissa of a category: its number, or on a chart with a time scale
// its position on that scale.
double dAbscisse(const Graphe& clGraphe, int c) {
    if (clGraphe.bEchelleTemporelle())
        if (const CGraphe2DAvecAxe* p = clGraphe.vpclCastToGraphe2DAvecAxe())
            return p->clGetEchelleTemporelle().dGetXTemps(clGraphe, c);
    // Also reached on a time scale when the cast gives no chart with axes.
    return c;
}

// Calls f(x, y) for every category of the chart holding a value of series
// s, from the first category to the last one (read again at every step).
template <typename F>
void PourChaquePoint(const Graphe& clGraphe, int s, F&& f) {
    // The counter has 64 bits so that stepping past a last category of 2147483647 does not
    // overflow.
    for (int64_t c = clGraphe.nGetMinCategorie(); c <= clGraphe.nGetMaxCategorie(); ++c) {
        double y = 0;
        if (clGraphe.bGetValeur(s, static_cast<int>(c), &y)) f(dAbscisse(clGraphe, static_cast<int>(c)), y);
    }
}

bool bFinis(double a, double b, double c = 0) { return std::isfinite(a) && std::isfinite(b) && std::isfinite(c); }

}  // namespace

void CCalculateurConstante::vDemarreParcours(Graphe* pclGraphe) {
    m_nCategorieMax = pclGraphe ? pclGraphe->nGetMaxCategorie() : 0;
}

void CCalculateurMoyenne::vDemarreParcours(Graphe* pclGraphe) {
    m_bDeterminee = false;
    m_nCategorieMax = 0;
    if (!pclGraphe) return;
    m_nCategorieMax = pclGraphe->nGetMaxCategorie();
    // The source may itself be waiting for a refresh, so it is brought up to date before it is
    // read. A failed refresh does not stop the mean, which then uses the points the source holds.
    pclGraphe->clGetData().bMAJDessinSerie(pclGraphe, m_nSerie);
    double dSomme = 0;
    int64_t n = 0;
    PourChaquePoint(*pclGraphe, m_nSerie, [&](double, double y) {
        dSomme += y;
        ++n;
    });
    if (n > 0) m_dMoyenne = dSomme / static_cast<double>(n);
    m_bDeterminee = n > 0 && std::isfinite(m_dMoyenne);
}

bool CCalculateurMoyenne::vbGetValeurPourCategorie(int, double& dValeur) {
    dValeur = m_dMoyenne;
    return m_bDeterminee;
}

void CCalculateurRegressionLineaire::vDemarreParcours(Graphe* pclGraphe) {
    // Kept without taking a reference, because later values need the chart's abscissas: the chart
    // must outlive those calls.
    m_pclGraphe = pclGraphe;
    m_bDeterminee = false;
    m_nCategorieMax = 0;
    if (!pclGraphe) return;
    m_nCategorieMax = pclGraphe->nGetMaxCategorie();
    double n = 0, sx = 0, sy = 0, sxy = 0, sxx = 0;
    PourChaquePoint(*pclGraphe, m_nSerie, [&](double x, double y) {
        n += 1;
        sx += x;
        sy += y;
        sxy += x * y;
        sxx += x * x;
    });
    if (n == 0) return;
    // For (1, 2), (2, 4), (3, 6): n = 3, sx = 6, sy = 12, sxy = 28, sxx = 14, so the slope is (84
    // - 72) / (42 - 36) = 2 and the intercept 4 - 2 * 2 = 0. A single point gives a zero divisor,
    // and bFinis refuses the result.
    m_dPente = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    m_dOrdonnee = sy / n - m_dPente * (sx / n);
    m_bDeterminee = bFinis(m_dPente, m_dOrdonnee);
}

bool CCalculateurRegressionLineaire::vbGetValeurPourCategorie(int nCategorie, double& dValeur) {
    if (!m_bDeterminee || !m_pclGraphe) return false;
    dValeur = m_dPente * dAbscisse(*m_pclGraphe, nCategorie) + m_dOrdonnee;
    return true;
}

void CCalculateurRegressionQuadratique::vDemarreParcours(Graphe* pclGraphe) {
    m_pclGraphe = pclGraphe;
    m_bDeterminee = false;
    m_nCategorieMax = 0;
    if (!pclGraphe) return;
    m_nCategorieMax = pclGraphe->nGetMaxCategorie();
    double n = 0, sx = 0, sy = 0, sxy = 0, sxx = 0, sxxx = 0, sxxxx = 0, sxxy = 0;
    PourChaquePoint(*pclGraphe, m_nSerie, [&](double x, double y) {
        const double xx = x * x;
        n += 1;
        sx += x;
        sy += y;
        sxy += x * y;
        sxx += xx;
        sxxx += xx * x;
        sxxxx += xx * xx;
        sxxy += xx * y;
    });
    if (n == 0) return;
    // Solves the fit from the variances and covariances of x, x^2 and y. For (0, 0), (1, 1), (2,
    // 4): vx = 2/3, vxx = 26/9, cxx = cxy = 4/3, d = 4/27, hence a = 1, b = 0, k = 0. A parabola
    // needs three distinct abscissas; with one point d is 0 and nothing is determined.
    const double mx = sx / n, mxx = sxx / n, my = sy / n;
    const double vx = mxx - mx * mx;
    const double vxx = sxxxx / n - mxx * mxx;
    const double cxy = sxy / n - mx * my;
    const double cxx = sxxx / n - mx * mxx;
    const double cxxy = sxxy / n - mxx * my;
    const double d = vx * vxx - cxx * cxx;
    m_dB = (vxx * cxy - cxxy * cxx) / d;
    m_dA = (cxxy * vx - cxx * cxy) / d;
    m_dK = my - m_dB * mx - m_dA * mxx;
    m_bDeterminee = bFinis(m_dA, m_dB, m_dK);
}

bool CCalculateurRegressionQuadratique::vbGetValeurPourCategorie(int nCategorie, double& dValeur) {
    if (!m_bDeterminee || !m_pclGraphe) return false;
    const double x = dAbscisse(*m_pclGraphe, nCategorie);
    dValeur = m_dA * x * x + m_dB * x + m_dK;
    return true;
}

ICalculateurSerie* piNouveauCalculateurSerie(int eType, double dParametre) {
    // The series number, truncated toward zero; a number outside the int
    // range names no series.
    const int nSerie = std::isfinite(dParametre) && std::fabs(dParametre) < 2147483648.0
                           ? static_cast<int>(std::trunc(dParametre))
                           : 0;
    switch (eType) {
        // The constant takes the parameter untruncated: 2.7 stays 2.7, where a series number would
        // become 2.
        case TSC_CONSTANTE: return new CCalculateurConstante(dParametre);
        case TSC_MOYENNE: return new CCalculateurMoyenne(nSerie);
        case TSC_REGRESSION_LINEAIRE: return new CCalculateurRegressionLineaire(nSerie);
        case TSC_REGRESSION_QUADRATIQUE: return new CCalculateurRegressionQuadratique(nSerie);
        default: return nullptr;
    }
}
