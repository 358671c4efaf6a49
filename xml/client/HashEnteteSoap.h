// The SOAP headers of a web-service client, by element name (compared
// exactly): the headers to send with its calls (kind 1) and the headers that
// came back in its answers (kind 0). Each entry holds its schema-typed
// variable with one language reference; a header of a known name replaces
// the entry's variable and kind.
#pragma once
#include <string>
#include <vector>

#include "base/objects/AddRefRelease.h"

class CAny;
class CEntiteXSD;

class CEnteteSoap final : public CAddRefRelease {
public:
    CEnteteSoap(CEntiteXSD* pclVariable, int eGenre);
    // Keeps the kind; a different variable replaces the held one (which is
    // released) and gives the entry its name.
    void SetEntite(CEntiteXSD* pclVariable, int eGenre);
    // The variable with a reference for the caller, or null.
    CEntiteXSD* pclGetEntite() const;
    const char* pszGetNomEntete() const { return m_sNom.c_str(); }
    int eGetGenre() const { return m_eGenre; }

private:
    ~CEnteteSoap() override;
    CEntiteXSD* m_pclVariable = nullptr;
    int m_eGenre = 0;
    std::string m_sNom;
};

class CHashEnteteSoap {
public:
    enum : int { eRECU = 0, eA_ENVOYER = 1 };
    CHashEnteteSoap() = default;
    ~CHashEnteteSoap() { VideHashEnteteSoap(); }
    CHashEnteteSoap(const CHashEnteteSoap&) = delete;
    CHashEnteteSoap& operator=(const CHashEnteteSoap&) = delete;

    // The variable must not be null. Always true.
    bool bAjouteEntete(CEntiteXSD* pclVariable, int eGenre);
    // The header of that name as an object value (type 111); false and the
    // value untouched when there is none.
    bool bGetEntite(const char* pszNom, CAny* pclValeur) const;
    // Appends the variables of that kind, each with a language reference.
    void GetListeEnteteSoap(std::vector<CEntiteXSD*>* ptab, int eGenre) const;
    void VideHashEnteteSoap();
    size_t nGetNbEntetes() const { return m_tabEntrees.size(); }

private:
    CEnteteSoap* _pclTrouve(const char* pszNom) const;
    // In the order the names were first added.
    std::vector<CEnteteSoap*> m_tabEntrees;
};
