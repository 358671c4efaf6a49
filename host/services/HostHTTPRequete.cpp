/*
 * Makes request objects that copy what they are given into a record of their own. vRemplit
 * overwrites most of that record, vCopie takes over another object's, and the last vRelease
 * deletes the object. A process-wide count follows construction and destruction.
 */
#include "host/services/HostHTTPRequete.h"

#include "base/abi/IEntetesHTTP.h"
#include "base/strings/kldstr.h"
#include "base/values/ParametresHTTPRequete.h"
#include "host/services/HostBoutique.h"

namespace kvhost {
namespace {
std::atomic<int> gnRequetesVivantes{0};
}  // namespace

CHostHTTPRequete::CHostHTTPRequete() { ++gnRequetesVivantes; }
CHostHTTPRequete::~CHostHTTPRequete() { --gnRequetesVivantes; }

int CHostHTTPRequete::vRelease() {
    // The result is kept in a local because members cannot be read after the deletion.
    const int n = --m_nRef;
    if (n == 0) delete this;
    return n;
}

ITypeDescription* CHostHTTPRequete::vpiGetTypeReel() {
    return reinterpret_cast<ITypeDescription*>(TypeHTTPRequete());
}

void CHostHTTPRequete::vCopie(CCtxInfo*, CXError*, IObjetComposante* piSource) {
    // A null or foreign source leaves the record unchanged; otherwise the fill count is copied
    // too.
    if (CHostHTTPRequete* p = s_pDepuis(piSource)) m_st = p->m_st;
}

void CHostHTTPRequete::vRemplit(const CParametresHTTPRequete& r) {
    ++m_st.nRemplissages;
    m_st.sAdresse = r.m_sAdresse;
    m_st.sCorps.assign(reinterpret_cast<const char*>(r.m_clCorps.pGetData()),
                       static_cast<size_t>(r.m_clCorps.nGetSize()));
    m_st.sTypeContenu = r.m_sTypeContenu;
    m_st.sUtilisateur = r.m_sUtilisateur;
    m_st.sMotDePasse = r.m_sMotDePasse;
    m_st.nMethode = r.m_nMethode;
    m_st.nAuthentification = r.m_nAuthentification;
    m_st.sMotDePasseCertificat = r.m_sMotDePasseCertificat;
    // Without this, a second fill would append to the earlier headers.
    m_st.tabEntetes.clear();
    if (IEntetesHTTP* pi = r.piGetEntetes()) {
        unsigned n = 0;
        CXYString<wchar_t> sNom, sValeur;
        while (pi->vbParcoursEntetes(&n, &sValeur, &sNom)) m_st.tabEntetes.emplace_back(sNom.pszGet(), sValeur.pszGet());
    }
}

CHostHTTPRequete* CHostHTTPRequete::s_pDepuis(void* pi) {
    // The pointer must be an IObjetComposante address: the IHTTPRequete base lies elsewhere in the
    // object.
    return pi ? dynamic_cast<CHostHTTPRequete*>(static_cast<IObjetComposante*>(pi)) : nullptr;
}

int CHostHTTPRequete::s_nVivants() { return gnRequetesVivantes; }

IObjetComposante* piCreeHTTPRequete() { return new CHostHTTPRequete; }

}  // namespace kvhost
