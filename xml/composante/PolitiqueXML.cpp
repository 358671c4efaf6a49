/*
 * Builds the module's policy once and hands out the same object afterwards. A compile-time test
 * decides whether its date reader is a function or null, so the source builds with either base
 * library.
 */
#include "xml/composante/PolitiqueXML.h"

#include <concepts>

#include "base/dates/DateTimeBase.h"
#include "base/platform/PolitiqueModule.h"

namespace {
// The reader of XML dates and date-times of the date values, when this
// build of the base library has it.
template <typename D>
concept CLecteurDateXML = requires(D& d, const char* psz) {
    { d.nFromStringXMLValide(psz) } -> std::convertible_to<int>;
};

template <typename D>
constexpr auto pfnLecteurDateXML() -> int (*)(CDateTimeBase&, const char*) {
    if constexpr (CLecteurDateXML<D>) {
        // The cast names D, so this branch depends on the template parameter and is dropped
        // unchecked when the reader is absent.
        return [](CDateTimeBase& clDate, const char* psz) -> int {
            return static_cast<int>(static_cast<D&>(clDate).nFromStringXMLValide(psz));
        };
    } else {
        return nullptr;
    }
}

STPolitiqueModule stPolitiqueXML() {
    STPolitiqueModule st;
    st.nModule = 4;
    st.bChiffrementBuffer = true;
    st.bRessourcesExportees = false;
    st.nMessageMemoire = kXML_MSG_MEMOIRE;
    st.bSansExceptionMemoire = true;
    st.bCouleursSurValeur = true;
    st.pfnDateBinaireXML = pfnLecteurDateXML<CDateTimeBase>();
    return st;
}
}  // namespace

const STPolitiqueModule& KVXML_stGetPolitique() {
    // Built on the first call, and once only even when several threads arrive together.
    static const STPolitiqueModule st = stPolitiqueXML();
    return st;
}
