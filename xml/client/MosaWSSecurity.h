// wsSecurity and wsAddressing: the language objects that hold a client's
// WS-Security settings (user-name token, timestamp lifetime) and
// WS-Addressing settings (switch, destination, reply and fault addresses).
// Each client owns one of each; its calls copy them.
#pragma once
#include "base/objects/ObjetComposanteT.h"
#include "xml/soap/InfoWS.h"

class CCtxInfo;
class CXError;
class ITypeDescription;

class CMosaWSSecurity final : public CObjetComposanteT<CMosaWSSecurity>, public CInfoWSSecurity {
public:
    static ITypeDescription* ms_piType;
    static CMosaWSSecurity* s_pclCreeObjet(CCtxInfo*, CXError*) { return new CMosaWSSecurity(); }

    void RAZObjet(CCtxInfo*, CXError*) { _RAZ(); }
    void _RAZ();
    void CopieObjet(CCtxInfo*, CXError*, const CMosaWSSecurity* pclSource);
    // Only 0 (text) and 1 (digest) are taken; another value is ignored.
    void SetTypeMotDePasse(int n) {
        if (n == eMDP_TEXTE || n == eMDP_DIGEST) m_nTypeMotDePasse = n;
    }

private:
    CMosaWSSecurity() : CObjetComposanteT(1) {}
};

class CAddressingWS final : public CObjetComposanteT<CAddressingWS>, public CInfoWSAddressing {
public:
    static ITypeDescription* ms_piType;
    static CAddressingWS* s_pclCreeObjet(CCtxInfo*, CXError*) { return new CAddressingWS(); }

    void RAZObjet(CCtxInfo*, CXError*) { _RAZ(); }
    void _RAZ();
    void CopieObjet(CCtxInfo*, CXError*, const CAddressingWS* pclSource);

private:
    CAddressingWS() : CObjetComposanteT(1) {}
};
