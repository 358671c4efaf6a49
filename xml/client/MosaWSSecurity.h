// wsSecurity and wsAddressing: the language objects that hold a client's
// WS-Security settings (user-name token, timestamp lifetime) and
// WS-Addressing settings (switch, destination, reply and fault addresses).
// Each client owns one of each; its calls copy them.
#pragma once
#include "base/objects/ObjetComposante.h"
#include "xml/soap/InfoWS.h"

class CCtxInfo;
class CXError;
class ITypeDescription;

class CMosaWSSecurity final : public CObjetComposante, public CInfoWSSecurity {
public:
    static ITypeDescription* ms_piType;
    static CMosaWSSecurity* s_pclCreeObjet(CCtxInfo*, CXError*) { return new CMosaWSSecurity(); }

    int veGetFamille() override { return 5; }
    void* vpGetObjetC() override { return this; }
    ITypeDescription* vpiGetTypeReel() override { return ms_piType; }
    size_t __vnGetTailleTotale() override { return sizeof *this; }
    IObjetBase* vpiGetObjetBase() override {
        vAddRef();
        return pGetIObjetBase();
    }
    void vCopie(CCtxInfo* pclCtx, CXError* pclErreur, IObjetComposante* piSource) override;

    void RAZObjet(CCtxInfo*, CXError*) { _RAZ(); }
    void _RAZ();
    void CopieObjet(CCtxInfo*, CXError*, const CMosaWSSecurity* pclSource);
    // Only 0 (text) and 1 (digest) are taken; another value is ignored.
    void SetTypeMotDePasse(int n) {
        if (n == eMDP_TEXTE || n == eMDP_DIGEST) m_nTypeMotDePasse = n;
    }

private:
    CMosaWSSecurity() : CObjetComposante(1) {}
};

class CAddressingWS final : public CObjetComposante, public CInfoWSAddressing {
public:
    static ITypeDescription* ms_piType;
    static CAddressingWS* s_pclCreeObjet(CCtxInfo*, CXError*) { return new CAddressingWS(); }

    int veGetFamille() override { return 5; }
    void* vpGetObjetC() override { return this; }
    ITypeDescription* vpiGetTypeReel() override { return ms_piType; }
    size_t __vnGetTailleTotale() override { return sizeof *this; }
    IObjetBase* vpiGetObjetBase() override {
        vAddRef();
        return pGetIObjetBase();
    }
    void vCopie(CCtxInfo* pclCtx, CXError* pclErreur, IObjetComposante* piSource) override;

    void RAZObjet(CCtxInfo*, CXError*) { _RAZ(); }
    void _RAZ();
    void CopieObjet(CCtxInfo*, CXError*, const CAddressingWS* pclSource);

private:
    CAddressingWS() : CObjetComposante(1) {}
};
