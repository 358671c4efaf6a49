/*
 * Records the symbol size and check characters a symbology reports, and builds the last-error text
 * when it refuses a value. The character-error methods turn their input into a token and end in
 * pszSetLastErrorMessage. Each returns its error code, so a caller can pass the refusal on in one
 * statement while the text waits in the object.
 */
#include "barcodes/symbologie/ReglagesCodeBarre.h"

#include <cstdarg>
#include <cstdlib>

#include "barcodes/symbologie/CodeBarreBase.h"
#include "base/resources/accesdllres.h"
#include "base/runtime/MyModuleInfo.h"

void CReglagesCodeBarre::SetMatrixDimensions(int nNbRow, int nNbCol) {
    m_nNbRow = std::abs(nNbRow);
    m_nNbCol = std::abs(nNbCol);
}

void CReglagesCodeBarre::AddCheckDigitNum(int n) { m_sCheckDigits.AddPrintf(L"<%d>", n); }

const wchar_t* CReglagesCodeBarre::pszSetLastErrorMessage(unsigned int nMessage, ...) {
    m_sLastErrorMessage.Vide();
    va_list args;
    va_start(args, nMessage);
    // The text is emptied first, so a size of 0 after a successful load means the resource itself
    // is empty.
    const bool bCharge = DLLRES_bFormatMessageList(&gstMyModuleInfo40, nMessage, &m_sLastErrorMessage, &args);
    va_end(args);
    if (!bCharge) m_sLastErrorMessage.printf(L"Impossible de charger la ressource %d", static_cast<int>(nMessage));
    else if (m_sLastErrorMessage.nTaille() == 0)
        m_sLastErrorMessage.printf(L"La ressource chargee d'identifiant %d est vide !", static_cast<int>(nMessage));
    return m_sLastErrorMessage.pszGet();
}

int CReglagesCodeBarre::nInvalidCaract(const wchar_t* pszToken) {
    pszSetLastErrorMessage(CB_MSG_CARACTERE, pszToken ? pszToken : L"");
    return CB_ERR_CARACTERE;
}

int CReglagesCodeBarre::nInvalidCaract(const wchar_t* pszToken, const wchar_t* pszJeu) {
    pszSetLastErrorMessage(CB_MSG_CARACTERE_JEU, pszToken ? pszToken : L"", pszJeu ? pszJeu : L"");
    return CB_ERR_CARACTERE;
}

int CReglagesCodeBarre::nInvalidCaractASCII(int c) {
    // The second element ends the string; c equal to 0 therefore gives an empty token.
    const wchar_t sz[2] = {static_cast<wchar_t>(c), 0};
    return nInvalidCaract(sz);
}

int CReglagesCodeBarre::nInvalidCaractHexa(int n) {
    CTString s;
    s.printf(L"0x%X", static_cast<unsigned int>(n));
    return nInvalidCaract(s.pszGet());
}

int CReglagesCodeBarre::nMemoireInsuffisante() {
    m_sLastErrorMessage = L"Not enough memory to build the bar code";
    return CB_ERR_MEMOIRE;
}
