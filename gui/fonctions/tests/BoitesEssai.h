// The set-up of the message-box tests: the functions' fixture with the
// system box replaced by a recorder (what it was shown, on which thread)
// that answers a set value, the automated-test player stand-in, and the
// language call whose parameters the functions read.
#pragma once
#include <gtest/gtest.h>

#include <pthread.h>

#include <mutex>
#include <string>
#include <vector>

#include "base/abi/VMServices.h"
#include "base/runtime/DLLExecution.h"
#include "base/values/Any.h"
#include "gui/fonctions/tests/FonctionsEssai.h"
#include "host/services/HostServices.h"
#include "host/services/HostTestFactory.h"

namespace kvboitesessai {

struct STBoiteVue {
    std::wstring sTexte;
    std::wstring sTitre;
    unsigned nType = 0;
    uint64_t nThread = 0;
};

// The boxes the recorder was shown and the answer it gives.
inline std::mutex gmutexBoites;
inline std::vector<STBoiteVue> gtabBoites;
inline int gnReponseBoite = 1;

inline int nBoiteEnregistree(const wchar_t* pszTexte, unsigned nType, QWidget*, void*, void*, const wchar_t* pszTitre) {
    std::lock_guard<std::mutex> verrou(gmutexBoites);
    gtabBoites.push_back({pszTexte ? pszTexte : L"", pszTitre ? pszTitre : L"<null>", nType,
                          static_cast<uint64_t>(pthread_self())});
    return gnReponseBoite;
}

class CBoitesEssai : public kvfonctionsessai::CFonctionsEssai {
protected:
    void SetUp() override {
        CFonctionsEssai::SetUp();
        {
            std::lock_guard<std::mutex> verrou(gmutexBoites);
            gtabBoites.clear();
        }
        gnReponseBoite = 1;
        m_pfnAvant = CComposanteOBJ::s_SetMessageBox(nBoiteEnregistree);
        m_pstAvant = m_clModule.ChangeContexteAppel(&m_stAppel);
        // The machine's value objects, into which a question is packed for
        // the project's question window.
        m_piFactoryAvant = CInformationDLL::ms_piGlobalFactory;
        CInformationDLL::ms_piGlobalFactory = kvhost::GlobalFactory();
    }
    void TearDown() override {
        CInformationDLL::ms_piGlobalFactory = m_piFactoryAvant;
        m_clModule.ChangeContexteAppel(m_pstAvant);
        CComposanteOBJ::s_SetMessageBox(m_pfnAvant);
        if (gpclExe) gpclExe->SetTestFactory(nullptr);
        CFonctionsEssai::TearDown();
    }
    // The running call's parameters, as texts, from position 1.
    void Parametres(std::vector<std::wstring> tab) {
        std::vector<kvhost::PFNHostArgument> tabArgument;
        for (const std::wstring& s : tab)
            tabArgument.push_back([s](CAny* p) {
                p->SetPSTRX(s.c_str());
                return 1;
            });
        m_vm.SetArguments(kMOT_APPEL, std::move(tabArgument));
    }
    void InstallePlayer() { gpclExe->SetTestFactory(&m_clPlayer); }
    std::vector<STBoiteVue> Boites() {
        std::lock_guard<std::mutex> verrou(gmutexBoites);
        return gtabBoites;
    }

    static constexpr uint32_t kMOT_APPEL = 91;
    STKLAppel m_stAppel{&m_vm, 1, 1, 0, kMOT_APPEL, nullptr};
    kvhost::CHostTestFactory m_clPlayer;

private:
    CComposanteOBJ::PFN_MESSAGEBOX m_pfnAvant = nullptr;
    STKLAppel* m_pstAvant = nullptr;
    IGlobalFactory* m_piFactoryAvant = nullptr;
};

}  // namespace kvboitesessai
