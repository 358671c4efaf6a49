#include "base/format/NombresEnC.h"

#include <langinfo.h>

#include <mutex>
#include <string>
#include <utility>
#include <vector>

locale_t FMT_locGetC() {
    static const locale_t s_loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return s_loc;
}

namespace {

// The locale locBase with LC_NUMERIC "C" (null when it cannot be made).
locale_t locNumeriqueCDe(locale_t locBase) {
    const locale_t locCopie = duplocale(locBase);
    if (locCopie == nullptr) return nullptr;
    const locale_t loc = newlocale(LC_NUMERIC_MASK, "C", locCopie);
    if (loc == nullptr) freelocale(locCopie);
    return loc;
}

// The process locale with LC_NUMERIC "C", made once per process locale
// (by its name) and kept: making one per call would cost allocations, and
// the C library leaks a little on each newlocale when LOCPATH is set. Null
// past a handful of names (the caller then makes its own).
locale_t locNumeriqueCGlobale() {
    static std::mutex s_mutex;
    // Never destroyed: the locales stay in use until the process ends.
    static auto* const s_pTab = new std::vector<std::pair<std::string, locale_t>>;
    std::vector<std::pair<std::string, locale_t>>& tab = *s_pTab;
    const std::lock_guard<std::mutex> verrou(s_mutex);
    const char* pszNom = setlocale(LC_ALL, nullptr);
    const std::string sNom = pszNom != nullptr ? pszNom : "";
    for (const auto& e : tab)
        if (e.first == sNom) return e.second;
    if (tab.size() >= 16) return nullptr;
    const locale_t loc = locNumeriqueCDe(LC_GLOBAL_LOCALE);
    if (loc != nullptr) tab.emplace_back(sNom, loc);
    return loc;
}

}  // namespace

CNombresEnC::CNombresEnC() {
    const char* pszPoint = nl_langinfo(RADIXCHAR);
    const char* pszMilliers = nl_langinfo(THOUSEP);
    if (pszPoint[0] == '.' && pszPoint[1] == 0 && pszMilliers[0] == 0) return;
    const locale_t locActuelle = uselocale(static_cast<locale_t>(nullptr));
    locale_t loc = locActuelle == LC_GLOBAL_LOCALE ? locNumeriqueCGlobale() : nullptr;
    if (loc == nullptr) {
        // A thread locale of its own (or too many process locales): a copy
        // for this scope only.
        loc = locNumeriqueCDe(locActuelle);
        if (loc == nullptr) return;
        m_loc = loc;
    }
    m_locAvant = uselocale(loc);
    m_bActive = true;
}

CNombresEnC::~CNombresEnC() {
    if (!m_bActive) return;
    uselocale(m_locAvant);
    if (m_loc != nullptr) freelocale(m_loc);
}
