#include "connectors/google/GoogleParametre.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>

#include "base/errors/XError.h"
#include "connectors/entry/ModuleGGL.h"
#include "connectors/google/GoogleChemin.h"
#include "connectors/google/GoogleMarqueur.h"
#include "connectors/google/GooglePoint.h"

namespace {

constexpr unsigned kERR_FORMAT = 600018;
constexpr const wchar_t* kFORMATS[] = {L"gif", L"jpg", L"jpg-baseline", L"png8", L"png32"};

bool bEgalSansCasse(const std::wstring& a, const std::wstring& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) { return std::towlower(x) == std::towlower(y); });
}

}  // namespace

// ---- CGestionMarqueurs ----

CGestionMarqueurs::~CGestionMarqueurs() { RAZ(); }

void CGestionMarqueurs::RAZ() {
    CollectionCarte::Lache(m_tabMarqueurs);
    m_sTexte.clear();
}

void CGestionMarqueurs::Copie(const CGestionMarqueurs& cl) { CollectionCarte::Partage(m_tabMarqueurs, cl.m_tabMarqueurs); }

const wchar_t* CGestionMarqueurs::pszTexte() {
    m_sTexte.clear();
    std::vector<std::wstring> tabEcrits;
    const size_t nMarqueurs = m_tabMarqueurs.size();
    size_t nEcrits = 0;
    while (nEcrits < nMarqueurs) {
        std::wstring sGroupe, sPositions;
        for (CGoogleMarqueur* pcl : m_tabMarqueurs) {
            const std::wstring sStyle = pcl->pszGetStyle();
            if (std::find(tabEcrits.begin(), tabEcrits.end(), sStyle) != tabEcrits.end()) continue;
            if (sGroupe.empty()) sGroupe = sStyle;
            if (bEgalSansCasse(sStyle, sGroupe)) {
                if (!sPositions.empty()) sPositions += L'|';
                sPositions += pcl->pszGetCoordonnees();
                ++nEcrits;
            }
        }
        if (!m_sTexte.empty()) m_sTexte += L'&';
        m_sTexte += L"markers=" + sGroupe + L"|" + sPositions;
        // A style that differs from the group's only by case was written
        // with it: it is taken as written too, so that no pass is empty.
        tabEcrits.push_back(sGroupe);
        for (CGoogleMarqueur* pcl : m_tabMarqueurs) {
            const std::wstring sStyle = pcl->pszGetStyle();
            if (bEgalSansCasse(sStyle, sGroupe) &&
                std::find(tabEcrits.begin(), tabEcrits.end(), sStyle) == tabEcrits.end())
                tabEcrits.push_back(sStyle);
        }
    }
    return m_sTexte.c_str();
}

IObjetBase* CGestionMarqueurs::vpiGetElementCollection(int i, CCtxInfo*, CXError*) {
    return CollectionCarte::bPosition(m_tabMarqueurs, i) ? pclGetMarqueur(i)->vpiGetObjetBase() : nullptr;
}

int CGestionMarqueurs::veAjouteElementCollection(IObjetBase* pi, int& nNb, CCtxInfo*, CXError*) {
    if (!pi) return KV_E_NON_OFFERT;
    CGoogleMarqueur* pcl = CGoogleMarqueur::s_pclDepuis(pi);
    if (!pcl) return KV_E_ECHEC;
    pcl->vAddRef();
    m_tabMarqueurs.push_back(pcl);
    nNb = nGetNbMarqueurs() - 1;
    return 0;
}

int CGestionMarqueurs::veInsereElementCollection(int i, IObjetBase* pi, CCtxInfo*, CXError*) {
    if (!pi) return KV_E_NON_OFFERT;
    if (i < 0 || i > nGetNbMarqueurs()) return KV_E_ECHEC;
    CGoogleMarqueur* pcl = CGoogleMarqueur::s_pclDepuis(pi);
    if (!pcl) return KV_E_ECHEC;
    pcl->vAddRef();
    m_tabMarqueurs.insert(m_tabMarqueurs.begin() + i, pcl);
    return 0;
}

int CGestionMarqueurs::veSupprimeElementCollection(int i, CCtxInfo*, CXError*) {
    return CollectionCarte::eSupprime(m_tabMarqueurs, i);
}

int CGestionMarqueurs::veSupprimeToutElementCollection(CCtxInfo*, CXError*) {
    RAZ();
    return 0;
}

int CGestionMarqueurs::veEchangeElementCollection(int a, int b, CCtxInfo*, CXError*) {
    return CollectionCarte::eEchange(m_tabMarqueurs, a, b);
}

int CGestionMarqueurs::veDeplaceElementCollection(int a, int b, CCtxInfo*, CXError*) {
    return CollectionCarte::eDeplace(m_tabMarqueurs, a, b);
}

// ---- CGoogleParametre ----

CGoogleParametre::CGoogleParametre()
    : m_pclChemin(new CGoogleChemin()),
      m_pclZone(new CGooglePoint()),
      m_pclMarqueurs(new CGestionMarqueurs()) {}

CGoogleParametre::~CGoogleParametre() {
    m_pclChemin->vRelease();
    m_pclZone->vRelease();
    m_pclMarqueurs->vRelease();
}

CGoogleParametre& CGoogleParametre::operator=(const CGoogleParametre& cl) {
    if (&cl == this) return *this;
    m_sFormat = cl.m_sFormat;
    m_sLangue = cl.m_sLangue;
    m_bCadre = cl.m_bCadre;
    m_bMobile = cl.m_bMobile;
    m_nEchelle = cl.m_nEchelle;
    *m_pclChemin = *cl.m_pclChemin;
    m_pclMarqueurs->Copie(*cl.m_pclMarqueurs);
    *m_pclZone = *cl.m_pclZone;
    return *this;
}

void CGoogleParametre::RAZObjet(CCtxInfo* pclCtx, CXError* pclErreur) {
    m_sFormat.clear();
    m_sLangue.clear();
    m_bCadre = 0;
    m_bMobile = 0;
    m_nEchelle = 1;
    m_pclChemin->RAZObjet(pclCtx, pclErreur);
    m_pclZone->RAZObjet(pclCtx, pclErreur);
    m_pclMarqueurs->RAZ();
    m_sTexte.clear();
}

bool CGoogleParametre::_bCheckFormat(const wchar_t* psz, CXError* pclErreur) {
    if (psz)
        for (const wchar_t* pszFormat : kFORMATS)
            if (std::wcscmp(psz, pszFormat) == 0) return true;
    if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo60, kERR_FORMAT);
    return false;
}

void CGoogleParametre::SetFormat(const wchar_t* psz, CXError* pclErreur) {
    if (_bCheckFormat(psz, pclErreur)) m_sFormat = psz;
}

const wchar_t* CGoogleParametre::pszTexte() {
    m_sTexte.clear();
    if (!m_sFormat.empty()) m_sTexte += L"format=" + m_sFormat + L"&";
    if (!m_sLangue.empty()) m_sTexte += L"language=" + m_sLangue + L"&";
    if (m_bMobile) m_sTexte += L"mobile=true&";
    if (m_nEchelle > 1) m_sTexte += L"scale=" + std::to_wstring(m_nEchelle) + L"&";
    if (m_pclChemin->nGetNbPoints() > 0) m_sTexte += std::wstring(L"path=") + m_pclChemin->pszTexte() + L"&";
    if (m_pclMarqueurs->nGetNbMarqueurs() > 0) m_sTexte += m_pclMarqueurs->pszTexte();
    if (!m_sTexte.empty() && m_sTexte.back() == L'&') m_sTexte.pop_back();
    return m_sTexte.c_str();
}

bool CGoogleParametre::bGetZoneVisible(double dLatitude, double dLongitude, std::wstring& sTexte) const {
    const double dDemiLat = m_pclZone->m_dLatitude, dDemiLong = m_pclZone->m_dLongitude;
    if (!m_pclZone->m_nDefini || !(dDemiLat > 0) || !(dDemiLong > 0)) return false;
    wchar_t sz[2048];  // four reals of any size in %lf
    std::swprintf(sz, sizeof sz / sizeof *sz, L"%lf,%lf|%lf,%lf", dLatitude - dDemiLat, dLongitude - dDemiLong,
                  dLatitude + dDemiLat, dLongitude + dDemiLong);
    sTexte = sz;
    return true;
}
