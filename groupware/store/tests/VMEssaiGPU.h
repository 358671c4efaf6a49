// A virtual machine for the store and session tests: it answers the
// address functions of the connection log (component 10 function 28, and
// 31/117 for the browser) with a set text, and hands out a page context
// when one is given.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "base/abi/IVM.h"
#include "base/values/Any.h"

class CVMEssaiGPU : public IVM {
public:
    int bRecoitResultat(CAny* p) override {
        m_pResultat = p;
        return 1;
    }
    int bAppelleFonction(int nComposante, int nFonction, int, int, CXError*) override {
        m_vAppels.emplace_back(nComposante, nFonction);
        if (!m_bAdresse) return 0;
        if (m_pResultat) m_pResultat->SetPSTRX(m_sAdresse.c_str());
        m_pResultat = nullptr;
        return 1;
    }
    void* piGetContextePage() override { return m_piPage; }

    bool m_bAdresse = true;
    std::wstring m_sAdresse = L"192.0.2.7";
    void* m_piPage = nullptr;
    std::vector<std::pair<int, int>> m_vAppels;

private:
    CAny* m_pResultat = nullptr;
};
