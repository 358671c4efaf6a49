// The virtual machine's attribute list of a declaration (IListeAttribut),
// as the driver hands it to a constructor in the call context: attributes
// set by number with a kind and a value. A text attribute (kind 3) gives its
// value; the values of other kinds are kept but no module reads them.
#pragma once
#include <map>
#include <string>

#include "base/abi/IListeAttribut.h"

namespace kvhost {

class CHostListeAttribut final : public IListeAttribut {
public:
    CHostListeAttribut() = default;
    ~CHostListeAttribut() = default;

    bool vbExisteAttribut(int nNumero) const override;
    int veGetGenreAttribut(int nNumero) const override;
    const wchar_t* vpszGetAttributTexte(int nNumero) const override;

    // Sets attribute nNumero (replacing it): a text, or any kind and value.
    void SetTexte(int nNumero, std::wstring sValeur) { SetAttribut(nNumero, eGENRE_TEXTE, std::move(sValeur)); }
    void SetAttribut(int nNumero, int nGenre, std::wstring sValeur);
    void Supprime(int nNumero) { m_mapAttributs.erase(nNumero); }

private:
    struct CAttribut {
        int nGenre = 0;
        std::wstring sValeur;
    };
    std::map<int, CAttribut> m_mapAttributs;
};

}  // namespace kvhost
