/*
 * Supplies the telemetry connection parameters from environment variables, read again at each
 * request. A text getter fills its member and returns a pointer into it, so the text holds until
 * that getter is called again or the object dies. The user name and password are overwritten
 * before their members are refilled or destroyed.
 */
#include "gui/application/MokResult.h"

#include <cstdlib>
#include <cwchar>

#include "base/dates/DateTimeBase.h"

namespace {

// The setting's text into s (empty when the setting is absent).
void LitReglage(const char* pszNom, CTString& s) {
    const char* psz = std::getenv(pszNom);
    // A variable set to an empty text counts as absent; for the host, that means the default is
    // used.
    if (psz && *psz)
        s.SetANSIEx(psz, -1, 65001);
    else
        s.Vide();
}

// Overwrites a text that held a secret before it is let go.
void Efface(CTString& s) {
    const long n = s.nTaille();
    // Writing through volatile keeps the compiler from dropping these stores as useless just
    // before the text is emptied.
    volatile wchar_t* p = const_cast<wchar_t*>(s.pszGet());
    for (long i = 0; i < n; ++i) p[i] = L'\0';
    s.Vide();
}

}  // namespace

CMokResult::~CMokResult() {
    Efface(m_sUtilisateur);
    Efface(m_sMotDePasse);
}

const wchar_t* CMokResult::vpszGetUrlCompleteServeur() {
    CTString sHote;
    LitReglage(kszREGLAGE_HOTE, sHote);
    m_sUrl.Set(L"http://", sHote.nTaille() > 0 ? sHote.pszGet() : kszHOTE_DEFAUT, kszCHEMIN_SERVICE);
    return m_sUrl.pszGet();
}

const wchar_t* CMokResult::vpszGetUser() {
    Efface(m_sUtilisateur);
    LitReglage(kszREGLAGE_UTILISATEUR, m_sUtilisateur);
    return m_sUtilisateur.pszGet();
}

const wchar_t* CMokResult::vpszGetPassword() {
    Efface(m_sMotDePasse);
    LitReglage(kszREGLAGE_MOT_DE_PASSE, m_sMotDePasse);
    return m_sMotDePasse.pszGet();
}

const wchar_t* CMokResult::vpszGetIDConfiguration() {
    LitReglage(kszREGLAGE_ID_CONFIGURATION, m_sIDConfiguration);
    return m_sIDConfiguration.pszGet();
}

void CMokResult::vGetPeriode(CDateTimeBase* pclPremier, CDateTimeBase* pclDernier, CTString* psUnite) {
    if (pclPremier) pclPremier->Set(2015, 10, 1, 0, 0, 0, 0);
    if (pclDernier) pclDernier->InitDateCourante();
    if (psUnite) psUnite->Set(L"M");
}
