// wsRequête: the HTTP side of one web-service call, given as the first
// parameter of the call. It brings its HTTP headers, a time-out and a client
// certificate with its password, and receives the SOAP message generated for
// the call (SourceXML). The header dictionary reads and writes the headers
// by name, letter case ignored.
#pragma once
#include <string>
#include <vector>

#include "base/objects/ObjetComposante.h"
#include "base/strings/KLBIN.h"
#include "base/values/Any.h"
#include "xml/client/EntetesHTTP.h"

class CCheminXPathASigner;
class CCtxInfo;
class CEntiteXSD;
class CXMLNoeudMosa;
class CXMLSignatureMosa;
class CXError;
class ITypeDescription;
struct CReglagesRequeteWS;

class CRequeteWS final : public CObjetComposante, public IObjetDictionnaire {
public:
    static ITypeDescription* ms_piType;
    // Result codes of the header dictionary.
    static constexpr int kDICO_OK = ::kDICO_OK;
    static constexpr int kDICO_ABSENT = ::kDICO_ABSENT;

    static CRequeteWS* s_pclCreeObjet() { return new CRequeteWS(); }
    // The request behind an object value (type 111, not null), or null.
    static CRequeteWS* s_pclDepuisValeur(const CAny& clValeur);

    void* vpGetObjetC() override { return this; }
    ITypeDescription* vpiGetTypeReel() override { return ms_piType; }
    void vCopie(CCtxInfo*, CXError*, IObjetComposante* piSource) override;
    size_t __vnGetTailleTotale() override { return sizeof *this + static_cast<size_t>(m_clSourceXML.nGetSize()); }
    IObjetBase* vpiGetObjetBase() override {
        vAddRef();
        return pGetIObjetBase();
    }

    int vAddRef() override { return CObjetComposante::vAddRef(); }
    int vRelease() override { return CObjetComposante::vRelease(); }

    // ---- IObjetDictionnaire (EnteteHTTP): keys and values as text ----
    int veExisteElementDictionnaire(const CAny& clCle, bool& bExiste, CCtxInfo*, CXError*) override;
    int veGetValeurElementDictionnaire(const CAny& clCle, CAny* pclValeur, CCtxInfo*, CXError*) override;
    int veSetValeurElementDictionnaire(const CAny& clCle, const CAny& clValeur, CCtxInfo*, CXError*) override;
    int veAjouteElementDictionnaire(const CAny& clCle, const CAny& clValeur, CCtxInfo* pclCtx,
                                    CXError* pclErreur) override {
        return veSetValeurElementDictionnaire(clCle, clValeur, pclCtx, pclErreur);
    }
    int veSupprimeElementDictionnaire(const CAny& clCle, CCtxInfo*, CXError*) override;
    int veSupprimeToutDictionnaire(CCtxInfo*, CXError*) override {
        SupprimeTout();
        return kDICO_OK;
    }
    IObjetEnumerateur* vpiGetEnumerateurDictionnaire(CCtxInfo*, CXError*) override {
        return new CEnumerateurEnteteHTTP(m_pclEntetes);
    }
    // The dictionary view handed to the language, with a reference.
    IObjetDictionnaire* piGetDictionnaireEntetes() {
        vAddRef();
        return this;
    }

    // ---- The language type ----
    void RAZObjet();
    void CopieObjet(const CRequeteWS* pclSource);
    const CKLBIN& clGetSourceXML() const { return m_clSourceXML; }
    int nGetTimeOut() const { return m_nTimeOut; }
    // -1 or a positive value; else error 40132 and the value stays.
    bool bSetTimeOut(int nTimeOut, CXError* pclErreur);
    const CAny& clGetCertificat() const { return m_clCertificat; }
    void SetCertificat(const CAny& cl) { m_clCertificat = cl; }
    const std::string& sGetMotDePasseCertificat() const { return m_sMotDePasseCertificat; }
    void SetMotDePasseCertificat(const std::string& s) { m_sMotDePasseCertificat = s; }

    // ---- The header dictionary ----
    bool bEntetePresente(const wchar_t* pszNom) { return m_pclEntetes->vbEntetePresente(pszNom); }
    // kDICO_ABSENT without a header of that name.
    int nGetEntete(const wchar_t* pszNom, std::wstring* psValeur) const;
    // An empty name does nothing.
    void SetEntete(const wchar_t* pszNom, const wchar_t* pszValeur);
    void SupprimeEntete(const wchar_t* pszNom);
    void SupprimeTout() { m_pclEntetes->vSupprimeTout(); }
    CEntetesHTTP& rclGetEntetes() { return *m_pclEntetes; }

    // ---- Signatures of the request ----
    // SOAPAjouteSignatureXML: a new occurrence of the SOAP header element
    // (an XML-Signature "Signature" element) is to be replaced by the
    // signature in the generated message. Its index + 1; -1 with 40094 (no
    // element, no node), the signature's check error, 40125 (not a signature
    // element) or 40124 (no XPath).
    int SOAPAjouteSignatureXML(CEntiteXSD* pclElement, CXMLSignatureMosa* pclSignature, CXError* pclErreur);
    // SOAPAjouteAssertionSAML: a new occurrence of the header element (a
    // SAML 2.0 "Assertion") with ID (the first reference's URI without "#"),
    // IssueInstant (now, when the element has one) and Version "2.0"; its
    // Signature child is to be replaced by the signature. Its index + 1;
    // 0 with 40094 without a Signature child; -1 on the other failures
    // (40094, the check's error, 40126, 40124).
    int SOAPAjouteAssertionSAML(CEntiteXSD* pclElement, CXMLSignatureMosa* pclSignature, CXError* pclErreur);
    // The same with the assertion given as XML: the new occurrence takes a
    // copy of it. 40127 when the buffer is not a SAML 2.0 assertion.
    int SOAPAjouteAssertionSAML(CEntiteXSD* pclElement, const CKLBIN& clXML, CXError* pclErreur);
    const std::vector<CCheminXPathASigner*>& tabASigner() const { return m_tabASigner; }

    // ---- For a call ----
    // Hands the call its headers, certificate and SourceXML (emptied now,
    // written once the message is generated); the time-out separately.
    void PrepareAppel(CReglagesRequeteWS& st);

private:
    CRequeteWS() : CObjetComposante(1), m_pclEntetes(new CEntetesHTTP()) {}
    ~CRequeteWS() override;
    void _VideASigner();
    // The element's new occurrence (its node with a reference), after the
    // element test; -1 (error set) when there is none.
    int _nNouvelleOccurrence(CEntiteXSD* pclElement, bool bAssertion, CXMLNoeudMosa** ppclNoeud, CXError* pclErreur);
    // The node's XPath without its leading "/", appended with the signature.
    int _nAjouteASigner(CXMLNoeudMosa* pclNoeud, CXMLSignatureMosa* pclSignature, CXError* pclErreur);

    CEntetesHTTP* m_pclEntetes;
    CKLBIN m_clSourceXML;
    int m_nTimeOut = -1;
    CAny m_clCertificat;
    std::string m_sMotDePasseCertificat;
    // The elements to sign (owned), in the order they were added.
    std::vector<CCheminXPathASigner*> m_tabASigner;
};
