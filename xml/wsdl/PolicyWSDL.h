// The WS-Policy tree of a WSDL document, read only to learn whether a
// binding uses WS-Addressing (UsingAddressing) and MTOM
// (OptimizedMimeSerialization). All and ExactlyOne are plain containers: an
// assertion anywhere inside a policy counts as present.
#pragma once
#include <memory>
#include <string>
#include <vector>

class CDocumentWSDL;

class CPolicyAssertionWSDL {
public:
    enum EAssertion { eUSING_ADDRESSING = 0, eOPTIMIZED_MIME_SERIALIZATION = 1 };
    explicit CPolicyAssertionWSDL(EAssertion e) : m_e(e) {}
    virtual ~CPolicyAssertionWSDL() = default;
    virtual CPolicyAssertionWSDL* pclGetAssertion(EAssertion e) { return e == m_e ? this : nullptr; }

private:
    EAssertion m_e;
};

class CPolicyWSDL;

class CPolicyBaseWSDL {
public:
    virtual ~CPolicyBaseWSDL() = default;
    // The policy whose identifier the reference names (one leading '#'
    // dropped), searched depth first; null when none.
    virtual CPolicyWSDL* pclGetPolicy(const char* pszReference) = 0;
    virtual CPolicyAssertionWSDL* pclGetAssertion(CDocumentWSDL* pclDocument, CPolicyAssertionWSDL::EAssertion e) = 0;
};

class CPolicyContentWSDL : public CPolicyBaseWSDL {
public:
    CPolicyWSDL* AddPolicy(const char* pszId);
    CPolicyContentWSDL* AddPolicyAll();
    CPolicyContentWSDL* AddPolicyExactlyOne();
    void AddPolicyReference(const char* pszURI);
    // Takes ownership.
    void AddAssertion(CPolicyAssertionWSDL* pclAssertion) { m_tabAssertions.emplace_back(pclAssertion); }
    CPolicyWSDL* pclGetPolicy(const char* pszReference) override;
    CPolicyAssertionWSDL* pclGetAssertion(CDocumentWSDL* pclDocument, CPolicyAssertionWSDL::EAssertion e) override;
    ~CPolicyContentWSDL() override {
        m_tabAssertions.clear();
        m_tabFils.clear();
    }

private:
    std::vector<std::unique_ptr<CPolicyBaseWSDL>> m_tabFils;
    std::vector<std::unique_ptr<CPolicyAssertionWSDL>> m_tabAssertions;
};

class CPolicyAllWSDL : public CPolicyContentWSDL {};
class CPolicyExactlyOneWSDL : public CPolicyContentWSDL {};

class CPolicyWSDL : public CPolicyAllWSDL {
public:
    explicit CPolicyWSDL(const char* pszId) : m_sId(pszId ? pszId : "") {}
    CPolicyWSDL* pclGetPolicy(const char* pszReference) override;
    const std::string& sGetId() const { return m_sId; }

private:
    std::string m_sId;
};

class CPolicyReferenceWSDL : public CPolicyBaseWSDL {
public:
    explicit CPolicyReferenceWSDL(const char* pszURI) : m_sURI(pszURI ? pszURI : "") {}
    CPolicyWSDL* pclGetPolicy(const char*) override { return nullptr; }
    // Follows the reference through the document's top-level policies. A
    // reference met again while it is being followed (a chain that leads
    // back to itself) answers as unresolved.
    CPolicyAssertionWSDL* pclGetAssertion(CDocumentWSDL* pclDocument, CPolicyAssertionWSDL::EAssertion e) override;

private:
    std::string m_sURI;
    bool m_bEnCours = false;
};
