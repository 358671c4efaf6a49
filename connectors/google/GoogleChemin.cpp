/*
 * Builds the text of a path for a static map and manages its list of points. A point taken in gets
 * one more reference and gives it back when it leaves, whether by removal, reset, assignment or
 * the end of the path. The collection methods check the object they are given, then go through
 * _eAjoutePoint or _eInserePoint, which hold the limit on the number of points.
 */
#include "connectors/google/GoogleChemin.h"

#include <algorithm>
#include <cwchar>

#include "base/errors/XError.h"
#include "connectors/entry/ModuleGGL.h"
#include "connectors/google/GooglePoint.h"

namespace {

constexpr unsigned kERR_CHEMIN_PLEIN = 600014;

}  // namespace

CGoogleChemin::~CGoogleChemin() { CollectionCarte::Lache(m_tabPoints); }

CGoogleChemin& CGoogleChemin::operator=(const CGoogleChemin& cl) {
    if (&cl == this) return *this;
    m_nCouleur = cl.m_nCouleur;
    m_nOpacite = cl.m_nOpacite;
    m_nEpaisseur = cl.m_nEpaisseur;
    // The source's points are shared, not copied.
    CollectionCarte::Partage(m_tabPoints, cl.m_tabPoints);
    return *this;
}

void CGoogleChemin::RAZObjet(CCtxInfo*, CXError*) {
    // The same values as the member initialisers in the class, so a reset path equals a new one;
    // both places must change together.
    m_nCouleur = 255;
    m_nOpacite = 50;
    m_nEpaisseur = 5;
    CollectionCarte::Lache(m_tabPoints);
    m_sTexte.clear();
}

const wchar_t* CGoogleChemin::pszTexte() {
    const uint32_t n = static_cast<uint32_t>(m_nCouleur);
    // The stored colour has red in its low byte, the text wants it first, so the outer bytes
    // change places and green stays. The defaults give an example: colour 255 becomes FF0000,
    // opacity 50 becomes 50 * 255 / 100 = 127, or 7F, and the text starts with
    // "color:0xFF00007F|weight:5".
    const uint32_t nRVB = ((n & 0xFF) << 16) | (n & 0xFF00) | ((n >> 16) & 0xFF);
    int nAlpha;
    if (m_nOpacite > 100) {
        nAlpha = 255;
        // The correction is written back to the member, so producing the text can change the path.
        m_nOpacite = 100;
    } else {
        nAlpha = static_cast<int>(static_cast<int64_t>(m_nOpacite) * 255 / 100);
    }
    wchar_t sz[128];
    std::swprintf(sz, sizeof sz / sizeof *sz, L"color:0x%06X%02X|weight:%d", nRVB, static_cast<unsigned>(nAlpha) & 0xFFu,
                  m_nEpaisseur);
    m_sTexte = sz;
    for (CGooglePoint* pcl : m_tabPoints) {
        m_sTexte += L'|';
        m_sTexte += pcl->pszTexte();
    }
    // The pointer leads into m_sTexte and holds only until the next call, a reset or the end of
    // the path.
    return m_sTexte.c_str();
}

int CGoogleChemin::_eAjoutePoint(CGooglePoint* pclPoint, int& nPosition, CCtxInfo*, CXError* pclErreur) {
    if (nGetNbPoints() >= kNB_POINTS_MAX) {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo60, kERR_CHEMIN_PLEIN, kNB_POINTS_MAX);
        return KV_E_ECHEC;
    }
    pclPoint->vAddRef();
    m_tabPoints.push_back(pclPoint);
    // The position is counted from 0: the first point added to an empty path gets 0, the hundredth
    // gets 99.
    nPosition = nGetNbPoints() - 1;
    return 0;
}

int CGoogleChemin::_eInserePoint(int nPosition, CGooglePoint* pclPoint, CCtxInfo*, CXError* pclErreur) {
    if (nGetNbPoints() >= kNB_POINTS_MAX) {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo60, kERR_CHEMIN_PLEIN, kNB_POINTS_MAX);
        return KV_E_ECHEC;
    }
    // A position equal to the count is accepted and appends: with 3 points, 0 to 3 are valid. Any
    // other value is refused before a reference is taken.
    if (nPosition < 0 || nPosition > nGetNbPoints()) return KV_E_ECHEC;
    pclPoint->vAddRef();
    m_tabPoints.insert(m_tabPoints.begin() + nPosition, pclPoint);
    return 0;
}

IObjetBase* CGoogleChemin::vpiGetElementCollection(int i, CCtxInfo*, CXError*) {
    return CollectionCarte::bPosition(m_tabPoints, i) ? pclGetPoint(i)->vpiGetObjetBase() : nullptr;
}

int CGoogleChemin::veAjouteElementCollection(IObjetBase* pi, int& nNb, CCtxInfo* pclCtx, CXError* pclErreur) {
    // A null element and an object that is not a point give different codes, and neither reaches
    // the list.
    if (!pi) return KV_E_NON_OFFERT;
    CGooglePoint* pcl = CGooglePoint::s_pclDepuis(pi);
    if (!pcl) return KV_E_ECHEC;
    return _eAjoutePoint(pcl, nNb, pclCtx, pclErreur);
}

int CGoogleChemin::veInsereElementCollection(int i, IObjetBase* pi, CCtxInfo* pclCtx, CXError* pclErreur) {
    if (!pi) return KV_E_NON_OFFERT;
    CGooglePoint* pcl = CGooglePoint::s_pclDepuis(pi);
    if (!pcl) return KV_E_ECHEC;
    return _eInserePoint(i, pcl, pclCtx, pclErreur);
}

int CGoogleChemin::veSupprimeElementCollection(int i, CCtxInfo*, CXError*) {
    return CollectionCarte::eSupprime(m_tabPoints, i);
}

int CGoogleChemin::veSupprimeToutElementCollection(CCtxInfo*, CXError*) {
    CollectionCarte::Lache(m_tabPoints);
    return 0;
}

int CGoogleChemin::veEchangeElementCollection(int a, int b, CCtxInfo*, CXError*) {
    return CollectionCarte::eEchange(m_tabPoints, a, b);
}

int CGoogleChemin::veDeplaceElementCollection(int a, int b, CCtxInfo*, CXError*) {
    return CollectionCarte::eDeplace(m_tabPoints, a, b);
}
