#include "xml/client/HashEnteteSoap.h"

#include <cstring>

#include "base/values/Any.h"
#include "xml/document/XMLNoeudMosa.h"
#include "xml/entite/ObjetEntiteXSD.h"
#include "xml/typesxsd/ValideurContrainteXSD.h"

namespace {
// The header's element name: its declaration's, else its node's.
std::string sNomEntete(CEntiteXSD* pcl) {
    std::string s;
    if (CXMLNoeudMosa* pclNoeud = pcl->pclGetNoeudXMLAssocie()) {
        if (const char* psz = CValideurContrainteXSD::s_pszGetNomNoeud(pclNoeud->piGetParticule(), 1)) s = psz;
        pclNoeud->vRelease();
    }
    if (s.empty() && pcl->pszGetNom()) s = pcl->pszGetNom();
    return s;
}
}  // namespace

CEnteteSoap::CEnteteSoap(CEntiteXSD* pclVariable, int eGenre) { SetEntite(pclVariable, eGenre); }

CEnteteSoap::~CEnteteSoap() {
    if (m_pclVariable) m_pclVariable->vRelease();
}

void CEnteteSoap::SetEntite(CEntiteXSD* pclVariable, int eGenre) {
    m_eGenre = eGenre;
    if (pclVariable == m_pclVariable) return;
    if (pclVariable) pclVariable->vAddRef();
    if (m_pclVariable) m_pclVariable->vRelease();
    m_pclVariable = pclVariable;
    if (pclVariable) m_sNom = sNomEntete(pclVariable);
}

CEntiteXSD* CEnteteSoap::pclGetEntite() const {
    if (m_pclVariable) m_pclVariable->vAddRef();
    return m_pclVariable;
}

CEnteteSoap* CHashEnteteSoap::_pclTrouve(const char* pszNom) const {
    if (!pszNom) pszNom = "";
    for (CEnteteSoap* p : m_tabEntrees)
        if (std::strcmp(p->pszGetNomEntete(), pszNom) == 0) return p;
    return nullptr;
}

bool CHashEnteteSoap::bAjouteEntete(CEntiteXSD* pclVariable, int eGenre) {
    if (!pclVariable) return true;
    if (CEnteteSoap* p = _pclTrouve(sNomEntete(pclVariable).c_str())) {
        p->SetEntite(pclVariable, eGenre);
        return true;
    }
    m_tabEntrees.push_back(new CEnteteSoap(pclVariable, eGenre));
    return true;
}

bool CHashEnteteSoap::bGetEntite(const char* pszNom, CAny* pclValeur) const {
    CEnteteSoap* p = _pclTrouve(pszNom);
    if (!p) return false;
    if (!pclValeur) return true;
    CEntiteXSD* pcl = p->pclGetEntite();
    pclValeur->__SetType(ANYTYPE_KLMOSA);
    pclValeur->SetValue(pcl ? static_cast<const void*>(pcl->pGetIObjetBase()) : nullptr);
    if (pcl) pcl->vRelease();
    return true;
}

void CHashEnteteSoap::GetListeEnteteSoap(std::vector<CEntiteXSD*>* ptab, int eGenre) const {
    if (!ptab) return;
    for (CEnteteSoap* p : m_tabEntrees)
        if (p->eGetGenre() == eGenre)
            if (CEntiteXSD* pcl = p->pclGetEntite()) ptab->push_back(pcl);
}

void CHashEnteteSoap::VideHashEnteteSoap() {
    std::vector<CEnteteSoap*> tab;
    tab.swap(m_tabEntrees);
    for (CEnteteSoap* p : tab) p->Release();
}
