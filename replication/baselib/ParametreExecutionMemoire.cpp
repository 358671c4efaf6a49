/*
 * Answers the host's parameter interface from the sections held by the CManipINI base, while
 * names, availability and the ciphering key are asked of the wrapped object at each call.
 * Construction only records the path: bCharge has to run before reads can find the file's values.
 * The text and integer readers without a section argument forward to their section variants, which
 * search through CManipINI and so also move its current section. Text results are copied into the
 * caller's buffer.
 */
#include "replication/baselib/ParametreExecutionMemoire.h"

#include "base/text/STR.h"

namespace {
// Copies a found value into the caller's destination: the count copied;
// nothing (0) for a null value or a capacity of 0 or below.
int nCopieValeur(const wchar_t* pszValeur, wchar_t* pszDestination, int nCapacite) {
    // On this path the destination is left untouched, without even a terminating zero, so a caller
    // must not read it after a missing key with a null default.
    if (!pszValeur || !pszDestination || nCapacite <= 0) return 0;
    return STR_nCopy(pszDestination, nCapacite, pszValeur, -1);
}
}  // namespace

CParametreExecutionMemoire::CParametreExecutionMemoire(IParametreExecution* piParametres)
    : CManipINI(piParametres ? piParametres->pszGetNomPhysiqueComplet() : nullptr), m_piParametres(piParametres) {}

CParametreExecutionMemoire::~CParametreExecutionMemoire() = default;

const wchar_t* CParametreExecutionMemoire::pszGetNomApplication() {
    return m_piParametres ? m_piParametres->pszGetNomApplication() : nullptr;
}

const wchar_t* CParametreExecutionMemoire::pszGetNomStandardApplication() {
    return m_piParametres ? m_piParametres->pszGetNomStandardApplication() : nullptr;
}

// The path the copy is loaded from stays available through pszGetChemin.
const wchar_t* CParametreExecutionMemoire::pszGetNomPhysiqueComplet() { return L""; }

// Without wrapped parameters the object reports itself unavailable, even if sections have been
// loaded.
bool CParametreExecutionMemoire::bDisponible() { return m_piParametres && m_piParametres->bDisponible(); }

const wchar_t* CParametreExecutionMemoire::pszGetCleCryptage() {
    return m_piParametres ? m_piParametres->pszGetCleCryptage() : nullptr;
}

int CParametreExecutionMemoire::nLitChaineSection(const wchar_t* pszSection, const wchar_t* pszCle,
                                                  const wchar_t* pszDefaut, wchar_t* pszDestination, int nCapacite) {
    return nCopieValeur(pszLitValeur(pszSection, pszCle, pszDefaut), pszDestination, nCapacite);
}

int CParametreExecutionMemoire::nLitChaine(const wchar_t* pszCle, const wchar_t* pszDefaut, wchar_t* pszDestination,
                                           int nCapacite) {
    return nLitChaineSection(L"", pszCle, pszDefaut, pszDestination, nCapacite);
}

int CParametreExecutionMemoire::nLitEntierSection(const wchar_t* pszSection, const wchar_t* pszCle, int nDefaut) {
    return nLitValeur(pszSection, pszCle, nDefaut);
}

int CParametreExecutionMemoire::nLitEntier(const wchar_t* pszCle, int nDefaut) {
    return nLitEntierSection(L"", pszCle, nDefaut);
}

int CParametreExecutionMemoire::nLitEntierSectionML(const wchar_t* pszSection1, const wchar_t* pszCle1,
                                                    const wchar_t* pszSection2, const wchar_t* pszCle2, int nDefaut) {
    // The marker serves as the default, so getting it back means key 1 is missing or holds "XX",
    // and key 2 is then tried with the caller's default. A stored 0 is a real answer and stops
    // here. The marker is -1886417009 in decimal; a key 1 holding that number also counts as
    // absent.
    const int n = nLitValeur(pszSection1, pszCle1, nVALEUR_ABSENTE);
    if (n != nVALEUR_ABSENTE) return n;
    return nLitValeur(pszSection2, pszCle2, nDefaut);
}

int CParametreExecutionMemoire::nLitEntierML(const wchar_t* pszCle1, const wchar_t* pszCle2, int nDefaut) {
    return nLitEntierSectionML(L"", pszCle1, L"", pszCle2, nDefaut);
}

// The text twin of the integer reader: key 1 only tells whether to go on
// (its value is not used); the answer is key 2 read with the caller's
// default.
int CParametreExecutionMemoire::nLitChaineSectionML(const wchar_t* pszSection1, const wchar_t* pszCle1,
                                                    const wchar_t* pszSection2, const wchar_t* pszCle2,
                                                    const wchar_t* pszDefaut, wchar_t* pszDestination, int nCapacite) {
    if (!pszLitValeur(pszSection1, pszCle1, nullptr)) return 0;
    return nCopieValeur(pszLitValeur(pszSection2, pszCle2, pszDefaut), pszDestination, nCapacite);
}

int CParametreExecutionMemoire::nLitChaineML(const wchar_t* pszCle1, const wchar_t* pszCle2, const wchar_t* pszDefaut,
                                             wchar_t* pszDestination, int nCapacite) {
    return nLitChaineSectionML(L"", pszCle1, L"", pszCle2, pszDefaut, pszDestination, nCapacite);
}
