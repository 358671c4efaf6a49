#include "connectors/google/GooglePoint.h"

#include <cwchar>

CGooglePoint& CGooglePoint::operator=(const CGooglePoint& cl) {
    if (&cl == this) return *this;
    m_dLatitude = cl.m_dLatitude;
    m_dLongitude = cl.m_dLongitude;
    m_nDefini = cl.m_nDefini;
    return *this;
}

void CGooglePoint::RAZObjet(CCtxInfo*, CXError*) {
    m_dLatitude = 0;
    m_dLongitude = 0;
    m_nDefini = 0;
    m_sTexte.clear();
}

const wchar_t* CGooglePoint::pszTexte() {
    wchar_t sz[1024];  // two reals of any size in %f
    std::swprintf(sz, sizeof sz / sizeof *sz, L"%f,%f", m_dLatitude, m_dLongitude);
    m_sTexte = sz;
    return m_sTexte.c_str();
}
