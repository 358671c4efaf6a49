#include "connectors/google/GoogleMarqueur.h"

#include <cwchar>
#include <cwctype>

#include "base/errors/XError.h"
#include "connectors/entry/ModuleGGL.h"

namespace {

constexpr unsigned kERR_COULEUR = 600015;
constexpr unsigned kERR_TAILLE = 600016;

struct STCouleur {
    int nCouleur;
    const wchar_t* pszNom;
};
// The colours the service names, as the language's 0x00BBGGRR values.
constexpr STCouleur kCOULEURS[] = {
    {0, L"black"},        {255, L"red"},       {65280, L"green"},     {65535, L"yellow"}, {4243711, L"orange"},
    {12632256, L"gray"}, {16711680, L"blue"}, {16728256, L"purple"}, {16777215, L"white"},
};
constexpr const wchar_t* kTAILLES[] = {L"tiny", L"small", L"mid", L""};

}  // namespace

const wchar_t* CGoogleMarqueur::s_pszNomCouleur(int nCouleur) {
    for (const STCouleur& st : kCOULEURS)
        if (st.nCouleur == nCouleur) return st.pszNom;
    return nullptr;
}

CGoogleMarqueur& CGoogleMarqueur::operator=(const CGoogleMarqueur& cl) {
    if (&cl == this) return *this;
    m_dLatitude = cl.m_dLatitude;
    m_dLongitude = cl.m_dLongitude;
    m_sTaille = cl.m_sTaille;
    m_nCouleur = cl.m_nCouleur;
    m_sNomCouleur = cl.m_sNomCouleur;
    m_cLettre = cl.m_cLettre;
    return *this;
}

void CGoogleMarqueur::RAZObjet(CCtxInfo*, CXError*) {
    m_dLatitude = 0;
    m_dLongitude = 0;
    m_sTaille.clear();
    m_nCouleur = kCOULEUR_DEFAUT;
    m_cLettre = 0;
    m_sNomCouleur.clear();
    m_sStyle.clear();
    m_sCoordonnees.clear();
}

void CGoogleMarqueur::SetCouleur(CCtxInfo*, CXError* pclErreur, int nCouleur) {
    const wchar_t* pszNom = s_pszNomCouleur(nCouleur);
    if (!pszNom) {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo60, kERR_COULEUR);
        return;
    }
    m_nCouleur = nCouleur;
    m_sNomCouleur = pszNom;
}

bool CGoogleMarqueur::__bCheckTaille(const wchar_t* psz, CXError* pclErreur) {
    if (!psz) psz = L"";
    for (const wchar_t* pszTaille : kTAILLES)
        if (std::wcscmp(psz, pszTaille) == 0) return true;
    if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo60, kERR_TAILLE);
    return false;
}

void CGoogleMarqueur::SetTaille(const wchar_t* psz, CXError* pclErreur) {
    if (__bCheckTaille(psz, pclErreur)) m_sTaille = psz ? psz : L"";
}

const wchar_t* CGoogleMarqueur::pszGetStyle() {
    m_sStyle = L"size:" + m_sTaille + L"|color:" + m_sNomCouleur;
    const unsigned char c = static_cast<unsigned char>(m_cLettre);
    const bool bAlnum = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (c != 0 && bAlnum && (m_sTaille.empty() || m_sTaille == L"mid")) {
        m_sStyle += L"|label:";
        m_sStyle += static_cast<wchar_t>(std::towupper(c));
    }
    return m_sStyle.c_str();
}

const wchar_t* CGoogleMarqueur::pszGetCoordonnees() {
    wchar_t sz[1024];  // two reals of any size in %f
    std::swprintf(sz, sizeof sz / sizeof *sz, L"%lf,%lf", m_dLatitude, m_dLongitude);
    m_sCoordonnees = sz;
    return m_sCoordonnees.c_str();
}
