/*
 * Runs the lexer over the text and rebuilds byte positions by adding up token lengths, each piece
 * starting where the previous one ended, so one wrong length shifts all later pieces.
 */
#include "sql/execution/DecoupeTokens.h"

#include "sql/analyse/EntreeScanner.h"
#include "sql/analyse/SqlFlexLexerParser.h"
#include "sql/analyse/TokensSQL.h"

std::vector<STTokenTexte> tabDecoupeTokens(const char* psz, size_t n) {
    std::vector<STTokenTexte> tab;
    STEntreeScanner stEntree{psz, psz + n, 0};
    CSqlFlexLexerParser clLexer(&stEntree);
    clLexer.m_bCrochet = 0;
    size_t nPos = 0;
    while (nPos < n) {
        const int nToken = clLexer.yylex();
        if (nToken == 0) break;
        size_t nPrefixe = 0;
        if (nToken == SQL_STRINGW) nPrefixe = 1;
        else if (nToken == SQL_STRINGUTF8) nPrefixe = 4;
        else if (nToken == SQL_BINARYSTRING) nPrefixe = 2;
        size_t nLongueur = static_cast<size_t>(clLexer.nGetLongueurTexte()) +
                           static_cast<size_t>(clLexer.nGetCaracteresSautes()) + nPrefixe;
        // A zero length would leave nPos in place; one byte keeps the loop advancing.
        if (nLongueur == 0) nLongueur = 1;
        // With nPos 8 and n 10, a length of 5 becomes 2, which also ends the loop.
        if (nPos + nLongueur > n) nLongueur = n - nPos;
        tab.push_back(STTokenTexte{nToken, nPos, nPos + nLongueur, nPrefixe});
        // The next yylex call runs with 1 only right after a SQL_NAME.
        clLexer.m_bCrochet = (nToken == SQL_NAME) ? 1 : 0;
        nPos += nLongueur;
    }
    if (nPos < n) tab.push_back(STTokenTexte{0, nPos, n, 0});
    return tab;
}

