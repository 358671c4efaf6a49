// The virtual machine stand-in's notices of the GUI module's application-wide
// functions: the bracket of Multitache's wait and the stop of the application.
#include <string>

#include "host/services/HostTexte.h"
#include "host/services/HostVM.h"

namespace kvhost {

void CHostVM::DebutMultitache() { _Journal(387, "DebutMultitache"); }

void CHostVM::FinMultitache() { _Journal(388, "FinMultitache"); }

void CHostVM::ArreteApplication(int nCode, const wchar_t* pszMessage) {
    _Journal(389, "ArreteApplication", std::to_string(nCode) + ", " + (pszMessage ? sVersUTF8(pszMessage) : "null"));
}

}  // namespace kvhost
