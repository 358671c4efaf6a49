/*
 * Keeps attributes in a map from number to kind and text; looking up an unknown number gives
 * false, -1 or null and adds no entry.
 */
#include "host/services/HostListeAttribut.h"

namespace kvhost {

bool CHostListeAttribut::vbExisteAttribut(int nNumero) const { return m_mapAttributs.count(nNumero) != 0; }

int CHostListeAttribut::veGetGenreAttribut(int nNumero) const {
    auto it = m_mapAttributs.find(nNumero);
    return it == m_mapAttributs.end() ? -1 : it->second.nGenre;
}

const wchar_t* CHostListeAttribut::vpszGetAttributTexte(int nNumero) const {
    auto it = m_mapAttributs.find(nNumero);
    if (it == m_mapAttributs.end() || it->second.nGenre != eGENRE_TEXTE) return nullptr;
    // Points into the map's entry, so it lasts only until that attribute is set again or erased.
    return it->second.sValeur.c_str();
}

void CHostListeAttribut::SetAttribut(int nNumero, int nGenre, std::wstring sValeur) {
    m_mapAttributs[nNumero] = CAttribut{nGenre, std::move(sValeur)};
}

}  // namespace kvhost
