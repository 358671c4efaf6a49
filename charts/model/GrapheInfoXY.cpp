// The hit-test result of a chart, the simple category walk and the values
// of an animation step.
#include "charts/model/GrapheInfoXY.h"
#include "charts/model/EchelleTemporelle.h"

#include <climits>
#include <cmath>
#include <limits>

#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "charts/entree/ErreurModule6.h"
#include "charts/model/Graphe.h"
#include "charts/model/IterateurCategorie.h"

namespace {
constexpr int TYPE_MULTINIVEAU_INFOXY = 36;

void EchecInfoXY(CXError* pclErreur, unsigned nCode) {
    if (pclErreur == nullptr) return;
    const _CXErrorModule6 clErreur(nCode);
    pclErreur->Copy(clErreur);
}
}  // namespace

// ---- CGrapheInfoXY ----

CGrapheInfoXY& CGrapheInfoXY::operator=(const CGrapheInfoXY&) {
    // The argument is ignored and m_pclGraphe is left alone, so a result keeps its own chart;
    // Copie is the way to transfer a result.
    SetValeurInvalide();
    return *this;
}

void CGrapheInfoXY::SetValeurInvalide() {
    nSerie = -1;
    nCategorie = -1;
    // NaN marks a value that was not found, since 0 is a legitimate value; __bCopieInfo tests for
    // it.
    for (double& d : adValeurs) d = std::numeric_limits<double>::quiet_NaN();
    sLabel.Vide();
}

void CGrapheInfoXY::UpdateLastInfo(int x, int y) {
    m_bDernierValide = true;
    m_nDernierX = x;
    m_nDernierY = y;
}

void CGrapheInfoXY::Copie(const CGrapheInfoXY& cl) {
    if (&cl == this) return;
    nSerie = cl.nSerie;
    nCategorie = cl.nCategorie;
    for (int i = 0; i < 4; ++i) adValeurs[i] = cl.adValeurs[i];
    sLabel = cl.sLabel;
    m_bDernierValide = cl.m_bDernierValide;
    m_nDernierX = cl.m_nDernierX;
    m_nDernierY = cl.m_nDernierY;
    // The chart pointer is copied too, so later queries on this object go to the source's chart.
    m_pclGraphe = cl.m_pclGraphe;
}

bool CGrapheInfoXY::__bInfoDisponible(int eInfo, CXError* pclErreur) const {
    if (m_pclGraphe == nullptr) {
        EchecInfoXY(pclErreur, GRFERR_INFO_INDISPONIBLE);
        return false;
    }
    // Tested before the kind of information, so this chart error is reported under its own code
    // even for an item the chart could never supply.
    if (m_pclGraphe->nGetErreur() == GRFERR_SOURCE_SANS_VM) {
        EchecInfoXY(pclErreur, GRFERR_SOURCE_SANS_VM);
        return false;
    }
    bool b;
    switch (eInfo) {
    case GRF_INFOXY_SERIE:
    case GRF_INFOXY_CATEGORIE:
    case GRF_INFOXY_VALEUR1: b = true; break;
    case GRF_INFOXY_VALEUR2:
    case GRF_INFOXY_VALEUR3:
    case GRF_INFOXY_VALEUR4:
        // The enum value less one is the number of series per drawn item required:
        // GRF_INFOXY_VALEUR3 is 4, so it needs a step of at least 3.
        b = m_pclGraphe->vnGetPasSerie(-1) >= eInfo - 1 || m_pclGraphe->vbEstMultiType();
        break;
    case GRF_INFOXY_LABEL: b = m_pclGraphe->eGetTypeGraphe() == TYPE_MULTINIVEAU_INFOXY; break;
    // Refusing unknown kinds here also keeps the index into adValeurs within 0 to 3 in
    // __bCopieInfo, which does no check of its own.
    default: b = false; break;
    }
    if (!b) EchecInfoXY(pclErreur, GRFERR_INFO_INDISPONIBLE);
    return b;
}

bool CGrapheInfoXY::__bCopieInfo(int eInfo, CAny* pclSortie) const {
    // A null output is accepted: the caller then learns only that the item is available, and
    // bGetInfoXY has still refreshed the result.
    if (pclSortie == nullptr) return true;
    if (eInfo == GRF_INFOXY_SERIE || eInfo == GRF_INFOXY_CATEGORIE) {
        const int32_t n = eInfo == GRF_INFOXY_SERIE ? nSerie : nCategorie;
        pclSortie->__SetType(ANYTYPE_KLI4);
        pclSortie->SetValue(&n);
    } else if (eInfo == GRF_INFOXY_LABEL) {
        pclSortie->__SetType(ANYTYPE_KLDSTRW);
        const wchar_t* psz = sLabel.pszGet();
        pclSortie->SetValueFromUNICODE(psz ? psz : L"");
    } else {
        const double d = adValeurs[eInfo - GRF_INFOXY_VALEUR1];
        // No value under the point: the output stays as it was.
        if (std::isnan(d)) return true;
        pclSortie->__SetType(ANYTYPE_KLR8);
        pclSortie->SetValue(&d);
    }
    return true;
}

bool CGrapheInfoXY::bGetInfoXYCourant(int eInfo, CAny* pclSortie, CXError* pclErreur) {
    if (!__bInfoDisponible(eInfo, pclErreur)) return false;
    if (!m_bDernierValide) {
        EchecInfoXY(pclErreur, GRFERR_INFOXY_SANS_RECHERCHE);
        return false;
    }
    return __bCopieInfo(eInfo, pclSortie);
}

bool CGrapheInfoXY::bGetInfoXY(int x, int y, int eInfo, CAny* pclSortie, CXError* pclErreur) {
    if (!__bInfoDisponible(eInfo, pclErreur)) return false;
    // The exchange comes before the comparison, so the remembered point is held in exchanged
    // coordinates as well.
    if (!m_pclGraphe->clGetParamDessin().stDivers.bHorizontalCategorie) std::swap(x, y);
    if (!(m_bDernierValide && m_nDernierX == x && m_nDernierY == y)) {
        // Cleared before the search so that a field the chart leaves unfilled reads as invalid
        // instead of keeping the previous point's result.
        SetValeurInvalide();
        m_pclGraphe->_vMiseAJourInfoXY(x, y, -1);
        UpdateLastInfo(x, y);
    }
    return __bCopieInfo(eInfo, pclSortie);
}

// ---- CIterateurCategorieSimple ----

void CIterateurCategorieSimple::vIteratorNext() {
    if (!vbIteratorValid()) return;
    // A walk that reaches the end of the 32-bit range stops there instead of
    // wrapping round.
    if (m_bInverse) {
        if (m_nCourante == INT32_MIN) {
            // m_nCourante stays at INT32_MIN while both bounds move to the opposite extreme, which
            // puts it outside the range; decrementing it would overflow.
            m_nDerniere = m_nPremiere = INT32_MAX;
            return;
        }
        --m_nCourante;
    } else {
        if (m_nCourante == INT32_MAX) {
            m_nPremiere = m_nDerniere = INT32_MIN;
            return;
        }
        ++m_nCourante;
    }
}

bool CIterateurCategorieSimple::vbGetSeriesValue(int nSerie, double& dValeur) const {
    return m_pclGraphe != nullptr && m_pclGraphe->vbGetValeur(nSerie, m_nCourante, &dValeur);
}

void CIterateurCategorieSimple::vReverse(int bInverse) {
    m_bInverse = bInverse != 0;
    // Changing direction also restarts the walk from the matching end, so it has to be done before
    // any category is consumed.
    m_nCourante = m_bInverse ? m_nDerniere : m_nPremiere;
}

// ---- The chart's walk and animation ----

// ---- The simple walk or the down-sampler ----
IIterateurCategorie* Graphe::DemarreParcoursCategorie(int nSerie, int nPremiere, int nDerniere, int nLimite) const {
    // The subtraction is done in 64 bits because the bounds may span the whole int range. With a
    // limit of 100, categories 1 to 100 differ by 99 and are walked one by one, while 1 to 101 go
    // to the sampler. A limit of zero or less turns sampling off.
    if (nLimite > 0 && int64_t{nDerniere} - nPremiere >= nLimite && m_clParamDessin.bEchantillonnage != 0)
        return m_clEchantilloneur.vpiEchantillone(this, nSerie, nPremiere, nDerniere, nLimite);
    return new CIterateurCategorieSimple(this, nPremiere, nDerniere);
}

IIterateurCategorie* Graphe::DemarreParcoursCategorie(EAlgoAgregationEchantillon eAlgo, int nSerie, int nPremiere,
                                                      int nDerniere, int nDistance) const {
    // Here the algorithm alone decides: neither the number of categories nor bEchantillonnage is
    // looked at.
    if (eAlgo != AGREGATION_AUCUNE)
        return m_clEchantilloneur.vpiAgrege(eAlgo, this, nSerie, nPremiere, nDerniere, nDistance);
    return new CIterateurCategorieSimple(this, nPremiere, nDerniere);
}

bool Graphe::_vCalculeValeurAnim(int nSerie, int nCategorie, double* pdValeur) const {
    if (pdValeur == nullptr || !vbGetValeur(nSerie, nCategorie, pdValeur)) return false;
    const int n = m_nNbEtapeAnim, s = m_nEtapeAnimCourante;
    // Step -1 means no animation is under way, so the real value is returned; the test on n also
    // prevents a division by zero.
    if (n <= 0 || s == -1) return true;
    // A real-time window moves; its values are not interpolated.
    if (CEchelleTemporelle::s_bTempsReel(*this)) return true;
    // A point with no earlier value starts from 0. At step 3 of 10, a new value of 50 gives 15
    // from nothing, or 29 from an old value of 20.
    double dAncienne = 0;
    if (!bGetAncienneValeur(nSerie, nCategorie, &dAncienne)) dAncienne = 0;
    *pdValeur = double(s) / n * (*pdValeur - dAncienne) + dAncienne;
    return true;
}

void Graphe::SetEtapeAnimCourante(int nEtape) {
    m_nEtapeAnimCourante = nEtape;
    // Reaching the last step ends the animation: -1 makes _vCalculeValeurAnim return real values
    // again, and the values are saved as the starting point of the next animation.
    if (nEtape == m_nNbEtapeAnim) {
        m_nEtapeAnimCourante = -1;
        vSauveAnciennesValeurs();
    }
}
