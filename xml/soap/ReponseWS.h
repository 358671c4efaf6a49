// wsRéponse: the result of a web-service call, holding the parts of the
// operation's output as schema-typed variables (xsdEntité) in the order the
// answer gave them, the SOAP answer's bytes and its HTTP headers.
#pragma once
#include <string>
#include <vector>

#include "base/abi/IObjetDictionnaire.h"
#include "base/objects/ObjetComposante.h"
#include "base/strings/KLBIN.h"

class CCtxInfo;
class CEntiteXSD;
class CXError;
class IEntetesHTTP;
class ITypeDescription;

// One part: its value (one reference, may be null) and its name.
class CPartieReponseWS {
public:
    // Takes a reference on the value; the name is converted from UTF-8.
    CPartieReponseWS(CEntiteXSD* pclValeur, const char* pszNom);
    CPartieReponseWS(CEntiteXSD* pclValeur, std::wstring sNom);
    ~CPartieReponseWS();
    CPartieReponseWS(const CPartieReponseWS&) = delete;
    CPartieReponseWS& operator=(const CPartieReponseWS&) = delete;
    CEntiteXSD* m_pclValeur;
    std::wstring m_sNom;
};

// The language reads the parts by name through the object's read-only
// dictionary (PartieReponse): names compared with letter case, the first
// part of a name wins; the enumerator walks the parts' values in order.
class CReponseWS final : public CObjetComposante, public IObjetDictionnaire {
public:
    static ITypeDescription* ms_piType;
    static CReponseWS* s_pclCreeObjet() { return new CReponseWS(); }

    // Appends a part (a reference is taken on the value).
    void AjoutePartie(CEntiteXSD* pclValeur, const char* pszNom);
    // Removes every part (each releases its value).
    void VideParties();
    int nGetNbPartie() const { return static_cast<int>(m_tabParties.size()); }
    const std::wstring& sGetNomPartie(int nIndice) const { return m_tabParties[static_cast<size_t>(nIndice)]->m_sNom; }
    // The value of the first part of that name (letter case counts), with
    // a reference; error 40056 with the name when no part has it.
    CEntiteXSD* pclGetPartieReponse(const wchar_t* pszNom, CXError* pclErreur) const;
    // The value of the part at the index, with a reference, or null.
    CEntiteXSD* pclGetPartieReponse(int nIndice) const;
    // Valeur: the first part's value with a reference; error 40114 without
    // parts.
    CEntiteXSD* GetObjetValeur(CXError* pclErreur) const;

    const CKLBIN& clGetSourceXML() const { return m_clSourceXML; }
    void SetSourceXML(const CKLBIN& cl) { m_clSourceXML = cl; }

    // The answer's HTTP headers (one reference held; null before a call
    // has given some). The client fills the set it hands over from the
    // answer's header block.
    IEntetesHTTP* piGetEntetesHTTP() const { return m_piEntetesHTTP; }
    void SetEntetesHTTP(IEntetesHTTP* pi);

    // Reset: no parts, no bytes, no headers. Copy: the other's parts
    // (values shared), bytes and headers (the read-only set shared); itself
    // or null: nothing.
    void RAZObjet();
    void CopieObjet(const CReponseWS* pclSource);

    // The walk over the parts (the part enumerator's steps): 0 while on a
    // part, 1 at the end; the current value with a reference, or null out of
    // range.
    int nPremier(int& nIndice) const;
    int nSuivant(int& nIndice) const;

    int vAddRef() override { return CObjetComposante::vAddRef(); }
    int vRelease() override { return CObjetComposante::vRelease(); }

    // ---- IObjetDictionnaire (PartieReponse) ----
    int veExisteElementDictionnaire(const CAny& clCle, bool& bExiste, CCtxInfo*, CXError*) override;
    // The part's value (an xsdEntité object, type 111); 40056 with the name
    // and KV_E_ABSENT when no part has it.
    int veGetValeurElementDictionnaire(const CAny& clCle, CAny* pclValeur, CCtxInfo*, CXError* pclErreur) override;
    IObjetEnumerateur* vpiGetEnumerateurDictionnaire(CCtxInfo*, CXError*) override;
    // The dictionary view handed to the language, with a reference.
    IObjetDictionnaire* piGetDictionnaireParties() {
        vAddRef();
        return this;
    }

    void* vpGetObjetC() override { return this; }
    ITypeDescription* vpiGetTypeReel() override { return ms_piType; }
    void vCopie(CCtxInfo*, CXError*, IObjetComposante* piSource) override;
    size_t __vnGetTailleTotale() override { return sizeof *this + static_cast<size_t>(m_clSourceXML.nGetSize()); }
    IObjetBase* vpiGetObjetBase() override {
        vAddRef();
        return pGetIObjetBase();
    }

private:
    CReponseWS() : CObjetComposante(1) {}
    ~CReponseWS() override;
    std::vector<CPartieReponseWS*> m_tabParties;
    CKLBIN m_clSourceXML;
    IEntetesHTTP* m_piEntetesHTTP = nullptr;
};
