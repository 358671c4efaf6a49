// The SQL scanner's tokens of an 8-bit or UTF-8 text with the bytes each
// covers, blanks and comments included, so that every byte of the text lies
// in exactly one piece (the bytes after the last token, such as a comment
// that ends the text, form a last piece of kind 0).
#pragma once
#include <cstddef>
#include <vector>

struct STTokenTexte {
    int nType;        // the scanner's token number (SQL_STRINGW, SQL_NAME ...)
    size_t nDebut;    // first byte
    size_t nFin;      // byte after the last
    size_t nPrefixe;  // bytes of a literal's prefix ("L", "utf8", "X")
};

std::vector<STTokenTexte> tabDecoupeTokens(const char* psz, size_t n);
