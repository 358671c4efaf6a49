// The element look-up that the module object hands out as its proxy 1
// (outside backend-service mode): the page object of a dotted element name,
// found through the module object's walk contexts.
#pragma once
#include "base/abi/IEnumereElement.h"

class CCompoGPU;

class CEnumereElement final : public IEnumereElement {
public:
    explicit CEnumereElement(CCompoGPU* pclComposante) : m_pclComposante(pclComposante) {}

    int nGetVersion() override { return 1; }
    int nGetCompatSince() override { return 1; }
    int nGetDllNum_OBSOLETE() override { return 2; }
    void Release() override { delete this; }
    // Forwards to CCompoGPU::piGetObjet.
    IObjetAPCodePage* piGetObjet(const wchar_t* pszNom, IVMData* piData, CXError* pclErreur) override;

private:
    ~CEnumereElement() = default;
    CCompoGPU* m_pclComposante;
};
