// Fuzzes the ODBC driver's readers of the texts applications hand it. The
// first byte chooses (modulo 6): 0, 1, 2 the date, time and timestamp
// parameter readers, on the rest as 8-bit text with its length and as wide
// text (16-bit units); 3 the date escape rewriting, for the target base of
// the second byte (modulo 6, the bases 1 to 4 and two outside); 4 the
// "OPEN FILE" word reader, word after word; 5 the catalogue qualifiers'
// removal, the rest cut at the byte 1 into the catalogue name and the text,
// the markers of the text, and the text as a catalogue call's table name.
// Checked: the readers give their value type or refuse; the words keep
// within their buffer and the reading always moves on; a rewritten text
// keeps its literals.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <sql.h>

#include "base/strings/Tstring.h"
#include "base/values/Any.h"
#include "fuzz/FuzzServices.h"
#include "fuzz/FuzzTexte.h"
#include "odbc/conversion/ConversionODBC.h"
#include "odbc/texte/SQLDateParser.h"
#include "odbc/texte/TexteODBC.h"
#include "odbc/texte/TraitementRequete.h"

namespace {

void Verifie(bool b) {
    if (!b) std::abort();
}

using PFNLecteur = SQLRETURN (*)(const char*, SQLLEN, CAny*, char*);
using PFNLecteurW = SQLRETURN (*)(const wchar_t*, SQLLEN, CAny*, char*);

void Lecteur(int nChoix, const uint8_t* p, size_t n) {
    static const PFNLecteur apfn[] = {__ConvertODBCStringDate2Any, __ConvertODBCStringTime2Any,
                                      __ConvertODBCStringTimeStamp2Any};
    static const PFNLecteurW apfnW[] = {__ConvertODBCWStringDate2Any, __ConvertODBCWStringTime2Any,
                                        __ConvertODBCWStringTimeStamp2Any};
    static const uint8_t anType[] = {ANYTYPE_KLDATEA, ANYTYPE_KLTIMEA, ANYTYPE_KLDATETIME};
    // The 8-bit text of exactly n bytes, no terminator after it.
    const std::string s(reinterpret_cast<const char*>(p), n);
    char* psz = static_cast<char*>(std::malloc(n ? n : 1));
    std::memcpy(psz, s.data(), n);
    for (int nForme = 0; nForme < 2; ++nForme) {
        CAny v;
        char szEtat[6] = {};
        SQLRETURN nRet;
        if (nForme == 0) {
            nRet = apfn[nChoix](psz, static_cast<SQLLEN>(n), &v, szEtat);
        } else {
            const std::wstring w = sFuzzLarge(p, n);
            nRet = apfnW[nChoix](w.c_str(), static_cast<SQLLEN>(w.size() * sizeof(wchar_t)), &v, szEtat);
        }
        Verifie(nRet == SQL_SUCCESS || nRet == SQL_NO_DATA);
        if (nRet == SQL_SUCCESS) Verifie(v.nGetTypeCode() == anType[nChoix]);
        if (nRet == SQL_NO_DATA) Verifie(std::strcmp(szEtat, "HY000") == 0);
    }
    std::free(psz);
}

size_t nApostrophes(const std::wstring& s) {
    size_t n = 0;
    for (wchar_t c : s) n += c == L'\'';
    return n;
}

void Echappements(const uint8_t* p, size_t n) {
    if (n == 0) return;
    static const int anBases[] = {1, 2, 3, 4, 0, 9};
    CSQLDateParser clParser(static_cast<eSQLBASE>(anBases[p[0] % 6]));
    const std::wstring s = sFuzzLarge(p + 1, n - 1);
    const wchar_t* psz = clParser.ParseReplaceDate(s.c_str());
    if (psz) Verifie(std::wcslen(psz) > 0);
}

void Mots(const uint8_t* p, size_t n) {
    const std::wstring s = sFuzzLarge(p, n);
    wchar_t szMot[TAILLE_MOT_MAX + 2];
    szMot[TAILLE_MOT_MAX + 1] = L'#';
    size_t nPosition = 0;
    for (;;) {
        const size_t nAvant = nPosition;
        const bool b = ExtractWord(szMot, s.c_str(), nPosition);
        Verifie(szMot[TAILLE_MOT_MAX + 1] == L'#' && std::wcslen(szMot) <= TAILLE_MOT_MAX);
        Verifie(nPosition <= s.size());
        if (!b) break;
        Verifie(nPosition > nAvant);
    }
    Verifie(!bNQDriverSpecificQuery(s.c_str()) || s.size() == 9);
}

void Qualificatifs(const uint8_t* p, size_t n) {
    std::wstring as[2];
    FuzzParties(p, n, as, 2);
    std::wstring s = as[1];
    g_ExtractAnaName(s, as[0].c_str());
    Verifie(s.size() <= as[1].size());
    Verifie(nApostrophes(s) == nApostrophes(as[1]));
    Verifie(nCompteMarqueurs(s.c_str()) == nCompteMarqueurs(as[1].c_str()));
    // The markers a statement's parameters take: "?" characters, in order.
    const std::vector<size_t> tab = tabMarqueurs(as[1]);
    for (size_t i = 0; i < tab.size(); ++i) {
        Verifie(tab[i] < as[1].size() && as[1][tab[i]] == L'?');
        Verifie(i == 0 || tab[i] > tab[i - 1]);
    }
    nReplaceNQVariable(s, L"SQL.IdAuto", -9223372036854775807LL);
    // The text as a catalogue call's table name, its length the first
    // part's (less one: SQL_NTS and the other negative lengths too): never
    // longer than the text.
    CTString sTable;
    GetTableName(sTable, as[1].c_str(), static_cast<long>(as[0].size()) - 1);
    Verifie(!sTable.pszGet() || std::wcslen(sTable.pszGet()) <= as[1].size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p, size_t n) {
    if (n == 0) return 0;
    switch (p[0] % 6) {
    case 0:
    case 1:
    case 2: Lecteur(p[0] % 6, p + 1, n - 1); break;
    case 3: Echappements(p + 1, n - 1); break;
    case 4: Mots(p + 1, n - 1); break;
    default: Qualificatifs(p + 1, n - 1); break;
    }
    return 0;
}
