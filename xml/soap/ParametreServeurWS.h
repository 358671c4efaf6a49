// The two language types of a web service that the application implements:
// wsParamètre hands the application the SOAP request that the server
// received, wsRetour takes the SOAP answer that the application sends back.
// Each holds the message's bytes, shared on copy.
#pragma once
#include "base/objects/ObjetComposante.h"
#include "base/strings/KLBIN.h"

class CCtxInfo;
class CXError;
class ITypeDescription;

// What both types share: the bytes, their copy and reset.
class CMessageServeurWS : public CObjetComposante {
public:
    void* vpGetObjetC() override { return this; }
    void vCopie(CCtxInfo*, CXError*, IObjetComposante* piSource) override;
    size_t __vnGetTailleTotale() override { return sizeof *this + static_cast<size_t>(m_clSourceXML.nGetSize()); }
    IObjetBase* vpiGetObjetBase() override {
        vAddRef();
        return pGetIObjetBase();
    }

    const CKLBIN& clGetSourceXML() const { return m_clSourceXML; }
    void SetSourceXML(const CKLBIN& cl) { m_clSourceXML = cl; }
    // Shares the other object's bytes; itself or null: nothing.
    void CopieObjet(const CMessageServeurWS* pclSource) {
        if (pclSource && pclSource != this) m_clSourceXML = pclSource->m_clSourceXML;
    }
    void RAZObjet() { m_clSourceXML = CKLBIN(); }

protected:
    CMessageServeurWS() : CObjetComposante(1) {}

private:
    CKLBIN m_clSourceXML;
};

// wsParamètre: the language reads SourceXML; only the server sets it.
class CParametreServeurWS final : public CMessageServeurWS {
public:
    static ITypeDescription* ms_piType;
    ITypeDescription* vpiGetTypeReel() override { return ms_piType; }
    static CParametreServeurWS* s_pclCreeObjet() { return new CParametreServeurWS(); }
};

// wsRetour: the language reads and writes SourceXML.
class CRetourServeurWS final : public CMessageServeurWS {
public:
    static ITypeDescription* ms_piType;
    ITypeDescription* vpiGetTypeReel() override { return ms_piType; }
    static CRetourServeurWS* s_pclCreeObjet() { return new CRetourServeurWS(); }
};
