// The painter stand-in reached through the host's library shop for the life
// of the object; with a back end asked (0 raster, 1 recording) it is
// switched to it and back to its default at the end.
#pragma once
#include "base/runtime/DLLExecution.h"
#include "gui/draw/tests/ApiPeintreEssai.h"
#include "host/services/HostServices.h"

namespace kvchampessai {

class CPeintreActif {
public:
    explicit CPeintreActif(int nRendu = -1) : m_nRendu(nRendu) {
        m_piAvant = CInformationDLL::ms_piLibShop;
        CInformationDLL::ms_piLibShop = kvhost::LibShop();
        if (m_nRendu >= 0 && api.pfnSetRendu) api.pfnSetRendu(m_nRendu);
    }
    ~CPeintreActif() {
        if (m_nRendu >= 0 && api.pfnSetRendu) api.pfnSetRendu(-1);
        CInformationDLL::ms_piLibShop = m_piAvant;
    }
    CPeintreActif(const CPeintreActif&) = delete;
    CPeintreActif& operator=(const CPeintreActif&) = delete;
    kvessai::CApiPeintre api;

private:
    int m_nRendu;
    ILibShop* m_piAvant;
};

}  // namespace kvchampessai
