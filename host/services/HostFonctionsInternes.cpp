// The virtual machine's own built-in functions that modules run through
// IVM slot 67 with component 8: 10 answers the last error's text, 81 builds
// a text from a pattern and texts (%1 ...), 134 switches the language's
// assertions, 297 URL-encodes a text, 334 converts a date-time from UTC to
// local time, 335 from local time to UTC. Each takes its pushed arguments
// (one, but none for 10 and one or more for 81) and writes its result (a
// boolean for 134, a wide text for the others) into the value given by slot
// 328 with the host's own copy of the value code (its text from the host's
// string allocator, the one the modules use).
#include <cstring>
#include <ctime>
#include <string>

#include "base/dates/DateTimeBase.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostServices.h"
#include "host/services/detail/AllocateurHote.h"
#include "host/services/HostVM.h"

namespace kvhost {
namespace {

int bRenvoieTexte(CAny* pResultat, const std::wstring& s) {
    if (!pResultat) return 0;
    InitialiseAllocateur();
    pResultat->__SetType(ANYTYPE_KLDSTRW);
    pResultat->SetValue(s.c_str(), static_cast<TAILLEANY>(s.size() * sizeof(wchar_t)));
    return 1;
}

// The bytes of an 8-bit argument: slot 230 reads them in code page 1252,
// whose five undefined bytes keep their value.
std::string sOctets(const std::wstring& s) {
    std::string r;
    for (wchar_t c : s) {
        char b = 0;
        if (CHostInfoLocale::s_bVers1252(c, b)) r += b;
        else r += static_cast<char>(c < 0x100 ? c : L'?');
    }
    return r;
}

// 297: the bytes of the text (UTF-8 from the caller), the unreserved
// characters of RFC 3986 kept, every other byte written %XX.
int bUrlEncode(const std::vector<std::wstring>& args, CAny* pResultat) {
    if (args.size() != 1) return 0;
    static const wchar_t kHEXA[] = L"0123456789ABCDEF";
    std::wstring r;
    for (unsigned char c : sOctets(args[0])) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || std::strchr("-_.~", c)) {
            r += static_cast<wchar_t>(c);
        } else {
            r += L'%';
            r += kHEXA[c >> 4];
            r += kHEXA[c & 15];
        }
    }
    return bRenvoieTexte(pResultat, r);
}

// 334 and 335: the date-time's text form (17 digits, "YYYYMMDDHHMMSSmmm"),
// converted with the process's time zone; false for any other text.
int bConvertitDateHeure(const std::vector<std::wstring>& args, CAny* pResultat, bool bVersLocale) {
    if (args.size() != 1 || args[0].size() != 17) return 0;
    std::string s;
    for (wchar_t c : args[0]) {
        if (c < L'0' || c > L'9') return 0;
        s += static_cast<char>(c);
    }
    const auto n = [&](size_t i, size_t l) { return static_cast<unsigned>(std::stoul(s.substr(i, l))); };
    CDateTimeBase dt;
    if (!dt.bSetPartieDateValide(n(0, 4), n(4, 2), n(6, 2)) ||
        !dt.bSetPartieHeureValide(n(8, 2), n(10, 2), n(12, 2), n(14, 3)))
        return 0;
    if (!(bVersLocale ? dt.bUTC2Local() : dt.bLocal2UTC())) return 0;
    wchar_t sz[64] = {};
    dt.VersChaine(sz, 64);
    return bRenvoieTexte(pResultat, sz);
}

}  // namespace

void EnregistreFonctionsInternes(CHostVM& vm) {
    vm.EnregistreFonction(8, 297, bUrlEncode);
    vm.EnregistreFonction(8, 334, [](const std::vector<std::wstring>& a, CAny* p) {
        return bConvertitDateHeure(a, p, true);
    });
    vm.EnregistreFonction(8, 335, [](const std::vector<std::wstring>& a, CAny* p) {
        return bConvertitDateHeure(a, p, false);
    });
    // 134: switches the language's assertions on ("1") or off ("0") and
    // answers their previous state as a boolean.
    vm.EnregistreFonction(8, 134, [&vm](const std::vector<std::wstring>& a, CAny* p) {
        if (a.size() != 1 || !p) return 0;
        const int32_t nAvant = vm.bAssertionsActives() ? 1 : 0;
        vm.SetAssertionsActives(a[0] != L"0");
        p->__SetType(ANYTYPE_KLBOOL, 0);
        p->SetValue(&nAvant);
        return 1;
    });
    // 10: the text of the machine's last error ("" when there is none).
    vm.EnregistreFonction(8, 10, [&vm](const std::vector<std::wstring>& a, CAny* p) {
        if (!a.empty()) return 0;
        const CXError* pcl = vm.pclGetDerniereErreur();
        const wchar_t* psz = pcl ? pcl->pszGetUserMessage() : nullptr;
        return bRenvoieTexte(p, psz ? psz : L"");
    });
    // 81: string building: the first text with each "%n" (n from 1 to 99)
    // replaced by the n-th text after it; "%" followed by anything else,
    // or by the number of a text not given, stays as it is.
    vm.EnregistreFonction(8, 81, [](const std::vector<std::wstring>& a, CAny* p) {
        if (a.empty()) return 0;
        const std::wstring& s = a[0];
        std::wstring r;
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] == L'%' && i + 1 < s.size() && s[i + 1] >= L'1' && s[i + 1] <= L'9') {
                size_t n = static_cast<size_t>(s[i + 1] - L'0');
                size_t l = 2;
                if (i + 2 < s.size() && s[i + 2] >= L'0' && s[i + 2] <= L'9') {
                    n = n * 10 + static_cast<size_t>(s[i + 2] - L'0');
                    l = 3;
                }
                if (n < a.size()) {
                    r += a[n];
                    i += l - 1;
                    continue;
                }
            }
            r += s[i];
        }
        return bRenvoieTexte(p, r);
    });
}

}  // namespace kvhost
