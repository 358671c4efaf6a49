// The virtual machine stand-in's trace (IVM slot 407): the events modules
// send it, kept in order for the tests to read.
#include <mutex>

#include "host/services/HostVM.h"

namespace kvhost {

namespace {
std::wstring sTexteTrace(const wchar_t* psz) { return psz ? std::wstring(psz) : std::wstring(); }
}  // namespace

void CHostVM::CTraceHote::EnvoieEvenement(const wchar_t* pszObjet, int nEvenement, const wchar_t* pszNom,
                                          const wchar_t* pszDetail) {
    std::lock_guard<std::mutex> verrou(m_mutex);
    m_tab.push_back(SEvenementTrace{sTexteTrace(pszObjet), nEvenement, sTexteTrace(pszNom), sTexteTrace(pszDetail)});
}

void CHostVM::SetTraceActive(bool b) { m_bTraceActive = b; }

ITraceVM* CHostVM::piGetTrace() {
    _Journal(407, "piGetTrace");
    return m_bTraceActive ? &m_clTrace : nullptr;
}

std::vector<CHostVM::SEvenementTrace> CHostVM::EvenementsTrace() const {
    std::lock_guard<std::mutex> verrou(m_clTrace.m_mutex);
    return m_clTrace.m_tab;
}

void CHostVM::EffaceTrace() {
    std::lock_guard<std::mutex> verrou(m_clTrace.m_mutex);
    m_clTrace.m_tab.clear();
}

}  // namespace kvhost
