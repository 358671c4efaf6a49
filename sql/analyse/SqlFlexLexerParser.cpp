#include "sql/analyse/SqlFlexLexerParser.h"

#include <cstring>

CSqlFlexLexerParser::CSqlFlexLexerParser(STEntreeScanner* pstEntree)
    : sqlFlexLexer(nullptr, nullptr), m_bCrochet(0), m_pstEntree(pstEntree) {
    // The input comes from the record, through LexerInput; the first yylex
    // creates the buffer (YY_BUF_SIZE, set to nTAILLE_BUFFER).
}

CSqlFlexLexerParser::~CSqlFlexLexerParser() = default;

int CSqlFlexLexerParser::LexerInput(char* pBuf, int nMax) {
    return nLitEntreeScanner(m_pstEntree, pBuf, nMax);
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
