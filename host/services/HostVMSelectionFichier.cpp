// The virtual machine's file-selection functions, run by slot 67 for
// component 8: 186 asks for the name of a file to save (6 parameters) and
// 488 does the same through a window of the caller's (8 parameters). The
// stand-in shows no dialog: each call is recorded with its parameters, as
// texts in the order pushed, and answers the text the test scripted (a wide
// text, empty when the user is to have cancelled). A window's code context
// records and answers on its application machine.
#include <string>
#include <utility>
#include <vector>

#include "base/values/Any.h"
#include "host/services/HostVM.h"
#include "host/services/detail/AllocateurHote.h"

namespace kvhost {

void CHostVM::_EnregistreSelectionFichier() {
    for (const auto& [nFonction, nParametres] : {std::pair<int, size_t>{186, 6}, std::pair<int, size_t>{488, 8}}) {
        const int nF = nFonction;
        const size_t nP = nParametres;
        EnregistreFonction(8, nF, [this, nF, nP](const std::vector<std::wstring>& args, CAny* pResultat) {
            if (args.size() != nP) return 0;
            std::wstring sReponse;
            {
                // A window's code context answers as its application machine.
                CHostVM& racine = _Racine();
                std::lock_guard<std::mutex> lock(racine.m_mutex);
                racine.m_selections.push_back(SSelectionFichier{nF, args});
                sReponse = racine.m_sReponseSelection;
            }
            // Without a value given by 328 the caller asked for no answer.
            if (!pResultat) return 1;
            InitialiseAllocateur();
            pResultat->__SetType(ANYTYPE_KLDSTRW);
            pResultat->SetValue(sReponse.c_str(), static_cast<TAILLEANY>(sReponse.size() * sizeof(wchar_t)));
            return 1;
        });
    }
}

void CHostVM::SetReponseSelectionFichier(std::wstring sReponse) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sReponseSelection = std::move(sReponse);
}

std::vector<CHostVM::SSelectionFichier> CHostVM::SelectionsFichier() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_selections;
}

}  // namespace kvhost
