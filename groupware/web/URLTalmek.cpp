/*
 * Builds the start of the current call's URL in the caller's fixed buffer by appending scheme,
 * separator, host and port suffix in that order, each append starting at the position the previous
 * one returned.
 */
#include "groupware/web/URLTalmek.h"

#include <cstring>

#include "groupware/web/Talmek.h"

namespace {
// Appends psz at nPos, cut to what fits before the closing zero; the new position.
size_t nAjoute(char (&szURL)[2049], size_t nPos, const char* psz, size_t nLongueur) {
    // nPos must not exceed 2048, or this unsigned subtraction wraps. At exactly 2048 no byte is
    // copied and only the closing zero is written again.
    const size_t nPlace = sizeof szURL - 1 - nPos;
    const size_t n = nLongueur < nPlace ? nLongueur : nPlace;
    std::memcpy(szURL + nPos, psz, n);
    szURL[nPos + n] = 0;
    return nPos + n;
}
}  // namespace

void CURLTalmek::s_ConstruitProtocoleHoteAppelCourante(char (&szURL)[2049]) {
    const NSTalmek::CInformationsProtocoleHotePort clInfos(nullptr);
    szURL[0] = 0;
    // eGetProtocole() settles an unknown protocol as 0 or 1, so the index stays within the two
    // entries.
    const char* pszSchema = NSTalmek::CInformationsProtocoleHotePort::ms_tabProtocoles[clInfos.eGetProtocole()].pszNom;
    size_t n = nAjoute(szURL, 0, pszSchema, std::strlen(pszSchema));
    n = nAjoute(szURL, n, "://", 3);
    n = nAjoute(szURL, n, clInfos.sGetHote().pszGet(), static_cast<size_t>(clInfos.sGetHote().nGetLength()));
    char szPort[13];
    const char* pszPort = clInfos.pszGetPort(szPort);
    nAjoute(szURL, n, pszPort, std::strlen(pszPort));
}
