// The objects a WSDL 1.1 description is read into: services and ports,
// bindings with their operation envelopes, port types with their operations,
// messages and their parts. The WSDL document creates them while it reads and
// then resolves the references between them by name and namespace; five of
// them are also the public views of base/abi/IDocumentWSDL.h. Every object is
// counted (1 at creation); arrays hold one reference per element.
#pragma once
#include <string>
#include <vector>

#include "base/abi/IDocumentWSDL.h"
#include "base/objects/AddRefRelease.h"

class CXError;
class IParticuleXSD;
class CDocumentWSDL;

// An array that holds one reference per element (ReleaseRef at removal and
// at destruction).
template <class T>
class CTabRefWSDL {
public:
    CTabRefWSDL() = default;
    CTabRefWSDL(const CTabRefWSDL&) = delete;
    CTabRefWSDL& operator=(const CTabRefWSDL&) = delete;
    ~CTabRefWSDL() { Vide(); }
    // Takes the caller's reference.
    void Ajoute(T* p) { m_tab.push_back(p); }
    void Supprime(size_t i) {
        T* p = m_tab[i];
        m_tab.erase(m_tab.begin() + static_cast<std::ptrdiff_t>(i));
        p->ReleaseRef();
    }
    void Vide() {
        std::vector<T*> tab;
        tab.swap(m_tab);
        for (T* p : tab) p->ReleaseRef();
    }
    size_t size() const { return m_tab.size(); }
    bool empty() const { return m_tab.empty(); }
    T* operator[](size_t i) const { return m_tab[i]; }
    const std::vector<T*>& tab() const { return m_tab; }
    auto begin() const { return m_tab.begin(); }
    auto end() const { return m_tab.end(); }

private:
    std::vector<T*> m_tab;
};

// An enumerator that owns one reference per element; vRelease drops them
// and deletes the enumerator.
template <class I, class T>
class CITTableauRelease final : public ITTableau<I*> {
public:
    int vnGetVersionITTableau() const override { return 1; }
    void vRelease() override { delete this; }
    int vnGetNbElement() const override { return static_cast<int>(m_tab.size()); }
    I* vGetElement(int i) const override { return m_tab[static_cast<size_t>(i)]; }
    // Adds a reference.
    void Ajoute(T* p) {
        p->AddRef();
        m_tab.Ajoute(p);
    }
    size_t nGetNb() const { return m_tab.size(); }

private:
    CTabRefWSDL<T> m_tab;
};

// A view on an array that its owner keeps; vRelease does nothing.
template <class I, class T>
class CITTableauProxyConst final : public ITTableau<I*> {
public:
    explicit CITTableauProxyConst(const CTabRefWSDL<T>& tab) : m_tab(tab) {}
    int vnGetVersionITTableau() const override { return 1; }
    void vRelease() override {}
    int vnGetNbElement() const override { return static_cast<int>(m_tab.size()); }
    I* vGetElement(int i) const override { return m_tab[static_cast<size_t>(i)]; }

private:
    const CTabRefWSDL<T>& m_tab;
};

// A name with its namespace URI: the URI may be absent (no namespace), which
// is not the same as present and empty.
struct STNomQualifieWSDL {
    std::string sNom;
    std::string sURI;
    bool bAvecNS = false;
};

// The counted base of the model classes without a public interface.
class CCompteWSDL : public CAddRefRelease {
public:
    int ReleaseRef() { return Release(); }
};

// Name and namespace comparison of the look-ups: the name ignoring case (an
// empty wanted name never matches); an object with a namespace matches a
// URI equal ignoring case, both empty counting as equal; an object without
// namespace matches only a missing or empty URI.
bool bCompareNomAvecNS(const std::string& sNom, const std::string& sURI, bool bAvecNS, const char* pszNom,
                       const char* pszURI);
bool bEgalSansCasse(const char* a, const char* b);

class CMessageWSDL;
class CPortTypeWSDL;
class CBindingWSDL;

class CPartieMessageWSDL final : public IParametreWSDL, public CAddRefRelease {
public:
    CPartieMessageWSDL(const char* pszNom, const STNomQualifieWSDL& stCible, bool bElement);
    ~CPartieMessageWSDL() override;
    uint32_t dwGetVersion() const override { return 2; }
    int AddRef() override { return CAddRefRelease::AddRef(); }
    int ReleaseRef() override { return CAddRefRelease::Release(); }
    IParticuleXSD* piGetType() override;
    const char* pszGetNomParametre() const override { return m_sNom.c_str(); }
    const char* pszGetDocumentation() const override { return m_sDocumentation.c_str(); }

    // The element or type by name and namespace; true when one was found.
    bool bInitialise(CDocumentWSDL* pclDocument);
    // A new part over the index-th simple sub-particle, or null.
    CPartieMessageWSDL* pclRecupereSousPartieMessageWSDL(unsigned nIndice, bool bTypee);
    IParticuleXSD* piGetParticule() const { return m_piParticule; }
    const std::string& sGetNomElement() const { return m_sNomElement; }
    const std::string& sGetNomType() const { return m_sNomType; }
    void SetDocumentation(const std::string& s) { m_sDocumentation = s; }

private:
    std::string m_sNom;
    std::string m_sNomElement;
    std::string m_sNomType;
    STNomQualifieWSDL m_stCible;
    IParticuleXSD* m_piParticule = nullptr;
    std::string m_sDocumentation;
};

class CMessageWSDL final : public IMessageWSDL, public CAddRefRelease {
public:
    explicit CMessageWSDL(const char* pszNom, const char* pszURI);
    uint32_t dwGetVersion() const override { return 1; }
    int AddRef() override { return CAddRefRelease::AddRef(); }
    int ReleaseRef() override { return CAddRefRelease::Release(); }
    const char* pszGetNomMessage() const override { return m_sNom.c_str(); }

    // A part typed (element name empty) or an element part (type name empty).
    CPartieMessageWSDL* pclAjoutePartie(const char* pszNom, const char* pszNomElement, const char* pszNomType,
                                        const STNomQualifieWSDL& stCible);
    bool bInitialise(CDocumentWSDL* pclDocument, CXError* pclErreur);
    bool bCompare(const char* pszNom, const char* pszURI) const {
        return bCompareNomAvecNS(m_sNom, m_sURI, m_bAvecNS, pszNom, pszURI);
    }
    int nGetIndicePartie(const char* pszNom) const;
    CPartieMessageWSDL* pclGetPartie(size_t i) const { return i < m_tabParties.size() ? m_tabParties[i] : nullptr; }
    size_t nGetNbParties() const { return m_tabParties.size(); }
    // Appends parts by mode (0 all, 1 the sub-part of a single simple part,
    // 2 the sub-parts of simple compositions; bit 4 asks for typed sub-parts).
    void RecuperePartie(CITTableauRelease<IParametreWSDL, CPartieMessageWSDL>& tab, int nMode);

private:
    std::string m_sNom;
    std::string m_sURI;
    bool m_bAvecNS;
    CTabRefWSDL<CPartieMessageWSDL> m_tabParties;
};

class CEntreeSortieWSDL final : public CCompteWSDL {
public:
    enum eTypeEntreeSortie { eES_AUTRE = -1, eES_ENTREE = 1, eES_SORTIE = 2 };
    CEntreeSortieWSDL(const STNomQualifieWSDL& stMessage, const char* pszElement, const char* pszNom,
                      const char* pszAction);
    ~CEntreeSortieWSDL() override;
    static eTypeEntreeSortie s_eTypeES(const char* psz);
    bool bInitialise(CDocumentWSDL* pclDocument);
    eTypeEntreeSortie eGetType() const { return m_eType; }
    const std::string& sGetNom() const { return m_sNom; }
    const std::string& sGetAction() const { return m_sAction; }
    CMessageWSDL* pclGetMessage() const { return m_pclMessage; }

private:
    eTypeEntreeSortie m_eType;
    STNomQualifieWSDL m_stMessage;
    std::string m_sNom;
    std::string m_sAction;
    CMessageWSDL* m_pclMessage = nullptr;
};

class COperationWSDL final : public IOperationWSDL, public CAddRefRelease {
public:
    COperationWSDL(const char* pszNom, const char* pszURI, bool bAvecNS);
    uint32_t dwGetVersion() const override { return 4; }
    int AddRef() override { return CAddRefRelease::AddRef(); }
    int ReleaseRef() override { return CAddRefRelease::Release(); }
    const char* pszGetNomOperation() const override { return m_sNom.c_str(); }
    const char* pszGetDocumentation() const override { return m_sDocumentation.c_str(); }
    // The language-side prototype: the SOAP side installs its operations
    // (s_SetPrototypeKL); without them, no parameters and nothing written.
    int vnGetNbParametresPrototypePourKL(CXError& clErreur) override;
    bool vbGetParametrePrototypePourKL(INoeudXML* piCorps, IParametresPourKL& clSink, CXError& clErreur) override;
    bool vbSetValeurRetourDepuisKL(INoeudXML* piCorps, const IValeurRetourDepuisKL& clValeurs,
                                   CXError& clErreur) override;
    struct STPrototypeKL {
        int (*pfnNbParametres)(COperationWSDL&, CXError&);
        bool (*pfnGetParametres)(COperationWSDL&, INoeudXML*, IParametresPourKL&, CXError&);
        bool (*pfnSetValeurRetour)(COperationWSDL&, INoeudXML*, const IValeurRetourDepuisKL&, CXError&);
    };
    static void s_SetPrototypeKL(const STPrototypeKL* pst) { ms_pstPrototypeKL = pst; }
    ITTableau<IParametreWSDL*>* piGetEnumerateurEntree(int bSousParties) override;
    ITTableau<IParametreWSDL*>* piGetEnumerateurSortie(int bSousParties) override;

    void AjouteES(const STNomQualifieWSDL& stMessage, const char* pszElement, const char* pszNom,
                  const char* pszAction);
    bool bInitialise(CDocumentWSDL* pclDocument, CXError* pclErreur);
    // The first input/output of that kind and name (ignoring case), else the
    // only one of that kind.
    CEntreeSortieWSDL* pclTrouveES(const char* pszNom, CEntreeSortieWSDL::eTypeEntreeSortie eType) const;
    void SetDocumentation(const std::string& s) { m_sDocumentation = s; }
    const std::string& sGetNom() const { return m_sNom; }
    const CTabRefWSDL<CEntreeSortieWSDL>& tabES() const { return m_tabES; }
    CDocumentWSDL* pclGetDocument() const { return m_pclDocument; }
    // The description's target namespace, when the operation has one.
    const std::string& sGetURI() const { return m_sURI; }
    bool bAvecNS() const { return m_bAvecNS; }

private:
    ITTableau<IParametreWSDL*>* _piEnumerateur(CEntreeSortieWSDL::eTypeEntreeSortie eType, int nMode);
    static inline const STPrototypeKL* ms_pstPrototypeKL = nullptr;
    std::string m_sNom;
    std::string m_sURI;
    bool m_bAvecNS;
    CTabRefWSDL<CEntreeSortieWSDL> m_tabES;
    std::string m_sDocumentation;
    CDocumentWSDL* m_pclDocument = nullptr;
};

class CPortTypeWSDL final : public CCompteWSDL {
public:
    CPortTypeWSDL(const char* pszNom, const char* pszURI, bool bAvecNS);
    COperationWSDL* pclAjouteOperation(const char* pszNom);
    bool bInitialise(CDocumentWSDL* pclDocument, CXError* pclErreur);
    bool bCompare(const char* pszNom, const char* pszURI) const {
        return bCompareNomAvecNS(m_sNom, m_sURI, m_bAvecNS, pszNom, pszURI);
    }
    // Searched from the last operation to the first, ignoring case.
    COperationWSDL* pclTrouveOperation(const char* pszNom) const;
    const std::string& sGetNom() const { return m_sNom; }
    const CTabRefWSDL<COperationWSDL>& tabOperations() const { return m_tabOperations; }

private:
    std::string m_sNom;
    std::string m_sURI;
    bool m_bAvecNS;
    CTabRefWSDL<COperationWSDL> m_tabOperations;
};

class CEnveloppeHeaderWSDL final : public CCompteWSDL {
public:
    CEnveloppeHeaderWSDL(const STNomQualifieWSDL& stMessage, const char* pszPartie);
    ~CEnveloppeHeaderWSDL() override;
    void SetTypeUse(const char* psz);
    void SetParametreUseEncode(const char* pszNamespace, const char* pszEncodingStyle);
    bool bInitialise(CMessageWSDL* pclMessageCorps, CDocumentWSDL* pclDocument);
    CPartieMessageWSDL* pclGetPartieMessage() const { return m_pclPartie; }
    int nGetIndice() const { return m_nIndice; }
    int eGetUse() const { return m_eUse; }

private:
    int m_eUse = -1;
    std::string m_sNamespace;
    std::string m_sEncodingStyle;
    STNomQualifieWSDL m_stMessage;
    std::string m_sPartie;
    CPartieMessageWSDL* m_pclPartie = nullptr;
    int m_nIndice = -1;
};

class CEnveloppeEntreeSortieWSDL final : public CCompteWSDL {
public:
    enum eTypeUse { eUSE_AUTRE = -1, eUSE_LITERAL = 1, eUSE_ENCODED = 2 };
    CEnveloppeEntreeSortieWSDL(const char* pszElement, const char* pszNom);
    ~CEnveloppeEntreeSortieWSDL() override;
    static int s_eTypeUse(const char* psz);
    void SetTypeUse(const char* psz) { m_eUse = s_eTypeUse(psz); }
    void SetParametreUseEncode(const char* pszNamespace, const char* pszEncodingStyle);
    void SetParametreEntreeSortieLiteral(const char* pszNamespace) { m_sNamespace = pszNamespace ? pszNamespace : ""; }
    void SetParties(const char* psz) { m_sParties = psz ? psz : ""; }
    CEnveloppeHeaderWSDL* pclAjouteHeaderEntreeSortie(const STNomQualifieWSDL& stMessage, const char* pszPartie);
    bool bInitialise(COperationWSDL* pclOperation, CDocumentWSDL* pclDocument);
    int eGetUse() const { return m_eUse; }
    CEntreeSortieWSDL::eTypeEntreeSortie eGetType() const { return m_eType; }
    const std::string& sGetNamespace() const { return m_sNamespace; }
    const std::string& sGetEncodingStyle() const { return m_sEncodingStyle; }
    const std::string& sGetParties() const { return m_sParties; }
    // The name attribute of the binding's input or output (empty without).
    const std::string& sGetNom() const { return m_sNom; }
    const CTabRefWSDL<CEnveloppeHeaderWSDL>& tabHeaders() const { return m_tabHeaders; }
    // The port-type input/output, once resolved.
    CEntreeSortieWSDL* pclGetES() const { return m_pclES; }

private:
    CEntreeSortieWSDL::eTypeEntreeSortie m_eType;
    int m_eUse = eUSE_AUTRE;
    std::string m_sNom;
    CEntreeSortieWSDL* m_pclES = nullptr;
    std::string m_sNamespace;
    std::string m_sEncodingStyle;
    std::string m_sParties;
    CTabRefWSDL<CEnveloppeHeaderWSDL> m_tabHeaders;
};

class CEnveloppeOperationWSDL final : public CCompteWSDL {
public:
    explicit CEnveloppeOperationWSDL(const char* pszNom);
    ~CEnveloppeOperationWSDL() override;
    void SetSoapAction(const std::wstring& s) { m_sSoapAction = s; }
    void SetStyle(const char* psz);
    CEnveloppeEntreeSortieWSDL* pclAjouteES(const char* pszElement, const char* pszNom);
    bool bInitialise(CPortTypeWSDL* pclPortType, CDocumentWSDL* pclDocument, CXError* pclErreur);
    const std::wstring& sGetSoapAction() const { return m_sSoapAction; }
    int eGetStyle() const { return m_eStyle; }
    COperationWSDL* pclGetOperation() const { return m_pclOperation; }
    const std::string& sGetNom() const { return m_sNom; }
    const CTabRefWSDL<CEnveloppeEntreeSortieWSDL>& tabES() const { return m_tabES; }

private:
    std::string m_sNom;
    std::wstring m_sSoapAction;
    int m_eStyle = 0;
    CTabRefWSDL<CEnveloppeEntreeSortieWSDL> m_tabES;
    COperationWSDL* m_pclOperation = nullptr;
};

class CBindingWSDL final : public CCompteWSDL {
public:
    enum eStyleOperation { eSTYLE_AUTRE = -1, eSTYLE_DOCUMENT = 1, eSTYLE_RPC = 2 };
    enum eTransport { eTRANSPORT_AUCUN = -1, eTRANSPORT_SOAP11 = 0, eTRANSPORT_SOAP12 = 1, eTRANSPORT_HTTP = 2 };
    CBindingWSDL(const char* pszNom, const char* pszURI, bool bAvecNS, const STNomQualifieWSDL& stType);
    ~CBindingWSDL() override;
    static int s_eStyle(const char* psz);
    static bool s_bGetValeurBooleen(const char* psz);
    void SetMoyenDeTransport(const char* pszURI);
    void SetTransport_SOAP(const char* psz) { m_sTransport = psz ? psz : ""; }
    void SetVerbe_HTTP(const char* psz);
    void SetStyle_SOAP(const char* psz) { m_eStyle = s_eStyle(psz); }
    CEnveloppeOperationWSDL* pclAjouteEnveloppeOperation(const char* pszNom);
    bool bInitialise(CDocumentWSDL* pclDocument, CXError* pclErreur);
    bool bCompare(const char* pszNom, const char* pszURI) const {
        return bCompareNomAvecNS(m_sNom, m_sURI, m_bAvecNS, pszNom, pszURI);
    }
    // The port-type operation of the first envelope whose SOAP action is that
    // text exactly, or null.
    COperationWSDL* pclTrouveOperationFromSoapAction(const wchar_t* pszAction) const;

    int eGetTransport() const { return m_eTransport; }
    int eGetStyle() const { return m_eStyle; }
    const std::string& sGetTransport() const { return m_sTransport; }
    const std::string& sGetNom() const { return m_sNom; }
    // The binding's target namespace.
    const std::string& sGetURI() const { return m_sURI; }
    CPortTypeWSDL* pclGetPortType() const { return m_pclPortType; }
    const CTabRefWSDL<CEnveloppeOperationWSDL>& tabEnveloppes() const { return m_tabEnveloppes; }
    int m_bWSAddressing = 0;
    unsigned char m_bMTOM = 0;

private:
    std::string m_sNom;
    std::string m_sURI;
    bool m_bAvecNS;
    STNomQualifieWSDL m_stType;
    std::string m_sTransport;
    int m_eStyle = eSTYLE_DOCUMENT;
    int m_eTransport = eTRANSPORT_AUCUN;
    CPortTypeWSDL* m_pclPortType = nullptr;
    CTabRefWSDL<CEnveloppeOperationWSDL> m_tabEnveloppes;
};

class CPortWSDL final : public IPortWSDL, public CAddRefRelease {
public:
    CPortWSDL(const char* pszNom, const STNomQualifieWSDL& stBinding, const std::wstring& sAdresse);
    ~CPortWSDL() override;
    uint32_t dwGetVersion() const override { return 4; }
    int AddRef() override { return CAddRefRelease::AddRef(); }
    int ReleaseRef() override { return CAddRefRelease::Release(); }
    ITTableau<IOperationWSDL*>* piGetEnumerateurOperation() override;
    const char* pszGetNomPort() const override { return m_sNom.c_str(); }
    // Port types carry no documentation in this reading: always null.
    const char* pszGetDocumentation() const override { return nullptr; }
    const wchar_t* vpwzGetLocation() const override { return m_sAdresse.c_str(); }
    // Another module's call of an operation: 40051 without a binding, 40044
    // when its port type is not resolved; the call itself belongs to the
    // web-service client, which installs it (s_SetAppelOperation).
    bool vbAppelOperation(IVM* piVM, const char* pszOperation, ISoapOperationCaller* piAppelant,
                          CXError* pclErreur) override;
    using PFNAppelOperation = bool (*)(CPortWSDL& clPort, IVM* piVM, const char* pszOperation,
                                       ISoapOperationCaller* piAppelant, CXError* pclErreur);
    static void s_SetAppelOperation(PFNAppelOperation pfn) { ms_pfnAppelOperation = pfn; }
    IOperationWSDL* vpiGetOperationFromSoapAction(const wchar_t* pszAction) override;

    bool bInitialise(CDocumentWSDL* pclDocument, CXError* pclErreur);
    CBindingWSDL* pclGetBinding() const { return m_pclBinding; }

private:
    static inline PFNAppelOperation ms_pfnAppelOperation = nullptr;
    std::string m_sNom;
    STNomQualifieWSDL m_stBinding;
    std::wstring m_sAdresse;
    CBindingWSDL* m_pclBinding = nullptr;
};

class CServiceWSDL final : public IServiceWSDL, public CAddRefRelease {
public:
    explicit CServiceWSDL(const char* pszNom) : m_sNom(pszNom ? pszNom : "") {}
    uint32_t dwGetVersion() const override { return 1; }
    int AddRef() override { return CAddRefRelease::AddRef(); }
    int ReleaseRef() override { return CAddRefRelease::Release(); }
    const char* pszGetNomService() const override { return m_sNom.c_str(); }
    ITTableau<IPortWSDL*>* piGetEnumerateurPort() override { return &m_clEnumerateurPorts; }

    void AjoutePort(const char* pszNom, const STNomQualifieWSDL& stBinding, const std::wstring& sAdresse);
    bool bInitialise(CDocumentWSDL* pclDocument, CXError* pclErreur);
    const std::string& sGetNom() const { return m_sNom; }
    const CTabRefWSDL<CPortWSDL>& tabPorts() const { return m_tabPorts; }

private:
    CTabRefWSDL<CPortWSDL> m_tabPorts;
    CITTableauProxyConst<IPortWSDL, CPortWSDL> m_clEnumerateurPorts{m_tabPorts};
    std::string m_sNom;
};

// Gathers the error of a member that failed resolution into the caller's:
// copied when the caller's is still empty, else added as a sub-error.
void ReporteErreurWSDL(CXError* pclErreur, CXError& clLocale);
