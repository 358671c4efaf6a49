#include "gui/application/TabLibelleFaa.h"

#include <algorithm>

const STAliasIdFaa gTabAliasIdFaa[kNB_ALIAS_ID_FAA] = {
    {31901, 32063}, {31917, 31901}, {31916, 31902}, {31974, 31929}, {32201, 31929},
};

namespace {
// The copy entry shown under the caption "copy" (resource 4101) takes the
// caption of the cell copy (32063) first.
constexpr int kFAA_COPIER = 31901;
constexpr int kFAA_COPIERCELLULE = 32063;
constexpr unsigned kRES_COPIER = 4101;
}  // namespace

CFaaEtLib* CTabLibelleFaa::_pclRechParID(int nIdFaa) const {
    for (const auto& p : m_tabLibelle)
        if (p->m_nIdFaa == nIdFaa) return p.get();
    return nullptr;
}

void CTabLibelleFaa::AjouteLibellePerso(int nIdFaa, const wchar_t* pszLibelle) {
    if (CFaaEtLib* pcl = _pclRechParID(nIdFaa)) {
        pcl->m_sLibelle = pszLibelle;
        return;
    }
    auto p = std::make_unique<CFaaEtLib>();
    p->m_nIdFaa = nIdFaa;
    p->m_sLibelle = pszLibelle;
    m_tabLibelle.push_back(std::move(p));
}

bool CTabLibelleFaa::SupprimeLibellePerso(int nIdFaa) {
    const auto it = std::find_if(m_tabLibelle.begin(), m_tabLibelle.end(),
                                 [nIdFaa](const auto& p) { return p->m_nIdFaa == nIdFaa; });
    if (it == m_tabLibelle.end()) return false;
    m_tabLibelle.erase(it);
    return true;
}

bool CTabLibelleFaa::_bLibellePersoExiste(int nIdFaa, CTString* psLibelle) const {
    const CFaaEtLib* pcl = _pclRechParID(nIdFaa);
    if (!pcl) return false;
    if (psLibelle) *psLibelle = pcl->m_sLibelle;
    return true;
}

bool CTabLibelleFaa::_bLibelleAlias(int nIdFaa, CTString* psLibelle) const {
    for (const STAliasIdFaa& st : gTabAliasIdFaa)
        if (st.nIdFaa == nIdFaa) return _bLibellePersoExiste(st.nIdSource, psLibelle);
    return false;
}

bool CTabLibelleFaa::bLibellePersoExiste(int nIdFaa, unsigned nIdRessource, CTString* psLibelle) const {
    if (nIdFaa == kFAA_COPIER && nIdRessource == kRES_COPIER && _bLibellePersoExiste(kFAA_COPIERCELLULE, psLibelle))
        return true;
    return _bLibellePersoExiste(nIdFaa, psLibelle) || _bLibelleAlias(nIdFaa, psLibelle);
}
