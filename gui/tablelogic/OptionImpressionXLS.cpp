/*
 * Holds one reference on the given page setup from construction to destruction, so it outlives the
 * printing options.
 */
#include "gui/tablelogic/OptionImpressionXLS.h"

#include "base/abi/IMiseEnPageXLS.h"

COptionImpressionXLS::COptionImpressionXLS(IMiseEnPageXLS* piMiseEnPage) : m_piMiseEnPage(piMiseEnPage) {
    if (m_piMiseEnPage) m_piMiseEnPage->vAddRef();
}

COptionImpressionXLS::~COptionImpressionXLS() {
    if (m_piMiseEnPage) m_piMiseEnPage->vRelease();
}
