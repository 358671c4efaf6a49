// The SQL scanner: the generated table-driven scanner (rules in ScannerSQL.l)
// reading the UTF-8 text of a statement from an input record, with the
// bracket flag that the grammar sets after a plain name.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#ifndef yyFlexLexerOnce
#undef yyFlexLexer
#define yyFlexLexer sqlFlexLexer
#include <FlexLexer.h>
#endif

#include "sql/analyse/EntreeScanner.h"

class CSqlFlexLexerParser : public sqlFlexLexer {
public:
    static constexpr int nTAILLE_BUFFER = 16384;

    explicit CSqlFlexLexerParser(STEntreeScanner* pstEntree);
    ~CSqlFlexLexerParser() override;

    // A scanner of a parse: one an earlier parse gave back, started again
    // over the input, else a new one (making one builds its input and output
    // streams each time). The deleter gives it back, kept for the next parse.
    struct SRend {
        void operator()(CSqlFlexLexerParser* p) const;
    };
    using Ptr = std::unique_ptr<CSqlFlexLexerParser, SRend>;
    static Ptr pPrend(STEntreeScanner* pstEntree);

    // The next token number; 0 at the end of the input.
    int yylex() override;
    // The text of the last token: the matched characters, or for a quoted
    // construct everything from its opening (prefixes dropped) to its end.
    // Valid until the next token is read.
    const char* pszGetTexte() const { return m_bTexteScanner ? YYText() : m_sTexte.c_str(); }
    // The characters of the text up to its first zero byte (StrLenUTF8 of
    // pszGetTexte): its bytes that continue no sequence. A token is a few
    // bytes long: counted here, along its known length.
    int nGetNbCaracteres() const {
        const char* psz = pszGetTexte();
        const int nOctets = nGetLongueurTexte();
        int n = 0;
        for (int i = 0; i < nOctets && psz[i]; ++i) n += (static_cast<unsigned char>(psz[i]) & 0xC0) != 0x80;
        return n;
    }
    int nGetLongueurTexte() const { return m_bTexteScanner ? YYLeng() : static_cast<int>(m_sTexte.size()); }
    // Characters of the last token that its text leaves out: the line feeds
    // skipped inside a binary string or a parameter.
    int nGetCaracteresSautes() const { return static_cast<int>(m_anSauts.size()); }
    // The line feeds skipped before byte nOctet of the text.
    int nGetSautsAvant(int nOctet) const {
        int n = 0;
        for (int nPos : m_anSauts)
            if (nPos <= nOctet) ++n;
        return n;
    }

    // 1 while '[' is the subscript bracket L_BRA.
    int m_bCrochet;

    // Blanks (SQL_BLANK of a space, tab or line break) are then not tokens:
    // the characters of those skipped before each token are counted.
    void SauteBlancs(bool b) { m_bSauteBlancs = b; }
    // The blank characters skipped since the last call.
    int nPrendBlancs() {
        const int n = m_nBlancs;
        m_nBlancs = 0;
        return n;
    }

    // Reads and drops input up to a line break (put back) or the end.
    void GetComment();

protected:
    int LexerInput(char* pBuf, int nMax) override;

private:
    // Back to the state of a new scanner, over another input (the input
    // buffer kept, emptied).
    void Reprend(STEntreeScanner* pstEntree);
    // Whether it is worth keeping: not when a long token grew its buffers.
    bool bGardable() const;
    // A token's text is the matched characters, where the scanner holds
    // them (yytext, ended by a zero until the next token is read).
    void _DebutToken() {
        m_bTexteScanner = true;
        m_anSauts.clear();
    }
    // A quoted construct opens: its text starts with the opening characters,
    // copied, and gathers in the scanner's own string.
    void _Ouvre(int nEtat) {
        m_sTexte.assign(YYText(), static_cast<size_t>(YYLeng()));
        m_bTexteScanner = false;
        yy_push_state(nEtat);
    }
    // A line feed inside a binary string or a parameter is dropped from the
    // text; the text read before it stays.
    void _SauteCaractere() { m_anSauts.push_back(static_cast<int>(m_sTexte.size())); }
    void _Ajoute() { m_sTexte.append(YYText(), static_cast<size_t>(YYLeng())); }
    void _Texte(const char* psz) {
        m_sTexte = psz;
        m_bTexteScanner = false;
    }

    STEntreeScanner* m_pstEntree;
    bool m_bSauteBlancs = false;
    bool m_bTexteScanner = false;  // the text is yytext, not m_sTexte
    int m_nBlancs = 0;
    std::string m_sTexte;
    std::vector<int> m_anSauts;  // text offsets where a line feed was skipped
};
