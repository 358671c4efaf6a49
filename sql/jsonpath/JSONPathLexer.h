// The JSON path scanner: the generated table-driven scanner (rules in
// ScannerJsonPath.l) over the UTF-8 text of one path, with start conditions
// for strings, identifiers and quoted variable names. It builds the text of
// the token being read in its own buffer and hands the token's value to the
// driver's parser through the value record of the current call.
#pragma once
#include <cstdint>
#include <string>

#ifndef yyFlexLexerOnce
#undef yyFlexLexer
#define yyFlexLexer jsonpathFlexLexer
#include <FlexLexer.h>
#endif

#include "sql/analyse/EntreeScanner.h"

class CParserJsonPath;
struct JSONPATHSTYPE;

class CJSONPathLexer : public jsonpathFlexLexer {
public:
    CJSONPathLexer(CParserJsonPath* pclParser, STEntreeScanner* pstEntree);
    ~CJSONPathLexer() override;
    CJSONPathLexer(const CJSONPathLexer&) = delete;
    CJSONPathLexer& operator=(const CJSONPathLexer&) = delete;

    // The next token number, its value in *pValeur; 0 at the end of the text.
    int yylex() override;
    int nLex(JSONPATHSTYPE* pValeur) {
        m_pValeur = pValeur;
        return yylex();
    }

    // Byte offsets in the path text: where the token being read starts, and
    // how far the scanner has read.
    int32_t m_nColonneDebut = 0;
    int32_t m_nColonne = 0;

protected:
    int LexerInput(char* pBuf, int nMax) override;

private:
    // Actions of the rules (ScannerJsonPath.l).
    void _Ajoute(const char* p, size_t n) { m_sTexte.append(p, n); }
    void _AjouteCodePoint(uint32_t c);
    // One run of \uXXXX escapes (surrogate pairs joined, lone halves dropped).
    void _AjouteUnicode(const char* p, size_t n);
    // Looks the identifier of the buffer up in the keyword table: the token,
    // its text in the driver's scratch or path allocator.
    int _nFinIdentifiant();
    int _nReel();  // a number with a fraction or exponent, or too long for 64 bits
    int _nErreur(int nMessage);

    CParserJsonPath* m_pclParser;
    STEntreeScanner* m_pstEntree;
    JSONPATHSTYPE* m_pValeur = nullptr;
    std::string m_sTexte;
};
