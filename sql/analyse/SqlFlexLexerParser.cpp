#include "sql/analyse/SqlFlexLexerParser.h"

#include <cstring>

CSqlFlexLexerParser::CSqlFlexLexerParser(STEntreeScanner* pstEntree)
    : sqlFlexLexer(nullptr, nullptr), m_bCrochet(0), m_pstEntree(pstEntree) {
    // The input comes from the record, through LexerInput; the first yylex
    // creates the buffer (YY_BUF_SIZE, set to nTAILLE_BUFFER).
}

CSqlFlexLexerParser::~CSqlFlexLexerParser() = default;

int CSqlFlexLexerParser::LexerInput(char* pBuf, int nMax) {
    if (!m_pstEntree || nMax <= 0) return 0;
    const size_t nTotal = static_cast<size_t>(m_pstEntree->pbyFin - m_pstEntree->pbyDebut);
    if (m_pstEntree->nPosition >= nTotal) return 0;
    size_t n = nTotal - m_pstEntree->nPosition;
    if (n > static_cast<size_t>(nMax)) n = static_cast<size_t>(nMax);
    std::memcpy(pBuf, m_pstEntree->pbyDebut + m_pstEntree->nPosition, n);
    m_pstEntree->nPosition += n;
    return static_cast<int>(n);
}

void CSqlFlexLexerParser::GetComment() {
    for (;;) {
        const int c = yyinput();
        if (c == EOF || c == 0) return;
        if (c == '\n' || c == '\r') {
            yyunput(c, const_cast<char*>(YYText()));
            return;
        }
    }
}
