// What the schema tests share: libxml2 set up as the module does, the test
// type particle installed, and documents compiled from text that release
// themselves.
#pragma once
#include <memory>
#include <string>

#include "xml/schema/DocumentXSD.h"
#include "xml/schema/tests/TypeTestXSD.h"
#include "xml/testing/FixtureXML.h"

struct LibereDocumentXSD {
    void operator()(CDocumentXSD* p) const {
        if (p) p->ReleaseRef();
    }
};
using PtrDocumentXSD = std::unique_ptr<CDocumentXSD, LibereDocumentXSD>;

// Releases a counted particle at the end of a scope.
template <class I>
struct PtrParticule {
    I* pi = nullptr;
    PtrParticule() = default;
    explicit PtrParticule(I* p) : pi(p) {}
    ~PtrParticule() {
        if (pi) pi->ReleaseRef();
    }
    PtrParticule(const PtrParticule&) = delete;
    PtrParticule& operator=(const PtrParticule&) = delete;
    I* operator->() const { return pi; }
    I* get() const { return pi; }
    explicit operator bool() const { return pi != nullptr; }
};

class FixtureSchemaXSD : public FixtureXML {
protected:
    void SetUp() override {
        FixtureXML::SetUp();
        CTypeTestXSD::s_Installe();
    }
    // A compiled schema (null on failure, the error in m_err).
    static PtrDocumentXSD Charge(const std::string& sTexte, CXError* pclErreur = nullptr, const wchar_t* pszURI = nullptr,
                                 unsigned nFlags = 0) {
        auto* p = new CDocumentXSD;
        p->bOuvreContenu(sTexte.data(), static_cast<int>(sTexte.size()), pclErreur, nFlags, pszURI);
        return PtrDocumentXSD(p);
    }
    static std::wstring Large(const std::string& s) { return std::wstring(s.begin(), s.end()); }
};

inline constexpr const char szXS[] = "xmlns:xs='http://www.w3.org/2001/XMLSchema'";
