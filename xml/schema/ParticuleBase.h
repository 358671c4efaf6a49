// The common base of the particle objects of a compiled schema: an atomic
// count starting at 1, the opaque pointer of the interface, and the schema
// document the particle belongs to (one reference held for the particle's
// whole life). A particle registered with its document (CDocumentXSD's
// registry: one object per libxml2 component) is released through the
// registry, so that the registry's own reference goes with the last outside
// one. Every AddRef/ReleaseRef of a particle that has a document also adds
// or drops one hold on the document's cache entry.
#pragma once
#include <cstdint>

#include "base/abi/IParticuleXSD.h"
#include "base/objects/AddRefRelease.h"

class CDocumentXSD;

// The part of every particle that does not depend on its interface: what the
// registry holds.
class CBaseParticuleXSD : public CAddRefRelease {
public:
    CBaseParticuleXSD(const CBaseParticuleXSD&) = delete;
    CBaseParticuleXSD& operator=(const CBaseParticuleXSD&) = delete;

    CDocumentXSD* pclGetDocument() const { return m_pclDocument; }
    // The registry key, null when the particle is not registered.
    const void* pGetCleRegistre() const { return m_pCleRegistre; }
    void SetCleRegistre(const void* pCle) { m_pCleRegistre = pCle; }

    // The libxml2 component the particle wraps (element declaration or
    // wildcard, type, model group, attribute use...), or null.
    virtual const void* pGetComposantXML() const { return nullptr; }

    // The counted operations behind the interfaces.
    int _nAddRef();
    int _nReleaseRef();

protected:
    // Takes a reference on the document (when given).
    explicit CBaseParticuleXSD(CDocumentXSD* pclDocument);
    // Drops the document reference (when still held).
    ~CBaseParticuleXSD() override;

    void* m_pOpaque = nullptr;

private:
    CDocumentXSD* m_pclDocument = nullptr;
    const void* m_pCleRegistre = nullptr;
};

// The particle classes' base over their interface I.
template <class I>
class CParticuleBase : public I, public CBaseParticuleXSD {
public:
    uint32_t dwGetVersion() const override { return 6; }
    int AddRef() override { return _nAddRef(); }
    int ReleaseRef() override { return _nReleaseRef(); }
    void SetPointeurOpaque(void* p) override { m_pOpaque = p; }
    void* pGetPointeurOpaque() const override { return m_pOpaque; }

protected:
    explicit CParticuleBase(CDocumentXSD* pclDocument) : CBaseParticuleXSD(pclDocument) {}
};

// The base of every IParticuleXSD class: the defaults of the interface's
// optional operations.
template <class I>
class CParticuleXSDBase : public CParticuleBase<I> {
public:
    IParticuleXSD* piGetSousParticule(unsigned) override { return nullptr; }
    IParticuleXSD* piGetParticuleSimple(unsigned) override { return nullptr; }
    IParticuleXSD* vpiGetParticuleFromSchema() override {
        this->AddRef();
        return this;
    }
    void m568EmptyMethodIParticuleXSD() override {}
    void m569EmptyMethodIParticuleXSD() override {}
    void m570EmptyMethodIParticuleXSD() override {}
    void m571EmptyMethodIParticuleXSD() override {}

protected:
    explicit CParticuleXSDBase(CDocumentXSD* pclDocument) : CParticuleBase<I>(pclDocument) {}
};
